// The states of material requests: the overall state from the lines, and a request line given
// back to purchasing when the order line made from it goes.
#include "ComprasPrueba.h"

namespace {

class SolicitudesMaterial : public Compras
{
protected:
    void SetUp() override
    {
        Compras::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablas({QStringLiteral("SOLIMAT"), QStringLiteral("LSOLIMAT")});
    }

    void Solicitud(int numero, const QStringList &estados, const QString &estadoGlobal = QStringLiteral("Cursada"))
    {
        Ejecutar(QStringLiteral("INSERT INTO SOLIMAT (NumeroSolicitud, EstadoGlobal) VALUES (%1, '%2')").arg(numero).arg(estadoGlobal));
        for (int i = 0; i < estados.size(); ++i)
            Ejecutar(QStringLiteral("INSERT INTO LSOLIMAT (NumeroSolicitud, Linea, Estado, NumeroPedido, LineaPedido) "
                                    "VALUES (%1, %2, '%3', %4, %2)")
                         .arg(numero)
                         .arg(i + 1)
                         .arg(estados.at(i))
                         .arg(estados.at(i) == QLatin1String("Cursada") ? 0 : 900 + numero));
    }
    QString EstadoGlobal(int numero)
    {
        return Valor(QStringLiteral("SELECT EstadoGlobal FROM SOLIMAT WHERE NumeroSolicitud = %1").arg(numero));
    }
};

TEST_F(SolicitudesMaterial, EstadoGlobalSegunSusLineas)
{
    const struct
    {
        QStringList lineas;
        const char *estado;
    } casos[] = {
        {{"Aceptada", "Denegada"}, "Denegada"},
        {{"Aceptada", "Denegada", "Cursada"}, "Cursada"},
        {{"Denegada", "Cursada"}, "Cursada"},
        {{"Aceptada", "Aceptada"}, "Aceptada"},
        {{}, "Aceptada"},
        // Any other state counts as accepted.
        {{"Pedida", "Servida"}, "Aceptada"},
        {{"Denegada"}, "Denegada"},
    };
    int numero = 1;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.lineas.join(u',').toStdString());
        // The request after it must not count.
        Solicitud(numero, c.lineas, QStringLiteral("Otro"));
        Solicitud(numero + 1, {QStringLiteral("Cursada")}, QStringLiteral("Cursada"));
        EXPECT_TRUE(MDCompras->AsignaEstadoSolicitudMaterial(numero));
        EXPECT_EQ(EstadoGlobal(numero), QLatin1String(c.estado));
        EXPECT_EQ(EstadoGlobal(numero + 1), "Cursada");
        numero += 2;
    }
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(SolicitudesMaterial, SolicitudCeroOInexistente)
{
    Solicitud(3, {QStringLiteral("Denegada")}, QStringLiteral("Cursada"));
    EXPECT_TRUE(MDCompras->AsignaEstadoSolicitudMaterial(0));
    EXPECT_FALSE(MDCompras->AsignaEstadoSolicitudMaterial(4));
    EXPECT_EQ(EstadoGlobal(3), "Cursada");
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM SOLIMAT")), "1");
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(SolicitudesMaterial, LaLineaDeUnPedidoEliminadoVuelveACursada)
{
    Solicitud(40, {QStringLiteral("Aceptada"), QStringLiteral("Aceptada"), QStringLiteral("Denegada")}, QStringLiteral("Denegada"));
    Solicitud(41, {QStringLiteral("Aceptada"), QStringLiteral("Aceptada")}, QStringLiteral("Aceptada"));
    EXPECT_TRUE(MDCompras->AsignaEstadoCursadaLSolicitud(40, 2));
    EXPECT_TRUE(MDCompras->AsignaEstadoSolicitudMaterial(40));
    EXPECT_EQ(Valor(QStringLiteral("SELECT Estado, NumeroPedido, LineaPedido FROM LSOLIMAT WHERE NumeroSolicitud = 40 AND Linea = 2")),
              "Cursada|0|0");
    EXPECT_EQ(EstadoGlobal(40), "Cursada");
    // The other lines and the other request keep their order links and states.
    EXPECT_EQ(Valor(QStringLiteral("SELECT Estado, NumeroPedido, LineaPedido FROM LSOLIMAT WHERE NumeroSolicitud = 40 AND Linea = 1")),
              "Aceptada|940|1");
    EXPECT_EQ(Valor(QStringLiteral("SELECT Estado, NumeroPedido, LineaPedido FROM LSOLIMAT WHERE NumeroSolicitud = 41 AND Linea = 2")),
              "Aceptada|941|2");
    EXPECT_EQ(EstadoGlobal(41), "Aceptada");

    // A missing line, or request 0, changes nothing and answers true.
    EXPECT_TRUE(MDCompras->AsignaEstadoCursadaLSolicitud(40, 7));
    EXPECT_TRUE(MDCompras->AsignaEstadoCursadaLSolicitud(0, 1));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM LSOLIMAT WHERE Estado = 'Cursada'")), "1");
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

} // namespace
