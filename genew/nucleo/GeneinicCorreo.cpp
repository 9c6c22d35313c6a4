// E-mail sending: the entry EnviarEMail reads the user's e-mail configuration and hands the
// message to the SMTP client (platform/net, "ClienteSMTP=Indy"), or, for "Outlook" and any
// other client (the simple MAPI of the original platform), writes it as an unsent draft
// (.eml) in CarpetaTemporal and opens it with the desktop's mail program, where the user
// reviews and sends it.
//
// INI settings (section "Configuración " + the workstation user, then "Configuración" of the
// INI file in use):
// - "ArchivoCACorreoElectronico": a PEM file of authorities that the SMTP server's certificate
//   must chain to, instead of the system's; the server's certificate and host name are always
//   verified.
// - "DireccionEMailSoporte": the support service's address (by default
//   soporte@dorvantix.es).
#include "genew/nucleo/Geneinic.h"

#include "platform/comlib/CifradoSecretos.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiParametros.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "genew/datos/KRMTable.h"
#include "platform/db/Field.h"
#include "platform/net/ClienteSMTP.h"
#include "platform/net/MensajeEML.h"
#include "platform/rtl/Guid.h"
#include "platform/rtl/IniFile.h"
#include "platform/rtl/StrConvert.h"
#include "platform/ui/AperturaExterna.h"

#include <QFileInfo>
#include <QUrl>

namespace {

// Result codes of the simple MAPI that the entry understands.
constexpr int kMAPIEnviado = 0;
constexpr int kMAPIFallo = 2;
constexpr int kMAPIAdjuntoNoEncontrado = 11;

const QString kSoportePorDefecto = QStringLiteral("soporte@dorvantix.es");

QString Valor(const QString &nombre, const QString &configuracion)
{
    return ObtenerValorParametro(nombre, configuracion);
}

// A setting of the INI file in use: the workstation user's section, then "Configuración".
QString ValorINI(const QString &clave)
{
    if (ArchivoINI.isEmpty() || !QFileInfo::exists(ArchivoINI)) return QString();
    try {
        const TIniFile ini(ArchivoINI);
        QString valor = ini.ReadString(QStringLiteral("Configuración ") + GetNombreUsuarioWindows(), clave, QString());
        if (valor.isEmpty()) valor = ini.ReadString(QStringLiteral("Configuración"), clave, QString());
        return valor.trimmed();
    } catch (const std::exception &) {
        return QString();
    }
}

// The addresses of a ";"-separated list (or one per line), trimmed, without empty ones.
QStringList Direcciones(const QString &lista)
{
    QString texto = lista;
    texto.replace(u';', u'\n').replace(u'\r', u'\n');
    QStringList resultado;
    for (const QString &d : texto.split(u'\n'))
        if (!d.trimmed().isEmpty()) resultado << d.trimmed();
    return resultado;
}

// An address list in the SMTP client's syntax: separated by "," or ";".
QStringList ListaDirecciones(const QString &lista)
{
    return Direcciones(QString(lista).replace(u',', u';'));
}

// The files of a "|"-separated list from the first item up to the first empty one.
QStringList ElementosAdjuntos(const QString &lista)
{
    QStringList archivos;
    for (int i = 0;; ++i) {
        const QString item = ObtenerElemento(i, lista, QStringLiteral("|"));
        if (item.isEmpty()) break;
        archivos << item;
    }
    return archivos;
}

// Those that exist: a missing file is skipped.
QStringList AdjuntosExistentes(const QString &lista)
{
    QStringList existentes;
    for (const QString &a : ElementosAdjuntos(lista))
        if (QFileInfo(a).isFile()) existentes << a;
    return existentes;
}

// To, Cc and Bcc as the Outlook and MAPI paths assign them: the addresses, and the copy list
// as one more line; with a copy list, a single line is a hidden copy, otherwise the first
// line is "To", the last a hidden copy and the others "Cc"; without it, the first is "To"
// and the others "Cc".
void AsignarDestinatarios(const QString &DireccionEMail, const QString &EMailDestinatarioCC, TMensajeCorreo &m)
{
    QStringList lineas = Direcciones(DireccionEMail);
    const bool conCopia = !EMailDestinatarioCC.trimmed().isEmpty();
    if (conCopia) lineas << EMailDestinatarioCC.trimmed();
    for (int i = 0; i < lineas.size(); ++i) {
        const QStringList direcciones = ListaDirecciones(lineas[i]);
        if (conCopia && (lineas.size() == 1 || i == lineas.size() - 1)) m.CopiaOculta << direcciones;
        else if (i == 0) m.Para << direcciones;
        else m.Copia << direcciones;
    }
}

QString RazonSocialEmpresa()
{
    TKRMTable *p = ModuloDatos ? ModuloDatos->ParamGenerales : nullptr;
    if (!p || !p->Active()) return QString();
    const TField *f = p->FindField(QStringLiteral("RazonSocial"));
    return f ? f->AsString() : QString();
}

// The sender address of a configuration: CuentaFromSMTP, else the SMTP user when it is an
// address, else the copies account.
QString RemitenteConfiguracion(const QString &configuracion)
{
    QString remitente = Valor(QStringLiteral("CuentaFromSMTP"), configuracion);
    const QString usuario = Valor(QStringLiteral("CodigoUsuarioSMTP"), configuracion);
    if (remitente.isEmpty()) remitente = usuario.contains(u'@') ? usuario : Valor(QStringLiteral("CuentaSMTPCopiasDocumentos"), configuracion);
    return remitente.trimmed();
}

// Writes the draft in CarpetaTemporal and opens it with the desktop's mail program. The file
// stays: the mail program reads it after this call.
bool EntregarBorrador(const TMensajeCorreo &mensaje, QString &Error)
{
    const QString archivo = CarpetaTemporal + QStringLiteral("Correo_") + NewGUIDStringWithoutBraces() + QStringLiteral(".eml");
    if (!GuardarMensajeEML(mensaje, archivo, Error)) return false;
    if (!AbrirConProgramaDelUsuario(archivo)) {
        Error = QStringLiteral("No es posible abrir el mensaje con el programa de correo electrónico");
        return false;
    }
    return true;
}

QString CuerpoHTML(const QString &Texto)
{
    return QStringLiteral("<html><body>") + QString(Texto).replace(QStringLiteral("\r\n"), QStringLiteral("<br/>"))
        + QStringLiteral("</body></html>");
}

// Hands an Outlook message to the desktop's mail program: the text as an HTML body and the
// attachments that exist; a draft that cannot be written or opened raises, as Outlook would.
void EntregarBorradorOutlook(TMensajeCorreo &mensaje, const QString &Texto, const QString &ArchivosAdjuntos)
{
    mensaje.Adjuntos = AdjuntosExistentes(ArchivosAdjuntos);
    mensaje.Texto = CuerpoHTML(Texto);
    mensaje.TextoHTML = true;
    QString error;
    if (!EntregarBorrador(mensaje, error)) throw EClienteSMTP(QStringLiteral("Error en el envío (Outlook): ") + error);
}

} // namespace

bool TfGENEINIC::EnviarEMail(const QString &ConfiguracionSMTP, const QString &EMailDestinatario,
                             const QString &Asunto, const QString &Texto, const QString &ArchivoAdjunto,
                             QString &ErrorEnvio, const QString &OtrosDatos, const QString &Opciones)
{
    QString configuracion = ConfiguracionSMTP;
    const bool masivo = configuracion.contains(QLatin1String("(Masivo)"));
    configuracion.remove(QStringLiteral("(Masivo)"));
    ErrorEnvio.clear();

    QString otros = OtrosDatos;
    if (Valor(QStringLiteral("EMailDestinatarioCC"), otros).isEmpty()) {
        const QString copias = Valor(QStringLiteral("CuentaSMTPCopiasDocumentos"), configuracion);
        AsignarValorParametro(QStringLiteral("EMailDestinatarioCC"), copias, otros);
        AsignarValorParametro(QStringLiteral("NombreDestinatarioCC"), copias, otros);
    }
    const QString copia = Valor(QStringLiteral("EMailDestinatarioCC"), otros);

    if (configuracion.contains(QLatin1String("ClienteSMTP=Indy")))
        return EnviarEMailIndy(configuracion, EMailDestinatario, Asunto, Texto, ArchivoAdjunto, copia);
    if (configuracion.contains(QLatin1String("ClienteSMTP=Outlook")))
        return EnviarEMailOutlook(configuracion, EMailDestinatario, Asunto, Texto, ArchivoAdjunto, copia, masivo);
    const int resultado = EnviarEMailMAPI(
        Asunto, Texto, ArchivoAdjunto, Valor(QStringLiteral("NombreRemitente"), otros),
        Valor(QStringLiteral("EMailRemitente"), otros), Valor(QStringLiteral("NombreDestinatario"), otros),
        EMailDestinatario, Valor(QStringLiteral("NombreDestinatarioCC"), otros), copia, Opciones);
    if (resultado == kMAPIEnviado || resultado == 1) return true;
    ErrorEnvio = QStringLiteral("Error en el envío (MAPI): ") + QString::number(resultado);
    return false;
}

bool TfGENEINIC::EnviarEMail(const QString &ConfiguracionSMTP, const QString &EMailDestinatario,
                             const QString &Asunto, const QString &Texto, const QString &ArchivoAdjunto,
                             const QString &OtrosDatos, const QString &Opciones)
{
    QString error;
    return EnviarEMail(ConfiguracionSMTP, EMailDestinatario, Asunto, Texto, ArchivoAdjunto, error, OtrosDatos, Opciones);
}

bool TfGENEINIC::EnviarEMailIndy(const QString &ConfiguracionSMTP, const QString &DireccionEMail,
                                 const QString &Asunto, const QString &Texto,
                                 const QString &ArchivosAdjuntos, const QString &EMailDestinatarioCC)
{
    if (ConfiguracionSMTP.isEmpty() || DireccionEMail.isEmpty()) return false;
    const QString &cfg = ConfiguracionSMTP;

    // Every sending starts from its own settings: nothing of a previous one carries over.
    TServidorSMTP servidor;
    servidor.Host = Valor(QStringLiteral("ServidorSMTP"), cfg);
    const QString puerto = Valor(QStringLiteral("PuertoSSL"), cfg);
    if (!puerto.isEmpty()) servidor.Puerto = StrToInt(puerto);
    AplicarNivelSeguridad(Valor(QStringLiteral("NivelSeguridad"), cfg), servidor);
    servidor.Usuario = Valor(QStringLiteral("CodigoUsuarioSMTP"), cfg);
    servidor.Clave = DescifrarSecreto(Valor(QStringLiteral("ClaveAccesoSMTP"), cfg));
    servidor.ArchivoCA = ValorINI(QStringLiteral("ArchivoCACorreoElectronico"));

    TMensajeCorreo mensaje;
    mensaje.NombreRemitente = RazonSocialEmpresa();
    mensaje.DireccionRemitente = RemitenteConfiguracion(cfg);
    mensaje.Asunto = Asunto;
    const QStringList destinatarios = Direcciones(DireccionEMail);
    mensaje.Para = destinatarios.mid(0, 1);
    mensaje.Copia = destinatarios.mid(1);
    mensaje.CopiaOculta = ListaDirecciones(EMailDestinatarioCC.isEmpty()
                                               ? Valor(QStringLiteral("CuentaSMTPCopiasDocumentos"), cfg)
                                               : EMailDestinatarioCC);
    mensaje.Texto = Texto;
    if (Valor(QStringLiteral("SolicitarConfirmacionLectura"), cfg) == QLatin1String("SI") && !mensaje.DireccionRemitente.isEmpty())
        mensaje.Cabeceras.append({QStringLiteral("Disposition-Notification-To"), mensaje.DireccionRemitente});
    mensaje.Adjuntos = AdjuntosExistentes(ArchivosAdjuntos);

    QString error;
    if (!EnviarCorreoSMTP(servidor, mensaje, error)) throw EClienteSMTP(error);
    return true;
}

bool TfGENEINIC::EnviarEMailOutlook(const QString &ConfiguracionSMTP, const QString &DireccionEMail,
                                    const QString &Asunto, const QString &Texto,
                                    const QString &ArchivosAdjuntos, const QString &EMailDestinatarioCC,
                                    bool EsMasivo)
{
    // A bulk message is handed over like any other: the desktop's mail program has no way of
    // sending without the user.
    (void)EsMasivo;
    TMensajeCorreo mensaje;
    AsignarDestinatarios(DireccionEMail, EMailDestinatarioCC, mensaje);
    mensaje.Asunto = Asunto;
    const QString remitente = RemitenteConfiguracion(ConfiguracionSMTP);
    if (Valor(QStringLiteral("SolicitarConfirmacionLectura"), ConfiguracionSMTP) == QLatin1String("SI") && !remitente.isEmpty())
        mensaje.Cabeceras.append({QStringLiteral("Disposition-Notification-To"), remitente});
    if (Valor(QStringLiteral("SolicitarConfirmacionEntrega"), ConfiguracionSMTP) == QLatin1String("SI") && !remitente.isEmpty())
        mensaje.Cabeceras.append({QStringLiteral("Return-Receipt-To"), remitente});
    EntregarBorradorOutlook(mensaje, Texto, ArchivosAdjuntos);
    return true;
}

bool TfGENEINIC::EnviarEMailOutlook(const QString &ConfiguracionSMTP, const QString &DireccionEMail,
                                    const QString &Asunto, const QString &Texto,
                                    const QString &ArchivosAdjuntos, const QString &EMailDestinatarioCC,
                                    const QString &EMailDestinatarioBCC, bool EsMasivo)
{
    (void)ConfiguracionSMTP;
    (void)EsMasivo;
    TMensajeCorreo mensaje;
    mensaje.Para = Direcciones(DireccionEMail);
    mensaje.Copia = Direcciones(EMailDestinatarioCC);
    mensaje.CopiaOculta = Direcciones(EMailDestinatarioBCC);
    mensaje.Asunto = Asunto;
    EntregarBorradorOutlook(mensaje, Texto, ArchivosAdjuntos);
    return true;
}

int TfGENEINIC::EnviarEMailMAPI(const QString &Asunto, const QString &Texto, const QString &ArchivosAdjuntos,
                                const QString &NombreRemitente, const QString &EMailRemitente,
                                const QString &NombreDestinatario, const QString &EMailDestinatario,
                                const QString &NombreDestinatarioCC, const QString &EMailDestinatarioCC,
                                const QString &Opciones)
{
    // The draft always opens in the mail program ("SinDialogo" cannot send without it). The
    // recipients' display names are those of the simple MAPI: "To" the recipient's name, hidden
    // copies the copy name, each falling back to the address.
    (void)Opciones;
    TMensajeCorreo mensaje;
    if (!EMailRemitente.trimmed().isEmpty()) {
        mensaje.DireccionRemitente = EMailRemitente.trimmed();
        mensaje.NombreRemitente = NombreRemitente;
    }
    TMensajeCorreo destinos;
    AsignarDestinatarios(EMailDestinatario, EMailDestinatarioCC, destinos);
    auto conNombre = [](const QStringList &direcciones, const QString &nombre) {
        QStringList r;
        for (const QString &d : direcciones)
            r << (nombre.trimmed().isEmpty() ? d : nombre.trimmed() + QStringLiteral(" <") + d + u'>');
        return r;
    };
    mensaje.Para = conNombre(destinos.Para, NombreDestinatario);
    mensaje.Copia = destinos.Copia;
    mensaje.CopiaOculta = conNombre(destinos.CopiaOculta, NombreDestinatarioCC);
    mensaje.Asunto = Asunto;
    mensaje.Texto = QString(Texto).replace(QChar(0x00B7), QStringLiteral("\r\n"));
    mensaje.Adjuntos = ElementosAdjuntos(ArchivosAdjuntos);
    for (const QString &a : mensaje.Adjuntos)
        if (!QFileInfo(a).isFile()) return kMAPIAdjuntoNoEncontrado;
    QString error;
    return EntregarBorrador(mensaje, error) ? kMAPIEnviado : kMAPIFallo;
}

QString TfGENEINIC::DireccionEMailSoporte()
{
    const QString direccion = ValorINI(QStringLiteral("DireccionEMailSoporte"));
    return direccion.isEmpty() ? kSoportePorDefecto : direccion;
}

void TfGENEINIC::EnviarEMailASoporte(QObject *Sender)
{
    (void)Sender;
    QUrl enlace;
    enlace.setScheme(QStringLiteral("mailto"));
    enlace.setPath(DireccionEMailSoporte());
    AbrirConProgramaDelUsuario(enlace.toString(QUrl::FullyEncoded));
}
