// The invoice of a delivery note sent from its entry form to a customer who asks for invoices by
// e-mail (the test's SMTP peer on 127.0.0.1): marked sent and no listing opened; a send the peer
// refuses leaves the invoice unmarked and opens no listing either.
#include "CorreoFacturasPrueba.h"

#include "genew/dialogos/Genemens.h"
#include "platform/ui/SpeedButton.h"
#include "sales/Factalba.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace {

class CorreoDesdeAlbaran : public CorreoFacturas
{
protected:
    void SetUp() override
    {
        CorreoFacturas::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablas({QStringLiteral("NALMACEN"), QStringLiteral("AGRPCION"), QStringLiteral("MOVIMTO"), QStringLiteral("ALMACEN"),
                     QStringLiteral("PARAALMA"), QStringLiteral("LINSTALC"), QStringLiteral("DECA"), QStringLiteral("BLOBTAB"),
                     QStringLiteral("PEDIDO"), QStringLiteral("LPEDIDO"), QStringLiteral("ECOARTIC"), QStringLiteral("TARIFA"),
                     QStringLiteral("ORDENF"), QStringLiteral("CLIEARTI")});
        Ejecutar(QStringLiteral("UPDATE CLIENTE SET Instrucciones = 'EMailEnvioFactura=facturas@hierros.test' WHERE Codigo = 1"));
        responder = [](TfGENEMENS &) { return int(MensajeTipo == QLatin1String("C") ? TfGENEMENS::mrYes : TfGENEMENS::mrOk); };
        forma = new TfFACTALBA(QCoreApplication::instance());
        ASSERT_TRUE(forma->Table1->FindKey({Variant(200)}));
        dialogos.clear();
    }
    void TearDown() override
    {
        delete forma.data();
        CorreoFacturas::TearDown();
    }

    // The invoice listings left open (the mailing prints through one of its own and closes it).
    static int Listados()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        int n = 0;
        for (QWidget *w : QApplication::allWidgets())
            if (w->inherits("TfFACTLFAC")) ++n;
        return n;
    }

    QPointer<TfFACTALBA> forma;
};

TEST_F(CorreoDesdeAlbaran, LaFacturaSeEnviaYSeMarcaSinAbrirElListado)
{
    forma->pbImprimir3_Facturar->Click();
    ASSERT_EQ(servidor->mensajes().size(), 1) << Dialogos().toStdString();
    EXPECT_EQ(servidor->mensajes().first().destinatarios, QStringList{QStringLiteral("facturas@hierros.test")});
    EXPECT_EQ(Enviada(120001), QStringLiteral("SI"));
    EXPECT_EQ(Listados(), 0);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("C|Este albarán ya ha sido facturado. ¿Desea imprimir la factura asociada a la primera línea?")});
    EXPECT_EQ(forma->NumeroAlbaran(), 200);
}

TEST_F(CorreoDesdeAlbaran, UnEnvioRechazadoNoMarcaLaFactura)
{
    // Without TLS the peer refuses the message.
    ConfiguracionCorreo(false);
    forma->pbImprimir3_Facturar->Click();
    EXPECT_TRUE(servidor->mensajes().isEmpty());
    EXPECT_EQ(Enviada(120001), QStringLiteral("NO"));
    EXPECT_EQ(Listados(), 0);
    EXPECT_GE(dialogos.size(), 2) << Dialogos().toStdString();
}

} // namespace
