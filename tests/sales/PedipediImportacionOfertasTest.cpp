// Customer-offer lines brought into an order: the picker's marks and its partial-offer answer,
// and the order entry's run (order on screen or new order, series, refused lines).
#include "PedipediPrueba.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "platform/db/Field.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Form.h"
#include "sales/Pediiofe.h"

#include <QDir>
#include <QFileInfo>
#include <QPushButton>

#include <functional>

namespace {

class ImportacionOfertasPedido : public FormularioPedidosCliente
{
protected:
    void SetUp() override
    {
        FormularioPedidosCliente::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Ejecutar(QStringLiteral("DELETE FROM PARAFACT"));
        Ejecutar(QStringLiteral("INSERT INTO PARAFACT (IdRegistro, TieneImpuestoEcologico) VALUES (1, 'NO')"));
        Ejecutar(QStringLiteral("UPDATE ARTICULO SET Descripcion = 'Tuerca ''M8''' WHERE Codigo = 'TUERCA'"));
        // Offer 20 of customer 5: two lines; offer 21: one line; offer 22 is no longer open;
        // offer 23 belongs to customer 6; offer 24 also has a line already accepted.
        Oferta(20, 5, QStringLiteral("S/REF O'20"));
        LineaOferta(20, 1, QStringLiteral("TORNILLO"), 10, 2);
        LineaOferta(20, 2, QStringLiteral("TUERCA"), 5, 3);
        Oferta(21, 5, QStringLiteral("REF21"));
        LineaOferta(21, 1, QStringLiteral("ARANDELA"), 4, 1.5);
        Oferta(22, 5, QStringLiteral("REF22"), QStringLiteral("Resuelta"));
        LineaOferta(22, 1, QStringLiteral("TORNILLO"), 1, 1);
        Oferta(23, 6, QStringLiteral("REF23"));
        LineaOferta(23, 1, QStringLiteral("TORNILLO"), 1, 1);
        Oferta(24, 5, QStringLiteral("REF24"));
        LineaOferta(24, 1, QStringLiteral("TORNILLO"), 2, 1);
        LineaOferta(24, 2, QStringLiteral("TUERCA"), 2, 1, QStringLiteral("Aceptada"));
        Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion) VALUES ('TORN''01', 'Tornillo ''01''')"));
        LineaOferta(24, 3, QStringLiteral("TORN'01"), 1, 1);
        TForm::AlMostrarModal() = [this](TForm &forma) {
            auto *d = qobject_cast<TfPEDIIOFE *>(&forma);
            if (!d) return;
            ++mostrados;
            clienteMostrado = d->EditCodigoCliente->text();
            d->EditCodigoClienteExit(d->EditCodigoCliente);
            if (eleccion) eleccion(*d);
            (cancelar ? d->pbCancelar : d->pbConforme)->click();
        };
    }
    void TearDown() override
    {
        TForm::AlMostrarModal() = nullptr;
        FormularioPedidosCliente::TearDown();
    }

    void Oferta(int numero, int cliente, const QString &referencia, const QString &estado = QStringLiteral("Ofertada"))
    {
        Ejecutar(QStringLiteral("INSERT INTO OFERTA (NumeroOferta, FechaOferta, CodigoCliente, SuReferencia, EstadoGlobal, CodigoMoneda, "
                                "Cambio, CodigoFPago, PlazoEntrega, ImportePortes) VALUES (%1, '2026-10-01', %2, '%3', '%4', 1, 1.25, "
                                "3, '10 días', 12)")
                     .arg(numero)
                     .arg(cliente)
                     .arg(QString(referencia).replace(u'\'', QStringLiteral("''")), estado));
    }
    void LineaOferta(int numero, int linea, const QString &articulo, double cantidad, double precio,
                     const QString &estado = QStringLiteral("Ofertada"))
    {
        Ejecutar(QStringLiteral("INSERT INTO LOFERTA (NumeroOferta, Linea, CodigoArticulo, Descripcion, DescripcionAmpliada, Cantidad, "
                                "Precio, Dto1, Dto2, Dto3, PorcentajeIVA, PorcentajeRgo, FechaEntrega, Estado) VALUES (%1, %2, '%3', "
                                "'Pieza ''%3''', 'Detalle %2', %4, %5, 0, 0, 0, 21, 0, '2030-01-%6', '%7')")
                     .arg(numero)
                     .arg(linea)
                     .arg(QString(articulo).replace(u'\'', QStringLiteral("''")))
                     .arg(cantidad)
                     .arg(precio)
                     .arg(10 + linea)
                     .arg(estado));
    }

    static void IrAOferta(TfPEDIIOFE &d, int numero)
    {
        ASSERT_TRUE(d.Oferta->Locate(QStringLiteral("NumeroOferta"), Variant(numero), {})) << numero;
    }
    static void IrALinea(TfPEDIIOFE &d, int linea)
    {
        ASSERT_TRUE(d.LTemporal->Locate(QStringLiteral("Linea"), Variant(linea), {})) << linea;
    }
    // Ticks the whole offer.
    static void MarcarOferta(TfPEDIIOFE &d, int numero)
    {
        IrAOferta(d, numero);
        d.DBGrid1DblClick(d.DBGrid1);
    }
    // Ticks one line of an offer.
    static void MarcarLinea(TfPEDIIOFE &d, int numero, int linea)
    {
        IrAOferta(d, numero);
        IrALinea(d, linea);
        d.DBGrid2DblClick(d.DBGrid2);
    }
    // Types a value in a column of the current line and leaves the column.
    static void Teclear(TfPEDIIOFE &d, const char *campo, const QString &valor)
    {
        for (int i = 0; i < d.DBGrid2->Columns().Count(); ++i)
            if (d.DBGrid2->Columns()[i]->FieldName() == QLatin1String(campo)) d.DBGrid2->SetSelectedIndex(i);
        d.LTemporal->Edit();
        d.LTemporal->FieldByName(QString::fromLatin1(campo))->SetAsString(valor);
        d.DBGrid2ColExit(d.DBGrid2);
        d.LTemporal->Post();
    }
    // The rows handed back, "offer/line quantity state".
    static QStringList Elegidas(TfPEDIIOFE &d)
    {
        QStringList filas;
        for (d.LTemporal->First(); !d.LTemporal->Eof(); d.LTemporal->Next())
            filas << QStringLiteral("%1/%2 %3 %4")
                         .arg(d.LTemporal->FieldByName(QStringLiteral("NumeroOferta"))->AsInteger())
                         .arg(d.LTemporal->FieldByName(QStringLiteral("Linea"))->AsInteger())
                         .arg(d.LTemporal->FieldByName(QStringLiteral("Cantidad"))->AsFloat())
                         .arg(d.LTemporal->FieldByName(QStringLiteral("Estado"))->AsString());
        return filas;
    }

    QStringList EstadosOferta(int numero)
    {
        return Filas(nucleo->Database, QStringLiteral("SELECT Linea, Estado FROM LOFERTA WHERE NumeroOferta = %1 ORDER BY Linea").arg(numero));
    }
    QStringList LineasPedido(int numero)
    {
        return Filas(nucleo->Database,
                     QStringLiteral("SELECT Linea, CodigoArticulo, Descripcion, Cantidad, Precio, Importe, NumeroOferta, LineaOferta "
                                    "FROM LPEDIDO WHERE NumeroRegistro = %1 ORDER BY Linea")
                         .arg(numero));
    }
    // Runs the order form's incorporation with the answers given and the marks made in the picker.
    void Importar(TfPEDIPEDI &f, const QStringList &contestaciones, const std::function<void(TfPEDIIOFE &)> &marcas)
    {
        respuestas = contestaciones;
        eleccion = marcas;
        dialogos.clear();
        f.ImportarOfertasCliente1Click(nullptr);
        eleccion = nullptr;
    }

    std::function<void(TfPEDIIOFE &)> eleccion;
    bool cancelar = false;
    int mostrados = 0;
    QString clienteMostrado;
};

// ---- The picker -------------------------------------------------------------------------------------

// Only the customer's open offers and their open lines are offered, with the quantity already
// ordered; ticking an offer partly ordered gives "Aceptada" (its whole quantity covers what is
// pending), a quantity below what is pending gives "Ofertada" when the column is left.
TEST_F(ImportacionOfertasPedido, ElSelectorOfreceLasOfertasAbiertasYElEstadoSigueALaCantidad)
{
    Pedido(7);
    LineaPedido(7, 1, QStringLiteral("TORNILLO"), 4);
    Ejecutar(QStringLiteral("UPDATE LPEDIDO SET NumeroOferta = 20, LineaOferta = 1 WHERE NumeroRegistro = 7"));
    CodigoClienteImportacion = 5;
    TfPEDIIOFE d;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Seleccionar las Ofertas a Incorporar"));
    QStringList ofertas, candidatas;
    eleccion = [&](TfPEDIIOFE &s) {
        for (s.Oferta->First(); !s.Oferta->Eof(); s.Oferta->Next()) ofertas << s.Oferta->FieldByName(QStringLiteral("NumeroOferta"))->AsString();
        IrAOferta(s, 20);
        for (s.LTemporal->First(); !s.LTemporal->Eof(); s.LTemporal->Next())
            candidatas << s.LTemporal->FieldByName(QStringLiteral("Linea"))->AsString() + u' '
                              + s.LTemporal->FieldByName(QStringLiteral("CantidadAceptada"))->AsString();
        MarcarOferta(s, 20);
        IrALinea(s, 2);
        Teclear(s, "Cantidad", QStringLiteral("4"));
        MarcarLinea(s, 21, 1);
        IrALinea(s, 1);
        Teclear(s, "Estado", QStringLiteral("Denegada"));
    };
    ASSERT_TRUE(d.ImportacionOfertas());
    EXPECT_EQ(clienteMostrado, QStringLiteral("5"));
    EXPECT_EQ(ofertas, (QStringList{QStringLiteral("20"), QStringLiteral("21"), QStringLiteral("24")}));
    EXPECT_EQ(candidatas, (QStringList{QStringLiteral("1 4"), QStringLiteral("2 0")}));
    EXPECT_EQ(Elegidas(d), (QStringList{QStringLiteral("20/1 10 Aceptada"), QStringLiteral("20/2 4 Ofertada"),
                                        QStringLiteral("21/1 4 Denegada")}));
    EXPECT_TRUE(d.EsOfertaParcial);
}

// The partial-offer answer: exactly all the lines of one offer with their whole quantities is
// the only whole offer.
TEST_F(ImportacionOfertasPedido, EsOfertaParcialSoloFalsoConTodaUnaOfertaEntera)
{
    struct Caso
    {
        const char *nombre;
        std::function<void(TfPEDIIOFE &)> marcas;
        bool parcial;
    } casos[] = {
        {"whole offer", [](TfPEDIIOFE &s) { MarcarOferta(s, 20); }, false},
        {"one line fewer", [](TfPEDIIOFE &s) { MarcarLinea(s, 20, 1); }, true},
        {"smaller quantity",
         [](TfPEDIIOFE &s) {
             MarcarOferta(s, 20);
             IrALinea(s, 1);
             Teclear(s, "Cantidad", QStringLiteral("9"));
         },
         true},
        {"second offer",
         [](TfPEDIIOFE &s) {
             MarcarOferta(s, 20);
             MarcarOferta(s, 21);
         },
         true},
        {"offer with a line in another state", [](TfPEDIIOFE &s) { MarcarOferta(s, 24); }, true},
        {"nothing chosen", [](TfPEDIIOFE &) {}, false},
    };
    CodigoClienteImportacion = 5;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        TfPEDIIOFE d;
        eleccion = c.marcas;
        d.ImportacionOfertas();
        EXPECT_EQ(d.EsOfertaParcial, c.parcial);
    }
}

// A customer without open offers gives empty grids; nothing comes back and the run adds nothing.
TEST_F(ImportacionOfertasPedido, UnClienteSinOfertasAbiertasNoAnadeNada)
{
    Pedido(7, 6);
    Ejecutar(QStringLiteral("UPDATE OFERTA SET EstadoGlobal = 'Resuelta' WHERE CodigoCliente = 6"));
    TfPEDIPEDI &f = Abrir();
    int ofertas = -1, lineas = -1;
    Importar(f, {QStringLiteral("NO")}, [&](TfPEDIIOFE &s) {
        ofertas = s.Oferta->RecordCount();
        lineas = s.LTemporal->RecordCount();
        s.DBGrid1DblClick(s.DBGrid1);
    });
    EXPECT_EQ(mostrados, 1);
    EXPECT_EQ(clienteMostrado, QStringLiteral("6"));
    EXPECT_EQ(ofertas, 0);
    EXPECT_EQ(lineas, 0);
    EXPECT_TRUE(LineasPedido(7).isEmpty());
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM PEDIDO")), QStringLiteral("1"));
}

// ---- The run ----------------------------------------------------------------------------------------

// Into the order on screen: one line per chosen offer line (none for "Denegada"), each offer
// line with its chosen state, the offers' global states recomputed; quotes in article codes
// and descriptions reach the order as they are.
TEST_F(ImportacionOfertasPedido, LasLineasElegidasEntranEnElPedidoActualConSuEstado)
{
    Pedido(7);
    TfPEDIPEDI &f = Abrir();
    Importar(f, {QStringLiteral("NO")}, [](TfPEDIIOFE &s) {
        MarcarOferta(s, 20);
        IrALinea(s, 2);
        Teclear(s, "Cantidad", QStringLiteral("3"));
        MarcarLinea(s, 21, 1);
        IrALinea(s, 1);
        Teclear(s, "Estado", QStringLiteral("Denegada"));
        MarcarLinea(s, 24, 3);
    });
    EXPECT_EQ(LineasPedido(7), (QStringList{QStringLiteral("1|TORNILLO|Pieza 'TORNILLO'|10|2|20|20|1"),
                                            QStringLiteral("2|TUERCA|Pieza 'TUERCA'|3|3|9|20|2"),
                                            QStringLiteral("3|TORN'01|Pieza 'TORN'01'|1|1|1|24|3")}));
    EXPECT_EQ(EstadosOferta(24), (QStringList{QStringLiteral("1|Ofertada"), QStringLiteral("2|Aceptada"), QStringLiteral("3|Aceptada")}));
    EXPECT_EQ(EstadosOferta(20), (QStringList{QStringLiteral("1|Aceptada"), QStringLiteral("2|Ofertada")}));
    EXPECT_EQ(EstadosOferta(21), (QStringList{QStringLiteral("1|Denegada")}));
    EXPECT_EQ(Valor(QStringLiteral("SELECT EstadoGlobal FROM OFERTA WHERE NumeroOferta = 21")), QStringLiteral("Resuelta"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM PEDIDO")), QStringLiteral("1"));
    EXPECT_FALSE(f.EsImportacionOfertas);
    EXPECT_TRUE(dialogos.filter(QStringLiteral("A|")).isEmpty()) << dialogos.join(u'\n').toStdString();
}

// A new order takes its header from the first chosen offer: number, customer, reference (with
// its quote), payment form and exchange rate; without series the number follows the highest.
TEST_F(ImportacionOfertasPedido, UnPedidoNuevoTomaLaCabeceraDeLaPrimeraOferta)
{
    Pedido(7);
    TfPEDIPEDI &f = Abrir();
    Importar(f, {QStringLiteral("SI")}, [](TfPEDIIOFE &s) { MarcarOferta(s, 20); });
    EXPECT_EQ(Valor(QStringLiteral("SELECT CodigoCliente, SuPedido, CodigoFPago, Cambio, PlazoEntrega, ImportePortes FROM PEDIDO "
                                   "WHERE NumeroRegistro = 8")),
              QStringLiteral("5|S/REF O'20|3|1,25|10 días|12"));
    EXPECT_EQ(LineasPedido(8).size(), 2);
    EXPECT_EQ(EstadosOferta(20), (QStringList{QStringLiteral("1|Aceptada"), QStringLiteral("2|Aceptada")}));
    EXPECT_EQ(Valor(QStringLiteral("SELECT EstadoGlobal FROM OFERTA WHERE NumeroOferta = 20")), QStringLiteral("Resuelta"));
}

// With series: the answer read as a whole number ("abc" is series 0) picks the series, whose
// payment form the new order takes; a series that does not exist stops the run before
// anything is written.
TEST_F(ImportacionOfertasPedido, LaSerieContestadaNumeraElPedidoOLoDetieneSinEscribirNada)
{
    Parametros(QStringLiteral("Series = 'SI', SituacionPedido = 'Pendiente'"));
    Ejecutar(QStringLiteral("INSERT INTO FPAGO (Codigo, Descripcion) VALUES (4, 'Contado')"));
    Ejecutar(QStringLiteral("INSERT INTO SERIE (Codigo, Descripcion, FormaPago, NumeroDigitos) VALUES (0, 'General', 4, 6)"));
    struct Caso
    {
        const char *respuesta;
        const char *pedidos;
        const char *mensaje;
    } casos[] = {
        {"abc", "1|5|4", nullptr},
        {"9", "", "A|¡ No existe la Serie !"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.respuesta);
        Ejecutar(QStringLiteral("DELETE FROM PEDIDO"));
        Ejecutar(QStringLiteral("DELETE FROM LPEDIDO"));
        Ejecutar(QStringLiteral("UPDATE LOFERTA SET Estado = 'Ofertada' WHERE NumeroOferta = 20"));
        Ejecutar(QStringLiteral("UPDATE OFERTA SET EstadoGlobal = 'Ofertada' WHERE NumeroOferta = 20"));
        TfPEDIPEDI &f = Abrir();
        Importar(f, {QStringLiteral("SI"), QString::fromLatin1(c.respuesta)}, [](TfPEDIIOFE &s) { MarcarOferta(s, 20); });
        EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT NumeroRegistro, CodigoCliente, CodigoFPago FROM PEDIDO")).join(u';'),
                  QString::fromLatin1(c.pedidos));
        if (c.mensaje) {
            EXPECT_TRUE(dialogos.contains(QString::fromUtf8(c.mensaje))) << dialogos.join(u'\n').toStdString();
            EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM LPEDIDO")), QStringLiteral("0"));
            EXPECT_EQ(EstadosOferta(20), (QStringList{QStringLiteral("1|Ofertada"), QStringLiteral("2|Ofertada")}));
        } else {
            EXPECT_EQ(EstadosOferta(20), (QStringList{QStringLiteral("1|Aceptada"), QStringLiteral("2|Aceptada")}));
        }
        delete forma.data();
    }
}

// An order line refused by the server or by the order's rules leaves its offer line "Ofertada"
// and is named at the end; the other lines and states are written.
TEST_F(ImportacionOfertasPedido, UnaLineaRechazadaConservaElEstadoDeSuOfertaYSeNombra)
{
    struct Caso
    {
        const char *nombre;
        const char *preparacion;
    } casos[] = {
        // The server refuses a second nut in one order.
        {"server", "CREATE UNIQUE INDEX UnaTuercaPorPedido ON LPEDIDO (NumeroRegistro, CodigoArticulo)"},
        // The order's rules refuse an article that does not exist.
        {"rules", "DELETE FROM ARTICULO WHERE Codigo = 'TUERCA'"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        Ejecutar(QStringLiteral("DELETE FROM PEDIDO"));
        Ejecutar(QStringLiteral("DELETE FROM LPEDIDO"));
        Ejecutar(QStringLiteral("UPDATE LOFERTA SET Estado = 'Ofertada' WHERE NumeroOferta IN (20, 21)"));
        Ejecutar(QStringLiteral("UPDATE OFERTA SET EstadoGlobal = 'Ofertada' WHERE NumeroOferta IN (20, 21)"));
        Pedido(7);
        LineaPedido(7, 1, QStringLiteral("TUERCA"), 1);
        Ejecutar(QString::fromLatin1(c.preparacion));
        TfPEDIPEDI &f = Abrir();
        Importar(f, {QStringLiteral("NO")}, [](TfPEDIIOFE &s) {
            MarcarOferta(s, 20);
            MarcarOferta(s, 21);
        });
        EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT CodigoArticulo, NumeroOferta, LineaOferta FROM LPEDIDO "
                                                         "WHERE NumeroRegistro = 7 ORDER BY Linea")),
                  (QStringList{QStringLiteral("TUERCA|0|0"), QStringLiteral("TORNILLO|20|1"), QStringLiteral("ARANDELA|21|1")}));
        EXPECT_EQ(EstadosOferta(20), (QStringList{QStringLiteral("1|Aceptada"), QStringLiteral("2|Ofertada")}));
        EXPECT_EQ(EstadosOferta(21), (QStringList{QStringLiteral("1|Aceptada")}));
        EXPECT_TRUE(dialogos.contains(
            QStringLiteral("A|Las siguientes líneas de oferta no se han incorporado al pedido y conservan su estado: 20/2")))
            << dialogos.join(u'\n').toStdString();
        delete forma.data();
        Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion) SELECT 'TUERCA', 'Tuerca' WHERE NOT EXISTS "
                                "(SELECT 1 FROM ARTICULO WHERE Codigo = 'TUERCA')"));
    }
}

// A filter on the headers stops the run before anything is asked.
TEST_F(ImportacionOfertasPedido, ConFiltrosEnLasCabecerasNoSeImporta)
{
    Pedido(7);
    TfPEDIPEDI &f = Abrir();
    f.Table1->SetFiltroUsuario(QStringLiteral("(CodigoCliente = 5)"));
    Importar(f, {QStringLiteral("SI")}, [](TfPEDIIOFE &s) { MarcarOferta(s, 20); });
    EXPECT_EQ(dialogos, (QStringList{QStringLiteral("A|¡Debe eliminar los filtros antes de realizar este proceso!")}));
    EXPECT_EQ(mostrados, 0);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM LPEDIDO")), QStringLiteral("0"));
}

// The picker with a customer's offers, one offer ticked: the customer's name and the lines show.
TEST_F(ImportacionOfertasPedido, CapturaDelSelector)
{
    Pedido(7);
    LineaPedido(7, 1, QStringLiteral("TORNILLO"), 4);
    Ejecutar(QStringLiteral("UPDATE LPEDIDO SET NumeroOferta = 20, LineaOferta = 1 WHERE NumeroRegistro = 7"));
    CodigoClienteImportacion = 5;
    TfPEDIIOFE d;
    eleccion = [&](TfPEDIIOFE &s) {
        s.resize(760, s.height());
        MarcarOferta(s, 20);
        IrAOferta(s, 20);
        QCoreApplication::processEvents();
        EXPECT_EQ(s.EditNombreCliente->text(), QStringLiteral("Montajes O'Brien"));
        EXPECT_EQ(s.DBGrid2->CellText(0, 1), QStringLiteral("TORNILLO"));
        const QString captura = QString::fromLocal8Bit(qgetenv("KRM_CAPTURA_PEDIIOFE"));
        if (!captura.isEmpty()) {
            QDir().mkpath(QFileInfo(captura).absolutePath());
            EXPECT_TRUE(s.grab().toImage().save(captura));
        }
    };
    EXPECT_TRUE(d.ImportacionOfertas());
}

} // namespace
