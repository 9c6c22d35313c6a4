// Application incidents: one row of the general database's table INCAPLIC per incident, written
// through a table component that lives for that one write. The kernel records incidents from
// its start on, before the module exists, so the writer needs no instance.
#include "genew/modulo/Genemodu.h"

#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GenemoduHooks.h"
#include "genew/modulo/GenemoduInterno.h"
#include "genew/rutinas/GenerutiComponentes.h"
#include "genew/rutinas/GenerutiHooks.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiParametros.h"
#include "genew/datos/KRMDatabase.h"
#include "genew/datos/KRMTable.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/ui/Form.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QWidget>

#include <memory>
#include "platform/rtl/Crlf.h"

using namespace genemodu;

namespace {


// The description with the sender's name and class, its parent control's and its owner's.
QString DescripcionConRemitente(const QString &descripcion, QObject *Sender)
{
    QString texto = descripcion;
    if (!Sender) return texto;
    texto += kCRLF + QStringLiteral("Sender: ") + Sender->objectName() + QStringLiteral(" = ")
        + QString::fromLatin1(Sender->metaObject()->className());
    if (const auto *control = qobject_cast<QWidget *>(Sender); control && control->parentWidget())
        texto += kCRLF + QStringLiteral("Parent: ") + control->parentWidget()->objectName() + QStringLiteral(" = ")
            + QString::fromLatin1(control->parentWidget()->metaObject()->className());
    // A form's owner is kept apart from its Qt parent (a top-level window has none).
    const auto *forma = qobject_cast<TForm *>(Sender);
    if (const QObject *owner = forma ? forma->Owner() : Sender->parent())
        texto += kCRLF + QStringLiteral("Owner: ") + owner->objectName();
    return texto;
}

int SiguienteNumeroIncidencia()
{
    bool ok = false;
    const int maximo = TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("SELECT MAX(NumeroIncidencia) FROM INCAPLIC"),
                                                          QStringLiteral("DatabaseGeneral"), QStringLiteral("Silenciosa"))
                           .trimmed()
                           .toInt(&ok);
    return (ok ? maximo : 0) + 1;
}

// How often a number that another workstation took in the meantime is replaced by a new one.
constexpr int kIntentosNumero = 20;

bool EsClaveDuplicada(const QString &mensaje)
{
    return mensaje.contains(QLatin1String("Violation of PRIMARY KEY constraint"))
        || mensaje.contains(QLatin1String("duplicate key"));
}

// The notification request of a stored incident for the maker's technical service: the keys and
// the stored values, as the service reads them.
QString PeticionIncidencia(const TKRMTable &tabla)
{
    auto texto = [&tabla](const char *campo) { return tabla.FieldByName(QString::fromLatin1(campo))->AsString(); };
    const TDateTime hora = tabla.FieldByName(QStringLiteral("Hora"))->AsDateTime();
    return QStringLiteral("/RegistrarIncidenciaUsuario?Fecha=") + texto("Fecha")
        + QStringLiteral("&Hora=") + FormatDateTime(QStringLiteral("hh:nn:ss"), hora)
        + QStringLiteral("&VersionAplicacion=26 DeCA")
        + QStringLiteral("&TipoBaseDatos=") + generuti::ValorKernel(QStringLiteral("MotorBaseDatos"))
        + QStringLiteral("&CodigoUsuario=") + texto("CodigoUsuario")
        + QStringLiteral("&CodigoEmpresa=") + texto("CodigoEmpresa")
        + QStringLiteral("&Aplicacion=") + texto("Aplicacion")
        + QStringLiteral("&Programa=") + texto("Programa")
        + QStringLiteral("&SistemaOperativo=") + texto("SistemaOperativo")
        + QStringLiteral("&Descripcion=") + texto("Descripcion")
        + QStringLiteral("&Condiciones=") + texto("Condiciones");
}

// Hands the request to the technical service; a non-empty answer is shown unless notifying
// silently.
void NotificarIncidencia(const QString &peticion, bool silencio)
{
    const auto &servicio = HooksGenemodu().obtenerRespuestaWebKRM;
    if (!servicio) throw ENoDisponible(QStringLiteral("TfGENEINIC.ObtenerRespuestaWebKRM"));
    const QString respuesta = servicio(peticion);
    if (!respuesta.isEmpty() && !silencio) MensajeInformacionSegunSilencio(respuesta);
}

// Opens the incidents' table on the general database, creating it when it is missing.
void AbrirIncidencias(TKRMTable &tabla)
{
    TKRMDatabase *general = ConexionKernel(QStringLiteral("DatabaseGeneral"));
    const QString database = general ? general->DatabaseName() : QStringLiteral("DatabaseGeneral");
    tabla.SetDatabaseName(database);
    tabla.SetTableName(QStringLiteral("INCAPLIC"));
    try {
        tabla.Open();
    } catch (const std::exception &e) {
        const auto &h = HooksGenemodu();
        if (!EsErrorTablaInexistente(ExceptionMessage(e)) || !h.crearTabla
            || !h.crearTabla(QStringLiteral("INCAPLIC"), u'?' + database))
            throw;
        tabla.Open();
    }
}

} // namespace

void TModuloDatos::GeneracionIncidenciaAplicacion(const QString &Descripcion,
                                                  const QString &Condiciones, QObject *Sender)
{
    if (generuti::ValorKernel(QStringLiteral("NivelCapturaIncidencias")) == QLatin1String("Ninguno")) return;
    auto tabla = std::make_unique<TKRMTable>(nullptr);
    tabla->setObjectName(QStringLiteral("IncAplicacion"));
    QString peticion;
    try {
        AbrirIncidencias(*tabla);
        for (int intento = 1;; ++intento) {
            const TDateTime ahora = Now();
            tabla->Append();
            tabla->FieldByName(QStringLiteral("NumeroIncidencia"))->SetAsInteger(SiguienteNumeroIncidencia());
            tabla->FieldByName(QStringLiteral("Fecha"))->SetAsDateTime(DateOf(ahora));
            tabla->FieldByName(QStringLiteral("Hora"))->SetAsString(FormatDateTime(FormatSettings.LongTimeFormat, ahora));
            tabla->FieldByName(QStringLiteral("CodigoUsuario"))->SetAsString(generuti::ValorKernel(QStringLiteral("CodigoUsuarioActual")));
            tabla->FieldByName(QStringLiteral("CodigoEmpresa"))->SetAsInteger(generuti::ValorKernel(QStringLiteral("CodigoEmpresaActual")).toInt());
            tabla->FieldByName(QStringLiteral("Descripcion"))->SetAsString(DescripcionConRemitente(Descripcion, Sender));
            tabla->FieldByName(QStringLiteral("Condiciones"))->SetAsString(Condiciones);
            tabla->FieldByName(QStringLiteral("Aplicacion"))->SetAsString(
                QCoreApplication::instance() ? QFileInfo(QCoreApplication::applicationFilePath()).fileName() : QString());
            if (const auto *form = qobject_cast<QWidget *>(Sender); form && form->isWindow())
                tabla->FieldByName(QStringLiteral("Programa"))->SetAsString(form->windowTitle());
            tabla->FieldByName(QStringLiteral("SistemaOperativo"))->SetAsString(
                ObtenerValorParametro(QStringLiteral("Plataforma"), DescribirVersionWindows()));
            try {
                tabla->Post();
                break;
            } catch (const std::exception &e) {
                // Another workstation took the number meanwhile: take the next free one.
                if (intento >= kIntentosNumero || !EsClaveDuplicada(ExceptionMessage(e))) throw;
                tabla->Cancel();
            }
        }
        peticion = PeticionIncidencia(*tabla);
    } catch (const std::exception &) {
        try {
            if (tabla->Active()) tabla->Cancel();
        } catch (const std::exception &) {
        }
        MensajeSegunSilencio(QStringLiteral("¡Imposible grabar la incidencia de la aplicación!"));
    }
    try {
        tabla->Close();
    } catch (const std::exception &) {
    }
    if (peticion.isEmpty()) return;
    const QString envio = generuti::ValorKernel(QStringLiteral("EnviarIncidenciasAKRM"));
    if (envio == QLatin1String("SI")) {
        QString respuesta;
        ConfirmacionSegunSilencio(QStringLiteral("¿Desea notificar de esta acción o incidencia al Servicio Técnico de KRM?"),
                                  QStringLiteral("NO"), respuesta);
        if (respuesta == QLatin1String("SI")) NotificarIncidencia(peticion, false);
    } else if (envio == QLatin1String("Silencio")) {
        NotificarIncidencia(peticion, true);
    }
}
