// The purchase-order entry's commands on a whole order: duplication (new date and number or
// series, offer links cleared, nothing copied when a step fails), segregation of a forecast
// line into a new order, the destination of every line, the multiple deletion's question, the
// programmable listing of lines or headers, the Word attachment's deletion, and the document
// platform, DeCA and inspection-report commands of programs not held here.
#include "FormulariosAbiertosPrueba.h"
#include "LineasPedidoPrueba.h"

#include "edi/ODETMODU.h"
#include "genew/dialogos/Genecpro.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/GenemoduHooks.h"
#include "genew/nucleo/GeneinicDialogos.h"
#include "platform/ui/Edit.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/SpeedButton.h"
#include "genew/modulo/RegistroFormularios.h"
#include "production/CALILINS.h"

#include <QRadioButton>

namespace {

// Runs the commands of the TfCCOMPEDI form on order 5 and judges them by what the database holds
// afterwards. A test queues its replies in respuestas, clicks a command and reads the questions
// back through Textos(). Option lists go through a replaced hook that records its input in picker
// and returns eleccion. Pedidos and Lineas turn both order tables into text, so a single
// comparison before and after shows whether a refused command left anything behind. SetUp switches
// order series off, and the tests that need them switch them on before opening the form.
class ComandosPedido : public LineasPedido
{
protected:
    void SetUp() override
    {
        LineasPedido::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablas({QStringLiteral("BLOBTAB"), QStringLiteral("MOVIMTO")});
        // The hook is shared by the whole program and the new one points at this fixture, so the
        // previous one is kept for TearDown to put back.
        seleccionAnterior = HooksGenemodu().seleccionOpciones;
        HooksGenemodu().seleccionOpciones = [this](const QString &parametros, const QString &datos) {
            // Each call adds two entries, the parameters and then the option list, so one
            // selection makes picker two elements long.
            picker << parametros << datos;
            return eleccion;
        };
        Compras("SeriesPedidosC = 'NO'");
        // The 5 is offered later by the segregation commands as the minimum lot.
        Articulo("A", 5, 10);
    }
    void TearDown() override
    {
        HooksGenemodu().seleccionOpciones = seleccionAnterior;
        TForm::AlMostrarModal() = nullptr;
        LineasPedido::TearDown();
    }
    void Compras(const char *asignaciones)
    {
        Ejecutar(QStringLiteral("UPDATE PARACCOM SET ") + QString::fromLatin1(asignaciones));
        // The data module keeps its parameters table open with the row already read. Without this
        // refresh the form would go on working with the value from before the UPDATE.
        TModuloDatos::RefrescarTabla(MDCompras->Parametros);
    }
    // Rows are separated by line breaks and fields by '|', the format of the expected texts in
    // this fixture.
    QString Tabla(const QString &sql) { return Filas(nucleo->Database, sql).join(u'\n'); }
    QString Pedidos() { return Tabla(QStringLiteral("SELECT NumeroPedido, Estado FROM PEDIDOC ORDER BY NumeroPedido")); }
    QString Lineas()
    {
        // A before-and-after comparison notices changes in these columns alone; the dates, for
        // one, need a query of their own.
        return Tabla(QStringLiteral("SELECT NumeroPedido, Linea, CodigoArticulo, Cantidad, Estado, Destino, NumeroOferta, LineaOferta "
                                    "FROM LPEDIDOC ORDER BY NumeroPedido, Linea"));
    }
    // Order 5 "Terminado" with two lines that came from lines 1 and 2 of offer 30.
    void PedidoDeOferta()
    {
        // The states differ from "Pendiente" on purpose, so that a copy which merely kept them
        // would be noticed. Setting LineaOferta from Linea gives the links 30/1 and 30/2.
        Ejecutar(QStringLiteral("UPDATE PEDIDOC SET Estado = 'Terminado' WHERE NumeroPedido = 5"));
        Linea(1, QStringLiteral("A"), 4, "Terminado");
        Linea(2, QStringLiteral("A"), 6, "Previsto");
        Ejecutar(QStringLiteral("UPDATE LPEDIDOC SET NumeroOferta = 30, LineaOferta = Linea"));
    }

    std::function<QString(const QString &, const QString &)> seleccionAnterior;
    QStringList picker;
    QString eleccion;
};

} // namespace

TEST_F(ComandosPedido, DuplicarUnPedidoDeOfertaDaUnPedidoPendienteSinEnlacesConLaFechaDada)
{
    PedidoDeOferta();
    // Order 5 is the only one with lines at this point, so this text can be compared later with a
    // query restricted to that order.
    const QString origen = Lineas();
    TfCCOMPEDI &f = Abrir();
    // The date typed, and the number proposed (the highest plus one) accepted.
    respuestas = {QStringLiteral("15/03/2026")};
    f.pbDuplicar->Click();
    EXPECT_EQ(Textos(), (QStringList{QStringLiteral("Introduzca la Fecha del nuevo pedido: "), QStringLiteral("Introduzca el nuevo N.Pedido:")}));
    // A difference of 0 days confirms the date typed as 15/03/2026, day first, whatever format the
    // database would print it in.
    EXPECT_EQ(Tabla(QStringLiteral("SELECT NumeroPedido, Estado, DATEDIFF(day, '2026-03-15', Fecha), CodigoProveedor FROM PEDIDOC "
                                   "WHERE NumeroPedido = 6")),
              QStringLiteral("6|Pendiente|0|7"));
    // Both lines come out pending although the source had one finished and one forecast. Their
    // links are 0 and 0 instead of 30/1 and 30/2, and they take the date of the new order.
    EXPECT_EQ(Tabla(QStringLiteral("SELECT Linea, Cantidad, Estado, NumeroOferta, LineaOferta, DATEDIFF(day, '2026-03-15', Fecha) "
                                   "FROM LPEDIDOC WHERE NumeroPedido = 6 ORDER BY Linea")),
              QStringLiteral("1|4|Pendiente|0|0|0\n2|6|Pendiente|0|0|0"));
    // The source is unchanged and the form shows the copy.
    EXPECT_EQ(Tabla(QStringLiteral("SELECT NumeroPedido, Linea, CodigoArticulo, Cantidad, Estado, Destino, NumeroOferta, LineaOferta "
                                   "FROM LPEDIDOC WHERE NumeroPedido = 5 ORDER BY Linea")),
              origen);
    EXPECT_EQ(Tabla(QStringLiteral("SELECT Estado FROM PEDIDOC WHERE NumeroPedido = 5")), QStringLiteral("Terminado"));
    EXPECT_EQ(f.NumeroPedidoActual(), 6);
}

TEST_F(ComandosPedido, DuplicarConSeriesSoloAceptaUnaSerieQueExista)
{
    PedidoDeOferta();
    Compras("SeriesPedidosC = 'SI'");
    // Series 3 with 4 digits yields 3001 as its first number. The payment form 5 is there to be
    // found in the form after the duplication.
    Ejecutar(QStringLiteral("INSERT INTO SERIE (Codigo, NumeroDigitos, FormaPago) VALUES (3, 4, 5)"));
    const QString antes = Pedidos() + Lineas();
    TfCCOMPEDI &f = Abrir();
    // "abc" is no number, 77 is a series that doesn't exist, and the third text begins with the
    // valid series 3, which must not be enough to accept it.
    for (const char *serie : {"abc", "77", "3 OR 1=1"}) {
        SCOPED_TRACE(serie);
        dialogos.clear();
        respuestas = {QStringLiteral("15/03/2026"), QString::fromLatin1(serie)};
        f.pbDuplicar->Click();
        // Position 2 follows the questions for the date and the series. value() returns an empty
        // text when the entry is missing, so a shorter list fails the check instead of stopping
        // the program.
        EXPECT_EQ(Textos().value(2), QStringLiteral("¡No existe la Serie!"));
        EXPECT_EQ(Pedidos() + Lineas(), antes);
    }
    respuestas = {QStringLiteral("15/03/2026"), QStringLiteral("3")};
    f.pbDuplicar->Click();
    EXPECT_EQ(Tabla(QStringLiteral("SELECT NumeroPedido, Estado FROM PEDIDOC WHERE NumeroPedido > 5")), QStringLiteral("3001|Pendiente"));
    EXPECT_EQ(f.FormaPagoSerie, 5);
}

TEST_F(ComandosPedido, UnaDuplicacionQueNoPuedeQuitarLosEnlacesNoDejaCopia)
{
    PedidoDeOferta();
    // The copy's lines cannot all lose their offer link: the company keeps one line per
    // order and offer line.
    Ejecutar(QStringLiteral("CREATE UNIQUE INDEX LPEDIDOC_Oferta ON LPEDIDOC (NumeroPedido, NumeroOferta, LineaOferta)"));
    const QString antes = Pedidos() + Lineas();
    TfCCOMPEDI &f = Abrir();
    respuestas = {QStringLiteral("15/03/2026")};
    f.pbDuplicar->Click();
    ASSERT_EQ(Textos().size(), 3);
    // The beginning alone is compared, because the reason that follows is the error raised during
    // the operation.
    EXPECT_TRUE(Textos().value(2).startsWith(QStringLiteral("¡No se ha podido duplicar el registro!. Motivo: Error"))) << Textos().value(2).toStdString();
    EXPECT_EQ(Pedidos() + Lineas(), antes);
    EXPECT_EQ(f.NumeroPedidoActual(), 5);
}

TEST_F(ComandosPedido, SegregarUnaLineaPrevistaEnUnPedidoNuevo)
{
    // Series are on so that the number 6 below shows that this command doesn't use them.
    Compras("SeriesPedidosC = 'SI'");
    Linea(1, QStringLiteral("A"), 12, "Previsto");
    Linea(2, QStringLiteral("A"), 3, "Pendiente");
    TfCCOMPEDI &f = Abrir();
    f.Table2->First();
    // The handler is called directly, as the menu is not really opened; it sets which items are
    // enabled for the current line.
    f.PopupMenuRejilla->OnPopup(f.PopupMenuRejilla);
    EXPECT_TRUE(f.SegregarPedidoNuevo1->Enabled());
    EXPECT_TRUE(f.SegregarPedidoExistente1->Enabled());
    f.Table2->Last();
    // OnPopup is not called again here: moving to the pending line is enough to disable both
    // items.
    EXPECT_FALSE(f.SegregarPedidoNuevo1->Enabled());
    EXPECT_FALSE(f.SegregarPedidoExistente1->Enabled());
    // Clicked on the "Pendiente" line, nothing is asked.
    f.SegregarPedidoNuevo1->Click();
    EXPECT_EQ(Textos(), QStringList());

    f.Table2->First();
    respuestas = {QStringLiteral("SI")};
    // The reply must match an option of the list exactly, including its trailing space. The
    // quantity for the new line is the number at its start, 12.
    eleccion = QStringLiteral("12 - Cantidad pendiente de recibir ");
    f.SegregarPedidoNuevo1->Click();
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("¿Realmente desea Segregar un Pedido de la línea actual?")});
    EXPECT_EQ(picker, (QStringList{QStringLiteral("Titulo=Seleccione una cantidad\r\nFormato=0,0,400,0"),
                                   QStringLiteral("5 - Lote mínimo\r\n12 - Cantidad pendiente de recibir \r\n"
                                                  "15 - Lote óptimo según pendiente\r\nOtra cantidad")}));
    // A new order numbered as the highest plus one, even with series, holding one line.
    EXPECT_EQ(Tabla(QStringLiteral("SELECT NumeroPedido, CodigoProveedor FROM PEDIDOC WHERE NumeroPedido <> 5")), QStringLiteral("6|7"));
    EXPECT_EQ(Tabla(QStringLiteral("SELECT Linea, CodigoArticulo, Cantidad, Estado, Destino FROM LPEDIDOC WHERE NumeroPedido = 6")),
              QStringLiteral("1|A|12|Pendiente|PP:5/1"));
    // The forecast line stays.
    EXPECT_EQ(Tabla(QStringLiteral("SELECT Cantidad, Estado FROM LPEDIDOC WHERE NumeroPedido = 5 AND Linea = 1")),
              QStringLiteral("12|Previsto"));
}

TEST_F(ComandosPedido, UnaSegregacionRechazadaNoDejaPedidoNuevo)
{
    // Series stay off here, and the line's 12 units are what the second half of the test needs to
    // provoke a clash.
    Linea(1, QStringLiteral("A"), 12, "Previsto");
    const QString antes = Pedidos() + Lineas();
    TfCCOMPEDI &f = Abrir();
    f.Table2->First();
    // Another quantity must be whole.
    respuestas = {QStringLiteral("SI"), QStringLiteral("2,5")};
    eleccion = QStringLiteral("Otra cantidad");
    f.SegregarPedidoNuevo1->Click();
    // The text comes third, after the confirmation and the request for the quantity. Since 2,5 is
    // refused, no header may have been written by then.
    EXPECT_EQ(Textos().value(2), QStringLiteral("¡El valor de Cantidad es incorrecto! Repita por favor."));
    EXPECT_EQ(Pedidos() + Lineas(), antes);
    // A line the company refuses takes its new header back.
    Ejecutar(QStringLiteral("INSERT INTO LPEDIDOC (NumeroPedido, Linea, CodigoArticulo, Cantidad, Estado) VALUES (9, 1, 'A', 12, 'Pendiente')"));
    Ejecutar(QStringLiteral("CREATE UNIQUE INDEX LPEDIDOC_Bloqueo ON LPEDIDOC (Estado, Cantidad, CodigoArticulo)"));
    const QString conBloqueo = Pedidos() + Lineas();
    dialogos.clear();
    respuestas = {QStringLiteral("SI")};
    eleccion = QStringLiteral("12 - Cantidad pendiente de recibir ");
    f.SegregarPedidoNuevo1->Click();
    EXPECT_TRUE(Textos().contains(QStringLiteral("¡No ha sido posible grabar la línea del pedido!"))) << Textos().join(u'\n').toStdString();
    EXPECT_EQ(Pedidos() + Lineas(), conBloqueo);
    EXPECT_EQ(f.NumeroPedidoActual(), 5);
}

TEST_F(ComandosPedido, ElDestinoCambiaEnTodasLasLineasOEnNinguna)
{
    for (int l : {1, 2, 3}) Linea(l, QStringLiteral("A"), l, "Pendiente");
    TfCCOMPEDI &f = Abrir();
    // The quotes in the destination must reach all three lines unchanged, so the text can't be
    // placed raw inside an SQL string.
    respuestas = {QStringLiteral("SI"), QStringLiteral("Obra 'Norte'")};
    f.CambiarDestino1->Click();
    EXPECT_EQ(Tabla(QStringLiteral("SELECT Destino FROM LPEDIDOC WHERE NumeroPedido = 5")), QStringLiteral("Obra 'Norte'\nObra 'Norte'\nObra 'Norte'"));
    dialogos.clear();
    // A destination starting with PP: names a line of a forecast order. Order 99 doesn't exist, so
    // the change is refused before any line is written and the earlier destination remains in all
    // three.
    respuestas = {QStringLiteral("SI"), QStringLiteral("PP:99/1")};
    f.CambiarDestino1->Click();
    EXPECT_EQ(Textos().value(2), QStringLiteral("¡No existe el Pedido Previsto!"));
    EXPECT_EQ(Tabla(QStringLiteral("SELECT Destino FROM LPEDIDOC WHERE NumeroPedido = 5")), QStringLiteral("Obra 'Norte'\nObra 'Norte'\nObra 'Norte'"));
}

TEST_F(ComandosPedido, LaEliminacionMultiplePreguntaPorLosPedidosRecepcionados)
{
    Linea(1, QStringLiteral("A"), 1, "Pendiente");
    const QString antes = Pedidos() + Lineas();
    TfCCOMPEDI &f = Abrir();
    // The first two questions are accepted so that the warning about received orders is reached;
    // the "NO" to it must stop the deletion.
    respuestas = {QStringLiteral("SI"), QStringLiteral("SI"), QStringLiteral("NO")};
    f.EliminacionMultiple1->Click();
    EXPECT_EQ(Textos().value(2),
              QStringLiteral("Podría haber pedidos recepcionados que también serán eliminados. ¿Desea continuar en cualquier caso?"));
    EXPECT_EQ(Pedidos() + Lineas(), antes);
    // Silent: every question takes its "NO".
    nucleo->GradoSilencioProceso = QStringLiteral("Silenciosa");
    // Without this, the texts of the first attempt would make the check for an empty list fail.
    dialogos.clear();
    f.EliminacionMultiple1->Click();
    nucleo->GradoSilencioProceso.clear();
    EXPECT_EQ(Textos(), QStringList());
    EXPECT_EQ(Pedidos() + Lineas(), antes);
}

TEST_F(ComandosPedido, ElListadoProgramableEsDeLasLineasODeLasCabeceras)
{
    Linea(1, QStringLiteral("A"), 1, "Pendiente");
    // The listing command works through this global form, so the test creates it and sets the
    // pointer back to null after deleting it.
    fGENECPRO = new TfGENECPRO();
    QStringList titulos;
    TForm::AlMostrarModal() = [&titulos](TForm &forma) {
        if (auto *f = qobject_cast<TfGENECPRO *>(&forma)) titulos << f->Titulo->text();
        // Cancelling ends the modal call, which has nobody to close it. A form that already has a
        // result keeps it.
        if (forma.ModalResult() == TModalResult::mrNone) forma.SetModalResult(TModalResult::mrCancel);
    };
    TfCCOMPEDI &f = Abrir();
    // "SI" asks for the listing of lines and "NO" for that of headers, which gives the order of
    // the two titles expected below.
    for (const char *respuesta : {"SI", "NO"}) {
        respuestas = {QString::fromLatin1(respuesta)};
        f.ListadoProgramable1->Click();
    }
    delete fGENECPRO;
    fGENECPRO = nullptr;
    EXPECT_EQ(titulos, (QStringList{QStringLiteral("Listado programable de la tabla LPEDIDOC"),
                                    QStringLiteral("Listado programable de la tabla PEDIDOC")}));
}

TEST_F(ComandosPedido, BorrarElDocumentoWordSoloQuitaElDelPedido)
{
    // Each of the last three rows differs from the first in one part of the key: the object, the
    // order or the table. A deletion that ignored any of them would remove one row too many.
    Ejecutar(QStringLiteral("INSERT INTO BLOBTAB (NombreTabla, ClaveTabla, IdObjeto) VALUES ('PEDIDOC', '5', 'DocumentoWord'), "
                            "('PEDIDOC', '5', 'Plano'), ('PEDIDOC', '12', 'DocumentoWord'), ('OFERTAP', '5', 'DocumentoWord')"));
    TfCCOMPEDI &f = Abrir();
    const QString todas = QStringLiteral("SELECT NombreTabla, ClaveTabla, IdObjeto FROM BLOBTAB ORDER BY 1, 2, 3");
    const QString antes = Tabla(todas);
    respuestas = {QStringLiteral("NO")};
    f.pbBorrar_DocumentoWord->Click();
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("¿Desea eliminar el documento adjunto definitivamente?")});
    EXPECT_EQ(Tabla(todas), antes);
    respuestas = {QStringLiteral("SI")};
    f.pbBorrar_DocumentoWord->Click();
    // The key is stored as text, so 12 sorts before 5.
    EXPECT_EQ(Tabla(todas), QStringLiteral("OFERTAP|5|DocumentoWord\nPEDIDOC|12|DocumentoWord\nPEDIDOC|5|Plano"));
}

TEST_F(ComandosPedido, LaPlataformaAvisaDeSuRespuestaYElPedidoNoCambia)
{
    auto *edi = new TMDOdette(QCoreApplication::instance());
    // The module's creation handler is called by hand, and the global is set because the form
    // reaches the module through it.
    edi->ModuloDatosCreate(edi);
    MDOdette = edi;
    Linea(1, QStringLiteral("A"), 1, "Pendiente");
    const QString antes = Pedidos() + Lineas();
    TfCCOMPEDI &f = Abrir();
    respuestas = {QStringLiteral("SI")};
    f.pbEnviar_TESKANET->Click();
    // The module is deleted as soon as the click returns; the checks that follow need only the
    // recorded dialogs and the database.
    delete edi;
    // The order's supplier has no tax identifier: the sending refuses it before anything goes out.
    EXPECT_EQ(Textos(), (QStringList{QStringLiteral("¿Está seguro de enviar el pedido actual a la plataforma TESKA NET?"),
                                     QStringLiteral("Error: El destinatario del documento de Pedido N.5 no tiene el CIF "
                                                    "definido o es incorrecto.")}));
    EXPECT_EQ(dialogos.value(1).section(u'|', 0, 0), QStringLiteral("A"));
    EXPECT_EQ(Pedidos() + Lineas(), antes);
}

TEST_F(ComandosPedido, DeCAEsUnProgramaQueNoEstaDisponible)
{
    TfCCOMPEDI &f = Abrir();
    // Without a DeCA document, "NO" to making one opens nothing.
    respuestas = {QStringLiteral("NO")};
    f.pb_DeCAClick(nullptr);
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("El documento DeCA aún no existe para este pedido. ¿Desea generarlo ahora?")});
    respuestas = {QStringLiteral("SI")};
    // Agreeing to make the document leads to a program that isn't available, and the command
    // reports it with an exception instead of returning quietly.
    EXPECT_THROW(f.pb_DeCAClick(nullptr), ENoDisponible);
    // This row links document 8 to purchase order 5. The command now finds a document, so it goes
    // straight to opening it without asking, and ends in the same exception.
    Ejecutar(QStringLiteral("INSERT INTO LDECA (NumeroDocumento, TipoDocumentoAux, NumeroDocumentoAux) VALUES (8, 'Compras', 5)"));
    dialogos.clear();
    EXPECT_THROW(f.pb_DeCAClick(nullptr), ENoDisponible);
    EXPECT_EQ(Textos(), QStringList());
}

TEST_F(ComandosPedido, InformesDeInspeccionDeTodasLasLineasDelPedido)
{
    // The command creates the listing form by its class name, so the class has to be registered
    // beforehand.
    RegistrarClaseFormulario<TfCALILINS>(QStringLiteral("TfCALILINS"));
    TfCCOMPEDI &f = Abrir();
    const QString pedido = QString::number(f.Table1->FieldByName(QStringLiteral("NumeroPedido"))->AsInteger());
    f.pbImprimir2_InformesInspeccionClick(nullptr);
    QList<TfCALILINS *> listados = FormulariosAbiertos<TfCALILINS>();
    ASSERT_EQ(listados.size(), 1) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(listados.first()->DesdeDocumento->text() + u'|' + listados.first()->HastaDocumento->text(),
              QStringLiteral("PP:") + pedido + QStringLiteral("/0000|PP:") + pedido + QStringLiteral("/9999"));
    EXPECT_TRUE(listados.first()->InspeccionRecepcion->isChecked());
    // The command leaves the form open, and one left over would be counted by a later search for
    // open forms.
    delete listados.first();
}

TEST_F(ComandosPedido, SegregarEnUnPedidoExistenteElegidoEnLaBusqueda)
{
    Linea(1, QStringLiteral("A"), 12, "Previsto");
    Ejecutar(QStringLiteral("INSERT INTO PEDIDOC (NumeroPedido, Fecha, CodigoProveedor, CodigoMoneda, Cambio, Estado, TipoPedido) "
                            "VALUES (8, '2026-01-20', 7, 1, 1, 'Pendiente', 'Normal')"));
    Ejecutar(QStringLiteral("INSERT INTO LPEDIDOC (NumeroPedido, Linea, CodigoArticulo, Cantidad, Estado) VALUES (8, 1, 'A', 1, 'Pendiente')"));
    QStringList buscadas;
    // These are the keys the two searches return, in turn: 99, which is no order, and then 8.
    // takeFirst needs an element, so a third search would find the list empty.
    QList<Variant> elegidos = {Variant::fromArray({Variant(QStringLiteral("99"))}), Variant::fromArray({Variant(QStringLiteral("8"))})};
    const auto busquedaAnterior = DialogosNucleo().buscarRegistro;
    DialogosNucleo().buscarRegistro = [&](const QString &tabla, int, const QString &) {
        buscadas << tabla;
        return elegidos.takeFirst();
    };
    TfCCOMPEDI &f = Abrir();
    // There are two orders now, so the form is placed on the one that holds the forecast line.
    f.Table1->Locate(QStringLiteral("NumeroPedido"), Variant(5));
    f.Table2->First();
    const QString antes = Pedidos() + Lineas();
    respuestas = {QStringLiteral("SI")};
    eleccion = QStringLiteral("5 - Lote mínimo");
    f.SegregarPedidoExistente1->Click();
    EXPECT_EQ(Textos().value(1), QStringLiteral("¡No existe el pedido!"));
    EXPECT_EQ(Pedidos() + Lineas(), antes);
    dialogos.clear();
    respuestas = {QStringLiteral("SI")};
    f.SegregarPedidoExistente1->Click();
    // The replacement refers to local variables of this test, so the earlier function is put back
    // before they disappear.
    DialogosNucleo().buscarRegistro = busquedaAnterior;
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("¿Realmente desea Segregar un Pedido de la línea actual?")});
    EXPECT_EQ(buscadas, (QStringList{QStringLiteral("PEDIDOC"), QStringLiteral("PEDIDOC")}));
    EXPECT_EQ(Tabla(QStringLiteral("SELECT Linea, Cantidad, Estado, Destino FROM LPEDIDOC WHERE NumeroPedido = 8 ORDER BY Linea")),
              QStringLiteral("1|1|Pendiente|\n2|5|Pendiente|PP:5/1"));
    EXPECT_EQ(Tabla(QStringLiteral("SELECT COUNT(*) FROM PEDIDOC")), QStringLiteral("2"));
}

TEST_F(ComandosPedido, LaFechaDeEntregaCambiaEnTodasLasLineas)
{
    for (int l : {1, 2, 3}) Linea(l, QStringLiteral("A"), l, "Pendiente");
    TfCCOMPEDI &f = Abrir();
    // Zero for each line means exactly 1 June 2026. The answer 01/06/2026 is read day first; month
    // first would give a large negative number.
    const QString fechas = QStringLiteral("SELECT DATEDIFF(day, '2026-06-01', FechaEntrega) FROM LPEDIDOC WHERE NumeroPedido = 5");
    respuestas = {QStringLiteral("SI"), QStringLiteral("01/06/2026")};
    f.CambiarFechaEntrega1->Click();
    EXPECT_EQ(Tabla(fechas), QStringLiteral("0\n0\n0"));
    // A text that is no date changes nothing.
    dialogos.clear();
    // The wrong text is the reply to the second question, so the error comes third in the list.
    // The dates written by the first change must still be there.
    respuestas = {QStringLiteral("SI"), QStringLiteral("mañana")};
    f.CambiarFechaEntrega1->Click();
    EXPECT_EQ(Textos().value(2), QStringLiteral("¡La fecha de Fecha Entrega es incorrecta! Repita por favor."));
    EXPECT_EQ(Tabla(fechas), QStringLiteral("0\n0\n0"));
    // An empty answer writes the empty date.
    respuestas = {QStringLiteral("SI"), QStringLiteral("")};
    f.CambiarFechaEntrega1->Click();
    // The empty date is stored as 30 December 1899, day zero of the TDateTime type, and not as
    // NULL; with NULL the difference would not be 0.
    EXPECT_EQ(Tabla(QStringLiteral("SELECT DATEDIFF(day, '1899-12-30', FechaEntrega) FROM LPEDIDOC WHERE NumeroPedido = 5")),
              QStringLiteral("0\n0\n0"));
}

TEST_F(ComandosPedido, ElMenuDeLasLineas)
{
    TfCCOMPEDI &f = Abrir();
    QStringList titulos;
    // The captions are read by position, so the test fixes the order of the menu as well as its
    // texts. The "-" is the separator line before the grid's own command.
    for (int i = 0; i < f.PopupMenuRejilla->Items()->Count(); ++i) titulos << f.PopupMenuRejilla->Items()->Items(i)->Caption();
    EXPECT_EQ(titulos, (QStringList{QStringLiteral("Ver &Detalle de Cantidad Recibida"),
                                    QStringLiteral("Segregar la línea actual en un Pedido Nuevo"),
                                    QStringLiteral("Segregar la línea actual en un Pedido ya Existente"),
                                    QStringLiteral("&Cambiar la Fecha de Entrega a Todas las Líneas"),
                                    QStringLiteral("Cambiar el Destino a Todas las Líneas"), QStringLiteral("-"),
                                    QStringLiteral("&Restaurar Configuración Original Rejilla")}));
}
