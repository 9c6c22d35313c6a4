// The purchase-invoice listing: the header and line rows written for the print engine, the
// due-date slots, the text ranges of invoice numbers, the separators of receipts and orders,
// the presets, and a whole run into a PDF file read back with pdftotext.
#include "FacturacionComprasPrueba.h"

#include "purchasing/CCOMLFAC.h"

#include "genew/dialogos/Genelimp.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"
#include "platform/rtl/Crlf.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/SpeedButton.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QProcess>

#include <memory>

namespace {

// The last item of a Camp entry names a column of the header row under [CABECERA] or of the line
// row under [LINEAS]. The PDF test can look only for values placed here; a column with no entry,
// such as NombreTransporte, has to be checked in the engine's table instead.
const char *const kFormato = "[SISTEMA]\r\nInicioLineas=80\r\nFinLineas=250\r\nAlturaLinea=6\r\n"
                             "[CABECERA]\r\nFont=Arial;10;Negro;\r\n"
                             "Camp=10;10;60;NumeroFactura\r\nCamp=10;20;100;Nombre\r\nCamp=10;30;40;CIF\r\n"
                             "Camp=120;30;40;TotalFactura\r\nCamp=10;40;60;FechaVto1\r\nCamp=70;40;30;ImporteVto1\r\n"
                             "[LINEAS]\r\nCamp=10;0;40;CodigoArticulo\r\nCamp=60;0;80;Descripcion\r\nCamp=150;0;30;Importe\r\n";

// Fixture with one invoice, F-2, made from one receipt of two lines. Tests call Abrir for the
// form, then either Generar to fill the engine's tables without printing, or pbListarClick for the
// whole run. Cabecera, Facturas and Lineas read the tables that Generar left in motor, so they
// need it called first.
class ListadoFacturasCompra : public FacturacionCompras
{
protected:
    void SetUp() override
    {
        FacturacionCompras::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so without
        // this check the inserts below would still run.
        if (IsSkipped() || HasFatalFailure()) return;
        for (const char *tabla : {"IMPRESO", "TRANSPRT", "ENTIDAD", "PARACCOM", "CTRLIMPR", "RESPDOC", "DOCUTRON"}) {
            TKRMTable t;
            t.SetTableName(QString::fromLatin1(tabla));
            ASSERT_TRUE(nucleo->AperturaTablaOK(&t)) << tabla;
        }
        CarpetaTemporal = dir.filePath(QStringLiteral("temporal"));
        QDir().mkpath(CarpetaTemporal);
        Ejecutar(QStringLiteral("INSERT INTO IMPRESO (Codigo, Descripcion, TipoDocumento, Formato, Instrucciones) VALUES ('FP1', "
                                "'Factura de proveedor', 'Factura Proveedor', 'A4', ")
                 + Entrecomillar(QString::fromUtf8(kFormato)) + u')');
        Ejecutar(QStringLiteral("INSERT INTO TRANSPRT (Codigo, Nombre) VALUES (4, 'Transportes Rápidos')"));
        Ejecutar(QStringLiteral("INSERT INTO ENTIDAD (CodigoEntidad, CodigoSucursal, NombreEntidad, NombreSucursal) VALUES "
                                "('2100', '0001', 'Caixa', 'Oficina Central')"));
        // Both receipt lines are later pointed at this order, which is where the single "N/PEDIDO:
        // 12" separator comes from.
        Ejecutar(QStringLiteral("INSERT INTO PEDIDOC (NumeroPedido, CodigoProveedor) VALUES (12, 7)"));
        // The two lines come to 100 + 50 = 150, and 21 % on that is 31.50, hence the total of
        // 181.50 that the tests expect.
        Entrada(1, "2026-03-15", QStringLiteral("CodigoTransporte = 4, NuestroPedido = 'NP-1', NumeroBultos = 3"));
        Linea(1, 1, "TORN", 100, 21);
        Linea(1, 2, "ARAN", 50, 21);
        // The WHERE names just the line, so this must run before a test adds another receipt. With
        // quantity 4, the amount of 100 gives the net price of 25.
        Ejecutar(QStringLiteral("UPDATE LENTRADA SET NumeroPedido = 12, Cantidad = 4, DescripcionAmpliada = 'Acero inoxidable' "
                                "WHERE Linea = 1"));
        // A quantity of zero makes the net price impossible to obtain by division; the listing is
        // expected to show 0 for this line.
        Ejecutar(QStringLiteral("UPDATE LENTRADA SET NumeroPedido = 12, Cantidad = 0 WHERE Linea = 2"));
        // Set before invoicing, because the bills are created then. 181.50 / 8 rounds to 22.69;
        // seven of those make 158.83, which leaves 22.67 for the eighth.
        Ejecutar(QStringLiteral("UPDATE FPAGO SET NumeroEfectos = 8, DomiciliacionFactura = 'SI'"));
        ASSERT_EQ(Facturar(QStringLiteral("F-2")), QLatin1String("F-2"));
        // Drops whatever the preparation recorded, so that a test sees only its own dialogs.
        dialogos.clear();
    }

    // GoogleTest calls this even when SetUp failed or skipped, so both members may still be null;
    // deleting a null pointer does nothing. The form and the engine go before the base fixture is
    // taken down.
    void TearDown() override
    {
        delete forma.data();
        motor.reset();
        FacturacionCompras::TearDown();
    }

    // Opens the form with a date range covering all of 2026, overwriting any dates the constructor
    // put there. The pointer is replaced without deleting the earlier form, so a test that opens
    // twice deletes the first one itself.
    TfCCOMLFAC &Abrir()
    {
        forma = new TfCCOMLFAC(QCoreApplication::instance());
        forma->DesdeFecha->SetText(QStringLiteral("1/1/2026"));
        forma->HastaFecha->SetText(QStringLiteral("31/12/2026"));
        dialogos.clear();
        return *forma;
    }

    // Creates both tables from the form's own scripts and has the form fill them, so a column
    // missing from a script shows up here without printing. Abrir must have been called, since
    // forma is used unchecked.
    TfGENELIMP &Generar()
    {
        // Assigning alone would build the new engine while the old one and its tables were still
        // alive.
        motor.reset();
        motor = std::make_unique<TfGENELIMP>();
        EXPECT_TRUE(nucleo->CreacionTablaOK(motor->Temporal, TfCCOMLFAC::ScriptTemporal(), -1));
        EXPECT_TRUE(nucleo->CreacionTablaOK(motor->LTemporal, TfCCOMLFAC::ScriptLTemporal(), -1));
        // Fixes the order in which Lineas reads the rows: by supplier, invoice, line and then memo
        // line.
        motor->LTemporal->SetIndexFieldNames(QStringLiteral("CodigoProveedor;NumeroFactura;Linea;LineaMemo"));
        forma->GenerarFacturas(*motor);
        return *motor;
    }

    // Walks the table from the start and moves its cursor. Only the number is compared, so the
    // first row wins if two suppliers share it. The text returned for a missing row keeps it
    // distinct from an empty column.
    QString Cabecera(const QString &numero, const char *columna)
    {
        TKRMTable *t = motor->Temporal;
        for (t->First(); !t->Eof(); t->Next())
            if (t->FieldByName(QStringLiteral("NumeroFactura"))->AsString() == numero)
                return t->FieldByName(QString::fromLatin1(columna))->AsString();
        return QStringLiteral("<sin fila>");
    }

    QStringList Facturas()
    {
        QStringList n;
        TKRMTable *t = motor->Temporal;
        for (t->First(); !t->Eof(); t->Next()) n << t->FieldByName(QStringLiteral("NumeroFactura"))->AsString();
        return n;
    }

    // Gives one text per row, as invoice|line|description|net price, with line breaks shown as
    // "/". A trailing "/" therefore means that an empty second line was written.
    QStringList Lineas()
    {
        QStringList filas;
        TKRMTable *l = motor->LTemporal;
        for (l->First(); !l->Eof(); l->Next())
            filas << l->FieldByName(QStringLiteral("NumeroFactura"))->AsString() + u'|' + l->FieldByName(QStringLiteral("Linea"))->AsString()
                         + u'|' + l->FieldByName(QStringLiteral("Descripcion"))->AsString().replace(kCRLF, QStringLiteral("/"))
                         + u'|' + l->FieldByName(QStringLiteral("PrecioNeto"))->AsString();
        return filas;
    }

    QString ArchivoPDF() const { return dir.filePath(QStringLiteral("facturas.pdf")); }

    // Becomes null when the form is deleted, so a test may delete it and TearDown can still do so
    // again.
    QPointer<TfCCOMLFAC> forma;
    std::unique_ptr<TfGENELIMP> motor;
};

TEST_F(ListadoFacturasCompra, CabeceraConSeisVencimientosComoMucho)
{
    Abrir();
    Generar();
    EXPECT_EQ(Facturas(), QStringList{QStringLiteral("F-2")});
    const auto c = [&](const char *columna) { return Cabecera(QStringLiteral("F-2"), columna); };
    // Both lines carry 21 %, so they share the first rate slot and the second stays empty.
    EXPECT_EQ(c("Nombre") + u'|' + c("CIF") + u'|' + c("TotalFactura") + u'|' + c("PorcentajeIVA1") + u'|' + c("PorcentajeIVA2"),
              QStringLiteral("Proveedor|B12345678|181,5|21%|"));
    EXPECT_EQ(c("DescripcionFPago") + u'|' + c("DescripcionMoneda") + u'|' + c("NombreTransporte") + u'|' + c("NuestroPedido") + u'|'
                  + c("NumeroBultos") + u'|' + c("NombreEntidad") + u'|' + c("NombreSucursal"),
              QStringLiteral("Giro|Euro|Transportes Rápidos|NP-1|3|Caixa|Oficina Central"));
    // 181.50 in eight bills of 22.69 and a last one of 22.67: the sixth slot sums the last three.
    EXPECT_EQ(c("FechaVto1"), QStringLiteral("19/04/2026"));
    // The first slot holds a bare date, while later ones carry their ordinal. Bills fall 30 days
    // apart: 19/04, 19/05, 18/06, 18/07, 17/08.
    EXPECT_EQ(c("FechaVto2"), QStringLiteral("Vto.2º : 19/05/2026"));
    EXPECT_EQ(c("FechaVto5"), QStringLiteral("Vto.5º : 17/08/2026"));
    EXPECT_EQ(c("FechaVto6"), QStringLiteral(" + 3 Vto(s)"));
    // The sixth amount covers bills six to eight: 22.69 + 22.69 + 22.67 = 68.05.
    EXPECT_EQ(c("ImporteVto1") + u'|' + c("ImporteVto5") + u'|' + c("ImporteVto6"), QStringLiteral("22,69|22,69|68,05"));
}

// 181.50 with a withholding of 15 % (22.50) in eight bills of 19.88 and a last one of 19.84: the
// sixth slot sums the bills from the sixth on, not the total less the first five.
TEST_F(ListadoFacturasCompra, ElSextoVencimientoSumaLosRestantesConRetencion)
{
    // Must precede the invoicing of F-3, whose withholding is taken on the base: 15 % of 150 is
    // 22.50, leaving 159 to spread over the bills.
    Ejecutar(QStringLiteral("UPDATE PROVEEDR SET PorcentajeRetencionIRPF = 15"));
    Entrada(2, "2026-03-16");
    Linea(2, 1, "TORN", 100, 21);
    Linea(2, 2, "ARAN", 50, 21);
    ASSERT_EQ(Facturar(QStringLiteral("F-3"), QStringLiteral("20/03/2026"), 2), QLatin1String("F-3"));
    Abrir();
    Generar();
    const auto c = [&](const char *columna) { return Cabecera(QStringLiteral("F-3"), columna); };
    EXPECT_EQ(c("TotalFactura") + u'|' + c("ImporteRetencionIRPF"), QStringLiteral("181,5|22,5"));
    EXPECT_EQ(c("ImporteVto1") + u'|' + c("ImporteVto5"), QStringLiteral("19,88|19,88"));
    EXPECT_EQ(c("FechaVto6"), QStringLiteral(" + 3 Vto(s)"));
    // 19.88 + 19.88 + 19.84 = 59.60. Taking the first five from the total would give 181.50 -
    // 99.40 = 82.10, which includes the withholding.
    EXPECT_EQ(c("ImporteVto6"), QStringLiteral("59,6"));
}

TEST_F(ListadoFacturasCompra, ExactamenteSeisVencimientos)
{
    // With six bills left, the last slot must show its own date and amount instead of a count of
    // the remaining ones.
    Ejecutar(QStringLiteral("DELETE FROM PAGO WHERE NumeroOrden > 6"));
    Abrir();
    Generar();
    EXPECT_EQ(Cabecera(QStringLiteral("F-2"), "FechaVto6"), QStringLiteral("Vto.6º : 16/09/2026"));
    EXPECT_EQ(Cabecera(QStringLiteral("F-2"), "ImporteVto6"), QStringLiteral("22,69"));
}

TEST_F(ListadoFacturasCompra, UnRegistroYUnPedidoParaDosLineas)
{
    Abrir();
    Generar();
    // Each separator appears once because both lines share receipt and order. Separators use up
    // line numbers too, so the articles start at 3. The second article has no extended
    // description, yet its line break is kept.
    EXPECT_EQ(Lineas(), (QStringList{QStringLiteral("F-2|1|REGISTRO: 1 DEL: 15/03/2026|0"), QStringLiteral("F-2|2|N/PEDIDO: 12|0"),
                                     QStringLiteral("F-2|3|Línea 1/Acero inoxidable|25"), QStringLiteral("F-2|4|Línea 2/|0")}));
}

TEST_F(ListadoFacturasCompra, NumerosDeFacturaComoTexto)
{
    // These invoices are inserted directly, with no receipt behind them, and dated inside the
    // range that Abrir sets.
    for (const char *numero : {"1", "10", "2", "3"})
        Ejecutar(QStringLiteral("INSERT INTO FACTURAC (CodigoProveedor, NumeroFactura, Fecha, Ejercicio, NumeroDocumento) "
                                "VALUES (7, '%1', '2026-05-01', 2026, 900)")
                     .arg(QLatin1String(numero)));
    Abrir();
    forma->DesdeFactura->SetText(QStringLiteral("1"));
    forma->HastaFactura->SetText(QStringLiteral("2"));
    Generar();
    // As text, "10" falls between "1" and "2", while "3" and "F-2" sort after the upper limit.
    // Both limits are included.
    EXPECT_EQ(Facturas(), (QStringList{"1", "10", "2"}));
    // An invoice without receipt lines prints no receipt's data.
    EXPECT_EQ(Cabecera(QStringLiteral("10"), "NombreTransporte") + Cabecera(QStringLiteral("10"), "NuestroPedido"), QString());
    EXPECT_TRUE(Lineas().isEmpty());
}

TEST_F(ListadoFacturasCompra, SeleccionIncorrecta)
{
    struct Caso
    {
        const char *desdeProveedor, *hastaFecha, *aviso;
    };
    // Each case spoils one field and leaves the other valid, so exactly one notice is expected; a
    // supplier of "0" is accepted.
    const Caso casos[] = {{"x", "31/12/2026", "¡El valor de Desde Proveedor es incorrecto! Repita por favor."},
                          {"0", "32/12/2026", "¡La fecha de Hasta Fecha es incorrecta! Repita por favor."}};
    for (const Caso &c : casos) {
        Abrir();
        forma->DesdeProveedor->SetText(QLatin1String(c.desdeProveedor));
        forma->HastaFecha->SetText(QLatin1String(c.hastaFecha));
        forma->pbListarClick(forma->pbListar);
        EXPECT_EQ(Dialogos("A"), QStringList{QString::fromUtf8(c.aviso)});
        // A rejected selection must not leave the form marked as listing.
        EXPECT_FALSE(forma->Listando);
        delete forma.data();
    }
}

TEST_F(ListadoFacturasCompra, FacturaPreseleccionadaEnPDF)
{
    // The constructor takes its initial selection from these globals, so they are set first. The
    // form is built directly because Abrir would replace the preset dates.
    FacturaDesdeListado = FacturaHastaListado = QStringLiteral("F-2");
    ProveedorDesdeListado = ProveedorHastaListado = 7;
    FechaDesdeListado = FechaHastaListado = EncodeDate(2026, 3, 20);
    forma = new TfCCOMLFAC(QCoreApplication::instance());
    EXPECT_EQ(forma->windowTitle(), QStringLiteral("Listado de Facturas de Compras"));
    EXPECT_EQ(forma->DesdeFactura->Text() + u'|' + forma->HastaProveedor->Text() + u'|' + forma->DesdeFecha->Text(),
              QStringLiteral("F-2|7|20/03/2026"));
    // The constructor empties the preset once it has used it, so the next opening starts clear.
    EXPECT_TRUE(FacturaDesdeListado.isEmpty());
    EXPECT_EQ(forma->EditFormatoImpreso->KeyValue().toString(), QStringLiteral("FP1"));
    // The "PDF:" prefix followed by a path sends the output to that file.
    forma->ImpresoraIncondicional = QStringLiteral("PDF:") + ArchivoPDF();
    forma->VisualizacionPrevia->SetChecked(false);
    dialogos.clear();
    forma->pbListarClick(forma->pbListar);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    ASSERT_TRUE(QFile::exists(ArchivoPDF()));
    QProcess p;
    // The final "-" makes pdftotext write to standard output. If the program can't start, the text
    // is empty and every search below fails.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), QStringLiteral("-layout"), ArchivoPDF(),
                                          QStringLiteral("-")});
    p.waitForFinished();
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    for (const char *esperado : {"F-2", "Proveedor", "B12345678", "181,5", "19/04/2026", "TORN", "Línea 1", "Acero inoxidable", "ARAN",
                                 "REGISTRO: 1 DEL: 15/03/2026", "N/PEDIDO: 12"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << '\n' << texto.toStdString();
    // Opened again, the invoice presets are gone.
    delete forma.data();
    Abrir();
    EXPECT_TRUE(forma->DesdeFactura->Text().isEmpty());
    // The default upper limit is a text that sorts after ordinary invoice numbers, so the range is
    // open in practice.
    EXPECT_EQ(forma->HastaFactura->Text(), QStringLiteral("zzzzzzzzzz"));
}

} // namespace

namespace {

TEST_F(ListadoFacturasCompra, DescripcionSegunLaConfiguracion)
{
    struct Caso
    {
        const char *configuracion, *descripcion, *ampliada, *gama, *esperado;
    };
    // With no configuration, the description and the extended one are joined by a break even if
    // the latter is empty. An empty extended description falls back to the plain one, an empty
    // plan adds no line, and the unknown part "Otro" adds nothing.
    const Caso casos[] = {{"", "Tornillo", "Acero", "", "Tornillo|Acero"},
                          {"", "Tornillo", "", "", "Tornillo|"},
                          {"DescripcionAmpliada", "Tornillo", "", "", "Tornillo"},
                          {"GamaControl+Descripcion", "Tornillo", "", "G1", "Gama Control: G1|Tornillo"},
                          {"GamaControl+Descripcion", "Tornillo", "", "", "Tornillo"},
                          {"Descripcion+Otro", "Tornillo", "Acero", "G1", "Tornillo"}};
    for (const Caso &c : casos)
        EXPECT_EQ(TfCCOMLFAC::DescripcionLinea(QLatin1String(c.configuracion), QLatin1String(c.descripcion),
                                               QLatin1String(c.ampliada), QLatin1String(c.gama))
                      .replace(kCRLF, QStringLiteral("|")),
                  QLatin1String(c.esperado))
            << c.configuracion;
    // The plan of the article, or of the manufacturing operation an "OF:" line serves.
    Ejecutar(QStringLiteral("UPDATE PARACCOM SET CfgDescripcionFacturaC = 'GamaControl+Descripcion'"));
    Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, CodigoGama) VALUES ('TORN', 'G-7')"));
    Ejecutar(QStringLiteral("INSERT INTO OORDEN (NumeroOrden, NumeroSecuencia, CodigoGama) VALUES (5, 2, 'G-OF')"));
    // "OF:5/2" points to order 5, sequence 2, so the plan must come from that operation. The
    // change is made after invoicing, which shows that the listing reads the receipt line when it
    // runs.
    Ejecutar(QStringLiteral("UPDATE LENTRADA SET CodigoArticulo = 'OF:5/2' WHERE Linea = 2"));
    Abrir();
    Generar();
    // Skips the receipt and order separators. "Acero inoxidable" is absent because this
    // configuration doesn't ask for the extended description.
    EXPECT_EQ(Lineas().mid(2), (QStringList{QStringLiteral("F-2|3|Gama Control: G-7/Línea 1|25"),
                                            QStringLiteral("F-2|4|Gama Control: G-OF/Línea 2|0")}));
}

} // namespace
