// TMDFacturacion: the records of the document-exchange platform: the tax id check, the
// customer register and the platform configuration as XML texts, and their sending (saved into
// the platform's documents folder, then uploaded with their manifest).
#include "sales/Factmodu.h"

#include "edi/ODETMODU.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiParametros.h"
#include "platform/db/Field.h"
#include "platform/rtl/Crlf.h"
#include "warehouse/AlmamoduSQL.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <memory>

namespace plataformaqbx {

// Builds two XML documents as text, a register of customers and a set of mail and key preferences,
// and hands such texts to the document-exchange module. Building and sending are separate steps
// joined only by the text the caller passes on. Sending first writes the text into the folder read
// from the EDI parameters, and the upload then works from that saved file, so a failed save ends
// the sending with a message. The folder is looked up anew at each step rather than kept, and the
// EDI module must exist by then, otherwise an exception is thrown.
const QString kDeclaracion = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");

// A text as XML character data or attribute value.
QString EscaparXML(const QString &Texto)
{
    // toHtmlEscaped covers the ampersand, angle brackets and double quote but not the apostrophe.
    // The apostrophe is replaced afterwards, because the ampersand of its entity would otherwise
    // be escaped a second time.
    return Texto.toHtmlEscaped().replace(u'\'', QStringLiteral("&apos;"));
}

// A text inside CDATA sections: a "]]>" of the text is split across two sections.
QString CDATA(const QString &Texto)
{
    QString dentro = Texto;
    // For example a]]>b yields one section holding a]] and a second holding >b, which a parser
    // joins back into the original text.
    dentro.replace(QStringLiteral("]]>"), QStringLiteral("]]]]><![CDATA[>"));
    return QStringLiteral("<![CDATA[") + dentro + QStringLiteral("]]>");
}

// A customer code bound of the register: only a whole number reaches the statement.
bool CodigoCliente(const QString &Texto, qint64 &Codigo)
{
    bool ok = false;
    // Surrounding blanks are accepted, so " 12 " gives 12, while an empty text or "12a" returns
    // false and leaves Codigo at 0.
    Codigo = Texto.trimmed().toLongLong(&ok);
    return ok;
}

// The platform's documents folder (EDI parameters).
QString CarpetaDocumentos()
{
    if (!MDOdette) throw ENoDisponible(QStringLiteral("TMDOdette.Parametros"));
    // The parameters are refreshed at every call, so the folder is read from the refreshed table
    // and not from what an earlier call saw.
    TModuloDatos::RefrescarTabla(MDOdette->Parametros, QStringLiteral("Apertura/Cierre"));
    return TextoCampoSiExiste(MDOdette->Parametros, QStringLiteral("CarpetaDocumentosTESKANET")).trimmed();
}

// Saves a text as UTF-8; false when the file cannot be written.
bool GuardarUTF8(const QString &Ruta, const QString &Texto)
{
    QFile archivo(Ruta);
    // Truncate drops the former content, so a shorter text leaves no tail of a longer one behind.
    if (!archivo.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    const QByteArray datos = Texto.toUtf8();
    // A partial write counts as a failure too. The comparison is in bytes of the encoded text,
    // since accented letters take more than one byte each.
    return archivo.write(datos) == datos.size();
}

// Uploads a file saved in the documents folder with the manifest of its protocol; the upload
// tells its own failure.
void SubirAPlataforma(const QString &Protocolo, const QString &Nombre)
{
    if (!MDOdette) throw ENoDisponible(QStringLiteral("TMDOdette.EnviarArchivoTeskaNet"));
    // The file must already be saved under this name, because both the manifest and the upload
    // receive only its path.
    const QString ruta = QDir(CarpetaDocumentos()).filePath(Nombre);
    const QString manifiesto = MDOdette->GetManifestTeskaNet(Protocolo, ruta, QString(), QString(), QString(), QString(), QString());
    MDOdette->EnviarArchivoTeskaNet(ruta, manifiesto);
}

// Saves the text into the documents folder under each name; the failure text, empty when done.
QString GuardarEnCarpeta(const QString &Texto, const QStringList &Nombres)
{
    const QString carpeta = CarpetaDocumentos();
    // The empty test has to come first: QDir takes an empty path as the current directory, which
    // exists, and the files would land there.
    if (carpeta.isEmpty() || !QDir(carpeta).exists())
        return QStringLiteral("Error: No existe la carpeta de documentos de Teska Net: ") + carpeta;
    for (const QString &nombre : Nombres) {
        const QString ruta = QDir(carpeta).filePath(nombre);
        // Stops at the first name that fails; files already written under earlier names stay in
        // the folder.
        if (!GuardarUTF8(ruta, Texto)) return QStringLiteral("Error: No se ha podido guardar el archivo ") + ruta;
    }
    return QString();
}

} // namespace plataformaqbx

// Looks only at length and separators: B12345678 passes with its nine characters, while B-1234567
// has the same length and is refused for the hyphen.
bool TMDFacturacion::EsCIFValido(const QString &CIF)
{
    if (CIF.size() <= 8) return false;
    for (const QChar c : {u'.', u'-', u'/', u' '})
        if (CIF.contains(c)) return false;
    return true;
}

// Returns an empty text when a bound is not a whole number, the query does not open or no customer
// in the range has an acceptable tax id. Both bounds are inclusive.
QString TMDFacturacion::GetDatosClienteQBX(const QString &DesdeCliente, const QString &HastaCliente)
{
    qint64 desde = 0;
    qint64 hasta = 0;
    // The bounds are joined to the statement unquoted below, so they go through a number first and
    // any other text ends the call here.
    if (!plataformaqbx::CodigoCliente(DesdeCliente, desde) || !plataformaqbx::CodigoCliente(HastaCliente, hasta)) return QString();
    const std::unique_ptr<TKRMQuery> q =
        almacen::Abrir(nullptr, QStringLiteral("SELECT CIF, RazonSocial, CadenaConexionEDI, Nombre, Instrucciones   FROM CLIENTE   WHERE Codigo >= ")
                                    + QString::number(desde) + QStringLiteral(" AND Codigo <= ") + QString::number(hasta));
    if (!q) return QString();

    QString registro = plataformaqbx::kDeclaracion + kCRLF + QStringLiteral("<qbxBulkPartiesRegister>") + kCRLF;
    bool alguno = false;
    for (; !q->Eof(); q->Next()) {
        const QString cif = q->FieldByName(QStringLiteral("CIF"))->AsString().trimmed();
        if (!EsCIFValido(cif)) continue;
        alguno = true;
        const QString instrucciones = q->FieldByName(QStringLiteral("Instrucciones"))->AsString();
        // The address is taken only when the customer's invoice issue type mentions "E-Mail QBX";
        // otherwise it stays empty and the party gets no emailAddress element.
        const QString correo = ObtenerValorParametro(QStringLiteral("TipoEmisionFactura"), instrucciones).contains(QLatin1String("E-Mail QBX"))
                                 ? ObtenerValorParametro(QStringLiteral("EMailEnvioFactura"), instrucciones).trimmed()
                                 : QString();
        const QString ean = ObtenerValorParametro(QStringLiteral("NumeroBuzonPVA"), q->FieldByName(QStringLiteral("CadenaConexionEDI"))->AsString()).trimmed();
        QString nombre = q->FieldByName(QStringLiteral("RazonSocial"))->AsString().trimmed();
        // The trade name stands in when the company name is blank; a customer with neither is left
        // out, since every party written carries a name.
        if (nombre.isEmpty()) nombre = q->FieldByName(QStringLiteral("Nombre"))->AsString().trimmed();
        if (nombre.isEmpty()) continue;
        // Tax id, mail and EAN are escaped, while the name goes in as CDATA and must not be
        // escaped as well, or the entities would be read literally.
        registro += QStringLiteral("  <party id=\"") + plataformaqbx::EscaparXML(cif) + QStringLiteral("\">") + kCRLF;
        registro += QStringLiteral("    <name>") + plataformaqbx::CDATA(nombre) + QStringLiteral("</name>") + kCRLF;
        if (!correo.isEmpty()) registro += QStringLiteral("    <emailAddress>") + plataformaqbx::EscaparXML(correo) + QStringLiteral("</emailAddress>") + kCRLF;
        if (!ean.isEmpty()) registro += QStringLiteral("    <ean13>") + plataformaqbx::EscaparXML(ean) + QStringLiteral("</ean13>") + kCRLF;
        registro += QStringLiteral("  </party>") + kCRLF;
    }
    if (!alguno) return QString();
    return registro + QStringLiteral("</qbxBulkPartiesRegister>");
}

// Expects the finished register text and overwrites the previous BulkParties.xml. After a failed
// save nothing is uploaded, so an older file is not sent in its place.
void TMDFacturacion::EnviarDatosClienteQBX(const QString &Datos)
{
    const QString error = plataformaqbx::GuardarEnCarpeta(Datos, {QStringLiteral("BulkParties.xml")});
    if (!error.isEmpty()) {
        MensajeSegunSilencio(error);
        return;
    }
    plataformaqbx::SubirAPlataforma(QStringLiteral("BULK_PARTIES"), QStringLiteral("BulkParties.xml"));
}

QString TMDFacturacion::GetDatosConfiguracionQBX(const QString &CorreoRemitenteDefecto, const QString &TituloMensajeDefecto,
                                                 const QString &CuerpoMensajeDefecto, const QString &CorreoRemitenteES,
                                                 const QString &TituloMensajeES, const QString &CuerpoMensajeES,
                                                 const QString &CorreoRemitenteEN, const QString &TituloMensajeEN,
                                                 const QString &CuerpoMensajeEN, const QString &CorreoRemitenteFR,
                                                 const QString &TituloMensajeFR, const QString &CuerpoMensajeFR,
                                                 const QString &ClavePublica, const QString &CodigoEAN,
                                                 const QString &InformacionWebRelaciones)
{
    QString texto = plataformaqbx::kDeclaracion + kCRLF + QStringLiteral("<qbxPreferences>") + kCRLF;
    // Appends to texto by reference, so the order of the calls below is the order of the variables
    // in the document.
    auto variable = [&texto](const QString &Clave, const QString &Valor) {
        texto += QStringLiteral("  <variable key=\"") + plataformaqbx::EscaparXML(Clave) + QStringLiteral("\">") + plataformaqbx::CDATA(Valor) + QStringLiteral("</variable>")
               + kCRLF;
    };
    auto trio = [&variable](const QString &Sufijo, const QString &Correo, const QString &Titulo, const QString &Cuerpo) {
        variable(QStringLiteral("pdf_mail.from") + Sufijo, Correo);
        variable(QStringLiteral("pdf_mail.subject") + Sufijo, Titulo);
        variable(QStringLiteral("pdf_mail.body") + Sufijo, Cuerpo);
    };
    // The default sender, subject and body are written without a suffix and even when empty,
    // unlike the language versions.
    trio(QString(), CorreoRemitenteDefecto, TituloMensajeDefecto, CuerpoMensajeDefecto);
    // The members are references to the parameters, which outlive this local array, so no text is
    // copied.
    const struct {
        const char *sufijo;
        const QString &correo, &titulo, &cuerpo;
    } idiomas[] = {{"@ES", CorreoRemitenteES, TituloMensajeES, CuerpoMensajeES},
                   {"@EN", CorreoRemitenteEN, TituloMensajeEN, CuerpoMensajeEN},
                   {"@FR", CorreoRemitenteFR, TituloMensajeFR, CuerpoMensajeFR}};
    // A language goes in whole or not at all: with a Spanish sender and subject but no body, none
    // of the three @ES keys is written.
    for (const auto &idioma : idiomas)
        if (!idioma.correo.isEmpty() && !idioma.titulo.isEmpty() && !idioma.cuerpo.isEmpty())
            trio(QString::fromLatin1(idioma.sufijo), idioma.correo, idioma.titulo, idioma.cuerpo);
    variable(QStringLiteral("certificate.public_key"), ClavePublica);
    // These two optional keys are omitted when empty, whereas the public key above is written in
    // any case.
    if (!InformacionWebRelaciones.isEmpty()) variable(QStringLiteral("trafficlight.body"), InformacionWebRelaciones);
    if (!CodigoEAN.isEmpty()) variable(QStringLiteral("ean13"), CodigoEAN);
    return texto + QStringLiteral("</qbxPreferences>");
}

void TMDFacturacion::EnviarDatosConfiguracionQBX(const QString &Datos)
{
    // The clock is read once, so the day and the time of the copy's name belong to the same moment
    // even around midnight.
    const QDateTime ahora = QDateTime::currentDateTime();
    // The copy is named after the day and the time (hour, minute and second without separators).
    const QString fechada = QStringLiteral("Preferences-") + ahora.date().toString(QStringLiteral("yyyy-MM-dd")) + u'-'
                          + ahora.time().toString(QStringLiteral("HHmmss")) + QStringLiteral(".xml");
    const QString carpeta = plataformaqbx::CarpetaDocumentos();
    // The old file goes before the new one is written, so a failed save does not leave former
    // preferences under the fixed name. The folder is tested because an empty one would mean the
    // current directory.
    if (!carpeta.isEmpty()) QFile::remove(QDir(carpeta).filePath(QStringLiteral("Preferences.xml")));
    // Both names receive the same text, the fixed one first; if only the dated copy fails, the
    // upload is still skipped.
    const QString error = plataformaqbx::GuardarEnCarpeta(Datos, {QStringLiteral("Preferences.xml"), fechada});
    if (!error.isEmpty()) {
        MensajeSegunSilencio(error);
        return;
    }
    // Only the fixed name is uploaded; the dated copies stay in the folder and accumulate with
    // each sending.
    plataformaqbx::SubirAPlataforma(QStringLiteral("PREFERENCES"), QStringLiteral("Preferences.xml"));
}
