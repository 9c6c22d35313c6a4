// The cancellation of an invoice's TicketBAI document: the document of the cancellation schema
// naming the invoice as its stored document does (emitter, series, number and date), with the
// invoicing software, signed with the company's certificate as the invoice was, validated
// against the cancellation schema of the invoice's version and stored as the invoice's object
// "TBAIAnulada", in the layout of "TBAI". The invoice's document, its signature link and the
// chain are not touched; a failure stores nothing.
#include "fiscal/TBAIMODU.h"

#include "fiscal/EsquemasTicketBAI.h"
#include "fiscal/FirmaTicketBAI.h"
#include "fiscal/SoftwareTicketBAI.h"

#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/GenemoduAlmacenCertificados.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/GeneinicRequeridos.h"
#include "genew/rutinas/GenerutiArchivos.h"
#include "genew/rutinas/GenerutiProcesos.h"
#include "genew/rutinas/GenerutiTextos.h"

#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <exception>

namespace {

// TieneAnulacionTicketBAI looks for the object under this name and GenerarAnulacionTicketBAI
// stores it so; both must use the same one.
const QString kAnulada = QStringLiteral("TBAIAnulada");

// What the cancellation repeats of the stored invoice document.
struct TFacturaAnulada
{
    // Texts exactly as the invoice document spells them, with no conversion of number or date.
    // Serie may stay empty, and DocumentoAnulacion then leaves its element out.
    QString Version, NIF, Nombre, Serie, Numero, Fecha;
};

// Reads the stored document's version, its emitter and its invoice header; false when the text
// is not XML or lacks one of them.
bool LeerFacturaAnulada(const QString &Texto, TFacturaAnulada &Factura)
{
    QXmlStreamReader r(Texto);
    // The names of the elements open at this point, root first, so that an element can be
    // recognised together with its parent.
    QStringList ruta;
    // atEnd() also becomes true on a parse error, so malformed text ends the loop and is caught by
    // hasError() at the end.
    while (!r.atEnd()) {
        const QXmlStreamReader::TokenType t = r.readNext();
        // A document with a DTD or an unresolved entity reference is refused outright instead of
        // being read in part.
        if (t == QXmlStreamReader::DTD || t == QXmlStreamReader::EntityReference) return false;
        if (t == QXmlStreamReader::StartElement) {
            // name() is the local name, so a namespace prefix does not affect the comparisons
            // below.
            ruta << r.name().toString();
            if (ruta.size() < 2) continue;
            // The parent is needed because a name alone is ambiguous: NIF stands under Emisor but
            // also under EntidadDesarrolladora in the software block.
            const QString padre = ruta.at(ruta.size() - 2), nombre = ruta.last();
            QString *destino = nullptr;
            if (padre == QLatin1String("Cabecera") && nombre == QLatin1String("IDVersionTBAI")) destino = &Factura.Version;
            else if (padre == QLatin1String("Emisor") && nombre == QLatin1String("NIF")) destino = &Factura.NIF;
            else if (padre == QLatin1String("Emisor") && nombre == QLatin1String("ApellidosNombreRazonSocial")) destino = &Factura.Nombre;
            else if (padre == QLatin1String("CabeceraFactura") && nombre == QLatin1String("SerieFactura")) destino = &Factura.Serie;
            else if (padre == QLatin1String("CabeceraFactura") && nombre == QLatin1String("NumFactura")) destino = &Factura.Numero;
            else if (padre == QLatin1String("CabeceraFactura") && nombre == QLatin1String("FechaExpedicionFactura")) destino = &Factura.Fecha;
            // The first non-empty text wins; a later element with the same parent and name does
            // not replace it. A child element inside one of these raises a reader error, and the
            // document is refused.
            if (destino && destino->isEmpty()) {
                *destino = r.readElementText();
                // readElementText() has already consumed the end tag, so the EndElement branch
                // will not see it. Without this removal the name would stay on the path and later
                // elements would get the wrong parent.
                ruta.removeLast();
            }
        } else if (t == QXmlStreamReader::EndElement && !ruta.isEmpty()) {
            ruta.removeLast();
        }
    }
    // The series and the emitter's name are not required here; the other four texts are.
    return !r.hasError() && !Factura.Version.isEmpty() && !Factura.NIF.isEmpty() && !Factura.Numero.isEmpty() && !Factura.Fecha.isEmpty();
}

// Escaping keeps the markup well formed: a value "A & B" is written as "A &amp; B". The element
// name is written as given.
QString Elemento(const QString &nombre, const QString &valor)
{
    return u'<' + nombre + u'>' + valor.toHtmlEscaped() + QStringLiteral("</") + nombre + u'>';
}

// The unsigned cancellation document.
QString DocumentoAnulacion(const TFacturaAnulada &f, const TSoftwareTicketBAI &s)
{
    // Only the root carries the prefix, so the elements below it are in no namespace. The signed
    // copy is checked against the cancellation schema, so names and order here must keep matching
    // it.
    return QStringLiteral("<T:AnulaTicketBai xmlns:T=\"urn:ticketbai:anulacion\"><Cabecera>") + Elemento(QStringLiteral("IDVersionTBAI"), f.Version)
         + QStringLiteral("</Cabecera><IDFactura><Emisor>") + Elemento(QStringLiteral("NIF"), f.NIF)
         + Elemento(QStringLiteral("ApellidosNombreRazonSocial"), f.Nombre) + QStringLiteral("</Emisor><CabeceraFactura>")
         + (f.Serie.isEmpty() ? QString() : Elemento(QStringLiteral("SerieFactura"), f.Serie)) + Elemento(QStringLiteral("NumFactura"), f.Numero)
         + Elemento(QStringLiteral("FechaExpedicionFactura"), f.Fecha) + QStringLiteral("</CabeceraFactura></IDFactura><HuellaTBAI><Software>")
         + Elemento(QStringLiteral("LicenciaTBAI"), s.LicenciaTBAI) + QStringLiteral("<EntidadDesarrolladora>")
         + Elemento(QStringLiteral("NIF"), s.NIFEntidadDesarrolladora) + QStringLiteral("</EntidadDesarrolladora>")
         + Elemento(QStringLiteral("Nombre"), s.Nombre) + Elemento(QStringLiteral("Version"), s.Version)
         + QStringLiteral("</Software></HuellaTBAI></T:AnulaTicketBai>");
}

QString TextoDeArchivo(const QString &ruta)
{
    QFile f(ruta);
    // An empty path, an unreadable file and an empty file all give an empty text, which
    // GenerarAnulacionTicketBAI reports as no stored document.
    return !ruta.isEmpty() && f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

bool TMDTicketBAI::TieneAnulacionTicketBAI(int NumeroFactura)
{
    bool fallida = false;
    const QString r = TModuloDatos::EjecutarSentenciaSQL(
        QStringLiteral("SELECT COUNT(*) FROM BLOBTAB WHERE NombreTabla = 'FACTURA' AND IdObjeto = ") + Entrecomillar(kAnulada)
            + QStringLiteral(" AND ClaveTabla = ") + Entrecomillar(QString::number(NumeroFactura)),
        QStringLiteral("Database"), QStringLiteral("Silenciosa"), fallida);
    // The count is the first "|"-separated field of the answer. A failed query also gives false,
    // so false does not prove that no cancellation is stored.
    return !fallida && r.trimmed().section(u'|', 0, 0).toInt() > 0;
}

// Storing is the last step, after reading, signing and validating have succeeded, which is why an
// earlier return leaves the database as it was.
QString TMDTicketBAI::GenerarAnulacionTicketBAI(int NumeroFactura)
{
    TModuloDatos &modulo = ModuloDatosRequerido("TModuloDatos.GetArchivoEnBLOBTAB");
    const QString numero = QString::number(NumeroFactura);
    const QString carpeta = CarpetaTemporal.isEmpty() ? ObtenerCarpetaTemporal() : generuti::AnadirSeparador(CarpetaTemporal);
    // The identifier starts the names of the working files, so two runs for the same invoice do
    // not overwrite each other's.
    const QString id = GenerarIdentificadorUnico();

    // The invoice's stored document names the invoice cancelled.
    const QString copia = carpeta + id + u'_' + numero + QStringLiteral("_TBAI.xml");
    // Declared before the copy is fetched, so the file is removed on whichever return follows.
    TBorrarArchivosAlSalir borrarCopia{{copia}};
    const QString almacenado = TextoDeArchivo(modulo.GetArchivoEnBLOBTAB(QStringLiteral("FACTURA"), numero, QStringLiteral("TBAI"), copia));
    if (almacenado.trimmed().isEmpty())
        return QStringLiteral("Error: La factura ") + numero + QStringLiteral(" no tiene documento 'TBAI' almacenado.");
    TFacturaAnulada factura;
    if (!LeerFacturaAnulada(almacenado, factura))
        return QStringLiteral("Error: El documento 'TBAI' almacenado de la factura ") + numero
             + QStringLiteral(" no indica su versión, su emisor y su número y fecha.");

    // Checked before the unsigned document is written, since without a thumbprint there is nothing
    // to sign with.
    const QString huella = modulo.GetHuellaDigitalCertificadoFirmaElectronica().trimmed();
    if (huella.isEmpty())
        return QStringLiteral("Error: No hay certificado de firma electrónica con el que firmar la anulación de la factura ") + numero
             + u'.';
    // Must come before the signing, just as PeticionServicioFiscal calls it before searching for
    // the certificate.
    InstalarAlmacenCertificadosDelUsuario();

    const QString sinFirmar = carpeta + id + u'_' + numero + QStringLiteral("_Anulacion.xml");
    TBorrarArchivosAlSalir borrar{{sinFirmar}};
    if (!EscribirTicketBAISinFirmar(sinFirmar, DocumentoAnulacion(factura, SoftwareTicketBAI(*this))))
        return QStringLiteral("Error: No se puede escribir el archivo ") + sinFirmar;
    QString documento, firmado;
    // The schema follows the version read from the invoice, not a current setting. The copy for
    // inspection is named by invoice number alone and is in neither removal list, so it outlives
    // this call.
    const QString r = FirmarYValidarTicketBAI(*this, huella, sinFirmar, RutaEsquemaAnulacionTicketBAI(factura.Version),
                                              carpeta + QStringLiteral("TBAIAnulada_") + numero + QStringLiteral(".xml"), documento, firmado);
    // Added before the result is tested, so the signed file is removed after a failure too. It is
    // still there for the storing below, because the removal happens when borrar goes out of
    // scope.
    borrar.Rutas << firmado;
    if (!r.isEmpty()) return r;
    try {
        // The file and the text handed over are the same signed document. Both a false result and
        // an exception come back as an "Error:" text.
        if (!modulo.SetArchivoEnBLOBTAB(QStringLiteral("FACTURA"), numero, kAnulada, QStringLiteral("XML"), firmado,
                                        QStringLiteral("TBAIAnulada_") + numero, documento))
            return QStringLiteral("Error: No se ha podido guardar la anulación de la factura ") + numero + u'.';
    } catch (const std::exception &e) {
        return QStringLiteral("Error: ") + QString::fromUtf8(e.what());
    }
    return QString();
}
