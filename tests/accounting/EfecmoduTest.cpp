// The bills data module: grouping bills and their range, the amount in the base currency and
// the currency's abbreviation, the payer's address of a receivable, payables that stand for
// negative issued invoices and the situation a grouping bill hands on.
#include "../genew/EmpresaActivaPrueba.h"

#include "accounting/Efecmodu.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "platform/db/Field.h"

#include <QCoreApplication>

namespace {

// Exercises the bills module MDEfectos against the tables of a test company. A case writes its
// settings through Parametros, which rebuilds the module, then inserts bills and compares either a
// method's answer or the rows left in the table. Parametros replaces only the PARAEFEC row, so
// bills inserted earlier in a case survive a change of settings. Methods that work on a bill take
// a dataset and use its current row, which is why the cases position a query or table first.
class Efectos : public EmpresaActiva
{
protected:
    void SetUp() override
    {
        EmpresaActiva::SetUp();
        // A skip or fatal assertion in the base SetUp returns only from there, so this stops the
        // tables from being created after it.
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablasEmpresa({QStringLiteral("PARAEFEC"), QStringLiteral("COBRO"), QStringLiteral("PAGO"), QStringLiteral("CUENTA"),
                            QStringLiteral("FACTURA"), QStringLiteral("FACTURAC"), QStringLiteral("DIRCCION"),
                            QStringLiteral("MONEDA")});
        Parametros(QStringLiteral("1"));
    }

    void TearDown() override
    {
        delete MDEfectos;
        EmpresaActiva::TearDown();
    }

    // PARAEFEC with the given values ("Campo = valor, …"; "1" for none) and the module anew.
    void Parametros(const QString &asignaciones)
    {
        Ejecutar(QStringLiteral("DELETE FROM PARAEFEC"));
        Ejecutar(QStringLiteral("INSERT INTO PARAEFEC (IdRegistro) VALUES (1)"));
        // The text goes into the statement as it stands, so string values must bring their own
        // quotes. With "1" the other columns keep what the bare INSERT gave them.
        if (asignaciones != QLatin1String("1")) Ejecutar(QStringLiteral("UPDATE PARAEFEC SET ") + asignaciones);
        delete MDEfectos;
        // The module is made after the row is written, so whatever it loads on creation already
        // reflects the new settings. ModuloDatosCreate is called by hand because constructing the
        // object is treated here as a separate step.
        MDEfectos = new TMDEfectos(QCoreApplication::instance());
        MDEfectos->ModuloDatosCreate(MDEfectos);
        dialogos.clear();
    }

    // A query positioned on the first row of a statement.
    std::unique_ptr<TKRMQuery> Fila(const QString &sql)
    {
        auto q = std::make_unique<TKRMQuery>(nullptr);
        q->SetSQLText(sql);
        // A fatal assertion cannot be used in a function that returns a value, so a failed opening
        // is recorded and the query is still handed to the caller, who owns it.
        EXPECT_TRUE(TModuloDatos::EjecutarQuery(q.get(), QStringLiteral("Open")));
        return q;
    }

    static QStringList Textos(const Variant &v)
    {
        QStringList t;
        for (const Variant &e : v.items()) t << e.toString();
        return t;
    }
};

TEST_F(Efectos, EfectosDeAgrupacionPorSuRango)
{
    // The two ranges differ at their lower end, so number 150 is a grouping bill among the
    // receivables but not among the payables.
    Parametros(QStringLiteral("RangoAgrupacionCobros = '100-200', RangoAgrupacionPagos = '151-200'"));
    EXPECT_TRUE(MDEfectos->EsEfectoAgrupacion(QStringLiteral("COBRO"), QStringLiteral("2023;150;1")));
    // The table's name is accepted in lower case, and the key may be separated by slashes and end
    // in one.
    EXPECT_TRUE(MDEfectos->EsEfectoAgrupacion(QStringLiteral("cobro"), QStringLiteral("2023/150/1/")));
    EXPECT_FALSE(MDEfectos->EsEfectoAgrupacion(QStringLiteral("COBRO"), QStringLiteral("2023;251;1")));
    EXPECT_FALSE(MDEfectos->EsEfectoAgrupacion(QStringLiteral("PAGO"), QStringLiteral("2023;150;1")));
    // Number 150 is in range here, so the refusal comes from the year 1923. The next two are
    // refused for a number that is not an integer and for a table other than COBRO or PAGO.
    EXPECT_FALSE(MDEfectos->EsEfectoAgrupacion(QStringLiteral("COBRO"), QStringLiteral("1923;150;1")));
    EXPECT_FALSE(MDEfectos->EsEfectoAgrupacion(QStringLiteral("COBRO"), QStringLiteral("2023;15x;1")));
    EXPECT_FALSE(MDEfectos->EsEfectoAgrupacion(QStringLiteral("REMESA"), QStringLiteral("2023;150;1")));
}

TEST_F(Efectos, SiguienteEfectoDeAgrupacion)
{
    // No range has been set yet, and the answer is 0 rather than a first number.
    EXPECT_EQ(MDEfectos->SiguienteEfectoAgrupacion(2024, QStringLiteral("PAGO")), 0);
    Parametros(QStringLiteral("RangoAgrupacionPagos = '500-599'"));
    // 499 and 600 lie just outside the range on either side. They do not count, so the first
    // grouping bill takes the lower bound, 500.
    Ejecutar(QStringLiteral("INSERT INTO PAGO (Ejercicio, NumeroEfecto, NumeroOrden, Importe) VALUES (2024, 499, 1, 12.5), "
                            "(2024, 600, 1, 2.5)"));
    EXPECT_EQ(MDEfectos->SiguienteEfectoAgrupacion(2024, QStringLiteral("pago")), 500);
    Ejecutar(QStringLiteral("INSERT INTO PAGO (Ejercicio, NumeroEfecto, NumeroOrden, Importe) VALUES (2023, 512, 1, 100.5), "
                            "(2024, 505, 1, -181.5)"));
    // The highest number in range over all years is 512, from 2023, so the next is 513; the gaps
    // below it are not filled.
    EXPECT_EQ(MDEfectos->SiguienteEfectoAgrupacion(2024, QStringLiteral("PAGO")), 513);
    // Numbers restarting every year: the other years' bills do not count.
    Parametros(QStringLiteral("RangoAgrupacionPagos = '500-599', ReinicioContadorEjercicio = 'SI'"));
    // For 2024 alone the highest in range is 505, which gives 506. 2025 has no bills and starts
    // again at 500.
    EXPECT_EQ(MDEfectos->SiguienteEfectoAgrupacion(2024, QStringLiteral("PAGO")), 506);
    EXPECT_EQ(MDEfectos->SiguienteEfectoAgrupacion(2025, QStringLiteral("PAGO")), 500);
    // The upper bound is not checked against the answer.
    Ejecutar(QStringLiteral("INSERT INTO PAGO (Ejercicio, NumeroEfecto, NumeroOrden) VALUES (2024, 599, 1)"));
    EXPECT_EQ(MDEfectos->SiguienteEfectoAgrupacion(2024, QStringLiteral("PAGO")), 600);
    // A range that is no pair of integers gives 0 and reaches no statement.
    Parametros(QStringLiteral("RangoAgrupacionCobros = '1-9 OR 1=1'"));
    EXPECT_EQ(MDEfectos->SiguienteEfectoAgrupacion(2024, QStringLiteral("COBRO")), 0);
    EXPECT_EQ(MDEfectos->SiguienteEfectoAgrupacion(2024, QStringLiteral("REMESA")), 0);
}

TEST_F(Efectos, ImporteYMonedaDelEfecto)
{
    // The doubled quote is SQL's way of writing one, so the stored abbreviation is L'E. The bills
    // below use currencies 2, 3 and 9, and 9 has no row in MONEDA.
    Ejecutar(QStringLiteral("INSERT INTO MONEDA (Codigo, Abreviatura, Decimales) VALUES (2, 'US$', 2), (3, 'L''E', 2)"));
    Ejecutar(QStringLiteral("INSERT INTO COBRO (Ejercicio, NumeroEfecto, NumeroOrden, Importe, Cambio, CodigoMoneda) VALUES "
                            "(2024, 1, 1, 100.5, 2.5, 2), (2024, 2, 1, -181.5, 0, 3), (2024, 3, 1, 12.5, 1, 9)"));
    DecimalesMonedaBase = 2;
    // The order matters, since the checks walk the three bills with Next and expect them by
    // number.
    auto q = Fila(QStringLiteral("SELECT * FROM COBRO ORDER BY NumeroEfecto"));
    // Through the one currency conversion, rounded to the base currency's decimals.
    EXPECT_DOUBLE_EQ(MDEfectos->ImporteEfectoAlCambio(q.get()), ModuloDatos->ValorAlCambio(100.5, 2.5, QString()));
    EXPECT_NE(MDEfectos->ImporteEfectoAlCambio(q.get()), 100.5);
    EXPECT_EQ(MDEfectos->AbreviaturaMonedaEfecto(q.get()), "US$");
    q->Next();
    // A rate of 0 counts as 1.
    EXPECT_DOUBLE_EQ(MDEfectos->ImporteEfectoAlCambio(q.get()), -181.5);
    EXPECT_EQ(MDEfectos->AbreviaturaMonedaEfecto(q.get()), "L'E");
    q->Next();
    // Currency 9 does not exist, and the abbreviation comes back empty.
    EXPECT_EQ(MDEfectos->AbreviaturaMonedaEfecto(q.get()), "");
}

TEST_F(Efectos, DireccionDePagoDeUnCobro)
{
    // Both accounts have addresses of their own, different from those of the invoices, so an
    // answer taken from the wrong table would show. Only the second has the nature 'Haber'.
    Ejecutar(QStringLiteral("INSERT INTO CUENTA (Codigo, Titulo, RazonSocial, Direccion, CodigoPostal, Poblacion, Provincia, Tipo) "
                            "VALUES ('4300000001', 'Cliente', 'Cliente SA', 'C/ Cuenta 1', '01001', 'Vitoria', 'Álava', ''), "
                            "('4000000001', 'Proveedor', 'Proveedor SL', 'C/ Prov 2', '48001', 'Bilbao', 'Bizkaia', 'Haber')"));
    // The bill's number leads to its invoice: 150 and 151 to the issued invoices of customers 7
    // and 8, 152 to a purchase invoice. The account of 153 has no row in CUENTA.
    Ejecutar(QStringLiteral("INSERT INTO COBRO (Ejercicio, NumeroEfecto, NumeroOrden, CodigoCuenta, Importe) VALUES "
                            "(2024, 150, 1, '4300000001', 100.5), (2024, 151, 1, '4300000001', 12.5), "
                            "(2024, 152, 1, '4000000001', 2.5), (2024, 153, 1, '4300000009', 2.5)"));
    Ejecutar(QStringLiteral("INSERT INTO FACTURA (NumeroFactura, CodigoCliente, Nombre, RazonSocial, Direccion, CodigoPostal, "
                            "Poblacion, Provincia) VALUES (150, 7, 'F7', 'Factura SA', 'C/ Factura 3', '20001', 'Donostia', "
                            "'Gipuzkoa'), (151, 8, 'F8', 'Otra SA', 'C/ Otra 4', '31001', 'Iruña', 'Navarra')"));
    // The purchase invoice is matched by NumeroDocumento 152, not by the supplier's own number
    // 'A-1'.
    Ejecutar(QStringLiteral("INSERT INTO FACTURAC (CodigoProveedor, NumeroFactura, Ejercicio, NumeroDocumento, Nombre, RazonSocial, "
                            "Direccion, CodigoPostal, Poblacion, Provincia) VALUES (3, 'A-1', 2024, 152, 'P3', 'Compra SL', "
                            "'C/ Compra 5', '26001', 'Logroño', 'La Rioja')"));
    // Customer 7 has an address of type 'Pago', while customer 8 has only one of type 'Envio',
    // which must not be taken for a payment address.
    Ejecutar(QStringLiteral("INSERT INTO DIRCCION (CodigoCliente, CodigoDireccion, Tipo, Nombre, RazonSocial, Direccion, "
                            "CodigoPostal, Poblacion, Provincia) VALUES (7, '1', 'Pago', 'Pagos', 'Pagos SA', 'C/ Pago 6', "
                            "'01002', 'Vitoria', 'Álava'), (8, '1', 'Envio', 'Envio', 'Envio SA', 'C/ Envio', '1', 'x', 'y')"));
    // The customer's payment address, not the invoice's.
    EXPECT_EQ(Textos(MDEfectos->DireccionPagoDocumento(QStringLiteral("2024/150/1"))),
              QStringList({"Pagos", "Pagos SA", "C/ Pago 6", "01002", "Vitoria", "Álava"}));
    // Without one, the invoice's; its account's nature (kept in the seventh element) stays.
    EXPECT_EQ(Textos(MDEfectos->DireccionPagoDocumento(QStringLiteral("2024/151/1"))).mid(0, 6),
              QStringList({"F8", "Otra SA", "C/ Otra 4", "31001", "Iruña", "Navarra"}));
    // A supplier's account: the purchase invoice of that document number.
    EXPECT_EQ(Textos(MDEfectos->DireccionPagoDocumento(QStringLiteral("2024/152/1"))).mid(0, 6),
              QStringList({"P3", "Compra SL", "C/ Compra 5", "26001", "Logroño", "La Rioja"}));
    // An account that does not exist, a receivable that does not, parts that are no numbers.
    const QStringList vacia(6, QString());
    // These are compared without cutting the list, so a failed search must give exactly six empty
    // texts and no seventh element.
    EXPECT_EQ(Textos(MDEfectos->DireccionPagoDocumento(QStringLiteral("2024/153/1"))), vacia);
    EXPECT_EQ(Textos(MDEfectos->DireccionPagoDocumento(QStringLiteral("2024/999/1"))), vacia);
    EXPECT_EQ(Textos(MDEfectos->DireccionPagoDocumento(QStringLiteral("2024/1' OR '1'='1/1"))), vacia);
}

TEST_F(Efectos, PagoDeUnaFacturaEmitidaNegativa)
{
    Ejecutar(QStringLiteral("INSERT INTO PAGO (Ejercicio, NumeroEfecto, NumeroOrden, Importe) VALUES "
                            "(2024, 7, 99, 12.5), (2024, 7, 100, 0), (2024, 7, 101, -181.5), (2024, 7, 102, 100.5)"));
    struct Caso
    {
        int orden;
        bool conGestion, sinGestion;
    };
    // With the setting on, the order must reach 100 and the amount must not be negative: 99 fails
    // on its order, 100 passes with an amount of 0, 101 fails with -181,5 and 103 has no row. With
    // the setting off, every one of these orders gives false.
    const Caso casos[] = {{99, false, false}, {100, true, false}, {101, false, false}, {102, true, false}, {103, false, false}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.orden);
        // The settings are rewritten twice for each order, and the PAGO rows inserted above stay
        // in place throughout.
        Parametros(QStringLiteral("GestionEfectosNegativos = 'SI'"));
        EXPECT_EQ(MDEfectos->EsPagoDeFacturaEmitida(2024, 7, c.orden), c.conGestion);
        Parametros(QStringLiteral("GestionEfectosNegativos = 'NO'"));
        EXPECT_EQ(MDEfectos->EsPagoDeFacturaEmitida(2024, 7, c.orden), c.sinGestion);
    }
}

TEST_F(Efectos, SituacionDeLosEfectosAgrupados)
{
    Parametros(QStringLiteral("RangoAgrupacionPagos = '500-599'"));
    // Bills 7 and 8 name 2024/512/1 in Referencia and so belong to grouping bill 512, whose amount
    // of 113 is their sum. Bill 9 names 513 and must keep its situation.
    Ejecutar(QStringLiteral("INSERT INTO PAGO (Ejercicio, NumeroEfecto, NumeroOrden, Situacion, Referencia, Importe) VALUES "
                            "(2024, 512, 1, 'Pagado', '', 113), (2024, 7, 1, 'Pendiente', '2024/512/1', 100.5), "
                            "(2024, 8, 1, 'Pendiente', '2024/512/1', 12.5), (2024, 9, 1, 'Pendiente', '2024/513/1', 2.5)"));
    TKRMTable pago;
    pago.SetTableName(QStringLiteral("PAGO"));
    ASSERT_TRUE(nucleo->AperturaTablaOK(&pago));
    // The method reads the key and the new situation from the current row, so the table has to
    // stand on 512 before the call.
    ASSERT_TRUE(pago.Locate(QStringLiteral("NumeroEfecto"), Variant(512)));
    EXPECT_TRUE(MDEfectos->CambiarSituacionEfectosAgrupados(&pago));
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT NumeroEfecto, Situacion FROM PAGO ORDER BY NumeroEfecto")),
              QStringList({"7|Pagado", "8|Pagado", "9|Pendiente", "512|Pagado"}));
    // A bill that is no grouping bill, and a table of other bills, change nothing.
    ASSERT_TRUE(pago.Locate(QStringLiteral("NumeroEfecto"), Variant(9)));
    // Bill 9 is outside the range 500-599. The call still returns true, as having nothing to hand
    // on is not a failure, and the count of 1 is bill 9 itself.
    pago.Edit();
    pago.FieldByName(QStringLiteral("Situacion"))->SetAsString(QStringLiteral("Devuelto"));
    pago.Post();
    EXPECT_TRUE(MDEfectos->CambiarSituacionEfectosAgrupados(&pago));
    EXPECT_EQ(PrimeraFilaEmpresa(QStringLiteral("SELECT COUNT(*) FROM PAGO WHERE Situacion = 'Devuelto'")), "1");
    // The columns name grouping bill 512, but the dataset is drawn from CUENTA. The table behind
    // the dataset decides whether anything is handed on, not the names of its columns.
    auto otra = Fila(QStringLiteral("SELECT 2024 AS Ejercicio, 512 AS NumeroEfecto, 1 AS NumeroOrden, 'Anulado' AS Situacion "
                                    "FROM CUENTA"));
    EXPECT_TRUE(MDEfectos->CambiarSituacionEfectosAgrupados(otra.get()));
    EXPECT_EQ(PrimeraFilaEmpresa(QStringLiteral("SELECT COUNT(*) FROM PAGO WHERE Situacion = 'Anulado'")), "0");
}

// When one gathered bill refuses the new situation, none of them takes it.
TEST_F(Efectos, SituacionDeTodosLosAgrupadosONinguno)
{
    Parametros(QStringLiteral("RangoAgrupacionCobros = '100-200'"));
    Ejecutar(QStringLiteral("DROP TABLE COBRO"));
    // The table is made again with a CHECK that lets every bill become 'Remesado' except number 8.
    // This makes the database itself refuse one of the two gathered bills.
    Ejecutar(QStringLiteral("CREATE TABLE COBRO (Ejercicio SMALLINT NOT NULL, NumeroEfecto INT NOT NULL, NumeroOrden SMALLINT NOT NULL, "
                            "Situacion VARCHAR(20) NULL, Referencia VARCHAR(30) NULL, Importe FLOAT NULL, "
                            "CONSTRAINT COBRO_Clave1 PRIMARY KEY (Ejercicio, NumeroEfecto, NumeroOrden), "
                            "CONSTRAINT CK_COBRO_Remesado CHECK (NumeroEfecto <> 8 OR Situacion <> 'Remesado'))"));
    // There is no column list, so the values depend on the column order of the CREATE TABLE above.
    // Bill 8 goes in as 'Remesable', which the CHECK allows.
    Ejecutar(QStringLiteral("INSERT INTO COBRO VALUES (2024, 150, 1, 'Remesado', '', 113), "
                            "(2024, 7, 1, 'Remesable', '2024/150/1', 100.5), (2024, 8, 1, 'Remesable', '2024/150/1', 12.5)"));
    auto grupo = Fila(QStringLiteral("SELECT * FROM COBRO WHERE NumeroEfecto = 150"));
    // The transaction is opened by the caller, not left to the method, so that the update of a
    // bill done before the refusal can still be undone.
    ASSERT_TRUE(nucleo->IniciarTransaccion());
    EXPECT_FALSE(MDEfectos->CambiarSituacionEfectosAgrupados(grupo.get()));
    // The failure is reported twice, by the false result and by this shared flag; the caller is
    // the one who then ends the transaction without its changes.
    EXPECT_TRUE(ErrorEnTransaccion);
    nucleo->FinalizarTransaccionSinCambiosSinConfirmar();
    // Bill 7 has no restriction of its own, so finding it still 'Remesable' shows that the whole
    // group was undone and not just bill 8.
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT NumeroEfecto, Situacion FROM COBRO ORDER BY NumeroEfecto")),
              QStringList({"7|Remesable", "8|Remesable", "150|Remesado"}));
}

TEST_F(Efectos, CobroContabilizadoPorSuSituacion)
{
    // The answer depends on the text alone, with no bill or table involved. These three situations
    // are the ones that mean not yet posted.
    for (const char *s : {"Pendiente Aceptar", "Remesable", "No Remesable"}) EXPECT_FALSE(MDEfectos->EsEfectoCobroContabilizado(QLatin1String(s)));
    // An empty situation counts as posted, so a caller must not read true as proof that the bill
    // has a situation.
    for (const char *s : {"Contabilizado", "Remesado", ""}) EXPECT_TRUE(MDEfectos->EsEfectoCobroContabilizado(QLatin1String(s)));
}

} // namespace
