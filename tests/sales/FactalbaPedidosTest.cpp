// The import of customer-order lines into a delivery note: a new note from two orders, the
// lots an order line is served from, lines without article, the advance of an order's second
// note, the customer of the note on screen, a refused line that undoes the whole import, and
// the series of a new note.
#include "FactalbaPrueba.h"

#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "platform/ui/SpeedButton.h"
#include "genew/modulo/RegistroFormularios.h"
#include "platform/rtl/Crlf.h"
#include "platform/ui/Edit.h"
#include "sales/Factiped.h"

#include <functional>

namespace {

class ImportacionPedidosAlbaran : public LineasAlbaran
{
protected:
    void SetUp() override
    {
        LineasAlbaran::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        RegistrarClaseFormulario<TfFACTIPED>(QStringLiteral("TfFACTIPED"));
        Ejecutar(QStringLiteral("UPDATE CLIENTE SET TipoPortes = 'Debidos'"));
        Pedido(12, 5, "PO-12", 10.5, 100.50);
        Pedido(13, 5, "PO-13", 2.5, 0);
        Pedido(20, 6, "PO-20", 1.5, 0);
        LineaPedido(12, 1, "A", 10, 100.50);
        LineaPedido(13, 1, "B", 4, 12.5);
        LineaPedido(20, 1, "A", 3, 12.5);
        // The picker proposes the note's customer and its pending lines.
        Factiped::CodigoClienteImportacionPedidos = 5;
        Factiped::ModalidadImportacionPedidos = QStringLiteral("Cliente");
        responder = [this](TfGENEMENS &f) {
            const QString r = respuestas.isEmpty() ? QString() : respuestas.takeFirst();
            if (MensajeTipo == QLatin1String("P")) {
                if (!r.isNull()) f.EditRespuesta->setText(r);
                return int(TfGENEMENS::mrOk);
            }
            if (MensajeTipo == QLatin1String("C")) return int(r == QLatin1String("SI") ? TfGENEMENS::mrYes : TfGENEMENS::mrNo);
            return int(TfGENEMENS::mrOk);
        };
    }
    void TearDown() override
    {
        TForm::AlMostrarModal() = nullptr;
        RegistrarClaseFormulario(QStringLiteral("TfFACTIPED"), TFabricaFormulario());
        LineasAlbaran::TearDown();
    }

    void Pedido(int numero, int cliente, const char *suPedido, double pesoNeto, double anticipo)
    {
        Ejecutar(QStringLiteral("INSERT INTO PEDIDO (NumeroRegistro, Fecha, CodigoCliente, Nombre, Estado, SuPedido, CodigoMoneda, Cambio, "
                                "PesoNeto, PesoBruto, Volumen, NumeroBultos, ImportePortes, ImporteEmbalaje, ImporteAnticipo, TipoPortes, "
                                "PorcentajeIVAPortes) VALUES (%1, '2026-11-02', %2, 'Cliente %2', 'Pendiente', '%3', 1, 1, %4, 12.5, 1.5, 2, "
                                "12.5, 2.5, %5, 'En Factura', 21)")
                     .arg(numero)
                     .arg(cliente)
                     .arg(QLatin1String(suPedido))
                     .arg(pesoNeto)
                     .arg(anticipo));
    }
    void LineaPedido(int numero, int linea, const char *articulo, double cantidad, double precio)
    {
        Ejecutar(QStringLiteral("INSERT INTO LPEDIDO (NumeroRegistro, Linea, CodigoArticulo, Descripcion, Cantidad, Precio, Dto1, Dto2, Dto3, "
                                "Importe, Estado, FechaEntrega, CodigoCliente, Version, PorcentajeIVA, PorcentajeRgo, NumeroOrden) "
                                "SELECT %1, %2, '%3', 'Línea %2', %4, %5, 2.5, 0, 0, 0, 'Pendiente', '2027-01-10', CodigoCliente, '', 21, 0, 0 "
                                "FROM PEDIDO WHERE NumeroRegistro = %1")
                     .arg(numero)
                     .arg(linea)
                     .arg(QLatin1String(articulo))
                     .arg(cantidad)
                     .arg(precio));
    }

    // The import from the note on screen, the picker played by `elegir`.
    void Importar(const std::function<void(TfFACTIPED &)> &elegir)
    {
        TForm::AlMostrarModal() = [&elegir](TForm &f) {
            if (auto *d = qobject_cast<TfFACTIPED *>(&f)) elegir(*d);
        };
        forma->pbImportar2_Pedido->click();
        TForm::AlMostrarModal() = nullptr;
    }
    // In the picker: the customer's lines, then the whole orders named, accepted.
    static std::function<void(TfFACTIPED &)> Pedidos(int cliente, QList<int> pedidos,
                                                     const std::function<void(TfFACTIPED &)> &antes = nullptr)
    {
        return [cliente, pedidos, antes](TfFACTIPED &f) {
            f.EditCodigoCliente->setText(QString::number(cliente));
            f.EditCodigoClienteExit(f.EditCodigoCliente);
            for (int p : pedidos) {
                f.Pedido->Locate(QStringLiteral("NumeroRegistro"), Variant(p));
                f.DBGrid1DblClick(f.DBGrid1);
            }
            if (antes) antes(f);
            f.pbConformeClick(f.pbConforme);
        };
    }
    // The note's lines as "line:article:lot:quantity:order/line:movement type".
    QStringList LineasNota(int nota)
    {
        return Filas(nucleo->Database,
                     QStringLiteral("SELECT L.Linea, L.CodigoArticulo, L.NumeroLote, L.Cantidad, L.NumeroRegistro, L.LineaRegistro, "
                                    "M.TipoMovimiento FROM LALBARAN L LEFT JOIN MOVIMTO M ON M.Numero = L.NumeroMovimiento "
                                    "WHERE L.NumeroAlbaran = %1 ORDER BY L.Linea")
                         .arg(nota));
    }
};

} // namespace

// Two orders into a new note: the first order's header, no customer reference (they are two),
// the gross weight, volume, freight and packing of both, the advance of the first note of the
// order, a line per order line with its movement, the order lines finished and the freight
// of the orders.
TEST_F(ImportacionPedidosAlbaran, DosPedidosEnUnAlbaranNuevo)
{
    Abrir();
    respuestas = {QStringLiteral("SI")};
    Importar(Pedidos(5, {12, 13}));
    EXPECT_TRUE(dialogos.contains(QStringLiteral("C|¿Desea crear un nuevo albarán?"))) << dialogos.join(u'\n').toStdString();
    // The net weight and the packages are the lines' (recomputed by every line's post); the rest
    // are the orders' sums.
    EXPECT_EQ(Valor(QStringLiteral("SELECT CodigoCliente, SuPedido, PesoBruto, Volumen, ImportePortes, ImporteEmbalaje, "
                                   "ImporteAnticipo, TipoPortes FROM ALBARAN WHERE NumeroAlbaran = 8")),
              QStringLiteral("5||25|3|25|5|100,5|En Factura"));
    EXPECT_EQ(LineasNota(8), (QStringList{"1|A||10|12|1|SV", "2|B||4|13|1|SV"}));
    EXPECT_EQ(Valor(QStringLiteral("SELECT Precio, Dto1, Importe FROM LALBARAN WHERE NumeroAlbaran = 8 AND Linea = 1")),
              QStringLiteral("100,5|2,5|979,88"));
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT Estado FROM LPEDIDO WHERE NumeroRegistro IN (12, 13) ORDER BY NumeroRegistro")),
              (QStringList{"Terminado", "Terminado"}));
    EXPECT_EQ(forma->NumeroAlbaran(), 8);
    EXPECT_FALSE(TransaccionEnCurso);
    EXPECT_FALSE(forma->EsImportacionPedidos);

    // One order alone keeps its reference; the order's second note takes no advance.
    LineaPedido(12, 2, "B", 2, 12.5);
    Ejecutar(QStringLiteral("UPDATE PEDIDO SET Estado = 'Pendiente' WHERE NumeroRegistro = 12"));
    respuestas = {QStringLiteral("SI")};
    Importar(Pedidos(5, {12}));
    EXPECT_EQ(Valor(QStringLiteral("SELECT SuPedido, ImporteAnticipo FROM ALBARAN WHERE NumeroAlbaran = 9")), QStringLiteral("PO-12|0"));
    EXPECT_EQ(LineasNota(9), QStringList{"1|B||2|12|2|SV"});
}

// Lines added to the note on screen must be of its customer's orders: another customer's
// stop the import before anything is written.
TEST_F(ImportacionPedidosAlbaran, AlAlbaranDeOtroClienteNoSeAnadeNada)
{
    Abrir();
    respuestas = {QStringLiteral("NO")};
    Importar(Pedidos(6, {20}));
    EXPECT_TRUE(dialogos.contains(QStringLiteral("A|¡El Código de Cliente debe ser igual al del albarán existente!")))
        << dialogos.join(u'\n').toStdString();
    EXPECT_TRUE(LineasNota(7).isEmpty());
    EXPECT_EQ(Valor(QStringLiteral("SELECT Estado FROM LPEDIDO WHERE NumeroRegistro = 20")), QStringLiteral("Pendiente"));
    // Of its own customer they are added, with the order's weights on the note.
    Ejecutar(QStringLiteral("UPDATE ALBARAN SET TipoPortes = 'Debidos' WHERE NumeroAlbaran = 7"));
    TModuloDatos::RefrescarTabla(forma->Table1);
    respuestas = {QStringLiteral("NO")};
    Importar(Pedidos(5, {13}));
    EXPECT_EQ(LineasNota(7), QStringList{"1|B||4|13|1|SV"}) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT PesoBruto, ImportePortes, SuPedido FROM ALBARAN WHERE NumeroAlbaran = 7")),
              QStringLiteral("12,5|12,5|"));
}

// Under lot control a line is served from the lots of its allocation, one note line each.
TEST_F(ImportacionPedidosAlbaran, UnaLineaSeSirveDeSusLotes)
{
    Ejecutar(QStringLiteral("UPDATE PARAALMA SET ControlNumeroLote = 'SI'"));
    TModuloDatos::RefrescarTabla(MDAlmacen->Parametros);
    Ejecutar(QStringLiteral("UPDATE LPEDIDO SET Cantidad = 12 WHERE NumeroRegistro = 12"));
    LineaPedido(13, 2, "", 2.5, 12.5);
    Abrir();
    respuestas = {QStringLiteral("SI")};
    Importar(Pedidos(5, {12, 13}, [](TfFACTIPED &f) {
        // The allocation of order 12's line: 5 of L1 and 10 of L2.
        f.Pedido->Locate(QStringLiteral("NumeroRegistro"), Variant(12));
        TKRMTable *t = f.LTemporal;
        for (t->First(); !t->Eof(); t->Next()) {
            if (t->FieldByName(QStringLiteral("NumeroRegistro"))->AsInteger() != 12) continue;
            t->Edit();
            t->FieldByName(QStringLiteral("DatosLotes"))->SetAsString(QStringLiteral("L1;5;;\r\nL2;10;;"));
            t->Post();
        }
    }));
    EXPECT_EQ(LineasNota(8), (QStringList{"1|A|L1|5|12|1|SV", "2|A|L2|7|12|1|SV", "3|B||4|13|1|SV", "4|||2,5|13|2|"}))
        << dialogos.join(u'\n').toStdString();
}

TEST_F(ImportacionPedidosAlbaran, LosLotesSeTomanHastaLaCantidad)
{
    const struct
    {
        const char *lotes;
        double aServir;
        QStringList tomados;
        const char *resto;
    } casos[] = {
        {"L1;5;;\r\nL2;10;;", 12, {"L1|5|ALM", "L2|7|ALM"}, "L2;3;;ALM"},
        {"L1;5;;OTRO\r\nL2;10;;", 5, {"L1|5|OTRO"}, "L2;10;;"},
        {"L1;2,5;;\r\n", 12, {"L1|2,5|ALM"}, ""},
        {";4;;", 4, {"|4|ALM"}, ""},
        {"", 3, {}, ""},
        {"L1;x;;", 3, {"L1|0|ALM"}, ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.lotes);
        QString lotes = QString::fromLatin1(c.lotes);
        double servido = 0;
        QStringList tomados;
        QString lote, almacen;
        double cantidad = 0;
        while (TfFACTALBA::SiguienteLote(lotes, servido, c.aServir, QStringLiteral("ALM"), QStringLiteral("A"), lote, almacen, cantidad)) {
            tomados << lote + u'|' + QString::number(cantidad).replace(u'.', u',') + u'|' + almacen;
            if (tomados.size() > 5) break;
        }
        EXPECT_EQ(tomados, c.tomados);
        EXPECT_EQ(lotes, QString::fromLatin1(c.resto));
    }
}

// The third of four lines is refused: the import leaves no note, line, movement or state.
TEST_F(ImportacionPedidosAlbaran, UnaLineaRechazadaDeshaceLaImportacion)
{
    LineaPedido(12, 2, "B", 2, 12.5);
    LineaPedido(12, 3, "B", 3, 12.5);
    LineaPedido(12, 4, "A", 1.5, 12.5);
    Abrir();
    int posts = 0;
    const auto antes = forma->Table2->BeforePost;
    forma->Table2->BeforePost = [&posts, antes](TDataSet *d) {
        if (++posts == 3) throw EDatabaseError(QStringLiteral("Violation of PRIMARY KEY constraint 'PK_LALBARAN'."));
        antes(d);
    };
    respuestas = {QStringLiteral("SI")};
    Importar(Pedidos(5, {12}));
    QStringList avisos;
    for (const QString &d : dialogos)
        if (d.startsWith(QLatin1String("A|"))) avisos << d;
    EXPECT_EQ(avisos, (QStringList{"A|¡El registro ya existe!. Motivo: Violation of PRIMARY KEY constraint 'PK_LALBARAN'.",
                                   "A|¡ La transacción no ha sido completada ! Inténtelo de nuevo."}));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM ALBARAN WHERE NumeroAlbaran = 8")), QStringLiteral("0"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM LALBARAN")), QStringLiteral("0"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM MOVIMTO")), QStringLiteral("0"));
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT DISTINCT Estado FROM LPEDIDO WHERE NumeroRegistro = 12")),
              QStringList{"Pendiente"});
    EXPECT_FALSE(TransaccionEnCurso);
    EXPECT_FALSE(ErrorEnTransaccion);
    EXPECT_FALSE(forma->EsImportacionPedidos);
}

// With notes by series, the series typed gives the number; text is no series.
TEST_F(ImportacionPedidosAlbaran, LaSerieDelAlbaranNuevo)
{
    Ejecutar(QStringLiteral("UPDATE PARAFACT SET Series = 'SI'"));
    TModuloDatos::RefrescarTabla(MDFacturacion->Parametros);
    Ejecutar(QStringLiteral("INSERT INTO SERIE (Codigo, Descripcion, NumeroDigitos, FormaPago, ModalidadIVA) VALUES (12, 'Serie 12', 6, 0, '')"));
    Abrir();
    respuestas = {QStringLiteral("SI"), QStringLiteral("doce")};
    bool abierto = false;
    Importar([&abierto](TfFACTIPED &) { abierto = true; });
    EXPECT_TRUE(dialogos.contains(QStringLiteral("A|¡ No existe la Serie !"))) << dialogos.join(u'\n').toStdString();
    EXPECT_FALSE(abierto);
    respuestas = {QStringLiteral("SI"), QStringLiteral("12")};
    Importar(Pedidos(5, {13}));
    EXPECT_EQ(LineasNota(120001), QStringList{"1|B||4|13|1|SV"}) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(forma->SerieAnterior, QStringLiteral("12"));
}
