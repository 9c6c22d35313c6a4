// Customer orders launched from the lines of an offer: the current line or the marked ones, the
// order's header and lines, the offer lines accepted with them, the copy questions kept for the
// form, the manufacturing orders (played by a test launch) and the listing's range, two
// workstations launching one line, and the denial of the open lines.
#include "OclioferPrueba.h"

#include "genew/datos/KRMDatabase.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "genew/rutinas/GenerutiHooks.h"
#include "platform/db/BookmarkList.h"
#include "platform/rtl/DateTime.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/SpeedButton.h"
#include "genew/modulo/RegistroFormularios.h"
#include "production/CALIMODU.h"
#include "production/PRODLDOF.h"
#include "production/PRODORDA.h"
#include "production/Prodmodu.h"
#include "sales/OclioferLanzamiento.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>

namespace {

// The expected texts carry the kind of dialog before the bar: "C|" is a question answered from
// respuestas, "P|" a prompt that takes typed text from the same list, and "A|" a notice that takes
// no answer. A new expected dialog needs its prefix, and an answer in respuestas at the same
// position unless it is a notice.
const QString kConfirmacion =
    QStringLiteral("C|¿Está seguro de querer lanzar el pedido y las órdenes de fabricación de las líneas seleccionadas?");
const QString kCopiarDescripcion =
    QStringLiteral("C|¿Desea copiar la descripción ampliada de las líneas de la oferta al artículo correspondiente?");
const QString kCopiarDocumentos = QStringLiteral("C|¿Desea copiar la documentación electrónica de la oferta al pedido?");

// Fixture for the launch. The order header and lines are written to the test database by the
// form's own code, while the two production steps can be replaced through the hooks of
// lanzamientooferta. The hooks and the listing range outlive a test, so SetUp and TearDown put
// them back.
class LanzamientoDesdeOferta : public FormularioOfertasCliente
{
protected:
    QStringList TablasMas() const override
    {
        return FormularioOfertasCliente::TablasMas() + QStringList{QStringLiteral("DOCUTRON"),
                                                                   QStringLiteral("IMPRESO"), QStringLiteral("ORDEN")};
    }
    void SetUp() override
    {
        FormularioOfertasCliente::SetUp();
        // A skip or a fatal failure in the base SetUp returns from that function alone, so it is
        // asked for here. Without this line the statements below would run with no database
        // prepared.
        if (IsSkipped() || HasFatalFailure()) return;
        RegistrarClaseFormulario<TfPRODLDOF>(QStringLiteral("TfPRODLDOF"));
        Ejecutar(QStringLiteral("UPDATE PARAPEDI SET Series = 'NO', SituacionPedido = 'Pendiente'"));
        // The UPDATE above changes nothing when PARAPEDI is empty, so the parameter row is
        // inserted in that case. Either way the tests start without series and with "Pendiente" as
        // the state of new orders.
        if (Valor(QStringLiteral("SELECT COUNT(*) FROM PARAPEDI")) == QLatin1String("0"))
            Ejecutar(QStringLiteral("INSERT INTO PARAPEDI (IdRegistro, Series, SituacionPedido) VALUES (1, 'NO', 'Pendiente')"));
        // The parameters were changed by SQL, behind the back of the open dataset. It is refreshed
        // so that the launch sees the new values and not those it had loaded before.
        TModuloDatos::RefrescarTabla(MDPedidos->Parametros);
        OrdenDesdeListado = OrdenHastaListado = 0;
    }

    void TearDown() override
    {
        // The function set by Produccion captures this fixture. Left in place it would point to a
        // destroyed object in the next test, so both production steps get their normal functions
        // back before the base class tears down.
        lanzamientooferta::LanzarOrdenFabricacion() = lanzamientooferta::LanzarOrdenFabricacionConDialogo;
        lanzamientooferta::ExportarRutaProduccion() = lanzamientooferta::ExportarRutaAuxiliarSilenciosa;
        OrdenDesdeListado = OrdenHastaListado = 0;
        FormularioOfertasCliente::TearDown();
    }

    // The production steps played: the route written under "R", the orders numbered from the list.
    void Produccion(QList<int> numeros)
    {
        lanzamientooferta::ExportarRutaProduccion() = [](TfOCLIOFER &) { return QStringLiteral("R"); };
        // The lambda owns a copy of the numbers and, being mutable, uses one up per call: {31, 30}
        // gives 31, then 30, then 0. Zero stands for an order that could not be launched, so
        // Produccion({}) makes every launch fail.
        lanzamientooferta::LanzarOrdenFabricacion() = [this, numeros](const lanzamientooferta::DatosOrdenFabricacion &d) mutable {
            // The request is noted before the result is chosen, so failed launches are in lanzadas
            // too. An entry reads order/line, article, quantity, customer and route, as in
            // "1/1|TORNILLO|1|5|R". The list is not emptied here; a second launch in the same test
            // adds to it.
            lanzadas << d.NumeroPedido + u'|' + d.CodigoArticulo + u'|' + d.Cantidad + u'|' + d.CodigoCliente + u'|' + d.CodigoRuta;
            return numeros.isEmpty() ? 0 : numeros.takeFirst();
        };
    }

    // The documents listing the launch opened, closed; its range as "desde|hasta", or empty if none opened.
    QString CerrarListado()
    {
        TfPRODLDOF *listado = nullptr;
        // The launch does not hand the listing back, so it is looked for among the widgets of the
        // application. If several are open, the last one found is taken.
        for (QWidget *w : QApplication::allWidgets())
            if (auto *l = qobject_cast<TfPRODLDOF *>(w)) listado = l;
        if (!listado) return QString();
        const QString rango = listado->DesdeOrden->text() + u'|' + listado->HastaOrden->text();
        // Deleted at once, after its texts are read, so that a later search cannot find this
        // listing again and take it for a new one.
        delete listado;
        return rango;
    }

    // Moves the form's own cursor, so Abrir must have run before. A failed ASSERT leaves this
    // helper alone: the test is marked as failed, but its next lines still run.
    void IrALinea(int linea) { ASSERT_TRUE(forma->Table2->Locate(QStringLiteral("Linea"), Variant(linea))); }
    void Marcar(const QList<int> &lineas)
    {
        forma->SeleccionMultipleLineas1Click(nullptr);
        for (int l : lineas) {
            IrALinea(l);
            // The mark goes to the row the cursor is on, hence the move just before. After the
            // loop the current line is the last one of the list, while the launch works on the
            // marked ones.
            forma->DBGrid1->SelectedRows().SetCurrentRowSelected(true);
        }
        ASSERT_EQ(forma->DBGrid1->SelectedRows().Count(), lineas.size());
    }
    QStringList Lineas(int oferta)
    {
        return Filas(nucleo->Database, QStringLiteral("SELECT Linea, Estado FROM LOFERTA WHERE NumeroOferta = %1 ORDER BY Linea").arg(oferta));
    }
    // Reads the whole LPEDIDO table without a filter, so an order line too many makes a comparison
    // fail just as a missing one does.
    QStringList LineasPedido()
    {
        return Filas(nucleo->Database,
                     QStringLiteral("SELECT NumeroRegistro, Linea, NumeroOferta, LineaOferta, CodigoArticulo, Estado FROM LPEDIDO "
                                    "ORDER BY NumeroRegistro, Linea"));
    }

    QStringList lanzadas;
};

// No line marked: the current line alone. Without series an empty PEDIDO gives order 1; a
// manufacturing order that could not be launched is told for its line, and the order stays.
TEST_F(LanzamientoDesdeOferta, SinMarcasSeLanzaLaLineaActualYUnaOrdenNoLanzadaSeAvisa)
{
    Produccion({});
    Oferta(10);
    // Values the header must take over from the offer; SuReferencia arrives in PEDIDO as SuPedido.
    // The name has an apostrophe, doubled here for SQL, to check that the launch writes such texts
    // correctly.
    Ejecutar(QStringLiteral("UPDATE OFERTA SET SuReferencia = 'REF-9', CodigoFPago = 3, Nombre = 'Montajes O''Brien' WHERE NumeroOferta = 10"));
    LineaOferta(10, 1);
    LineaOferta(10, 2, QStringLiteral("Ofertada"), QStringLiteral("TUERCA"), 4, 2.5);
    TfOCLIOFER &f = Abrir();
    IrALinea(2);
    // The answers go out in the order of the questions: launch yes, copy descriptions no, copy
    // documents no. The closing notice takes none.
    respuestas = {QStringLiteral("SI"), QStringLiteral("NO"), QStringLiteral("NO")};
    f.LanzarPedido1->Click();
    EXPECT_EQ(dialogos, (QStringList{kConfirmacion, kCopiarDescripcion, kCopiarDocumentos,
                                     QStringLiteral("A|No ha sido posible lanzar la Orden de Fabricación de la Línea 2")}));
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT NumeroRegistro, CodigoCliente, SuPedido, CodigoFPago, Nombre, Estado FROM PEDIDO")),
              QStringList{QStringLiteral("1|5|REF-9|3|Montajes O'Brien|Pendiente")});
    // The order numbers its own lines from 1, while LineaOferta keeps the 2 of the offer line.
    // That pair is the link back to the offer.
    EXPECT_EQ(LineasPedido(), QStringList{QStringLiteral("1|1|10|2|TUERCA|Pendiente")});
    // 4 units at 2.5 without discount make 10.
    EXPECT_EQ(Valor(QStringLiteral("SELECT Importe FROM LPEDIDO")).toDouble(), 10.0);
    EXPECT_EQ(Lineas(10), (QStringList{QStringLiteral("1|Ofertada"), QStringLiteral("2|Aceptada")}));
    EXPECT_EQ(Linea("Estado"), QStringLiteral("Aceptada"));
}

// Marked lines in the order of the grid's selection; the questions are asked once in the form's life; the
// answers copy the extended descriptions (quotes and all) and the offer's documents; the
// listing is preset with the first and the last order launched, in launch order.
TEST_F(LanzamientoDesdeOferta, LasMarcadasDanUnPedidoConSusOrdenesYLasRespuestasSeRecuerdan)
{
    Oferta(10);
    for (int l : {1, 2, 3}) LineaOferta(10, l);
    Ejecutar(QStringLiteral("UPDATE LOFERTA SET DescripcionAmpliada = 'Rosca 8'' de O''Brien' WHERE Linea = 1"));
    // The document of offer 11 is there to be left out: copying without looking at the key would
    // give the order two documents instead of one.
    Ejecutar(QStringLiteral("INSERT INTO DOCUTRON (NombreTabla, ClaveTabla, Nombre, Ubicacion) VALUES "
                            "('OFERTA', '10', 'Plano d''O', '/doc/plano.pdf'), ('OFERTA', '11', 'Otro', '/doc/otro.pdf')"));
    // The numbers go down on purpose. With 31 before 30 the range "31|30" can come only from
    // launch order; a smallest-to-largest range would read "30|31".
    Produccion({31, 30});
    TfOCLIOFER &f = Abrir();
    // Marked in reverse, 2 before 1, yet the order lines below come out as 1 and 2: the launch
    // follows the selection of the grid and not the sequence of the marks.
    Marcar({2, 1});
    respuestas = {QStringLiteral("SI"), QStringLiteral("SI"), QStringLiteral("SI")};
    f.LanzarPedidoYOdenesClick(nullptr);
    EXPECT_EQ(dialogos, (QStringList{kConfirmacion, kCopiarDescripcion, kCopiarDocumentos}));
    // The documents listing opened on the orders launched, first and last.
    EXPECT_EQ(CerrarListado(), QStringLiteral("31|30"));
    EXPECT_EQ(lanzadas, (QStringList{QStringLiteral("1/1|TORNILLO|1|5|R"), QStringLiteral("1/2|TORNILLO|1|5|R")}));
    EXPECT_EQ(LineasPedido(), (QStringList{QStringLiteral("1|1|10|1|TORNILLO|Pendiente"), QStringLiteral("1|2|10|2|TORNILLO|Pendiente")}));
    EXPECT_EQ(Lineas(10), (QStringList{QStringLiteral("1|Aceptada"), QStringLiteral("2|Aceptada"), QStringLiteral("3|Ofertada")}));
    EXPECT_EQ(Valor(QStringLiteral("SELECT DescripcionAmpliada FROM ARTICULO WHERE Codigo = 'TORNILLO'")),
              QStringLiteral("Rosca 8' de O'Brien"));
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT NombreTabla, ClaveTabla, Nombre FROM DOCUTRON WHERE NombreTabla = 'PEDIDO'")),
              QStringList{QStringLiteral("PEDIDO|1|Plano d'O")});
    EXPECT_EQ(f.DBGrid1->SelectedRows().Count(), 0);

    // A later launch of the same form asks only the confirmation, and keeps the answers.
    Ejecutar(QStringLiteral("UPDATE ARTICULO SET DescripcionAmpliada = 'Propia' WHERE Codigo = 'TORNILLO'"));
    Ejecutar(QStringLiteral("UPDATE LOFERTA SET DescripcionAmpliada = 'Nueva' WHERE Linea = 3"));
    Produccion({});
    f.SeleccionMultipleLineas1Click(nullptr);
    IrALinea(3);
    dialogos.clear();
    // One answer is enough, since the two copy questions are not repeated. Their remembered "SI"
    // shows in the results: 'Nueva' replaces 'Propia' in the article, and order 2 gets its own
    // copy of the document.
    respuestas = {QStringLiteral("SI")};
    f.LanzarPedidoYOdenesClick(nullptr);
    EXPECT_EQ(dialogos, (QStringList{kConfirmacion, QStringLiteral("A|No ha sido posible lanzar la Orden de Fabricación de la Línea 3")}));
    EXPECT_EQ(LineasPedido().last(), QStringLiteral("2|1|10|3|TORNILLO|Pendiente"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT DescripcionAmpliada FROM ARTICULO WHERE Codigo = 'TORNILLO'")), QStringLiteral("Nueva"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM DOCUTRON WHERE NombreTabla = 'PEDIDO' AND ClaveTabla = '2'")), QStringLiteral("1"));
}

// A confirmation answered "NO", a selection with a line already ordered, an unknown or non-numeric
// series: nothing is written.
TEST_F(LanzamientoDesdeOferta, LoQueDetieneElLanzamientoNoDejaNadaEscrito)
{
    Oferta(10);
    for (int l : {1, 2, 3}) LineaOferta(10, l);
    // Series 5 exists, so the typed "7" fails because it is unknown and not because the table is
    // empty.
    Ejecutar(QStringLiteral("INSERT INTO SERIE (Codigo, NumeroDigitos, FormaPago, ModalidadIVA) VALUES (5, 6, 9, '')"));
    struct Caso {
        const char *nombre;
        bool marcar;
        bool ordenada;
        const char *series;
        QStringList respuestas;
        QStringList dialogos;
    } casos[] = {
        {"confirmación NO", false, false, "NO", {QStringLiteral("NO")}, {kConfirmacion}},
        {"la segunda marcada ya tiene pedido", true, true, "NO", {QStringLiteral("SI")},
         {kConfirmacion, QStringLiteral("A|La línea 2 ya tiene pedido asociado.")}},
        {"serie que no existe", false, false, "SI", {QStringLiteral("SI"), QStringLiteral("NO"), QStringLiteral("NO"), QStringLiteral("7")},
         {kConfirmacion, kCopiarDescripcion, kCopiarDocumentos, QStringLiteral("P|Introduzca la Serie por Defecto:"),
          QStringLiteral("A|¡ No existe la Serie !")}},
        {"serie no numérica", false, false, "SI", {QStringLiteral("SI"), QStringLiteral("NO"), QStringLiteral("NO"), QStringLiteral("abc")},
         {kConfirmacion, kCopiarDescripcion, kCopiarDocumentos, QStringLiteral("P|Introduzca la Serie por Defecto:"),
          QStringLiteral("A|¡ No existe la Serie !")}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        Ejecutar(QStringLiteral("DELETE FROM LPEDIDO"));
        // This order line has no header in PEDIDO. The case therefore expects 0 headers and
        // exactly this 1 line afterwards.
        if (c.ordenada)
            Ejecutar(QStringLiteral("INSERT INTO LPEDIDO (NumeroRegistro, Linea, NumeroOferta, LineaOferta) VALUES (90, 1, 10, 2)"));
        Ejecutar(QStringLiteral("UPDATE PARAPEDI SET Series = '%1'").arg(QString::fromLatin1(c.series)));
        TModuloDatos::RefrescarTabla(MDPedidos->Parametros);
        // A number is ready to be given out, so an empty lanzadas means that production was not
        // reached, not that it failed.
        Produccion({40});
        TfOCLIOFER &f = Abrir();
        if (c.marcar) Marcar({1, 2, 3});
        respuestas = c.respuestas;
        f.LanzarPedidoYOdenesClick(nullptr);
        EXPECT_EQ(dialogos, c.dialogos);
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM PEDIDO")), QStringLiteral("0"));
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM LPEDIDO")), c.ordenada ? QStringLiteral("1") : QStringLiteral("0"));
        EXPECT_EQ(Lineas(10), (QStringList{QStringLiteral("1|Ofertada"), QStringLiteral("2|Ofertada"), QStringLiteral("3|Ofertada")}));
        EXPECT_TRUE(lanzadas.isEmpty());
        // The form remembers the copy answers as long as it lives. The last two cases both expect
        // the questions, so each case needs a new form.
        delete forma.data();
    }
}

// A component of the current line's route that is no article stops the launch of a user who
// may only read the article master; a user who may create articles goes on.
TEST_F(LanzamientoDesdeOferta, ComponentesQueNoExistenSinDerechoSobreArticulosDetienenElLanzamiento)
{
    Parametros(QStringLiteral("Series = 'NO', TipoPrecio = 'Tarifa', Beneficio = 0, RutasAuxiliaresActivadas = 'SI'"));
    Oferta(10);
    LineaOferta(10, 1);
    // The auxiliary route is filed under "offer/line", here "10/1". One of its components is then
    // renamed to a code that is no article; the apostrophe in it also tests how the lookup builds
    // its SQL.
    RutaLinea(QStringLiteral("10/1"));
    Ejecutar(QStringLiteral("UPDATE COMPOAUX SET CodigoComponente = 'O''RING-9' WHERE NumeroDocumento = '10/1'"));
    Produccion({});
    const struct {
        const char *soloLectura;
        bool detenido;
    } casos[] = {{"Maestro de Artículos", true}, {"", false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.soloLectura);
        ModuloDatos->GrabarConfiguracionUsuario(CodigoUsuarioActual, QStringLiteral("ProgramasSoloLectura"), QString::fromUtf8(c.soloLectura));
        TfOCLIOFER &f = Abrir();
        // Makes sure the form stands on the route of the line. Without a current route there would
        // be no component to miss, and the first case would prove nothing.
        ASSERT_EQ(TextoCampo(f.Table11, QStringLiteral("NumeroDocumento")), QStringLiteral("10/1"));
        // The first case uses up one of these answers: the refusal comes after the confirmation
        // and before the copy questions.
        respuestas = {QStringLiteral("SI"), QStringLiteral("NO"), QStringLiteral("NO")};
        f.LanzarPedidoYOdenesClick(nullptr);
        if (c.detenido) {
            EXPECT_EQ(dialogos, (QStringList{kConfirmacion, QStringLiteral("A|Algunos componentes no existen en el sistema y usted no tiene "
                                                                           "permisos para crear artículos.")}));
            EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM PEDIDO")), QStringLiteral("0"));
        } else {
            EXPECT_EQ(LineasPedido(), QStringList{QStringLiteral("1|1|10|1|TORNILLO|Pendiente")});
        }
        delete forma.data();
    }
}

// With series the typed series numbers the order and gives its payment form.
TEST_F(LanzamientoDesdeOferta, ConSeriesLaSerieTecleadaNumeraElPedidoYDaSuFormaDePago)
{
    Ejecutar(QStringLiteral("UPDATE PARAPEDI SET Series = 'SI'"));
    TModuloDatos::RefrescarTabla(MDPedidos->Parametros);
    Ejecutar(QStringLiteral("INSERT INTO SERIE (Codigo, NumeroDigitos, FormaPago, ModalidadIVA) VALUES (3, 6, 0, ''), (5, 6, 9, 'S/Cuenta')"));
    Oferta(10);
    // The offer's payment form 2 differs from the 9 of series 5 and the 0 of series 3, so the 9
    // expected in the order can come only from the series typed.
    Ejecutar(QStringLiteral("UPDATE OFERTA SET CodigoFPago = 2, PorcentajeIVAPortes = 21 WHERE NumeroOferta = 10"));
    LineaOferta(10, 1);
    Produccion({12});
    TfOCLIOFER &f = Abrir();
    respuestas = {QStringLiteral("SI"), QStringLiteral("NO"), QStringLiteral("NO"), QStringLiteral("5")};
    f.LanzarPedidoYOdenesClick(nullptr);
    EXPECT_EQ(CerrarListado(), QStringLiteral("12|12"));
    // Series 5 with NumeroDigitos 6 and no earlier order gives 500001: the series, then the
    // counter filled with zeros up to six digits. The 21 of PorcentajeIVAPortes comes from the
    // offer.
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT NumeroRegistro, CodigoFPago, PorcentajeIVAPortes FROM PEDIDO")),
              QStringList{QStringLiteral("500001|9|21")});
    EXPECT_EQ(LineasPedido(), QStringList{QStringLiteral("500001|1|10|1|TORNILLO|Pendiente")});
}

// Two workstations launch the same line at once: the other one stores its order line while
// this one asks its questions. The line is ordered once; this workstation is told, and its
// header, which would be left without lines, goes again.
TEST_F(LanzamientoDesdeOferta, DosPuestosLanzanLaMismaLineaYSoloUnoLaPide)
{
    Oferta(10);
    LineaOferta(10, 1);
    Produccion({50});
    TfOCLIOFER &f = Abrir();
    respuestas = {QStringLiteral("SI"), QStringLiteral("NO"), QStringLiteral("NO")};
    // The other workstation: its own connection to the company database.
    TKRMDatabase otro;
    // Same server and database as the form, but a separate connection. The login prompt is turned
    // off because nobody is there to answer it.
    otro.SetDatabaseName(nucleo->Database->DatabaseName());
    otro.SetServerName(nucleo->Database->ServerName());
    otro.SetLoginPrompt(false);
    otro.Open();
    ASSERT_TRUE(otro.Connected());
    bool otroPuesto = false;
    const auto responderBase = responder;
    responder = [&](TfGENEMENS &m) {
        // The moment matters. The check for lines already ordered has passed when this question
        // appears, and this workstation has written nothing yet, so the clash has to be found
        // later, while storing. The flag lets the other workstation act once and shows afterwards
        // that it did.
        if (!otroPuesto && MensajeTexto.startsWith(QStringLiteral("¿Desea copiar la descripción"))) {
            otroPuesto = true;
            otro.Execute(QStringLiteral("INSERT INTO PEDIDO (NumeroRegistro, CodigoCliente, Estado) VALUES (1, 5, 'Pendiente')"));
            otro.Execute(QStringLiteral("INSERT INTO LPEDIDO (NumeroRegistro, Linea, NumeroOferta, LineaOferta, CodigoArticulo) "
                                        "VALUES (1, 1, 10, 1, 'TORNILLO')"));
        }
        // The question still gets its normal answer, so the launch goes on as if nothing had
        // happened.
        return responderBase(m);
    };
    EXPECT_NO_THROW(f.LanzarPedidoYOdenesClick(nullptr));
    EXPECT_TRUE(otroPuesto);
    EXPECT_EQ(dialogos.last(), QStringLiteral("A|La línea 1 ya tiene pedido asociado."));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM LPEDIDO WHERE NumeroOferta = 10 AND LineaOferta = 1")), QStringLiteral("1"));
    // The one header left is number 1, stored by the other workstation.
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT NumeroRegistro FROM PEDIDO")), QStringList{QStringLiteral("1")});
    EXPECT_TRUE(lanzadas.isEmpty());
}

// Another workstation stores orders under the header's number while the progress window tells
// it: the header moves on to the next free number, a bounded number of times; when it gives up
// the launch stops with the reason and writes nothing.
TEST_F(LanzamientoDesdeOferta, UnNumeroDeCabeceraTomadoPasaAlSiguienteHastaUnLimite)
{
    struct Caso {
        // How many numbers, from 1 up, the other workstation takes. With 2 taken the order ends as
        // number 3; with 30 the launch gives up. The limit itself is not fixed by the test, which
        // shows only that it lets 2 pass and not 30.
        int tomados;
        QStringList pedidos;
        QStringList lineas;
    } casos[] = {
        {2, {QStringLiteral("1|6"), QStringLiteral("2|6"), QStringLiteral("3|5")}, {QStringLiteral("3|1|10|1|TORNILLO|Pendiente")}},
        {30, {}, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tomados);
        // The first case leaves orders and an accepted line behind, so the four tables are emptied
        // and the offer is built again for the next one.
        Ejecutar(QStringLiteral("DELETE FROM PEDIDO"));
        Ejecutar(QStringLiteral("DELETE FROM LPEDIDO"));
        Ejecutar(QStringLiteral("DELETE FROM OFERTA"));
        Ejecutar(QStringLiteral("DELETE FROM LOFERTA"));
        Oferta(10);
        LineaOferta(10, 1);
        Produccion({});
        const auto progresoBase = HooksGeneruti().mensajeProgreso;
        HooksGeneruti().mensajeProgreso = [&](const QString &f, const QString &t, const QString &m, const QString &v) {
            // This message names the number already chosen for the header but not yet stored,
            // which is the gap in which another workstation can take it.
            if (m == QLatin1String("Creando Pedido 1"))
                for (int n = 1; n <= c.tomados; ++n)
                    Ejecutar(QStringLiteral("INSERT INTO PEDIDO (NumeroRegistro, CodigoCliente, Estado) VALUES (%1, 6, 'Pendiente')").arg(n));
            // The earlier hook may be empty, and calling an empty std::function throws.
            if (progresoBase) progresoBase(f, t, m, v);
        };
        TfOCLIOFER &f = Abrir();
        respuestas = {QStringLiteral("SI"), QStringLiteral("NO"), QStringLiteral("NO")};
        f.LanzarPedidoYOdenesClick(nullptr);
        // The hook is shared by the whole program and holds references to variables of this pass
        // of the loop, so it must be put back before the pass ends.
        HooksGeneruti().mensajeProgreso = progresoBase;
        if (c.pedidos.isEmpty()) {
            ASSERT_FALSE(dialogos.isEmpty());
            // Only the fixed start is compared; the text of the reason after it is left open.
            EXPECT_TRUE(dialogos.last().startsWith(QStringLiteral("A|¡ El pedido no ha sido grabado !\r\nMotivo: "))) << dialogos.last().toStdString();
            EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM PEDIDO WHERE CodigoCliente = 5")), QStringLiteral("0"));
            EXPECT_EQ(Lineas(10), QStringList{QStringLiteral("1|Ofertada")});
        } else {
            EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT NumeroRegistro, CodigoCliente FROM PEDIDO ORDER BY NumeroRegistro")),
                      c.pedidos);
            EXPECT_EQ(Lineas(10), QStringList{QStringLiteral("1|Aceptada")});
        }
        EXPECT_EQ(LineasPedido(), c.lineas);
        delete forma.data();
    }
}

// The denial changes the requested and offered lines of the whole offer, not the accepted or
// denied ones, and only after "SI".
TEST_F(LanzamientoDesdeOferta, DenegarSoloCambiaLasSolicitadasYOfertadas)
{
    Oferta(10);
    Oferta(11);
    // One line per state, numbered 1 to 4 in this order. Offer 11 has an "Ofertada" line of its
    // own, which would change if the denial were not limited to the current offer.
    const QStringList estados{QStringLiteral("Solicitada"), QStringLiteral("Ofertada"), QStringLiteral("Aceptada"), QStringLiteral("Denegada")};
    for (int i = 0; i < estados.size(); ++i) LineaOferta(10, i + 1, estados[i]);
    LineaOferta(11, 1);
    TfOCLIOFER &f = Abrir();
    // Two offers exist and the denial applies to the current one, so the form is placed on offer
    // 10 explicitly.
    ASSERT_TRUE(f.Table1->Locate(QStringLiteral("NumeroOferta"), Variant(10)));
    EXPECT_EQ(f.pbRechazar_DenegarLineas->toolTip(), QStringLiteral("Denegar las líneas solicitadas y ofertadas de la oferta"));
    respuestas = {QStringLiteral("NO")};
    f.pbRechazar_DenegarLineas->click();
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("C|¿Está seguro de querer denegar las líneas solicitadas y ofertadas?")});
    EXPECT_EQ(Lineas(10), (QStringList{QStringLiteral("1|Solicitada"), QStringLiteral("2|Ofertada"), QStringLiteral("3|Aceptada"),
                                       QStringLiteral("4|Denegada")}));
    respuestas = {QStringLiteral("SI")};
    f.pbRechazar_DenegarLineas->click();
    EXPECT_EQ(Lineas(10), (QStringList{QStringLiteral("1|Denegada"), QStringLiteral("2|Denegada"), QStringLiteral("3|Aceptada"),
                                       QStringLiteral("4|Denegada")}));
    EXPECT_EQ(Lineas(11), QStringList{QStringLiteral("1|Ofertada")});
    f.Table2->First();
    EXPECT_EQ(Linea("Estado"), QStringLiteral("Denegada"));
    // The picture is taken only when KRM_CAPTURAS names a folder.
    if (const QString capturas = qEnvironmentVariable("KRM_CAPTURAS"); !capturas.isEmpty()) {
        QDir().mkpath(capturas);
        f.grab().save(capturas + QStringLiteral("/fOCLIOFER_denegacion.png"));
    }
}

// A line priced from a standard price with decimals (4,30 with 10 % benefit, 3 units less 5 %)
// goes to the order with its price and amount as the offer shows them.
TEST_F(LanzamientoDesdeOferta, ElPedidoLlevaElPrecioYElImporteConDecimalesDeLaLinea)
{
    // With the simple margin the benefit is added to the cost: 4.30 plus 10 % is 4.73. Three units
    // make 14.19, and less 5 % that is 13.4805, stored as 13.48.
    Ejecutar(QStringLiteral("UPDATE PARAGENE SET ModoMargenBeneficio = 'Simple'"));
    TModuloDatos::RefrescarTabla(ModuloDatos->ParamGenerales);
    Parametros(QStringLiteral("Series = 'NO', TipoPrecio = 'Standard', Beneficio = 10"));
    Ejecutar(QStringLiteral("UPDATE ARTICULO SET PrecioStandard = 4.30 WHERE Codigo = 'TORNILLO'"));
    Oferta(10);
    TfOCLIOFER &f = Abrir();
    f.Table2->Append();
    ASSERT_TRUE(Teclear("CodigoArticulo", QStringLiteral("TORNILLO")));
    ASSERT_TRUE(Teclear("Cantidad", QStringLiteral("3")));
    ASSERT_TRUE(Teclear("Dto1", QStringLiteral("5")));
    f.GrabarDatos(f.Table2);
    // Narrow ranges instead of equality, because decimals in floating point need not be exact.
    // They reach 0.0005 to each side of 4.73 and 13.48, and the upper bound leaves out an amount
    // kept as 13.4805.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM LOFERTA WHERE Precio > 4.7295 AND Precio < 4.7305 "
                                   "AND Importe > 13.4795 AND Importe < 13.4805")),
              QStringLiteral("1"));
    IrALinea(1);
    respuestas = {QStringLiteral("SI"), QStringLiteral("NO"), QStringLiteral("NO")};
    dialogos.clear();
    f.LanzarPedido1->Click();
    EXPECT_EQ(LineasPedido(), QStringList{QStringLiteral("1|1|10|1|TORNILLO|Pendiente")});
    // The same ranges on the order line, now with quantity and discount, show that the launch
    // neither loses decimals nor works out another amount.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM LPEDIDO WHERE Precio > 4.7295 AND Precio < 4.7305 "
                                   "AND Importe > 13.4795 AND Importe < 13.4805 AND Cantidad = 3 AND Dto1 = 5")),
              QStringLiteral("1"));
}

} // namespace

namespace {

// With the launch dialog and the production modules of the program, the launched line's
// manufacturing order is written from the route the offer exports, serves the order line and
// presets the documents listing.
TEST_F(LanzamientoDesdeOferta, ConElDialogoLaLineaLanzaSuOrdenDeFabricacion)
{
    // Produccion is not called in this test, so the launch function stays the one with the dialog.
    // That dialog's class has to be registered, and the tables created, before the launch.
    RegistrarClaseFormulario<TfPRODORDA>(QStringLiteral("TfPRODORDA"));
    CrearTablas({QStringLiteral("IMPRESO"), QStringLiteral("ORDEN"), QStringLiteral("CORDEN"), QStringLiteral("OORDEN"), QStringLiteral("OORDALT"),
                 QStringLiteral("RUTA"), QStringLiteral("OPERCION"), QStringLiteral("OPERALT"), QStringLiteral("COMPONEN"),
                 QStringLiteral("COMPOPED"), QStringLiteral("PROCESO"), QStringLiteral("OPERARIO"), QStringLiteral("PARAPROD"),
                 QStringLiteral("PARACALI"), QStringLiteral("NALMACEN"), QStringLiteral("SERIE"), QStringLiteral("BLOBTAB")});
    Ejecutar(QStringLiteral("DELETE FROM PARAPROD"));
    Ejecutar(QStringLiteral("INSERT INTO PARAPROD (IdRegistro, IntervaloSecuencia, TipoLanzamiento) VALUES (1, 10, 'Nivel Inmediato')"));
    Ejecutar(QStringLiteral("INSERT INTO RUTA (CodigoArticulo, CodigoRuta, Version) VALUES ('TUERCA', 'R1', '')"));
    Ejecutar(QStringLiteral("INSERT INTO OPERCION (CodigoArticulo, CodigoRuta, NumeroOperacion, CodigoProceso, TipoOperacion, Descripcion) "
                            "VALUES ('TUERCA', 'R1', 10, 'TORN', 'Interna', 'Roscado')"));
    auto *produccion = new TMDProduccion(QCoreApplication::instance());
    // The modules are created by hand, so their creation handler is called here too, before the
    // global pointers make them visible to the program.
    produccion->ModuloDatosCreate(produccion);
    MDProduccion = produccion;
    auto *calidad = new TMDCalidad(QCoreApplication::instance());
    calidad->ModuloDatosCreate(calidad);
    MDCalidad = calidad;
    lanzamientooferta::ExportarRutaProduccion() = [](TfOCLIOFER &) { return QStringLiteral("R1"); };

    Oferta(10);
    LineaOferta(10, 1);
    LineaOferta(10, 2, QStringLiteral("Ofertada"), QStringLiteral("TUERCA"), 4, 2.5);
    TfOCLIOFER &f = Abrir();
    IrALinea(2);
    respuestas = {QStringLiteral("SI"), QStringLiteral("NO"), QStringLiteral("NO")};
    f.LanzarPedido1->Click();
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT Numero, CodigoArticulo, CodigoRuta, Cantidad, NumeroPedido FROM ORDEN")),
              QStringList{QStringLiteral("1|TUERCA|R1|4|1/1")})
        << dialogos.join(u'\n').toStdString();
    // Operation 10 of the route has become a step of the order, with its description.
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT NumeroSecuencia, Descripcion FROM OORDEN WHERE NumeroOrden = 1")),
              QStringList{QStringLiteral("10|Roscado")});
    // The link also runs the other way: the order line holds the number of its manufacturing
    // order.
    EXPECT_EQ(Valor(QStringLiteral("SELECT NumeroOrden FROM LPEDIDO WHERE NumeroRegistro = 1 AND Linea = 1")), QStringLiteral("1"));
    // The documents listing opened on the order (its presets taken).
    TfPRODLDOF *listado = nullptr;
    // Searched for here and not with CerrarListado, which returns an empty text when no listing is
    // open; here a missing one is reported as such.
    for (QWidget *w : QApplication::allWidgets())
        if (auto *l = qobject_cast<TfPRODLDOF *>(w)) listado = l;
    ASSERT_NE(listado, nullptr);
    EXPECT_EQ(listado->DesdeOrden->text() + u'|' + listado->HastaOrden->text(), QStringLiteral("1|1"));
    delete listado;
    // The globals are cleared before the modules are deleted, so that they do not point to freed
    // objects. The listing was closed before that.
    MDProduccion = nullptr;
    MDCalidad = nullptr;
    delete produccion;
    delete calidad;
}

} // namespace
