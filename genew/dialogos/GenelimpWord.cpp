// Word outputs of the engine: the template of a format of mode "MSWord" ("DocumentoModelo"),
// filled once per document, and the Word documents a format sends with each document
// ("DocumentosAdjuntos" as a list, after the run). Each document is filled on a working copy
// (its "$Column$" marks take the document's values), LibreOffice turns it into PDF, and the PDF
// joins the run's list for a "PDF:" target or prints as a PDF job on the printer. A document
// in another format than .docx (a ".doc") is first converted to .docx. Without LibreOffice
// nothing is produced and the user is told that Word cannot be reached.
#include "genew/dialogos/Genelimp.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/rutinas/GenerutiCursorEspera.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiParametros.h"
#include "platform/comlib/ConversionLibreOffice.h"
#include "platform/comlib/RellenoDocx.h"
#include "platform/comlib/ValoresDocumento.h"
#include "platform/comlib/bcVIVOVIRaruvuz.h"
#include "platform/db/Field.h"
#include "platform/ui/Printers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>

#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace {

// Values of the documents run are cut to this length.
constexpr qsizetype kLargoValorAdjunto = 255;

// LibreOffice stands in for Word; without it the method ends with Word's warning.
bool ConectarWord()
{
    if (!ProgramaLibreOffice().isEmpty()) return true;
    MensajeSegunSilencio(QStringLiteral("¡Imposible conectar con Word!. (Motivo: LibreOffice no está instalado)"));
    return false;
}

// The printer the documents print on: the one named, or the default printer when the name is
// empty, "Ninguna" or "Predeterminada" (an empty name for the print system).
QString ImpresoraWord(const QString &Impresora)
{
    if (Impresora.isEmpty() || Impresora == QLatin1String("Ninguna") || Impresora == QLatin1String("Predeterminada"))
        return QString();
    return Impresora;
}

// The values of Temporal's current row, by column, in column order.
TValoresDocumento ValoresFila(TKRMTable *Temporal, qsizetype Largo = -1)
{
    TValoresDocumento valores;
    for (const TField *campo : Temporal->Fields()) {
        const QString valor = campo->AsString();
        valores.Agregar(campo->FieldName(), Largo >= 0 ? valor.left(Largo) : valor);
    }
    return valores;
}

bool EsDocx(const QString &Archivo)
{
    const QString extension = QFileInfo(Archivo).suffix().toLower();
    return extension == QLatin1String("docx") || extension == QLatin1String("docm") || extension == QLatin1String("dotx")
        || extension == QLatin1String("dotm");
}

// The sources of one method's documents as .docx: a .docx is itself; any other (a ".doc") is
// converted once, into a folder of the method's that goes with it.
class OrigenesDocx
{
public:
    // The .docx to fill from; empty when the source cannot be converted.
    QString Docx(const QString &Origen)
    {
        if (EsDocx(Origen)) return Origen;
        if (const auto hecho = m_convertidos.constFind(Origen); hecho != m_convertidos.constEnd()) return *hecho;
        QString convertido;
        if (!m_carpeta) {
            const QString base = CarpetaTemporal.isEmpty() ? QDir::tempPath() : CarpetaTemporal;
            m_carpeta = std::make_unique<QTemporaryDir>(QDir(base).filePath(QStringLiteral("VIVOVIRaruvuzWord-XXXXXX")));
        }
        if (m_carpeta->isValid()) {
            // Each source in a folder of its own: two sources may share a name.
            const QString destino = m_carpeta->filePath(QString::number(m_convertidos.size()));
            try {
                if (QDir().mkpath(destino))
                    convertido = ConvertirConLibreOffice(Origen, QStringLiteral("docx"), QStringLiteral("docx"), destino);
            } catch (const std::exception &) {
                convertido.clear();
            }
        }
        m_convertidos.insert(Origen, convertido);
        return convertido;
    }

private:
    std::unique_ptr<QTemporaryDir> m_carpeta;
    QHash<QString, QString> m_convertidos;
};

// The documents run's path of one entry for the current row; none when the entry names a
// column that Temporal lacks, or when the column's value is not a plain file name.
std::optional<QString> RutaAdjunto(const QString &Entrada, TKRMTable *Temporal)
{
    const qsizetype camp = Entrada.indexOf(QLatin1String("Camp="));
    if (camp < 0) return Entrada;
    const QString resto = Entrada.mid(camp + 5);
    const qsizetype punto = resto.indexOf(u'.');
    const QString columna = punto < 0 ? resto : resto.left(punto);
    const TField *campo = Temporal->FindField(columna);
    if (!campo) return std::nullopt;
    const QString valor = campo->AsString();
    if (valor.isEmpty() || valor.contains(u'/') || valor.contains(u'\\') || valor == QLatin1String(".")
        || valor == QLatin1String(".."))
        return std::nullopt;
    return Entrada.left(camp) + valor + (punto < 0 ? QString() : u'.' + resto.mid(punto + 1));
}

// Fills the source with the values into a working copy and turns it into PDF: the Numero-th
// PDF copy of the method. To a "PDF:" target the copy joins the run's list; otherwise it
// prints on the printer. False when the source cannot be opened as a Word document.
bool RellenarDocumentoWord(TfGENELIMP &Motor, const QString &Origen, const TValoresDocumento &Valores, int Numero,
                           const QString &Impresora, OrigenesDocx &Origenes)
{
    const QString docx = Origenes.Docx(Origen);
    if (docx.isEmpty()) return false;
    const QString copia = Motor.CrearArchivoTemporal(QFileInfo(docx).completeBaseName(), QStringLiteral(".docx"));
    try {
        RellenarDocx(docx, copia, Valores);
    } catch (const std::exception &) {
        QFile::remove(copia);
        return false;
    }
    const bool pdf = Motor.EsSalidaPDF();
    QString archivoPDF;
    QString error;
    try {
        archivoPDF = Motor.CrearArchivoTemporal(QStringLiteral("VIVOVIRaruvuzTempWord") + QString::number(Numero),
                                                QStringLiteral(".pdf"));
        CursorEspera reloj;
        TbcVIVOVIRaruvuz com;
        com.MSWordAPDF(copia, archivoPDF, error);
    } catch (...) {
        QFile::remove(copia);
        if (!archivoPDF.isEmpty()) QFile::remove(archivoPDF);
        throw;
    }
    QFile::remove(copia);
    if (!error.isEmpty()) {
        QFile::remove(archivoPDF);
        MensajeSegunSilencio(QStringLiteral("Se ha producido un error al generar el archivo PDF. Motivo: ") + error);
        return true;
    }
    if (pdf) {
        Motor.ListaArchivosPDF << archivoPDF;
        return true;
    }
    QFile documento(archivoPDF);
    const QByteArray datos = documento.open(QIODevice::ReadOnly) ? documento.readAll() : QByteArray();
    documento.close();
    QFile::remove(archivoPDF);
    const QString fallo = datos.isEmpty()
        ? QStringLiteral("No se puede leer el archivo PDF del documento %1").arg(QDir::toNativeSeparators(Origen))
        : EnviarTrabajoPDF(Impresora, QFileInfo(Origen).fileName(), datos);
    if (!fallo.isEmpty()) MensajeSegunSilencio(QStringLiteral("¡Error Imprimiendo!. Motivo: ") + fallo);
    return true;
}

} // namespace

void TfGENELIMP::ImprimirDocumentoModeloWord(const QString &Impresora)
{
    const QString modelo = ObtenerValorParametro(QStringLiteral("DocumentoModelo"), TextoFormato());
    if (modelo.isEmpty()) return;
    if (!ConectarWord()) return;
    if (!Temporal->Active()) return;
    const QString impresora = ImpresoraWord(Impresora);
    OrigenesDocx origenes;
    int n = 0;
    for (Temporal->First(); !Temporal->Eof() && !ListadoCancelado; Temporal->Next()) {
        if (!RellenarDocumentoWord(*this, modelo, ValoresFila(Temporal), n++, impresora, origenes)) break;
    }
}

void TfGENELIMP::ImprimirDocumentosAdjuntosWord(const QString &Impresora)
{
    const QString adjuntos = ObtenerValorParametro(QStringLiteral("DocumentosAdjuntos"), TextoFormato());
    if (adjuntos.isEmpty() || adjuntos == QLatin1String("Auto")) return;
    if (!ConectarWord()) return;
    if (!Temporal->Active()) return;
    const QStringList entradas = adjuntos.split(u',', Qt::SkipEmptyParts);
    // Each line keeps its own document's values, also when documents share their first column.
    struct Linea
    {
        TValoresDocumento valores;
        QString documento;
    };
    std::vector<Linea> lineas;
    for (Temporal->First(); !Temporal->Eof(); Temporal->Next()) {
        const TValoresDocumento valores = ValoresFila(Temporal, kLargoValorAdjunto);
        for (const QString &entrada : entradas)
            if (const std::optional<QString> ruta = RutaAdjunto(entrada.trimmed(), Temporal))
                lineas.push_back({valores, *ruta});
    }
    const QString impresora = ImpresoraWord(Impresora);
    OrigenesDocx origenes;
    int i = 0;
    for (const Linea &linea : lineas) {
        if (ListadoCancelado) break;
        RellenarDocumentoWord(*this, linea.documento, linea.valores, i++, impresora, origenes);
    }
}
