/*
 * Plays and records one sound file from a row of four buttons. A click goes through OnClick and
 * then to the method for that button; Play and StartRecording open the file themselves when it is
 * not open yet. A recording is written to a separate file, whose path stays in archivoGrabacion
 * until Save puts it in place of the opened file. Close, Stop, Save, SaveAs and a new
 * StartRecording first end a running recording through TerminarGrabacion. HabilitarSegunEstado
 * derives the enabled buttons from the open, playing and recording states.
 */
#include "platform/ui/MediaPlayer.h"

#include <QAudioDevice>
#include <QAudioInput>
#include <QAudioOutput>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QMediaFormat>
#include <QMediaPlayer>
#include <QMediaRecorder>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include <algorithm>
#include <array>

namespace {

// Must list the buttons in the order of their enum values: the constructor fills botones by
// position in this array, while Button() indexes it by the value.
constexpr std::array kBotones = {TMPBtnType::btPlay, TMPBtnType::btPause, TMPBtnType::btStop, TMPBtnType::btRecord};

const char *NombreBoton(TMPBtnType b)
{
    switch (b) {
    case TMPBtnType::btPlay: return "btPlay";
    case TMPBtnType::btPause: return "btPause";
    case TMPBtnType::btStop: return "btStop";
    case TMPBtnType::btRecord: return "btRecord";
    }
    return "";
}

QString TextoBoton(TMPBtnType b)
{
    switch (b) {
    case TMPBtnType::btPlay: return QStringLiteral("▶");
    case TMPBtnType::btPause: return QStringLiteral("❚❚");
    case TMPBtnType::btStop: return QStringLiteral("■");
    case TMPBtnType::btRecord: return QStringLiteral("●");
    }
    return QString();
}

// The longest wait for the recorder to finish writing its file.
constexpr int kEsperaFinGrabacionMs = 10000;

} // namespace

struct TMediaPlayer::Privado
{
    std::array<QToolButton *, kBotones.size()> botones{};
    // Members are destroyed from the last to the first, so the recorder goes before the input and
    // the session it works with, and the audio output before the player.
    std::unique_ptr<QMediaPlayer> reproductor;
    std::unique_ptr<QAudioOutput> salida;
    std::unique_ptr<QMediaCaptureSession> sesion;
    std::unique_ptr<QAudioInput> entrada;
    std::unique_ptr<QMediaRecorder> grabadora;
    QString archivoGrabacion; // the last recording, kept until Save
    QString errorGrabacion;
};

TMediaPlayer::TMediaPlayer(QWidget *parent) : QWidget(parent), d(std::make_unique<Privado>())
{
    auto *capa = new QHBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->setSpacing(0);
    for (std::size_t i = 0; i < kBotones.size(); ++i) {
        const TMPBtnType tipo = kBotones[i];
        auto *boton = new QToolButton(this);
        boton->setObjectName(QLatin1String(NombreBoton(tipo)));
        boton->setText(TextoBoton(tipo));
        connect(boton, &QToolButton::clicked, this, [this, tipo] { Click(tipo); });
        capa->addWidget(boton);
        d->botones[i] = boton;
    }
}

TMediaPlayer::~TMediaPlayer()
{
    if (d->grabadora) d->grabadora->stop();
    // archivoGrabacion is empty after a successful Save, so only an unsaved recording is deleted
    // here.
    if (!d->archivoGrabacion.isEmpty()) QFile::remove(d->archivoGrabacion);
}

QToolButton *TMediaPlayer::Button(TMPBtnType button) const
{
    return d->botones[std::size_t(button)];
}

bool TMediaPlayer::ButtonVisible(TMPBtnType button) const
{
    // Asks for the button's own hidden flag, so the answer holds even while the player itself is
    // not on screen.
    return !Button(button)->isHidden();
}

void TMediaPlayer::SetVisibleButtons(std::initializer_list<TMPBtnType> buttons)
{
    // A button left out of the list is hidden, so an empty list hides all four.
    for (TMPBtnType b : kBotones) Button(b)->setVisible(std::find(buttons.begin(), buttons.end(), b) != buttons.end());
}

bool TMediaPlayer::ButtonEnabled(TMPBtnType button) const
{
    return Button(button)->isEnabled();
}

void TMediaPlayer::SetEnabledButtons(std::initializer_list<TMPBtnType> buttons)
{
    // With m_autoEnable on, this lasts only until the next HabilitarSegunEstado, which sets all
    // four buttons again.
    for (TMPBtnType b : kBotones) Button(b)->setEnabled(std::find(buttons.begin(), buttons.end(), b) != buttons.end());
}

void TMediaPlayer::Open()
{
    // Only checks that the file exists; nothing is loaded until Play.
    if (m_fileName.isEmpty() || !QFileInfo(m_fileName).isFile())
        throw EMCIDeviceError(QStringLiteral("No se encuentra el archivo de sonido ") + m_fileName + u'.');
    m_open = true;
    HabilitarSegunEstado();
}

void TMediaPlayer::Close()
{
    if (d->reproductor) d->reproductor->stop();
    // Ends the recording but does not discard it: its path stays in archivoGrabacion for a later
    // Save.
    TerminarGrabacion();
    m_open = false;
    HabilitarSegunEstado();
}

void TMediaPlayer::Play()
{
    if (!m_open) Open();
    if (!d->reproductor) {
        d->reproductor = std::make_unique<QMediaPlayer>();
        d->salida = std::make_unique<QAudioOutput>();
        d->reproductor->setAudioOutput(d->salida.get());
    }
    const QUrl fuente = QUrl::fromLocalFile(m_fileName);
    // Setting the source again would rewind it; skipping that lets Play after Pause go on from the
    // paused position.
    if (d->reproductor->source() != fuente) d->reproductor->setSource(fuente);
    d->reproductor->play();
    HabilitarSegunEstado();
}

void TMediaPlayer::Pause()
{
    if (d->reproductor) d->reproductor->pause();
    HabilitarSegunEstado();
}

void TMediaPlayer::Stop()
{
    if (d->reproductor) d->reproductor->stop();
    TerminarGrabacion();
    HabilitarSegunEstado();
}

bool TMediaPlayer::HayEntradaSonido()
{
    return !QMediaDevices::audioInputs().isEmpty();
}

void TMediaPlayer::StartRecording()
{
    if (!m_open) Open();
    if (!HayEntradaSonido())
        throw EMCIDeviceError(QStringLiteral("No hay ningún dispositivo de entrada de sonido con el que grabar."));
    // Comes before the removal because it may replace archivoGrabacion with the path really
    // written, which is the file to delete.
    TerminarGrabacion();
    if (!d->archivoGrabacion.isEmpty()) QFile::remove(d->archivoGrabacion);
    // Recording into a neighbouring file leaves the opened one untouched until Save: nota.wav
    // records into nota.wav.grabacion.wav.
    d->archivoGrabacion = m_fileName + QStringLiteral(".grabacion.wav");
    d->errorGrabacion.clear();
    d->sesion = std::make_unique<QMediaCaptureSession>();
    d->entrada = std::make_unique<QAudioInput>(QMediaDevices::defaultAudioInput());
    d->grabadora = std::make_unique<QMediaRecorder>();
    d->sesion->setAudioInput(d->entrada.get());
    d->sesion->setRecorder(d->grabadora.get());
    QMediaFormat formato(QMediaFormat::Wave);
    formato.setAudioCodec(QMediaFormat::AudioCodec::Wave);
    d->grabadora->setMediaFormat(formato);
    // Zero or a negative value leaves the recorder's own setting.
    if (m_canalesGrabacion > 0) d->grabadora->setAudioChannelCount(m_canalesGrabacion);
    if (m_muestrasGrabacion > 0) d->grabadora->setAudioSampleRate(m_muestrasGrabacion);
    d->grabadora->setOutputLocation(QUrl::fromLocalFile(d->archivoGrabacion));
    connect(d->grabadora.get(), &QMediaRecorder::errorOccurred, this,
            [this](QMediaRecorder::Error, const QString &texto) { d->errorGrabacion = texto; });
    d->grabadora->record();
    // Catches an error reported while record() runs, since the lambda is called directly in the
    // same thread.
    if (!d->errorGrabacion.isEmpty())
        throw EMCIDeviceError(QStringLiteral("No es posible grabar: ") + d->errorGrabacion);
    HabilitarSegunEstado();
}

bool TMediaPlayer::Recording() const
{
    return d->grabadora && d->grabadora->recorderState() == QMediaRecorder::RecordingState;
}

// Stops the recorder and waits, a bounded time, until it has written its file.
void TMediaPlayer::TerminarGrabacion()
{
    if (!d->grabadora) return;
    if (d->grabadora->recorderState() != QMediaRecorder::StoppedState) {
        QEventLoop bucle;
        connect(d->grabadora.get(), &QMediaRecorder::recorderStateChanged, &bucle,
                [&bucle](QMediaRecorder::RecorderState e) {
                    if (e == QMediaRecorder::StoppedState) bucle.quit();
                });
        QTimer::singleShot(kEsperaFinGrabacionMs, &bucle, &QEventLoop::quit);
        d->grabadora->stop();
        // A recorder that stops at once has already called quit(), which does nothing before
        // exec(); without this second test the loop would then wait for the full 10 seconds.
        if (d->grabadora->recorderState() != QMediaRecorder::StoppedState) bucle.exec();
    }
    // Read before the recorder is destroyed: it may have written under another name than the one
    // asked for.
    const QString real = d->grabadora->actualLocation().toLocalFile();
    if (!real.isEmpty()) d->archivoGrabacion = real;
    d->grabadora.reset();
    d->entrada.reset();
    d->sesion.reset();
}

void TMediaPlayer::Save()
{
    TerminarGrabacion();
    if (d->archivoGrabacion.isEmpty() || !QFileInfo(d->archivoGrabacion).isFile())
        throw EMCIDeviceError(QStringLiteral("No hay ninguna grabación que guardar."));
    // When both paths are the same the recording is already in place, and removing m_fileName
    // would delete it.
    if (QFileInfo(m_fileName).absoluteFilePath() != QFileInfo(d->archivoGrabacion).absoluteFilePath()) {
        // QFile::copy does not overwrite an existing file.
        QFile::remove(m_fileName);
        if (!QFile::copy(d->archivoGrabacion, m_fileName))
            throw EMCIDeviceError(QStringLiteral("No es posible guardar la grabación en ") + m_fileName + u'.');
        QFile::remove(d->archivoGrabacion);
    }
    d->archivoGrabacion.clear();
}

void TMediaPlayer::SaveAs(const QString &Destino)
{
    TerminarGrabacion();
    const bool grabacion = !d->archivoGrabacion.isEmpty() && QFileInfo(d->archivoGrabacion).isFile();
    // An unsaved recording takes precedence over the opened file. It is copied and stays in
    // archivoGrabacion, so Save can still use it.
    const QString origen = grabacion ? d->archivoGrabacion : m_fileName;
    if (origen.isEmpty() || !QFileInfo(origen).isFile())
        throw EMCIDeviceError(QStringLiteral("No hay ninguna grabación que guardar."));
    if (Destino.isEmpty())
        throw EMCIDeviceError(QStringLiteral("No se ha indicado el archivo en el que guardar."));
    if (QFileInfo(origen).absoluteFilePath() == QFileInfo(Destino).absoluteFilePath()) return;
    // Written beside the destination first, so that a failed copy leaves the old file whole.
    const QString temporal = Destino + QStringLiteral(".tmp");
    QFile::remove(temporal);
    if (!QFile::copy(origen, temporal))
        throw EMCIDeviceError(QStringLiteral("No es posible guardar la grabación en ") + Destino + u'.');
    // QFile::rename does not replace an existing file either.
    QFile::remove(Destino);
    if (!QFile::rename(temporal, Destino)) {
        QFile::remove(temporal);
        throw EMCIDeviceError(QStringLiteral("No es posible guardar la grabación en ") + Destino + u'.');
    }
}

void TMediaPlayer::Click(TMPBtnType button)
{
    bool hacer = true;
    // The handler runs first and can cancel the action by setting hacer to false.
    if (OnClick) OnClick(this, button, hacer);
    if (!hacer) return;
    switch (button) {
    case TMPBtnType::btPlay: Play(); break;
    case TMPBtnType::btPause: Pause(); break;
    case TMPBtnType::btStop: Stop(); break;
    case TMPBtnType::btRecord:
        // Unlike the play button, this one does not open the file itself, and it is ignored while
        // a recording runs.
        if (m_open && !Recording()) StartRecording();
        break;
    }
}

void TMediaPlayer::HabilitarSegunEstado()
{
    if (!m_autoEnable) return;
    // A paused player counts as not busy: with the file open, Play and Record are then enabled,
    // Pause and Stop disabled.
    const bool ocupado = Recording()
                         || (d->reproductor && d->reproductor->playbackState() == QMediaPlayer::PlayingState);
    Button(TMPBtnType::btPlay)->setEnabled(m_open && !ocupado);
    Button(TMPBtnType::btPause)->setEnabled(m_open && ocupado);
    Button(TMPBtnType::btStop)->setEnabled(m_open && ocupado);
    Button(TMPBtnType::btRecord)->setEnabled(m_open && !ocupado);
}
