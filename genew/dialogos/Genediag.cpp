// TfGENEDIAG: the diagnosis host, its three registry steps and the report.
#include "genew/dialogos/Genediag.h"

#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicDialogos.h"
#include "genew/rutinas/GenerutiComponentes.h"
#include "genew/rutinas/GenerutiParametros.h"

#include "ui_Genediag.h"

#include <QApplication>
#include <QMessageBox>

#include <memory>

namespace {

// Collects anomaly texts from the topic methods, shows them and offers the repair. An empty string
// is the sign of success throughout: the two check helpers answer it for a correct value or key,
// the topic methods for a topic with nothing to report, and DiagnosticoInstalacionOK turns an
// empty report into true. The two library flags filled during the diagnosis travel on to the
// repair, so the diagnosis has to run first. Registry reads and writes made here all go under the
// one root below.
const QString kRaizDiagnostico = QStringLiteral("HKEY_LOCAL_MACHINE");

// A number of the registry texts; a text that is not a number counts as 0.
qint64 NumeroRegistroDiagnostico(const QString &texto)
{
    // Only a decimal text counts as a number: " 3 " gives 3, while "0x1" fails the conversion and
    // gives 0.
    bool ok = false;
    const qint64 n = texto.trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

bool PreguntaReparacionPorDefecto(const QString &Texto)
{
    // A message box needs a QApplication; under a plain QCoreApplication the answer is No, so
    // nothing is repaired.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance())) return false;
    return QMessageBox::question(QApplication::activeWindow(), QStringLiteral("Confirmar"), Texto,
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        == QMessageBox::Yes;
}

} // namespace

TfGENEDIAG::TfGENEDIAG(QObject *Owner) : TForm(Owner), ui(new Ui::TfGENEDIAG)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("fGENEDIAG"));
    // Plataforma and PlataformaBase read this text anew on each call, so a change to the field
    // after construction changes which checks and repairs run.
    VersionWindows = DescribirVersionWindows();
    SetKeyPreview(true);
    OnActivate = [this](QObject *s) { FormActivate(s); };
    OnClose = [this](QObject *s, TCloseAction &a) { FormClose(s, a); };
    OnKeyDown = [this](QObject *s, int &k, Qt::KeyboardModifiers m) { FormKeyDown(s, k, m); };
    OnKeyPress = [this](QObject *s, QChar &k) { FormKeyPress(s, k); };
    Create();
}

TfGENEDIAG::~TfGENEDIAG()
{
    delete ui;
}

std::function<bool(const QString &)> &TfGENEDIAG::PreguntaReparacion()
{
    // One function object serves every host, and it is handed out by reference: an assignment to
    // it stays in force for later hosts too.
    static std::function<bool(const QString &)> pregunta = PreguntaReparacionPorDefecto;
    return pregunta;
}

QString TfGENEDIAG::Plataforma() const
{
    return ObtenerValorParametro(QStringLiteral("Plataforma"), VersionWindows);
}

QString TfGENEDIAG::PlataformaBase() const
{
    return ObtenerValorParametro(QStringLiteral("PlataformaBase"), VersionWindows);
}

bool TfGENEDIAG::DiagnosticoInstalacionOK(const QString &Opciones)
{
    QString informe;
    bool faltaCAPICOM = false;
    bool faltaDorvantixnet = false;
    // Topics are found as case-sensitive substrings, so one text may name several; their parts are
    // joined in this fixed order.
    if (Opciones.contains(QLatin1String("Configuracion"))) informe += DiagnosticoConfiguracion();
    if (Opciones.contains(QLatin1String("RegistroDLL")))
        informe += DiagnosticoRegistroDLL(faltaCAPICOM, faltaDorvantixnet);
    if (Opciones.contains(QLatin1String("MotorBaseDatos"))) {
        const QString lineas = DiagnosticoMotorBaseDatos();
        if (!lineas.isEmpty()) {
            // The blank line is added only when a registry part precedes the engine's heading.
            if (!informe.isEmpty()) informe += QStringLiteral("\r\n\r\n");
            informe += QStringLiteral("Las siguientes anomalías han sido detectadas en ") + MotorDiagnosticado()
                + QStringLiteral(" ")
                + QStringLiteral("y deben ser reconfiguradas manualmente: ") + QStringLiteral("\r\n\r\n") + lineas;
        }
    }
    if (informe.isEmpty()) return true;

    // The report comes before the questions, so the user has read the anomalies when asked about a
    // repair.
    geneinic::Dialogo(DialogosNucleo().visualizarDetalle, "TfGENEDETA")(
        informe, QStringLiteral("Diagnóstico de la Instalación"), QString());
    const QString pregunta = QStringLiteral("¿Desea que la aplicación reconfigure la instalación ")
        + QStringLiteral("\r\n") + QStringLiteral("intentando subsanar las anomalías detectadas?");
    // With one topic per call, reaching this point means that this topic reported something.
    // "MotorBaseDatos" has no repair, hence its heading asks for manual changes.
    if (Opciones.contains(QLatin1String("Configuracion")) && PreguntaReparacion()(pregunta))
        RepararConfiguracion();
    // On "Windows XP" the library check reports nothing and leaves both flags false, so there is
    // nothing to register and no question.
    if (Opciones.contains(QLatin1String("RegistroDLL")) && Plataforma() != QLatin1String("Windows XP")
        && PreguntaReparacion()(pregunta))
        RepararRegistroDLL(faltaCAPICOM, faltaDorvantixnet);
    // The answer tells what the diagnosis found; it stays false after a repair, and the values are
    // not checked again here.
    return false;
}

QString TfGENEDIAG::ComprobarValorRegistro(const QString &Clave, const QString &NombreValor, const QString &Tipo,
                                           const QString &ValorEsperado)
{
    QString leido, error;
    // A value that cannot be read is an anomaly of its own, reported with the store's error text
    // instead of a comparison.
    if (!LeerValorRegistroClave(kRaizDiagnostico, Clave, NombreValor, Tipo, leido, error))
        return NombreValor + QStringLiteral(" en ") + Clave + u',' + QStringLiteral(" presenta el siguiente error: ")
            + error;
    bool anomalia = false;
    if (Tipo == QLatin1String("dword")) {
        // The prefix ">=" asks for a minimum: with ">=1" a stored 0 is an anomaly and a stored 3
        // passes. Without the prefix the numbers must be equal.
        if (ValorEsperado.startsWith(QLatin1String(">=")))
            anomalia = NumeroRegistroDiagnostico(leido) < NumeroRegistroDiagnostico(ValorEsperado.mid(2));
        else
            anomalia = NumeroRegistroDiagnostico(leido) != NumeroRegistroDiagnostico(ValorEsperado);
    } else {
        // Types other than "dword" are compared as exact text, with case and blanks counting.
        anomalia = leido != ValorEsperado;
    }
    if (!anomalia) return QString();
    return NombreValor + u'=' + leido + QStringLiteral(" no es un valor correcto en ") + Clave + u'.';
}

QString TfGENEDIAG::ComprobarClaveRegistro(const QString &Clave)
{
    if (ExisteClaveRegistro(kRaizDiagnostico, Clave)) return QString();
    return Clave + u',' + QStringLiteral(" no se encuentra en el registro");
}

bool TfGENEDIAG::EscribirValorRegistro(const QString &Clave, const QString &NombreValor, const QString &Tipo,
                                       const QString &Valor)
{
    // The store creates the key as it writes, and reports a key it cannot create.
    return GrabarValorRegistro(kRaizDiagnostico, Clave, NombreValor, Tipo, Valor);
}

void TfGENEDIAG::FormActivate(QObject *)
{
    update();
}

void TfGENEDIAG::FormClose(QObject *, TCloseAction &Action)
{
    Action = TCloseAction::caFree;
}

void TfGENEDIAG::FormKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift)
{
    if (fGENEINIC) fGENEINIC->FormKeyDownStandard(Sender, Key, Shift);
}

void TfGENEDIAG::FormKeyPress(QObject *Sender, QChar &Key)
{
    if (fGENEINIC) fGENEINIC->FormKeyPressStandard(Sender, Key);
}

void TfGENEDIAG::BuscarDatosDBEdit(QObject *) {}

void InstalarDiagnosticoInstalacion(TDialogosNucleo &Dialogos)
{
    Dialogos.diagnosticoInstalacion = [](const QString &Opciones) {
        // The unique_ptr frees the host even when the diagnosis throws, and a new host per call
        // means a freshly read platform text.
        const std::unique_ptr<TfGENEDIAG> diagnostico(new TfGENEDIAG(fGENEINIC));
        return diagnostico->DiagnosticoInstalacionOK(Opciones);
    };
}
