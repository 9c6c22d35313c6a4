// Versions of an article and the routes that make them, default locations of warehouses,
// processes and orders, and the map of where an article's stock lies.
#include "AlmamoduLotesPrueba.h"

namespace {

class Versiones : public ModuloLotes
{
protected:
    // The values are pasted between quotes as they are, so they must hold no quote themselves. One
    // arg call with four texts replaces in a single pass, so a percent sign in a value is not
    // expanded again.
    void Ruta(const char *articulo, const char *ruta, const char *version, const char *situacion)
    {
        Ejecutar(QStringLiteral("INSERT INTO RUTA (CodigoArticulo, CodigoRuta, Version, Situacion) VALUES ('%1', '%2', '%3', '%4')")
                     .arg(QLatin1String(articulo), QLatin1String(ruta), QLatin1String(version), QLatin1String(situacion)));
    }
};

TEST_F(Versiones, ListaOrdenadaSinRepetidos)
{
    // X's other versions hold a double blank and a b that differs from the current B only in case:
    // the list skips the empty piece and keeps B alone. Y has no version at all and Z a null list.
    Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Version, OtrasVersiones) VALUES ('X', 'B', 'C a  b'), ('Y', '', ''), "
                            "('Z', 'V1', NULL)"));
    // The order ignores case, or B and C would come before a, and each version ends with a line
    // break, the last one too.
    EXPECT_EQ(Modulo().ListaVersiones(QStringLiteral("X")), QStringLiteral("a\r\nB\r\nC\r\n"));
    EXPECT_EQ(Modulo().ListaVersiones(QStringLiteral("Y")), QString());
    EXPECT_EQ(Modulo().ListaVersiones(QStringLiteral("Z")), QStringLiteral("V1\r\n"));
    EXPECT_EQ(Modulo().VersionActual(QStringLiteral("X")), QStringLiteral("B"));
    // The lookup ignores case: c finds C.
    EXPECT_TRUE(Modulo().ExisteVersion(QStringLiteral("X"), QStringLiteral("c")));
    EXPECT_TRUE(Modulo().ExisteVersion(QStringLiteral("X"), QStringLiteral("B")));
    EXPECT_FALSE(Modulo().ExisteVersion(QStringLiteral("X"), QStringLiteral("D")));
    EXPECT_FALSE(Modulo().ExisteVersion(QStringLiteral("X'Y"), QStringLiteral("B")));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(Versiones, RutaDeUnaVersionYVersionDeUnaRuta)
{
    Ruta("X", "R1", "V1", "En Vigor");
    Ruta("X", "R0", "V1", "Discontinuada");
    Ruta("X", "R5", "V2", "");
    Ruta("X", "", "V3", "En Vigor");
    Ruta("Y", "R2", "V1", "En Vigor");
    Ruta("Y", "R3", "V2", "");
    Ruta("Y", "R1", "V4", "Discontinuada");
    auto &m = Modulo();
    // For X V1 the discontinued R0 is passed over for R1, and taken as the lowest when
    // discontinued routes are let in. An empty Situacion counts as in force, as R5 shows.
    // GetRutaNula answers the word null when no route has the version, which tells that apart from
    // a route whose code is empty.
    const struct {
        const char *articulo, *version, *opciones, *esperado;
    } casos[] = {
        {"X", "V1", "", "R1"},
        {"X", "V1", "IncluirDisconinuadas", "R0"},
        {"X", "V2", "", "R5"},
        // The version's only route has the empty code.
        {"X", "V3", "GetRutaNula", ""},
        {"Y", "V9", "GetRutaNula", "null"},
        // Without it, the article's lowest route in force.
        {"Y", "V9", "", "R2"},
        {"Y", "V9", "IncluirDisconinuadas", "R1"},
        {"Y", "V'9", "", "R2"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(m.VersionARuta(QLatin1String(c.articulo), QLatin1String(c.version), QLatin1String(c.opciones)),
                  QLatin1String(c.esperado))
            << c.articulo << " " << c.version << " " << c.opciones;
    EXPECT_EQ(m.RutaAVersion(QStringLiteral("X"), QStringLiteral("R1")), QStringLiteral("V1"));
    EXPECT_EQ(m.RutaAVersion(QStringLiteral("X"), QStringLiteral("R'1")), QString());
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

class Ubicaciones : public ModuloLotes
{
protected:
    void SetUp() override
    {
        ModuloLotes::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Each source has its own texts (PE and PS in the parameters, E and S plus a code in the
        // tables), so a result shows where it came from. P2 and order 6 are left empty to force
        // the fallback.
        Parametros(QStringLiteral("UbicacionEntrada = 'PE', UbicacionSalida = 'PS', AlmacenProduccion = 'PR', "
                                  "AlmacenFabricacion = 'FA'"));
        Ejecutar(QStringLiteral("INSERT INTO NALMACEN (Codigo, UbicacionEntrada, UbicacionSalida) VALUES ('W1', 'E1', 'S1'), "
                                "('PR', 'EPR', 'SPR'), ('FA', 'EFA', 'SFA')"));
        Ejecutar(QStringLiteral("INSERT INTO PROCESO (Codigo, UbicacionEntrada, UbicacionSalida) VALUES ('P1', 'EP1', 'SP1'), "
                                "('P2', '', '')"));
        Ejecutar(QStringLiteral("INSERT INTO ORDEN (Numero, CodigoAlmacen) VALUES (5, 'W1'), (6, '')"));
    }
};

TEST_F(Ubicaciones, SegunElControlDeUbicacionesYDeAlmacenes)
{
    auto &m = Modulo();
    // The nine texts follow the order of the calls below. With both switches on, W1 gives its own
    // E1 and S1, while P2 and order 6 fall back to warehouse PR and the last call gives that of
    // FA. Without warehouse control the fallback is the general PE and PS. Without location
    // control the warehouse and order calls give nothing, and the processes skip their own
    // locations: P1 gives EPR, not EP1.
    const struct {
        const char *ubicaciones, *almacenes;
        QStringList esperado;
    } casos[] = {
        {"SI", "SI", {"E1", "S1", "EP1", "EPR", "SP1", "SPR", "S1", "SPR", "SFA"}},
        {"SI", "NO", {"PE", "PS", "EP1", "PE", "SP1", "PS", "PS", "PS", "PS"}},
        {"NO", "SI", {"", "", "EPR", "EPR", "SPR", "SPR", "", "", ""}},
        {"NO", "NO", {"", "", "PE", "PE", "PS", "PS", "", "", ""}},
    };
    for (const auto &c : casos) {
        Parametros(QStringLiteral("ControlUbicaciones = '%1', ControlAlmacenes = '%2'")
                       .arg(QLatin1String(c.ubicaciones), QLatin1String(c.almacenes)));
        const QStringList obtenido{m.UbicacionEntradaAlmacen(QStringLiteral("W1")),
                                   m.UbicacionSalidaAlmacen(QStringLiteral("W1")),
                                   m.UbicacionEntradaProceso(QStringLiteral("P1")),
                                   m.UbicacionEntradaProceso(QStringLiteral("P2")),
                                   m.UbicacionSalidaProceso(QStringLiteral("P1")),
                                   m.UbicacionSalidaProceso(QStringLiteral("P2")),
                                   m.UbicacionSalidaOF(QStringLiteral("5")),
                                   m.UbicacionSalidaOF(QStringLiteral("6")),
                                   m.UbicacionSalidaOT(QStringLiteral("5"))};
        EXPECT_EQ(obtenido, c.esperado) << c.ubicaciones << " " << c.almacenes;
        // The warehouse's own entry location whatever the switches; no exit location by order.
        EXPECT_EQ(m.UbicacionEntrada(QStringLiteral("W1")), QStringLiteral("E1"));
        for (const char *orden : {"5", "6", "0"}) EXPECT_EQ(m.UbicacionSalida(QLatin1String(orden)), QString());
    }
    // Codes with quotes and an order number that is not a number find nothing and break nothing.
    Parametros(QStringLiteral("ControlUbicaciones = 'SI', ControlAlmacenes = 'SI'"));
    EXPECT_EQ(m.UbicacionEntradaAlmacen(QStringLiteral("W'1")), QString());
    // An unknown process or order does not give an empty answer: it takes the production
    // warehouse's location, as P2 and order 6 do.
    EXPECT_EQ(m.UbicacionEntradaProceso(QStringLiteral("P'1")), QStringLiteral("EPR"));
    EXPECT_EQ(m.UbicacionSalidaOF(QStringLiteral("5 OR 1=1")), QStringLiteral("SPR"));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(Ubicaciones, MapaDelStockDeUnArticulo)
{
    Parametros(QStringLiteral("ControlUbicaciones = 'SI', ControlAlmacenes = 'SI'"));
    Articulo(QStringLiteral("X"));
    // Escribir gives 0 when the movement is not written, and the expected map needs all four.
    ASSERT_NE(Escribir({QStringLiteral("X"), Dia(1), QStringLiteral("EC"), 5, QStringLiteral("W1"), QStringLiteral("L1"), 0, {},
                        QStringLiteral("U1")}),
              0);
    ASSERT_NE(Escribir({QStringLiteral("X"), Dia(2), QStringLiteral("EC"), 3, QStringLiteral("W1"), QStringLiteral("L2"), 0, {},
                        QStringLiteral("U2")}),
              0);
    ASSERT_NE(Escribir({QStringLiteral("X"), Dia(3), QStringLiteral("SV"), 3, QStringLiteral("W1"), QStringLiteral("L2"), 0, {},
                        QStringLiteral("U2")}),
              0);
    ASSERT_NE(Escribir({QStringLiteral("X"), Dia(4), QStringLiteral("EC"), 2.5, QStringLiteral("W2"), QStringLiteral("L1"), 0, {},
                        QStringLiteral("U1")}),
              0);
    // Stock is added up by location, warehouse and lot: U1 keeps separate lines for W1 and W2, and
    // U2 has none because 3 in and 3 out leave 0. Quantities take a decimal comma.
    const QString mapa = QStringLiteral("U1|W1|L1||5|\r\nU1|W2|L1||2,5|\r\n");
    // Without a start date the map covers the whole ledger.
    EXPECT_EQ(Modulo().CalculaUbicacionesArticulo(QStringLiteral("X"), QString()), mapa);
    EXPECT_EQ(Modulo().CalculaUbicacionesArticulo(QStringLiteral("X"), QStringLiteral("DesdeFecha=01/01/1800")), mapa);
    // The start day itself counts: the movement of day 4 is in, and the 5 received in W1 on day 1
    // are left out of the sum.
    EXPECT_EQ(Modulo().CalculaUbicacionesArticulo(QStringLiteral("X"), QStringLiteral("DesdeFecha=04/03/2026")),
              QStringLiteral("U1|W2|L1||2,5|\r\n"));
    EXPECT_EQ(Modulo().CalculaUbicacionesArticulo(QStringLiteral("X"), QStringLiteral("DesdeFecha=01/01/2027")), QString());
    EXPECT_EQ(Modulo().CalculaUbicacionesArticulo(QStringLiteral("X'Y"), QString()), QString());
}

} // namespace
