// The customer-order entry form: creation, the number of a new order, the customer's defaults
// and posting the header.
#include "PedipediPrueba.h"
#include "genew/rutinas/GenerutiTablas.h"

#include "platform/ui/Edit.h"
#include "platform/ui/Label.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/PopupMenu.h"

#include <QDir>
#include <QImage>

using PedidosCliente = FormularioPedidosCliente;

TEST_F(PedidosCliente, SeAbreEnElUltimoPedidoConSusColumnas)
{
    Pedido(3);
    Pedido(4);
    LineaPedido(4, 1);
    TfPEDIPEDI &f = Abrir();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Introducción de Pedidos de Cliente"));
    EXPECT_EQ(f.objectName(), QStringLiteral("fPEDIPEDI"));
    EXPECT_EQ(Cabecera("NumeroRegistro"), QStringLiteral("4"));
    EXPECT_EQ(f.Table2->RecordCount(), 1);
    EXPECT_FALSE(f.EditNumeroRegistro->isEnabled());
    QStringList campos;
    for (int i = 0; i < f.DBGrid1->Columns().Count(); ++i) campos << f.DBGrid1->Columns()[i]->FieldName();
    EXPECT_EQ(campos.mid(0, 6), (QStringList{QStringLiteral("CodigoArticulo"), QStringLiteral("Version"), QStringLiteral("Descripcion"),
                                             QStringLiteral("DescripcionAmpliada"), QStringLiteral("Cantidad"),
                                             QStringLiteral("PendienteEnviarLinea")}));
}

TEST_F(PedidosCliente, UnPedidoNuevoSinSeriesTomaElMayorMasUno)
{
    Pedido(6);
    TfPEDIPEDI &f = Abrir();
    f.AgregarClick(nullptr);
    EXPECT_EQ(f.LabelNumeroRegistro->Caption(), QStringLiteral("N.Registro"));
    EXPECT_EQ(Cabecera("NumeroRegistro"), QStringLiteral("7"));
    EXPECT_EQ(Cabecera("Estado"), QStringLiteral("Pendiente"));
    TeclearCliente(QStringLiteral("6"));
    f.pbConformeClick(nullptr);
    EXPECT_EQ(Valor(QStringLiteral("SELECT CodigoCliente, Nombre FROM PEDIDO WHERE NumeroRegistro = 7")),
              QStringLiteral("6|Talleres Norte"));
    EXPECT_EQ(f.Table1->State(), TDataSetState::dsBrowse);
}

// The customer's terms and address go to the header; the delivery address numbered 1 replaces
// the customer's own address, a customer whose addresses start at 2 keeps its own.
TEST_F(PedidosCliente, ElClienteDaSusDatosYSuDireccionDeEnvioUno)
{
    TfPEDIPEDI &f = Abrir();
    f.AgregarClick(nullptr);
    TeclearCliente(QStringLiteral("5"));
    EXPECT_EQ(Cabecera("CodigoFPago"), QStringLiteral("3"));
    EXPECT_EQ(Cabecera("DtoComercial"), QStringLiteral("4"));
    EXPECT_EQ(Cabecera("CIF"), QStringLiteral("B12345678"));
    EXPECT_EQ(Cabecera("CodigoDireccionEnvio"), QStringLiteral("1"));
    EXPECT_EQ(Cabecera("Direccion"), QStringLiteral("Polígono Sur 4"));
    EXPECT_EQ(Cabecera("Nombre"), QStringLiteral("Nave 1"));
    EXPECT_EQ(Cabecera("RazonSocial"), QString());
    EXPECT_EQ(Cabecera("Poblacion"), QStringLiteral("Sevilla"));
    EXPECT_EQ(Cabecera("TipoPortes"), QStringLiteral("Debidos"));
    EXPECT_EQ(Cabecera("Cambio"), QStringLiteral("1"));
    TeclearCliente(QStringLiteral("6"));
    EXPECT_EQ(Cabecera("CodigoDireccionEnvio"), QString());
    EXPECT_EQ(Cabecera("Direccion"), QStringLiteral("Av. Norte 9"));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

// A customer code reaches the database only as a whole number: anything else names no
// customer.
TEST_F(PedidosCliente, UnCodigoDeClienteQueNoEsUnNumeroNoExiste)
{
    TfPEDIPEDI &f = Abrir();
    f.AgregarClick(nullptr);
    for (const char *codigo : {"5a", "5' OR '1'='1", "9", "<5>"}) {
        dialogos.clear();
        TeclearCliente(QString::fromUtf8(codigo));
        EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡ No existe el cliente !")}) << codigo;
        EXPECT_EQ(Cabecera("CodigoCliente"), QString()) << codigo;
    }
}

// Typed numbers: with series the number edit takes a series code, which draws the next number
// of its range, and the series' payment form goes to the customer's header; without series a
// number out of range keeps the user on the edit.
TEST_F(PedidosCliente, LaSerieTecleadaDaElNumeroOSeRechaza)
{
    Parametros(QStringLiteral("Series = 'SI', SituacionPedido = 'Pendiente'"));
    Ejecutar(QStringLiteral("INSERT INTO SERIE (Codigo, NumeroDigitos, FormaPago, ModalidadIVA) VALUES (12, 6, 7, 'Normal')"));
    Ejecutar(QStringLiteral("INSERT INTO FPAGO (Codigo, Descripcion) VALUES (7, 'Contado')"));
    Pedido(120004);
    TfPEDIPEDI &f = Abrir();
    struct Caso
    {
        const char *tecleado;
        const char *mensaje;
    };
    const Caso rechazos[] = {{"99", "A|¡ No existe la Serie !"},
                             {"", "A|¡ No existe la Serie !"},
                             {"12 OR 1=1", "A|¡ No existe la Serie !"},
                             {"1'2", "A|¡ No existe la Serie !"}};
    f.AgregarClick(nullptr);
    EXPECT_EQ(f.LabelNumeroRegistro->Caption(), QStringLiteral("Serie"));
    for (const Caso &c : rechazos) {
        dialogos.clear();
        TeclearNumero(QString::fromUtf8(c.tecleado));
        EXPECT_EQ(dialogos, QStringList{QString::fromUtf8(c.mensaje)}) << c.tecleado;
        EXPECT_EQ(f.Table1->State(), TDataSetState::dsInsert) << c.tecleado;
        EXPECT_EQ(f.LabelNumeroRegistro->Caption(), QStringLiteral("Serie"));
    }
    dialogos.clear();
    TeclearNumero(QStringLiteral("12"));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(f.LabelNumeroRegistro->Caption(), QStringLiteral("N.Registro"));
    EXPECT_EQ(Cabecera("NumeroRegistro"), QStringLiteral("120005"));
    EXPECT_EQ(f.FormaPagoSerie, 7);
    EXPECT_EQ(f.ModalidadIVASerie, QStringLiteral("Normal"));
    TeclearCliente(QStringLiteral("5"));
    EXPECT_EQ(Cabecera("CodigoFPago"), QStringLiteral("7"));
    f.pbConformeClick(nullptr);
    EXPECT_EQ(Valor(QStringLiteral("SELECT CodigoFPago FROM PEDIDO WHERE NumeroRegistro = 120005")), QStringLiteral("7"));

    // Without series, the number typed must lie between 1 and 999999999.
    Parametros(QStringLiteral("Series = 'NO'"));
    f.AgregarClick(nullptr);
    EXPECT_EQ(f.LabelNumeroRegistro->Caption(), QStringLiteral("N.Registro"));
    EXPECT_EQ(f.FormaPagoSerie, 0);
    for (const char *tecleado : {"0", "1000000000", "-3", "abc", "7'"}) {
        dialogos.clear();
        TeclearNumero(QString::fromUtf8(tecleado));
        EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡ El valor debe estar entre 1 y 999999999 !")}) << tecleado;
        EXPECT_EQ(f.Table1->State(), TDataSetState::dsInsert) << tecleado;
    }
    // An empty number gives the new order up without a word.
    dialogos.clear();
    TeclearNumero(QString());
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(f.Table1->State(), TDataSetState::dsBrowse);
}

// Two workstations give a new order the same number: the second to store it gets the next free
// one.
TEST_F(PedidosCliente, DosPuestosQueGrabanElPedidoSieteDejanElSegundoEnElOcho)
{
    Pedido(6);
    TfPEDIPEDI &f = Abrir();
    f.AgregarClick(nullptr);
    ASSERT_EQ(Cabecera("NumeroRegistro"), QStringLiteral("7"));
    TeclearCliente(QStringLiteral("5"));
    f.Table1->FieldByName(QStringLiteral("SuPedido"))->SetAsString(QStringLiteral("Pedido \"urgente\" <A&B> d'Oc"));
    // The other workstation stores its order 7 first.
    Pedido(7, 6);
    dialogos.clear();
    f.pbConformeClick(nullptr);
    ASSERT_EQ(dialogos.size(), 1) << dialogos.join(u'\n').toStdString();
    EXPECT_TRUE(dialogos[0].startsWith(QStringLiteral("I|El "))) << dialogos[0].toStdString();
    EXPECT_TRUE(dialogos[0].endsWith(QStringLiteral(" ha sido reasignado con el número 8"))) << dialogos[0].toStdString();
    EXPECT_EQ(f.Table1->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(Valor(QStringLiteral("SELECT CodigoCliente FROM PEDIDO WHERE NumeroRegistro = 7")), QStringLiteral("6"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT SuPedido FROM PEDIDO WHERE NumeroRegistro = 8")), QStringLiteral("Pedido \"urgente\" <A&B> d'Oc"));
    EXPECT_EQ(Cabecera("NumeroRegistro"), QStringLiteral("8"));
}

// A header another workstation changed meanwhile is not overwritten: the edit is given up with
// the data layer's refusal told in the form's words.
TEST_F(PedidosCliente, UnaCabeceraCambiadaPorOtroPuestoCancelaLaEdicion)
{
    Pedido(7);
    TfPEDIPEDI &f = Abrir();
    f.Table1->Edit();
    f.Table1->FieldByName(QStringLiteral("SuPedido"))->SetAsString(QStringLiteral("MIO"));
    Ejecutar(QStringLiteral("UPDATE PEDIDO SET SuPedido = 'OTRO' WHERE NumeroRegistro = 7"));
    f.pbConformeClick(nullptr);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral(
                            "A|¡Imposible modificar el registro!. Es posible que esté siendo modificado por otro usuario.")});
    EXPECT_FALSE(EnEdicion(f.Table1));
    EXPECT_EQ(Valor(QStringLiteral("SELECT SuPedido FROM PEDIDO WHERE NumeroRegistro = 7")), QStringLiteral("OTRO"));
}

// A change of the date of a stored order posts its ordinary lines again (each through its own
// rules, here the question of a finished line); the generated lines from 9000 up are left alone.
TEST_F(PedidosCliente, CambiarLaFechaRegrabaLasLineasOrdinarias)
{
    Pedido(7);
    LineaPedido(7, 1, QStringLiteral("TORNILLO"), 10, 2, QStringLiteral("Terminado"));
    LineaPedido(7, 2, QStringLiteral("TUERCA"), 5, 1);
    LineaPedido(7, 9000, QStringLiteral("ARANDELA"), 1, 1, QStringLiteral("Terminado"));
    TfPEDIPEDI &f = Abrir();
    int terminadas = 0;
    responder = [&](TfGENEMENS &) {
        if (MensajeTipo != QLatin1String("C")) return int(TfGENEMENS::mrOk);
        if (MensajeTexto.contains(QLatin1String("completamente servida"))) {
            ++terminadas;
            return int(TfGENEMENS::mrNo);
        }
        return int(TfGENEMENS::mrYes);
    };
    f.Table1->Edit();
    f.Table1->FieldByName(QStringLiteral("Fecha"))->SetAsString(QStringLiteral("10/11/2026"));
    f.pbConformeClick(nullptr);
    EXPECT_EQ(f.Table1->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(terminadas, 1);
    EXPECT_FALSE(EnEdicion(f.Table2));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM LPEDIDO WHERE NumeroRegistro = 7")), QStringLiteral("3"));

    // A change of another field leaves the lines as they are.
    terminadas = 0;
    f.Table1->Edit();
    f.Table1->FieldByName(QStringLiteral("SuPedido"))->SetAsString(QStringLiteral("S/P 1"));
    f.pbConformeClick(nullptr);
    EXPECT_EQ(terminadas, 0);
}

// The form shown with an order and its lines: the header, the totals at the foot and the grid
// with one row per line (saved as a picture when KRM_CAPTURAS names a folder).
TEST_F(PedidosCliente, ElFormularioMuestraElPedidoConSusLineasYTotales)
{
    Ejecutar(QStringLiteral("UPDATE CLIENTE SET DtoComercial = 0 WHERE Codigo = 5"));
    TfPEDIPEDI &f = Abrir();
    f.AgregarClick(nullptr);
    TeclearCliente(QStringLiteral("5"));
    f.Table1->FieldByName(QStringLiteral("SuPedido"))->SetAsString(QStringLiteral("PED-2026/118"));
    f.Table1->FieldByName(QStringLiteral("PlazoEntrega"))->SetAsString(QStringLiteral("15 días"));
    f.pbConformeClick(nullptr);
    ASSERT_EQ(f.Table1->State(), TDataSetState::dsBrowse);
    struct Fila
    {
        const char *articulo, *descripcion;
        double cantidad, precio;
        const char *estado;
    };
    const Fila filas[] = {{"TORNILLO", "Tornillo M8", 400, 0.12, "Pendiente"},
                          {"TUERCA", "Tuerca M8", 250, 0.08, "Previsto"},
                          {"ARANDELA", "Arandela M8", 500, 0.03, "Pendiente"}};
    f.Table2->Append();
    for (const Fila &l : filas) {
        f.Table2->FieldByName(QStringLiteral("CodigoArticulo"))->SetAsString(QString::fromLatin1(l.articulo));
        f.Table2->FieldByName(QStringLiteral("Descripcion"))->SetAsString(QString::fromLatin1(l.descripcion));
        f.Table2->FieldByName(QStringLiteral("Cantidad"))->SetAsFloat(l.cantidad);
        // Leaving the article's column prices the line; then the typed price is kept.
        Columna("Precio");
        f.Table2->FieldByName(QStringLiteral("Precio"))->SetAsFloat(l.precio);
        f.Table2->FieldByName(QStringLiteral("Importe"))->SetAsFloat(l.cantidad * l.precio);
        f.Table2->FieldByName(QStringLiteral("PorcentajeIVA"))->SetAsFloat(21);
        f.Table2->FieldByName(QStringLiteral("FechaEntregaJIT"))->SetAsString(QStringLiteral("18/01/2027"));
        f.Table2->FieldByName(QStringLiteral("FechaEntrega"))->SetAsString(QStringLiteral("15/01/2027"));
        f.Table2->FieldByName(QStringLiteral("Estado"))->SetAsString(QString::fromLatin1(l.estado));
        f.GrabarDatos(f.Table2);
    }
    f.Table2->Cancel();
    f.Table2->First();
    EXPECT_EQ(f.Table2->RecordCount(), 3);
    EXPECT_DOUBLE_EQ(f.Table1->FieldByName(QStringLiteral("Subtotal"))->AsFloat(), 83);
    EXPECT_FALSE(f.EditTotalRegistro->text().isEmpty());
    EXPECT_EQ(f.EditEstadoGlobal->text(), Cabecera("EstadoGlobal"));
    f.resize(1100, 760);
    f.show();
    QCoreApplication::processEvents();
    const QImage imagen = f.grab().toImage();
    EXPECT_EQ(imagen.size(), f.size());
    if (const QString capturas = qEnvironmentVariable("KRM_CAPTURAS"); !capturas.isEmpty()) {
        QDir().mkpath(capturas);
        imagen.save(capturas + QStringLiteral("/pedipedi.png"));
    }
}

// The notes memo's menu appends one marked line per choice, putting the stored order in edit.
TEST_F(PedidosCliente, ElMenuDeObservacionesAnadeUnaLineaMarcada)
{
    Pedido(7);
    TfPEDIPEDI &f = Abrir();
    ASSERT_EQ(f.MenuObservaciones->Items()->Count(), 7);
    f.InsertarLineaObservaciones(QStringLiteral("Observaciones de Albarán="));
    EXPECT_EQ(f.Table1->State(), TDataSetState::dsEdit);
    f.InsertarLineaObservaciones(QStringLiteral("Aviso de Picking="));
    f.pbConformeClick(nullptr);
    EXPECT_EQ(Valor(QStringLiteral("SELECT Observaciones FROM PEDIDO WHERE NumeroRegistro = 7")),
              QStringLiteral("Observaciones de Albarán=\r\nAviso de Picking="));
}
