// The default route of an article and the highest costing activity of an operation code.
#include "../genew/EmpresaActivaPrueba.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/Genemodu.h"
#include "production/Prodmodu.h"

namespace {

// Prepares the tables for routes, operation codes and production parameters, and a fresh
// production module that the tests query through MDProduccion.
class RutasProduccion : public EmpresaActiva
{
protected:
    void SetUp() override
    {
        EmpresaActiva::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Each table is opened through the core before any row is inserted. A failed assertion
        // leaves SetUp at once, and the message names the table.
        for (const char *tabla : {"PARAPROD", "RUTA", "CODIGOOP"}) {
            TKRMTable t;
            t.SetTableName(QString::fromLatin1(tabla));
            ASSERT_TRUE(nucleo->AperturaTablaOK(&t)) << tabla;
        }
        // Parametros only updates, so this row has to exist for a test to change a setting. It
        // starts with routes other than the standard one allowed.
        Ejecutar(QStringLiteral("INSERT INTO PARAPROD (IdRegistro, UtilizarSoloRutaStd, ActividadStandard) VALUES (1, 'NO', 100)"));
        delete MDProduccion;
        MDProduccion = new TMDProduccion(QCoreApplication::instance());
        MDProduccion->ModuloDatosCreate(MDProduccion);
    }
    void TearDown() override
    {
        delete MDProduccion;
        EmpresaActiva::TearDown();
    }
    // Takes the SET list as SQL text, with its own quotes around string values, and applies it to
    // the parameter table without a filter.
    void Parametros(const QString &asignaciones)
    {
        Ejecutar(QStringLiteral("UPDATE PARAPROD SET ") + asignaciones);
        // The module holds its parameters in a dataset of its own. Without the refresh it could go
        // on answering with the values read before the UPDATE.
        TModuloDatos::RefrescarTabla(MDProduccion->Parametros);
    }
};

TEST_F(RutasProduccion, LaRutaPorDefectoEsLaEstandarOLaPrimera)
{
    // CON-STD has both the route with the empty code and R2, so the empty result expected for it
    // shows that the standard route wins over a named one. SIN-STD has only R7, which must then be
    // returned.
    Ejecutar(QStringLiteral("INSERT INTO RUTA (CodigoArticulo, CodigoRuta) VALUES ('CON-STD', '')"));
    Ejecutar(QStringLiteral("INSERT INTO RUTA (CodigoArticulo, CodigoRuta) VALUES ('CON-STD', 'R2')"));
    Ejecutar(QStringLiteral("INSERT INTO RUTA (CodigoArticulo, CodigoRuta) VALUES ('SIN-STD', 'R7')"));
    Ejecutar(QStringLiteral("INSERT INTO RUTA (CodigoArticulo, CodigoRuta) VALUES ('O''BRIEN', 'Q1')"));
    const struct
    {
        const char *articulo, *ruta;
    } casos[] = {
        {"CON-STD", ""},   // the standard route exists
        {"SIN-STD", "R7"}, // the first of its routes
        {"O'BRIEN", "Q1"}, // a quote in the code stays in the literal
        {"NINGUNA", ""},   // no route at all
        {"", ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.articulo);
        EXPECT_EQ(MDProduccion->CodigoRutaPorDefecto(QString::fromUtf8(c.articulo)), QString::fromUtf8(c.ruta));
    }
    // Only the standard route is used: always the empty one.
    Parametros(QStringLiteral("UtilizarSoloRutaStd = 'SI'"));
    // SIN-STD gave R7 above with the same rows, so the empty result here comes from the parameter
    // alone.
    EXPECT_EQ(MDProduccion->CodigoRutaPorDefecto(QStringLiteral("SIN-STD")), QString());
}

// Checks two linked values: the time at maximum activity, and that time expressed as a percentage
// of the planned one. For units of time the first falls as activity rises, while for pieces per
// hour it grows.
TEST_F(RutasProduccion, ActividadMaximaDeCosteDelCodigoDeOperacion)
{
    // Minutes: 100 × 2 / 125 = 1.6 min at most; planned 2 → 1.6 × 100 / 2 = 80.
    Ejecutar(QStringLiteral("INSERT INTO CODIGOOP (Codigo, UnidadTiempo, TiempoBase, ActividadMaxima, TiempoEjecucionPrev) "
                            "VALUES ('MIN', 'Minutos', 2, 125, 2)"));
    // Pieces per hour: 60 × 120 / 100 = 72 pieces; planned 48 → 72 × 100 / 48 = 150.
    Ejecutar(QStringLiteral("INSERT INTO CODIGOOP (Codigo, UnidadTiempo, TiempoBase, ActividadMaxima, TiempoEjecucionPrev) "
                            "VALUES ('PH', 'P/Hora', 60, 120, 48)"));
    // No planned time, and no maximum activity (an infinite time becomes 0).
    Ejecutar(QStringLiteral("INSERT INTO CODIGOOP (Codigo, UnidadTiempo, TiempoBase, ActividadMaxima, TiempoEjecucionPrev) "
                            "VALUES ('SIN-PREV', 'Minutos', 2, 125, 0)"));
    // The planned time is present here, so the zero activity follows from the zero time: 0 × 100 /
    // 2 = 0. In SIN-PREV it is the other way round: the time is still 1.6 and only the activity is
    // 0.
    Ejecutar(QStringLiteral("INSERT INTO CODIGOOP (Codigo, UnidadTiempo, TiempoBase, ActividadMaxima, TiempoEjecucionPrev) "
                            "VALUES ('SIN-MAX', 'Minutos', 2, 0, 2)"));
    // 100 × 3 / 150 = 2 min at most; planned 1 → 2 × 100 / 1 = 200. The doubled quote stores the
    // code A'B, which the lookup must find again.
    Ejecutar(QStringLiteral("INSERT INTO CODIGOOP (Codigo, UnidadTiempo, TiempoBase, ActividadMaxima, TiempoEjecucionPrev) "
                            "VALUES ('A''B', 'Minutos', 3, 150, 1)"));
    // Expected results by code. NO-EXISTE has no row, and both values must then be 0 without an
    // error.
    const struct
    {
        const char *codigo;
        double tiempo, actividad;
    } casos[] = {
        {"MIN", 1.6, 80}, {"PH", 72, 150}, {"SIN-PREV", 1.6, 0}, {"SIN-MAX", 0, 0}, {"A'B", 2, 200}, {"NO-EXISTE", 0, 0},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.codigo);
        // Values such as 1.6 have no exact binary form, so the comparison allows the last few bits
        // to differ.
        EXPECT_DOUBLE_EQ(MDProduccion->TiempoMaximoOperacion(QString::fromUtf8(c.codigo)), c.tiempo);
        EXPECT_DOUBLE_EQ(MDProduccion->ActividadMaximaCosto(QString::fromUtf8(c.codigo)), c.actividad);
    }
}

} // namespace
