// The purchase-order entry's header: numbering with and without series, the supplier's
// defaults, the header checks, the renumbering of a number another workstation took, the
// rewrite of the lines after a header post and the deletion of an order with its lines.
#include "FormulariosComprasPrueba.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Label.h"
#include "platform/ui/SpeedButton.h"
#include "production/Prodmodu.h"
#include "purchasing/Ccompedi.h"
#include "sales/Factmodu.h"

#include <QPointer>

namespace {

// Fixture for the order entry. SetUp leaves the parameters, currencies and suppliers in place but
// opens no form, so that a test can add orders or switch the series on before it calls Abrir. Some
// helpers act as the user on the open form; Pedido and LineaPedido write by SQL behind its back,
// which is how a test plays another workstation.
class PedidosCompra : public FormulariosCompras
{
protected:
    void SetUp() override
    {
        FormulariosCompras::SetUp();
        // Returning from the base SetUp does not stop this one. When the base has skipped or
        // failed, the statements below would run without the database and modules they need.
        if (IsSkipped() || HasFatalFailure()) return;
        Ejecutar(QStringLiteral("UPDATE PARACCOM SET TipoPortes = 'Pagados', SituacionPedido = 'Pendiente', TipoPedido = 'Normal'"));
        // The parameters were changed by SQL, so the purchasing module's open table has to be
        // reread before the form takes its defaults from it.
        TModuloDatos::RefrescarTabla(MDCompras->Parametros);
        Ejecutar(QStringLiteral("DELETE FROM MONEDA"));
        Ejecutar(QStringLiteral("INSERT INTO MONEDA (Codigo, Descripcion, Abreviatura, Cambio) VALUES (1, 'Euro', 'EUR', 1)"));
        Ejecutar(QStringLiteral("INSERT INTO MONEDA (Codigo, Descripcion, Abreviatura, Cambio) VALUES (2, 'Dólar', 'USD', 0.9)"));
        Ejecutar(QStringLiteral("INSERT INTO PROVEEDR (Codigo, Nombre, RazonSocial, TipoPortes, CodigoMoneda, DtoComercial) "
                                "VALUES (7, 'Tornillos O''Neil', 'Tornillos O''Neil S.L.', 'Debidos', 2, 3)"));
        // Supplier 8 is the awkward one: it has no carriage type, and its currency 9 is missing
        // from MONEDA, which holds just 1 and 2. Tests that post an order with its data therefore
        // expect the currency notice.
        Ejecutar(QStringLiteral("INSERT INTO PROVEEDR (Codigo, Nombre, CodigoMoneda) VALUES (8, 'Sin portes', 9)"));
        dialogos.clear();
    }
    void TearDown() override
    {
        // A QPointer gives null when the form was not opened or is already gone, and deleting null
        // does nothing. The form goes before the base class takes down what it works on.
        delete forma.data();
        delete MDProduccion;
        FormulariosCompras::TearDown();
    }

    // The messages are cleared after the form is built, so a test sees just those caused by its
    // own steps. Orders inserted after this call need a refresh of Table1 before the form can
    // stand on them.
    TfCCOMPEDI &Abrir()
    {
        forma = new TfCCOMPEDI(QCoreApplication::instance());
        dialogos.clear();
        return *forma;
    }
    // Called before Abrir by the test that needs it. "SI" makes the number field ask for a series
    // first; the refresh lets the module see the new value.
    void Series(const char *valor)
    {
        Ejecutar(QStringLiteral("UPDATE PARACCOM SET SeriesPedidosC = '%1'").arg(QLatin1String(valor)));
        TModuloDatos::RefrescarTabla(MDCompras->Parametros);
    }
    // Setting the text by code does not move the focus, so the exit handler is called by hand, as
    // if the user had left the field. It works on forma, so Abrir has to come first.
    void TeclearNumero(const QString &texto)
    {
        forma->EditNumeroPedido->setText(texto);
        forma->CampoClaveExit(forma->EditNumeroPedido);
    }
    // The exit handler is what looks the supplier up and copies its data; writing the field alone
    // would leave the rest of the order unchanged. The table must already be in insertion or
    // edition.
    void Proveedor(TfCCOMPEDI &f, int codigo)
    {
        f.Table1->FieldByName(QStringLiteral("CodigoProveedor"))->SetAsInteger(codigo);
        f.EditCodigoProveedorExit(f.EditCodigoProveedor);
    }
    // The row goes straight to the database, so an order already being entered in the form does
    // not notice that its number has been taken.
    void Pedido(int numero, int proveedor, const char *estado = "Pendiente")
    {
        Ejecutar(QStringLiteral("INSERT INTO PEDIDOC (NumeroPedido, Fecha, CodigoProveedor, Estado, TipoPedido) "
                                "VALUES (%1, '2026-01-10', %2, '%3', 'Normal')")
                     .arg(numero)
                     .arg(proveedor)
                     .arg(QLatin1String(estado)));
    }
    // Lines carry supplier 7 and 10 January 2026, so a later rewrite to another supplier or date
    // shows in the stored rows.
    void LineaPedido(int numero, int linea, const char *estado)
    {
        Ejecutar(QStringLiteral("INSERT INTO LPEDIDOC (NumeroPedido, Linea, CodigoProveedor, Fecha, Cantidad, Precio, Importe, "
                                "Estado) VALUES (%1, %2, 7, '2026-01-10', 1, 10, 10, '%3')")
                     .arg(numero)
                     .arg(linea)
                     .arg(QLatin1String(estado)));
    }
    // Reads the form's current record, including values not yet posted. Checks of what was really
    // stored use Valor or Filas instead.
    static QString Campo(TfCCOMPEDI &f, const char *campo) { return f.Table1->FieldByName(QLatin1String(campo))->AsString(); }

    QPointer<TfCCOMPEDI> forma;
};

} // namespace

TEST_F(PedidosCompra, SinSeriesElPrimeroEsUnoYElNumeroSeComprueba)
{
    TfCCOMPEDI &f = Abrir();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Introducción de Pedidos a Proveedor"));
    f.AgregarClick(f.pbAgregar);
    EXPECT_EQ(Campo(f, "NumeroPedido"), QStringLiteral("1"));
    EXPECT_EQ(Campo(f, "TipoPedido"), QStringLiteral("Normal"));
    EXPECT_FALSE(Campo(f, "Fecha").isEmpty());
    // The first two values sit just outside the range, 0 below 1 and 1000000000 above 999999999;
    // the other two are not numbers at all. Each has to give the one message and leave the order
    // in insertion so that it can be corrected.
    for (const char *numero : {"0", "1000000000", "12x", "1 OR 1=1"}) {
        SCOPED_TRACE(numero);
        dialogos.clear();
        TeclearNumero(QLatin1String(numero));
        EXPECT_EQ(Textos(), QStringList{QStringLiteral("¡ El valor debe estar entre 1 y 999999999 !")});
        EXPECT_EQ(f.Table1->State(), TDataSetState::dsInsert);
    }
    // An empty number without series drops the new order.
    TeclearNumero(QString());
    EXPECT_EQ(f.Table1->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM PEDIDOC")), QStringLiteral("0"));
}

TEST_F(PedidosCompra, ConSeriesLaSerieTecleadaDaSuNumero)
{
    Series("SI");
    // With six digits, series 12 leaves four for the counter. No order exists yet, so the counter
    // is 1 and the number becomes 12 followed by 0001, that is 120001.
    Ejecutar(QStringLiteral("INSERT INTO SERIE (Codigo, NumeroDigitos, FormaPago, ModalidadIVA) VALUES (12, 6, 4, 'Normal+Rgo')"));
    TfCCOMPEDI &f = Abrir();
    f.AgregarClick(f.pbAgregar);
    EXPECT_EQ(f.LabelNumeroPedido->Caption(), QStringLiteral("Serie"));
    // An empty text is an error here, whereas without series it drops the order. The texts with
    // SQL in them must be rejected as unknown series and not run; the count of SERIE further down
    // shows that its row is still there.
    for (const char *serie : {"", "13", "12abc", "12; DELETE FROM SERIE", "'"}) {
        SCOPED_TRACE(serie);
        dialogos.clear();
        TeclearNumero(QLatin1String(serie));
        EXPECT_EQ(Textos(), QStringList{QStringLiteral("¡ No existe la Serie !")});
        EXPECT_EQ(f.Table1->State(), TDataSetState::dsInsert);
    }
    dialogos.clear();
    TeclearNumero(QStringLiteral("12"));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Campo(f, "NumeroPedido"), QStringLiteral("120001"));
    // The form keeps the payment form and VAT mode of the series, because the supplier is entered
    // later and its defaults must not override that payment form.
    EXPECT_EQ(f.FormaPagoSerie, 4);
    EXPECT_EQ(f.ModalidadIVASerie, QStringLiteral("Normal+Rgo"));
    EXPECT_EQ(f.LabelNumeroPedido->Caption(), QStringLiteral("Nº Pedido"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM SERIE")), QStringLiteral("1"));
    // The series' payment form wins over the supplier's.
    Proveedor(f, 7);
    EXPECT_EQ(Campo(f, "CodigoFPago"), QStringLiteral("4"));
}

TEST_F(PedidosCompra, ElProveedorCopiaSusDatos)
{
    TfCCOMPEDI &f = Abrir();
    f.AgregarClick(f.pbAgregar);
    Proveedor(f, 7);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Campo(f, "Nombre"), QStringLiteral("Tornillos O'Neil"));
    EXPECT_EQ(Campo(f, "TipoPortes"), QStringLiteral("Debidos"));
    EXPECT_EQ(Campo(f, "CodigoMoneda"), QStringLiteral("2"));
    // The rate comes from the MONEDA row of the supplier's currency: supplier 7 has currency 2,
    // whose rate is 0.9.
    EXPECT_DOUBLE_EQ(f.Table1->FieldByName(QStringLiteral("Cambio"))->AsFloat(), 0.9);
    EXPECT_EQ(Campo(f, "Estado"), QStringLiteral("Pendiente"));
    // Empty carriage takes the purchasing parameter's; a currency not found gives rate 1.
    Proveedor(f, 8);
    // The order still held "Debidos" and 0.9 from supplier 7. A second supplier has to replace
    // both, even where its own data are empty or lead nowhere.
    EXPECT_EQ(Campo(f, "TipoPortes"), QStringLiteral("Pagados"));
    EXPECT_DOUBLE_EQ(f.Table1->FieldByName(QStringLiteral("Cambio"))->AsFloat(), 1.0);
    // A supplier that does not exist is reported, and the order can still be posted; its
    // currency, 8's, does not exist either: posted, the user is told so.
    dialogos.clear();
    Proveedor(f, 99);
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("¡ No existe el proveedor !")});
    dialogos.clear();
    f.pbConformeClick(f.pbConforme);
    // Entries in dialogos carry the kind of dialog before the bar, while Textos gives the bare
    // texts. The failed lookup of 99 left currency 9 from supplier 8 in the order, hence this
    // notice.
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|") + AvisoMoneda(9)});
    EXPECT_EQ(Valor(QStringLiteral("SELECT CodigoProveedor FROM PEDIDOC WHERE NumeroPedido = 1")), QStringLiteral("99"));
}

TEST_F(PedidosCompra, ComprobacionesDeLaCabecera)
{
    TfCCOMPEDI &f = Abrir();
    // Supplier 0 cannot be posted.
    f.AgregarClick(f.pbAgregar);
    dialogos.clear();
    f.pbConformeClick(f.pbConforme);
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("¡Debe asignar el Código del Proveedor!")});
    // A refused post keeps the insertion open with what was typed, so the test has to cancel it
    // before it can move to another order.
    EXPECT_EQ(f.Table1->State(), TDataSetState::dsInsert);
    f.pbCancelarClick(f.pbCancelar);

    // "Terminado" while a line is pending.
    Pedido(5, 7);
    LineaPedido(5, 1, "Terminado");
    LineaPedido(5, 2, "Pendiente");
    // Order 5 was inserted after the form opened. Without the refresh, Last would not find it.
    TModuloDatos::RefrescarTabla(f.Table1);
    f.Table1->Last();
    f.Table1->Edit();
    f.Table1->FieldByName(QStringLiteral("Estado"))->SetAsString(QStringLiteral("Terminado"));
    dialogos.clear();
    f.pbConformeClick(f.pbConforme);
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("¡Debe cancelar las líneas pendientes previamente!")});
    // The database is read and not the form, whose record still shows the rejected "Terminado".
    // One pending line out of two is enough to block the change.
    EXPECT_EQ(Valor(QStringLiteral("SELECT Estado FROM PEDIDOC WHERE NumeroPedido = 5")), QStringLiteral("Pendiente"));
    f.pbCancelarClick(f.pbCancelar);

    // "Retenido" needs the user's process right.
    ModuloDatos->GrabarConfiguracionUsuario(CodigoUsuarioActual, QStringLiteral("ProcesosNoAutorizados"),
                                            QStringLiteral("Introducir Pedidos de Compra Retenidos"));
    f.Table1->Edit();
    f.Table1->FieldByName(QStringLiteral("TipoPedido"))->SetAsString(QStringLiteral("Retenido"));
    dialogos.clear();
    f.pbConformeClick(f.pbConforme);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("I|No tiene autorización para Introducir Pedidos de Compra Retenidos")});
    EXPECT_EQ(Valor(QStringLiteral("SELECT TipoPedido FROM PEDIDOC WHERE NumeroPedido = 5")), QStringLiteral("Normal"));
    f.pbCancelarClick(f.pbCancelar);
}

TEST_F(PedidosCompra, UnNumeroTomadoPorOtroPuestoOfreceElSiguiente)
{
    Pedido(6, 7);
    TfCCOMPEDI &f = Abrir();
    f.AgregarClick(f.pbAgregar);
    ASSERT_EQ(Campo(f, "NumeroPedido"), QStringLiteral("7"));
    Proveedor(f, 7);
    // Another workstation saves 7 and 8 first.
    Pedido(7, 8);
    // The form proposed 7 when the insertion began, so the clash appears on posting. 7 is taken
    // and the first "SI" moves the order to 8; that is taken too and the second "SI" moves it to
    // 9.
    Pedido(8, 8);
    respuestas = {QStringLiteral("SI"), QStringLiteral("SI")};
    dialogos.clear();
    f.pbConformeClick(f.pbConforme);
    EXPECT_EQ(dialogos, QStringList({"C|¡El pedido 7 ya existe!. ¿Desea que se reasigne uno nuevo?",
                                     "C|¡El pedido 8 ya existe!. ¿Desea que se reasigne uno nuevo?"}));
    // The supplier tells the orders apart: the form's has 7, those of the other workstation have
    // 8.
    EXPECT_EQ(Valor(QStringLiteral("SELECT CodigoProveedor FROM PEDIDOC WHERE NumeroPedido = 9")), QStringLiteral("7"));
    // The two failed attempts and the final post must not leave a transaction open, which would
    // hold locks and swallow later work.
    EXPECT_FALSE(TransaccionEnCurso);

    // "NO" leaves the order unsaved.
    f.AgregarClick(f.pbAgregar);
    EXPECT_EQ(Campo(f, "NumeroPedido"), QStringLiteral("10"));
    Proveedor(f, 7);
    Pedido(10, 8);
    respuestas = {QStringLiteral("NO")};
    dialogos.clear();
    f.pbConformeClick(f.pbConforme);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("C|¡El pedido 10 ya existe!. ¿Desea que se reasigne uno nuevo?")})
        << Filas(nucleo->Database, QStringLiteral("SELECT NumeroPedido, CodigoProveedor FROM PEDIDOC")).join(u' ').toStdString();
    // Declining a new number ends the insertion. A refusal for another reason keeps it open, as a
    // later test checks.
    EXPECT_EQ(f.Table1->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(Valor(QStringLiteral("SELECT CodigoProveedor FROM PEDIDOC WHERE NumeroPedido = 10")), QStringLiteral("8"));
}

TEST_F(PedidosCompra, CambiarProveedorOFechaReescribeLasLineas)
{
    Pedido(5, 7);
    LineaPedido(5, 1, "Pendiente");
    LineaPedido(5, 2, "Pendiente");
    TfCCOMPEDI &f = Abrir();
    f.Table1->Last();
    f.Table1->Edit();
    Proveedor(f, 8);
    f.Table1->FieldByName(QStringLiteral("Fecha"))->SetAsString(QStringLiteral("20/02/2026"));
    dialogos.clear();
    f.pbConformeClick(f.pbConforme);
    EXPECT_EQ(Textos(), QStringList{AvisoMoneda(9)}); // supplier 8's currency does not exist
    // Both stored lines must have taken the supplier and the date of the header, although the test
    // touched no line.
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT Linea, CodigoProveedor, Fecha FROM LPEDIDOC ORDER BY Linea")),
              QStringList({"1|8|20/02/2026", "2|8|20/02/2026"}));
    EXPECT_FALSE(TransaccionEnCurso);
}

TEST_F(PedidosCompra, UnaCabeceraCuyasLineasNoSeReescribenNoSeGraba)
{
    Pedido(5, 7);
    LineaPedido(5, 1, "Pendiente");
    TfCCOMPEDI &f = Abrir();
    f.Table1->Last();
    const auto despues = f.Table1->AfterPost;
    // The form's own handler runs first, so the header and its lines have been written when the
    // error is raised. The handler is captured by copy because the assignment replaces the
    // original.
    f.Table1->AfterPost = [despues](TDataSet *d) {
        despues(d);
        DatabaseError(QStringLiteral("Lock request time out period exceeded."));
    };
    f.Table1->Edit();
    Proveedor(f, 8);
    dialogos.clear();
    f.pbConformeClick(f.pbConforme);
    EXPECT_EQ(Textos(), QStringList({AvisoMoneda(9), QStringLiteral("Lock request time out period exceeded.")}));
    // Header and line are back at supplier 7: the failure undoes them together, so an order cannot
    // end up with one supplier in its header and another in its lines.
    EXPECT_EQ(Valor(QStringLiteral("SELECT CodigoProveedor FROM PEDIDOC WHERE NumeroPedido = 5")), QStringLiteral("7"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT CodigoProveedor FROM LPEDIDOC WHERE NumeroPedido = 5")), QStringLiteral("7"));
    EXPECT_FALSE(TransaccionEnCurso);

    // A new header the server refuses for another reason stays in insertion with the reason.
    f.Table1->AfterPost = despues;
    f.AgregarClick(f.pbAgregar);
    Proveedor(f, 7);
    const auto antes = f.Table1->BeforePost;
    // This time the error comes before the row is sent, after the form's own checks have passed.
    // Nothing of the order may be stored, so the count stays at 1, which is order 5.
    f.Table1->BeforePost = [antes](TDataSet *d) {
        antes(d);
        DatabaseError(QStringLiteral("The INSERT statement conflicted with the CHECK constraint"));
    };
    dialogos.clear();
    f.pbConformeClick(f.pbConforme);
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("The INSERT statement conflicted with the CHECK constraint")});
    EXPECT_EQ(f.Table1->State(), TDataSetState::dsInsert);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM PEDIDOC")), QStringLiteral("1"));
    EXPECT_FALSE(TransaccionEnCurso);
    f.pbCancelarClick(f.pbCancelar);
}

TEST_F(PedidosCompra, EliminarSeLlevaLasLineasOLoDejaTodo)
{
    // Each line goes through its own deletion rules, which reach the inspection reports and the
    // material requests.
    CrearTablas({QStringLiteral("INSPECC"), QStringLiteral("LINSPECC"), QStringLiteral("LSOLIMAT"), QStringLiteral("PARTE")});
    delete MDProduccion;
    // The module is built once the inspection and request tables exist, and its creation handler
    // is called by hand.
    MDProduccion = new TMDProduccion(QCoreApplication::instance());
    MDProduccion->ModuloDatosCreate(MDProduccion);
    Pedido(5, 7);
    LineaPedido(5, 1, "Pendiente");
    LineaPedido(5, 2, "Pendiente");
    Pedido(6, 7);
    // Order 6 is the control: deleting 5 must leave its header and its line alone.
    LineaPedido(6, 1, "Pendiente");
    TfCCOMPEDI &f = Abrir();
    f.Table1->First();
    // The kernel's check refuses the header: its lines stay.
    const auto estandar = f.Table1->BeforeDelete;
    f.Table1->BeforeDelete = [estandar](TDataSet *d) {
        estandar(d);
        DatabaseError(QStringLiteral("Documento impreso"));
    };
    respuestas = {QStringLiteral("SI")};
    f.Eliminar1Click(f.pbEliminar);
    EXPECT_EQ(Textos(), QStringList({"¿Está seguro de querer eliminar el registro y todas sus líneas?",
                                     "¡ Se ha producido un error eliminando el registro !"}));
    // Whether the lines were not reached or were restored, both must be there after the header is
    // refused.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM LPEDIDOC WHERE NumeroPedido = 5")), QStringLiteral("2"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM PEDIDOC")), QStringLiteral("2"));
    EXPECT_FALSE(TransaccionEnCurso);

    f.Table1->BeforeDelete = estandar;
    f.Table1->First();
    respuestas = {QStringLiteral("SI")};
    dialogos.clear();
    f.Eliminar1Click(f.pbEliminar);
    // The one dialog is the confirmation; a second would be an error message.
    EXPECT_EQ(dialogos.size(), 1) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT NumeroPedido, Linea FROM LPEDIDOC")), QStringList{"6|1"});
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT NumeroPedido FROM PEDIDOC")), QStringList{"6"});
    EXPECT_FALSE(TransaccionEnCurso);
}

TEST_F(PedidosCompra, ElBotonDeCAMarcaLosPedidosDeUnDeCA)
{
    Pedido(5, 7);
    Pedido(6, 7);
    // The link is the pair of document type and number: DeCA 3 names purchase document 6, and no
    // row names order 5.
    Ejecutar(QStringLiteral("INSERT INTO LDECA (NumeroDocumento, TipoDocumentoAux, NumeroDocumentoAux) VALUES (3, 'Compras', 6)"));
    delete MDFacturacion;
    MDFacturacion = new TMDFacturacion(QCoreApplication::instance());
    MDFacturacion->ModuloDatosCreate(MDFacturacion);
    TfCCOMPEDI &f = Abrir();
    f.Table1->Last();
    // Moving to order 6 is enough to turn the button red, and moving back to 5 must restore black,
    // so the colour follows the current record.
    EXPECT_EQ(f.pb_DeCA->palette().color(QPalette::ButtonText), QColor(Qt::red));
    f.Table1->First();
    EXPECT_EQ(f.pb_DeCA->palette().color(QPalette::ButtonText), QColor(Qt::black));
    delete MDFacturacion;
    // The DeCA form is a program this one does not hold: opening the order's DeCA says so.
    f.Table1->Last();
    EXPECT_THROW(f.pb_DeCA->OnClick(f.pb_DeCA), ENoDisponible);
}
