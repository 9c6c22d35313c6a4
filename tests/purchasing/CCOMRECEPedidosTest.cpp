// Receiving purchase-order lines into goods receipts: the lots and the orders' states of a pass,
// passes repeated while choosing by article and quantity (each its own unit of work), a unit of
// work already open, the article's notices, an order that vanished after it was picked, and
// answers that end the operation before anything is written.
#include "PedidosRecepcionPrueba.h"

#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiTablas.h"

namespace {

const QString kTransaccionIncompleta = QStringLiteral("A|¡ La transacción no ha sido completada ! Inténtelo de nuevo.");

// A new receipt from both lines of order 12 under lot control: the lot and expiry typed in the
// picker are kept, the line without a lot takes the automatic lot of a receipt entry, and the
// order's state is recomputed once for its two lines.
TEST_F(PedidosEnRecepcion, UnaPasadaDaLotesYRecalculaElPedidoUnaVez)
{
    Parametro("PARAALMA", "ControlNumeroLote", QStringLiteral("SI"));
    Parametro("PARAALMA", "PrefijoNLote", QStringLiteral("DOC/LIN"));
    Parametro("PARAALMA", "ContadorNLote", QStringLiteral("0"));
    Ejecutar(QStringLiteral("UPDATE LPEDIDOC SET Dto2 = 5, DestinoContable = 'DC-1' WHERE NumeroPedido = 12 AND Linea = 2"));
    Ejecutar(QStringLiteral("UPDATE PEDIDOC SET CodigoMoneda = 2, Cambio = 1.2, DtoEspecial = 1.5, DtoPPago = 2 "
                            "WHERE NumeroPedido = 12"));
    TfCCOMRECE &f = Abrir();
    Pasadas({{{1, 2}, QStringLiteral("LT-1"), QStringLiteral("31/12/2027")}});
    respuestas = {QStringLiteral("SI"), QStringLiteral("ALB-9"), QStringLiteral("15/03/2026"), QStringLiteral("10:30:00")};
    f.pbImportar2_PedidoClick(nullptr);

    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT CodigoProveedor, CodigoFPago, CodigoMoneda, Cambio, DtoComercial, "
                                                     "DtoEspecial, DtoPPago, TipoPortes, NumeroAlbaran FROM ENTRADA "
                                                     "WHERE NumeroRegistro = 2")),
              QStringList{QStringLiteral("7|3|2|1,2|4|1,5|2|Pagados|ALB-9")})
        << dialogos.join(u'\n').toStdString();
    const QStringList lineas =
        Filas(nucleo->Database, QStringLiteral("SELECT Linea, Precio, Dto2, Importe, NumeroLote, FechaCaducidad, DestinoContable "
                                               "FROM LENTRADA WHERE NumeroRegistro = 2 ORDER BY Linea"));
    ASSERT_EQ(lineas.size(), 2) << dialogos.join(u'\n').toStdString();
    EXPECT_TRUE(lineas[0].startsWith(QStringLiteral("1|3|0|27|LT-1|31/12/2027|"))) << lineas[0].toStdString();
    // 20 at 0.5 less 5 %.
    const QString automatico = MDAlmacen->AsignaNumeroLoteAutomatico(QStringLiteral("EC"), 2, 2);
    EXPECT_FALSE(automatico.isEmpty());
    EXPECT_TRUE(lineas[1].startsWith(QStringLiteral("2|0,5|5|9,5|") + automatico + u'|')) << lineas[1].toStdString();
    EXPECT_TRUE(lineas[1].endsWith(QStringLiteral("|DC-1"))) << lineas[1].toStdString();
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT NumeroLote FROM MOVIMTO WHERE NumeroDocumento = 2 "
                                                     "AND TipoMovimiento = 'EC' ORDER BY LineaDocumento")),
              (QStringList{QStringLiteral("LT-1"), automatico}));
    EXPECT_EQ(EstadosLineasPedido(), (QStringList{QStringLiteral("Terminado"), QStringLiteral("Terminado")}));
    EXPECT_EQ(Valor(QStringLiteral("SELECT Estado FROM PEDIDOC WHERE NumeroPedido = 12")), QStringLiteral("Terminado"));
    EXPECT_EQ(compras->EstadosRecalculados, QList<int>{12});
    EXPECT_FALSE(TransaccionEnCurso);
}

// Choosing by article and quantity opens the picker again after every pass and adds to the
// receipt shown. The second pass fails (its warehouse cannot take the nut) and is undone alone:
// the first pass stays, and the third one receives the nut into the right warehouse.
TEST_F(PedidosEnRecepcion, PorArticuloCadaPasadaEsSuUnidadDeTrabajo)
{
    Ejecutar(QStringLiteral("INSERT INTO NALMACEN (Codigo, Nombre) VALUES ('', 'Sin código')"));
    Ejecutar(QStringLiteral("INSERT INTO ALMACEN (CodigoArticulo, CodigoAlmacen) VALUES ('TUERCA', '')"));
    Parametro("PARAALMA", "ControlAlmacenes", QStringLiteral("SI"));
    TfCCOMRECE &f = Abrir();
    QStringList antesDeLaTercera;
    QList<int> estadosAntesDeLaTercera;
    Pasada porArticulo;
    porArticulo.porArticulo = true;
    Pasada tercera = porArticulo;
    tercera.alCerrar = [&] {
        antesDeLaTercera = Lineas();
        estadosAntesDeLaTercera = compras->EstadosRecalculados;
    };
    Pasadas({porArticulo, porArticulo, tercera});
    respuestas = {QStringLiteral("NO"),
                  // Warehouse, article, quantity, delivery note, date and time of each pass.
                  QStringLiteral("A1"), QStringLiteral("TORNILLO"), QStringLiteral("4"), QStringLiteral("ALB-1"),
                  QStringLiteral("15/03/2026"), QStringLiteral("10:30:00"),
                  QStringLiteral(""), QStringLiteral("TUERCA"), QStringLiteral("5"), QStringLiteral("ALB-2"),
                  QStringLiteral("15/03/2026"), QStringLiteral("11:00:00"),
                  // The movement of the nut asks for the warehouse it lacks: none; its three
                  // warnings.
                  QStringLiteral(""), QStringLiteral(""), QStringLiteral(""), QStringLiteral(""),
                  QStringLiteral("A1"), QStringLiteral("TUERCA"), QStringLiteral("5"), QStringLiteral("ALB-3"),
                  QStringLiteral("15/03/2026"), QStringLiteral("11:30:00"),
                  // The fourth pass: no article, the picker is closed.
                  QStringLiteral("A1"), QStringLiteral("")};
    f.pbImportar2_PedidoClick(nullptr);

    EXPECT_EQ(antesDeLaTercera, QStringList{QStringLiteral("1|TORNILLO|4")}) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(estadosAntesDeLaTercera, QList<int>{12});
    EXPECT_EQ(dialogos.count(QStringLiteral("A|¡ El registro ya existe !")), 1);
    EXPECT_EQ(dialogos.count(kTransaccionIncompleta), 1);

    EXPECT_EQ(Lineas(), (QStringList{QStringLiteral("1|TORNILLO|4"), QStringLiteral("2|TUERCA|5")}));
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT Linea, CodigoAlmacenEntrada, LineaPedido FROM LENTRADA ORDER BY Linea")),
              (QStringList{QStringLiteral("1|A1|1"), QStringLiteral("2|A1|2")}));
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT LineaDocumento, CodigoAlmacen, Cantidad FROM MOVIMTO "
                                                     "WHERE TipoMovimiento = 'EC' ORDER BY LineaDocumento")),
              (QStringList{QStringLiteral("1|A1|4"), QStringLiteral("2|A1|5")}));
    EXPECT_EQ(EstadosLineasPedido(), (QStringList{QStringLiteral("Pendiente"), QStringLiteral("Pendiente")}));
    EXPECT_EQ(compras->EstadosRecalculados, (QList<int>{12, 12}));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM ENTRADA")), QStringLiteral("1"));
    EXPECT_TRUE(respuestas.isEmpty()) << respuestas.join(u',').toStdString();
    EXPECT_TRUE(f.ModalidadPorDefectoImportacionPedidos.isEmpty());
    EXPECT_FALSE(f.EsImportacionPedidos);
    EXPECT_FALSE(TransaccionEnCurso);
}

// Started while another unit of work is open, the import writes nothing and ends that unit:
// committed, or undone with the warning when it had failed.
TEST_F(PedidosEnRecepcion, UnaUnidadDeTrabajoYaAbiertaSeTerminaSinImportar)
{
    struct Caso
    {
        bool fallida;
        const char *queda;
    };
    const Caso casos[] = {{false, "1"}, {true, "0"}};
    TfCCOMRECE &f = Abrir();
    int registro = 5;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.fallida ? "fallida" : "abierta");
        ASSERT_TRUE(nucleo->IniciarTransaccion());
        Registro(registro);
        ErrorEnTransaccion = c.fallida;
        Marcar();
        dialogos.clear();
        respuestas = {QStringLiteral("SI"), QStringLiteral("ALB-9"), QStringLiteral("15/03/2026"), QStringLiteral("10:30:00")};
        f.pbImportar2_PedidoClick(nullptr);
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM ENTRADA WHERE NumeroRegistro = %1").arg(registro)),
                  QLatin1String(c.queda));
        EXPECT_EQ(dialogos.contains(kTransaccionIncompleta), c.fallida) << dialogos.join(u'\n').toStdString();
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM ENTRADA")), QStringLiteral("2"));
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM LENTRADA")), QStringLiteral("0"));
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM MOVIMTO")), QStringLiteral("0"));
        EXPECT_EQ(EstadosLineasPedido(), (QStringList{QStringLiteral("Pendiente"), QStringLiteral("Pendiente")}));
        EXPECT_TRUE(compras->EstadosRecalculados.isEmpty());
        EXPECT_FALSE(TransaccionEnCurso);
        EXPECT_FALSE(ErrorEnTransaccion);
        EXPECT_FALSE(f.EsImportacionPedidos);
        ++registro;
    }
}

// The article's reception notice is shown with the line; an article that needs approval and
// has none for the supplier is warned about and still received.
TEST_F(PedidosEnRecepcion, AvisosDelArticuloYArticulosNoHomologados)
{
    Parametro("PARACCOM", "AlertaAvisosHomologacion", QStringLiteral("SI"));
    Ejecutar(QStringLiteral("UPDATE ARTICULO SET TextoAviso = 'Revisar la rosca', Homologable = 'SI' WHERE Codigo = 'TORNILLO'"));
    Ejecutar(QStringLiteral("INSERT INTO HOMOARTI (CodigoProveedor, Linea, CodigoArticulo) VALUES (7, 1, 'TORNILLO'), "
                            "(8, 1, 'TUERCA')"));
    Ejecutar(QStringLiteral("UPDATE ARTICULO SET TextoAviso = ' ', Homologable = 'SI' WHERE Codigo = 'TUERCA'"));
    TfCCOMRECE &f = Abrir();
    Marcar();
    respuestas = {QStringLiteral("SI"), QStringLiteral("ALB-9"), QStringLiteral("15/03/2026"), QStringLiteral("10:30:00")};
    f.pbImportar2_PedidoClick(nullptr);
    EXPECT_EQ(avisos, QStringList{QStringLiteral("Aviso de Recepción|Revisar la rosca\r\n\r\nArtículo: TORNILLO - Tornillo")});
    EXPECT_EQ(dialogos.count(QStringLiteral("A|¡Artículo No Homologado!")), 1) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT CodigoArticulo FROM LENTRADA WHERE NumeroRegistro = 2 ORDER BY Linea")),
              (QStringList{QStringLiteral("TORNILLO"), QStringLiteral("TUERCA")}));

}

// The order was deleted between the pick and the header: no receipt is made and nothing of the
// pass is written.
TEST_F(PedidosEnRecepcion, UnPedidoDesaparecidoNoCreaRegistroNiImporta)
{
    TfCCOMRECE &f = Abrir();
    Pasadas({{{1, 2}, QString(), QString(), false, [this] { Ejecutar(QStringLiteral("DELETE FROM PEDIDOC WHERE NumeroPedido = 12")); }}});
    respuestas = {QStringLiteral("SI"), QStringLiteral("ALB-9"), QStringLiteral("15/03/2026"), QStringLiteral("10:30:00")};
    f.pbImportar2_PedidoClick(nullptr);
    EXPECT_TRUE(dialogos.contains(QStringLiteral("A|¡ No existe el Pedido 12 !"))) << dialogos.join(u'\n').toStdString();
    EXPECT_FALSE(dialogos.contains(kTransaccionIncompleta));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM ENTRADA")), QStringLiteral("1"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM LENTRADA")), QStringLiteral("0"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM MOVIMTO")), QStringLiteral("0"));
    EXPECT_EQ(EstadosLineasPedido(), (QStringList{QStringLiteral("Pendiente"), QStringLiteral("Pendiente")}));
    EXPECT_TRUE(compras->EstadosRecalculados.isEmpty());
    EXPECT_FALSE(TransaccionEnCurso);
    EXPECT_FALSE(f.EsImportacionPedidos);
}

// Answers that end the operation before the unit of work: a warehouse that does not exist, a
// picker cancelled or left without a mark, a time that is not one.
TEST_F(PedidosEnRecepcion, RespuestasQueTerminanSinEscribirNada)
{
    struct Caso
    {
        const char *nombre;
        bool almacenes;
        QList<Pasada> pasadas;
        QStringList respuestas;
        QString aviso;
    };
    const QStringList fechaHora{QStringLiteral("ALB-9"), QStringLiteral("15/03/2026")};
    const Caso casos[] = {
        {"almacén", true, {{{1, 2}}}, {QStringLiteral("SI"), QStringLiteral("ZZ")}, QStringLiteral("A|¡ No Existe el Almacén !")},
        {"cancelado", false, {}, {QStringLiteral("SI")}, QString()},
        {"sin marcas", false, {{{}}}, {QStringLiteral("SI")}, QString()},
        {"hora", false, {{{1, 2}}}, QStringList{QStringLiteral("SI")} + fechaHora + QStringList{QStringLiteral("tarde")}, QString()},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        Parametro("PARAALMA", "ControlAlmacenes", QLatin1String(c.almacenes ? "SI" : "NO"));
        TfCCOMRECE &f = Abrir();
        Pasadas(c.pasadas);
        respuestas = c.respuestas;
        f.pbImportar2_PedidoClick(nullptr);
        if (!c.aviso.isEmpty()) EXPECT_TRUE(dialogos.contains(c.aviso)) << dialogos.join(u'\n').toStdString();
        EXPECT_TRUE(respuestas.isEmpty()) << respuestas.join(u',').toStdString();
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM ENTRADA")), QStringLiteral("1"));
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM LENTRADA")), QStringLiteral("0"));
        EXPECT_EQ(EstadosLineasPedido(), (QStringList{QStringLiteral("Pendiente"), QStringLiteral("Pendiente")}));
        EXPECT_TRUE(compras->EstadosRecalculados.isEmpty());
        EXPECT_FALSE(TransaccionEnCurso);
        EXPECT_TRUE(f.ModalidadPorDefectoImportacionPedidos.isEmpty());
    }
}

} // namespace
