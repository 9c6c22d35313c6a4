// The payment page of the customer-order entry: the request button, the indicator of the
// request's state and the payment-state query when the page opens, against the test's gateway.
#include "PedipediPrueba.h"
#include "TPVVirtualPrueba.h"

#include "platform/ui/Panel.h"
#include "tests/support/CapturaPrueba.h"

#include <QPalette>
#include <QPlainTextEdit>
#include <QTabWidget>

namespace {

// Each test starts with order 7 of customer 5, payable through the virtual point of sale and not
// yet requested. Its one line makes the total 24.20. The expected dates and colours take the
// present moment to be 2024-05-20 10:30.
class PaginaTPVVirtual : public ConPasarelaTPV<FormularioPedidosCliente>
{
protected:
    void SetUp() override
    {
        ConPasarelaTPV<FormularioPedidosCliente>::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Ejecutar(QStringLiteral("UPDATE CLIENTE SET DirecCorreoElectronico = 'pagos@obrien.test' WHERE Codigo = 5"));
        // Payment form 4 is the one that brings the payment page up; form 3, seeded by the base
        // fixture, serves as the contrast.
        Ejecutar(QStringLiteral("INSERT INTO FPAGO (Codigo, Descripcion) VALUES (4, 'Tarjeta (TPV Virtual)')"));
        Pedido(7);
        // Pedido stores no payment form, so it is set afterwards, and before any form is opened.
        Ejecutar(QStringLiteral("UPDATE PEDIDO SET CodigoFPago = 4 WHERE NumeroRegistro = 7"));
        LineaPedido(7, 1);
    }

    QColor Semaforo() const { return forma->SemaforoTpvVirtual->palette().color(QPalette::Window); }
    // A hidden tab remains in the tab widget, so its index is still found and visibility has to be
    // asked for separately.
    bool PaginaVisible() const { return forma->PageControlPie->isTabVisible(forma->PageControlPie->indexOf(forma->TabTPVVirtual)); }
    int Consultas() const
    {
        // Counts by the end of the path, leaving payment requests out. Tests compare the count
        // before and after a step, as earlier queries stay in the list.
        int n = 0;
        for (const PeticionHttpRecibida &p : servidor->peticiones()) n += p.ruta.endsWith("SerClsWSConsulta") ? 1 : 0;
        return n;
    }
    // The order's request date, set directly, and the form brought up to date.
    void Solicitado(const QString &fecha, const QString &pago = QString())
    {
        // Both dates are written on each call, so calling it without `pago` also wipes a payment
        // recorded by the previous case of a loop. An empty `pago` becomes an unquoted NULL, other
        // text a quoted literal.
        Ejecutar(QStringLiteral("UPDATE PEDIDO SET FechaSolicitudTPVVirtual = '%1', FechaPagoTPVVirtual = %2 WHERE NumeroRegistro = 7")
                     .arg(fecha, pago.isEmpty() ? QStringLiteral("NULL") : u'\'' + pago + u'\''));
        // May be called before Abrir, when there is nothing to refresh. With a form open, the
        // dataset has to be reread first, because the indicator is then worked out from its
        // fields.
        if (forma) {
            TModuloDatos::RefrescarTabla(forma->Table1);
            forma->ActualizarTPVVirtual();
        }
    }
    // The payment date; the empty date (30/12/1899) reads as none.
    QString FechaPago()
    {
        // Style 120 cut to 16 characters ends at the minutes, so 11:02:00 reads as "2024-05-20
        // 11:02", the form in which the expected values are written.
        const QString f = Valor(QStringLiteral("SELECT CONVERT(VARCHAR(16), FechaPagoTPVVirtual, 120) FROM PEDIDO WHERE NumeroRegistro = 7"));
        return f.startsWith(QLatin1String("1899-12-30")) ? QString() : f;
    }
};

TEST_F(PaginaTPVVirtual, SolicitudDelPagoDelTotalDelPedido)
{
    Responder(RespuestaCodigo(QStringLiteral("0")));
    // State P with code 9999 is a payment still under way: it is shown as "En Proceso" and records
    // no payment date.
    ResponderConsulta(RespuestaEstado(QStringLiteral("P"), QStringLiteral("9999")));
    TfPEDIPEDI &f = Abrir();
    EXPECT_TRUE(PaginaVisible());
    EXPECT_EQ(Semaforo(), QColor(255, 255, 255));
    const double total = f.Table1->FieldByName(QStringLiteral("TotalRegistro"))->AsFloat();
    ASSERT_GT(total, 0);
    f.pbDinero_SolicitarPagoTPVVirtualClick(nullptr);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("I|Solicitud de pago enviada")});
    const QStringList recibidos = Recibidos();
    ASSERT_EQ(recibidos.size(), 2); // the request, then the query of the page it opens
    // The gateway takes whole cents, 2420 for 24.20. Rounding matters because the floating-point
    // product may fall just below the whole number.
    EXPECT_EQ(Elemento(recibidos[0], QStringLiteral("DS_MERCHANT_AMOUNT")), QString::number(qRound64(total * 100)));
    EXPECT_EQ(Elemento(recibidos[0], QStringLiteral("DS_MERCHANT_CUSTOMER_MAIL")), "pagos@obrien.test");
    EXPECT_EQ(FechaSolicitud(7), "2024-05-20 10:30:00");
    EXPECT_EQ(f.PageControlPie->currentWidget(), f.TabTPVVirtual);
    EXPECT_EQ(Semaforo(), QColor(255, 0, 0)); // requested today
    EXPECT_TRUE(f.MemoTPVVirtual->toPlainText().contains(QStringLiteral("Estado=En Proceso")));
    EXPECT_EQ(FechaPago(), QString());
    // A second request is refused.
    dialogos.clear();
    f.pbDinero_SolicitarPagoTPVVirtualClick(nullptr);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|No puede volver a generar una solicitud de pago para este documento")});
    // Still two: the refusal comes before anything is sent, and the payment page, already in
    // front, makes no new query.
    EXPECT_EQ(Recibidos().size(), 2);
}

TEST_F(PaginaTPVVirtual, ElBotonNoHaceNadaFueraDeSuCaso)
{
    // The gateway would accept a request, so an empty request list shows that the form itself held
    // back.
    Responder(RespuestaCodigo(QStringLiteral("0")));
    const struct
    {
        const char *caso;
        const char *sentencia;
        const char *mensaje;
    } casos[] = {
        {"otra forma de pago", "UPDATE PEDIDO SET CodigoFPago = 3", ""},
        {"pedido servido", "INSERT INTO LALBARAN (NumeroAlbaran, Linea, NumeroRegistro, LineaRegistro, CodigoArticulo, Cantidad) "
                           "VALUES (701, 1, 7, 1, 'TORNILLO', 1)",
         ""},
        {"sin configuración", "UPDATE PARAPEDI SET CfgTPVVirtual = ''",
         "A|Debe tener rellenados los parámetros de configuración del TPV Virtual para solicitar el pago"},
    };
    // Each case spoils one condition before the form opens. The first two are silent, so the
    // joined messages must equal an empty string; a missing configuration is told to the user.
    for (const auto &c : casos) {
        Ejecutar(QString::fromLatin1(c.sentencia));
        TfPEDIPEDI &f = Abrir();
        f.pbDinero_SolicitarPagoTPVVirtualClick(nullptr);
        EXPECT_EQ(dialogos.join(u'\n'), QString::fromUtf8(c.mensaje)) << c.caso;
        EXPECT_TRUE(servidor->peticiones().isEmpty()) << c.caso;
        EXPECT_EQ(FechaSolicitud(7), QString()) << c.caso;
        delete forma.data();
        // Puts back what the cases changed, so that each one fails on its own condition alone:
        // payment form, delivery notes and configuration.
        Ejecutar(QStringLiteral("UPDATE PEDIDO SET CodigoFPago = 4"));
        Ejecutar(QStringLiteral("DELETE FROM LALBARAN"));
        Configurar(QStringLiteral("CaducidadEnlace=7"));
    }
}

TEST_F(PaginaTPVVirtual, LaNegativaDeLaPasarelaSeAvisaYElPedidoNoCambia)
{
    Responder(RespuestaCodigo(QStringLiteral("101")));
    TfPEDIPEDI &f = Abrir();
    f.pbDinero_SolicitarPagoTPVVirtualClick(nullptr);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|101: Tarjeta caducada")});
    EXPECT_EQ(FechaSolicitud(7), QString());
    // Only an accepted request brings the payment page to the front; after a refusal the user
    // stays where they were.
    EXPECT_NE(f.PageControlPie->currentWidget(), f.TabTPVVirtual);
}

TEST_F(PaginaTPVVirtual, ElPagoAprobadoSeRegistraAlAbrirLaPagina)
{
    // The codes lie on both sides of the approval limit: 0099 is approved and gets a payment date,
    // 0100 is merely finished and gets none, although both answers carry state F.
    const struct
    {
        const char *codigo;
        const char *estado;
        const char *fechaPago;
        QColor color;
    } casos[] = {
        {"0099", "Estado=Aprobada", "2024-05-20 11:02", QColor(0, 255, 0)},
        {"0100", "Estado=Finalizado", "", QColor(128, 0, 128)},
    };
    for (const auto &c : casos) {
        Solicitado(QStringLiteral("2024-05-19 09:00:00"));
        ResponderConsulta(RespuestaEstado(QStringLiteral("F"), QString::fromLatin1(c.codigo)));
        TfPEDIPEDI &f = Abrir();
        // Opening the form sends no query, so the colour still rests on the stored dates:
        // requested yesterday, unpaid.
        EXPECT_EQ(Semaforo(), QColor(128, 0, 128)) << c.codigo;
        f.PageControlPie->setCurrentWidget(f.TabTPVVirtual);
        EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
        const QString memo = f.MemoTPVVirtual->toPlainText();
        EXPECT_TRUE(memo.contains(QString::fromLatin1(c.estado))) << memo.toStdString();
        EXPECT_TRUE(memo.contains(QStringLiteral("Código Respuesta=") + QString::fromLatin1(c.codigo)));
        EXPECT_EQ(FechaPago(), QString::fromLatin1(c.fechaPago)) << c.codigo;
        EXPECT_EQ(Semaforo(), c.color) << c.codigo;
        // A paid order is not asked again.
        const int consultas = Consultas();
        // The page must be left first: selecting the tab that is already current changes nothing
        // and would start no query.
        f.PageControlPie->setCurrentIndex(0);
        f.PageControlPie->setCurrentWidget(f.TabTPVVirtual);
        EXPECT_EQ(Consultas(), consultas + (QByteArray(c.codigo) == "0099" ? 0 : 1)) << c.codigo;
        delete forma.data();
    }
}

// One payment's block of a query answer; an empty order or amount leaves its element out.
QString PagoTPV(const char *pedido, const char *centimos, const char *codigo, const char *fecha = "2024-05-20",
             const char *hora = "11:02")
{
    QString r = QStringLiteral("<Response Ds_Version=\"0.0\">");
    if (*pedido) r += QStringLiteral("<Ds_Order>%1</Ds_Order>").arg(QString::fromLatin1(pedido));
    r += QStringLiteral("<Ds_Date>%1</Ds_Date><Ds_Hour>%2</Ds_Hour>").arg(QString::fromLatin1(fecha), QString::fromLatin1(hora));
    if (*centimos) r += QStringLiteral("<Ds_Amount>%1</Ds_Amount>").arg(QString::fromLatin1(centimos));
    // The state is F in every block, so payments differ only by order, amount, code and time, and
    // the approval has to be read from the code.
    return r + QStringLiteral("<Ds_Response>%1</Ds_Response><Ds_State>F</Ds_State></Response>").arg(QString::fromLatin1(codigo));
}

// An empty list gives a well-formed answer without payments, which is a different case from one
// that cannot be parsed.
QString RespuestaPagos(const QStringList &pagos)
{
    return QStringLiteral("<Messages><Version Ds_Version=\"0.0\"><Message>") + pagos.join(QString())
        + QStringLiteral("</Message></Version></Messages>");
}

// The order's total is 24,20: only an approved payment of this order for 2420 cents records
// the payment, with that payment's date, and once; any other answer records nothing and is
// shown.
TEST_F(PaginaTPVVirtual, SoloElPagoDeEstePedidoYSuImporteSeRegistra)
{
    const char *const kAjena = "A|La respuesta del TPV Virtual no corresponde a este pedido y a su importe: no se registra el pago.";
    // `aviso` is the start of the expected message, null when none is expected; `enMemo` is a
    // piece of the memo, and an empty one matches any text. Amounts give just the whole part, so
    // the decimal sign does not matter: 1 cent begins "Importe=0", 2421 cents "Importe=24". With
    // several payments, the first approved one that fits gives the date: a denial followed by an
    // approval on the 21st records the 21st, and two approvals on the 20th and the 22nd record the
    // 20th.
    const struct
    {
        const char *caso;
        QString respuesta;
        const char *fechaPago;
        const char *aviso;
        const char *enMemo;
    } casos[] = {
        {"otro pedido", RespuestaPagos({PagoTPV("999", "2420", "0000")}), "", kAjena, "Numero Pedido=999"},
        {"otro importe", RespuestaPagos({PagoTPV("7", "1", "0000")}), "", kAjena, "Importe=0"},
        {"importe de más", RespuestaPagos({PagoTPV("7", "2421", "0000")}), "", kAjena, "Importe=24"},
        {"sin número de pedido", RespuestaPagos({PagoTPV("", "2420", "0000")}), "", kAjena, "Importe=24"},
        {"sin importe", RespuestaPagos({PagoTPV("7", "", "0000")}), "", kAjena, "Numero Pedido=7"},
        {"sin pagos", RespuestaPagos({}), "", kAjena, ""},
        {"denegado y luego aprobado", RespuestaPagos({PagoTPV("7", "2420", "0190"), PagoTPV("7", "2420", "0000", "2024-05-21", "12:15")}),
         "2024-05-21 12:15", nullptr, "Estado=Finalizado"},
        {"otro pedido aprobado y este aprobado", RespuestaPagos({PagoTPV("999", "2420", "0000", "2024-05-19"), PagoTPV("7", "2420", "0000")}),
         "2024-05-20 11:02", nullptr, "Numero Pedido=999"},
        {"aprobado dos veces", RespuestaPagos({PagoTPV("7", "2420", "0000"), PagoTPV("7", "2420", "0000", "2024-05-22", "09:00")}),
         "2024-05-20 11:02", nullptr, "Estado=Aprobada"},
        {"respuesta ilegible", QStringLiteral("<Messages><Version><Message><Response><Ds_Order>7</Ds_Order>"), "", "A|Error: ",
         ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // Clears the payment date left by the previous case; otherwise the order would count as
        // paid and the page would not ask.
        Solicitado(QStringLiteral("2024-05-19 09:00:00"));
        ResponderConsulta(c.respuesta);
        TfPEDIPEDI &f = Abrir();
        // The amounts in the table are written for this total, 10 * 2 plus 21 %. If the fixture's
        // line changes, the test stops here instead of failing case by case.
        ASSERT_NEAR(f.Table1->FieldByName(QStringLiteral("TotalRegistro"))->AsFloat(), 24.20, 1e-9);
        dialogos.clear();
        f.PageControlPie->setCurrentWidget(f.TabTPVVirtual);
        if (c.aviso) {
            // Fatal on purpose: reading the first message of an empty list is not allowed. The
            // open form is then left to TearDown.
            ASSERT_EQ(dialogos.size(), 1);
            EXPECT_TRUE(dialogos.first().startsWith(QString::fromUtf8(c.aviso))) << dialogos.first().toStdString();
        } else {
            EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
        }
        EXPECT_EQ(FechaPago(), QString::fromLatin1(c.fechaPago));
        EXPECT_TRUE(f.MemoTPVVirtual->toPlainText().contains(QString::fromUtf8(c.enMemo))) << f.MemoTPVVirtual->toPlainText().toStdString();
        // Opening the page again asks again only while the order is unpaid, and a recorded
        // payment is never recorded anew.
        const int consultas = Consultas();
        f.PageControlPie->setCurrentIndex(0);
        f.PageControlPie->setCurrentWidget(f.TabTPVVirtual);
        // A non-empty expected date means the order is now paid, so no query is added; otherwise
        // there is one more.
        EXPECT_EQ(Consultas(), consultas + (*c.fechaPago ? 0 : 1));
        EXPECT_EQ(FechaPago(), QString::fromLatin1(c.fechaPago));
        delete forma.data();
    }
}

TEST_F(PaginaTPVVirtual, UnaConsultaFallidaSeAvisaYElPedidoNoCambia)
{
    Solicitado(QStringLiteral("2024-05-19 09:00:00"));
    // The answer carries only the error code; the wording expected in the message is added on the
    // program's side.
    ResponderConsulta(QStringLiteral("<Messages><Version Ds_Version=\"0.0\"><Message><ErrorMsg><Ds_ErrorCode>SIS0431</Ds_ErrorCode>"
                                     "</ErrorMsg></Message></Version></Messages>"));
    TfPEDIPEDI &f = Abrir();
    f.PageControlPie->setCurrentWidget(f.TabTPVVirtual);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|Error: SIS0431: Error en el objeto JSON")});
    // Unlike a payment that does not match, which is shown in the memo, a gateway error leaves the
    // memo empty.
    EXPECT_TRUE(f.MemoTPVVirtual->toPlainText().isEmpty());
    EXPECT_EQ(FechaPago(), QString());
}

TEST_F(PaginaTPVVirtual, ColorDelIndicadorSegunLaCaducidadDelEnlace)
{
    Configurar(QStringLiteral("CaducidadEnlace=3"));
    TfPEDIPEDI &f = Abrir();
    EXPECT_EQ(Semaforo(), QColor(255, 255, 255));
    // With a link life of 3, whole calendar days count, not hours: the 19th at 23:00 is under
    // twelve hours back yet already yesterday. The 18th gives 20 - 18 = 2, still valid; the 17th
    // gives 3, expired. The last row has the same expired request, but a payment date outweighs
    // it.
    const struct
    {
        const char *solicitud;
        const char *pago;
        QColor color;
    } casos[] = {
        {"2024-05-20 08:00:00", "", QColor(255, 0, 0)},                      // today
        {"2024-05-19 23:00:00", "", QColor(128, 0, 128)},                    // yesterday
        {"2024-05-18 10:00:00", "", QColor(128, 0, 128)},                    // two days ago
        {"2024-05-17 10:00:00", "", QColor(255, 0, 0)},                      // three days ago: expired
        {"2024-05-17 10:00:00", "2024-05-18 12:00:00", QColor(0, 255, 0)},   // paid
    };
    // One form serves all the rows, since Solicitado rereads its dataset and updates the indicator
    // after each change.
    for (const auto &c : casos) {
        Solicitado(QString::fromLatin1(c.solicitud), QString::fromLatin1(c.pago));
        EXPECT_EQ(Semaforo(), c.color) << c.solicitud << " " << c.pago;
    }
    // The page shows only for an order paid through the virtual point of sale.
    EXPECT_TRUE(PaginaVisible());
    Ejecutar(QStringLiteral("UPDATE PEDIDO SET CodigoFPago = 3"));
    // Solicitado does not touch the payment form, so the refresh and the update are done by hand
    // here.
    TModuloDatos::RefrescarTabla(f.Table1);
    f.ActualizarTPVVirtual();
    EXPECT_FALSE(PaginaVisible());
}

TEST_F(PaginaTPVVirtual, CapturaDeLaPaginaConUnPedidoSolicitado)
{
    Solicitado(QStringLiteral("2024-05-18 10:00:00"));
    ResponderConsulta(RespuestaEstado(QStringLiteral("P"), QStringLiteral("9999")));
    TfPEDIPEDI &f = Abrir();
    f.show();
    f.PageControlPie->setCurrentWidget(f.TabTPVVirtual);
    EXPECT_TRUE(f.MemoTPVVirtual->toPlainText().contains(QStringLiteral("Estado=En Proceso")));
    const QImage imagen = CapturarWidget(f, QStringLiteral("tpvvirtual"), QSize(1100, 720));
    // Checks only that a picture was produced; how the page looks is not compared.
    EXPECT_FALSE(imagen.isNull());
}

} // namespace
