// What the invoicing module answers the sales units: the VAT mode of a document's series and
// the instructions of customers, agents and account managers.
#include "VentasPrueba.h"

namespace {

class Instrucciones : public Ventas
{
protected:
    void SetUp() override
    {
        Ventas::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablas({QStringLiteral("AGENTE"), QStringLiteral("RESPCTA")});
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
