// The aids of the receipt's lines grid: copies of a line for further lots, the popup menu while
// a line is typed, the versions pick list, the stock figures of the page "Stocks" and of the
// line's calculated texts, the colours of automatic and invoiced lines, leaving the grid and the
// extended-description editor.
#include "PedidosRecepcionPrueba.h"

#include "DialogosModalesPrueba.h"

#include "genew/dialogos/Genemens.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/Edit.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/SpeedButton.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTabWidget>

namespace {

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

// The line's calculated texts follow the same rule as the page: the stock texts of its article
// only while the page "Stocks" is shown without the zoom and no post is under way; the unit
// text is never filled.
TEST_F(RejillaRecepcion, LosTextosDeStockDeLaLineaSoloConLaPaginaStocksYSinZoom)
{
    Linea(1, "TORNILLO", 4);
    Linea(2, "", 1);
    TfCCOMRECE &f = Abrir();
    // Where the record exchange file has them.
    const auto indice = [&f](const char *campo) { return f.Table2->FieldByName(QString::fromLatin1(campo))->Index(); };
    EXPECT_EQ(indice("TextoUnidad"), indice("NumeroMovimiento") + 1);
    EXPECT_EQ(indice("Disponible"), indice("Cantidad2") + 1);
    EXPECT_EQ(indice("PteEnviar"), indice("Disponible") + 1);
    EXPECT_EQ(indice("PteRecibir"), indice("PteEnviar") + 1);
    EXPECT_EQ(f.Table2->FieldByName(QStringLiteral("PteRecibir"))->Size(), 30);

    // The texts of a line as reading it gives them (the table reads a line again only when it
    // moves to it).
    const auto textos = [&](int linea) {
        EXPECT_TRUE(IrALinea(linea == 1 ? 2 : 1));
        EXPECT_TRUE(IrALinea(linea));
        QStringList t;
        for (const char *c : {"Disponible", "PteEnviar", "PteRecibir", "TextoUnidad"})
            t << f.Table2->FieldByName(QString::fromLatin1(c))->AsString();
        return t;
    };
    const QStringList vacios{QString(), QString(), QString(), QString()};
    EXPECT_EQ(textos(1), vacios);

    f.PageControl1->setCurrentWidget(f.PagStocks);
    const QStringList esperados{MDAlmacen->TextoDisponible(QStringLiteral("TORNILLO"), QStringLiteral("Compra")),
                                MDAlmacen->TextoPteEnviar(QStringLiteral("TORNILLO")),
                                MDAlmacen->TextoPteRecibir(QStringLiteral("TORNILLO")), QString()};
    EXPECT_FALSE(esperados[0].isEmpty());
    EXPECT_EQ(textos(1), esperados);
    // A line without article has none.
    EXPECT_EQ(textos(2), vacios);

    // While a post or an import runs they are not worked out.
    f.PermitirTable2CalcFields = false;
    EXPECT_EQ(textos(1), vacios);
    f.PermitirTable2CalcFields = true;
    EXPECT_EQ(textos(1), esperados);

    // The zoom hides the footer: nothing is worked out, and the texts come back without it.
    f.pbGrid_Zoom->click();
    EXPECT_EQ(textos(1), vacios);
    f.pbGrid_Zoom->click();
    EXPECT_EQ(textos(1), esperados);

    // Another page of the footer.
    f.PageControl1->setCurrentWidget(f.PagDescuentos);
    EXPECT_EQ(textos(1), vacios);
}

// Leaving the grid posts a valid line; an invalid one keeps the user in the grid, unposted;
// with the cancel button about to be pressed nothing is checked.
TEST_F(RejillaRecepcion, AlSalirDeLaRejillaUnaLineaNoValidaRetieneElFoco)
{
    TfCCOMRECE &f = Abrir();
    // The test leaves the grid by its handler: what the handler raises from a focus change is
    // the program's application object's to report.
    f.DBGrid1->OnExit = nullptr;
    f.resize(1000, 600);
    f.show();
    f.activateWindow();
    QApplication::setActiveWindow(&f);
    QCoreApplication::processEvents();
    NuevaLinea(QStringLiteral("TORNILLO"), 2, 3);
    f.Table2->FieldByName(QStringLiteral("CodigoAlmacenEntrada"))->SetAsString(QStringLiteral("NOHAY"));
    f.EditNumeroAlbaran->setFocus();
    QCoreApplication::processEvents();
    ASSERT_FALSE(f.DBGrid1->hasFocus());
    dialogos.clear();
    EXPECT_THROW(f.DBGrid1Exit(f.DBGrid1), EAbort);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|No existe el Almacén")});
    QCoreApplication::processEvents();
    EXPECT_TRUE(f.DBGrid1->hasFocus());
    EXPECT_TRUE(EnEdicion(f.Table2));
    EXPECT_TRUE(Lineas().isEmpty());

    // The cancel button has the focus: the line is left as it is.
    f.pbCancelar->setFocus();
    QCoreApplication::processEvents();
    dialogos.clear();
    f.DBGrid1Exit(f.DBGrid1);
    EXPECT_TRUE(dialogos.isEmpty());
    EXPECT_TRUE(EnEdicion(f.Table2));

    f.Table2->FieldByName(QStringLiteral("CodigoAlmacenEntrada"))->SetAsString(QStringLiteral("A1"));
    f.EditNumeroAlbaran->setFocus();
    f.DBGrid1Exit(f.DBGrid1);
    EXPECT_EQ(Lineas(), QStringList{QStringLiteral("1|TORNILLO|2")});
    // As after every new line, the next one is appended.
    EXPECT_EQ(f.Table2->State(), TDataSetState::dsInsert);
    EXPECT_EQ(f.Table2->FieldByName(QStringLiteral("Linea"))->AsInteger(), 2);
    f.Table2->Cancel();

    // A stored line edited into a fault stays in the grid too, and is posted once corrected.
    ASSERT_TRUE(IrALinea(1));
    f.Table2->Edit();
    f.Table2->FieldByName(QStringLiteral("CodigoAlmacenEntrada"))->SetAsString(QStringLiteral("NOHAY"));
    f.EditNumeroAlbaran->setFocus();
    EXPECT_THROW(f.DBGrid1Exit(f.DBGrid1), EAbort);
    EXPECT_TRUE(f.DBGrid1->hasFocus());
    EXPECT_EQ(Valor(QStringLiteral("SELECT CodigoAlmacenEntrada FROM LENTRADA WHERE NumeroRegistro = 1 AND Linea = 1")),
              QStringLiteral("A1"));
    f.Table2->FieldByName(QStringLiteral("CodigoAlmacenEntrada"))->SetAsString(QStringLiteral("CAL"));
    f.EditNumeroAlbaran->setFocus();
    f.DBGrid1Exit(f.DBGrid1);
    EXPECT_FALSE(EnEdicion(f.Table2));
    EXPECT_EQ(Valor(QStringLiteral("SELECT CodigoAlmacenEntrada FROM LENTRADA WHERE NumeroRegistro = 1 AND Linea = 1")),
              QStringLiteral("CAL"));
}

// The "..." column opens the memo editor on the extended description; an invoiced line, which
// cannot be edited, opens nothing.
TEST_F(RejillaRecepcion, LaDescripcionAmpliadaSeEditaEnElVisor)
{
    Linea(1, "TORNILLO", 4);
    Linea(2, "TUERCA", 1, QStringLiteral("F-7"));
    DialogosModalesCompras modales;
    modales.memo = QStringLiteral("Rosca métrica\nAcero 'inox'");
    TForm::AlMostrarModal() = [&modales](TForm &forma) { modales.Responder(forma); };
    struct Soltar
    {
        ~Soltar() { TForm::AlMostrarModal() = nullptr; }
    } soltar;
    TfCCOMRECE &f = Abrir();
    ASSERT_TRUE(IrALinea(1));
    f.DBGrid1EditButtonClick(f.DBGrid1);
    EXPECT_EQ(modales.memos, QStringList{QStringLiteral("Artículo TORNILLO - Descripción Ampliada")});
    ASSERT_TRUE(EnEdicion(f.Table2));
    f.Table2->Post();
    EXPECT_EQ(Valor(QStringLiteral("SELECT DescripcionAmpliada FROM LENTRADA WHERE NumeroRegistro = 1 AND Linea = 1"))
                  .replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
              QStringLiteral("Rosca métrica\nAcero 'inox'"));

    ASSERT_TRUE(IrALinea(2));
    dialogos.clear();
    f.DBGrid1EditButtonClick(f.DBGrid1);
    EXPECT_EQ(modales.memos.size(), 1);
    EXPECT_FALSE(EnEdicion(f.Table2));
    EXPECT_EQ(dialogos.size(), 1);
    EXPECT_TRUE(Valor(QStringLiteral("SELECT DescripcionAmpliada FROM LENTRADA WHERE Linea = 2")).isEmpty());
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

namespace {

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
