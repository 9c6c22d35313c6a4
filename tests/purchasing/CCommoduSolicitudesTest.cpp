// The states of material requests: the overall state from the lines, and a line whose order
// line goes back to "Cursada".
#include "ComprasPrueba.h"

namespace {

// Checks how the state stored in a request's header follows from the states of its lines. The
// fixture adds the two request tables to the base set-up and seeds a header with the state 'X', so
// a computed state can be told from an untouched one. Both tests call the service through
// MDCompras and read the tables back with SQL. The second changes one line first and then asks for
// the header's state in a separate call.
class SolicitudesMaterial : public Compras
{
protected:
    void SetUp() override
    {
        Compras::SetUp();
        // A skip or fatal failure in the base set-up only returns from that function, so it is
        // tested before any table is created.
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablas({QStringLiteral("SOLIMAT"), QStringLiteral("LSOLIMAT")});
    }
    void Solicitud(int numero, const QStringList &estados)
    {
        Ejecutar(QStringLiteral("INSERT INTO SOLIMAT (NumeroSolicitud, EstadoGlobal) VALUES (%1, 'X')").arg(numero));
        // Line n points to line n of order 1234, so a cleared link later shows as 0|0.
        for (int i = 0; i < estados.size(); ++i)
            Ejecutar(QStringLiteral("INSERT INTO LSOLIMAT (NumeroSolicitud, Linea, Estado, NumeroPedido, LineaPedido) "
                                    "VALUES (%1, %2, '%3', 1234, %2)")
                         .arg(numero)
                         .arg(i + 1)
                         .arg(estados[i]));
    }
};

TEST_F(SolicitudesMaterial, ElEstadoGlobalSigueASusLineas)
{
    // One "Cursada" outweighs the rest, then "Denegada"; otherwise, and with no lines, the result
    // is "Aceptada".
    const struct
    {
        QStringList lineas;
        const char *esperado;
    } casos[] = {
        {{"Aceptada", "Denegada"}, "Denegada"},
        {{"Aceptada", "Denegada", "Cursada"}, "Cursada"},
        {{"Cursada"}, "Cursada"},
        {{"Aceptada", "Pedida"}, "Aceptada"},
        {{}, "Aceptada"},
    };
    int numero = 40;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.lineas.join(u',').toStdString());
        Solicitud(numero, c.lineas);
        EXPECT_TRUE(MDCompras->AsignaEstadoSolicitudMaterial(numero));
        EXPECT_EQ(Valor(QStringLiteral("SELECT EstadoGlobal FROM SOLIMAT WHERE NumeroSolicitud = %1").arg(numero)),
                  QLatin1String(c.esperado));
        // Earlier requests stay in the table, so each case also shows that other requests' lines
        // are not counted.
        ++numero;
    }
    // A request that does not exist is refused; request 0 is no request.
    EXPECT_FALSE(MDCompras->AsignaEstadoSolicitudMaterial(99));
    EXPECT_TRUE(MDCompras->AsignaEstadoSolicitudMaterial(0));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(SolicitudesMaterial, UnaLineaVuelveACursadaSinSuPedido)
{
    Solicitud(40, {QStringLiteral("Aceptada"), QStringLiteral("Pedida")});
    EXPECT_TRUE(MDCompras->AsignaEstadoCursadaLSolicitud(40, 2));
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT Linea, Estado, NumeroPedido, LineaPedido FROM LSOLIMAT ORDER BY Linea")),
              QStringList({"1|Aceptada|1234|1", "2|Cursada|0|0"}));
    EXPECT_TRUE(MDCompras->AsignaEstadoSolicitudMaterial(40));
    EXPECT_EQ(Valor(QStringLiteral("SELECT EstadoGlobal FROM SOLIMAT WHERE NumeroSolicitud = 40")), QStringLiteral("Cursada"));
    // A missing line changes nothing and is no failure.
    EXPECT_TRUE(MDCompras->AsignaEstadoCursadaLSolicitud(40, 9));
    EXPECT_TRUE(MDCompras->AsignaEstadoCursadaLSolicitud(0, 1));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM LSOLIMAT WHERE Estado = 'Cursada'")), QStringLiteral("1"));
}

} // namespace
