#pragma once
// TMediaPlayer: a bar of media buttons (play, pause, stop, record) over one sound file, played
// through QMediaPlayer and recorded through QMediaRecorder from the default sound input.
//
// Pressing a button calls OnClick first; unless the handler clears DoDefault, the button's
// own action follows (record starts recording only on an open device that records nothing
// yet). With AutoEnable the player enables the buttons that make sense after each action by
// itself; without it the buttons keep the enabled set they are given.
//
// A recording goes to a work file beside the player's file; Save stops it and writes it to the
// file name the player has then, SaveAs to another file. Failures (no sound input, nothing recorded, a file that
// cannot be written) raise EMCIDeviceError with the reason.
#include "platform/ui/MciDeviceError.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class QToolButton;

enum class TMPBtnType { btPlay, btPause, btStop, btRecord };
enum class TMPDeviceTypes { dtAutoSelect, dtWaveAudio };

class TMediaPlayer : public QWidget
{
    Q_OBJECT
public:
    explicit TMediaPlayer(QWidget *parent = nullptr);
    ~TMediaPlayer() override;

    bool AutoEnable() const { return m_autoEnable; }
    void SetAutoEnable(bool on) { m_autoEnable = on; }
    TMPDeviceTypes DeviceType() const { return m_deviceType; }
    void SetDeviceType(TMPDeviceTypes type) { m_deviceType = type; }
    QString FileName() const { return m_fileName; }
    void SetFileName(const QString &name) { m_fileName = name; }

    bool ButtonVisible(TMPBtnType button) const;
    void SetVisibleButtons(std::initializer_list<TMPBtnType> buttons);
    bool ButtonEnabled(TMPBtnType button) const;
    void SetEnabledButtons(std::initializer_list<TMPBtnType> buttons);
    QToolButton *Button(TMPBtnType button) const;

    // The device is open on FileName (the file must exist).
    void Open();
    void Close();
    bool IsOpen() const { return m_open; }
    void Play();
    void Pause();
    // Stops playing, or recording (the recording is kept until Save).
    void Stop();
    // The channels and samples a second of the next recordings (PCM, 16 bits a sample); zero
    // leaves the sound input's own.
    void SetFormatoGrabacion(int Canales, int MuestrasPorSegundo)
    {
        m_canalesGrabacion = Canales;
        m_muestrasGrabacion = MuestrasPorSegundo;
    }
    void StartRecording();
    bool Recording() const;
    // Writes the last recording to FileName.
    void Save();
    // Writes the last recording, or else the file the player has open, to another file (which
    // it replaces); FileName stays.
    void SaveAs(const QString &Destino);

    // Whether a sound input is there to record from.
    static bool HayEntradaSonido();

    // Pressing a button: OnClick, then its action unless DoDefault was cleared.
    void Click(TMPBtnType button);
    std::function<void(QObject *Sender, TMPBtnType Button, bool &DoDefault)> OnClick;

private:
    void HabilitarSegunEstado();
    void TerminarGrabacion();

    struct Privado;
    std::unique_ptr<Privado> d;
    bool m_autoEnable = true;
    bool m_open = false;
    TMPDeviceTypes m_deviceType = TMPDeviceTypes::dtAutoSelect;
    QString m_fileName;
    int m_canalesGrabacion = 0;
    int m_muestrasGrabacion = 0;
};
