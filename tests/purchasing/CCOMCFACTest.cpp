// The purchase-invoice query: its statement and bad ranges, the taxable base and VAT added up,
// the valuation in the base currency (direct and inverted rates), the bank account, the
// posted/unposted boxes on the loaded rows and the receipt lines of an invoice.
#include "FormulariosComprasPrueba.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMQuery.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/rutinas/GenerutiFechas.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/Panel.h"
#include "purchasing/CCOMCFAC.h"
#include "tests/support/CapturaPrueba.h"
#include "tests/support/ConsultaPrueba.h"

#include <QPointer>
#include <QRadioButton>

namespace {

// Drives the purchase-invoice query form through its edits, boxes and buttons, and reads the
// result from the form's client data set, panels and messages. SetUp fixes the base currency and
// writes the currencies, suppliers and payment method that the invoices refer to; a test then
// writes invoices with Factura, opens the form with Abrir and applies the query. Campo, Numero and
// Facturas move the form's own cursor, so a test that depends on the current row has to place it
// afterwards.
class ConsultaFacturas : public FormulariosCompras
{
protected:
    void SetUp() override
    {
        FormulariosCompras::SetUp();
        // A skip or a fatal failure in the base SetUp only ends that function, so this one has to
        // stop by itself before it touches the database.
        if (IsSkipped() || HasFatalFailure()) return;
        // The base currency is held in globals that outlive the test. Their values are kept for
        // TearDown and fixed here, so that the expected EUR and two decimals do not depend on
        // earlier settings.
        abreviaturaBase = AbreviaturaMonedaBase;
        AbreviaturaMonedaBase = QStringLiteral("EUR");
        decimalesBase = DecimalesMonedaBase;
        DecimalesMonedaBase = 2;
        CrearTablas({QStringLiteral("ARTICULO"), QStringLiteral("FACTURAC"), QStringLiteral("LENTRADA")});
        Ejecutar(QStringLiteral("DELETE FROM MONEDA"));
        Ejecutar(QStringLiteral("INSERT INTO MONEDA (Codigo, Descripcion, Abreviatura, Decimales, Cambio) VALUES "
                                "(1, 'Euro', 'EUR', 2, 1), (2, 'Dólar', 'USD', 2, 2)"));
        Ejecutar(QStringLiteral("INSERT INTO FPAGO (Codigo, Descripcion) VALUES (3, 'Transferencia')"));
        // The rate test changes this table with an UPDATE, which does nothing without a row, so
        // one is added when there is none.
        if (Filas(nucleo->Database, QStringLiteral("SELECT IdRegistro FROM PARAGENE")).isEmpty())
            Ejecutar(QStringLiteral("INSERT INTO PARAGENE (IdRegistro) VALUES (1)"));
        Ejecutar(QStringLiteral("INSERT INTO PROVEEDR (Codigo, Nombre, ModalidadIVA) VALUES (7, 'Siete', 'Normal'), "
                                "(8, 'Ocho', 'Normal')"));
    }
    void TearDown() override
    {
        // The modal hook is static, so one left behind could be called in a later test, after the
        // variables it writes to are gone.
        TForm::AlMostrarModal() = nullptr;
        // The form is owned by the application object and would otherwise live on into the next
        // test. If it is already destroyed the pointer is null, and deleting null does nothing.
        delete consulta.data();
        AbreviaturaMonedaBase = abreviaturaBase;
        DecimalesMonedaBase = decimalesBase;
        FormulariosCompras::TearDown();
    }
    TfCCOMCFAC &Abrir()
    {
        consulta = new TfCCOMCFAC(QCoreApplication::instance());
        dialogos.clear();
        return *consulta;
    }
    // An invoice of this year: its three bases, VAT and surcharge amounts, total and rate.
    void Factura(const QString &numero, int proveedor, const QString &contabilizada, int moneda = 1, double cambio = 1,
                 const QString &extra = QString())
    {
        // The date falls inside the form's default range, the current year. The amounts agree with
        // each other: 100 + 50 + 21 + 5 + 5.2 = 181.2. Each arg fills the lowest marker left, so
        // the calls must keep this order, and a number containing a percent sign and a digit would
        // be taken for a marker.
        Ejecutar(QStringLiteral("INSERT INTO FACTURAC (CodigoProveedor, NumeroFactura, Fecha, Nombre, CodigoMoneda, Cambio, "
                                "CodigoFPago, Contabilizada, ImporteBruto, BaseImponible1, BaseImponible2, BaseImponible3, "
                                "ImporteIVA1, ImporteIVA2, ImporteIVA3, ImporteRgo1, ImporteRgo2, ImporteRgo3, TotalFactura, "
                                "CodigoIBAN, CodigoEntidad, CodigoSucursal, DigitosControl, NumeroCuenta) VALUES "
                                "(%1, %2, '%3-03-01', 'Prov', %4, %5, 3, '%6', 150, 100, 50, 0, 21, 5, 0, 5.2, 0, 0, 181.2, "
                                "'', '2100', '0001', '12', '0123456789')")
                     .arg(proveedor)
                     .arg(Entrecomillado(numero))
                     .arg(anio)
                     .arg(moneda)
                     .arg(cambio)
                     .arg(contabilizada));
        // The text goes unchanged into SET, and the row is found by invoice number alone, so
        // invoices of two suppliers with the same number would both change.
        if (!extra.isEmpty())
            Ejecutar(QStringLiteral("UPDATE FACTURAC SET ") + extra + QStringLiteral(" WHERE NumeroFactura = ")
                     + Entrecomillado(numero));
    }
    static QString Entrecomillado(QString t) { return u'\'' + t.replace(u'\'', QStringLiteral("''")) + u'\''; }
    QStringList Facturas() const
    {
        QStringList filas;
        TClientDataSet *d = consulta->ClientDataSet1;
        if (!d->Active()) return filas;
        for (d->First(); !d->Eof(); d->Next()) filas << d->FieldByName(QStringLiteral("NumeroFactura"))->AsString();
        d->First();
        return filas;
    }
    QString Campo(const QString &factura, const char *campo) const
    {
        TClientDataSet *d = consulta->ClientDataSet1;
        // A missing invoice gives a mark that no expected value uses, so the comparison fails
        // instead of reading the row the cursor happens to be on. Numero uses -1 in the same way.
        if (!d->Locate(QStringLiteral("NumeroFactura"), Variant(factura))) return QStringLiteral("?");
        return d->FieldByName(QString::fromLatin1(campo))->AsString();
    }
    QString Importe(double valor) const { return FormatFloat(PlantillasNumericas[3], valor) + u' '; }

    const int anio = ObtenerAnio(Date());
    double Numero(const QString &factura, const char *campo) const
    {
        TClientDataSet *d = consulta->ClientDataSet1;
        if (!d->Locate(QStringLiteral("NumeroFactura"), Variant(factura))) return -1;
        return d->FieldByName(QString::fromLatin1(campo))->AsFloat();
    }

    QString abreviaturaBase;
    int decimalesBase = 0;
    QPointer<TfCCOMCFAC> consulta;
};

TEST_F(ConsultaFacturas, CreacionYSentencia)
{
    TfCCOMCFAC &f = Abrir();
    const QString y = QString::number(anio);
    EXPECT_EQ(f.windowTitle(), "Consulta de Facturas de Compras");
    EXPECT_EQ(f.objectName(), "fCCOMCFAC");
    EXPECT_EQ(f.EditDesdeFFactura->text(), "01/01/" + y);
    EXPECT_EQ(f.EditHastaFFactura->text(), "31/12/" + y);
    EXPECT_EQ(f.EditHastaFactura->text(), QString(10, u'z'));
    EXPECT_TRUE(f.PorProveedor->isChecked());
    EXPECT_TRUE(f.Contabilizadas->isChecked() && f.SinContabilizar->isChecked() && f.ValoracionEnMonedaBase->isChecked());
    EXPECT_FALSE(f.HayFilasCargadas());
    // A quote typed into the invoice range is doubled inside its literal.
    f.EditDesdeFactura->setText(QStringLiteral("A'1"));
    // Fixed dates keep the expected statement independent of the current year. They are typed day
    // first and reach the literal month first, 31/12/2025 as 12/31/2025.
    f.EditHastaFFactura->setText(QStringLiteral("31/12/2025"));
    f.EditDesdeFFactura->setText(QStringLiteral("1/1/2025"));
    f.pbAplicarClick(nullptr);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    // There is no condition on Contabilizada although both boxes are ticked: the situation is
    // judged later, on the loaded rows.
    EXPECT_EQ(f.Query->SQLText(),
              QStringLiteral("SELECT F.*, M.Abreviatura as AbreviaturaMoneda, FP.Descripcion as DescripcionFPago, F.ImporteBruto AS "
                             "FacturaImporteBruto, F.ImportePortes AS FacturaImportePortes, F.ImporteDtoPPago AS "
                             "FacturaImporteDtoPPago, F.ImporteRgoFinanciacion AS FacturaImporteRgoFinanciacion, "
                             "F.ImporteDtoComercial AS FacturaImporteDtoComercial, F.ImporteDtoEspecial AS "
                             "FacturaImporteDtoEspecial, F.TotalFactura AS FacturaTotalFactura  FROM FACTURAC F  "
                             "LEFT JOIN MONEDA M ON F.CodigoMoneda = M.Codigo   LEFT JOIN FPAGO FP ON F.CodigoFPago = FP.Codigo   "
                             "WHERE F.NumeroFactura >= 'A''1'  AND F.NumeroFactura <= 'zzzzzzzzzz'  AND F.CodigoProveedor >= 0  "
                             "AND F.CodigoProveedor <= 999999999  AND F.Fecha >= '01/01/2025 00:00:00'  AND F.Fecha <= "
                             "'12/31/2025 00:00:00'"));
    // This test writes no invoice, so true means that the query has run, not that it found rows.
    EXPECT_TRUE(f.HayFilasCargadas());
}

TEST_F(ConsultaFacturas, EntradasIncorrectasYSinSituacion)
{
    Factura(QStringLiteral("F-1"), 7, QStringLiteral("NO"));
    TfCCOMCFAC &f = Abrir();
    f.pbAplicarClick(nullptr);
    ASSERT_EQ(Facturas(), QStringList{"F-1"});
    // F-1 is loaded beforehand so that there are rows to keep when a value is refused. "1e3" is
    // refused although it reads as a number.
    ComprobarEntradasIncorrectas(f, dialogos,
                                 {{f.EditDesdeFFactura, "31/02/2025", "A|¡La fecha de Desde Fecha Factura es incorrecta! Repita por favor."},
                                  {f.EditHastaFFactura, "mañana", "A|¡La fecha de Hasta Fecha Factura es incorrecta! Repita por favor."},
                                  {f.EditDesdeProveedor, "7a", "A|¡El valor de Desde Proveedor es incorrecto! Repita por favor."},
                                  {f.EditHastaProveedor, "1e3", "A|¡El valor de Hasta Proveedor es incorrecto! Repita por favor."}},
                                 [this] { return Facturas(); });
    dialogos.clear();
    f.Contabilizadas->click();
    // The first click leaves one box ticked; this one leaves none, which warns once and empties
    // the rows. The purchase-order query keeps its rows in the same situation.
    f.SinContabilizar->click();
    EXPECT_EQ(dialogos, QStringList{"A|¡Debe seleccionar al menos una Situación!"});
    EXPECT_TRUE(Facturas().isEmpty());
    dialogos.clear();
    f.pbAplicarClick(nullptr);
    EXPECT_EQ(dialogos, QStringList{"A|¡Debe seleccionar al menos una Situación!"});
}

// Bases 100, 50 and 0 with VAT 21 and 5 and a surcharge of 5.2: base 150, VAT 31.2; in the
// base currency the amounts go through the rate (multiplied, or divided when the rate is
// inverted); in its own currency an invoice keeps them with its abbreviation.
TEST_F(ConsultaFacturas, ImportesBaseIVAYCambio)
{
    Factura(QStringLiteral("F-1"), 7, QStringLiteral("NO"));
    Factura(QStringLiteral("F-2"), 8, QStringLiteral("SI"), 2, 2, QStringLiteral("CodigoIBAN = 'ES7621000001120123456789'"));
    TfCCOMCFAC &f = Abrir();
    // F-2 carries a rate of 2: multiplied, its base 150 becomes 300, its VAT 31.2 becomes 62.4 and
    // its total 181.2 becomes 362.4; divided, they become 75, 15.6 and 90.6. F-1 has a rate of 1
    // and comes out the same in each case.
    const struct
    {
        const char *invertido;
        bool enBase;
        double base2, iva2, total2;
        const char *mon2;
    } casos[] = {{"NO", true, 300, 62.4, 362.4, "EUR"}, {"SI", true, 75, 15.6, 90.6, "EUR"}, {"NO", false, 150, 31.2, 181.2, "USD"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.invertido) + (c.enBase ? " base" : " propia"));
        Ejecutar(QStringLiteral("UPDATE PARAGENE SET TipoCambioInvertido = '%1'").arg(QLatin1String(c.invertido)));
        // The parameters are held in an open data set, which has to read the changed row again
        // before the query uses the setting.
        ModuloDatos->ParamGenerales->Refresh();
        // A click on the box runs the query itself, so Apply is pressed just when the box already
        // stands as the case needs it.
        if (f.ValoracionEnMonedaBase->isChecked() != c.enBase) f.ValoracionEnMonedaBase->click();
        else f.pbAplicarClick(nullptr);
        EXPECT_DOUBLE_EQ(Numero(QStringLiteral("F-1"), "BaseImponible"), 150);
        EXPECT_DOUBLE_EQ(Numero(QStringLiteral("F-1"), "ImporteIVA"), 31.2);
        EXPECT_EQ(Campo(QStringLiteral("F-1"), "AbreviaturaMoneda"), "EUR");
        EXPECT_DOUBLE_EQ(Numero(QStringLiteral("F-2"), "BaseImponible"), c.base2);
        EXPECT_DOUBLE_EQ(Numero(QStringLiteral("F-2"), "ImporteIVA"), c.iva2);
        EXPECT_DOUBLE_EQ(Numero(QStringLiteral("F-2"), "TotalFactura"), c.total2);
        EXPECT_EQ(Campo(QStringLiteral("F-2"), "AbreviaturaMoneda"), c.mon2);
        EXPECT_EQ(f.EditTotalBaseImponible->Caption(), Importe(150 + c.base2));
    }
    // Without an IBAN the account is entity, branch, control digits and number put together. F-2
    // has the same four parts, but its IBAN takes their place.
    EXPECT_EQ(Campo(QStringLiteral("F-1"), "CuentaBancaria"), "2100000112" "0123456789");
    EXPECT_EQ(Campo(QStringLiteral("F-2"), "CuentaBancaria"), "ES7621000001120123456789");
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

// The boxes judge the loaded rows without a new query; posted invoices are red.
TEST_F(ConsultaFacturas, ContabilizadasEnRojoYFiltradasSinConsulta)
{
    Factura(QStringLiteral("F-1"), 7, QStringLiteral("NO"));
    Factura(QStringLiteral("F-2"), 7, QStringLiteral("SI"));
    // An empty mark counts as not posted: F-3 stays beside F-1 when the posted invoices are
    // hidden.
    Factura(QStringLiteral("F-3"), 8, QStringLiteral(""));
    TfCCOMCFAC &f = Abrir();
    f.pbAplicarClick(nullptr);
    EXPECT_EQ(Facturas(), (QStringList{"F-1", "F-2", "F-3"}));
    // ColorFila judges the current row, so the cursor is placed before each call. An invalid
    // QColor stands for no colour.
    ASSERT_TRUE(f.ClientDataSet1->Locate(QStringLiteral("NumeroFactura"), Variant(QStringLiteral("F-2"))));
    EXPECT_EQ(f.ColorFila(), QColor(255, 0, 0));
    ASSERT_TRUE(f.ClientDataSet1->Locate(QStringLiteral("NumeroFactura"), Variant(QStringLiteral("F-1"))));
    EXPECT_EQ(f.ColorFila(), QColor());
    CapturarWidget(f, QStringLiteral("CCOMCFAC"), QSize(1180, 620));
    // With the table emptied a new query would find nothing, so the rows seen after the clicks
    // come from memory.
    Ejecutar(QStringLiteral("DELETE FROM FACTURAC"));
    f.Contabilizadas->click();
    EXPECT_EQ(Facturas(), (QStringList{"F-1", "F-3"}));
    // This box is ticked again before the other is unticked, since having none ticked would warn
    // and empty the rows.
    f.Contabilizadas->click();
    f.SinContabilizar->click();
    EXPECT_EQ(Facturas(), QStringList{"F-2"});
    // The panels follow the filter: F-2 alone gives 181.2, not the 543.6 of the three invoices.
    EXPECT_EQ(f.EditTotalTotalFacturas->Caption(), Importe(181.2));
}

// The receipt lines of invoice "A'1" of its supplier, in the detail viewer.
TEST_F(ConsultaFacturas, DetalleDeAlbaranesDeLaFactura)
{
    Factura(QStringLiteral("A'1"), 7, QStringLiteral("NO"));
    const QString lineas = QStringLiteral("INSERT INTO LENTRADA (NumeroRegistro, Linea, CodigoAlmacenEntrada, CodigoArticulo, "
                                          "Descripcion, Cantidad, Precio, Importe, NumeroFactura, CodigoProveedor) VALUES ");
    // Two lines belong to the invoice. The third has its number but supplier 8, and the fourth has
    // supplier 7 but invoice A1 without the quote, so both conditions are needed.
    Ejecutar(lineas + QStringLiteral("(30, 1, '1', 'TOR-10', 'Tornillo', 2, 5, 10, 'A''1', 7), "
                                     "(30, 2, '1', 'ARAND', 'Arandela', 1, 3, 3, 'A''1', 7), "
                                     "(31, 1, '1', 'TOR-10', 'Tornillo', 9, 5, 45, 'A''1', 8), "
                                     "(32, 1, '1', 'TOR-10', 'Tornillo', 9, 5, 45, 'A1', 7)"));
    TfCCOMCFAC &f = Abrir();
    f.pbAplicarClick(nullptr);
    ASSERT_EQ(Facturas(), QStringList{"A'1"});
    DetalleMostrado visto;
    // The reader is set up before the click because the viewer is modal. Columns 0, 1 and 3 are
    // the receipt number, its line and the article.
    LeerDetalleAlMostrar(visto, {0, 1, 3});
    f.VerDetalledeAlbaran->Click();
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(visto.vecesMostrado, 1);
    EXPECT_EQ(visto.titulo, QStringLiteral("Detalle de Reg. de Entrada de la Factura: A'1 de Fecha: 01/03/") + QString::number(anio));
    EXPECT_EQ(visto.columnas.first(), QStringLiteral("NºReg.Entrada:NumeroRegistro:51"));
    EXPECT_EQ(visto.filas, (QStringList{"30 1 TOR-10", "30 2 ARAND"}));
}

} // namespace
