// The shipped formats of goods receipts and purchase invoices: every field they print is a
// column of their listing's engine tables, and a fresh company prints a receipt and an invoice
// with them into PDF files whose text shows the document's number, partner and lines.
#include "FacturacionComprasPrueba.h"

#include "purchasing/CCOMLDRE.h"
#include "purchasing/CCOMLFAC.h"

#include "genew/modulo/GeneinicValores.h"
#include "genew/nucleo/GeneinicImpresosPorDefecto.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/rtl/DateTime.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/SpeedButton.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>

namespace {

// The column names of an engine table's definition text ("/C/n/Name/type/size/").
QSet<QString> ColumnasScript(const QString &Script)
{
    QSet<QString> columnas;
    // The leading slash makes section 0 empty: "/C/2/Nombre/..." splits into "", "C", "2" and
    // "Nombre", so section 3 is the name. Rows of other kinds are passed over.
    for (const QString &linea : Script.split(QStringLiteral("\r\n")))
        if (linea.startsWith(QLatin1String("/C/"))) columnas.insert(linea.section(u'/', 3, 3));
    return columnas;
}

// The fields a format prints ("Camp=x;y;width;Field;...").
QStringList CamposFormato(const QString &Instrucciones)
{
    QStringList campos;
    // Once the five characters of "Camp=" are dropped, "10;26;0;Nombre" has its field in section
    // 3. Repeated fields stay in the list.
    for (const QString &linea : Instrucciones.split(QStringLiteral("\r\n")))
        if (linea.startsWith(QLatin1String("Camp="))) campos << linea.mid(5).section(u';', 3, 3);
    return campos;
}

// Runs pdftotext with "-" as its output file, so the text comes back through standard output.
// Collapsing the blanks lets "Nº Registro: 41" match however wide the layout's gaps are. If the
// tool cannot start, the result is empty.
QString TextoPdfImpreso(const QString &archivo)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), QStringLiteral("-layout"), archivo,
                                          QStringLiteral("-")});
    p.waitForFinished();
    return QString::fromUtf8(p.readAllStandardOutput()).simplified();
}

// Both listings print from the same data: receipt 41 of two lines, invoiced as F-2, with the
// formats read from IMPRESO.
class ImpresosCompras : public FacturacionCompras
{
protected:
    void SetUp() override
    {
        FacturacionCompras::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be asked for here before the database is used.
        if (IsSkipped() || HasFatalFailure()) return;
        for (const char *tabla : {"IMPRESO", "TRANSPRT", "DIRRECEP", "ENTIDAD", "PARACCOM", "CTRLIMPR", "RESPDOC", "DOCUTRON"}) {
            TKRMTable t;
            t.SetTableName(QString::fromLatin1(tabla));
            ASSERT_TRUE(nucleo->AperturaTablaOK(&t)) << tabla;
        }
        CarpetaTemporal = dir.filePath(QStringLiteral("temporal"));
        QDir().mkpath(CarpetaTemporal);
        NombreEmpresaActual = QStringLiteral("Talleres Ejemplo S.L.");
        // The receipt and its lines come before the invoice, which is made from receipt 41. The
        // tests look for ALB-77, TORN and ARAN in the printed text.
        Entrada(41, "2026-03-15", QStringLiteral("NumeroAlbaran = 'ALB-77'"));
        Linea(41, 1, "TORN", 100, 21);
        Linea(41, 2, "ARAN", 50, 21);
        ASSERT_EQ(Facturar(QStringLiteral("F-2"), QStringLiteral("20/03/2026"), 41), QLatin1String("F-2"));
        CrearImpresosPorDefecto(*nucleo);
        // Messages from the preparation are dropped, so the tests' check for no dialogs covers
        // just the form and its printing.
        dialogos.clear();
    }

    // The instructions stored for a document type, empty when it has no format. Rows are joined
    // with the line break that CamposFormato splits on.
    QString Instrucciones(const QString &tipo)
    {
        return Filas(nucleo->Database, QStringLiteral("SELECT Instrucciones FROM IMPRESO WHERE TipoDocumento = ") + Entrecomillar(tipo))
            .join(QStringLiteral("\r\n"));
    }

    QString ArchivoPDF() const { return dir.filePath(QStringLiteral("impreso.pdf")); }
};

TEST_F(ImpresosCompras, ShippedFormatsPrintOnlyColumnsOfTheirListing)
{
    // Each document type goes with the definitions of its listing's two temporary tables, one for
    // the header and one for the lines.
    const struct
    {
        const char *tipo;
        QString cabecera, lineas;
    } casos[] = {
        {"Registro Entrada", TfCCOMLDRE::ScriptTemporal(), TfCCOMLDRE::ScriptLTemporal()},
        {"Factura Proveedor", TfCCOMLFAC::ScriptTemporal(), TfCCOMLFAC::ScriptLTemporal()},
    };
    for (const auto &c : casos) {
        const QString texto = Instrucciones(QString::fromLatin1(c.tipo));
        ASSERT_FALSE(texto.isEmpty()) << c.tipo;
        // The body runs from "[LINEAS]" to the next line that opens with "[". With "[A]", Camp a,
        // "[LINEAS]", Camp b, "[Z]", Camp c, the body keeps b and the rest keeps a and c. The cut
        // heading "Z]" left in the rest does no harm, as CamposFormato reads "Camp=" lines only.
        const QString cuerpo = texto.section(QStringLiteral("[LINEAS]"), 1).section(QStringLiteral("\r\n["), 0, 0);
        const QString resto = texto.section(QStringLiteral("[LINEAS]"), 0, 0) + texto.section(QStringLiteral("[LINEAS]"), 1).section(QStringLiteral("\r\n["), 1);
        const QSet<QString> columnasCabecera = ColumnasScript(c.cabecera);
        const QSet<QString> columnasLineas = ColumnasScript(c.lineas);
        // Without these two checks a format with no fields would pass, since the loops below would
        // have nothing to compare.
        ASSERT_FALSE(CamposFormato(resto).isEmpty()) << c.tipo;
        ASSERT_FALSE(CamposFormato(cuerpo).isEmpty()) << c.tipo;
        for (const QString &campo : CamposFormato(resto))
            EXPECT_TRUE(columnasCabecera.contains(campo)) << c.tipo << ": " << campo.toStdString();
        for (const QString &campo : CamposFormato(cuerpo))
            EXPECT_TRUE(columnasLineas.contains(campo)) << c.tipo << ": " << campo.toStdString();
    }
}

TEST_F(ImpresosCompras, FreshCompanyPrintsAReceiptWithTheShippedFormat)
{
    auto *forma = new TfCCOMLDRE(QCoreApplication::instance());
    // Checked before anything is typed: the form itself must preselect the shipped format.
    EXPECT_EQ(forma->EditFormatoImpreso->KeyValue().toString(), QStringLiteral("REGENT"));
    forma->DesdeNumeroRegistro->SetText(QStringLiteral("41"));
    forma->HastaNumeroRegistro->SetText(QStringLiteral("41"));
    // The year's range takes in the receipt's date, 15/03/2026, and the equal numbers above leave
    // just receipt 41.
    forma->DesdeFecha->SetText(QStringLiteral("1/1/2026"));
    forma->HastaFecha->SetText(QStringLiteral("31/12/2026"));
    // The printer name carries the target file after "PDF:", and has to be set before the click
    // that prints.
    forma->ImpresoraIncondicional = QStringLiteral("PDF:") + ArchivoPDF();
    forma->VisualizacionPrevia->SetChecked(false);
    forma->pbListarClick(forma->pbListar);
    delete forma;
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    ASSERT_TRUE(QFile::exists(ArchivoPDF()));
    const QString texto = TextoPdfImpreso(ArchivoPDF());
    // The texts go through fromUtf8 because "Nº" and "Línea" are not plain ASCII. Each missing one
    // is reported with the whole text of the PDF.
    for (const char *esperado : {"Talleres Ejemplo S.L.", "REGISTRO DE ENTRADA", "Nº Registro: 41", "Proveedor S.A.",
                                 "B12345678", "ALB-77", "TORN", "Línea 1", "ARAN", "Línea 2", "Total Registro"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << '\n' << texto.toStdString();
}

TEST_F(ImpresosCompras, FreshCompanyPrintsAnInvoiceWithTheShippedFormat)
{
    // This range is set in variables outside the form, before it is built, while the receipt test
    // types its own into the form. Both ends are equal: invoice F-2, supplier 7 and the date SetUp
    // invoiced on.
    FacturaDesdeListado = FacturaHastaListado = QStringLiteral("F-2");
    ProveedorDesdeListado = ProveedorHastaListado = 7;
    FechaDesdeListado = FechaHastaListado = EncodeDate(2026, 3, 20);
    auto *forma = new TfCCOMLFAC(QCoreApplication::instance());
    EXPECT_EQ(forma->EditFormatoImpreso->KeyValue().toString(), QStringLiteral("FACPROV"));
    forma->ImpresoraIncondicional = QStringLiteral("PDF:") + ArchivoPDF();
    forma->VisualizacionPrevia->SetChecked(false);
    forma->pbListarClick(forma->pbListar);
    delete forma;
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    ASSERT_TRUE(QFile::exists(ArchivoPDF()));
    const QString texto = TextoPdfImpreso(ArchivoPDF());
    for (const char *esperado : {"FACTURA DE PROVEEDOR", "Nº Factura: F-2", "Proveedor S.A.", "B12345678", "TORN", "Línea 1",
                                 "ARAN", "Línea 2", "Total Factura"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << '\n' << texto.toStdString();
}

} // namespace
