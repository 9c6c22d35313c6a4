// The on-screen cost simulation: the exploded structure with its quantities, the costing of
// materials, internal and outside operations, alternatives, the view options, a structure that
// contains itself, and the checks of the boxes.
#include "AlmamoduPrueba.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/RegistroFormularios.h"
#include "genew/rutinas/GenerutiRedondeo.h"
#include "platform/db/Field.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/Panel.h"
#include "production/Prodmodu.h"
#include "warehouse/Prodvsup.h"

#include <QMetaObject>
#include <QMouseEvent>
#include <QPointer>
#include <QRadioButton>

namespace {

// One row of the work table, by the columns the tests read.
struct Fila
{
    // Nivel has one dot per level below the top ("1", ".2", "..3") and is empty on operation rows.
    // Codigo keeps the blanks that indent it in the grid, so comparisons either trim it or spell
    // the blanks out.
    QString Nivel, Codigo, Descripcion, Observacion, CantidadTiempo, OpAlternativa, EsDesperdicio;
    // Cantidad changes meaning with the row: units for a component, hours of execution for an
    // internal operation, lots or pieces for an outside one.
    double Cantidad = 0, Precio = 0, Importe = 0, TiempoPreparacion = 0;
    int Secuencia = 0;
};

// SetUp seeds a small product structure, Abrir builds the form and applies an article, and the
// form writes its result to the work table Temporal. Filas and Buscar read that table whole,
// Visibles and IrALinea through the view filter. All four move the table's cursor, which matters
// because choosing an alternative acts on the current row.
class Simulacion : public ModuloAlmacen
{
protected:
    void SetUp() override
    {
        ModuloAlmacen::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // These tables must open before the SQL here and in the tests writes to several of them.
        // The name streamed into the ASSERT tells which one failed.
        for (const char *tabla : {"RUTA", "OPERALT", "OPERARIO", "CODIGOOP", "PROVEEDR", "MONEDA", "PROVOPE", "PROVOPER"})
        {
            TKRMTable t;
            t.SetTableName(QString::fromLatin1(tabla));
            ASSERT_TRUE(nucleo->AperturaTablaOK(&t)) << tabla;
        }
        // This row supplies the standard activity that a new form shows (100) and leaves waste out
        // of the cost. It is written before the production module is created again below.
        Ejecutar(QStringLiteral("INSERT INTO PARAPROD (IdRegistro, ActividadStandard, IncluirDesperdicioEnCoste) VALUES (1, 100, 'NO')"));
        delete MDProduccion;
        MDProduccion = new TMDProduccion(QCoreApplication::instance());
        MDProduccion->ModuloDatosCreate(MDProduccion);

        // CONJ (route "") = 3 SUB ("Conjunto", 10 % defectives) + 4 TORN + 1 RECORTE (waste);
        // SUB = 2 PIEZA. Standard prices: PIEZA 5, TORN 2, RECORTE 0.5, SUB 100.
        Articulo(QStringLiteral("CONJ"), QStringLiteral("Conjunto final"), 0, 0);
        Articulo(QStringLiteral("SUB"), QStringLiteral("Subconjunto"), 100, 10);
        Articulo(QStringLiteral("PIEZA"), QStringLiteral("Pieza torneada"), 5, 0);
        Articulo(QStringLiteral("TORN"), QStringLiteral("Tornillo"), 2, 0);
        Articulo(QStringLiteral("RECORTE"), QStringLiteral("Recorte de chapa"), 0.5, 0);
        Ruta(QStringLiteral("CONJ"), QString());
        Ruta(QStringLiteral("SUB"), QString());
        Componente(QStringLiteral("CONJ"), 10, QStringLiteral("SUB"), 3, QStringLiteral("Conjunto"));
        Componente(QStringLiteral("CONJ"), 20, QStringLiteral("TORN"), 4, QStringLiteral("Pieza"));
        Componente(QStringLiteral("CONJ"), 30, QStringLiteral("RECORTE"), 1, QStringLiteral("Desperdicio"));
        Componente(QStringLiteral("SUB"), 10, QStringLiteral("PIEZA"), 2, QStringLiteral("Pieza"));
        // The two tariffs differ so that a test can tell which one was applied. The abbreviation
        // matters too: operation rows are found by it, as in "10 / MON".
        Ejecutar(QStringLiteral("INSERT INTO PROCESO (Codigo, Descripcion, Abreviatura, TarifaCTS, TarifaCVS) "
                                "VALUES ('MONT', 'Montaje', 'MON', 30, 40)"));
        // The operator's 10 an hour is added to the process tariff on operations that name
        // operator 1: 30 + 10 = 40 with CTS.
        Ejecutar(QStringLiteral("INSERT INTO OPERARIO (Codigo, Nombre, TarifaHoraria) VALUES (1, 'Ana', 10)"));
        dialogos.clear();
    }

    void TearDown() override
    {
        // The form is destroyed first, then the production module, and the base fixture last, the
        // reverse of how SetUp built them.
        delete forma.data();
        delete MDProduccion;
        ModuloAlmacen::TearDown();
    }

    // Gives an SQL string literal with its inner quotes doubled, so O'NEIL becomes 'O''NEIL'. The
    // argument is copied first because replace changes the string in place.
    static QString Literal(const QString &t) { return u'\'' + QString(t).replace(u'\'', QLatin1String("''")) + u'\''; }

    // Each later arg call fills the lowest marker still left, so the calls must keep the order of
    // the columns. Numbers are written with a decimal point whatever the locale, so 0.5 stays
    // valid SQL.
    void Articulo(const QString &codigo, const QString &descripcion, double precio, double defectuosas, double lote = 0)
    {
        Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion, PrecioStandard, PorcentajeDefectuosas, LoteOptimo) "
                                "VALUES (%1, %2, %3, %4, %5)")
                     .arg(Literal(codigo), Literal(descripcion))
                     .arg(precio)
                     .arg(defectuosas)
                     .arg(lote));
    }
    void Ruta(const QString &articulo, const QString &ruta)
    {
        Ejecutar(QStringLiteral("INSERT INTO RUTA (CodigoArticulo, CodigoRuta) VALUES (%1, %2)").arg(Literal(articulo), Literal(ruta)));
    }
    // ruta is the route of the parent article. The component's own route is written empty, so a
    // component that must explode needs its structure on its empty route, as SUB has.
    void Componente(const QString &articulo, int secuencia, const QString &componente, double cantidad, const QString &tipo,
                    const QString &ruta = QString())
    {
        Ejecutar(QStringLiteral("INSERT INTO COMPONEN (CodigoArticulo, CodigoRuta, NumeroSecuencia, CodigoComponente, "
                                "CodigoRutaComponente, Cantidad, Tipo) VALUES (%1, %2, %3, %4, '', %5, %6)")
                     .arg(Literal(articulo), Literal(ruta))
                     .arg(secuencia)
                     .arg(Literal(componente))
                     .arg(cantidad)
                     .arg(Literal(tipo)));
    }
    // An operation of a route (Linea 0) or an alternative line of it.
    void Operacion(const QString &articulo, int numero, const QString &valores, int linea = 0)
    {
        // One condition, linea not being 0, decides the extra column, its value and the target
        // table, which keeps the column list and the values in step. An alternative shares its
        // main operation's number and goes to OPERALT.
        const QString columnas = QStringLiteral("CodigoArticulo, CodigoRuta, NumeroOperacion, ")
            + (linea ? QStringLiteral("Linea, ") : QString());
        const QString claves = QStringLiteral("%1, '', %2, ").arg(Literal(articulo)).arg(numero)
            + (linea ? QString::number(linea) + QStringLiteral(", ") : QString());
        // valores is a list of field=value pairs parted by semicolons, for instance
        // Precio=1.5;CantidadLote=100. The values enter the SQL as they are, so texts bring their
        // own quotes and no value may contain a semicolon. At least one pair is needed, because
        // the key columns end in a comma.
        const QStringList pares = valores.split(u';');
        QStringList nombres, datos;
        for (const QString &p : pares) {
            nombres << p.section(u'=', 0, 0);
            // Takes everything after the first equals sign, so a value may itself contain one.
            datos << p.section(u'=', 1);
        }
        Ejecutar(QStringLiteral("INSERT INTO %1 (%2%3) VALUES (%4%5)")
                     .arg(linea ? QStringLiteral("OPERALT") : QStringLiteral("OPERCION"), columnas, nombres.join(u','), claves,
                          datos.join(u',')));
    }

    // Replaces any form opened before, so a reference returned by an earlier call is dead after
    // the next one. Without an article nothing is applied and the form stays as its own opening
    // left it.
    TfPRODVSUP &Abrir(const QString &articulo = QString(), const QString &cantidad = QStringLiteral("10"))
    {
        delete forma.data();
        forma = new TfPRODVSUP(QCoreApplication::instance());
        forma->resize(1000, 600);
        // Checked before applying, so that by default materials are valued at the prices given to
        // Articulo.
        forma->PrecioStandard->setChecked(true);
        // The test is for a null string, not an empty one: the default argument is null, while an
        // empty text would be typed into the box and applied.
        if (!articulo.isNull()) {
            forma->EditCodigoArticulo->setText(articulo);
            forma->EditCantidad->setText(cantidad);
            forma->pbAplicarClick(forma);
        }
        return *forma;
    }

    // Every row of the work table, whatever the view filter shows.
    QList<Fila> Filas()
    {
        QList<Fila> filas;
        TKRMTable *t = forma->Temporal;
        // The filter is lifted for the walk and put back afterwards, so a later Visibles still
        // sees the user's view. The cursor is not put back: it ends after the last row, so a test
        // that needs a current row calls IrALinea afterwards.
        const bool filtrada = t->Filtered();
        t->SetFiltered(false);
        for (t->First(); !t->Eof(); t->Next()) {
            const auto texto = [t](const char *c) { return t->FieldByName(QString::fromLatin1(c))->AsString(); };
            const auto numero = [t](const char *c) { return t->FieldByName(QString::fromLatin1(c))->AsFloat(); };
            Fila f;
            f.Nivel = texto("Nivel");
            f.Codigo = texto("Codigo");
            f.Descripcion = texto("Descripcion");
            f.Observacion = texto("Observacion");
            f.CantidadTiempo = texto("CantidadTiempo");
            f.OpAlternativa = texto("OpAlternativa");
            f.EsDesperdicio = texto("EsDesperdicio");
            f.Cantidad = numero("Cantidad");
            f.Precio = numero("Precio");
            f.Importe = numero("Importe");
            f.TiempoPreparacion = numero("TiempoPreparacion");
            f.Secuencia = t->FieldByName(QStringLiteral("NumeroSecuencia"))->AsInteger();
            filas << f;
        }
        t->SetFiltered(filtrada);
        return filas;
    }
    // The first row whose code (trimmed) is the one given.
    Fila Buscar(const QString &codigo)
    {
        // Rereads the table at each call, so the row reflects the latest calculation. When a code
        // occurs more than once the first in table order wins.
        for (const Fila &f : Filas())
            if (f.Codigo.trimmed() == codigo) return f;
        // A missing row is a non-fatal failure: the test goes on with an empty Fila, whose zeros
        // usually make the checks that follow fail as well.
        ADD_FAILURE() << "sin fila " << codigo.toStdString();
        return {};
    }
    // The codes of the rows the view shows.
    QStringList Visibles()
    {
        // Leaves the filter alone, unlike Filas, which is what makes it a check of the view
        // options.
        QStringList codigos;
        TKRMTable *t = forma->Temporal;
        for (t->First(); !t->Eof(); t->Next()) codigos << t->FieldByName(QStringLiteral("Codigo"))->AsString().trimmed();
        return codigos;
    }
    // On success the cursor stays on the row found, ready for SustituirOperacionClick. A row
    // hidden by the view filter is not found.
    bool IrALinea(const QString &codigo)
    {
        TKRMTable *t = forma->Temporal;
        for (t->First(); !t->Eof(); t->Next())
            if (t->FieldByName(QStringLiteral("Codigo"))->AsString().trimmed() == codigo) return true;
        return false;
    }

    QPointer<TfPRODVSUP> forma;
};

TEST_F(Simulacion, LasCantidadesSeMultiplicanPorLaEstructuraYLosDefectuosos)
{
    const struct
    {
        bool defectuosas;
        double sub, pieza;
    } casos[] = {
        {false, 30, 60}, // 3 SUB per unit, 2 PIEZA per SUB: 6 × 10
        {true, 33, 66},  // the SUB's 10 % inflates it and everything below it: 6.6 × 10
    };
    TfPRODVSUP &f = Abrir(QStringLiteral("CONJ"));
    for (const auto &c : casos) {
        SCOPED_TRACE(c.defectuosas);
        // Toggling the box recalculates by itself, with no need to apply. It starts checked, since
        // a new form already gives the figures with defectives, so both cases really change it.
        f.IncluirDefectuosas->setChecked(c.defectuosas);
        EXPECT_NEAR(Buscar(QStringLiteral("SUB")).Cantidad, c.sub, 1e-9);
        EXPECT_NEAR(Buscar(QStringLiteral("PIEZA")).Cantidad, c.pieza, 1e-9);
        // TORN hangs beside SUB, not below it, so SUB's defectives leave it at 4 × 10 in both
        // cases.
        EXPECT_NEAR(Buscar(QStringLiteral("TORN")).Cantidad, 40, 1e-9);
    }
    // Levels, order (a parent before its components), types and prices of the rows.
    QStringList filas;
    for (const Fila &r : Filas())
        filas << r.Nivel + u'/' + r.Codigo + u'/' + r.Observacion + u'/' + QString::number(r.Precio) + u'/'
                + QString::number(r.Secuencia);
    // SUB shows price 0 although its standard price is 100, because a row that is exploded is paid
    // for through its components. The last number is the sequence of the line in its parent, 0 for
    // the top article.
    EXPECT_EQ(filas, (QStringList{"1/CONJ/Conjunto/0/0", ".2/SUB/Componente/0/10", "..3/PIEZA/Pieza/5/10", ".2/TORN/Pieza/2/20",
                                  ".2/RECORTE/Desperdicio/0.5/30"}));
    EXPECT_EQ(Buscar(QStringLiteral("RECORTE")).EsDesperdicio, "SI");
    EXPECT_EQ(Buscar(QStringLiteral("PIEZA")).Descripcion, "Pieza torneada");
    // Materials: 66 × 5 + 40 × 2; the waste (10 × 0.5) is left out.
    EXPECT_NEAR(f.CostoMaterial, 410, 1e-9);
    // Like the other totals here, this belongs to the last case of the loop, with defectives
    // included. Waste is totalled apart even when it doesn't enter the cost.
    EXPECT_NEAR(f.ImporteDesperdicio, 5, 1e-9);
    EXPECT_NEAR(f.CostoTotal, 410, 1e-9);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(Simulacion, LosMaterialesSeValoranPorLaTarifaElegida)
{
    // Two purchases of TORN: 10 at 3 and 10 at 5 (average 4, last 5); standard price 2.
    ASSERT_GT(Movimiento(QStringLiteral("TORN"), Dia(1), Hora(9), QStringLiteral("EC"), 10, 3, 30), 0) << error.toStdString();
    // Dated a day after the other purchase, so 5 is the last price, while the average is (30 + 50)
    // / 20 = 4. Both movements exist before the form opens.
    ASSERT_GT(Movimiento(QStringLiteral("TORN"), Dia(2), Hora(9), QStringLiteral("EC"), 10, 5, 50), 0) << error.toStdString();
    TfPRODVSUP &f = Abrir(QStringLiteral("CONJ"));
    const struct
    {
        // A pointer to member lets the table name a button before choosing the form it belongs to.
        // Abrir leaves the standard price checked, so that option comes last; placed first, it
        // would change nothing.
        QRadioButton *TfPRODVSUP::*opcion;
        double precio;
    } casos[] = {{&TfPRODVSUP::PrecioMedio, 4}, {&TfPRODVSUP::UltimoPrecioCompra, 5}, {&TfPRODVSUP::PrecioStandard, 2}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.precio);
        (f.*c.opcion)->setChecked(true);
        const Fila tornillo = Buscar(QStringLiteral("TORN"));
        EXPECT_NEAR(tornillo.Precio, c.precio, 1e-9);
        EXPECT_NEAR(tornillo.Importe, 40 * c.precio, 1e-9);
        // An assembly is never valued at its own price.
        EXPECT_EQ(Buscar(QStringLiteral("SUB")).Precio, 0);
    }
}

TEST_F(Simulacion, ElDesperdicioSoloCuentaConSuParametro)
{
    const struct
    {
        const char *incluir;
        // When included, waste is a credit: the 10 × 0.5 of RECORTE is taken off the 410 of
        // materials and leaves 405. ImporteDesperdicio stays at 5 either way.
        double material;
    } casos[] = {{"NO", 410}, {"SI", 405}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.incluir);
        // The parameter is changed before a new form is opened for each case, so the form starts
        // with the value under test.
        Ejecutar(QStringLiteral("UPDATE PARAPROD SET IncluirDesperdicioEnCoste = '%1'").arg(QLatin1String(c.incluir)));
        TfPRODVSUP &f = Abrir(QStringLiteral("CONJ"));
        EXPECT_NEAR(f.CostoMaterial, c.material, 1e-9);
        EXPECT_NEAR(f.CostoTotal, c.material, 1e-9);
        EXPECT_NEAR(f.ImporteDesperdicio, 5, 1e-9);
    }
}

TEST_F(Simulacion, PorTipoComponenteValoraLaPiezaSinExplotarla)
{
    // KIT is a "Pieza" line of CONJ although it has components of its own.
    Articulo(QStringLiteral("KIT"), QStringLiteral("Kit"), 7, 0);
    Ruta(QStringLiteral("KIT"), QString());
    Componente(QStringLiteral("CONJ"), 40, QStringLiteral("KIT"), 1, QStringLiteral("Pieza"));
    Componente(QStringLiteral("KIT"), 10, QStringLiteral("TORN"), 5, QStringLiteral("Pieza"));
    TfPRODVSUP &f = Abrir(QStringLiteral("CONJ"));
    // With the default option, having components decides: the line explodes and loses its own
    // price, whatever type it was given.
    EXPECT_EQ(Buscar(QStringLiteral("KIT")).Observacion, "Componente");
    EXPECT_EQ(Buscar(QStringLiteral("KIT")).Precio, 0);
    // Without defectives the figures below are plain products: 10 KIT at 7 make 70, and PIEZA is 3
    // × 2 × 10 = 60.
    f.IncluirDefectuosas->setChecked(false);
    // From here the type of the line decides, so a "Pieza" is valued as bought and its components
    // are not visited.
    f.PiezaConjunto->setChecked(true);
    const Fila kit = Buscar(QStringLiteral("KIT"));
    EXPECT_EQ(kit.Observacion, "Pieza");
    EXPECT_NEAR(kit.Importe, 70, 1e-9);
    // The "Conjunto" line still explodes; the kit's screws are gone.
    EXPECT_NEAR(Buscar(QStringLiteral("PIEZA")).Cantidad, 60, 1e-9);
    int tornillos = 0;
    // Each match adds 1. The single row left is CONJ's own TORN line, as the one below KIT must
    // have gone.
    for (const Fila &r : Filas()) tornillos += r.Codigo == QLatin1String("TORN");
    EXPECT_EQ(tornillos, 1);
}

TEST_F(Simulacion, UnArticuloSinComponentesNoTieneFilasYTodoEsCero)
{
    TfPRODVSUP &f = Abrir(QStringLiteral("PIEZA"));
    // Not even the top article gets a row. Its description is still filled in, as checked below,
    // so the article itself was accepted.
    EXPECT_TRUE(Filas().isEmpty());
    for (double v : {f.TiempoPreparacion, f.TiempoEjecucion, f.CostoPreparacion, f.CostoEjecucion, f.CostoMaterial, f.CostoExterior,
                     f.CostoTotal})
        EXPECT_EQ(v, 0);
    EXPECT_EQ(f.EditDescripcionArticulo->text(), "Pieza torneada");
}

TEST_F(Simulacion, OperacionesInternasPorTiempoYPiezasHora)
{
    // 0.2 h a unit with 0.5 h to set up, the process's tariff plus the operator's; a "P/Hora"
    // operation without a rate takes no time; 10 % defectives on the operation.
    Operacion(QStringLiteral("CONJ"), 10,
              QStringLiteral("CodigoProceso='MONT';Descripcion='Montar conjunto';TiempoPreparacionPrev=0.5;TiempoEjecucionPrev=0.2;"
                             "UnidadTiempo='Horas';CodigoOperario=1;PorcentajeDefectuosas=10;TipoOperacion='Interna'"));
    // With "P/Hora" the execution field is a rate, and the hours are the pieces divided by it. A
    // rate of 0 must therefore be caught before dividing, giving 0 hours and no cost.
    Operacion(QStringLiteral("CONJ"), 20,
              QStringLiteral("CodigoProceso='MONT';TiempoPreparacionPrev=0;TiempoEjecucionPrev=0;UnidadTiempo='P/Hora';"
                             "TipoOperacion='Interna'"));
    // No operator here, so its hours cost the bare process tariff of 30.
    Operacion(QStringLiteral("SUB"), 10,
              QStringLiteral("CodigoProceso='MONT';TiempoEjecucionPrev=20;UnidadTiempo='P/Hora';TipoOperacion='Interna'"));
    TfPRODVSUP &f = Abrir(QStringLiteral("CONJ"));
    f.IncluirDefectuosas->setChecked(false);

    const struct
    {
        bool cvs, defectuosas;
        const char *actividad;
        // The amount is the price times execution plus preparation: 10 units × 0.2 h = 2 h, plus
        // 0.5 h, at 40 an hour make 100. Defectives inflate the execution alone (2.2 + 0.5), while
        // activity scales both times (1.6 + 0.4).
        double ejecucion, precio, importe;
    } casos[] = {
        {false, false, "100", 2, 40, 40 * 2.5},          // CTS 30 + operator 10
        {true, false, "100", 2, 50, 50 * 2.5},           // CVS 40 + operator 10
        {false, true, "100", 2.2, 40, 40 * 2.7},         // the operation's 10 % defectives
        {false, false, "125", 1.6, 40, 40 * (1.6 + 0.4)}, // faster work: every time × 100 / 125
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.actividad);
        // Both tariff buttons are set, one the opposite of the other, so a case doesn't depend on
        // what the previous one left.
        f.TarifaCVS->setChecked(c.cvs);
        f.TarifaCTS->setChecked(!c.cvs);
        f.EditActividad->setText(QString::fromLatin1(c.actividad));
        f.IncluirDefectuosas->setChecked(c.defectuosas);
        f.pbAplicarClick(&f);
        // SUB has an operation with this same code. Buscar returns the first, which is CONJ's,
        // because an article's operations come before those of its components.
        const Fila op = Buscar(QStringLiteral("10 / MON"));
        EXPECT_EQ(op.Codigo, "     10 / MON");
        EXPECT_EQ(op.Descripcion, "Montaje");
        EXPECT_EQ(op.Observacion, "Ejecucion");
        EXPECT_NEAR(op.Cantidad, c.ejecucion, 1e-9);
        EXPECT_NEAR(op.TiempoPreparacion, 0.5 * 100 / QString::fromLatin1(c.actividad).toDouble(), 1e-9);
        EXPECT_NEAR(op.Precio, c.precio, 1e-9);
        EXPECT_NEAR(op.Importe, c.importe, 1e-9);
    }
    // Back to the conditions of the first case, since the totals further down are worked out for
    // them.
    f.TarifaCTS->setChecked(true);
    f.EditActividad->setText(QStringLiteral("100"));
    f.IncluirDefectuosas->setChecked(false);
    f.pbAplicarClick(&f);
    // The description row follows the operation.
    const QList<Fila> filas = Filas();
    int i = 0;
    while (i < filas.size() && filas[i].Codigo.trimmed() != QLatin1String("10 / MON")) ++i;
    // Covers both an operation that was not found and one that is the last row, before the next
    // row is read.
    ASSERT_LT(i + 1, filas.size());
    EXPECT_EQ(filas[i + 1].Descripcion, "Montar conjunto");
    EXPECT_TRUE(filas[i + 1].Codigo.isEmpty());
    // "P/Hora" with no rate: no execution time.
    EXPECT_EQ(Buscar(QStringLiteral("20 / MON")).Cantidad, 0);
    EXPECT_EQ(Buscar(QStringLiteral("20 / MON")).Importe, 0);
    // "P/Hora" of the subassembly: its 30 units at 20 an hour, 1.5 h.
    double subensamblaje = 0;
    // Two rows carry this code, so CONJ's is left out by its 2 hours and what remains is the
    // subassembly's.
    for (const Fila &r : filas)
        if (r.Codigo.trimmed() == QLatin1String("10 / MON") && r.Nivel.isEmpty() && r.Cantidad != 2) subensamblaje = r.Cantidad;
    EXPECT_NEAR(subensamblaje, 1.5, 1e-9);
    // 2 h of CONJ plus 1.5 h of SUB. Operation 20 adds nothing, and only operation 10 of CONJ has
    // preparation, which costs 0.5 × 40 = 20.
    EXPECT_NEAR(f.TiempoEjecucion, 3.5, 1e-9);
    EXPECT_NEAR(f.TiempoPreparacion, 0.5, 1e-9);
    EXPECT_NEAR(f.CostoPreparacion, 20, 1e-9);
    EXPECT_NEAR(f.CostoEjecucion, 2 * 40 + 1.5 * 30, 1e-9);
    // The quantity-or-time column shows the preparation + the execution.
    EXPECT_TRUE(Buscar(QStringLiteral("10 / MON")).CantidadTiempo.contains(QLatin1String(" + ")));
}

TEST_F(Simulacion, LaActividadMaximaDelCodigoDeOperacionLimitaLaDeLaSimulacion)
{
    // The code allows 80 at most (1.6 × 100 / 2): a simulation at 125 costs it at 80.
    Ejecutar(QStringLiteral("INSERT INTO CODIGOOP (Codigo, UnidadTiempo, TiempoBase, ActividadMaxima, TiempoEjecucionPrev) "
                            "VALUES ('TORNEAR', 'Minutos', 2, 125, 2)"));
    // CodigoOperacion ties the operation to the code inserted above, and with it to that code's
    // limit. The base time is 0.2 × 10 = 2 h at activity 100.
    Operacion(QStringLiteral("CONJ"), 10,
              QStringLiteral("CodigoProceso='MONT';TiempoEjecucionPrev=0.2;UnidadTiempo='Horas';CodigoOperacion='TORNEAR';"
                             "TipoOperacion='Interna'"));
    // Opened without an article, so that the activity is already 125 when CONJ is applied.
    TfPRODVSUP &f = Abrir();
    f.EditActividad->setText(QStringLiteral("125"));
    f.EditCodigoArticulo->setText(QStringLiteral("CONJ"));
    f.EditCantidad->setText(QStringLiteral("10"));
    f.pbAplicarClick(&f);
    // 2.5 h, where an unlimited 125 would have given 1.6 h.
    EXPECT_NEAR(Buscar(QStringLiteral("10 / MON")).Cantidad, 2 * 100.0 / 80, 1e-9);
    // Below the maximum the simulation's own activity counts.
    f.EditActividad->setText(QStringLiteral("50"));
    f.pbAplicarClick(&f);
    EXPECT_NEAR(Buscar(QStringLiteral("10 / MON")).Cantidad, 4, 1e-9);
}

TEST_F(Simulacion, OperacionesExterioresPorLotesYSinProveedorNumerico)
{
    // For an outside operation CodigoProceso holds a supplier code, here the "7" of operation 30,
    // and not a PROCESO as for internal ones. The supplier's name then becomes the description of
    // the row.
    Ejecutar(QStringLiteral("INSERT INTO PROVEEDR (Codigo, Nombre) VALUES (7, 'Talleres Externos')"));
    // 250 pieces in lots of 100 at 1.5 a lot; a supplier code that is no number costs at the
    // operation's own price (2 a piece) without a supplier.
    Operacion(QStringLiteral("CONJ"), 30,
              QStringLiteral("CodigoProceso='7';Precio=1.5;CantidadLote=100;TiempoPreparacionPrev=0;TipoOperacion='Externa'"));
    Operacion(QStringLiteral("CONJ"), 40, QStringLiteral("CodigoProceso='EXT-A';Precio=2;FactorConversionCompra=0.5;TipoOperacion='Externa'"));
    TfPRODVSUP &f = Abrir(QStringLiteral("CONJ"), QStringLiteral("250"));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    const Fila lotes = Buscar(QStringLiteral("30 / EXT"));
    EXPECT_EQ(lotes.Codigo, "    30 / EXT");
    // Started lots count whole: 250 / 100 rounds up to 3, and 3 × 1.5 = 4.5.
    EXPECT_EQ(lotes.Cantidad, 3);
    EXPECT_NEAR(lotes.Importe, 4.5, 1e-9);
    EXPECT_EQ(lotes.Descripcion, "Talleres Externos");
    EXPECT_EQ(lotes.Observacion, "Exterior");
    const Fila sinProveedor = Buscar(QStringLiteral("40 / EXT"));
    // The purchase conversion factor enters the amount alone: the row keeps its 250 pieces, and 2
    // × 250 × 0.5 = 250.
    EXPECT_EQ(sinProveedor.Cantidad, 250);
    EXPECT_NEAR(sinProveedor.Importe, 2 * 250 * 0.5, 1e-9);
    EXPECT_TRUE(sinProveedor.Descripcion.isEmpty());
    EXPECT_NEAR(f.CostoExterior, 4.5 + 250, 1e-9);
    EXPECT_EQ(f.TiempoEjecucion, 0);
}

TEST_F(Simulacion, ElegirLaAlternativaLaHaceContarYAplicarVuelveALaPrincipal)
{
    Ejecutar(QStringLiteral("INSERT INTO PROCESO (Codigo, Descripcion, Abreviatura, TarifaCTS) VALUES ('AUTO', 'Célula', 'CEL', 50)"));
    Operacion(QStringLiteral("CONJ"), 10,
              QStringLiteral("CodigoProceso='MONT';Descripcion='A mano';TiempoPreparacionPrev=0.5;TiempoEjecucionPrev=0.2;"
                             "UnidadTiempo='Horas';TipoOperacion='Interna'"));
    Operacion(QStringLiteral("CONJ"), 10,
              QStringLiteral("CodigoProceso='AUTO';Descripcion='En célula';TiempoPreparacionPrev=0.5;TiempoEjecucionPrev=0.1;"
                             "UnidadTiempo='Horas';TipoOperacion='Interna'"),
              1);
    TfPRODVSUP &f = Abrir(QStringLiteral("CONJ"));
    // Kept apart so that the checks below can state the cost of the operations on its own.
    const double materiales = f.CostoMaterial;
    const Fila alternativa = Buscar(QStringLiteral("10 (Alt 1) / CEL"));
    EXPECT_EQ(alternativa.OpAlternativa, "1");
    // An alternative has its own amount on its row even while it isn't the one that counts: 0.1 ×
    // 10 + 0.5 = 1.5 h at 50.
    EXPECT_NEAR(alternativa.Importe, 50 * 1.5, 1e-9);
    EXPECT_NEAR(f.CostoTotal, materiales + 30 * 2.5, 1e-9); // the main operation counts

    // The choice only on operation rows and the alternatives' description rows.
    ASSERT_TRUE(IrALinea(QStringLiteral("CONJ")));
    // On a structure row the click must leave the list of choices as it was, here empty.
    f.SustituirOperacionClick(&f);
    EXPECT_TRUE(f.ListaOpAlternativas.isEmpty());
    ASSERT_TRUE(IrALinea(QStringLiteral("(Alt 1)")));
    f.SustituirOperacionClick(&f);
    // A choice is stored as article, route, operation number and alternative line, parted by bars.
    // The gap between the first two bars is CONJ's empty route.
    EXPECT_EQ(f.ListaOpAlternativas, QStringList{"CONJ||10|1"});
    EXPECT_NEAR(f.CostoTotal, materiales + 50 * 1.5, 1e-9);
    EXPECT_EQ(f.Temporal->FieldByName(QStringLiteral("Codigo"))->AsString().trimmed(), "(Alt 1)"); // the same row
    // An option keeps the choice; the main row chosen brings it back; "&Aplicar" forgets it.
    f.IncluirDefectuosas->setChecked(false);
    // Compared with the current material cost and not with the one saved earlier, because leaving
    // out defectives lowers it from 410 to 60 × 5 + 80 = 380.
    EXPECT_NEAR(f.CostoTotal, f.CostoMaterial + 50 * 1.5, 1e-9);
    ASSERT_TRUE(IrALinea(QStringLiteral("10 / MON")));
    f.SustituirOperacionClick(&f);
    EXPECT_NEAR(f.CostoTotal, f.CostoMaterial + 30 * 2.5, 1e-9);
    // The alternative is chosen once more so that applying has a choice to forget.
    ASSERT_TRUE(IrALinea(QStringLiteral("10 (Alt 1) / CEL")));
    f.SustituirOperacionClick(&f);
    f.pbAplicarClick(&f);
    EXPECT_TRUE(f.ListaOpAlternativas.isEmpty());
    EXPECT_NEAR(f.CostoTotal, f.CostoMaterial + 30 * 2.5, 1e-9);
}

TEST_F(Simulacion, VerOperacionesArrastraALasAlternativas)
{
    Operacion(QStringLiteral("CONJ"), 10, QStringLiteral("CodigoProceso='MONT';TiempoEjecucionPrev=0.2;TipoOperacion='Interna'"));
    Operacion(QStringLiteral("CONJ"), 10, QStringLiteral("CodigoProceso='MONT';TiempoEjecucionPrev=0.1;TipoOperacion='Interna'"), 1);
    TfPRODVSUP &f = Abrir(QStringLiteral("CONJ"));
    EXPECT_TRUE(Visibles().contains(QStringLiteral("10 (Alt 1) / MON")));
    f.VerOpAlternativas->setChecked(false);
    EXPECT_FALSE(Visibles().contains(QStringLiteral("10 (Alt 1) / MON")));
    EXPECT_TRUE(Visibles().contains(QStringLiteral("10 / MON")));
    // Checked again first, so that hiding the operations below is seen to take a checked box with
    // it.
    f.VerOpAlternativas->setChecked(true);
    f.VerOperaciones->setChecked(false);
    EXPECT_FALSE(f.VerOpAlternativas->isChecked());
    EXPECT_FALSE(f.VerOpAlternativas->isEnabled());
    // The full list, and not just a missing code, shows that the description rows of the
    // operations are hidden too.
    EXPECT_EQ(Visibles(), (QStringList{"CONJ", "SUB", "PIEZA", "TORN", "RECORTE"}));
    f.VerOperaciones->setChecked(true);
    EXPECT_TRUE(f.VerOpAlternativas->isChecked());
    EXPECT_TRUE(f.VerOpAlternativas->isEnabled());
    EXPECT_TRUE(Visibles().contains(QStringLiteral("10 (Alt 1) / MON")));
}

TEST_F(Simulacion, UnaEstructuraCiclicaTerminaConAvisoYTotalesFinitos)
{
    // PIEZA contains CONJ again: CONJ > SUB > PIEZA > CONJ.
    Ruta(QStringLiteral("PIEZA"), QString());
    Componente(QStringLiteral("PIEZA"), 10, QStringLiteral("CONJ"), 1, QStringLiteral("Conjunto"));
    // Opening and applying have already run the calculation, so their messages are cleared before
    // the run that is counted.
    TfPRODVSUP &f = Abrir(QStringLiteral("CONJ"));
    // Each run says it once.
    dialogos.clear();
    f.pbAplicarClick(&f);
    EXPECT_EQ(dialogos, QStringList{"A|¡La estructura del artículo CONJ contiene al propio artículo (estructura cíclica)!"});
    // The repeated article is a leaf below PIEZA, valued at its own price.
    QStringList codigos;
    for (const Fila &r : Filas()) codigos << r.Nivel + u'/' + r.Codigo;
    // The walk stops at the repeated CONJ without opening it again, then carries on with the
    // remaining lines of the top article. Without that stop the descent would not end.
    EXPECT_EQ(codigos, (QStringList{"1/CONJ", ".2/SUB", "..3/PIEZA", "...4/CONJ", ".2/TORN", ".2/RECORTE"}));
    EXPECT_TRUE(std::isfinite(f.CostoTotal));
}

TEST_F(Simulacion, CodigosConComillasYCajasIncorrectas)
{
    Articulo(QStringLiteral("O'NEIL"), QStringLiteral("Con comilla"), 0, 0);
    Ruta(QStringLiteral("O'NEIL"), QStringLiteral("R'1"));
    Componente(QStringLiteral("O'NEIL"), 10, QStringLiteral("TORN"), 3, QStringLiteral("Pieza"), QStringLiteral("R'1"));
    TfPRODVSUP &f = Abrir(QStringLiteral("O'NEIL"));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    // The test never sets the route: the form took it from the article, whose one route is R'1.
    EXPECT_EQ(f.CodigoRuta->Text(), "R'1");
    EXPECT_NEAR(Buscar(QStringLiteral("TORN")).Importe, 3 * 10 * 2, 1e-9);

    const struct
    {
        TEdit *TfPRODVSUP::*caja;
        // Read back with fromUtf8 because the messages hold accented characters. "1O0" has a
        // letter O in the middle, so it looks like a number but isn't one.
        const char *valor, *aviso;
    } casos[] = {
        {&TfPRODVSUP::EditCodigoArticulo, "NO'EXISTE", "A|¡No existe el artículo!"},
        {&TfPRODVSUP::EditCantidad, "diez", "A|¡El valor de Cantidad es incorrecto! Repita por favor."},
        {&TfPRODVSUP::EditActividad, "1O0", "A|¡El valor de Actividad es incorrecto! Repita por favor."},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.valor);
        // A new form for each case, so a wrong value left in one box can't cause the message
        // expected for another.
        TfPRODVSUP &g = Abrir(QStringLiteral("CONJ"));
        // Rejected input must leave the last good calculation in place, so the total and the row
        // count are remembered before the bad value is typed.
        const double total = g.CostoTotal;
        const int filas = Filas().size();
        dialogos.clear();
        (g.*c.caja)->setText(QString::fromUtf8(c.valor));
        g.pbAplicarClick(&g);
        EXPECT_EQ(dialogos, QStringList{QString::fromUtf8(c.aviso)});
        EXPECT_EQ(g.CostoTotal, total);
        EXPECT_EQ(Filas().size(), filas);
    }
}

TEST_F(Simulacion, AbiertaSinArticuloCalculaElPrimeroYTomaSuLoteYRuta)
{
    // The first article in key order; its optimum lot and its first route.
    Articulo(QStringLiteral("AAA"), QStringLiteral("Primero"), 0, 0, 25);
    // Inserted before R1, so finding R1 in the box below shows that the first route goes by key
    // and not by order of entry.
    Ruta(QStringLiteral("AAA"), QStringLiteral("R2"));
    Ruta(QStringLiteral("AAA"), QStringLiteral("R1"));
    Componente(QStringLiteral("AAA"), 10, QStringLiteral("TORN"), 2, QStringLiteral("Pieza"), QStringLiteral("R1"));
    TfPRODVSUP &f = Abrir();
    EXPECT_EQ(f.EditCodigoArticulo->text(), "AAA");
    EXPECT_EQ(f.EditDescripcionArticulo->text(), "Primero");
    EXPECT_EQ(f.EditCantidad->text(), "25");
    // The standard activity from PARAPROD, not a value of the article.
    EXPECT_EQ(f.EditActividad->text(), "100");
    EXPECT_EQ(f.CodigoRuta->Text(), "R1");
    // Dropping the route list down reads the article's routes, the last first.
    QMouseEvent pulsacion(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // sendEvent delivers the press before returning, so the list has been read by the time the
    // items are compared. The popup is closed straight away, and the route chosen must survive the
    // refill.
    QCoreApplication::sendEvent(f.CodigoRuta, &pulsacion);
    f.CodigoRuta->hidePopup();
    EXPECT_EQ(f.CodigoRuta->Items(), (QStringList{"R2", "R1"}));
    EXPECT_EQ(f.CodigoRuta->Text(), "R1");
    // 2 TORN a unit × 25 units × price 2 = 100.
    EXPECT_NEAR(f.CostoMaterial, 2 * 25 * 2, 1e-9);
    EXPECT_NEAR(Buscar(QStringLiteral("TORN")).Cantidad, 50, 1e-9);
    // Another route of the article: its structure has nothing.
    f.CodigoRuta->SetText(QStringLiteral("R2"));
    // Changing the route recalculates without applying. The component was entered on R1 alone, so
    // R2 yields no rows.
    EXPECT_TRUE(Filas().isEmpty());
    // An article that has the standard route takes it, with its quantity kept.
    f.EditCodigoArticulo->setText(QStringLiteral("CONJ"));
    f.pbAplicarClick(&f);
    EXPECT_EQ(f.CodigoRuta->Text(), "");
    EXPECT_EQ(f.EditCantidad->text(), "25");
    EXPECT_EQ(f.EditDescripcionArticulo->text(), "Conjunto final");
    // "Unitario": the total over the quantity (6.6 × 5 + 4 × 2 = 41 a unit).
    EXPECT_NEAR(f.CostoTotal, 25 * 41, 1e-9);
    // The expected text goes through the same formatter as the form, so the check doesn't depend
    // on how separators are written.
    EXPECT_EQ(f.PanelCostoUnitario->Caption().trimmed(), FormatearNumero(3, 41));
    // A quantity of 0 has no unit cost: "Unitario" shows 0.
    f.EditCantidad->setText(QStringLiteral("0"));
    f.pbAplicarClick(&f);
    EXPECT_EQ(f.CostoTotal, 0);
    EXPECT_EQ(f.PanelCostoUnitario->Caption().trimmed(), FormatearNumero(3, 0));
}

// The article master opens the simulation by its class, puts the article in its box and
// applies.
TEST_F(Simulacion, SeAbrePorSuClaseConElArticuloPuesto)
{
    ASSERT_NE(ModuloDatos, nullptr);
    // Registered here only if it isn't yet, so the test works alone as well as in a process where
    // the class is already known.
    if (!ClaseFormularioRegistrada(QStringLiteral("TfPRODVSUP"))) RegistrarClaseFormulario<TfPRODVSUP>(QStringLiteral("TfPRODVSUP"));
    QPointer<QWidget> w = ModuloDatos->LlamarPrograma(QStringLiteral("TfPRODVSUP"), QStringLiteral("fPRODVSUP"));
    ASSERT_NE(w, nullptr);
    // The form is handled by object and property names alone, without its type, so renaming the
    // box or the handler would break this way of opening it.
    w->findChild<QObject *>(QStringLiteral("EditCodigoArticulo"))->setProperty("text", QStringLiteral("CONJ"));
    ASSERT_TRUE(QMetaObject::invokeMethod(w, "pbAplicarClick", Q_ARG(QObject *, w.data())));
    EXPECT_EQ(w->findChild<QObject *>(QStringLiteral("EditDescripcionArticulo"))->property("text").toString(), "Conjunto final");
    // This form was not opened by Abrir, so TearDown doesn't know it and the test must delete it.
    delete w.data();
}

TEST_F(Simulacion, CapturaDeLaSimulacion)
{
    Operacion(QStringLiteral("CONJ"), 10,
              QStringLiteral("CodigoProceso='MONT';Descripcion='Montar conjunto';TiempoPreparacionPrev=0.5;TiempoEjecucionPrev=0.2;"
                             "UnidadTiempo='Horas';CodigoOperario=1;TipoOperacion='Interna'"));
    Operacion(QStringLiteral("CONJ"), 10,
              QStringLiteral("CodigoProceso='MONT';Descripcion='Con útil';TiempoPreparacionPrev=0.2;TiempoEjecucionPrev=0.1;"
                             "UnidadTiempo='Horas';TipoOperacion='Interna'"),
              1);
    Ejecutar(QStringLiteral("INSERT INTO PROVEEDR (Codigo, Nombre) VALUES (7, 'Talleres Externos')"));
    // Together with the two operations above, this gives the picture a main operation, an
    // alternative and an outside one besides the structure.
    Operacion(QStringLiteral("SUB"), 20, QStringLiteral("CodigoProceso='7';Precio=1.5;CantidadLote=100;TipoOperacion='Externa'"));
    TfPRODVSUP &f = Abrir(QStringLiteral("CONJ"));
    f.resize(1120, 520);
    f.show();
    const QImage imagen = f.grab().toImage();
    EXPECT_FALSE(imagen.isNull());
    // An image is produced even for an empty grid, so the text of one cell is checked as well.
    EXPECT_GT(f.DBGrid1->CellText(0, 1).size(), 0);
    // KRM_CAPTURAS names a folder that keeps the picture.
    const QString capturas = qEnvironmentVariable("KRM_CAPTURAS");
    if (!capturas.isEmpty()) EXPECT_TRUE(imagen.save(capturas + QStringLiteral("/simulacion.png")));
}

} // namespace
