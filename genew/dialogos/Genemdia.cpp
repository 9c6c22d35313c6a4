#include "genew/dialogos/Genemdia.h"

#include "ui_Genemdia.h"

#include "genew/dialogos/Genedict.h"
#include "genew/dialogos/GenedictGrabadora.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/GenemoduAudio.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiProcesos.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

// A recording runs while the player is open on the module's seed file with stop enabled.
bool GrabacionEnCurso(const TMediaPlayer *Player)
{
    return Player->IsOpen() && Player->ButtonEnabled(TMPBtnType::btStop)
           && QFileInfo(Player->FileName()).absoluteFilePath() == QFileInfo(ArchivoSemillaGrabacion()).absoluteFilePath();
}

} // namespace

TfGENEMDIA *fGENEMDIA = nullptr;

TfGENEMDIA::TfGENEMDIA(QObject *Owner) : TForm(Owner), ui(new Ui::TfGENEMDIA)
{
    ui->setupUi(this);
    PanelPlayer = ui->PanelPlayer;
    MyPlayer = ui->MyPlayer;
    lbStatus = ui->lbStatus;
    pbGrabar = ui->pbGrabar;
    pbSalir = ui->pbSalir;
    MyPlayer->OnClick = [this](QObject *s, TMPBtnType b, bool &hacer) { MyPlayerClick(s, b, hacer); };
    pbGrabar->OnClick = [this](QObject *s) { pbGrabarClick(s); };
    pbSalir->OnClick = [this](QObject *s) { pbSalirClick(s); };
    SetKeyPreview(true);
    OnCreate = [this](QObject *s) { FormCreate(s); };
    OnShow = [this](QObject *s) { FormShow(s); };
    OnActivate = [this](QObject *s) { FormActivate(s); };
    OnClose = [this](QObject *s, TCloseAction &a) { FormClose(s, a); };
    OnKeyDown = [this](QObject *s, int &k, Qt::KeyboardModifiers m) { FormKeyDown(s, k, m); };
    OnKeyPress = [this](QObject *s, QChar &k) { FormKeyPress(s, k); };
    Create();
}

TfGENEMDIA::~TfGENEMDIA()
{
    if (fGENEMDIA == this) fGENEMDIA = nullptr;
    delete ui;
}

QString TfGENEMDIA::ArchivoGrabacionUsuario()
{
    return QDir::toNativeSeparators(generuti::UnirRuta(
        CarpetaTemporal, QStringLiteral("Audio_") + QString::number(CodigoUsuarioActual) + QStringLiteral(".wav")));
}

void TfGENEMDIA::FormCreate(QObject *)
{
    if (fGENEINIC) fGENEINIC->ConfigurarForm(this);
}

void TfGENEMDIA::FormShow(QObject *)
{
    // 1.
    if (fGENEINIC) {
        fGENEINIC->ConfigurarAspecto(this);
        fGENEINIC->SetInternacionalizacion(this, QString());
    }
    // 2, 3.
    if (Opciones.contains(QLatin1String("PlayOnly"))) {
        setWindowTitle(QStringLiteral("Reproductor de Audio"));
        lbStatus->setText(QStringLiteral("Pulse el botón de reproducir"));
        pbGrabar->setEnabled(false);
        MyPlayer->SetFileName(ExtraerEntre(Opciones + u',', QStringLiteral("FileName:"), QStringLiteral(",")));
        try {
            MyPlayer->Open();
        } catch (const EMCIDeviceError &e) {
            lbStatus->setText(e.Message());
        }
    } else {
        setWindowTitle(QStringLiteral("Grabadora de Audio"));
        lbStatus->setText(QStringLiteral("Pulse el botón para iniciar la grabación"));
    }
    // 4.
    if (ModuloDatos) ModuloDatos->SetAudioRecorder(MyPlayer, Opciones);
    // 5.
    const int ancho = std::max(0, PanelPlayer->width() - 40);
    MyPlayer->setGeometry((PanelPlayer->width() - ancho) / 2, (PanelPlayer->height() - MyPlayer->height()) / 2, ancho,
                          MyPlayer->height());
    SetActiveControl(pbSalir);
}

void TfGENEMDIA::FormActivate(QObject *)
{
    update();
}

void TfGENEMDIA::FormClose(QObject *, TCloseAction &Action)
{
    Action = TCloseAction::caHide;
}

void TfGENEMDIA::FormKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift)
{
    if (fGENEINIC) fGENEINIC->FormKeyDownStandard(Sender, Key, Shift);
}

void TfGENEMDIA::FormKeyPress(QObject *Sender, QChar &Key)
{
    if (fGENEINIC) fGENEINIC->FormKeyPressStandard(Sender, Key);
}

void TfGENEMDIA::MyPlayerClick(QObject *, TMPBtnType Button, bool &)
{
    switch (Button) {
    case TMPBtnType::btRecord: {
        const QString anterior = MyPlayer->FileName();
        if (ModuloDatos) ModuloDatos->StartAudioRecorder(MyPlayer);
        if (GrabacionEnCurso(MyPlayer)) {
            lbStatus->setText(QStringLiteral("Grabando..."));
        } else {
            // Without a sound input the module has said why; the player stays on the file it
            // had, not on the removed work file.
            MyPlayer->SetFileName(anterior);
        }
        break;
    }
    case TMPBtnType::btStop:
        // Stopping a playback leaves the recording as it is.
        if (GrabacionEnCurso(MyPlayer) && ModuloDatos) {
            ModuloDatos->EndAudioRecorder(MyPlayer, ArchivoGrabacionUsuario());
            lbStatus->setText(QStringLiteral("La grabación está disponible"));
        } else if (!MyPlayer->FileName().isEmpty()) {
            lbStatus->setText(QStringLiteral("La grabación está disponible"));
        }
        break;
    case TMPBtnType::btPause:
        lbStatus->setText(QStringLiteral("En pausa"));
        break;
    case TMPBtnType::btPlay:
        lbStatus->setText(QStringLiteral("Reproduciendo..."));
        break;
    }
}

void TfGENEMDIA::pbGrabarClick(QObject *)
{
    // 1.
    Resultado.clear();
    // 2.
    if (Opciones.contains(QLatin1String("SaveDialogON"))) {
        TSaveDialog *dialogo = ModuloDatos ? ModuloDatos->SaveDialog1 : nullptr;
        if (dialogo) {
            dialogo->SetFileName(MyPlayer->FileName());
            dialogo->SetFilter(QStringLiteral("Archivos de Audio (*.WAV)|*.WAV"));
            if (dialogo->Execute()) {
                QString resultado;
                try {
                    MyPlayer->SaveAs(dialogo->FileName());
                    resultado = dialogo->FileName();
                } catch (const EMCIDeviceError &e) {
                    resultado = QStringLiteral("Error: ") + e.Message();
                }
                if (resultado.startsWith(QLatin1String("Error:")))
                    MensajeSegunSilencio(QStringLiteral("Se ha producido un error al guardar el archivo. ") + resultado);
                else
                    MensajeInformacionSegunSilencio(QStringLiteral("El archivo ha sido guardado correctamente"));
                Resultado = resultado;
            }
        }
    } else {
        // 3.
        Resultado = MyPlayer->FileName();
    }
    // 4.
    SetModalResult(TModalResult::mrOk);
}

void TfGENEMDIA::pbSalirClick(QObject *)
{
    SetModalResult(TModalResult::mrCancel);
}

void TfGENEMDIA::BuscarDatosDBEdit(QObject *)
{
}

void InstalarGrabadoraAudio()
{
    AbrirGrabadoraAudio = [](const QString &Opciones) {
        QString resultado;
        auto grabadora = std::make_unique<TfGENEMDIA>(nullptr);
        fGENEMDIA = grabadora.get();
        grabadora->Opciones = Opciones;
        if (grabadora->ShowModal() == TModalResult::mrOk) resultado = grabadora->Resultado;
        return resultado;
    };
    CrearGrabadoraDictado = CrearGrabadoraReproductor;
}
