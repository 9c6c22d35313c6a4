// TfGENEDIAG: the registry topics. "Configuracion" checks the values that network drives and
// the HTML help need; "RegistroDLL" checks that the signing and the suite's COM libraries are
// registered. Both run only when the platform text names a Windows platform; on any other
// platform there is nothing of the kind to check. Their repair writes the values whatever the
// anomalies were and never changes the result.
#include "genew/dialogos/Genediag.h"

#include "genew/modulo/GeneinicValores.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiCursorEspera.h"
#include "genew/rutinas/GenerutiParametros.h"
#include "genew/rutinas/GenerutiProcesos.h"

#include <QStringList>

namespace {

// Checks and repairs registry values and library registrations, as two pairs of a diagnosis and
// its repair. Each diagnosis first passes its personal switch and the platform test, then gathers
// anomaly lines that ParteRegistroDiagnostico turns into one text, empty when there are none.
// DiagnosticoRegistroDLL also hands back which libraries are missing, and RepararRegistroDLL acts
// on just those flags. RepararConfiguracion takes no such input and picks its values from the
// platform text alone.
const QString kClaveCAPICOM = QStringLiteral("\\SOFTWARE\\Classes\\TypeLib\\{BD26B198-EE42-4725-9B23-AFA912434229}");
// The same class under WOW6432Node, where 64-bit Windows keeps the registrations of 32-bit
// components; the next constant is the ordinary place.
const QString kClaveDorvantixnet64 =
    QStringLiteral("\\SOFTWARE\\Classes\\WOW6432Node\\CLSID\\{6C2E9A41-D7B3-4F05-9E8A-31B4C7D02F96}");
const QString kClaveDorvantixnet = QStringLiteral("\\SOFTWARE\\Classes\\CLSID\\{6C2E9A41-D7B3-4F05-9E8A-31B4C7D02F96}");

bool EsPlataformaWindowsDiagnostico(const QString &base)
{
    // A prefix test, so "Windows NT" and "Windows 95" both pass, and an empty platform text does
    // not.
    return base.startsWith(QLatin1String("Windows"));
}

// The registry part: its heading and one " - " line per anomaly, or empty.
QString ParteRegistroDiagnostico(const QStringList &anomalias)
{
    // No heading without anomalies: the caller takes any non-empty text as a failed diagnosis.
    if (anomalias.isEmpty()) return QString();
    QString parte = QStringLiteral("Las siguientes anomalías han sido detectadas en el Registro de Windows:")
        + QStringLiteral("\r\n\r\n");
    for (const QString &a : anomalias) parte += QStringLiteral(" - ") + a + QStringLiteral("\r\n");
    return parte;
}

bool InterruptorDiagnosticoActivado(const QString &interruptor)
{
    // Only the exact text "SI" turns a check on. The password check of the engine topic works the
    // other way round: it runs unless its switch says "NO".
    return ObtenerValorParametro(interruptor, OpcionesDiagnostico) == QLatin1String("SI");
}

} // namespace

QString TfGENEDIAG::DiagnosticoConfiguracion()
{
    if (!InterruptorDiagnosticoActivado(QStringLiteral("DiagnosticoConfiguracionRegistro"))
        || !EsPlataformaWindowsDiagnostico(PlataformaBase()))
        return QString();
    // The diagnosis acts on the machine here: NET TIME /SET sets the clock from a time server, and
    // /YES skips its confirmation. The outcome is not used, so a failure adds no anomaly.
    if (PlataformaBase() == QLatin1String("Windows NT"))
        EjecutarAplicacion(QStringLiteral("NET TIME /SET /YES"), QStringLiteral("Oculto,SinMensaje"));
    QStringList anomalias;
    // The checks answer an empty text for a correct value; dropping it keeps the list to real
    // anomalies.
    const auto anotar = [&anomalias](const QString &a) {
        if (!a.isEmpty()) anomalias << a;
    };
    if (Plataforma() == QLatin1String("Windows 95")) {
        anotar(ComprobarValorRegistro(QStringLiteral("\\SYSTEM\\CurrentcontrolSet\\Services\\VxD\\Vredir"),
                                      QStringLiteral("DiscardCacheonOpen"), QStringLiteral("binary"), QStringLiteral("1")));
        anotar(ComprobarValorRegistro(QStringLiteral("\\SYSTEM\\CurrentcontrolSet\\Control\\FileSystem"),
                                      QStringLiteral("DriveWriteBehind"), QStringLiteral("dword"), QStringLiteral("0")));
    }
    // Only the exact text "Windows 8" selects the first key; every other Windows platform text
    // uses the second.
    const QString ayuda = Plataforma() == QLatin1String("Windows 8")
        ? QStringLiteral("\\SOFTWARE\\Wow6432Node\\Microsoft\\HTMLHelp\\1.x\\HHRestrictions")
        : QStringLiteral("\\SOFTWARE\\Microsoft\\HTMLHelp\\1.x\\ItssRestrictions");
    // A stored 0 is reported, while 1 or more passes; a value that cannot be read is reported as
    // well.
    anotar(ComprobarValorRegistro(ayuda, QStringLiteral("MaxAllowedZone"), QStringLiteral("dword"), QStringLiteral(">=1")));
    return ParteRegistroDiagnostico(anomalias);
}

QString TfGENEDIAG::DiagnosticoRegistroDLL(bool &FaltaCAPICOM, bool &FaltaDorvantixnet)
{
    // Cleared before the early return, so a caller whose check did not run sees nothing to repair.
    FaltaCAPICOM = FaltaDorvantixnet = false;
    if (!InterruptorDiagnosticoActivado(QStringLiteral("DiagnosticoComprobacionDLLs"))
        || !EsPlataformaWindowsDiagnostico(PlataformaBase()) || Plataforma() == QLatin1String("Windows XP"))
        return QString();
    QStringList anomalias;
    // The text of the key check serves only as a yes or no here; a message naming the library
    // replaces it in the report.
    FaltaCAPICOM = !ComprobarClaveRegistro(kClaveCAPICOM).isEmpty();
    if (FaltaCAPICOM) anomalias << QStringLiteral("La librería CAPICOM no está registrada en este equipo.");
    // Either registration is enough: a class found only under WOW6432Node does not count as
    // missing. Both lookups must fail.
    FaltaDorvantixnet = !ComprobarClaveRegistro(kClaveDorvantixnet64).isEmpty()
        && !ComprobarClaveRegistro(kClaveDorvantixnet).isEmpty();
    if (FaltaDorvantixnet)
        anomalias << QStringLiteral("La librería Dorvantixnet") + QStringLiteral("26 DeCA")
                + QStringLiteral(" no está registrada en este equipo.");
    return ParteRegistroDiagnostico(anomalias);
}

void TfGENEDIAG::RepararConfiguracion()
{
    CursorEspera espera;
    if (Plataforma() == QLatin1String("Windows 95")) {
        EscribirValorRegistro(QStringLiteral("\\SYSTEM\\CurrentControlSet\\Services\\VxD\\Vredir"),
                              QStringLiteral("DiscardCacheonOpen"), QStringLiteral("binary"), QStringLiteral("1"));
        EscribirValorRegistro(QStringLiteral("\\SYSTEM\\CurrentControlSet\\Control\\FileSystem"),
                              QStringLiteral("DriveWriteBehind"), QStringLiteral("dword"), QStringLiteral("0"));
    }
    const QString ayuda = Plataforma() == QLatin1String("Windows 8")
        ? QStringLiteral("SOFTWARE\\Microsoft\\HTMLHelp\\1.x\\HHRestrictions")
        : QStringLiteral("SOFTWARE\\Microsoft\\HTMLHelp\\1.x\\ItssRestrictions");
    // 1 is the lowest value that satisfies a ">=1" check; it is written without looking at the
    // present value.
    EscribirValorRegistro(ayuda, QStringLiteral("MaxAllowedZone"), QStringLiteral("dword"), QStringLiteral("1"));
}

void TfGENEDIAG::RepararRegistroDLL(bool FaltaCAPICOM, bool FaltaDorvantixnet)
{
    CursorEspera espera;
    // Both registrations share one try: if the first throws, the second is not attempted and the
    // user gets a single message.
    try {
        if (FaltaCAPICOM && fGENEINIC) fGENEINIC->RegistrarLibreriaCAPICOM();
        if (FaltaDorvantixnet && fGENEINIC) fGENEINIC->RegistrarLibreriaDorvantixnet();
    } catch (const std::exception &e) {
        // The support message names "WHQ" when that program is running and "ERP" otherwise.
        const QString programa = EsProgramaEnEjecucion(QStringLiteral("WHQ.exe")) ? QStringLiteral("WHQ")
                                                                                    : QStringLiteral("ERP");
        if (fGENEINIC)
            fGENEINIC->ShowMessage(QStringLiteral("No se ha podido registrar la DLL. Pongase en contacto con soporte de Pralix ")
                                   + programa + QStringLiteral(". ") + TextoExcepcion(e));
    }
}
