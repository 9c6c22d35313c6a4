// A printed document sent by e-mail to its customer, supplier or employee: the recipient's
// address and template from his row and instructions, the template of EMAILFMT chosen by
// language, document key, mode and body format, the attachment renamed readably, the
// placeholders filled, the message sent through EnviarEMail and the document file deleted.
//
// Recipient codes reach the statements as numbers, or as quoted literals when they are not
// numbers; template values are quoted with their quotes doubled. The attachment's new name is
// made only of the template's prefix and the document number, without folder separators or
// characters a file name cannot hold.
#include "genew/nucleo/Geneinic.h"

#include "genew/nucleo/GeneinicServiciosModulo.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiArchivos.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiParametros.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "genew/datos/KRMQuery.h"
#include "platform/db/Field.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// The recipient's table, key column and contact column by kind; empty for any other kind.
struct TablaDestinatario
{
    QString tabla;
    QString columnaClave;
    QString columnaContacto;
    bool conDireccionPorDocumento = false;
};

TablaDestinatario DeDestinatario(const QString &destinatario)
{
    if (destinatario == QLatin1String("Cliente"))
        return {QStringLiteral("CLIENTE"), QStringLiteral("Codigo"), QStringLiteral("PersonaContacto"), true};
    if (destinatario == QLatin1String("Proveedor"))
        return {QStringLiteral("PROVEEDR"), QStringLiteral("Codigo"), QStringLiteral("PersonaContacto"), true};
    if (destinatario == QLatin1String("Personal"))
        return {QStringLiteral("PERSONAL"), QStringLiteral("CodigoOperario"), QStringLiteral("Nombre"), false};
    return {};
}

// The code as it enters a statement: the number, or a quoted literal.
QString LiteralCodigo(const QString &codigo)
{
    static const QRegularExpression numero(QStringLiteral("^-?[0-9]+$"));
    const QString c = codigo.trimmed();
    return numero.match(c).hasMatch() ? c : Entrecomillar(c);
}

// One column of the recipient's row; empty when there is none or the statement failed.
QString ColumnaDestinatario(const TablaDestinatario &t, const QString &columna, const QString &codigo)
{
    const QString r = TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("SELECT ") + columna + QStringLiteral(" FROM ")
                                                             + t.tabla + QStringLiteral("   WHERE ") + t.columnaClave
                                                             + QStringLiteral(" = ") + LiteralCodigo(codigo),
                                                         QStringLiteral("Database"), QString());
    return r.startsWith(QLatin1String("Error")) ? QString() : r;
}

// A text fit for a file name: folder separators and the characters a file name cannot hold
// become "_"; no leading dots.
QString NombreArchivoSeguro(QString nombre)
{
    static const QRegularExpression prohibidos(QStringLiteral("[\\\\/:*?\"<>|\\x00-\\x1F]"));
    nombre.replace(prohibidos, QStringLiteral("_"));
    while (nombre.startsWith(u'.')) nombre.remove(0, 1);
    return nombre;
}

struct Plantilla
{
    QString prefijo;
    QString asunto;
    QString cuerpo;
};

Plantilla LeerPlantilla(const QString &sentencia)
{
    Plantilla p;
    TKRMQuery consulta(nullptr);
    consulta.SetDatabaseName(QString()); // the company
    consulta.SetSQLText(sentencia);
    if (TModuloDatos::EjecutarQuery(&consulta, QStringLiteral("Open"))) {
        consulta.First();
        if (!consulta.Eof()) {
            p.prefijo = consulta.FieldByName(QStringLiteral("PrefijoDocumento"))->AsString();
            p.asunto = consulta.FieldByName(QStringLiteral("Asunto"))->AsString();
            p.cuerpo = consulta.FieldByName(QStringLiteral("Cuerpo"))->AsString();
        }
        consulta.Close();
    }
    return p;
}

} // namespace

bool TfGENEINIC::EnviarEMail(const QString &Datos, QString &ErrorEnvio, const QString &OtrosDatos,
                             const QString &Opciones)
{
    if (!ModuloDatos) geneinic::ServicioNoDisponible("TModuloDatos.GetCfgCorreoElectronico");
    auto dato = [&Datos](const char *nombre) { return ObtenerValorParametro(QString::fromLatin1(nombre), Datos); };
    // 1.
    const QString modo = dato("Modo");
    const QString destinatario = dato("Destinatario");
    const QString codigo = dato("CodigoDestinatario");
    const QString documento = dato("Documento");
    const QString tipoDocumento = dato("TipoDocumento");
    const QString numeroDocumento = dato("NumeroDocumento");
    const QString archivoTemporal = dato("ArchivoTemporal");
    const QString fechaDocumento = dato("FechaDocumento");
    const QString claveDocumento = documento == QLatin1String("Oferta") || documento == QLatin1String("Pedido")
        ? documento + u' ' + destinatario
        : documento;
    const QString documentoSinBlancos = QString(documento).remove(u' ');

    // 2.
    const bool masivo = modo == QLatin1String("Masivo");
    const QString configuracion = ModuloDatos->GetCfgCorreoElectronico(CodigoUsuarioActual,
                                                                        masivo ? QStringLiteral("Masivo") : QString());
    const QString cliente = masivo ? QStringLiteral("ClienteSMTP(Masivo)=") : QStringLiteral("ClienteSMTP=");
    const bool esSMTP = configuracion.contains(cliente + QStringLiteral("Indy"));
    const bool esOutlook = configuracion.contains(cliente + QStringLiteral("Outlook"));

    // 3.
    const TablaDestinatario t = DeDestinatario(destinatario);
    QString direccion, codigoPlantilla, contacto;
    if (!t.tabla.isEmpty()) {
        const QString clave = LiteralCodigo(codigo);
        if (t.conDireccionPorDocumento)
            direccion = TModuloDatos::GetValorInstruccionTabla(t.tabla, clave, QStringLiteral("EMailEnvio") + documentoSinBlancos);
        if (direccion.isEmpty()) direccion = ColumnaDestinatario(t, QStringLiteral("DirecCorreoElectronico"), codigo);
        codigoPlantilla = TModuloDatos::GetValorInstruccionTabla(t.tabla, clave, QStringLiteral("FormatoEMail") + documentoSinBlancos);
        contacto = ColumnaDestinatario(t, t.columnaContacto, codigo);
    }

    // 4.
    if (direccion.isEmpty() && esSMTP) {
        PreguntaSegunSilencio(QStringLiteral("Introduzca la dirección de Correo Electrónico:"), direccion);
        if (direccion.trimmed().isEmpty()) return false;
    }

    // 5, 6, 7.
    const QString idioma = codigoPlantilla.isEmpty() && !t.tabla.isEmpty() ? ColumnaDestinatario(t, QStringLiteral("Idioma"), codigo)
                                                                            : QString();
    const QString formato = esOutlook ? QStringLiteral("HTML") : QStringLiteral("Texto");
    Plantilla plantilla;
    if (!codigoPlantilla.isEmpty())
        plantilla = LeerPlantilla(QStringLiteral("SELECT PrefijoDocumento, Asunto, Cuerpo  FROM EMAILFMT   WHERE Codigo=")
                                  + Entrecomillar(codigoPlantilla));
    else if (!idioma.isEmpty())
        plantilla = LeerPlantilla(QStringLiteral("SELECT TOP 1 PrefijoDocumento, Asunto, Cuerpo  FROM EMAILFMT   WHERE Idioma=")
                                  + Entrecomillar(idioma) + QStringLiteral("  AND TipoDocumento= ") + Entrecomillar(claveDocumento)
                                  + QStringLiteral("  AND Modo= ") + Entrecomillar(modo) + QStringLiteral("  AND Formato= ")
                                  + Entrecomillar(formato) + QStringLiteral(" ORDER BY Codigo"));

    // 8.
    QString prefijo = plantilla.prefijo.isEmpty() ? QString(documento).replace(u' ', u'_') : plantilla.prefijo;
    prefijo = NombreArchivoSeguro(prefijo + u'_' + numeroDocumento);

    // 9. The first file takes the readable name. When it cannot (a file of that name is
    // already there), it goes under its own name rather than as that other file.
    const QString primero = archivoTemporal.contains(u'|') ? ObtenerElemento(0, archivoTemporal, QStringLiteral("|"))
                                                           : archivoTemporal;
    QString adjunto = primero;
    if (!primero.isEmpty()) {
        const QFileInfo info(primero);
        const QString nuevo = info.dir().filePath(prefijo + (info.suffix().isEmpty() ? QString() : u'.' + info.suffix()));
        if (QFileInfo(nuevo).absoluteFilePath() == info.absoluteFilePath() || QFile::rename(primero, nuevo)) adjunto = nuevo;
    }
    QString adjuntos = adjunto;
    if (archivoTemporal.contains(u'|')) adjuntos += archivoTemporal.mid(archivoTemporal.indexOf(u'|'));

    // 10.
    auto rellenar = [&](QString texto, bool conContacto) {
        texto.replace(QStringLiteral("$NumeroDocumento$"), numeroDocumento);
        texto.replace(QStringLiteral("$FechaDocumento$"), fechaDocumento);
        texto.replace(QStringLiteral("$TipoDocumento$"), tipoDocumento);
        if (conContacto) texto.replace(QStringLiteral("$PersonaContacto$"), contacto);
        return texto;
    };
    QString asunto = rellenar(plantilla.asunto, false);
    QString cuerpo = rellenar(plantilla.cuerpo, true);

    // 11.
    const QString variables = QStringLiteral("TipoDocumento=") + tipoDocumento + QStringLiteral("\r\nNumeroDocumento=")
        + numeroDocumento + QStringLiteral("\r\nFechaDocumento=") + fechaDocumento;
    if (asunto.isEmpty()) asunto = ModuloDatos->GetAsuntoEMailEnvioDocs(variables);
    if (cuerpo.isEmpty()) cuerpo = ModuloDatos->GetTextoEMailEnvioDocs(variables);

    // 12, 13.
    // The renamed attachment goes whatever the mail service answers, a raised failure too.
    bool resultado = false;
    try {
        resultado = EnviarEMail(configuracion, direccion, asunto, cuerpo, adjuntos, ErrorEnvio, OtrosDatos, Opciones);
    } catch (...) {
        if (!adjunto.isEmpty()) EliminarArchivos(adjunto);
        throw;
    }
    if (!adjunto.isEmpty()) EliminarArchivos(adjunto);
    return resultado;
}

bool TfGENEINIC::EnviarEMail(const QString &Datos, const QString &OtrosDatos, const QString &Opciones)
{
    QString error;
    return EnviarEMail(Datos, error, OtrosDatos, Opciones);
}
