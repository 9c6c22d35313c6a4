#pragma once
// TfGENEMDIA: the audio recorder, a small modal window around a wave-audio media player that
// records a voice note into the user's recording file (CarpetaTemporal + "Audio_" + user code +
// ".wav"), or plays an existing file ("PlayOnly,FileName:" + path in Opciones). "&Guardar"
// closes with OK and hands the recording's path over in Resultado ("SaveDialogON" asks where
// to save it first); "&Salir" closes without a result.
#include "platform/ui/Form.h"

#include "platform/ui/MediaPlayer.h"

class TLabel;
class TPanel;
class TSpeedButton;
namespace Ui {
class TfGENEMDIA;
}

class TfGENEMDIA : public TForm
{
    Q_OBJECT
public:
    explicit TfGENEMDIA(QObject *Owner = nullptr);
    ~TfGENEMDIA() override;

    TPanel *PanelPlayer = nullptr;
    TMediaPlayer *MyPlayer = nullptr;
    TLabel *lbStatus = nullptr;
    TSpeedButton *pbGrabar = nullptr;
    TSpeedButton *pbSalir = nullptr;

    // Set by the opener: "PlayOnly", "FileName:" + path (up to a "," or the end), "SaveDialogON".
    QString Opciones;
    // Read by the opener: the saved recording's path, or a text beginning with "Error:".
    QString Resultado;

    // The user's recording file.
    static QString ArchivoGrabacionUsuario();

    Q_INVOKABLE void FormCreate(QObject *Sender);
    Q_INVOKABLE void FormShow(QObject *Sender);
    Q_INVOKABLE void FormActivate(QObject *Sender);
    void FormClose(QObject *Sender, TCloseAction &Action);
    void FormKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);
    void FormKeyPress(QObject *Sender, QChar &Key);
    // Runs before the player carries out the button's own action.
    void MyPlayerClick(QObject *Sender, TMPBtnType Button, bool &DoDefault);
    Q_INVOKABLE void pbGrabarClick(QObject *Sender);
    Q_INVOKABLE void pbSalirClick(QObject *Sender);
    Q_INVOKABLE void BuscarDatosDBEdit(QObject *Sender);

private:
    Ui::TfGENEMDIA *ui;
};

extern TfGENEMDIA *fGENEMDIA;

// Sets this recorder behind GrabarAudio and the media player's recording device behind the
// dictation (Genedict.h). Whoever starts the program calls it once, with the general dialogs.
void InstalarGrabadoraAudio();
