// Purchase orders made from a text: the header a new order takes from its supplier, series and
// parameters; the line's description, price, discounts, amount and delivery date; an existing
// order receiving the line; the messages that stop it and what they leave; the options'
// silence; operation lines with their lots and the unit of work of their work report; the
// per-supplier form with a list of articles.
#include "LineasPedidoPrueba.h"

#include "genew/modulo/GeneinicExcepciones.h"

#include <functional>

namespace {

// A production module whose default work report is written by the test: the line's post and
// the report are seen together; `falla` makes the report fail after the line was posted.
class ProduccionConPartes : public TMDProduccion
{
public:
    using TMDProduccion::TMDProduccion;
    // The call is noted before the failure is thrown, so a test can see that the report was
    // requested even when it fails. The four times are ignored.
    bool GenerarPartePorDefecto(int CodigoOperario, int NumeroOrden, int NumeroSecuencia, TDateTime, TDateTime, TDateTime,
                                TDateTime, const QString &Modo) override
    {
        partes << QStringLiteral("%1|%2|%3|%4").arg(CodigoOperario).arg(NumeroOrden).arg(NumeroSecuencia).arg(Modo);
        // A plain standard exception, not a database one: the order service has to undo the line
        // whatever kind of error the report raises.
        if (falla) throw std::runtime_error("parte");
        return true;
    }
    QStringList partes;
    bool falla = false;
};

// Fixture for orders generated from text. The base data already contain supplier 7 and order 5, so
// the first new order without series is number 6. Suppliers 7 and 8 and the parameters get
// different values, which lets each header column reveal its source.
class GeneracionPedidos : public LineasPedido
{
protected:
    void SetUp() override
    {
        LineasPedido::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablas({QStringLiteral("MOVIMTO"), QStringLiteral("PARAALMA")});
        ParametroGeneral("NumeroDtosLineaCompra", QStringLiteral("3"));
        // These are the defaults a test starts from: no series, and no warning about suppliers
        // that are not approved. TipoPortes is 'Pagados' here and 'Debidos' for supplier 7, so the
        // header shows whether the supplier's value prevailed.
        Compras("SeriesPedidosC = 'NO', SituacionPedido = 'Previsto', TipoPortes = 'Pagados', AlertaAvisosHomologacion = 'NO'");
        Ejecutar(QStringLiteral("UPDATE PROVEEDR SET TipoPortes = 'Debidos', CodigoFPago = 2, Homologado = 'SI' WHERE Codigo = 7"));
        // Supplier 8 covers the fallbacks: its currency 9 does not exist, which must give rate 1,
        // and its empty TipoPortes must give way to the parameter's 'Pagados'.
        Ejecutar(QStringLiteral("INSERT INTO PROVEEDR (Codigo, Nombre, CodigoMoneda, TipoPortes, Homologado) "
                                "VALUES (8, 'Sin moneda', 9, '', 'NO')"));
        // Address 3 is inserted before address 2, yet the headers expect 2, so the default does
        // not depend on the order of insertion.
        Ejecutar(QStringLiteral("INSERT INTO DIRRECEP (Codigo, Nombre) VALUES (3, 'Almacén'), (2, 'Taller')"));
        Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion, CodigoProveedor, PeriodoSuministro) VALUES "
                                "('TORNILLO', 'Tornillo', 7, 0), ('TUERCA', 'Tuerca', 7, 15), ('ARANDELA', 'Arandela', 7, 0)"));
    }

    void Compras(const char *asignaciones)
    {
        Ejecutar(QStringLiteral("UPDATE PARACCOM SET ") + QString::fromLatin1(asignaciones));
        // The parameters are changed directly in the database, and the module's open table would
        // keep the old values without this refresh.
        TModuloDatos::RefrescarTabla(MDCompras->Parametros);
    }
    // The supplier's agreement for the article and a quantity range with its price and discount 2.
    void Acuerdo(const char *articulo, double precio)
    {
        // The description 'Del acuerdo' differs from the article's own, so a line shows which of
        // the two was used.
        Ejecutar(QStringLiteral("INSERT INTO PROVARTI (CodigoProveedor, CodigoArticulo, Descripcion, PrecioCompra) "
                                "VALUES (7, '%1', 'Del acuerdo', %2)")
                     .arg(QLatin1String(articulo))
                     .arg(precio));
    }
    void Rango(const char *articulo, double precio, double dto2)
    {
        // The quantity range starts at 0, so it also applies to a line that brings no quantity.
        // The dates are wide enough for the range to be in force whenever the tests run.
        Ejecutar(QStringLiteral("INSERT INTO PROVARTR (CodigoProveedor, CodigoArticulo, Linea, DesdeFecha, HastaFecha, "
                                "DesdeCantidad, HastaCantidad, PrecioCompra, DtoLinea1, DtoLinea2, DtoLinea3) "
                                "VALUES (7, '%1', 1, '01/01/2000', '12/31/2099', 0, 1000, %2, 0, %3, 0)")
                     .arg(QLatin1String(articulo))
                     .arg(precio)
                     .arg(dto2));
    }
    // A goods receipt of the article at 2.5 less 10 %.
    void UltimaCompra(const char *articulo)
    {
        Ejecutar(QStringLiteral("INSERT INTO ENTRADA (NumeroRegistro, Fecha, CodigoProveedor, Cambio) VALUES (40, '2026-01-05', 7, 1)"));
        Ejecutar(QStringLiteral("INSERT INTO LENTRADA (NumeroRegistro, Linea, CodigoArticulo, Cantidad, Precio, Dto1) "
                                "VALUES (40, 1, '%1', 4, 2.5, 10)")
                     .arg(QLatin1String(articulo)));
        Ejecutar(QStringLiteral("INSERT INTO MOVIMTO (Numero, CodigoArticulo, Fecha, Hora, TipoMovimiento, CodigoCuenta, Cantidad, "
                                "Precio, NumeroDocumento, LineaDocumento) VALUES (1, '%1', '2026-01-05', '1899-12-30 10:00:00', "
                                "'EC', 7, 4, 2.25, 40, 1)")
                     .arg(QLatin1String(articulo)));
    }

    QString Tabla(const QString &sql) { return Filas(nucleo->Database, sql).join(u'\n'); }
    QString Cabecera(int numero)
    {
        return Tabla(QStringLiteral("SELECT CodigoProveedor, TipoPortes, Cambio, Estado, TipoPedido, CodigoDireccionRecepcion, "
                                    "CodigoFPago FROM PEDIDOC WHERE NumeroPedido = %1")
                         .arg(numero));
    }
    // The delivery date is shown as days after the line's date, so the expected texts do not
    // depend on the day the tests run. A date that is NULL or practically zero leaves the last
    // column empty, which is why most expected lines end in a bar.
    QString Lineas(int numero)
    {
        return Tabla(QStringLiteral("SELECT Linea, CodigoArticulo, Descripcion, Cantidad, Precio, Dto1, Dto2, Importe, Estado, "
                                    "CodigoProveedor, CASE WHEN FechaEntrega > '1900-01-02' THEN DATEDIFF(day, Fecha, FechaEntrega) END FROM LPEDIDOC WHERE NumeroPedido = %1 "
                                    "ORDER BY Linea")
                         .arg(numero));
    }
    // Lists the keys of all orders and lines. Equal texts before and after a call show that
    // nothing was added or removed, but not that the contents of a row are unchanged.
    QString Todo()
    {
        return Tabla(QStringLiteral("SELECT NumeroPedido FROM PEDIDOC ORDER BY 1")) + u'/'
            + Tabla(QStringLiteral("SELECT NumeroPedido, Linea FROM LPEDIDOC ORDER BY 1, 2"));
    }
    void Generar(const QString &datos, const QString &opciones = QString())
    {
        // Both results start at -1, so a 0 afterwards was written by the service and is not a
        // leftover.
        numero = -1;
        linea = -1;
        MDCompras->GeneraPedidoCompras(datos, numero, linea, opciones);
    }

    int numero = 0, linea = 0;
};

} // namespace

TEST_F(GeneracionPedidos, UnaLineaTomaSuPrecioSuDescripcionYSuFechaDelArticuloYDelProveedor)
{
    // Each case on an empty company but for order 5; the header is of supplier 7 unless said.
    const struct
    {
        // The cases fix the order in which a price is found: the one in the text, then the range
        // (3 before the agreement's 4), then the agreement, then the gross price of the last
        // purchase. When the text names no supplier, the article's own, 7, is used.
        const char *caso;
        // May be empty, for a case that needs no further data.
        std::function<void()> preparar;
        QString datos;
        int numero;          // the order used or made
        // With only a supplier in the text the order is still created and this stays 0: a header
        // without lines is a valid result.
        int linea;           // the line added, 0: none
        QString cabecera;    // of a new order
        // The cascade case mixes sources: price and first discount come from the text, the second
        // discount from the range. 3 x 1.235 = 3.705; less 10 % it is 3.3345; less 5 % it is
        // 3.167775, stored as 3.17.
        QString lineas;      // of the order
    } casos[] = {
        {"precio del rango", [this] { Acuerdo("TORNILLO", 4); Rango("TORNILLO", 3, 0); },
         QStringLiteral("CodigoArticulo=TORNILLO"), 6, 1, QStringLiteral("7|Debidos|1|Previsto|Normal|2|2"),
         QStringLiteral("1|TORNILLO|Del acuerdo|0|3|0|0|0|Pendiente|7|")},
        {"precio del acuerdo", [this] { Acuerdo("TORNILLO", 4); }, QStringLiteral("CodigoArticulo=TORNILLO"), 6,
         1, QStringLiteral("7|Debidos|1|Previsto|Normal|2|2"), QStringLiteral("1|TORNILLO|Del acuerdo|0|4|0|0|0|Pendiente|7|")},
        {"ultimo precio de compra bruto", [this] { UltimaCompra("TORNILLO"); },
         QStringLiteral("CodigoArticulo=TORNILLO\r\nCantidad=2"), 6, 1, QStringLiteral("7|Debidos|1|Previsto|Normal|2|2"),
         QStringLiteral("1|TORNILLO|Tornillo|2|2,5|0|0|5|Pendiente|7|")},
        {"NumeroPedido=0 y descripcion sin cantidad", nullptr,
         QStringLiteral("NumeroPedido=0\r\nCodigoProveedor=7\r\nDescripcion=Portes del 'envío'\r\nCantidad=0"), 6, 1,
         QStringLiteral("7|Debidos|1|Previsto|Normal|2|2"), QStringLiteral("1||Portes del 'envío'|0|0|0|0|0|Pendiente|7|")},
        {"nada que escribir", nullptr, QStringLiteral("CodigoProveedor=7"), 6, 0, QStringLiteral("7|Debidos|1|Previsto|Normal|2|2"),
         QString()},
        {"periodo de suministro", nullptr, QStringLiteral("CodigoArticulo=TUERCA\r\nCantidad=1\r\nPrecio=2"), 6, 1,
         QStringLiteral("7|Debidos|1|Previsto|Normal|2|2"), QStringLiteral("1|TUERCA|Tuerca|1|2|0|0|2|Pendiente|7|15")},
        {"importe con descuentos en cascada", [this] { Rango("TORNILLO", 9, 5); },
         QStringLiteral("NumeroPedido=5\r\nCodigoArticulo=TORNILLO\r\nCantidad=3\r\nPrecio=1,235\r\nDto1=10"), 5, 1, QString(),
         QStringLiteral("1|TORNILLO|Tornillo|3|1,235|10|5|3,17|Pendiente|7|")},
        {"portes del parametro y cambio de moneda inexistente", nullptr,
         QStringLiteral("CodigoProveedor=8\r\nCodigoArticulo=ARANDELA\r\nCantidad=1\r\nPrecio=1"), 6, 1,
         QStringLiteral("8|Pagados|1|Previsto|Normal|2|0"), QStringLiteral("1|ARANDELA|Arandela|1|1|0|0|1|Pendiente|8|")},
        {"forma de pago de la serie",
         [this] {
             Compras("SeriesPedidosC = 'SI'");
             // Series 3 with four digits numbers its first order 3001. Its payment form 5 prevails
             // over the supplier's 2, as the last column of the expected header shows.
             Ejecutar(QStringLiteral("INSERT INTO SERIE (Codigo, NumeroDigitos, FormaPago, ModalidadIVA) VALUES (3, 4, 5, 'Normal')"));
         },
         QStringLiteral("CodigoSerie=3\r\nCodigoArticulo=TORNILLO\r\nCantidad=1\r\nPrecio=1"), 3001, 1,
         QStringLiteral("7|Debidos|1|Previsto|Normal|2|5"), QStringLiteral("1|TORNILLO|Tornillo|1|1|0|0|1|Pendiente|7|")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        for (const char *t : {"PROVARTI", "PROVARTR", "MOVIMTO", "ENTRADA", "LENTRADA", "SERIE"})
            Ejecutar(QStringLiteral("DELETE FROM ") + QString::fromLatin1(t));
        // Order 5 stays in every case: one of them adds a line to it, and the others expect number
        // 6 because it is the next one after 5.
        Ejecutar(QStringLiteral("DELETE FROM PEDIDOC WHERE NumeroPedido <> 5"));
        Ejecutar(QStringLiteral("DELETE FROM LPEDIDOC"));
        // The series case turns this parameter on, so it is turned off again before each case
        // prepares its own data.
        Compras("SeriesPedidosC = 'NO'");
        // Calling an empty std::function throws, hence the test.
        if (c.preparar) c.preparar();
        dialogos.clear();
        Generar(c.datos);
        EXPECT_EQ(Textos(), QStringList());
        EXPECT_EQ(numero, c.numero);
        EXPECT_EQ(linea, c.linea);
        // A case that uses existing order 5 leaves the header text empty, as there is no new
        // header to compare.
        if (!c.cabecera.isEmpty()) EXPECT_EQ(Cabecera(numero), c.cabecera);
        EXPECT_EQ(Lineas(c.numero), c.lineas);
    }
}

TEST_F(GeneracionPedidos, LaFechaDeEntregaDadaPrevaleceSobreElPeriodoDeSuministro)
{
    Generar(QStringLiteral("CodigoArticulo=TUERCA\r\nCantidad=1\r\nFechaEntrega=01/06/2026"));
    // 01/06/2026 is read with the day first, as 1 June. TUERCA has a supply period of 15 days that
    // would otherwise set the date; a difference of 0 days shows that the given one was kept.
    EXPECT_EQ(Tabla(QStringLiteral("SELECT DATEDIFF(day, '2026-06-01', FechaEntrega) FROM LPEDIDOC WHERE NumeroPedido = 6")),
              QStringLiteral("0"));
}

TEST_F(GeneracionPedidos, LoQueDetieneLaGeneracionNoEscribeNada)
{
    // Series 3 exists so that "3 OR 1=1" fails because the whole value is taken as a code, and not
    // because the table is empty. The same holds for existing order 5 and supplier 7.
    Ejecutar(QStringLiteral("INSERT INTO SERIE (Codigo, NumeroDigitos, FormaPago) VALUES (3, 4, 5)"));
    const struct
    {
        const char *series;
        QString datos;
        // Empty for the cases that stop without telling the user, such as an unknown article or a
        // text without any pair.
        QString mensaje;
    } casos[] = {
        {"NO", QStringLiteral("CodigoProveedor=99\r\nCodigoArticulo=TORNILLO"), QStringLiteral("¡No ha sido definido el Proveedor!")},
        {"NO", QStringLiteral("CodigoProveedor=7' OR '1'='1\r\nCodigoArticulo=TORNILLO"),
         QStringLiteral("¡No ha sido definido el Proveedor!")},
        {"NO", QStringLiteral("NumeroPedido=99\r\nCodigoArticulo=TORNILLO"),
         QStringLiteral("¡No se ha encontrado el Número de Pedido: 99!")},
        {"NO", QStringLiteral("NumeroPedido=5 OR 1=1\r\nCodigoArticulo=TORNILLO"),
         QStringLiteral("¡No se ha encontrado el Número de Pedido: 5 OR 1=1!")},
        {"SI", QStringLiteral("CodigoSerie=77\r\nCodigoArticulo=TORNILLO"), QStringLiteral("¡ No existe la Serie !")},
        {"SI", QStringLiteral("CodigoSerie=3 OR 1=1\r\nCodigoArticulo=TORNILLO"), QStringLiteral("¡ No existe la Serie !")},
        {"NO", QStringLiteral("CodigoArticulo=NO'EXISTE"), QString()},
        {"NO", QStringLiteral("CodigoArticulo=OF:77/1"), QString()},
        {"NO", QStringLiteral("sin signo igual"), QString()},
    };
    const QString antes = Todo();
    for (const auto &c : casos) {
        SCOPED_TRACE(c.datos.toStdString());
        Compras(c.series[0] == 'S' ? "SeriesPedidosC = 'SI'" : "SeriesPedidosC = 'NO'");
        // Each case runs with and without "Silencioso". The option may only remove the message:
        // the returned zeros and the untouched tables have to be the same in both runs.
        for (const QString &opciones : {QString(), QStringLiteral("Silencioso")}) {
            dialogos.clear();
            Generar(c.datos, opciones);
            EXPECT_EQ(numero, 0);
            EXPECT_EQ(linea, 0);
            EXPECT_EQ(Todo(), antes);
            EXPECT_EQ(Textos(), opciones.isEmpty() && !c.mensaje.isEmpty() ? QStringList{c.mensaje} : QStringList());
        }
    }
}

TEST_F(GeneracionPedidos, LaSeriePreguntadaSinCodigoYLaPrimeraEnModoSilencioso)
{
    Compras("SeriesPedidosC = 'SI'");
    Ejecutar(QStringLiteral("INSERT INTO SERIE (Codigo, NumeroDigitos, FormaPago) VALUES (3, 4, 5), (4, 4, 6)"));
    // Asked: the supplier's name in the question, the answer typed is the series.
    respuestas = {QStringLiteral("4")};
    Generar(QStringLiteral("CodigoArticulo=TORNILLO\r\nCantidad=1"));
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("Introduzca la Serie por Defecto para el Proveedor Proveedor")});
    EXPECT_EQ(numero, 4001);
    // A text typed as series is a series that does not exist.
    respuestas = {QStringLiteral("abc")};
    dialogos.clear();
    Generar(QStringLiteral("CodigoArticulo=TORNILLO\r\nCantidad=1"));
    EXPECT_EQ(numero, 0);
    // The question itself is text 0 and the error is text 1. Using value() gives an empty string,
    // and so a normal failure, if the second text never appears.
    EXPECT_EQ(Textos().value(1), QStringLiteral("¡ No existe la Serie !"));
    // Silent: the first series, without a question.
    nucleo->GradoSilencioProceso = QStringLiteral("Silenciosa");
    dialogos.clear();
    Generar(QStringLiteral("CodigoArticulo=TORNILLO\r\nCantidad=1"));
    nucleo->GradoSilencioProceso.clear();
    EXPECT_EQ(numero, 3001);
    EXPECT_EQ(Textos(), QStringList());
}

// The warning informs but does not stop anything: orders 6 and 7 are created with and without it.
// "Silencioso" is passed here as an option of the call, unlike the process-wide silence of the
// previous test.
TEST_F(GeneracionPedidos, ElAvisoDelProveedorNoHomologadoSalvoEnSilencio)
{
    Compras("AlertaAvisosHomologacion = 'SI'");
    Generar(QStringLiteral("CodigoProveedor=8\r\nCodigoArticulo=ARANDELA\r\nCantidad=1"));
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("¡Proveedor No Homologado!")});
    EXPECT_EQ(numero, 6);
    dialogos.clear();
    Generar(QStringLiteral("CodigoProveedor=8\r\nCodigoArticulo=ARANDELA\r\nCantidad=1"), QStringLiteral("Silencioso"));
    EXPECT_EQ(Textos(), QStringList());
    EXPECT_EQ(numero, 7);
    // An approved supplier is not warned.
    dialogos.clear();
    Generar(QStringLiteral("CodigoProveedor=7\r\nCodigoArticulo=ARANDELA\r\nCantidad=1"));
    EXPECT_EQ(Textos(), QStringList());
}

TEST_F(GeneracionPedidos, UnaLineaQueNoSePuedeGrabarNoDejaNadaDeSiYLaCabeceraQueda)
{
    const struct
    {
        QString datos;
    } casos[] = {
        {QStringLiteral("CodigoArticulo=TORNILLO\r\nCantidad=muchos")},
        {QStringLiteral("CodigoArticulo=TORNILLO\r\nCantidad=1\r\nFechaEntrega=mañana")},
    };
    int esperado = 6;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.datos.toStdString());
        dialogos.clear();
        Generar(c.datos);
        EXPECT_EQ(Textos(), QStringList{QStringLiteral("¡No ha sido posible grabar la línea del pedido!")});
        EXPECT_EQ(numero, esperado);
        EXPECT_EQ(linea, 0);
        EXPECT_EQ(Cabecera(esperado), QStringLiteral("7|Debidos|1|Previsto|Normal|2|2"));
        EXPECT_EQ(Lineas(esperado), QString());
        // Each failed line leaves its header behind, so the next case gets the following number.
        ++esperado;
    }
    // A price or a discount that is no number is left out.
    dialogos.clear();
    // A bad quantity is an error, but a bad price or discount is simply taken as not given. No
    // other source has a price for the article here, so price and amount end at 0 and the line is
    // still written.
    Generar(QStringLiteral("NumeroPedido=5\r\nCodigoArticulo=TORNILLO\r\nCantidad=2\r\nPrecio=caro\r\nDto1=x"));
    EXPECT_EQ(Textos(), QStringList());
    EXPECT_EQ(Lineas(5), QStringLiteral("1|TORNILLO|Tornillo|2|0|0|0|0|Pendiente|7|"));
}

TEST_F(GeneracionPedidos, UnaLineaDeOperacionDivideElPrecioPorLotesYArrancaSuParte)
{
    // The global production module is replaced so that the order service calls the recording
    // version. The new module has to be initialised by hand with ModuloDatosCreate, and the old
    // one is deleted before the global pointer is changed. The local pointer remains for reading
    // `partes` and setting `falla`.
    auto *produccion = new ProduccionConPartes(QCoreApplication::instance());
    produccion->ModuloDatosCreate(produccion);
    delete MDProduccion;
    MDProduccion = produccion;
    Ejecutar(QStringLiteral("INSERT INTO PROVEEDR (Codigo, Nombre, CodigoMoneda) VALUES (20, 'Cromados', 1)"));
    Ejecutar(QStringLiteral("INSERT INTO ORDEN (Numero, CodigoArticulo, CodigoRuta) VALUES (12, 'TORNILLO', 'R1')"));
    // The operation's rate of 60 is the price that the lots divide, and its description 'Cromado'
    // becomes that of the order line.
    Ejecutar(QStringLiteral("INSERT INTO OORDEN (NumeroOrden, NumeroSecuencia, NumeroOperacion, CodigoComponente, CodigoProceso, "
                            "TipoOperacion, Tarifa, Descripcion) VALUES (12, 2, 20, 'TORNILLO', '20', 'Externa', 60, 'Cromado')"));
    // The rate is divided by the number of lots, counting a partial lot as a whole one. For 10
    // units, lots of 4 need 3, so 60 / 3 = 20; lots of 5 need 2, so 30. A lot size of 0 means no
    // lots and leaves 60, which also avoids a division by zero.
    const struct
    {
        const char *lote;
        const char *precio;
    } casos[] = {{"4", "20"}, {"0", "60"}, {"5", "30"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.lote);
        Ejecutar(QStringLiteral("DELETE FROM LPEDIDOC"));
        produccion->partes.clear();
        dialogos.clear();
        Generar(QStringLiteral("NumeroPedido=5\r\nCodigoArticulo=OF:12/2\r\nCantidad=10\r\nCantidadLote=") + QLatin1String(c.lote));
        EXPECT_EQ(Textos(), QStringList());
        EXPECT_EQ(linea, 1);
        EXPECT_EQ(Tabla(QStringLiteral("SELECT Descripcion, Precio FROM LPEDIDOC WHERE NumeroPedido = 5")),
                  QStringLiteral("Cromado|") + QLatin1String(c.precio));
        // Exactly one report is requested per line, for worker 0 and the order and sequence taken
        // from "OF:12/2".
        EXPECT_EQ(produccion->partes, QStringList{QStringLiteral("0|12|2|Iniciar Operacion")});
    }
    // The report fails after the line was posted: the line goes with it.
    Ejecutar(QStringLiteral("DELETE FROM LPEDIDOC"));
    // The line and its report form one unit of work: an order line for an operation that was never
    // started must not remain. The user sees the same message as for any line that cannot be
    // posted.
    produccion->falla = true;
    dialogos.clear();
    Generar(QStringLiteral("NumeroPedido=5\r\nCodigoArticulo=OF:12/2\r\nCantidad=10"));
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("¡No ha sido posible grabar la línea del pedido!")});
    EXPECT_EQ(linea, 0);
    EXPECT_EQ(Lineas(5), QString());
}

// With the production module itself, the operation line's starting report is written and
// posted with the line.
TEST_F(GeneracionPedidos, UnaLineaDeOperacionEscribeElParteDeInicioDeLaOperacion)
{
    // The real module writes the report this time, so the tables it works with have to exist
    // besides those of the fixture.
    CrearTablas({QStringLiteral("PARTE"), QStringLiteral("CORDEN"), QStringLiteral("PARTMAT"), QStringLiteral("ORDEN")});
    Ejecutar(QStringLiteral("INSERT INTO PROVEEDR (Codigo, Nombre, CodigoMoneda) VALUES (20, 'Cromados', 1)"));
    Ejecutar(QStringLiteral("INSERT INTO OORDEN (NumeroOrden, NumeroSecuencia, NumeroOperacion, CodigoComponente, CodigoProceso, "
                            "TipoOperacion, Tarifa) VALUES (12, 2, 20, 'TORNILLO', '20', 'Externa', 60)"));
    Generar(QStringLiteral("CodigoArticulo=OF:12/2\r\nCantidad=10"));
    EXPECT_EQ(Textos(), QStringList());
    EXPECT_EQ(numero, 6);
    EXPECT_EQ(Tabla(QStringLiteral("SELECT CodigoArticulo FROM LPEDIDOC WHERE NumeroPedido = 6")), QStringLiteral("OF:12/2"));
    // The reference gives order 12 and sequence 2, while component and operation number are copied
    // from the OORDEN row. Finding the row after the call shows that the report was committed
    // together with the line.
    EXPECT_EQ(Tabla(QStringLiteral("SELECT CodigoOperario, NumeroOrden, NumeroSecuencia, GradoAvance, CodigoComponente, "
                                   "NumeroOperacion FROM PARTE")),
              QStringLiteral("0|12|2|1|TORNILLO|20"));
}

TEST_F(GeneracionPedidos, LaFormaDeUnArgumentoYLaDeUnProveedorConVariosArticulos)
{
    // The one-argument form returns the order number directly and gives 0 on failure, without
    // reporting which line was added.
    EXPECT_EQ(MDCompras->GeneraPedidoCompras(QStringLiteral("CodigoArticulo=TORNILLO\r\nCantidad=1")), 6);
    EXPECT_EQ(MDCompras->GeneraPedidoCompras(QStringLiteral("CodigoProveedor=99")), 0);
    dialogos.clear();
    // Articles are separated by "·" and their fields by a bar: the first is the code and the third
    // the quantity, with a decimal comma. The order is number 7 because the failed call before it
    // used up no number.
    const int pedido = MDCompras->GeneraPedidoCompras(7, 0, QStringLiteral("REF-1"),
                                                      QStringLiteral("TORNILLO|x|2·TUERCA|x|3·ARANDELA|x|4,5"), QString());
    EXPECT_EQ(pedido, 7);
    EXPECT_EQ(Tabla(QStringLiteral("SELECT NuestroPedido, CodigoProveedor FROM PEDIDOC WHERE NumeroPedido = 7")),
              QStringLiteral("REF-1|7"));
    // The lines keep the order of the list and are numbered from 1, all within the one order.
    EXPECT_EQ(Tabla(QStringLiteral("SELECT Linea, CodigoArticulo, Cantidad FROM LPEDIDOC WHERE NumeroPedido = 7 ORDER BY Linea")),
              QStringLiteral("1|TORNILLO|2\n2|TUERCA|3\n3|ARANDELA|4,5"));
}
