// What the invoicing module answers the sales units: the VAT mode of a document's series and
// the instructions of customers, agents, account managers, carriers and web users.
#include "VentasPrueba.h"

namespace {

class Instrucciones : public Ventas
{
protected:
    void SetUp() override
    {
        Ventas::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablas({QStringLiteral("AGENTE"), QStringLiteral("RESPCTA"), QStringLiteral("TRANSPRT"), QStringLiteral("WEBUSER")});
        // Kept for the suite's later cases, which find them made.
        GuardarDatos();
    }
};

} // namespace

TEST_F(Instrucciones, ValoresDeClienteAgenteYResponsable)
{
    Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre, Instrucciones) VALUES "
                            "(5, 'Cliente', 'ImpresoPedidoCliente=3' + CHAR(13) + CHAR(10) + 'OfertasValoradas=SI')"));
    Ejecutar(QStringLiteral("INSERT INTO AGENTE (Codigo, Nombre, Instrucciones) VALUES (7, 'Agente', 'Idioma=EN')"));
    Ejecutar(QStringLiteral("INSERT INTO RESPCTA (Codigo, Nombre, Instrucciones) VALUES (9, 'Responsable', 'Copia=SI')"));
    EXPECT_EQ(MDFacturacion->GetValorInstruccionCliente(5, QStringLiteral("OfertasValoradas")), "SI");
    EXPECT_EQ(MDFacturacion->GetValorInstruccionCliente(5, QStringLiteral("ImpresoPedidoCliente")), "3");
    EXPECT_EQ(MDFacturacion->GetValorInstruccionCliente(5, QStringLiteral("Falta")), "");
    EXPECT_EQ(MDFacturacion->GetValorInstruccionCliente(6, QStringLiteral("OfertasValoradas")), "");
    EXPECT_EQ(MDFacturacion->GetValorInstruccionAgente(7, QStringLiteral("Idioma")), "EN");
    EXPECT_EQ(MDFacturacion->GetValorInstruccionResponsableCuenta(9, QStringLiteral("Copia")), "SI");
    EXPECT_EQ(MDFacturacion->GetValorInstruccionResponsableCuenta(8, QStringLiteral("Copia")), "");
}

TEST_F(Instrucciones, ModalidadDeIVADeLaSerieDeUnDocumento)
{
    Ejecutar(QStringLiteral("INSERT INTO SERIE (Codigo, NumeroDigitos, ModalidadIVA) VALUES (12, 6, 'Exento')"));
    EXPECT_EQ(MDFacturacion->CalculaModalidadIVASerie(120005), "Exento");
    EXPECT_EQ(MDFacturacion->CalculaModalidadIVASerie(990005), "");
}

TEST_F(Instrucciones, ValoresDeTransportistaYUsuarioWeb)
{
    Ejecutar(QStringLiteral("INSERT INTO TRANSPRT (Codigo, Nombre, Instrucciones) VALUES (3, 'Transportes', 'TipoServicio=24H')"));
    EXPECT_EQ(MDFacturacion->GetValorInstruccionTransportista(3, QStringLiteral("TipoServicio")), "24H");
    EXPECT_EQ(MDFacturacion->GetValorInstruccionTransportista(4, QStringLiteral("TipoServicio")), "");

    Ejecutar(QStringLiteral("INSERT INTO AGENTE (Codigo, Nombre, DirecCorreoElectronico) VALUES (7, 'Agente Siete', 'siete@agentes.es')"));
    Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre, DirecCorreoElectronico) VALUES (5, 'Cliente Cinco', 'cinco@clientes.es')"));
    Ejecutar(QStringLiteral("INSERT INTO WEBUSER (CodigoUsuarioWeb, Instrucciones) VALUES "
                            "('AG7', 'Idioma=ES'), ('CL5', 'Nombre=Tienda' + CHAR(13) + CHAR(10) + 'DirecCorreoElectronico='), "
                            "('O''Brien', 'Nombre=Irlanda')"));
    struct Caso
    {
        const char *usuario, *campo, *valor;
    };
    const Caso casos[] = {
        {"AG7", "Idioma", "ES"},
        {"AG7", "Nombre", "Agente Siete"},                        // no entry of its own: the agent's
        {"AG7", "DirecCorreoElectronico", "siete@agentes.es"},
        {"ag7", "Nombre", ""},                                    // the prefix in upper case only
        {"AG7", "Telefono", ""},                                  // no fallback for other names
        {"CL5", "Nombre", "Tienda"},                              // its own entry first
        {"CL5", "DirecCorreoElectronico", "cinco@clientes.es"},   // an empty entry reads as missing
        {"CL9", "Nombre", ""},                                    // no such customer
        {"AGx", "Nombre", ""},                                    // a code that is no number
        {"AG7' OR '1'='1", "Nombre", ""},
        {"O'Brien", "Nombre", "Irlanda"},                         // a quote in the code is one literal
        {"XX1", "Nombre", ""},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(MDFacturacion->GetValorInstruccionUsuarioWeb(QString::fromUtf8(c.usuario), QString::fromUtf8(c.campo)),
                  QString::fromUtf8(c.valor))
            << c.usuario << " " << c.campo;
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}
