// The aids of the receipt's lines grid: copies of a line for further lots, the popup menu while
// a line is typed, the versions pick list, the stock figures of the page "Stocks" and the
// colours of automatic and invoiced lines.
#include "LineasRecepcionPrueba.h"

#include "genew/dialogos/Genemens.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/Edit.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/SpeedButton.h"

#include <QDir>
#include <QImage>
#include <QTabWidget>

namespace {

class RejillaRecepcion : public LineasRecepcion
{
protected:
    void SetUp() override
    {
        LineasRecepcion::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The prompts take the next answer as typed text.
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

    void Linea(int linea, const char *articulo, double cantidad, const QString &extra = QString())
    {
        Ejecutar(QStringLiteral("INSERT INTO LENTRADA (NumeroRegistro, Linea, CodigoArticulo, Descripcion, Cantidad, Precio, "
                                "Importe, NumeroLote, NumeroFactura) VALUES (1, %1, '%2', 'Pieza', %3, 2, %4, 'L%1', %5)")
                     .arg(linea)
                     .arg(QString::fromLatin1(articulo))
                     .arg(cantidad)
                     .arg(cantidad * 2)
                     .arg(extra.isEmpty() ? QStringLiteral("NULL") : Literal(extra)));
    }

    bool IrALinea(int linea)
    {
        for (forma->Table2->First(); !forma->Table2->Eof(); forma->Table2->Next())
            if (forma->Table2->FieldByName(QStringLiteral("Linea"))->AsInteger() == linea) return true;
        return false;
    }
};

TEST_F(RejillaRecepcion, CopiasDeUnaLineaParaOtrosLotes)
{
    Parametro("PARAALMA", "ControlNumeroLote", QStringLiteral("SI"));
    Parametro("PARAALMA", "PrefijoNLote", QStringLiteral("DOC/LIN"));
    for (int l = 1; l <= 4; ++l) Linea(l, "TORNILLO", l == 4 ? 5 : 1);
    TfCCOMRECE &f = Abrir();
    ASSERT_TRUE(IrALinea(4));

    // An answer that is not a whole number copies nothing.
    respuestas = {QStringLiteral("tres")};
    f.DuplicarLineaNumerosLoteClick(nullptr);
    EXPECT_EQ(Lineas().size(), 4);

    ASSERT_TRUE(IrALinea(4));
    dialogos.clear();
    respuestas = {QStringLiteral("3")};
    f.DuplicarLineaNumerosLoteClick(nullptr);
    EXPECT_EQ(dialogos.value(0), QStringLiteral("P|Introduzca la cantidad de Números de Lote a duplicar: "));
    const QStringList filas = Filas(nucleo->Database, QStringLiteral("SELECT Linea, Cantidad, NumeroLote FROM LENTRADA "
                                                                     "WHERE NumeroRegistro = 1 AND Linea >= 4 ORDER BY Linea"));
    ASSERT_EQ(filas.size(), 4) << filas.join(u'\n').toStdString();
    EXPECT_EQ(filas[0], QStringLiteral("4|5|L4"));
    QStringList lotes;
    for (int i = 1; i < 4; ++i) {
        const QStringList c = filas[i].split(u'|');
        EXPECT_EQ(c[0], QString::number(4 + i));
        EXPECT_EQ(c[1], QStringLiteral("5"));
        EXPECT_FALSE(c[2].isEmpty());
        EXPECT_NE(c[2], QStringLiteral("L4"));
        lotes << c[2];
    }
    lotes.removeDuplicates();
    EXPECT_EQ(lotes.size(), 3);
    // Each copy is posted with its own receipt movement.
    for (int l : {5, 6, 7}) EXPECT_EQ(Movimientos(l).size(), 1) << l;
}

TEST_F(RejillaRecepcion, ElMenuDeLaRejillaNoSeAbreMientrasSeTecleaUnaLinea)
{
    Linea(1, "TORNILLO", 1);
    TfCCOMRECE &f = Abrir();
    f.PopupMenu1Popup(nullptr);
    EXPECT_FALSE(f.DuplicarLineaNumerosLote->Enabled());
    Parametro("PARAALMA", "ControlNumeroLote", QStringLiteral("SI"));
    f.PopupMenu1Popup(nullptr);
    EXPECT_TRUE(f.DuplicarLineaNumerosLote->Enabled());
    EXPECT_EQ(f.DuplicarLineaNumerosLote->Caption(), QStringLiteral("&Duplicar la Línea para otros Números de Lote"));
    f.Table2->Edit();
    EXPECT_THROW(f.PopupMenu1Popup(nullptr), EAbort);
    f.Table2->Cancel();
}

TEST_F(RejillaRecepcion, LaListaDeVersionesSaleDelArticulo)
{
    Ejecutar(QStringLiteral("UPDATE ARTICULO SET Version = 'B', OtrasVersiones = 'A\r\nB\r\nC' WHERE Codigo = 'TORNILLO'"));
    Linea(1, "TORNILLO", 1);
    Linea(2, "NOEXISTE", 1);
    const auto versiones = [this]() -> QStringList {
        for (int i = 0; i < forma->DBGrid1->Columns().Count(); ++i)
            if (forma->DBGrid1->Columns()[i]->FieldName() == QLatin1String("Version")) return forma->DBGrid1->Columns()[i]->PickList();
        return {QStringLiteral("sin columna")};
    };
    // Without version control the form builds no list.
    TfCCOMRECE &f = Abrir();
    ASSERT_TRUE(IrALinea(1));
    EXPECT_TRUE(versiones().isEmpty());

    Parametro("PARAALMA", "ControlVersion", QStringLiteral("SI"));
    f.CargarVersionesArticulo();
    EXPECT_EQ(versiones(), (QStringList{QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("C")}));
    ASSERT_TRUE(IrALinea(2));
    EXPECT_TRUE(versiones().isEmpty());
}

TEST_F(RejillaRecepcion, LosStocksSoloSeVenConLaPaginaStocksYSinZoom)
{
    Linea(1, "TORNILLO", 4);
    TfCCOMRECE &f = Abrir();
    ASSERT_TRUE(IrALinea(1));
    f.MostrarStocksArticulo();
    EXPECT_TRUE(f.EditDisponible->text().isEmpty());

    f.PageControl1->setCurrentWidget(f.PagStocks);
    EXPECT_EQ(f.EditDisponible->text(), MDAlmacen->TextoDisponible(QStringLiteral("TORNILLO"), QStringLiteral("Compra")));
    EXPECT_FALSE(f.EditDisponible->text().isEmpty());
    EXPECT_EQ(f.EditPteRecibir->text(), MDAlmacen->TextoPteRecibir(QStringLiteral("TORNILLO")));
    EXPECT_EQ(f.EditPteEnviar->text(), MDAlmacen->TextoPteEnviar(QStringLiteral("TORNILLO")));

    // The zoom hides the footer: nothing is worked out.
    f.pbGrid_Zoom->click();
    EXPECT_TRUE(f.pbGrid_Zoom->isChecked());
    f.MostrarStocksArticulo();
    EXPECT_TRUE(f.EditDisponible->text().isEmpty());
    EXPECT_TRUE(f.EditPteRecibir->text().isEmpty());
}

TEST_F(RejillaRecepcion, LasLineasAutomaticasEnVerdeYLasFacturadasEnRojo)
{
    Linea(1, "TORNILLO", 1);
    Linea(2, "TUERCA", 2, QStringLiteral("F-1"));
    Linea(9000, "TORNILLO", 3);
    TfCCOMRECE &f = Abrir();
    f.resize(1000, 600);
    f.show();
    f.Table2->First();
    QCoreApplication::processEvents();
    const QImage imagen = f.DBGrid1->grab().toImage();
    if (const QString carpeta = qEnvironmentVariable("KRM_CAPTURAS"); !carpeta.isEmpty()) {
        QDir().mkpath(carpeta);
        EXPECT_TRUE(f.grab().toImage().save(QDir(carpeta).filePath(QStringLiteral("receipt-grid-colours.png"))));
    }
    int verdes = 0, rojos = 0;
    for (int y = 0; y < imagen.height(); ++y)
        for (int x = 0; x < imagen.width(); ++x) {
            const QColor c = imagen.pixelColor(x, y);
            if (c == QColor(0xC0, 0xDC, 0xC0)) ++verdes;
            if (c.red() > 180 && c.green() < 80 && c.blue() < 80) ++rojos;
        }
    EXPECT_GT(verdes, 100);
    EXPECT_GT(rojos, 5);
}

} // namespace

#include "purchasing/Ccomiped.h"

namespace {

class PedidosEnRecepcion : public RejillaRecepcion
{
protected:
    void SetUp() override
    {
        RejillaRecepcion::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Ejecutar(QStringLiteral("INSERT INTO PEDIDOC (NumeroPedido, CodigoProveedor, Estado, CodigoFPago, CodigoMoneda, Cambio, "
                                "DtoComercial, TipoPortes) VALUES (12, 7, 'Pendiente', 3, 1, 1, 4, 'Pagados')"));
        Ejecutar(QStringLiteral("INSERT INTO LPEDIDOC (NumeroPedido, Linea, CodigoProveedor, CodigoArticulo, Descripcion, Cantidad, "
                                "Precio, Dto1, Estado, Destino) VALUES "
                                "(12, 1, 7, 'TORNILLO', 'Tornillo', 10, 3, 10, 'Pendiente', 'PP:a,b'), "
                                "(12, 2, 7, 'TUERCA', 'Tuerca', 20, 0.5, 0, 'Pendiente', 'PP:x')"));
        ModalidadImportacionPedidos = QStringLiteral("Proveedor");
    }
    void TearDown() override
    {
        TForm::AlMostrarModal() = nullptr;
        RejillaRecepcion::TearDown();
    }
    // The picker marks both lines of order 12, the first with lot "LT-1".
    void Marcar()
    {
        TForm::AlMostrarModal() = [](TForm &f) {
            auto *d = qobject_cast<TfCCOMIPED *>(&f);
            if (!d) return;
            d->EditCodigoProveedor->setText(QStringLiteral("7"));
            d->EditCodigoProveedorExit(d->EditCodigoProveedor);
            d->LTemporal->SetMasterSource(nullptr);
            for (int l : {1, 2}) {
                if (!d->LTemporal->Locate(QStringLiteral("NumeroPedido;Linea"), Variant::fromArray({Variant(12), Variant(l)}))) continue;
                d->DBGrid2DblClick(nullptr);
                if (l == 1) {
                    d->LTemporal->Edit();
                    d->LTemporal->FieldByName(QStringLiteral("NumeroLote"))->SetAsString(QStringLiteral("LT-1"));
                    d->LTemporal->Post();
                }
            }
            d->pbConformeClick(nullptr);
        };
    }
};

TEST_F(PedidosEnRecepcion, UnNuevoRegistroConLasLineasDelPedido)
{
    TfCCOMRECE &f = Abrir();
    Marcar();
    respuestas = {QStringLiteral("SI"), QStringLiteral("ALB-9"), QStringLiteral("15/03/2026"), QStringLiteral("10:30:00")};
    f.pbImportar2_PedidoClick(nullptr);
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT CodigoProveedor, CodigoFPago, DtoComercial, TipoPortes, NumeroAlbaran "
                                                     "FROM ENTRADA WHERE NumeroRegistro = 2")),
              QStringList{QStringLiteral("7|3|4|Pagados|ALB-9")})
        << dialogos.join(u'\n').toStdString();
    const QStringList lineas = Filas(nucleo->Database, QStringLiteral("SELECT Linea, CodigoArticulo, Cantidad, Importe, Destino, "
                                                                      "NumeroPedido, LineaPedido, NumeroLote FROM LENTRADA "
                                                                      "WHERE NumeroRegistro = 2 ORDER BY Linea"));
    ASSERT_EQ(lineas.size(), 2) << dialogos.join(u'\n').toStdString();
    EXPECT_TRUE(lineas[0].startsWith(QStringLiteral("1|TORNILLO|10|27|b|12|1|LT-1"))) << lineas[0].toStdString();
    EXPECT_TRUE(lineas[1].startsWith(QStringLiteral("2|TUERCA|20|10||12|2|"))) << lineas[1].toStdString();
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT COUNT(*) FROM MOVIMTO WHERE NumeroDocumento = 2 AND TipoMovimiento = 'EC'")),
              QStringList{QStringLiteral("2")});
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT Estado FROM LPEDIDOC WHERE NumeroPedido = 12 ORDER BY Linea")),
              (QStringList{QStringLiteral("Terminado"), QStringLiteral("Terminado")}));
    EXPECT_FALSE(f.EsImportacionPedidos);
    EXPECT_TRUE(f.ModalidadPorDefectoImportacionPedidos.isEmpty());
    if (const QString carpeta = qEnvironmentVariable("KRM_CAPTURAS"); !carpeta.isEmpty()) {
        f.resize(1000, 600);
        f.show();
        QCoreApplication::processEvents();
        QDir().mkpath(carpeta);
        EXPECT_TRUE(f.grab().toImage().save(QDir(carpeta).filePath(QStringLiteral("receipt-from-order.png"))));
    }
}

TEST_F(PedidosEnRecepcion, ConFiltrosOOtroProveedorNoSeImportaNada)
{
    Ejecutar(QStringLiteral("UPDATE ENTRADA SET CodigoProveedor = 8 WHERE NumeroRegistro = 1"));
    TfCCOMRECE &f = Abrir();
    Marcar();
    respuestas = {QStringLiteral("NO"), QStringLiteral("ALB-9"), QStringLiteral("15/03/2026"), QStringLiteral("10:30:00")};
    f.pbImportar2_PedidoClick(nullptr);
    EXPECT_TRUE(dialogos.contains(QStringLiteral("A|¡El Código de Proveedor debe ser igual al del registro existente!")))
        << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT COUNT(*) FROM LENTRADA")), QStringList{QStringLiteral("0")});

    // A date that is not one ends the pass.
    dialogos.clear();
    respuestas = {QStringLiteral("SI"), QStringLiteral("ALB-9"), QStringLiteral("mañana")};
    f.pbImportar2_PedidoClick(nullptr);
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT COUNT(*) FROM ENTRADA")), QStringList{QStringLiteral("1")});
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT Estado FROM LPEDIDOC WHERE NumeroPedido = 12 ORDER BY Linea")),
              (QStringList{QStringLiteral("Pendiente"), QStringLiteral("Pendiente")}));
}

TEST_F(PedidosEnRecepcion, ConUnFiltroNoSeEmpieza)
{
    TfCCOMRECE &f = Abrir();
    f.Table1->SetFiltroUsuario(QStringLiteral("NumeroRegistro = 1"));
    respuestas = {QStringLiteral("SI")};
    f.pbImportar2_PedidoClick(nullptr);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡Debe eliminar los filtros antes de realizar este proceso!")});
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT COUNT(*) FROM ENTRADA")), QStringList{QStringLiteral("1")});
    f.Table1->SetFiltroUsuario(QString());
}

// The second line's stock movement cannot be written (a warehouse without a code under
// warehouse control): the whole pass is undone, the first line too.
TEST_F(PedidosEnRecepcion, UnaLineaRechazadaDeshaceTodaLaPasada)
{
    Ejecutar(QStringLiteral("INSERT INTO NALMACEN (Codigo, Nombre) VALUES ('', 'Sin código')"));
    Ejecutar(QStringLiteral("INSERT INTO ALMACEN (CodigoArticulo, CodigoAlmacen) VALUES ('TUERCA', '')"));
    Parametro("PARAALMA", "ControlAlmacenes", QStringLiteral("SI"));
    TfCCOMRECE &f = Abrir();
    Marcar();
    respuestas = {QStringLiteral("SI"), QStringLiteral(""), QStringLiteral("ALB-9"), QStringLiteral("15/03/2026"),
                  QStringLiteral("10:30:00")};
    f.pbImportar2_PedidoClick(nullptr);
    EXPECT_TRUE(dialogos.contains(QStringLiteral("A|¡ El registro ya existe !"))) << dialogos.join(u'\n').toStdString();
    EXPECT_TRUE(dialogos.contains(QStringLiteral("A|¡ La transacción no ha sido completada ! Inténtelo de nuevo.")));
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT COUNT(*) FROM ENTRADA")), QStringList{QStringLiteral("1")});
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT COUNT(*) FROM LENTRADA")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT COUNT(*) FROM MOVIMTO")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT Estado FROM LPEDIDOC WHERE NumeroPedido = 12 ORDER BY Linea")),
              (QStringList{QStringLiteral("Pendiente"), QStringLiteral("Pendiente")}));
    EXPECT_FALSE(f.EsImportacionPedidos);
    EXPECT_FALSE(TransaccionEnCurso);
}

} // namespace
