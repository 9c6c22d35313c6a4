// The invoicing module's services after a delivery-note line is posted: the line's stock
// movements (sale, return, transfer), the note's freight, and the packing list with its
// weights, volume and packaging text.
#include "VentasPrueba.h"

#include "genew/dialogos/Genemens.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatDateTime.h"

#include <QStringList>

namespace {

class AlbaranesStock : public Ventas
{
protected:
    void SetUp() override
    {
        Ventas::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablas({QStringLiteral("MOVIMTO"), QStringLiteral("ALMACEN"), QStringLiteral("NALMACEN"), QStringLiteral("PARAALMA"),
                     QStringLiteral("ENVASE"), QStringLiteral("LPACKING"), QStringLiteral("CLIEARTI")});
        // Kept for the suite's later cases, which find them made.
        GuardarDatos();
        Ejecutar(QStringLiteral("DELETE FROM PARAALMA"));
        Ejecutar(QStringLiteral("INSERT INTO PARAALMA (IdRegistro, ControlAlmacenes, ControlNumeroLote, ControlVersion, ControlUbicaciones, "
                                "AlertaStockArticulo, MontajeAutomatico) VALUES (1, 'NO', 'NO', 'NO', 'NO', 'Ninguna', 'NO')"));
        TModuloDatos::RefrescarTabla(MDAlmacen->Parametros);
        Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre, TipoPortes, PortesPagadosDesde, ImportePortesPorDefecto) "
                                "VALUES (5, 'O''Brien', 'En Factura', 0, 12)"));
        Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion, Comportamiento) VALUES ('A', 'Tornillo', 'Normal')"));
        responder = [this](TfGENEMENS &f) {
            const QString r = respuestas.isEmpty() ? QString() : respuestas.takeFirst();
            if (MensajeTipo == QLatin1String("P")) {
                f.EditRespuesta->setText(r);
                return int(TfGENEMENS::mrOk);
            }
            if (MensajeTipo == QLatin1String("C")) return int(r == QLatin1String("SI") ? TfGENEMENS::mrYes : TfGENEMENS::mrNo);
            return int(TfGENEMENS::mrOk);
        };
        dialogos.clear();
    }

    void Nota(int numero, const QString &tipoPortes = QString(), double importePortes = 0)
    {
        Ejecutar(QStringLiteral("INSERT INTO ALBARAN (NumeroAlbaran, Fecha, CodigoCliente, CodigoMoneda, Cambio, TipoPortes, ImportePortes) "
                                "VALUES (%1, '2026-03-02', 5, 1, 1, '%2', %3)")
                     .arg(numero)
                     .arg(tipoPortes)
                     .arg(importePortes));
    }
    void Linea(int nota, int linea, const QString &articulo, double cantidad, double importe, int pedido = 0, int bultos = 0)
    {
        Ejecutar(QStringLiteral("INSERT INTO LALBARAN (NumeroAlbaran, Linea, CodigoArticulo, Cantidad, Importe, PorcentajeIVA, PorcentajeRgo, "
                                "NumeroRegistro, NumeroBultos, CodigoCliente) VALUES (%1, %2, '%3', %4, %5, 21, 0, %6, %7, 5)")
                     .arg(nota)
                     .arg(linea)
                     .arg(articulo)
                     .arg(cantidad)
                     .arg(importe)
                     .arg(pedido)
                     .arg(bultos));
    }
    // The description of a posted line as the delivery-note form gives it.
    static QString Datos(int nota, int linea, double cantidad, double importe, const QString &salida, const QString &entrada = QString())
    {
        return QStringList{QStringLiteral("CodigoAlmacenEntrada=") + entrada,
                           QStringLiteral("CodigoArticulo=A"),
                           QStringLiteral("Fecha=") + DateToStr(EncodeDate(2026, 3, 2)) + QStringLiteral(" 0:00:00"),
                           QStringLiteral("Hora=") + DateTimeToStr(EncodeDateTime(2026, 3, 2, 10, 30, 0, 0)),
                           QStringLiteral("CodigoCliente=5"),
                           QStringLiteral("CodigoAlmacenSalida=") + salida,
                           QStringLiteral("Cantidad=") + QString::number(cantidad),
                           QStringLiteral("Cantidad2=0"),
                           QStringLiteral("Importe=") + QString::number(importe).replace(u'.', u','),
                           QStringLiteral("NumeroAlbaran=") + QString::number(nota),
                           QStringLiteral("Linea=") + QString::number(linea),
                           QStringLiteral("NumeroLote="),
                           QStringLiteral("Version="),
                           QStringLiteral("Ubicacion=")}
            .join(QStringLiteral("\r\n"));
    }
    QString Movimientos()
    {
        return Filas(nucleo->Database, QStringLiteral("SELECT Numero, TipoMovimiento, CodigoAlmacen, Cantidad, Precio, Importe, NumeroDocumento, "
                                                      "LineaDocumento, CodigoCuenta FROM MOVIMTO ORDER BY Numero"))
            .join(u'\n');
    }
    QString MarcasLinea(int nota, int linea)
    {
        return Valor(QStringLiteral("SELECT NumeroMovimiento, NumeroMovimientoEntrada FROM LALBARAN WHERE NumeroAlbaran = %1 AND Linea = %2")
                         .arg(nota)
                         .arg(linea));
    }
    QString Cabecera(int nota, const char *columnas)
    {
        return Valor(QStringLiteral("SELECT %1 FROM ALBARAN WHERE NumeroAlbaran = %2").arg(QLatin1String(columnas)).arg(nota));
    }

    QStringList respuestas;
};

} // namespace

// A sale, a return and a transfer: the movements written, the line's marks and the answer.
TEST_F(AlbaranesStock, MovimientosDeVentaDevolucionYTraspaso)
{
    Nota(50);
    Linea(50, 1, QStringLiteral("A"), 5, 50);
    Linea(50, 2, QStringLiteral("A"), -3, -30);
    Linea(50, 3, QStringLiteral("A"), 4, 20);
    // Without regeneration the ledger keeps the price (amount / quantity) and the amount given.
    const QString sin = QStringLiteral("SinRegeneracion");
    EXPECT_EQ(MDFacturacion->InsertarMovimientoAlbaran(Datos(50, 1, 5, 50, QStringLiteral("A1")), sin), QStringLiteral("1"));
    // A negative quantity is a return of its absolute value; no assembly movements asked for.
    EXPECT_EQ(MDFacturacion->InsertarMovimientoAlbaran(Datos(50, 2, -3, -30, QStringLiteral("A1")), QStringLiteral("SinRegeneracion,ExcluirMovimientosMontaje")),
              QStringLiteral("2"));
    // A transfer: the exit, then the entry in the receiving warehouse; the answer is the entry.
    EXPECT_EQ(MDFacturacion->InsertarMovimientoAlbaran(Datos(50, 3, 4, 20, QStringLiteral("A1"), QStringLiteral("B2")), sin),
              QStringLiteral("4"));
    EXPECT_EQ(Movimientos(), QStringLiteral("1|SV|A1|5|10|50|50|1|5\n"
                                            "2|EDV|A1|3|10|30|50|2|5\n"
                                            "3|ST|A1|4|5|20|50|3|5\n"
                                            "4|ET|B2|4|5|20|50|3|5"));
    EXPECT_EQ(MarcasLinea(50, 1), QStringLiteral("1|0"));
    EXPECT_EQ(MarcasLinea(50, 2), QStringLiteral("2|0"));
    EXPECT_EQ(MarcasLinea(50, 3), QStringLiteral("3|4"));
}

// A movement the ledger refuses: the reason comes back, the line keeps its marks, and a
// transfer whose exit was refused writes no entry.
TEST_F(AlbaranesStock, MovimientoRechazadoDaElMotivoYElTraspasoNoEntra)
{
    Ejecutar(QStringLiteral("UPDATE PARAALMA SET ControlAlmacenes = 'SI'"));
    TModuloDatos::RefrescarTabla(MDAlmacen->Parametros);
    Nota(50);
    Linea(50, 1, QStringLiteral("A"), 4, 20);
    Ejecutar(QStringLiteral("UPDATE LALBARAN SET NumeroMovimiento = 77, NumeroMovimientoEntrada = 78"));
    for (const QString &entrada : {QString(), QStringLiteral("B2")}) {
        SCOPED_TRACE(entrada.toStdString());
        // Asked for the missing issuing warehouse, the user gives none.
        respuestas = {QString()};
        EXPECT_EQ(MDFacturacion->InsertarMovimientoAlbaran(Datos(50, 1, 4, 20, QString(), entrada), QString()),
                  QStringLiteral("Error: Movimiento no registrado. Motivo: El movimiento del artículo A no tiene el almacén asignado."));
        EXPECT_EQ(Movimientos(), QString());
        EXPECT_EQ(MarcasLinea(50, 1), QStringLiteral("77|78"));
    }
}

// A movement whose number cannot be written on its line: the reason comes back as an error and
// the caller's unit of work is marked failed, so that the movement goes with it; for a
// transfer the entry is not written.
TEST_F(AlbaranesStock, NumeroDeMovimientoNoAnotadoFallaLaUnidad)
{
    Nota(50);
    // The line's table has no room for the entry's number.
    Ejecutar(QStringLiteral("DROP TABLE LALBARAN"));
    Ejecutar(QStringLiteral("CREATE TABLE LALBARAN (NumeroAlbaran INT NOT NULL, Linea INT NOT NULL, NumeroMovimiento INT NULL)"));
    Ejecutar(QStringLiteral("INSERT INTO LALBARAN (NumeroAlbaran, Linea) VALUES (50, 1)"));
    struct Caso
    {
        const char *entrada;
        const char *movimientos;
    };
    const auto tipos = [this] {
        return Filas(nucleo->Database, QStringLiteral("SELECT TipoMovimiento, CodigoAlmacen, Importe FROM MOVIMTO ORDER BY Numero")).join(u'\n');
    };
    // A sale fails on its one update; a transfer on the entry's, after the exit's went.
    const Caso casos[] = {{"", "SV|A1|50,5"}, {"B2", "ST|A1|50,5\nET|B2|50,5"}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.entrada);
        ASSERT_TRUE(nucleo->IniciarTransaccion());
        const QString r =
            MDFacturacion->InsertarMovimientoAlbaran(Datos(50, 1, 5, 50.5, QStringLiteral("A1"), QString::fromLatin1(c.entrada)), QStringLiteral("SinRegeneracion"));
        EXPECT_TRUE(r.startsWith(QStringLiteral("Error: Movimiento no registrado. Motivo: ")) && r.contains(QStringLiteral("NumeroMovimientoEntrada")))
            << r.toStdString();
        EXPECT_TRUE(ErrorEnTransaccion);
        EXPECT_EQ(tipos(), QString::fromLatin1(c.movimientos));
        EXPECT_FALSE(nucleo->IntentarFinalizarTransaccionOK());
        EXPECT_EQ(Movimientos(), QString());
        EXPECT_FALSE(ErrorEnTransaccion);
        dialogos.clear();
    }
}

// Freight: the orders' types, the customer's threshold and the general one.
TEST_F(AlbaranesStock, PortesSegunPedidosYUmbralDelCliente)
{
    Ejecutar(QStringLiteral("INSERT INTO PEDIDO (NumeroRegistro, CodigoCliente, TipoPortes) VALUES (1, 5, 'En Factura'), (2, 5, 'Pagados')"));
    // Orders "En Factura" and "Pagados": incompatible, nothing written.
    Nota(60, QStringLiteral("Debidos"), 7);
    Linea(60, 1, QStringLiteral("A"), 1, 600, 1, 2);
    Linea(60, 2, QStringLiteral("A"), 1, 10, 2, 3);
    EXPECT_EQ(MDFacturacion->AsignarEmbalajeYTransporte(60, QString()), QStringLiteral("Portes incompatibles"));
    EXPECT_EQ(MDFacturacion->AsignarEmbalajeYTransporte(60, QStringLiteral("Silenciosa")), QString());
    EXPECT_EQ(Cabecera(60, "TipoPortes, ImportePortes, NumeroBultos"), QStringLiteral("Debidos|7|0"));

    struct Caso
    {
        double desde, importe;
        const char *tipoCliente;
        QString esperado;
    };
    const Caso casos[] = {
        {600, 600, "En Factura", QStringLiteral("Pagados|0|5")},      // the threshold reached
        {600, 599.99, "Pagados", QStringLiteral("Pagados|0|5")},      // below it, the customer's own type
        {600, 599.99, "En Factura", QStringLiteral("En Factura|0|5")}, // below it: type and amount stay
        {0, 10, "En Factura", QStringLiteral("En Factura|0|5")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::to_string(c.desde) + " " + std::to_string(c.importe) + " " + c.tipoCliente);
        Ejecutar(QStringLiteral("DELETE FROM ALBARAN WHERE NumeroAlbaran = 61"));
        Ejecutar(QStringLiteral("DELETE FROM LALBARAN WHERE NumeroAlbaran = 61"));
        Ejecutar(QStringLiteral("UPDATE CLIENTE SET PortesPagadosDesde = %1, TipoPortes = '%2' WHERE Codigo = 5")
                     .arg(c.desde)
                     .arg(QLatin1String(c.tipoCliente)));
        // The note's freight amount would count in the taxable base.
        Nota(61, QStringLiteral("En Factura"), 0);
        Linea(61, 1, QStringLiteral("A"), 1, c.importe, 0, 5);
        EXPECT_EQ(MDFacturacion->AsignarEmbalajeYTransporte(61, QString()), QString());
        EXPECT_EQ(Cabecera(61, "TipoPortes, ImportePortes, NumeroBultos"), c.esperado);
    }
    // After the orders: one order "En Factura" decides it; the amount stays the note's.
    Ejecutar(QStringLiteral("UPDATE LALBARAN SET NumeroRegistro = 1 WHERE NumeroAlbaran = 61"));
    Ejecutar(QStringLiteral("UPDATE ALBARAN SET TipoPortes = 'Debidos', ImportePortes = 7 WHERE NumeroAlbaran = 61"));
    EXPECT_EQ(MDFacturacion->AsignarEmbalajeYTransporte(61, QStringLiteral("PortesSegunPedido")), QString());
    EXPECT_EQ(Cabecera(61, "TipoPortes, ImportePortes"), QStringLiteral("En Factura|7"));
}

// The packing list: packages and containers from the article's packaging, their weights and
// labels, and the note's weights, volume and packaging text.
TEST_F(AlbaranesStock, PackingListEnvasesContenedoresPesosYVolumen)
{
    Ejecutar(QStringLiteral("INSERT INTO ENVASE (Codigo, Descripcion, Peso, Medidas, NumeroEtiquetas) VALUES "
                            "('CAJA', 'Caja', 1, '400x300x200', 2), ('PALET', 'Palet', 20, '1200x800x150', 1)"));
    Ejecutar(QStringLiteral("UPDATE ARTICULO SET MasaNeta = 0.5, CantidadPorEnvase = 10, CantidadEnvasesContenedor = 2, CodigoEnvase = 'CAJA', "
                            "CodigoEnvaseContenedor = 'PALET', ConEtiquetaArticulo = 'SI' WHERE Codigo = 'A'"));
    Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion, MasaNeta, CantidadPorEnvase, CodigoEnvase) VALUES "
                            "('B', 'Tuerca', 1, 10, 'CAJA'), ('C', 'Arandela', 2, 0, 'CAJA')"));
    // 25 units, 10 per package, 2 packages per container.
    Nota(70);
    Linea(70, 1, QStringLiteral("A"), 25, 250);
    respuestas = {QStringLiteral("NO")};
    MDFacturacion->GenerarPackingList(70);
    EXPECT_EQ(dialogos.value(0),
              QStringLiteral("C|¿Desea agrupar los datos de las líneas con el mismo Código de Artículo y Número de Lote?"));
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT Linea, LineaAlbaran, NumeroEnvase, NumeroEnvaseContenedor, Cantidad, PesoNeto, "
                                                     "PesoBrutoConEnvase, CantidadEtiqEnvase, CantidadEtiqArticulo, PesoBrutoConContenedor "
                                                     "FROM LPACKING WHERE NumeroAlbaran = 70 ORDER BY Linea"))
                  .join(u'\n'),
              QStringLiteral("1|1|1|1|10|5|6|2|10|32\n"
                             "2|1|2|1|10|5|6|2|10|32\n"
                             "3|1|3|2|5|2,5|3,5|2|5|23,5"));
    EXPECT_EQ(Cabecera(70, "PesoNeto, PesoBruto, Volumen, NumeroBultos, TipoEmbalaje"),
              QStringLiteral("12,5|55,5|0,288|3|2 Contenedores, 3 Envases"));

    // Two packages of 400x300x200 without containers, and a line without a quantity per
    // package: one package with all of it.
    Nota(71);
    Linea(71, 1, QStringLiteral("B"), 20, 20);
    Linea(71, 2, QStringLiteral("C"), 7, 7);
    respuestas = {QStringLiteral("NO")};
    MDFacturacion->GenerarPackingList(71);
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT LineaAlbaran, NumeroEnvase, NumeroEnvaseContenedor, Cantidad FROM LPACKING "
                                                     "WHERE NumeroAlbaran = 71 ORDER BY Linea"))
                  .join(u'\n'),
              QStringLiteral("1|1|0|10\n1|2|0|10\n2|3|0|7"));
    EXPECT_EQ(Cabecera(71, "PesoNeto, PesoBruto, Volumen, NumeroBultos, TipoEmbalaje"),
              QStringLiteral("34|37|0,072|3|3 Envases"));

    // No packing list at all.
    Nota(72);
    Ejecutar(QStringLiteral("UPDATE ALBARAN SET PesoNeto = 9, PesoBruto = 9, Volumen = 9, NumeroBultos = 9 WHERE NumeroAlbaran = 72"));
    MDFacturacion->CalcularPesosPackingList(72);
    EXPECT_EQ(Cabecera(72, "PesoNeto, PesoBruto, Volumen, NumeroBultos, TipoEmbalaje"), QStringLiteral("0|0|0|0|0 Contenedores, 0 Envases"));
}

// A note with two goods lines and an eco-fee line: packages for the goods lines only, whether
// the lines are grouped or not; the fee's quantity is no package.
TEST_F(AlbaranesStock, PackingListSinLineasDeImpuestoEcologico)
{
    Ejecutar(QStringLiteral("INSERT INTO ENVASE (Codigo, Descripcion, Peso, Medidas) VALUES ('CAJA', 'Caja', 1.5, '400x300x200')"));
    Ejecutar(QStringLiteral("UPDATE ARTICULO SET MasaNeta = 0.5, CantidadPorEnvase = 10, CodigoEnvase = 'CAJA' WHERE Codigo = 'A'"));
    Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion, MasaNeta, CantidadPorEnvase, CodigoEnvase) VALUES "
                            "('B', 'Tuerca', 1.25, 0, 'CAJA'), ('ECO', 'Ecotasa', 0, 0, '')"));
    for (const char *agrupar : {"NO", "SI"}) {
        SCOPED_TRACE(agrupar);
        Ejecutar(QStringLiteral("DELETE FROM LPACKING"));
        Ejecutar(QStringLiteral("DELETE FROM LALBARAN"));
        Ejecutar(QStringLiteral("DELETE FROM ALBARAN"));
        Nota(73);
        Linea(73, 1, QStringLiteral("A"), 12.5, 125.5);
        Linea(73, 2, QStringLiteral("B"), 4, 10.5);
        Linea(73, 9000, QStringLiteral("ECO"), 16.5, 2.48);
        respuestas = {QString::fromLatin1(agrupar)};
        MDFacturacion->GenerarPackingList(73);
        EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT LineaAlbaran, NumeroEnvase, Cantidad FROM LPACKING "
                                                         "WHERE NumeroAlbaran = 73 ORDER BY Linea"))
                      .join(u'\n'),
                  QStringLiteral("1|1|10\n1|2|2,5\n2|3|4"));
        EXPECT_EQ(Cabecera(73, "NumeroBultos"), QStringLiteral("3"));
    }
}

// Grouping lines of one article and lot: one source row with the summed quantity and the
// smallest line; the customer's packaging overrides the article's.
TEST_F(AlbaranesStock, PackingListAgrupadoYEnvaseDelCliente)
{
    // A packaging code with a quote is written as it is.
    Ejecutar(QStringLiteral("INSERT INTO ENVASE (Codigo, Descripcion, Peso, Medidas) VALUES ('CAJA''S', 'Caja', 1, '400x300x200')"));
    Ejecutar(QStringLiteral("UPDATE ARTICULO SET MasaNeta = 1, CantidadPorEnvase = 10, CodigoEnvase = 'SACO' WHERE Codigo = 'A'"));
    Ejecutar(QStringLiteral("INSERT INTO CLIEARTI (CodigoCliente, CodigoArticulo, CantidadPorEnvase, CodigoEnvase) VALUES (5, 'A', 4, 'CAJA''S')"));
    Nota(80);
    Linea(80, 2, QStringLiteral("A"), 3, 3);
    Linea(80, 5, QStringLiteral("A"), 6, 6);
    respuestas = {QStringLiteral("SI")};
    MDFacturacion->GenerarPackingList(80);
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT LineaAlbaran, NumeroEnvase, CodigoEnvase, Cantidad, PesoEnvase FROM LPACKING "
                                                     "WHERE NumeroAlbaran = 80 ORDER BY Linea"))
                  .join(u'\n'),
              QStringLiteral("2|1|CAJA'S|4|1\n2|2|CAJA'S|4|1\n2|3|CAJA'S|1|1"));
    EXPECT_EQ(Cabecera(80, "NumeroBultos, TipoEmbalaje"), QStringLiteral("3|3 Envases"));
}

// The after-processing of a note made elsewhere: each step only when asked; the assembly
// entries revalued at the assembled article's cost.
TEST_F(AlbaranesStock, PostprocesoComisionesPortesYMontaje)
{
    Nota(90, QStringLiteral("Debidos"), 7);
    Linea(90, 1, QStringLiteral("A"), 2, 20, 0, 4);
    Ejecutar(QStringLiteral("INSERT INTO MOVIMTO (Numero, CodigoArticulo, Fecha, Hora, TipoMovimiento, CodigoAlmacen, Cantidad, Precio, Importe, "
                            "NumeroDocumento, LineaDocumento) VALUES (1, 'A', '2026-03-02', '2026-03-02 10:00:00', 'EOF', 'A1', 3, 99, 297, 90, 1)"));
    EXPECT_EQ(MDFacturacion->PostprocesarAlbaran(90, QString()), QString());
    EXPECT_EQ(Valor(QStringLiteral("SELECT TipoComision FROM LALBARAN WHERE NumeroAlbaran = 90")), QString());
    EXPECT_EQ(Cabecera(90, "TipoPortes, NumeroBultos"), QStringLiteral("Debidos|0"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT Precio FROM MOVIMTO WHERE Numero = 1")), QStringLiteral("99"));

    EXPECT_EQ(MDFacturacion->PostprocesarAlbaran(90, QStringLiteral("CalcularComisiones,AsignarEmbalajeYTransporte,RegenerarMovimientosMontaje")),
              QString());
    EXPECT_EQ(Valor(QStringLiteral("SELECT TipoComision FROM LALBARAN WHERE NumeroAlbaran = 90")), QStringLiteral("Porcentaje"));
    EXPECT_EQ(Cabecera(90, "TipoPortes, NumeroBultos"), QStringLiteral("En Factura|4"));
    const double coste = MDAlmacen->PrecioCosteMontaje(QStringLiteral("A"), QString());
    EXPECT_NEAR(Valor(QStringLiteral("SELECT Precio FROM MOVIMTO WHERE Numero = 1")).replace(u',', u'.').toDouble(), coste, 1e-6);
    EXPECT_NEAR(Valor(QStringLiteral("SELECT Importe FROM MOVIMTO WHERE Numero = 1")).replace(u',', u'.').toDouble(), 3 * coste, 1e-6);
    // The packing-list after-processing is the extension's alone.
    EXPECT_EQ(MDFacturacion->PostprocesarPacking(90, QStringLiteral("Todo")), QString());
}
