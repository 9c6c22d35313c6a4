// The costing of an offer line's auxiliary route in the offer entry: the amount of operations
// and alternatives, the default price and stored amount of components, the route's computed
// prices, the margin lines (loading in one unit of work, evaluation, the buttons and the
// expression generator), the simulator and the line's cost price taken from its route.
#include "OclioferPrueba.h"

#include "genew/datos/KRMDatabase.h"
#include "genew/dialogos/Geneexpr.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "platform/ui/Edit.h"
#include "platform/ui/SpeedButton.h"

#include <QPixmap>
#include <QPlainTextEdit>
#include <QTabWidget>

namespace {

class CostesRuta : public FormularioOfertasCliente
{
protected:
    QStringList TablasMas() const override
    {
        // The base SetUp calls this while it creates its tables, so these exist before the rows
        // below are inserted.
        return FormularioOfertasCliente::TablasMas() + QStringList{QStringLiteral("PROCESO"),
                                                                   QStringLiteral("PROVEEDR"),
                                                                   QStringLiteral("OPERARIO")};
    }
    void SetUp() override
    {
        FormularioOfertasCliente::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Parametros rewrites the row, so the base fixture's values are repeated here along with
        // the two that switch on auxiliary routes and their price type.
        Parametros(QStringLiteral("Series = 'NO', TipoPrecio = 'Tarifa', Beneficio = 0, RutasAuxiliaresActivadas = 'SI', "
                                  "TipoPrecioRutasAuxiliares = 'Standard'"));
        // Three different percentages show which one ends up in which simple margin line, and 12.5
        // also brings a decimal into the generated expression.
        Ejecutar(QStringLiteral("UPDATE PARAGENE SET MargenBeneficioManoObra = 10, MargenBeneficioExternos = 5, "
                                "MargenBeneficioMaterial = 12.5"));
        TModuloDatos::RefrescarTabla(ModuloDatos->ParamGenerales);
        Ejecutar(QStringLiteral("INSERT INTO PROCESO (Codigo, Descripcion, TarifaCTS) VALUES ('TORNO', 'Torno CNC', 42.5)"));
        Ejecutar(QStringLiteral("INSERT INTO PROVEEDR (Codigo, Nombre) VALUES (7, 'Tratamientos Ruiz')"));
        Ejecutar(QStringLiteral("INSERT INTO OPERARIO (Codigo, Nombre) VALUES (3, 'Ana Gil')"));
        // The margin code contains a quote, so loading and lookups by code are tested with a value
        // that needs escaping.
        Ejecutar(QStringLiteral("INSERT INTO MARGEN (CodigoMargen, Descripcion, Tipo) VALUES ('M''1', 'Margen de montaje', 'Hoja Ruta Aux.')"));
        // One line is a formula over the route's components and the other is the bare variable,
        // which evaluates to whatever its Variable column holds.
        Ejecutar(QStringLiteral("INSERT INTO LMARGEN (CodigoMargen, Linea, Descripcion, Expresion) VALUES "
                                "('M''1', 1, 'Materiales', 'PrecioComponentes*10/100'), ('M''1', 2, 'Fijo', 'VARIABLE')"));
        Oferta(1234);
        LineaOferta(1234, 5);
        LineaOferta(1234, 6);
        Ejecutar(QStringLiteral("UPDATE LOFERTA SET TipoPrecio = 'Costo', PrecioCosto = 1, CodigoMargen = 'M''1' WHERE Linea = 5"));
        Ejecutar(QStringLiteral("UPDATE LOFERTA SET PrecioCosto = 4 WHERE Linea = 6"));
    }

    // The route code is empty, unlike the 'R' of RutaLinea, and the operations and components
    // below use the same empty code so that they belong to this route.
    void Ruta(const QString &documento, double lote)
    {
        Ejecutar(QStringLiteral("INSERT INTO RUTAAUX (NumeroDocumento, CodigoArticulo, CodigoRuta, CantidadLote) VALUES ('%1', 'TORNILLO', '', %2)")
                     .arg(documento)
                     .arg(lote));
    }
    // Writes an operation or, with OPALTAUX, an alternative to it. That table has a Linea column
    // more, so two placeholders expand to "Linea, " and "1, " there and to nothing for OPERAUX.
    // For an external operation `proceso` carries the supplier's code, for example "7", instead of
    // a process code.
    void Operacion(const QString &documento, int numero, const char *tipo, const char *unidad, double tp, double te, double precio,
                   double margen, const char *tabla = "OPERAUX", const char *proceso = "TORNO")
    {
        const bool alternativa = QLatin1String(tabla) == QLatin1String("OPALTAUX");
        Ejecutar(QStringLiteral("INSERT INTO %1 (NumeroDocumento, CodigoArticulo, CodigoRuta, NumeroOperacion, %2TipoOperacion, "
                                "UnidadTiempo, TiempoPreparacionPrev, TiempoEjecucionPrev, Precio, PorcentajeMargen, CodigoProceso, "
                                "CodigoOperario) VALUES ('%3', 'TORNILLO', '', %4, %5'%6', '%7', %8, %9, %10, %11, '%12', 3)")
                     .arg(QLatin1String(tabla), alternativa ? QStringLiteral("Linea, ") : QString(), documento)
                     .arg(numero)
                     .arg(alternativa ? QStringLiteral("1, ") : QString(), QLatin1String(tipo), QLatin1String(unidad))
                     .arg(tp)
                     .arg(te)
                     .arg(precio)
                     .arg(margen)
                     .arg(QLatin1String(proceso)));
    }
    // With quantity 1 the price and the amount are the same number, so one argument fills both.
    void Componente(const QString &documento, int secuencia, double importe)
    {
        Ejecutar(QStringLiteral("INSERT INTO COMPOAUX (NumeroDocumento, CodigoArticulo, CodigoRuta, NumeroSecuencia, CodigoComponente, "
                                "Cantidad, Precio, Importe) VALUES ('%1', 'TORNILLO', '', %2, 'TUERCA', 1, %3, %3)")
                     .arg(documento)
                     .arg(secuencia)
                     .arg(importe));
    }
    // `resultado` is the stored result and need not agree with the expression; cases use a
    // mismatch to tell a stored value from an evaluated one.
    void Margen(const QString &documento, int linea, const QString &expresion, double variable, double resultado = 0)
    {
        Ejecutar(QStringLiteral("INSERT INTO MARGNAUX (NumeroDocumento, Linea, Descripcion, Variable, Expresion, Resultado) "
                                "VALUES ('%1', %2, 'Margen %2', %3, '%4', %5)")
                     .arg(documento)
                     .arg(linea)
                     .arg(variable)
                     .arg(expresion)
                     .arg(resultado));
    }
    // Opens the offer on the line given.
    TfOCLIOFER &AbrirEnLinea(int linea)
    {
        // If the line is missing the walk stops at the end and the expectation below reports it,
        // since the form is then on another line and its route would be the wrong one.
        TfOCLIOFER &f = Abrir();
        f.Table2->First();
        while (!f.Table2->Eof() && f.Table2->FieldByName(QStringLiteral("Linea"))->AsInteger() != linea) f.Table2->Next();
        EXPECT_EQ(f.Table2->FieldByName(QStringLiteral("Linea"))->AsInteger(), linea);
        return f;
    }
    // Boxes are compared as numbers, so the checks do not hang on how the form formats them.
    double Numero(const QString &texto) { return ConvertirTextoEnReal(texto, QString()); }
    double Real(TDataSet *t, const char *campo) { return t->FieldByName(QString::fromLatin1(campo))->AsFloat(); }
    // Reads the stored rows rather than the form's dataset, one text per row with columns joined
    // by a bar. Decimals come with a comma, as in "1|Margen 1|2,5|VARIABLE|2,5".
    QStringList Margenes(const QString &documento)
    {
        return Filas(nucleo->Database, QStringLiteral("SELECT Linea, Descripcion, Variable, Expresion, Resultado FROM MARGNAUX "
                                                      "WHERE NumeroDocumento = '%1' ORDER BY Linea")
                                           .arg(documento));
    }
};

// Checks the cost of one article: preparation hours are shared over the batch, execution is added,
// and both are multiplied by the rate and raised by the margin. In the first row 2 / 100 + 0.5 =
// 0.52 hours, × 30 = 15.6, and 10 % more gives 17.16.
TEST_F(CostesRuta, ImporteDeUnaOperacionPorUnidadDeArticulo)
{
    struct Caso
    {
        const char *tipo, *unidad;
        double tp, te, precio, margen, lote, esperado;
    };
    // With "P/Hora" the execution value is units per hour, so 20 at a rate of 40 costs 40 / 20 =
    // 2. An external operation charges its price once per unit plus the shared preparation: 4 ×
    // 3.5 / 2 + 3.5 = 10.5. A batch of 0 is not divided by: (2 + 0.5) × 30 × 1.1 = 82.5.
    const Caso casos[] = {
        {"Interna", "Horas", 2, 0.5, 30, 10, 100, 17.16},
        {"Interna", "Horas", 2, 0.5, 30, 10, 0, 82.5}, // without a batch the whole preparation
        {"Interna", "P/Hora", 0, 20, 40, 0, 100, 2},
        {"Interna", "P/Hora", 0, 0, 40, 0, 100, 0},    // no units an hour: no execution
        {"Interna", "Horas", 3, 2, 0, 50, 1, 0},       // no rate
        {"Externa", "Horas", 0, 0, 3.5, 0, 100, 3.5},
        {"Externa", "P/Hora", 0, 7, 3.5, 0, 100, 3.5}, // the unit plays no part
        {"Externa", "Horas", 4, 0, 3.5, 0, 2, 10.5},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2 Tp %3 Te %4 P %5 L %6").arg(QLatin1String(c.tipo), QLatin1String(c.unidad)).arg(c.tp).arg(c.te).arg(c.precio).arg(c.lote).toStdString());
        // The offer lines stay between rounds; the route and its operation are rewritten, so the
        // previous round's rows must go first.
        for (const char *t : {"RUTAAUX", "OPERAUX"}) Ejecutar(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        Ruta(QStringLiteral("1234/5"), c.lote);
        Operacion(QStringLiteral("1234/5"), 10, c.tipo, c.unidad, c.tp, c.te, c.precio, c.margen);
        TfOCLIOFER &f = AbrirEnLinea(5);
        ASSERT_FALSE(TModuloDatos::EsTablaVacia(f.Table12));
        EXPECT_NEAR(f.ImporteOperacionRutaAuxiliar(f.Table12), c.esperado, 1e-9);
        // The dataset's amount field must agree with the direct call, since the route's totals are
        // checked against the same figures elsewhere.
        EXPECT_NEAR(Real(f.Table12, "Importe"), c.esperado, 1e-9);
        // Abrir would overwrite the pointer on the next round and this form would stay alive
        // beside the new one.
        delete forma.data();
    }
}

// The expected cost is 17.16 internal + 3.5 external + 3.7 components + 1.5 margins = 25.86. Were
// the alternative's 99 or the other line's 1000 counted, the total would be far off.
TEST_F(CostesRuta, LaRutaSumaComponentesOperacionesYMargenesPeroNoAlternativas)
{
    Ruta(QStringLiteral("1234/5"), 100);
    Operacion(QStringLiteral("1234/5"), 10, "Interna", "Horas", 2, 0.5, 30, 10);
    Operacion(QStringLiteral("1234/5"), 20, "Externa", "Horas", 0, 0, 3.5, 0, "OPERAUX", "7");
    // An alternative of 10 shows its amount but is never costed.
    Operacion(QStringLiteral("1234/5"), 10, "Externa", "Horas", 0, 0, 99, 0, "OPALTAUX", "7");
    Componente(QStringLiteral("1234/5"), 10, 3.7);
    // The expression would give 1 but the stored result is 1.5, and 1.5 is what the route adds:
    // opening the form sums stored results and does not evaluate them again.
    Margen(QStringLiteral("1234/5"), 1, QStringLiteral("1"), 0, 1.5);
    // Rows of another line's route are not this route's.
    Componente(QStringLiteral("1234/6"), 10, 1000);
    TfOCLIOFER &f = AbrirEnLinea(5);
    EXPECT_EQ(f.Table11->FieldByName(QStringLiteral("DescripcionArticulo"))->AsString(), QStringLiteral("Tornillo M8"));
    EXPECT_NEAR(Real(f.Table11, "PrecioOperacionesInt"), 17.16, 1e-9);
    EXPECT_NEAR(Real(f.Table11, "PrecioOperacionesExt"), 3.5, 1e-9);
    EXPECT_NEAR(Real(f.Table11, "PrecioOperaciones"), 20.66, 1e-9);
    EXPECT_NEAR(Real(f.Table11, "PrecioComponentes"), 3.7, 1e-9);
    EXPECT_NEAR(Real(f.Table11, "PrecioMargenes"), 1.5, 1e-9);
    EXPECT_NEAR(Real(f.Table11, "PrecioCosto"), 25.86, 1e-9);
    // The route row was written without a margin code, so this one comes from the offer line.
    EXPECT_EQ(f.Table11->FieldByName(QStringLiteral("CodigoMargen"))->AsString(), QStringLiteral("M'1"));
    EXPECT_EQ(f.Table11->FieldByName(QStringLiteral("DescripcionMargen"))->AsString(), QStringLiteral("Margen de montaje"));
    // The operation's process, supplier and operator.
    f.Table12->First();
    EXPECT_EQ(f.Table12->FieldByName(QStringLiteral("DescripcionProceso"))->AsString(), QStringLiteral("Torno CNC"));
    EXPECT_EQ(f.Table12->FieldByName(QStringLiteral("NombreOperario"))->AsString(), QStringLiteral("Ana Gil"));
    // The alternatives shown are those of the current operation, 10, on which First() has just
    // placed the dataset.
    ASSERT_FALSE(TModuloDatos::EsTablaVacia(f.Table14));
    EXPECT_NEAR(Real(f.Table14, "Importe"), 99, 1e-9);
    // The description depends on the operation type: for an external one, code 7 is looked up
    // among the suppliers, for an internal one the code is a process.
    EXPECT_EQ(f.Table14->FieldByName(QStringLiteral("DescripcionProceso"))->AsString(), QStringLiteral("Tratamientos Ruiz"));
    f.Table12->Next();
    EXPECT_EQ(f.Table12->FieldByName(QStringLiteral("DescripcionProceso"))->AsString(), QStringLiteral("Tratamientos Ruiz"));
}

TEST_F(CostesRuta, SinLineaDeOfertaLaOperacionNoTieneImporte)
{
    Ruta(QStringLiteral("1234/5"), 1);
    Operacion(QStringLiteral("1234/5"), 10, "Externa", "Horas", 0, 0, 3.5, 0);
    TfOCLIOFER &f = AbrirEnLinea(5);
    // The line is deleted behind the open form. Without it the amount must be null and not 0,
    // which would read as a free operation; with the line present it would be 3.5.
    Ejecutar(QStringLiteral("DELETE FROM LOFERTA WHERE Linea = 5"));
    TModuloDatos::RefrescarTabla(f.Table12);
    EXPECT_TRUE(f.Table12->FieldByName(QStringLiteral("Importe"))->IsNull());
}

TEST_F(CostesRuta, ImporteYPrecioPorDefectoDeUnComponente)
{
    // Quantity by price plus the margin percentage, rounded to two decimals: 3 × 1.2345 = 3.7035
    // gives 3.70, and 2 × 4.5 × 1.10 gives 9.90. The function is static, so no form is open yet.
    EXPECT_DOUBLE_EQ(TfOCLIOFER::ImporteComponenteRutaAuxiliar(3, 1.2345, 0), 3.70);
    EXPECT_DOUBLE_EQ(TfOCLIOFER::ImporteComponenteRutaAuxiliar(2, 4.5, 10), 9.90);
    EXPECT_DOUBLE_EQ(TfOCLIOFER::ImporteComponenteRutaAuxiliar(0, 4.5, 10), 0);

    // From here to the stock movement each price source gets its own value, so a lookup in the
    // wrong table cannot pass by coincidence.
    Ejecutar(QStringLiteral("UPDATE ARTICULO SET PrecioStandard = 4.5, CodigoCliente = 5, CodigoProveedor = 7 WHERE Codigo = 'TUERCA'"));
    Ejecutar(QStringLiteral("INSERT INTO CLIEARTI (CodigoCliente, CodigoArticulo, PrecioVenta) VALUES (5, 'TUERCA', 6.25)"));
    Ejecutar(QStringLiteral("INSERT INTO PROVARTI (CodigoProveedor, CodigoArticulo, PrecioCompra) VALUES (7, 'TUERCA', 3.75)"));
    Ejecutar(QStringLiteral("INSERT INTO ENTRADA (NumeroRegistro, Cambio) VALUES (1, 1)"));
    // The receipt line has a 50 % discount, yet the last purchase price expected below is 8, the
    // price before discount.
    Ejecutar(QStringLiteral("INSERT INTO LENTRADA (NumeroRegistro, Linea, CodigoArticulo, Cantidad, Precio, Dto1) VALUES (1, 1, 'TUERCA', 10, 8, 50)"));
    // The movement's own price is 4 and its average price 4.25; "Medio" must return the second.
    Ejecutar(QStringLiteral("INSERT INTO MOVIMTO (Numero, CodigoArticulo, Fecha, Hora, TipoMovimiento, Cantidad, Precio, "
                            "NumeroDocumento, LineaDocumento, PrecioMedio) VALUES (1, 'TUERCA', '2026-10-01', '10:00', 'EC', 10, 4, '1', '1', 4.25)"));
    TfOCLIOFER &f = AbrirEnLinea(5);
    struct Caso
    {
        const char *codigo, *tipo;
        double esperado;
    };
    // An unknown article costs 0 whichever of these three sources is asked. The code with a quote
    // gives 0 as well, which requires it to be escaped in the query.
    const Caso casos[] = {
        {"TUERCA", "Standard", 4.5},   {"TUERCA", "Tarifa", 6.25},     {"TUERCA", "Proveedor", 3.75},
        {"TUERCA", "Ult.Compra", 8},   {"TUERCA", "Medio", 4.25},        {"NOEXISTE", "Standard", 0},
        {"NOEXISTE", "Tarifa", 0},     {"NOEXISTE", "Proveedor", 0},  {"TU'ERCA", "Standard", 0},
    };
    for (const Caso &c : casos)
        EXPECT_DOUBLE_EQ(f.PrecioComponenteRutaAuxiliar(QString::fromLatin1(c.codigo), QString::fromLatin1(c.tipo)), c.esperado)
            << c.codigo << ' ' << c.tipo;
}

TEST_F(CostesRuta, CargarMargenesSustituyeLasLineasDelDocumento)
{
    Margen(QStringLiteral("1234/5"), 9, QStringLiteral("1"), 0, 1);
    Margen(QStringLiteral("1234/6"), 1, QStringLiteral("1"), 0, 1);
    TfOCLIOFER &f = AbrirEnLinea(5);
    f.CargarMargenesRutaAuxiliar(QStringLiteral("M'1"), QStringLiteral("1234/5"));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    // Loading copies description and expression and leaves variable and result at 0; evaluating is
    // a separate step, done by RecalcularMargenesRutaAuxiliar. No route row exists in this case,
    // and none is needed to load.
    EXPECT_EQ(Margenes(QStringLiteral("1234/5")),
              (QStringList{QStringLiteral("1|Materiales|0|PrecioComponentes*10/100|0"), QStringLiteral("2|Fijo|0|VARIABLE|0")}));
    // The simple margins: the three lines of the general percentages.
    f.CargarMargenesRutaAuxiliar(QStringLiteral("Simple"), QStringLiteral("1234/5"));
    // "Simple" is not a row of MARGEN but a reserved code that builds the lines from the
    // percentages of PARAGENE. The 12.5 is written as "12,5", the form the expression evaluator
    // has to accept later.
    EXPECT_EQ(Margenes(QStringLiteral("1234/5")),
              (QStringList{QStringLiteral("1|Operaciones internas|0|PrecioOperacionesInternas*10/100|0"),
                           QStringLiteral("2|Operaciones externas|0|PrecioOperacionesExternas*5/100|0"),
                           QStringLiteral("3|Materiales|0|PrecioComponentes*12,5/100|0")}));
    // No code: nothing changes; another document keeps its lines.
    f.CargarMargenesRutaAuxiliar(QString(), QStringLiteral("1234/5"));
    EXPECT_EQ(Margenes(QStringLiteral("1234/5")).size(), 3);
    EXPECT_EQ(Margenes(QStringLiteral("1234/6")).size(), 1);
    // A document with a quote is a document like any other.
    f.CargarMargenesRutaAuxiliar(QStringLiteral("M'1"), QStringLiteral("12'4/5"));
    // Both lines of M'1 arrive under a document number that itself contains a quote.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM MARGNAUX WHERE NumeroDocumento = '12''4/5'")), QStringLiteral("2"));
}

TEST_F(CostesRuta, SiLaInsercionFallaLasLineasAnterioresSeQuedan)
{
    Margen(QStringLiteral("1234/5"), 9, QStringLiteral("1"), 0, 1);
    TfOCLIOFER &f = AbrirEnLinea(5);
    // A margin table whose lines cannot be read: the insertion fails after the deletion.
    Ejecutar(QStringLiteral("DROP TABLE LMARGEN"));
    // The new table has the margin code but no line columns, so the old lines are deleted and then
    // the insertion fails, which is the moment where a half-done change could remain.
    Ejecutar(QStringLiteral("CREATE TABLE LMARGEN (CodigoMargen VARCHAR(20))"));
    dialogos.clear();
    f.CargarMargenesRutaAuxiliar(QStringLiteral("M'1"), QStringLiteral("1234/5"));
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|No ha sido posible actualizar los márgenes.")});
    EXPECT_EQ(Margenes(QStringLiteral("1234/5")), QStringList{QStringLiteral("9|Margen 9|0|1|1")});
    EXPECT_FALSE(nucleo->Database->InTransaction());
    // Inside another unit of work the failure marks it, and its owner takes everything back.
    ASSERT_TRUE(nucleo->IniciarTransaccion());
    dialogos.clear();
    f.CargarMargenesRutaAuxiliar(QStringLiteral("M'1"), QStringLiteral("1234/5"));
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|No ha sido posible actualizar los márgenes.")});
    // The failure is left in a global flag while the transaction stays open for its owner to
    // close.
    EXPECT_TRUE(ErrorEnTransaccion);
    EXPECT_TRUE(nucleo->Database->InTransaction());
    EXPECT_FALSE(nucleo->IntentarFinalizarTransaccionOK());
    EXPECT_EQ(Margenes(QStringLiteral("1234/5")), QStringList{QStringLiteral("9|Margen 9|0|1|1")});
}

TEST_F(CostesRuta, LosMargenesSeEvaluanYElCostoPasaALaLineaDeCosto)
{
    Ruta(QStringLiteral("1234/5"), 1);
    Ruta(QStringLiteral("1234/6"), 1);
    Componente(QStringLiteral("1234/5"), 10, 20);
    Componente(QStringLiteral("1234/5"), 20, 30);
    Componente(QStringLiteral("1234/6"), 10, 30);
    Margen(QStringLiteral("1234/5"), 1, QStringLiteral("PrecioComponentes*10/100"), 0);
    Margen(QStringLiteral("1234/5"), 2, QStringLiteral("VARIABLE"), 7);
    // An expression that cannot be evaluated, stored with an old result of 5 so that the change to
    // 0 is visible.
    Margen(QStringLiteral("1234/5"), 3, QStringLiteral("(2"), 0, 5);
    TfOCLIOFER &f = AbrirEnLinea(5);
    // Each margin line's post carries the cost to the line, as the route rows' posting does.
    int despuesDeGrabar = 0;
    // This replaces whatever handler the form had on the dataset, so the count and the cost update
    // come from this lambda alone.
    f.Table15->AfterPost = [&](TDataSet *) {
        ++despuesDeGrabar;
        f.ActualizarPrecioCostoLineaDesdeRuta();
    };
    // Expected results over components of 20 + 30 = 50: 50 × 10 / 100 = 5, then the variable 7,
    // then 0 for the broken expression, which raises no failure and is posted like the others.
    f.RecalcularMargenesRutaAuxiliar();
    EXPECT_EQ(despuesDeGrabar, 3);
    EXPECT_EQ(Margenes(QStringLiteral("1234/5")),
              (QStringList{QStringLiteral("1|Margen 1|0|PrecioComponentes*10/100|5"), QStringLiteral("2|Margen 2|7|VARIABLE|7"),
                           QStringLiteral("3|Margen 3|0|(2|0")}));
    // The recalculation leaves the dataset on the last margin line.
    EXPECT_EQ(f.Table15->FieldByName(QStringLiteral("Linea"))->AsInteger(), 3);
    EXPECT_DOUBLE_EQ(f.TotalMargenesRutaAuxiliar(), 12);
    // A "Costo" line takes its route's cost: components 50 and margins 12.
    EXPECT_EQ(Valor(QStringLiteral("SELECT PrecioCosto FROM LOFERTA WHERE Linea = 5")), QStringLiteral("62"));
    // The cost was posted and the offer line is not left in edit state, so moving to another line
    // later has nothing pending.
    EXPECT_EQ(f.Table2->State(), TDataSetState::dsBrowse);
    EXPECT_NEAR(Real(f.Table11, "PrecioCosto"), 62, 1e-9);
    EXPECT_NEAR(Real(f.Table11, "PrecioMargenes"), 12, 1e-9);
    // Nothing changed: the line is left alone.
    Ejecutar(QStringLiteral("UPDATE LOFERTA SET Precio = 99 WHERE Linea = 5"));
    // The route still costs 62 and the line already holds 62. The price of 99 was written behind
    // the form, so an unneeded edit and post of the line could replace it.
    f.ActualizarPrecioCostoLineaDesdeRuta();
    EXPECT_EQ(Valor(QStringLiteral("SELECT Precio FROM LOFERTA WHERE Linea = 5")), QStringLiteral("99"));
    // A line of another price type keeps its cost.
    f.Table2->Next();
    ASSERT_EQ(f.Table2->FieldByName(QStringLiteral("Linea"))->AsInteger(), 6);
    f.ActualizarPrecioCostoLineaDesdeRuta();
    EXPECT_EQ(Valor(QStringLiteral("SELECT PrecioCosto FROM LOFERTA WHERE Linea = 6")), QStringLiteral("4"));
}

// Posting a margin line evaluates its expression with the line's own variable: 2.5 + 40 / 4 =
// 12.5.
TEST_F(CostesRuta, UnaLineaEditadaGuardaElValorDeSuExpresion)
{
    Ruta(QStringLiteral("1234/5"), 1);
    Componente(QStringLiteral("1234/5"), 10, 40);
    Margen(QStringLiteral("1234/5"), 1, QStringLiteral("VARIABLE+PrecioComponentes/4"), 1);
    TfOCLIOFER &f = AbrirEnLinea(5);
    ASSERT_FALSE(TModuloDatos::EsTablaVacia(f.Table15));
    f.Table15->Edit();
    f.Table15->FieldByName(QStringLiteral("Variable"))->SetAsFloat(2.5);
    // A result typed by hand does not survive the post; 1000 is there to prove that it is
    // overwritten.
    f.Table15->FieldByName(QStringLiteral("Resultado"))->SetAsFloat(1000);
    f.Table15->Post();
    EXPECT_EQ(Margenes(QStringLiteral("1234/5")), QStringList{QStringLiteral("1|Margen 1|2,5|VARIABLE+PrecioComponentes/4|12,5")});

    // The expression generator over the route's variables writes the line's expression.
    QStringList variables;
    QString escrita = QStringLiteral("PrecioComponentes*2");
    // The hook runs when a modal form is shown, and here it writes the expression and presses
    // accept as a user would. The cast leaves any other modal form untouched.
    TForm::AlMostrarModal() = [&](TForm &d) {
        if (auto *g = qobject_cast<TfGENEEXPR *>(&d)) {
            variables = g->ListaVariables;
            g->MemoExpresion->setPlainText(escrita);
            g->pbAceptarClick(g->pbAceptar);
        }
    };
    f.DBGrid5EditButtonClick(f.DBGrid5);
    // The hook is static and its lambda holds references to this case's locals, so it must be
    // removed before they go out of scope.
    TForm::AlMostrarModal() = nullptr;
    // These are the names an expression may use, in the order offered; the generated simple
    // margins are written with the last three.
    EXPECT_EQ(variables, (QStringList{QStringLiteral("VARIABLE"), QStringLiteral("PrecioOperacionesInternas"),
                                      QStringLiteral("PrecioOperacionesExternas"), QStringLiteral("PrecioComponentes")}));
    // The button writes the expression into the line but does not post it. The post that follows
    // evaluates it: 40 × 2 = 80.
    ASSERT_EQ(f.Table15->State(), TDataSetState::dsEdit);
    f.Table15->Post();
    EXPECT_EQ(Margenes(QStringLiteral("1234/5")), QStringList{QStringLiteral("1|Margen 1|2,5|PrecioComponentes*2|80")});
}

TEST_F(CostesRuta, ActualizarMargenesPreguntaYCargaLosDeLaLinea)
{
    Ruta(QStringLiteral("1234/5"), 1);
    Componente(QStringLiteral("1234/5"), 10, 50);
    Margen(QStringLiteral("1234/5"), 9, QStringLiteral("1"), 0, 1);
    TfOCLIOFER &f = AbrirEnLinea(5);
    respuestas = {QStringLiteral("NO")};
    dialogos.clear();
    f.pbRefrescar_MargenesClick(f.pbRefrescar_Margenes);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("C|¿Desea actualizar los márgenes de la ruta auxiliar?")});
    EXPECT_EQ(Margenes(QStringLiteral("1234/5")).size(), 1);
    respuestas = {QStringLiteral("SI")};
    f.pbRefrescar_MargenesClick(f.pbRefrescar_Margenes);
    // The button loads and then evaluates, unlike the bare load: 50 × 10 / 100 = 5, while "Fijo"
    // stays at 0 because its variable is 0.
    EXPECT_EQ(Margenes(QStringLiteral("1234/5")),
              (QStringList{QStringLiteral("1|Materiales|0|PrecioComponentes*10/100|5"), QStringLiteral("2|Fijo|0|VARIABLE|0")}));
    respuestas = {QStringLiteral("SI")};
    f.pbRefrescar_MargenesSimpleClick(f.pbRefrescar_MargenesSimple);
    // The comma in the generated expression is read as a decimal: 50 × 12.5 / 100 = 6.25. If fewer
    // than three lines were loaded, value(2) would give an empty text and the comparison would
    // fail cleanly.
    EXPECT_EQ(Margenes(QStringLiteral("1234/5")).value(2), QStringLiteral("3|Materiales|0|PrecioComponentes*12,5/100|6,25"));
    // A line without margin table or without route asks nothing.
    f.Table2->Next();
    dialogos.clear();
    f.pbRefrescar_MargenesClick(f.pbRefrescar_Margenes);
    f.pbRefrescar_MargenesSimpleClick(f.pbRefrescar_MargenesSimple);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

// Unit figures are 0.1 × 30 = 3 internal, 2 external and 5 components, so 10 before margins;
// margins of 1 + 1.5 = 2.5 make 12.5, and a quantity of 10 makes 125.
TEST_F(CostesRuta, ElSimuladorMultiplicaElCosteUnitarioPorLaCantidad)
{
    Ruta(QStringLiteral("1234/5"), 1);
    Operacion(QStringLiteral("1234/5"), 10, "Interna", "Horas", 0, 0.1, 30, 0);
    Operacion(QStringLiteral("1234/5"), 20, "Externa", "Horas", 0, 0, 2, 0, "OPERAUX", "7");
    Componente(QStringLiteral("1234/5"), 10, 5);
    // Both margin lines are stored with result 0, so the 2.5 expected in the margin box can come
    // only from evaluating them when the button is pressed.
    Margen(QStringLiteral("1234/5"), 1, QStringLiteral("1"), 0);
    Margen(QStringLiteral("1234/5"), 2, QStringLiteral("VARIABLE"), 1.5);
    TfOCLIOFER &f = AbrirEnLinea(5);
    // The grid on the first line: the margin box still shows them all.
    f.Table15->First();
    f.editCantidadSimulador->setText(QStringLiteral("10"));
    dialogos.clear();
    f.pbAplicar_SimularClick(f.pbAplicar_Simular);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    // Each box with its expected number. The list is used again at the end to check that the same
    // twelve boxes are emptied.
    const std::pair<TEdit *, double> cajas[] = {
        {f.editOperacionesIntUni, 3}, {f.editOperacionesExtUni, 2}, {f.editComponentesUni, 5},  {f.editSubtotalUni, 10},
        {f.editMargenUni, 2.5},       {f.editTotalUni, 12.5},       {f.editOperacionesIntTot, 30}, {f.editOperacionesExtTot, 20},
        {f.editComponentesTot, 50},   {f.editSubtotalTot, 100},     {f.editMargenTot, 25},      {f.editTotalTot, 125}};
    for (const auto &[caja, valor] : cajas) EXPECT_DOUBLE_EQ(Numero(caja->text()), valor) << caja->objectName().toStdString();
    // Pictures of the two pages are saved just when this environment variable names a folder; the
    // checks before and after do not depend on it.
    const QString capturas = QString::fromLocal8Bit(qgetenv("KRM_CAPTURAS"));
    if (!capturas.isEmpty()) {
        // The simulator's page whole: its quantity row and its group of boxes, which the
        // panel's height may cut.
        f.PageControl3->setCurrentWidget(f.TabSimulador);
        if (auto *grupo = f.TabSimulador->findChild<QWidget *>(QStringLiteral("GroupBoxCostes"))) {
            // The size is taken from the group's far corner plus 8 pixels, not from the visible
            // panel.
            QPixmap pagina(grupo->geometry().right() + 8, grupo->geometry().bottom() + 8);
            pagina.fill(f.TabSimulador->palette().window().color());
            // Only the strip above the group is drawn from the page; the group is then rendered by
            // itself at its own position, so it comes out whole even where the page would clip it.
            f.TabSimulador->render(&pagina, QPoint(), QRegion(0, 0, pagina.width(), grupo->geometry().top()));
            grupo->render(&pagina, grupo->geometry().topLeft());
            pagina.save(capturas + QStringLiteral("/simulador.png"));
        }
        f.Table15->First();
        f.PageControl3->setCurrentWidget(f.TabTablaMargenes);
        f.TabTablaMargenes->grab().save(capturas + QStringLiteral("/margenes.png"));
    }
    // A quantity that is not a number warns and empties every box.
    f.editCantidadSimulador->setText(QStringLiteral("diez"));
    f.pbAplicar_SimularClick(f.pbAplicar_Simular);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡El valor de Cantidad es incorrecto! Repita por favor.")});
    // Old totals left beside a rejected quantity would look like its result, so the unit boxes are
    // cleared as well as the totals.
    for (const auto &[caja, valor] : cajas) EXPECT_TRUE(caja->text().isEmpty()) << caja->objectName().toStdString();
}

TEST_F(CostesRuta, UnNuevoLoteRecalculaElCostoSiHayPreparacion)
{
    // The batch starts at 1, where the operation would cost 2 × 10 / 1 + 10 = 30.
    Ruta(QStringLiteral("1234/5"), 1);
    Operacion(QStringLiteral("1234/5"), 10, "Externa", "Horas", 2, 0, 10, 0, "OPERAUX", "7");
    TfOCLIOFER &f = AbrirEnLinea(5);
    f.Table11->Edit();
    // The snapshot is taken before the field is changed, so it keeps the old batch for the form to
    // compare with when the row is posted.
    f.DatosAnteriores11 = ModuloDatos->GuardaValoresAnterioresRegistro(f.Table11);
    f.Table11->FieldByName(QStringLiteral("CantidadLote"))->SetAsFloat(4);
    f.Table11->Post();
    // 2 × 10 / 4 + 10.
    EXPECT_EQ(Valor(QStringLiteral("SELECT PrecioCosto FROM LOFERTA WHERE Linea = 5")), QStringLiteral("15"));
    // Without preparation times a new batch leaves the cost alone.
    Ejecutar(QStringLiteral("UPDATE OPERAUX SET TiempoPreparacionPrev = 0"));
    // With no preparation the route costs 10 for any batch, so a stored cost of 1 reveals whether
    // the post recalculates: it would turn into 10.
    Ejecutar(QStringLiteral("UPDATE LOFERTA SET PrecioCosto = 1 WHERE Linea = 5"));
    // The cost was changed behind the form, so the line is read again before the next post can
    // compare against it.
    TModuloDatos::RefrescarTabla(f.Table2);
    f.Table11->Edit();
    f.DatosAnteriores11 = ModuloDatos->GuardaValoresAnterioresRegistro(f.Table11);
    f.Table11->FieldByName(QStringLiteral("CantidadLote"))->SetAsFloat(8);
    f.Table11->Post();
    EXPECT_EQ(Valor(QStringLiteral("SELECT PrecioCosto FROM LOFERTA WHERE Linea = 5")), QStringLiteral("1"));
}

} // namespace
