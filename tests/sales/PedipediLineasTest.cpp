// The customer-order entry form: the life of a line (numbers, questions before editing, what a
// post recomputes), the page "Stocks", and the EDI commands that open their programs on the order.
#include "PedipediPrueba.h"

#include "edi/ODETCFTP.h"
#include "edi/ODETEORS.h"
#include "edi/ODETMODU.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/RegistroFormularios.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/FileDialogs.h"

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QTabWidget>
#include <QTemporaryDir>

using LineasPedido = FormularioPedidosCliente;

// A new line takes the next number below the generated ones and the parameters' state; posting
// it recomputes the order's state and totals.
TEST_F(LineasPedido, UnaLineaNuevaSeNumeraYRecalculaElPedido)
{
    Parametros(QStringLiteral("Series = 'NO', SituacionPedido = 'Previsto'"));
    Pedido(7);
    LineaPedido(7, 1, QStringLiteral("TORNILLO"), 10, 2);
    LineaPedido(7, 9000, QStringLiteral("ARANDELA"), 1, 1);
    TfPEDIPEDI &f = Abrir();
    ASSERT_TRUE(f.Table1->FindKey({Variant(7)}));
    f.Table2->Append();
    EXPECT_EQ(Linea("Linea"), QStringLiteral("2"));
    EXPECT_EQ(Linea("NumeroRegistro"), QStringLiteral("7"));
    EXPECT_EQ(Linea("Estado"), QStringLiteral("Previsto"));
    f.Table2->FieldByName(QStringLiteral("CodigoArticulo"))->SetAsString(QStringLiteral("TUERCA"));
    f.Table2->FieldByName(QStringLiteral("Cantidad"))->SetAsFloat(5);
    // Leaving the article's column prices the line; then the typed price is kept.
    Columna("Precio");
    f.Table2->FieldByName(QStringLiteral("Precio"))->SetAsFloat(3);
    f.Table2->FieldByName(QStringLiteral("Importe"))->SetAsFloat(15);
    EXPECT_EQ(f.CamposModificados, (QStringList{QStringLiteral("CodigoArticulo"), QStringLiteral("Cantidad"), QStringLiteral("Precio")}));
    f.GrabarDatos(f.Table2);
    // Continuous entry: the next line is waiting.
    EXPECT_EQ(f.Table2->State(), TDataSetState::dsInsert);
    EXPECT_TRUE(f.CamposModificados.isEmpty());
    f.Table2->Cancel();
    EXPECT_EQ(Valor(QStringLiteral("SELECT Estado FROM LPEDIDO WHERE NumeroRegistro = 7 AND Linea = 2")), QStringLiteral("Previsto"));
    EXPECT_EQ(f.Table1->FieldByName(QStringLiteral("Subtotal"))->AsFloat(), 36);
    EXPECT_EQ(f.EditSubtotal->text(), f.Table1->FieldByName(QStringLiteral("Subtotal"))->DisplayText());
    EXPECT_EQ(Cabecera("EstadoGlobal"), MDPedidos->EstadoGlobalPedido(7));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

// Editing a line asks first when it is finished, has a manufacturing order or a promotion, or
// was partly served; "NO" leaves it as it was.
TEST_F(LineasPedido, EditarUnaLineaSeñaladaPreguntaAntes)
{
    Pedido(7);
    LineaPedido(7, 1, QStringLiteral("TORNILLO"), 10, 2, QStringLiteral("Terminado"));
    LineaPedido(7, 2);
    LineaPedido(7, 3);
    LineaPedido(7, 4);
    Ejecutar(QStringLiteral("UPDATE LPEDIDO SET NumeroOrden = 55 WHERE Linea = 2"));
    Ejecutar(QStringLiteral("UPDATE LPEDIDO SET CodigoPromocion = 'P-1' WHERE Linea = 3"));
    TfPEDIPEDI &f = Abrir();
    ASSERT_TRUE(f.Table1->FindKey({Variant(7)}));
    struct Caso
    {
        int linea;
        const char *pregunta;
    };
    const Caso casos[] = {{1, "C|La línea de pedido está completamente servida. ¿Desea continuar en cualquier caso?"},
                          {2, "C|¡La línea tiene una OF asociada!. ¿Desea continuar con la edición?"},
                          {3, "C|La línea de pedido tiene una promoción aplicada. ¿Desea continuar en cualquier caso?"}};
    for (const Caso &c : casos) {
        ASSERT_TRUE(f.Table2->FindKey({Variant(7), Variant(c.linea)}));
        dialogos.clear();
        respuestas = {QStringLiteral("NO")};
        EXPECT_ANY_THROW(f.Table2->Edit()) << c.linea;
        EXPECT_EQ(dialogos, QStringList{QString::fromUtf8(c.pregunta)}) << c.linea;
        EXPECT_FALSE(EnEdicion(f.Table2)) << c.linea;
        // A finished line has nothing pending either: it is asked about that too.
        dialogos.clear();
        respuestas = {QStringLiteral("SI"), QStringLiteral("SI")};
        f.Table2->Edit();
        EXPECT_TRUE(EnEdicion(f.Table2)) << c.linea;
        f.Table2->Cancel();
    }
    // An ordinary line is edited without a question.
    ASSERT_TRUE(f.Table2->FindKey({Variant(7), Variant(4)}));
    dialogos.clear();
    f.Table2->Edit();
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    f.Table2->Cancel();
}

// Letters typed into a quantity or a key are refused by the field; the line stays as it was.
TEST_F(LineasPedido, LetrasEnUnaCantidadNoCambianLaLinea)
{
    Pedido(7);
    LineaPedido(7, 1, QStringLiteral("TORNILLO"), 10, 2);
    TfPEDIPEDI &f = Abrir();
    ASSERT_TRUE(f.Table1->FindKey({Variant(7)}));
    f.Table2->Edit();
    for (const char *campo : {"Cantidad", "Linea"})
        EXPECT_ANY_THROW(f.Table2->FieldByName(QString::fromLatin1(campo))->SetAsString(QStringLiteral("1O'<")))
            << campo;
    f.Table2->FieldByName(QStringLiteral("Observaciones"))->SetAsString(QStringLiteral("Entregar a \"Juan\" <almacén> d'abajo"));
    f.GrabarDatos(f.Table2);
    EXPECT_EQ(Valor(QStringLiteral("SELECT Cantidad FROM LPEDIDO WHERE Linea = 1")), QStringLiteral("10"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT Observaciones FROM LPEDIDO WHERE Linea = 1")),
              QStringLiteral("Entregar a \"Juan\" <almacén> d'abajo"));
}

// The page "Stocks" shows the current line's figures only while it is the page shown.
TEST_F(LineasPedido, LaPaginaDeStocksMuestraLaLineaActual)
{
    Pedido(7);
    LineaPedido(7, 1, QStringLiteral("TORNILLO"), 10, 2);
    TfPEDIPEDI &f = Abrir();
    ASSERT_TRUE(f.Table1->FindKey({Variant(7)}));
    f.MostrarStocksLinea();
    EXPECT_TRUE(f.EditDisponible->text().isEmpty());
    f.PageControlPie->setCurrentWidget(f.TabStocks);
    EXPECT_FALSE(f.EditDisponible->text().isEmpty());
    EXPECT_FALSE(f.EditEnviado->text().isEmpty());
    EXPECT_TRUE(f.EditEnviado->text().endsWith(u' '));
}

// The FTP mailbox opens preset on the order's customer, on its order-response page.
TEST_F(LineasPedido, ElBuzonFTPSeAbreConElClienteDelPedido)
{
    Pedido(7);
    TfPEDIPEDI &f = Abrir();
    ASSERT_TRUE(f.Table1->FindKey({Variant(7)}));
    RegistrarClaseFormulario<TfODETCFTP>(QStringLiteral("TfODETCFTP"));
    f.ConsultaBuzonFTP1Click(nullptr);
    QPointer<TfODETCFTP> buzon;
    for (QWidget *w : QApplication::allWidgets())
        if (auto *b = qobject_cast<TfODETCFTP *>(w)) buzon = b;
    ASSERT_TRUE(buzon) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(buzon->EditCodigoCliente->text(), QStringLiteral("5"));
    EXPECT_EQ(buzon->PageControl1->currentWidget(), buzon->TabORDRSP);
    EXPECT_EQ(PresetBuzonFTP, 0);
    delete buzon.data();
    RegistrarClaseFormulario(QStringLiteral("TfODETCFTP"), TFabricaFormulario());
}

// The ORDRSP command opens the order-response export as a new window on the order: its
// customer, its number and its date as ranges, with the customer's own configuration; without
// the right only the notice.
TEST_F(LineasPedido, ElComandoORDRSPAbreLaExportacionDelPedido)
{
    CrearTablas({QStringLiteral("PARAODET"), QStringLiteral("CFGEDI"), QStringLiteral("LOGEDI")});
    Ejecutar(QStringLiteral("DELETE FROM PARAODET"));
    Ejecutar(QStringLiteral("INSERT INTO PARAODET (IdRegistro, UbicacionORDRSP) VALUES (1, 'edi')"));
    Ejecutar(QStringLiteral("INSERT INTO CFGEDI (Codigo, Descripcion, TipoMensaje, FormatoMensaje) VALUES "
                            "('R1', 'Primera', 'ORDRSP', 'EDIFACT'), ('R''2', 'Del cliente', 'ORDRSP', 'EDIFACT')"));
    Ejecutar(QStringLiteral("UPDATE CLIENTE SET CIF = 'B50000005', CadenaConexionEDI = 'CodigoConfigEDIRespuestaPedidos=R''2' "
                            "WHERE Codigo = 5"));
    delete MDOdette;
    MDOdette = new TMDOdette(QCoreApplication::instance());
    MDOdette->ModuloDatosCreate(MDOdette);
    RegistrarClaseFormulario<TfODETEORS>(QStringLiteral("TfODETEORS"));
    const auto exportaciones = [] {
        QList<TfODETEORS *> l;
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *e = qobject_cast<TfODETEORS *>(w)) l << e;
            else l << w->findChildren<TfODETEORS *>();
        }
        return l;
    };
    Pedido(7, 5, QStringLiteral("2026-11-02"));
    LineaPedido(7, 1);
    TfPEDIPEDI &f = Abrir();
    ASSERT_TRUE(f.Table1->FindKey({Variant(7)}));
    f.GenerarMensajeEDIORDRSP1Click(nullptr);
    ASSERT_EQ(exportaciones().size(), 1) << dialogos.join(u'\n').toStdString();
    TfODETEORS *e = exportaciones().value(0);
    EXPECT_EQ(e->EditCodigoCliente->Text(), QStringLiteral("5"));
    EXPECT_EQ(e->DesdeNumeroRegistro->Text(), QStringLiteral("7"));
    EXPECT_EQ(e->HastaNumeroRegistro->Text(), QStringLiteral("7"));
    EXPECT_EQ(e->DesdeFechaPedido->Text(), QStringLiteral("02/11/2026"));
    EXPECT_EQ(e->HastaFechaPedido->Text(), QStringLiteral("02/11/2026"));
    EXPECT_EQ(e->EditCodigoConfiguracionMensaje->KeyValue().toString(), QStringLiteral("R'2"));
    EXPECT_TRUE(e->EditNombreFicheroMensajeEDI->Text().startsWith(QStringLiteral("edi/ORDRSP_7_B50000005_")));
    EXPECT_EQ(PresetEDIRespuestaPedidos.CodigoCliente, 0);
    delete e;

    ModuloDatos->GrabarConfiguracionUsuario(CodigoUsuarioActual, QStringLiteral("ProgramasNoAccesibles"),
                                            TfODETEORS::TituloPrograma());
    dialogos.clear();
    f.GenerarMensajeEDIORDRSP1Click(nullptr);
    EXPECT_TRUE(exportaciones().isEmpty());
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("I|Vd. no tiene acceso al programa ") + TfODETEORS::TituloPrograma()});
    ModuloDatos->GrabarConfiguracionUsuario(CodigoUsuarioActual, QStringLiteral("ProgramasNoAccesibles"), QString());
    RegistrarClaseFormulario(QStringLiteral("TfODETEORS"), TFabricaFormulario());
    delete MDOdette;
    MDOdette = nullptr;
}

// The platform button: a customer's order document chosen in the platform's folder becomes a
// new order and the form moves to it; the problems are shown once.
TEST_F(LineasPedido, ImportaElPedidoDeLaPlataformaYVaAlNuevo)
{
    CrearTablas({QStringLiteral("PARAODET")});
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    Ejecutar(QStringLiteral("DELETE FROM PARAODET"));
    Ejecutar(QStringLiteral("INSERT INTO PARAODET (IdRegistro, CarpetaDocumentosTESKANET) VALUES (1, '%1')").arg(carpeta.path()));
    delete MDOdette;
    MDOdette = new TMDOdette(QCoreApplication::instance());
    MDOdette->ModuloDatosCreate(MDOdette);
    Pedido(7);
    const QString archivo = carpeta.filePath(QStringLiteral("Ppr00000052.xml"));
    const auto escribir = [&](const QByteArray &texto) {
        QFile f(archivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texto);
    };
    escribir("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Pedido><InfoGeneral><Numeros><NumeroTramitador>52</NumeroTramitador>"
             "</Numeros><Fecha>2026-11-02</Fecha><Entidades><Tramitador><ListIdentificadores>"
             "<Identificador tipo=\"NIF\">B12345678</Identificador></ListIdentificadores></Tramitador></Entidades>"
             "</InfoGeneral><ListLineas><Linea><ListArticulos><ArticuloID tipo=\"CODIGO_VENDEDOR\">TUERCA</ArticuloID>"
             "</ListArticulos><Cantidad>12.5</Cantidad><PrecioBruto><Importe>2.5</Importe></PrecioBruto>"
             "<ListImpuestos><Impuesto tipo=\"VAT\"><Porcentaje>21</Porcentaje></Impuesto></ListImpuestos></Linea></ListLineas>"
             "</Pedido>");
    QStringList vistos;
    TOpenDialog::AlEjecutar() = [&](TOpenDialog &d) {
        vistos << d.Filter() + u'|' + d.InitialDir();
        d.SetFileName(archivo);
        return true;
    };
    TfPEDIPEDI &f = Abrir();
    f.pb_QBXClick(nullptr);
    EXPECT_EQ(vistos, QStringList{QStringLiteral("Archivos XML|*.xml|Todos los archivos|*.*|") + carpeta.path()});
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT SuPedido, CodigoCliente, Estado FROM PEDIDO WHERE NumeroRegistro = 8")),
              QStringLiteral("52|5|Pendiente"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT CodigoArticulo, Cantidad, Estado FROM LPEDIDO WHERE NumeroRegistro = 8")),
              QStringLiteral("TUERCA|12,5|Pendiente"));
    EXPECT_EQ(f.Table1->FieldByName(QStringLiteral("NumeroRegistro"))->AsInteger(), 8);

    // No tax identifier: nothing, and the reason once.
    escribir("<Pedido><InfoGeneral><Fecha>2026-11-02</Fecha></InfoGeneral></Pedido>");
    f.pb_QBXClick(nullptr);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|El archivo XML no tiene el CIF/NIF definido.\r\n")});
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM PEDIDO")), QStringLiteral("2"));
    TOpenDialog::AlEjecutar() = nullptr;
    delete MDOdette;
    MDOdette = nullptr;
}
