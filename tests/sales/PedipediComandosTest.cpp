// The customer-order entry's commands on a whole order: duplication (new date and number or
// series, offer, manufacturing-order and payment links cleared), the state and the delivery
// date of all lines, and promotions.
#include "PedipediPrueba.h"

#include "genew/rutinas/GenerutiTablas.h"
#include "platform/ui/SpeedButton.h"

namespace {

// Cases seed order 7, open the entry form with Abrir and run a command on it. Prompts take their
// replies from respuestas in order and what was shown lands in dialogos, so positions in Textos
// follow the sequence of prompts and warnings.
class ComandosPedidoCliente : public FormularioPedidosCliente
{
protected:
    void SetUp() override
    {
        FormularioPedidosCliente::SetUp();
        // The base SetUp may have skipped or failed, and then there is no database to create the
        // table in.
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablas({QStringLiteral("PROMCION")});
        Pedido(7);
    }
    // Drops what precedes the first "|" of each entry and keeps the rest whole, even if the text
    // has a "|" of its own.
    QStringList Textos() const
    {
        QStringList t;
        for (const QString &d : dialogos) t << d.section(u'|', 1);
        return t;
    }
    QString Tabla(const QString &sql) { return Filas(nucleo->Database, sql).join(u'\n'); }
    // Covers the columns a copy must keep or reset. Dates are not among them and are checked
    // separately.
    QString Lineas(int numero)
    {
        return Tabla(QStringLiteral("SELECT Linea, CodigoArticulo, Cantidad, Precio, Estado, NumeroOferta, LineaOferta, NumeroOrden "
                                    "FROM LPEDIDO WHERE NumeroRegistro = %1 ORDER BY Linea")
                         .arg(numero));
    }
    // A picture of both tables in a fixed order, so comparing two of them shows any change,
    // including an added or missing row.
    QString Todo()
    {
        return Tabla(QStringLiteral("SELECT * FROM PEDIDO ORDER BY NumeroRegistro")) + u'\n'
               + Tabla(QStringLiteral("SELECT * FROM LPEDIDO ORDER BY NumeroRegistro, Linea"));
    }
    // Order 7, finished and paid through the virtual point of sale, made from offer 30 with a
    // manufacturing order on its first line.
    void PedidoDeOferta()
    {
        LineaPedido(7, 1, QStringLiteral("TORNILLO"), 4, 2, QStringLiteral("Terminado"));
        LineaPedido(7, 2, QStringLiteral("TUERCA"), 6, 3, QStringLiteral("Anulado"));
        // There is no condition on the order, so this helper has to run before other orders get
        // lines.
        Ejecutar(QStringLiteral("UPDATE LPEDIDO SET NumeroOferta = 30, LineaOferta = Linea"));
        Ejecutar(QStringLiteral("UPDATE LPEDIDO SET NumeroOrden = 55 WHERE Linea = 1"));
        Ejecutar(QStringLiteral("UPDATE PEDIDO SET Estado = 'Terminado', CodigoFPago = 3, FechaSolicitudTPVVirtual = '2026-11-03', "
                                "FechaPagoTPVVirtual = '2026-11-04 10:00:00' WHERE NumeroRegistro = 7"));
    }
};

} // namespace

TEST_F(ComandosPedidoCliente, UnDuplicadoTieneLineasPendientesSinEnlacesNiFechasDePago)
{
    PedidoDeOferta();
    // Run before and after the command, so the source order is compared with fresh reads and not
    // with what the form holds.
    const auto origen = [this] { return Tabla(QStringLiteral("SELECT * FROM PEDIDO WHERE NumeroRegistro = 7")) + u'\n' + Lineas(7); };
    const QString antes = origen();
    TfPEDIPEDI &f = Abrir();
    // The date typed with a time (only the date counts), the number proposed accepted.
    respuestas = {QStringLiteral("15/03/2026 10:30")};
    f.pbDuplicar->Click();
    EXPECT_EQ(Textos(), (QStringList{QStringLiteral("Introduzca la Fecha del nuevo pedido: "), QStringLiteral("Introduzca el nuevo N.Registro:")}));
    // A difference of 0 days from 1899-12-30 means the payment dates were reset to the zero date.
    // The payment method 3 is kept, since without series nothing replaces it.
    EXPECT_EQ(Tabla(QStringLiteral("SELECT Estado, DATEDIFF(day, '2026-03-15', Fecha), CodigoCliente, CodigoFPago, "
                                   "DATEDIFF(day, '1899-12-30', FechaSolicitudTPVVirtual), DATEDIFF(day, '1899-12-30', FechaPagoTPVVirtual) "
                                   "FROM PEDIDO WHERE NumeroRegistro = 8")),
              QStringLiteral("Pendiente|0|5|3|0|0"));
    // The finished line and the cancelled one both start again as pending, and their offer and
    // manufacturing-order links become 0.
    EXPECT_EQ(Lineas(8), QStringLiteral("1|TORNILLO|4|2|Pendiente|0|0|0\n2|TUERCA|6|3|Pendiente|0|0|0"));
    // The lines take the new date too, not just the header.
    EXPECT_EQ(Tabla(QStringLiteral("SELECT DATEDIFF(day, '2026-03-15', Fecha) FROM LPEDIDO WHERE NumeroRegistro = 8")), QStringLiteral("0\n0"));
    // The source is unchanged and the form shows the copy.
    EXPECT_EQ(origen(), antes);
    EXPECT_EQ(f.NumeroPedido(), 8);
}

// The new number must be an order number that is free: letters, 0 or a taken number copy
// nothing.
TEST_F(ComandosPedidoCliente, UnNumeroNuevoQueNoEsValidoNoDuplica)
{
    PedidoDeOferta();
    // Order 9 exists so that the last case below meets a taken number.
    Pedido(9);
    const QString antes = Todo();
    TfPEDIPEDI &f = Abrir();
    // With two orders in the table, the form has to be placed on the one to duplicate.
    f.Table1->FindKey({Variant(7)});
    struct Caso
    {
        const char *numero;
        const char *mensaje;
    };
    // "8a" must not be read as 8, and 1000000000 is one past the upper limit. Number 9 passes the
    // range check and fails on writing, so just the start of that message is compared.
    const Caso casos[] = {
        {"8a", "¡ El valor debe estar entre 1 y 999999999 !"},
        {"0", "¡ El valor debe estar entre 1 y 999999999 !"},
        {"1000000000", "¡ El valor debe estar entre 1 y 999999999 !"},
        {"9", "¡No se ha podido duplicar el registro!. Motivo: Error: "},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.numero);
        dialogos.clear();
        respuestas = {QStringLiteral("15/03/2026"), QString::fromLatin1(c.numero)};
        f.pbDuplicar->Click();
        // The two prompts come first, so the warning is the third text. value() gives an empty
        // text if it is missing, and the check fails instead of the program.
        EXPECT_TRUE(Textos().value(2).startsWith(QString::fromUtf8(c.mensaje))) << Textos().value(2).toStdString();
        EXPECT_EQ(Todo(), antes);
        EXPECT_EQ(f.NumeroPedido(), 7);
    }
}

TEST_F(ComandosPedidoCliente, ConSeriesSoloSeDuplicaEnUnaSerieQueExista)
{
    PedidoDeOferta();
    Parametros(QStringLiteral("Series = 'SI', SituacionPedido = 'Pendiente'"));
    // Series 3 of four digits begins at 3000, so its first order is 3001. Its payment method 9
    // differs from the 3 of the order, to show which one the copy takes.
    Ejecutar(QStringLiteral("INSERT INTO SERIE (Codigo, NumeroDigitos, FormaPago) VALUES (3, 4, 9)"));
    const QString antes = Todo();
    TfPEDIPEDI &f = Abrir();
    // The last two begin with 3, a series that exists; reading just the leading digit would
    // wrongly accept them.
    for (const char *serie : {"abc", "77", "3 OR 1=1", "3'"}) {
        SCOPED_TRACE(serie);
        dialogos.clear();
        respuestas = {QStringLiteral("15/03/2026"), QString::fromLatin1(serie)};
        f.pbDuplicar->Click();
        EXPECT_EQ(Textos().value(1), QStringLiteral("Introduzca la Serie del nuevo pedido:"));
        EXPECT_EQ(Textos().value(2), QStringLiteral("¡No existe la Serie!"));
        EXPECT_EQ(Todo(), antes);
    }
    // An empty series, or a date that is no date, ends the command silently after its warning.
    dialogos.clear();
    // The list is not cleared between the two runs. The blank series ends after two prompts; the
    // bad date adds its prompt and a warning, which makes four texts.
    respuestas = {QStringLiteral("15/03/2026"), QStringLiteral(" ")};
    f.pbDuplicar->Click();
    respuestas = {QStringLiteral("31/02/2026")};
    f.pbDuplicar->Click();
    EXPECT_EQ(Textos().size(), 4) << Textos().join(u'\n').toStdString();
    EXPECT_EQ(Textos().value(3), QStringLiteral("¡La fecha de Fecha es incorrecta! Repita por favor."));
    EXPECT_EQ(Todo(), antes);
    respuestas = {QStringLiteral("15/03/2026"), QStringLiteral("3")};
    f.pbDuplicar->Click();
    // The payment method of the series replaces the one copied from the order.
    EXPECT_EQ(Tabla(QStringLiteral("SELECT NumeroRegistro, Estado, CodigoFPago FROM PEDIDO WHERE NumeroRegistro > 7")),
              QStringLiteral("3001|Pendiente|9"));
    EXPECT_EQ(f.NumeroPedido(), 3001);
}

TEST_F(ComandosPedidoCliente, ElEstadoDeTodasLasLineasDejaLasTerminadasYLasServidas)
{
    LineaPedido(7, 1);
    LineaPedido(7, 2, QStringLiteral("TUERCA"), 5, 1, QStringLiteral("Terminado"));
    LineaPedido(7, 3, QStringLiteral("ARANDELA"), 5, 1, QStringLiteral("Previsto"));
    LineaPedido(7, 4); // partly served
    Servida(7, 4);
    TfPEDIPEDI &f = Abrir();
    const QString antes = Lineas(7);
    // Refused states, and a "NO", change nothing.
    for (const char *estado : {"Cerrado", "", "anulado", "Anulado' WHERE 1=1 --"}) {
        SCOPED_TRACE(estado);
        dialogos.clear();
        respuestas = {QStringLiteral("SI"), QString::fromLatin1(estado)};
        f.CambiarelEstadoaTodaslasLneasnoTerminadas1Click(nullptr);
        EXPECT_EQ(Textos().value(2), QStringLiteral("¡ El Estado seleccionado no es Correcto !"));
        EXPECT_EQ(Lineas(7), antes);
    }
    respuestas = {QStringLiteral("NO")};
    f.CambiarelEstadoaTodaslasLneasnoTerminadas1Click(nullptr);
    EXPECT_EQ(Lineas(7), antes);

    dialogos.clear();
    respuestas = {QStringLiteral("SI"), QStringLiteral("Anulado")};
    f.CambiarelEstadoaTodaslasLneasnoTerminadas1Click(nullptr);
    EXPECT_EQ(Textos().value(0),
              QStringLiteral("¿Está seguro de querer cambiar el Estado a todas las líneas del pedido actual No Terminadas?"));
    EXPECT_EQ(Textos().value(2), QStringLiteral("¡No se pueden anular las líneas parcial o totalmente servidas! Líneas que conservan "
                                                "su estado: 1"));
    EXPECT_EQ(Tabla(QStringLiteral("SELECT Linea, Estado FROM LPEDIDO WHERE NumeroRegistro = 7 ORDER BY Linea")),
              QStringLiteral("1|Anulado\n2|Terminado\n3|Anulado\n4|Pendiente"));
    // The lines are changed behind the grid's dataset, so it must be open again afterwards with
    // its four rows.
    EXPECT_TRUE(f.Table2->Active());
    EXPECT_EQ(f.Table2->RecordCount(), 4);

    // Any other state reaches the served line too.
    respuestas = {QStringLiteral("SI"), QStringLiteral("Previsto")};
    f.CambiarelEstadoaTodaslasLneasnoTerminadas1Click(nullptr);
    EXPECT_EQ(Tabla(QStringLiteral("SELECT Linea, Estado FROM LPEDIDO WHERE NumeroRegistro = 7 ORDER BY Linea")),
              QStringLiteral("1|Previsto\n2|Terminado\n3|Previsto\n4|Previsto"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT Estado FROM PEDIDO WHERE NumeroRegistro = 7")), QStringLiteral("Previsto"));
}

TEST_F(ComandosPedidoCliente, LaFechaDeEntregaDeTodasLasLineas)
{
    LineaPedido(7, 1);
    LineaPedido(7, 2, QStringLiteral("TUERCA"), 5, 1, QStringLiteral("Terminado"));
    LineaPedido(7, 9000, QStringLiteral("TASA"), 1, 1);
    // A second order with a line of its own, to show that the change stays within the current one.
    Pedido(8);
    LineaPedido(8, 1);
    TfPEDIPEDI &f = Abrir();
    f.Table1->FindKey({Variant(7)});
    // Lines without a real delivery date are filtered out, so an empty result means no date was
    // set. Days count from 1 December: the 5th reads as 4.
    const auto fechas = [this] {
        return Tabla(QStringLiteral("SELECT NumeroRegistro, Linea, DATEDIFF(day, '2026-12-01', FechaEntrega) FROM LPEDIDO "
                                    "WHERE FechaEntrega > '2000-01-01' ORDER BY NumeroRegistro, Linea"));
    };
    // 31 February has the right form but does not exist. It is refused after the confirmation and
    // before a line is changed.
    respuestas = {QStringLiteral("SI"), QStringLiteral("31/02/2026")};
    f.CambiarlaFechadeEntregaaTodaslasLneas1Click(nullptr);
    EXPECT_EQ(Textos().value(2), QStringLiteral("¡La fecha de Fecha Entrega es incorrecta! Repita por favor."));
    EXPECT_EQ(fechas(), QString());
    respuestas = {QStringLiteral("SI"), QStringLiteral("05/12/2026")};
    f.CambiarlaFechadeEntregaaTodaslasLneas1Click(nullptr);
    // Every line of the order, finished and generated ones included; not the other order's.
    EXPECT_EQ(fechas(), QStringLiteral("7|1|4\n7|2|4\n7|9000|4"));
    EXPECT_TRUE(f.Table2->Active());
}

TEST_F(ComandosPedidoCliente, PromocionesSoloAUnPedidoPendienteSinServirNiPromociones)
{
    LineaPedido(7, 1, QStringLiteral("TORNILLO"), 10, 100);
    Ejecutar(QStringLiteral("INSERT INTO PROMCION (Codigo, Tipo, Situacion, Origen, FechaInicio, FechaFinal, Descuento) VALUES "
                            "(1, 'Global', 'Activa', 'ERP', '2026-01-01', '2026-12-31', 5)"));
    TfPEDIPEDI &f = Abrir();
    f.pbAplicar_Promociones->Click();
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    // The discount and the code of the promotion go to the header, and the code is what marks the
    // order as already promoted.
    EXPECT_EQ(Valor(QStringLiteral("SELECT DtoEspecial, CodigoPromocion FROM PEDIDO WHERE NumeroRegistro = 7")), QStringLiteral("5|1"));
    // Taken after the first application, so a second one that added the discount again would show
    // up.
    const QString aplicado = Tabla(QStringLiteral("SELECT * FROM PEDIDO")) + Lineas(7);
    f.pbAplicar_Promociones->Click();
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("¡Este pedido ya tiene promociones aplicadas!")});
    EXPECT_EQ(Tabla(QStringLiteral("SELECT * FROM PEDIDO")) + Lineas(7), aplicado);

    struct Caso
    {
        const char *preparar;
        const char *mensaje;
    };
    // Each case breaks one condition on an otherwise eligible order. In the last one the header
    // has no promotion, and a code on a single line is enough to refuse.
    const Caso casos[] = {
        // A planned line of an open order: the state reads "Pendiente (Previsto)".
        {"UPDATE LPEDIDO SET Estado = 'Previsto' WHERE Linea = 2", "¡ No se pueden aplicar promociones a este pedido !"},
        {"UPDATE PEDIDO SET Estado = 'Terminado'", "¡ No se pueden aplicar promociones a este pedido !"},
        {"INSERT INTO LALBARAN (NumeroAlbaran, Linea, NumeroRegistro, LineaRegistro, Cantidad) VALUES (1, 1, 7, 1, 1)",
         "¡No se pueden aplicar promociones un pedido parcial o totalmente servido!"},
        {"UPDATE LPEDIDO SET CodigoPromocion = '3' WHERE Linea = 1", "¡Este pedido ya tiene promociones aplicadas!"},
    };
    Ejecutar(QStringLiteral("DELETE FROM PARAFACT"));
    // The planned mark on the state depends on this option, which the first case needs; the
    // refresh makes the form's calls see the new row.
    Ejecutar(QStringLiteral("INSERT INTO PARAFACT (IdRegistro, ServirPrevistoPorCantidad) VALUES (1, 'SI')"));
    TModuloDatos::RefrescarTabla(MDFacturacion->Parametros);
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.preparar);
        Ejecutar(QStringLiteral("DELETE FROM LPEDIDO"));
        Ejecutar(QStringLiteral("DELETE FROM LALBARAN"));
        // Undoes the previous case and the promotion applied at the start; with its code still on
        // the header, the order would count as already promoted.
        Ejecutar(QStringLiteral("UPDATE PEDIDO SET Estado = 'Pendiente', CodigoPromocion = '', DtoEspecial = 0"));
        LineaPedido(7, 1, QStringLiteral("TORNILLO"), 10, 100);
        LineaPedido(7, 2, QStringLiteral("TUERCA"), 1, 1);
        // Runs after both lines exist, since two of the statements change a line.
        Ejecutar(QString::fromLatin1(c.preparar));
        const QString antes = Tabla(QStringLiteral("SELECT * FROM PEDIDO")) + Lineas(7);
        dialogos.clear();
        f.pbAplicar_Promociones->Click();
        // Comparing the full list proves that one message appears, so a failed condition stops the
        // command before the next is tested.
        EXPECT_EQ(Textos(), QStringList{QString::fromUtf8(c.mensaje)});
        EXPECT_EQ(Tabla(QStringLiteral("SELECT * FROM PEDIDO")) + Lineas(7), antes);
    }
}
