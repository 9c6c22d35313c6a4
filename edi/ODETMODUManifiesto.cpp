// TMDOdette::GetManifestTeskaNet: the one-line XML manifest that travels with every file
// uploaded to the document platform (file, identifier, checksum, sender, receiver, protocol,
// channel and its variables), with its two copies in the documents folder; and the mappings
// of the system's document types and formats to the platform's.
#include "edi/ODETMODU.h"
#include "edi/ODETMODUXmlPropio.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiArchivos.h"
#include "genew/rutinas/GenerutiParametros.h"
#include "platform/comlib/bcQBX.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatDateTime.h"

#include <QFile>
#include <QFileInfo>

namespace {

// The platform operator's tax identifier, receiver of the preferences and customer lists:
// "CIFOperador" of the section "[TESKANET]" of the EDI settings (PARAODET.CfgEDI), this one
// when none is set.
const QString kCIFOperadorTeskaNet = QStringLiteral("B95000000");

// One row pairs the system's name of a document type with the platform's. The lookups compare both
// as Latin-1 text, exactly and case-sensitively, so the literals must stay plain.
struct TTipoTeskaNet
{
    const char *Sistema, *Plataforma;
};
// Both lookups search this one table, in opposite directions, so a pair added here serves both. No
// name may repeat within its column: the first match wins, and "Albaran" must give "ASN" and "ASN"
// give "Albaran" back.
const TTipoTeskaNet kTiposTeskaNet[] = {{"Pedido", "ORDER"},
                                        {"Albaran", "ASN"},
                                        {"Factura", "INVOICE"},
                                        {"Oferta", "QUOTATION"},
                                        {"SolcOferta", "REQUESTFORQUOTATION"}};

// The stored resend policy to the manifest's value; any other text resends and warns.
QString TipoReenvioManifiesto(const QString &Politica)
{
    // The match is on the whole text, so the caller trims the parameter first. An unset policy
    // matches none of these and falls through to resending with a warning.
    if (Politica == QLatin1String("Solo notificar al emisor")) return QStringLiteral("only_warn");
    if (Politica == QLatin1String("No reenviar y no notificar")) return QStringLiteral("none");
    if (Politica == QLatin1String("Reenviar sin notificar al emisor")) return QStringLiteral("only_resend");
    return QStringLiteral("resend_and_warn");
}

// One variable line of a channel. Key and value are both escaped, because a value such as a
// document number comes from data and an ampersand in it would break the XML.
QString VariableManifiesto(const QString &Clave, const QString &Valor)
{
    return QStringLiteral("      <variable key=\"") + TEscritorXmlPropio::Escapar(Clave) + QStringLiteral("\">") +
           TEscritorXmlPropio::Escapar(Valor) + QStringLiteral("</variable>");
}

} // namespace

QString TMDOdette::GetTipoDocumentoTeskaNet(const QString &TipoDocumentoPralix)
{
    for (const TTipoTeskaNet &t : kTiposTeskaNet)
        if (TipoDocumentoPralix == QLatin1String(t.Sistema)) return QLatin1String(t.Plataforma);
    // An unknown type gives an asterisk rather than an empty text. The asterisk is in neither
    // column of the table, so mapping it back gives an asterisk again.
    return QStringLiteral("*");
}

QString TMDOdette::GetTipoDocumentoPralix(const QString &TipoDocumentoTeskaNet)
{
    for (const TTipoTeskaNet &t : kTiposTeskaNet)
        if (TipoDocumentoTeskaNet == QLatin1String(t.Plataforma)) return QLatin1String(t.Sistema);
    return QStringLiteral("*");
}

// Kept apart from the type table because it cannot be inverted: "Oferta" and "SolcOferta" both
// give "UBL20".
QString TMDOdette::GetFormatoDocumentoTeskaNet(const QString &FormatoDocumentoPralix)
{
    if (FormatoDocumentoPralix == QLatin1String("Factura PDF")) return QStringLiteral("PDF_EMAIL");
    if (FormatoDocumentoPralix == QLatin1String("EDI")) return QStringLiteral("EDI_EDIVERSA");
    if (FormatoDocumentoPralix == QLatin1String("Q43")) return QStringLiteral("Q43");
    if (FormatoDocumentoPralix == QLatin1String("Oferta") || FormatoDocumentoPralix == QLatin1String("SolcOferta"))
        return QStringLiteral("UBL20");
    return QStringLiteral("*");
}

// Protocolo decides three things in turn: the file and receiver named, the channel and protocol
// announced, and the variables written inside the channel. The text is returned for the upload
// whether or not copies are kept in the documents folder.
QString TMDOdette::GetManifestTeskaNet(const QString &Protocolo, const QString &PathArchivo,
                                       const QString &CIFDestinatario, const QString &TipoDocumento,
                                       const QString &NumeroDocumento, const QString &FechaDocumento,
                                       const QString &Cultura)
{
    // Refreshed before anything else because the resend days are later read straight from this
    // table's field.
    TModuloDatos::RefrescarTabla(Parametros, QStringLiteral("Apertura/Cierre"));
    // Only the presence of a fingerprint setting counts, not its content; one made of spaces is
    // trimmed away and counts as absent.
    const QString nivel = Parametro(QStringLiteral("HuellaDigitalTESKANET")).trimmed().isEmpty()
                              ? QStringLiteral("INSECURE")
                              : QStringLiteral("SIGNED_VERIFY");
    // Filled inside a block of their own, so the library object is released as soon as the
    // identifier and the checksum have been obtained.
    QString uuid, md5;
    {
        TbcQBX qbx;
        uuid = qbx.GetUUID();
        md5 = qbx.GetMD5(PathArchivo);
    }
    const QString emisor = ModuloDatos ? ModuloDatos->ValorParamGenerales(QStringLiteral("CIF")).trimmed() : QString();
    // The manifest names the file without its folder: a path ending in docs/F12.pdf gives F12.pdf.
    const QString nombreArchivo = QFileInfo(generuti::RutaNativa(PathArchivo)).fileName();

    // The documents in the platform's own layout ("XMLTLR", as the sender names them) travel
    // as the UBL ones do, naming their file and receiver.
    QString operador =
        ObtenerValorParametro(QStringLiteral("CIFOperador"), ObtenerSeccion(QStringLiteral("TESKANET"), Parametro(QStringLiteral("CfgEDI"))))
            .trimmed();
    if (operador.isEmpty()) operador = kCIFOperadorTeskaNet;
    // Used twice: here to choose file, receiver, channel and protocol, and later to decide which
    // channel element carries the variables. A new document protocol belongs in this condition so
    // that both places agree.
    const bool documento = Protocolo == QLatin1String("XMLTLR06a") || Protocolo == QLatin1String("XMLTLR") ||
                           Protocolo == QLatin1String("UBL");
    // Channel and protocol start as the given protocol and are replaced only for documents. A
    // protocol that none of the branches knows keeps its own name in both, with the file and
    // receiver empty.
    QString archivo, receptor, canal = Protocolo, protocolo = Protocolo;
    if (Protocolo == QLatin1String("PREFERENCES")) {
        // The two lists travel under fixed names whatever the uploaded file is called; PathArchivo
        // then counts only for the checksum.
        archivo = QStringLiteral("Preferences.xml");
        receptor = operador;
    } else if (Protocolo == QLatin1String("BULK_PARTIES")) {
        archivo = QStringLiteral("BulkParties.xml");
        receptor = operador;
    } else if (Protocolo == QLatin1String("PDF_EMAIL") || Protocolo == QLatin1String("EDI_EDIVERSA")) {
        archivo = nombreArchivo;
        receptor = CIFDestinatario;
    } else if (documento) {
        archivo = nombreArchivo;
        receptor = CIFDestinatario;
        // The three document protocols are announced alike, so a document given as "XMLTLR" leaves
        // as "UBL20" on the default channel.
        canal = QStringLiteral("default");
        protocolo = QStringLiteral("UBL20");
    }
    // Shorthand for the values placed in the text below. The security level goes in unescaped
    // because it is one of two literals.
    const auto e = [](const QString &t) { return TEscritorXmlPropio::Escapar(t); };

    QStringList partes;
    partes << QStringLiteral("<?xml version=\"1.0\"?><qbxManifest version=\"1.0\">")
           << QStringLiteral("  <message>")
           << QStringLiteral("    <filename>") + e(archivo) + QStringLiteral("</filename>")
           << QStringLiteral("    <iteration number=\"1\"/>")
           << QStringLiteral("    <uuid>") + e(uuid) + QStringLiteral("</uuid>")
           << QStringLiteral("    <md5>") + e(md5) + QStringLiteral("</md5>")
           << QStringLiteral("    <protocol>") + e(protocolo) + QStringLiteral("</protocol>")
           << QStringLiteral("    <party role=\"sender\" identifier=\"") + e(emisor) +
                  QStringLiteral("\" channel=\"default\" />")
           << QStringLiteral("    <party role=\"receiver\" identifier=\"") + e(receptor) + QStringLiteral("\" channel=\"") +
                  e(canal) + QStringLiteral("\" />")
           << QStringLiteral("    <security level=\"") + nivel + QStringLiteral("\" />")
           << QStringLiteral("  </message>") << QStringLiteral("  <channels>");
    // Both branches leave a channel element open for the variables that follow. Documents open the
    // default channel itself; the other protocols close it empty and open a second one under their
    // own name, the same name the receiver's channel attribute carries.
    if (documento) {
        partes << QStringLiteral("    <channel name=\"default\">")
               << VariableManifiesto(QStringLiteral("role"), GetTipoDocumentoTeskaNet(TipoDocumento));
    } else {
        partes << QStringLiteral("    <channel name=\"default\"></channel>")
               << QStringLiteral("    <channel name=\"") + e(canal) + QStringLiteral("\">");
    }
    if (Protocolo == QLatin1String("PDF_EMAIL")) {
        // A missing field and a null one both count as 0 days, and anything not above 0 is written
        // as "5". So 0 gives "5" and 7 gives "7".
        const TField *campoDias = Parametros->FindField(QStringLiteral("DiasReenvioTESKANET"));
        const int dias = campoDias && !campoDias->IsNull() ? campoDias->AsInteger() : 0;
        partes << VariableManifiesto(QStringLiteral("pdf_mail.template"),
                           Parametro(QStringLiteral("FormatoEnvioTESKANET")).trimmed() == QLatin1String("PDF Adjunto")
                               ? QStringLiteral("2")
                               : QStringLiteral("1"))
               << VariableManifiesto(QStringLiteral("pdf_mail.resend_days"), dias > 0 ? QString::number(dias) : QStringLiteral("5"))
               << VariableManifiesto(QStringLiteral("pdf_mail.resend_type"),
                           TipoReenvioManifiesto(Parametro(QStringLiteral("TipoReenvioTESKANET")).trimmed()))
               << VariableManifiesto(QStringLiteral("pdf_mail.skip_footer"),
                           Parametro(QStringLiteral("EnlacesPieEMailTESKANET")).trimmed() == QLatin1String("SI")
                               ? QStringLiteral("2")
                               : QStringLiteral("1"));
        // The culture is left out when empty, whereas the three document variables after it are
        // written even when they have no value.
        if (!Cultura.isEmpty()) partes << VariableManifiesto(QStringLiteral("culture"), Cultura);
        partes << VariableManifiesto(QStringLiteral("TipoDocumento"), TipoDocumento)
               << VariableManifiesto(QStringLiteral("NumeroDocumento"), NumeroDocumento)
               << VariableManifiesto(QStringLiteral("FechaDocumento"), FechaDocumento);
    } else if (Protocolo == QLatin1String("EDI_EDIVERSA")) {
        // The role here is a constant; TipoDocumento plays no part in it, unlike the documents'
        // role, which is mapped from it.
        partes << VariableManifiesto(QStringLiteral("role"), QStringLiteral("EDI"));
    }
    // Closes whichever channel was left open above, so this must stay after all the variables.
    partes << QStringLiteral("    </channel>") << QStringLiteral("  </channels>")
           << QStringLiteral("  <updates>  </updates>") << QStringLiteral("</qbxManifest>");
    // Joined without a separator: the pieces bring their own indentation but no line breaks, which
    // keeps the manifest on one line.
    const QString manifiesto = partes.join(QString());

    const QString carpeta = Parametro(QStringLiteral("CarpetaDocumentosTESKANET")).trimmed();
    if (!carpeta.isEmpty()) {
        // The clock is read once for both halves of the stamp; read twice, it could join one day's
        // date to the next day's time around midnight. The second pattern turns 14:07:09 into
        // 140709, nn being the minutes.
        const TDateTime ahora = Now();
        const QString sello = FormatDateTime(QStringLiteral("yyyy-mm-dd-"), ahora) +
                              FormatDateTime(QStringLiteral("hhnnss"), ahora);
        // The stamped copies accumulate as a record, while Manifest.xml is truncated and holds the
        // latest one. Two manifests made within the same second share a stamp, and the later
        // replaces the earlier.
        for (const QString &nombre : {QStringLiteral("Manifest-") + sello + QStringLiteral(".xml"), QStringLiteral("Manifest.xml")}) {
            QFile f(generuti::RutaNativa(generuti::AnadirSeparador(carpeta) + nombre));
            if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(manifiesto.toUtf8());
        }
    }
    return manifiesto;
}
