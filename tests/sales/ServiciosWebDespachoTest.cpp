// The carrier web services' dispatchers: the provider chosen from the carrier's configuration,
// the service types per provider, and the answers for carriers without a client or provider.
#include "VentasPrueba.h"

#include "web_services/SWEBMODU.h"
#include "web_services/SWEBMODX.h"

#include "genew/modulo/GeneinicExcepciones.h"

namespace {

// A module whose SEUR REST and SEUR routines record what they were handed.
class ServiciosWebDespacho : public TMDServiciosWeb
{
public:
    using TMDServiciosWeb::TMDServiciosWeb;
    QStringList llamadas;
    void GenerarExpedicionSEUR_REST(const QString &Etiqueta, const QString &, int NumeroAlbaran, double Valor,
                                    QString &Resultado) override
    {
        llamadas << QStringLiteral("GenerarSEUR_REST|%1|%2|%3").arg(Etiqueta).arg(NumeroAlbaran).arg(Valor);
        Resultado.clear();
    }
    void EliminarExpedicionSEUR_REST(const QString &IdEnvio, const QString &, int NumeroAlbaran, QString &) override
    {
        llamadas << QStringLiteral("EliminarSEUR_REST|%1|%2").arg(IdEnvio).arg(NumeroAlbaran);
    }
    void ObtenerTiposServicioSEUR(const QString &Etiqueta, const QString &, int, QString &Resultado) override
    {
        llamadas << QStringLiteral("TiposSEUR|") + Etiqueta;
        Resultado = QStringLiteral("01-Urgente\r\n02-Normal");
    }
};

class DespachoServiciosWeb : public Ventas
{
protected:
    void SetUp() override
    {
        Ventas::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablas({QStringLiteral("TRANSPRT")});
        Ejecutar(QStringLiteral("INSERT INTO ALBARAN (NumeroAlbaran, Fecha, CodigoCliente, CodigoTransporte, CfgEtiquetaServicioWeb) "
                                "VALUES (9, '2026-03-02', 1, 0, 'TipoServicio=02')"));
    }
    void TearDown() override
    {
        delete web;
        Ventas::TearDown();
    }
    // Carrier 1 with the provider named; the note 9 is carried by it.
    void Proveedor(const QString &codigo)
    {
        Ejecutar(QStringLiteral("DELETE FROM TRANSPRT"));
        Ejecutar(QStringLiteral("INSERT INTO TRANSPRT (Codigo, Nombre, CfgServicioWeb) VALUES (1, 'T', '[Configuracion]\r\n"
                                "ProveedorServicio=%1\r\nLogActivado=NO\r\n')")
                     .arg(codigo));
        Ejecutar(QStringLiteral("UPDATE ALBARAN SET CodigoTransporte = 1 WHERE NumeroAlbaran = 9"));
    }
    ServiciosWebDespacho *web = new ServiciosWebDespacho;
};

} // namespace

TEST_F(DespachoServiciosWeb, SeurRestAntesQueSeur)
{
    Proveedor(QStringLiteral("SEUR_REST"));
    EXPECT_EQ(web->GenerarExpedicion(9, 0, QString(), 181.5), QString());
    EXPECT_EQ(web->EliminarExpedicion(9, 1, QStringLiteral("E1")), QString());
    EXPECT_EQ(web->ObtenerTiposServicio(9, 1, QStringLiteral("TipoServicio=01"), 0), QStringLiteral("01-Urgente\r\n02-Normal"));
    // The note's stored label configuration when none is given; the note's own carrier for 0.
    EXPECT_EQ(web->llamadas, (QStringList{QStringLiteral("GenerarSEUR_REST|TipoServicio=02|9|181.5"),
                                          QStringLiteral("EliminarSEUR_REST|E1|9"), QStringLiteral("TiposSEUR|TipoServicio=01")}));
}

TEST_F(DespachoServiciosWeb, ProveedorSinCliente)
{
    // Each answer names the routine of the provider chosen, so a code contained in another is
    // caught by the right one.
    const struct
    {
        const char *codigo, *generar, *tipos;
    } casos[] = {
        {"LOGISTICA", "", "No hay servicio"}, // booked by its own routine
        {"XPO", "", "No hay servicio"}, // booked by its own routine
        {"MRW", "", "No hay servicio"}, // booked by its own routine
    };
    TMDServiciosWeb base;
    auto noDisponible = [](const char *rutina) {
        return QStringLiteral("Error: ") + ENoDisponible(QStringLiteral("TMDServiciosWeb.") + QLatin1String(rutina)).Message();
    };
    for (const auto &c : casos) {
        Proveedor(QLatin1String(c.codigo));
        if (*c.generar == 0) {
            EXPECT_EQ(base.ObtenerTiposServicio(9, 1, QString(), 0), QLatin1String(c.tipos)) << c.codigo;
            continue;
        }
        EXPECT_EQ(base.GenerarExpedicion(9, 1, QStringLiteral("TipoServicio=01"), 12.5), noDisponible(c.generar)) << c.codigo;
        const QString eliminar = QString::fromLatin1(c.generar).replace(QStringLiteral("Generar"), QStringLiteral("Eliminar"));
        EXPECT_EQ(base.EliminarExpedicion(9, 1, QStringLiteral("E1")), noDisponible(eliminar.toLatin1().constData())) << c.codigo;
        const QString tipos = QLatin1String(c.tipos);
        const QString esperado = tipos.startsWith(QLatin1String("Obtener")) ? noDisponible(c.tipos) : tipos;
        EXPECT_EQ(base.ObtenerTiposServicio(9, 1, QString(), 0), esperado) << c.codigo;
    }
}

TEST_F(DespachoServiciosWeb, SinProveedorNiAlbaran)
{
    const QString sinServicio = QStringLiteral("Error: El transportista no tiene configurado ningún servicio web.");
    Proveedor(QStringLiteral("DESCONOCIDO"));
    EXPECT_EQ(web->GenerarExpedicion(9, 1, QString(), 0), sinServicio);
    EXPECT_EQ(web->EliminarExpedicion(9, 1, QStringLiteral("E1")), sinServicio);
    EXPECT_EQ(web->ObtenerTiposServicio(9, 1, QString(), 0), QString());
    // A note whose carrier has no row: nothing configured either.
    EXPECT_EQ(web->GenerarExpedicion(9, 77, QString(), 0), sinServicio);
    // Note 0 reads nothing and answers nothing.
    Ejecutar(QStringLiteral("DROP TABLE TRANSPRT"));
    EXPECT_EQ(web->GenerarExpedicion(0, 1, QString(), 0), QString());
    EXPECT_EQ(web->EliminarExpedicion(0, 1, QStringLiteral("E1")), QString());
    EXPECT_EQ(web->ObtenerTiposServicio(0, 1, QString(), 0), QString());
    EXPECT_TRUE(web->llamadas.isEmpty());
}

TEST(ExtensionServiciosWeb, HooksImplementados)
{
    TMDServiciosWeb modulo;
    EXPECT_FALSE(modulo.MetodoExtImplementado(QStringLiteral("ObtenerDatosExpedicionAlbaran")));
    TMDServiciosWebExt::MetodosImplementados = QStringLiteral(":ObtenerDatosEnvioSEUR::ObtenerDatosExpedicionAlbaran:");
    EXPECT_TRUE(modulo.MetodoExtImplementado(QStringLiteral("ObtenerDatosExpedicionAlbaran")));
    EXPECT_FALSE(modulo.MetodoExtImplementado(QStringLiteral("ObtenerDatosEnvio")));
    EXPECT_FALSE(modulo.MetodoExtImplementado(QString()));
    TMDServiciosWebExt::MetodosImplementados.clear();
    // Creating the module makes its extension beside it, once.
    modulo.ModuloDatosCreate(&modulo);
    TMDServiciosWebExt *extension = MDServiciosWebExt;
    ASSERT_NE(extension, nullptr);
    modulo.ModuloDatosCreate(&modulo);
    EXPECT_EQ(MDServiciosWebExt, extension);
    delete extension;
    EXPECT_EQ(MDServiciosWebExt, nullptr);
}
