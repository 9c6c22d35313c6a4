// The invoices a corrective invoice corrects: references split into year and number, lists
// checked against the invoice tables and the intra-community amounts, and the received
// invoices' references converted to the suppliers' numbers.
#include "ContabilidadMotoresPrueba.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/dialogos/Genebusg.h"
#include "genew/modulo/GeneinicValores.h"
#include "platform/db/BookmarkList.h"
#include "platform/db/ClientDataSet.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/ui/Edit.h"

#include <QPushButton>

namespace {

// Drives the handling of corrected-invoice references through MDContabilidad: splitting,
// validating, choosing and converting them. The cases run on SQLite and PostgreSQL over the few
// invoices that SetUp inserts. Validar and Seleccionar wrap the calls and empty dialogos first, so
// a case sees the warnings of its latest call alone. Seleccionar also answers the modal search
// form through the TForm hook, which TearDown must remove together with the global form.
class Rectificativas : public ContabilidadMotores
{
protected:
    void SetUp() override
    {
        ContabilidadMotores::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablas({QStringLiteral("EMITIDA"), QStringLiteral("RECIBIDA"), QStringLiteral("FACTURA"), QStringLiteral("FACTURAC")});
        // A fatal failure inside CrearTablas only leaves that function; going on would insert into
        // tables that may not exist.
        if (HasFatalFailure()) return;
        // Kept for the suite's later cases, which find them made.
        GuardarDatos();
        Parametros(QStringLiteral("1"));
        // The only issued invoice belongs to 2023, while Validar passes 2024 as the year; the
        // cases for references with and without a year rest on that difference.
        Ejecutar(QStringLiteral("INSERT INTO EMITIDA (Ejercicio, NumeroDocumento) VALUES (2023, 45)"));
        Ejecutar(QStringLiteral("INSERT INTO FACTURA (NumeroFactura, CodigoCliente, TotalFactura) VALUES (12, 7, 100.5)"));
        Ejecutar(QStringLiteral("INSERT INTO FACTURA (NumeroFactura, CodigoCliente, TotalFactura) VALUES (13, 7, 50)"));
        Ejecutar(QStringLiteral("INSERT INTO FACTURAC (NumeroFactura, CodigoProveedor) VALUES ('2023/45', 9)"));
        // Warnings raised while preparing the data must not count in a case that reads dialogos.
        dialogos.clear();
    }

    void TearDown() override
    {
        // The hook and fGENEBUSG outlive the fixture, so both are reset here; a pointer left set
        // after the delete would make the next Seleccionar use a destroyed form. Deleting null,
        // when no search was made, does nothing.
        TForm::AlMostrarModal() = nullptr;
        delete fGENEBUSG;
        fGENEBUSG = nullptr;
        ContabilidadMotores::TearDown();
    }

    // The general search answering with every row found for `texto`, or cancelled without one.
    QString Seleccionar(const QString &tabla, const QString &filtro, const QString &lista, const QString &texto)
    {
        // The form is made on first use and shared by the later searches of the same case.
        if (!fGENEBUSG) fGENEBUSG = new TfGENEBUSG();
        // The text is captured by value because the hook stays installed after this method
        // returns.
        TForm::AlMostrarModal() = [texto](TForm &forma) {
            // The hook receives whichever form is shown modally; one of another class gives null
            // here and is just cancelled below.
            auto *b = qobject_cast<TfGENEBUSG *>(&forma);
            if (b && !texto.isEmpty()) {
                b->TextoABuscar->setText(texto);
                b->pbBuscarClick(b->pbBuscar);
                TClientDataSet *d = b->ClientDataSet1;
                // The selection works on the current row, so the data set is walked to mark each
                // row found.
                for (d->First(); !d->Eof(); d->Next()) b->DBGrid1->SelectedRows().SetCurrentRowSelected(true);
                b->pbAceptarClick(b->pbAceptar);
            }
            // A form left without a result gets mrCancel, which is how an empty text becomes a
            // cancelled search. A result already set by accepting is kept.
            if (forma.ModalResult() == TModalResult::mrNone) forma.SetModalResult(TModalResult::mrCancel);
        };
        dialogos.clear();
        return MDContabilidad->SeleccionarNumeroFacturaRectificada(tabla, filtro, lista, QStringLiteral("Nacional"));
    }

    bool Validar(const QString &tabla, const QString &lista, const QString &origen, double total, const QString &destinatario)
    {
        dialogos.clear();
        // 2024 is the year handed over with the references, whatever the list says.
        return MDContabilidad->ValidarNumeroFacturaRectificada(tabla, lista, origen, total, 2024, destinatario);
    }
};

INSTANTIATE_TEST_SUITE_P(Motores, Rectificativas, ::testing::Values(Engine::Sqlite, Engine::Postgres), engineName);

TEST_P(Rectificativas, ElEjercicioYElNumeroDeUnaReferencia)
{
    // Leading zeros go (0045 gives 45), a missing year is taken from the argument (45 gives
    // 2024/45), and a year that is not a number becomes 0. An empty reference stays empty and does
    // not receive the default year.
    const struct { const char *ref, *ejercicio, *numero, *ambos; } casos[] = {
        {"2023/0045", "2023", "45", "2023/45"},
        {"45", "2024", "45", "2024/45"},
        {"20x/1", "0", "1", "0/1"},
        {"", "", "", ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.ref);
        const QString ref = QString::fromLatin1(c.ref);
        EXPECT_EQ(TMDContabilidad::GetValorCampoFraRectificada(QStringLiteral("Ejercicio"), ref, 2024), QLatin1String(c.ejercicio));
        EXPECT_EQ(TMDContabilidad::GetValorCampoFraRectificada(QStringLiteral("NumeroFacturaRectificada"), ref, 2024),
                  QLatin1String(c.numero));
        // A field name other than the two above returns year and number joined.
        EXPECT_EQ(TMDContabilidad::GetValorCampoFraRectificada(QStringLiteral("Otro"), ref, 2024), QLatin1String(c.ambos));
    }
}

TEST_P(Rectificativas, LasReferenciasDeEmitidas)
{
    EXPECT_TRUE(Validar(QStringLiteral("EMITIDA"), QStringLiteral("2023/45"), QString(), 0, QString()));
    // A bare number passes although the only invoice 45 is of 2023 and the year passed is 2024;
    // written out as 2024/45, it fails below.
    EXPECT_TRUE(Validar(QStringLiteral("EMITIDA"), QStringLiteral("45"), QString(), 0, QString()));
    // Year and number are checked apart, each with its own message. In the last list 2023/45 is
    // found, so the warning names just the 46.
    const struct { const char *lista, *aviso; } casos[] = {
        {"2024/45", "A|¡El Número de Factura Rectificada 2024/45 no existe!"},
        {"20x/1", "A|¡El Ejercicio en 20x/1 es incorrecto!"},
        {"2023/4'5", "A|¡El Número de Factura Rectificada en 2023/4'5 es incorrecto!"},
        {"'", "A|¡El Número de Factura Rectificada ' es incorrecto!"},
        {"2023/45,46", "A|¡El Número de Factura Rectificada 46 no existe!"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.lista);
        EXPECT_FALSE(Validar(QStringLiteral("EMITIDA"), QString::fromUtf8(c.lista), QString(), 0, QString()));
        // Comparing the whole list also proves that a single warning was shown.
        EXPECT_EQ(dialogos, QStringList{QString::fromUtf8(c.aviso)});
    }
}

TEST_P(Rectificativas, LasReferenciasDeFacturasDeVentasYCompras)
{
    EXPECT_TRUE(Validar(QStringLiteral("FACTURA"), QStringLiteral("12,13"), QString(), 0, QStringLiteral("7")));
    // Both invoices belong to customer 7, so 12 and 13 would each fail for customer 8. The one
    // warning, for 12, shows that the check stops at the first failed reference.
    EXPECT_FALSE(Validar(QStringLiteral("FACTURA"), QStringLiteral("12,13"), QString(), 0, QStringLiteral("8")));
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡El Número de Factura Rectificada 12 no existe para ese cliente!")});
    // With an empty recipient the customer is not compared, and the message for a missing invoice
    // drops its ending about the customer.
    EXPECT_TRUE(Validar(QStringLiteral("FACTURA"), QStringLiteral("13"), QString(), 0, QString()));
    EXPECT_FALSE(Validar(QStringLiteral("FACTURA"), QStringLiteral("14"), QString(), 0, QString()));
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡El Número de Factura Rectificada 14 no existe!")});
    // References with letters or quotes fail as incorrect before any look-up.
    for (const char *mala : {"20x/1", "'", "12 OR 1=1"}) {
        SCOPED_TRACE(mala);
        EXPECT_FALSE(Validar(QStringLiteral("FACTURA"), QString::fromLatin1(mala), QString(), 0, QStringLiteral("7")));
        EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡El Número de Factura Rectificada %1 es incorrecto!").arg(QLatin1String(mala))});
    }
    // A purchase invoice number is free text: 2023/45 is looked up whole, not split into year and
    // number. That is why the quoted text below is reported as not existing instead of incorrect.
    EXPECT_TRUE(Validar(QStringLiteral("FACTURAC"), QStringLiteral("2023/45"), QString(), 0, QStringLiteral("9")));
    EXPECT_FALSE(Validar(QStringLiteral("FACTURAC"), QStringLiteral("2023/45' OR '1'='1"), QString(), 0, QStringLiteral("9")));
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡El Número de Factura Rectificada 2023/45' OR '1'='1 no existe!")});
}

TEST_P(Rectificativas, LaSumaDeLosImportesIntracomunitarios)
{
    const QString origen = QStringLiteral("Intracomunitario");
    // The amounts in brackets must add up to the total with its sign reversed: 100 + 50 matches
    // -150. They need not equal the invoices' own totals, since 12 stands at 100.5.
    EXPECT_TRUE(Validar(QStringLiteral("FACTURA"), QStringLiteral("12(100),13(50)"), origen, -150, QStringLiteral("7")));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    // 100.5 - 50 gives 50.5, which does not match 150.5; the signs inside the brackets count in
    // the sum.
    EXPECT_TRUE(Validar(QStringLiteral("FACTURA"), QStringLiteral("12(100.5),13(-50)"), origen, 150.5, QStringLiteral("7")) == false);
    EXPECT_TRUE(Validar(QStringLiteral("FACTURA"), QStringLiteral("12(100.5),13(50)"), origen, -150.5, QStringLiteral("7")));
    EXPECT_FALSE(Validar(QStringLiteral("FACTURA"), QStringLiteral("12(100),13(50)"), origen, 140, QStringLiteral("7")));
    EXPECT_EQ(dialogos,
              QStringList{QStringLiteral("A|¡La suma de los Importes a Rectificar no coincide con el Total del documento!")});
    // A failed reference warns, and the sum is still compared.
    EXPECT_FALSE(Validar(QStringLiteral("FACTURA"), QStringLiteral("1x(100),13(50)"), origen, 140, QStringLiteral("7")));
    // One warning is for the reference 1x, the other for the sum that does not match 140.
    EXPECT_EQ(dialogos.size(), 2);
}

// The invoices chosen in the search join the list: a purchase invoice by its number (its
// supplier's, within the filter), an issued one as year/number; one already there, or a
// cancelled search, leaves the list as it was.
TEST_P(Rectificativas, LasFacturasElegidasEnLaBusqueda)
{
    // FC-300 belongs to supplier 8 and must stay out of the results under the filter for supplier
    // 9.
    Ejecutar(QStringLiteral("INSERT INTO FACTURAC (NumeroFactura, CodigoProveedor, Nombre) VALUES ('FC-100', 9, 'Prov'), "
                            "('FC-200', 9, 'Prov'), ('FC-300', 8, 'Prov')"));
    const QString filtro = QStringLiteral("(CodigoProveedor = 9)");
    EXPECT_EQ(Seleccionar(QStringLiteral("FACTURAC"), filtro, QStringLiteral("2023/45"), QStringLiteral("FC-100")),
              QStringLiteral("2023/45,FC-100"));
    EXPECT_EQ(Seleccionar(QStringLiteral("FACTURAC"), filtro, QString(), QStringLiteral("FC-100")), QStringLiteral("FC-100"));
    // An invoice already listed is neither repeated nor moved to the end.
    EXPECT_EQ(Seleccionar(QStringLiteral("FACTURAC"), filtro, QStringLiteral("FC-100,2023/45"), QStringLiteral("FC-100")),
              QStringLiteral("FC-100,2023/45"));
    // Searching FC finds FC-100 and FC-200 within the filter. The first is already in the list, so
    // only FC-200 is added behind it.
    const QStringList varias =
        Seleccionar(QStringLiteral("FACTURAC"), filtro, QStringLiteral("FC-100"), QStringLiteral("FC")).split(u',');
    EXPECT_EQ(varias.first(), QStringLiteral("FC-100"));
    EXPECT_EQ(QStringList(varias.mid(1)), QStringList{QStringLiteral("FC-200")});
    EXPECT_EQ(Seleccionar(QStringLiteral("FACTURAC"), filtro, QStringLiteral("FC-100"), QString()), QStringLiteral("FC-100"));
    // The search is by number alone; the year in front comes from the row chosen.
    EXPECT_EQ(Seleccionar(QStringLiteral("EMITIDA"), QString(), QString(), QStringLiteral("45")), QStringLiteral("2023/45"));
    // The list chosen passes the check of the purchase invoice's supplier.
    EXPECT_TRUE(Validar(QStringLiteral("FACTURAC"), QStringLiteral("FC-100,FC-200"), QString(), 0, QStringLiteral("9")));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_P(Rectificativas, LasRecibidasTomanElNumeroDelProveedor)
{
    // Two documents share the number 10, in 2024 and in 2023, so the conversion has to choose by
    // year.
    Ejecutar(QStringLiteral("INSERT INTO RECIBIDA (Ejercicio, NumeroDocumento, Fecha, NumeroFactura, NumeroFacturaRectificada) "
                            "VALUES (2024, 10, '2024-01-10', 'PROV-10', '')"));
    Ejecutar(QStringLiteral("INSERT INTO RECIBIDA (Ejercicio, NumeroDocumento, Fecha, NumeroFactura, NumeroFacturaRectificada) "
                            "VALUES (2023, 10, '2023-01-10', 'VIEJA-10', '')"));
    Ejecutar(QStringLiteral("INSERT INTO RECIBIDA (Ejercicio, NumeroDocumento, Fecha, NumeroFactura, NumeroFacturaRectificada) "
                            "VALUES (2024, 11, '2024-02-10', 'PROV-11', '10')"));
    Ejecutar(QStringLiteral("INSERT INTO RECIBIDA (Ejercicio, NumeroDocumento, Fecha, NumeroFactura, NumeroFacturaRectificada) "
                            "VALUES (2024, 12, '2024-02-11', 'PROV-12', '99')"));
    Ejecutar(QStringLiteral("INSERT INTO RECIBIDA (Ejercicio, NumeroDocumento, Fecha, NumeroFactura, NumeroFacturaRectificada) "
                            "VALUES (2023, 13, '2023-12-11', 'PROV-13', '10')"));
    QString error;
    // Document 11 refers to 10 and takes PROV-10, from its own year, not VIEJA-10. Document 12
    // keeps 99 because no such document exists, and 13 keeps 10 because its date lies before the
    // starting date.
    MDContabilidad->AsignarNumeroFacturaRectificada(DateToStr(EncodeDate(2024, 1, 1)), error);
    EXPECT_EQ(error, QString());
    // Ordering by Ejercicio first puts document 13, of 2023, ahead of 11 and 12.
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT NumeroDocumento, NumeroFacturaRectificada FROM RECIBIDA "
                                                     "WHERE NumeroFacturaRectificada <> '' ORDER BY Ejercicio, NumeroDocumento")),
              (QStringList{QStringLiteral("13|10"), QStringLiteral("11|PROV-10"), QStringLiteral("12|99")}));
    // The date travels as text, so one that cannot be read is reported through error.
    MDContabilidad->AsignarNumeroFacturaRectificada(QStringLiteral("no es fecha"), error);
    EXPECT_TRUE(error.startsWith(QLatin1String("Error: "))) << error.toStdString();
}

} // namespace
