// The purchasing data module: its default parameters, the numbering of orders and material
// requests, order totals, the states of orders and lines, and the carriage rates.
#include "ComprasPrueba.h"

#include "purchasing/CcommodX.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMQuery.h"
#include "genew/dialogos/Genevdet.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/Panel.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "platform/db/Field.h"

#include <cstring>

namespace {

// Exercises the purchasing data module against a test database, and its parser of order totals
// without one. The fixture tests prepare rows with SQL, call MDCompras or MDAlmacen, and compare
// the returned values or the rows read back. PedidoDePrueba supplies order 12, on which the
// numbering, totals, states and receipts are built. Messages raised on the way are collected in
// dialogos, so an empty list means a silent run, and responder decides the answer to a question.
// The TotalesPedido tests hand text straight to the static LeerTotalesPedido.
TEST_F(Compras, UnaEmpresaSinParametrosRecibeLosValoresPorDefecto)
{
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM PARACCOM")), "1");
    EXPECT_EQ(Valor(QStringLiteral("SELECT IdRegistro, TipoPortes, SituacionPedido, TipoPedido, CfgDescripcionPedidoC, "
                                   "CfgDescripcionEntrada, CfgDescripcionFacturaC, SeriesSolicitudes, SeriesPedidosC, "
                                   "AlertaAvisosHomologacion FROM PARACCOM")),
              "1|Pagados|Pendiente|Normal|Descripcion+DescripcionAmpliada|Descripcion+DescripcionAmpliada|"
              "Descripcion+DescripcionAmpliada|NO|NO|NO");
    // A second creation finds the row and writes nothing.
    Crear();
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM PARACCOM")), "1");
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(Compras, NumeracionDePedidosYSolicitudesPorSerie)
{
    PedidoDePrueba();
    // Orders and requests must number alike, so both run the same cases: the member pointer picks
    // the method, and the three names pick the table, its number column and the PARACCOM field
    // that switches series on.
    struct Documento
    {
        const char *tabla, *campo, *parametro;
        int (TMDCompras::*nuevo)(int);
    };
    const Documento documentos[] = {
        {"PEDIDOC", "NumeroPedido", "SeriesPedidosC", &TMDCompras::NuevoNumeroPedido},
        {"SOLIMAT", "NumeroSolicitud", "SeriesSolicitudes", &TMDCompras::NuevoNumeroSolicitud},
    };
    struct Caso
    {
        const char *series;
        int codigo, digitos;
        QList<int> numeros;
        int esperado;
    };
    // Without series the next number is the highest plus one, or 1 in an empty table. With series
    // it starts with the code: 12 at 6 digits looks from 120000 to 129999, so 130001 is ignored
    // and 120009 leads to 120010. Lengths 3 and 12 both yield nine-digit numbers, such as
    // 120000001. A code longer than the length is cut: 12345 at 4 digits becomes 1234, and the
    // first number is 1235.
    const Caso casos[] = {
        {"NO", 12, 6, {}, 1},
        {"NO", 0, 6, {120005}, 120006},
        {"SI", 12, 6, {120005, 120009, 130001}, 120010},
        {"SI", 12, 3, {120005}, 120000001},
        {"SI", 12, 12, {120000002, 129999999, 7}, 130000000},
        {"SI", 12345, 4, {}, 1235},
        {"SI", 12, 6, {129999}, 130000},
    };
    for (const Documento &d : documentos) {
        for (const Caso &c : casos) {
            SCOPED_TRACE(QStringLiteral("%1 %2 %3 %4").arg(QLatin1String(d.tabla), QLatin1String(c.series)).arg(c.codigo).arg(c.digitos).toStdString());
            Ejecutar(QStringLiteral("DELETE FROM %1").arg(QLatin1String(d.tabla)));
            for (int n : c.numeros)
                Ejecutar(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(QLatin1String(d.tabla), QLatin1String(d.campo)).arg(n));
            // Only the case's own series is left in the table, so series 99, asked for after the
            // loop, cannot exist.
            Ejecutar(QStringLiteral("DELETE FROM SERIE"));
            Ejecutar(QStringLiteral("INSERT INTO SERIE (Codigo, NumeroDigitos) VALUES (%1, %2)").arg(c.codigo).arg(c.digitos));
            // The last case leaves this switch on 'SI', which the check of the unknown series
            // after the loop runs under.
            Ejecutar(QStringLiteral("UPDATE PARACCOM SET %1 = '%2'").arg(QLatin1String(d.parametro), QLatin1String(c.series)));
            // Asking for a number does not reserve it: no document is inserted here, so the second
            // call below must give the same answer.
            EXPECT_EQ((MDCompras->*d.nuevo)(c.codigo), c.esperado);
            // Inside a unit of work the same number, read under the table's update lock.
            ASSERT_TRUE(nucleo->IniciarTransaccion());
            EXPECT_EQ((MDCompras->*d.nuevo)(c.codigo), c.esperado);
            ASSERT_TRUE(nucleo->FinalizarTransaccion());
        }
        // A series that does not exist gives no number.
        EXPECT_EQ((MDCompras->*d.nuevo)(99), -1);
    }
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(Compras, TotalesDelPedidoLeidosDelServidor)
{
    PedidoDePrueba();
    struct Caso
    {
        const char *opciones;
        double subtotal, base1, iva1, base2, iva2, total;
    };
    // The first row is 130 at 21% (27.3) plus 50 at 10% (5), which makes 212.3. Leaving out
    // cancelled lines takes 30 from the 21% group only. In base currency each amount is multiplied
    // by 1.2, so 180 becomes 216 and 212.3 becomes 254.76, while the percentages stay as they are.
    const Caso casos[] = {
        {"", 180, 130, 27.3, 50, 5, 212.3},
        {"ExcluirAnulados", 150, 100, 21, 50, 5, 176},
        {"EnMonedaBase", 216, 156, 32.76, 60, 6, 254.76},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.opciones);
        TTotalesPedidoC t;
        MDCompras->CalculaTotalesPedido(12, QString::fromLatin1(c.opciones), t);
        EXPECT_DOUBLE_EQ(t.Subtotal, c.subtotal);
        EXPECT_DOUBLE_EQ(t.BaseImponibleIVA[0], c.base1);
        EXPECT_DOUBLE_EQ(t.PorcentajeIVA[0], 21);
        EXPECT_DOUBLE_EQ(t.ImporteIVA[0], c.iva1);
        EXPECT_DOUBLE_EQ(t.BaseImponibleIVA[1], c.base2);
        EXPECT_DOUBLE_EQ(t.PorcentajeIVA[1], 10);
        EXPECT_DOUBLE_EQ(t.ImporteIVA[1], c.iva2);
        EXPECT_DOUBLE_EQ(t.BaseImponible, c.base1 + c.base2);
        EXPECT_DOUBLE_EQ(t.TotalPedido, c.total);
    }
    TTotalesPedidoC base;
    // The overload with a flag must agree with the "EnMonedaBase" option of the text version.
    MDCompras->CalculaTotalesPedido(12, true, base);
    EXPECT_DOUBLE_EQ(base.TotalPedido, 254.76);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(Compras, TotalesDelPedidoCeroSinSentencia)
{
    PedidoDePrueba();
    TTotalesPedidoC t;
    MDCompras->CalculaTotalesPedido(12, QString(), t);
    // The totals must be non-zero before the next call; otherwise the zeros checked below could be
    // left over from construction and would not show that order 0 clears the structure.
    ASSERT_NE(t.TotalPedido, 0);
    // Without the order tables any statement would fail with a message: order 0 runs none.
    Ejecutar(QStringLiteral("DROP TABLE LPEDIDOC"));
    MDCompras->CalculaTotalesPedido(0, QString(), t);
    // The structure is walked as a row of doubles, which needs ImporteDtoComercial to be its first
    // field and every field to be a double. The size check stops the build when a field is added
    // or removed, so that the 59 in this loop and in the parser test is revised too.
    const double *campos = &t.ImporteDtoComercial;
    static_assert(sizeof(TTotalesPedidoC) == 59 * sizeof(double));
    for (int i = 0; i < 59; ++i) EXPECT_EQ(campos[i], 0) << i;
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(Compras, TotalesDeVariosPedidosEnUnaSentencia)
{
    PedidoDePrueba();
    // Order 0 is pending and has a line, so only its number can keep it out of the result; order
    // 14 is kept out by its state.
    Ejecutar(QStringLiteral("INSERT INTO PEDIDOC (NumeroPedido, CodigoProveedor, CodigoMoneda, Cambio, Estado) "
                            "VALUES (13, 7, 1, 2, 'Pendiente'), (0, 7, 1, 1, 'Pendiente'), (14, 7, 1, 1, 'Terminado')"));
    Ejecutar(QStringLiteral("INSERT INTO LPEDIDOC (NumeroPedido, Linea, Cantidad, Precio, Importe, PorcentajeIVA, "
                            "PorcentajeRgo, Estado) VALUES (13, 1, 1, 40, 40, 10, 0, 'Pendiente'), "
                            "(0, 1, 1, 5, 5, 21, 0, 'Pendiente')"));
    // The caller supplies the FROM and WHERE parts, and the next argument names the order number
    // within them, so the alias P has to match in both.
    const QString origen = QStringLiteral(" FROM PEDIDOC P WHERE Estado IN ('Pendiente')");
    for (const bool enBase : {false, true}) {
        SCOPED_TRACE(enBase);
        const QHash<int, TTotalesPedidoC> todos = MDCompras->CalculaTotalesPedidos(origen, QStringLiteral("P.NumeroPedido"), enBase);
        // Order 0 is never valued; the finished order is not among the rows.
        EXPECT_EQ(todos.size(), 2);
        for (const int pedido : {12, 13}) {
            ASSERT_TRUE(todos.contains(pedido)) << pedido;
            TTotalesPedidoC uno;
            MDCompras->CalculaTotalesPedido(pedido, enBase, uno);
            // Two structures full of zeros would also compare equal, so a real total is required
            // first.
            ASSERT_NE(uno.TotalPedido, 0);
            const TTotalesPedidoC juntos = todos.value(pedido);
            // Comparing bytes is stricter than comparing values with a tolerance: valuing many
            // orders together must give exactly the doubles that valuing one gives. It works
            // because the structure holds doubles alone and has no padding.
            EXPECT_EQ(std::memcmp(&uno, &juntos, sizeof uno), 0) << pedido;
        }
    }
    // Order 13 has one line of 40 at 10%, which is 44, and its exchange rate of 2 makes 88.
    EXPECT_DOUBLE_EQ(MDCompras->CalculaTotalesPedidos(origen, QStringLiteral("P.NumeroPedido"), true).value(13).TotalPedido, 88);
    // A statement that cannot run values nothing, silently: each order is then asked for alone.
    EXPECT_TRUE(MDCompras->CalculaTotalesPedidos(QStringLiteral(" FROM NOEXISTE P"), QStringLiteral("P.NumeroPedido"), false)
                    .isEmpty());
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

// The answer's names are found in any case, the first line of a name counts, and the groups
// are numbered 1 to 10 without leading zeros.
TEST(TotalesPedido, NombresDeLaRespuesta)
{
    // Group n is stored at index n - 1, so BaseImponible2 fills element 1 with 5 and the later 9
    // is ignored. Endings 02, 11 and 0 match no group, nor does PorcentajeIVA without a number,
    // whereas BaseImponible without one is a field of its own. The line "TotalPedido" has no
    // equals sign and does not count as the first of its name, so 12.5 is still read.
    const TTotalesPedidoC t = TMDCompras::LeerTotalesPedido(
        QStringLiteral("baseimponible2=5\r\nBASEIMPONIBLE2=9\r\nBaseImponible02=7\r\nBaseImponible11=3\r\n"
                       "BaseImponible10=4\r\nbaseimponible=8\r\nBaseImponibleRgoFinanciacion=6\r\nIMPORTERGO1=2\r\n"
                       "ImporteRgo0=1\r\nPorcentajeIVA=3\r\n=4\r\nTotalPedido\r\ntotalpedido=12.5"));
    TTotalesPedidoC esperado;
    esperado.BaseImponibleIVA[1] = 5;
    esperado.BaseImponibleIVA[9] = 4;
    esperado.BaseImponible = 8;
    esperado.BaseImponibleRgoFinanciacion = 6;
    esperado.ImporteRgo[0] = 2;
    esperado.TotalPedido = 12.5;
    const double *leidos = &t.ImporteDtoComercial;
    const double *esperados = &esperado.ImporteDtoComercial;
    // All the fields are compared, so a rejected name that landed in some other field would show
    // up here.
    for (int i = 0; i < 59; ++i) EXPECT_EQ(leidos[i], esperados[i]) << i;
}

// Every writing of a value reads as ConvertirTextoEnReal reads it with a decimal point.
TEST(TotalesPedido, ValoresComoLosLeeLaConversion)
{
    // The list includes malformed texts such as "--1" and "1.2.3". Their expected value is
    // whatever the conversion returns, so the two readers have to agree on bad input as well, down
    // to the last bit.
    for (const char *valor : {"0", "-0.5", "12.", ".5", "1e3", " 7", "7 ", "0.1", "123456789.123456789", "-", "--1", "1-",
                              "1.2.3", "2,5", "0.30000000000000004", "99999999999999999999999", "-12.50000000", "+3"}) {
        SCOPED_TRACE(valor);
        const QString texto = QString::fromLatin1(valor);
        EXPECT_EQ(TMDCompras::LeerTotalesPedido(QStringLiteral("Subtotal=") + texto).Subtotal,
                  ConvertirTextoEnReal(texto, QStringLiteral("PuntoDecimal")));
    }
}

TEST(TotalesPedido, UnaRespuestaIncompletaLeeCero)
{
    // Text that is no number, "abc" or "1e", reads as 0, and the comma in "1,234.5" is skipped as
    // a thousands separator. Unknown names are ignored and absent ones stay at 0.
    const TTotalesPedidoC t = TMDCompras::LeerTotalesPedido(
        QStringLiteral("Subtotal=abc\r\nTotalPedido=1,234.5\r\nImporteIVA3=1e\r\nPorcentajeIVA2=21\r\nOtro=7"));
    EXPECT_EQ(t.Subtotal, 0);
    EXPECT_EQ(t.TotalPedido, 1234.5);
    EXPECT_EQ(t.ImporteIVA[2], 0);
    EXPECT_EQ(t.PorcentajeIVA[1], 21);
    EXPECT_EQ(t.BaseImponible, 0);
    EXPECT_EQ(TMDCompras::LeerTotalesPedido(QString()).TotalPedido, 0);
}

TEST_F(Compras, EstadoDeLaLineaTrasUnaRecepcion)
{
    PedidoDePrueba();
    auto estado = [&](int linea) {
        return Valor(QStringLiteral("SELECT Estado FROM LPEDIDOC WHERE NumeroPedido = 12 AND Linea = %1").arg(linea));
    };
    // Line 1 received in full: "Terminado", and the header follows its lines.
    Ejecutar(QStringLiteral("INSERT INTO LENTRADA (NumeroRegistro, Linea, Cantidad, NumeroPedido, LineaPedido) VALUES (1, 1, 10, 12, 1)"));
    // The method takes the received quantity from LENTRADA, so the receipt has to be stored before
    // the call.
    MDCompras->ActualizarSituacionPedido(12, 1);
    EXPECT_EQ(estado(1), "Terminado");
    EXPECT_TRUE(dialogos.isEmpty());
    // Less than ordered on a finished line asks; the default answer changes nothing.
    Ejecutar(QStringLiteral("UPDATE LENTRADA SET Cantidad = 4"));
    MDCompras->ActualizarSituacionPedido(12, 1);
    EXPECT_EQ(estado(1), "Terminado");
    // This stops the test when nothing was asked, because the next check reads the first element
    // of the list.
    ASSERT_EQ(dialogos.size(), 1);
    EXPECT_TRUE(dialogos.first().endsWith(QStringLiteral("Por la modificación de la cantidad del albarán la Línea 1 del Pedido 12 "
                                                         "que estaba en Terminado pasa a Pendiente ¿Desea continuar?")))
        << dialogos.first().toStdString();
    // From here on each question is answered with yes, so the same call as before now carries the
    // change through.
    responder = [](TfGENEMENS &) { return int(TfGENEMENS::mrYes); };
    MDCompras->ActualizarSituacionPedido(12, 1);
    EXPECT_EQ(estado(1), "Pendiente");
    // A planned line never changes.
    Ejecutar(QStringLiteral("UPDATE LPEDIDOC SET Estado = 'Previsto' WHERE Linea = 2"));
    Ejecutar(QStringLiteral("INSERT INTO LENTRADA (NumeroRegistro, Linea, Cantidad, NumeroPedido, LineaPedido) VALUES (1, 2, 5, 12, 2)"));
    MDCompras->ActualizarSituacionPedido(12, 2);
    EXPECT_EQ(estado(2), "Previsto");
}

TEST_F(Compras, EstadoDelPedidoYLineaPendiente)
{
    PedidoDePrueba();
    Ejecutar(QStringLiteral("UPDATE LPEDIDOC SET Estado = 'Terminado'"));
    EXPECT_TRUE(MDCompras->AsignaEstadoPedido(12));
    EXPECT_EQ(Valor(QStringLiteral("SELECT Estado FROM PEDIDOC WHERE NumeroPedido = 12")), "Terminado");
    EXPECT_FALSE(MDCompras->AsignaEstadoPedido(13));
    EXPECT_TRUE(MDCompras->AsignaEstadoPendienteLPedido(12, 2));
    EXPECT_EQ(Valor(QStringLiteral("SELECT Estado FROM LPEDIDOC WHERE NumeroPedido = 12 AND Linea = 2")), "Pendiente");
    EXPECT_TRUE(MDCompras->AsignaEstadoPendienteLPedido(12, 9));
    EXPECT_FALSE(MDCompras->EsPedidoPrevistoComputable(12, 0));
    // An order that is not found, and order 0, count as computable; the existing order 12 does
    // not.
    EXPECT_TRUE(MDCompras->EsPedidoPrevistoComputable(44, 0));
    EXPECT_TRUE(MDCompras->EsPedidoPrevistoComputable(0, 0));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(Compras, CantidadesRecibidasDelAlmacen)
{
    PedidoDePrueba();
    Ejecutar(QStringLiteral("INSERT INTO LENTRADA (NumeroRegistro, Linea, Cantidad, NumeroPedido, LineaPedido) VALUES (1, 1, 2.5, 12, 1)"));
    Ejecutar(QStringLiteral("INSERT INTO LENTRADA (NumeroRegistro, Linea, Cantidad, NumeroPedido, LineaPedido) VALUES (2, 1, 4, 12, 1)"));
    // Receipts of the same order line are added up across entries: 2.5 + 4 = 6.5, which leaves 3.5
    // of the 10 ordered.
    EXPECT_DOUBLE_EQ(MDAlmacen->CantidadRecibidaPedido(12, 1), 6.5);
    EXPECT_DOUBLE_EQ(MDAlmacen->CantidadPteRecibirPedido(12, 1), 3.5);
    EXPECT_DOUBLE_EQ(MDAlmacen->CantidadPteRecibirPedido(12, 3), 0);
}

TEST_F(Compras, IVAYRecargoDePortesSegunModalidad)
{
    PedidoDePrueba();
    // The rates are held by VAT type, and the parameter row below names type 2 for carriage on
    // purchases, so both values must sit at index 2.
    ModuloDatos->PorcentajeIVA[2] = 21;
    ModuloDatos->PorcentajeRgo[2] = 5.2;
    Ejecutar(QStringLiteral("DELETE FROM PARAGENE"));
    Ejecutar(QStringLiteral("INSERT INTO PARAGENE (IdRegistro, TipoIVAPortesCompra) VALUES (1, 2)"));
    // The row was replaced by SQL behind the open table, which has to be read again before the
    // module can see type 2.
    TModuloDatos::RefrescarTabla(ModuloDatos->ParamGenerales);
    struct Caso
    {
        const char *modalidad;
        double iva, rgo;
    };
    // The supplier's mode decides which rates apply: the surcharge needs "+Rgo", and both rates
    // are 0 for "Sin IVA" or an empty mode.
    const Caso casos[] = {{"Normal", 21, 0}, {"Normal+Rgo", 21, 5.2}, {"Alternativo+Rgo", 21, 5.2}, {"Sin IVA", 0, 0}, {"", 0, 0}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.modalidad);
        Ejecutar(QStringLiteral("UPDATE PROVEEDR SET ModalidadIVA = '%1' WHERE Codigo = 7").arg(QLatin1String(c.modalidad)));
        EXPECT_DOUBLE_EQ(MDCompras->PorcentajeIVAPortes(7), c.iva);
        EXPECT_DOUBLE_EQ(MDCompras->PorcentajeRgoPortes(7), c.rgo);
    }
    EXPECT_EQ(MDCompras->PorcentajeIVAPortes(99), 0);
}

TEST_F(Compras, DetalleDeLasRecepcionesDeUnaLinea)
{
    PedidoDePrueba();
    Ejecutar(QStringLiteral("INSERT INTO ENTRADA (NumeroRegistro, Fecha) VALUES (1, '2026-03-01'), (2, '2026-03-05')"));
    Ejecutar(QStringLiteral("INSERT INTO LENTRADA (NumeroRegistro, Linea, Cantidad, NumeroPedido, LineaPedido, NumeroLote) "
                            "VALUES (1, 1, 2.5, 12, 3, 'L1'), (2, 1, 4, 12, 3, 'L2'), (2, 2, 9, 12, 1, 'L3')"));
    QString titulo, totales;
    QStringList columnas;
    int filas = 0;
    // This hook takes the user's place: it copies what the form shows while the form still exists,
    // then sets a result so that the modal call can return.
    TForm::AlMostrarModal() = [&](TForm &f) {
        auto &d = static_cast<TfGENEVDET &>(f);
        titulo = d.windowTitle();
        for (int i = 0; i < d.DBGrid1->Columns().Count(); ++i) {
            TColumn *c = d.DBGrid1->Columns()[i];
            columnas << QStringLiteral("%1 %2 %3").arg(c->Title().Caption(), c->FieldName()).arg(c->Width());
        }
        totales = d.PanelTotales->Caption();
        filas = d.QueryDetalle->RecordCount();
        f.SetModalResult(TModalResult::mrOk);
    };
    MDCompras->VerDetalleCantidadRecibida(12, 3);
    // The hook holds references to this test's local variables, so it must not outlive them and be
    // called by a later form.
    TForm::AlMostrarModal() = nullptr;
    EXPECT_EQ(titulo, QStringLiteral("Detalle de Recepciones del Pedido/Línea: 12/3"));
    EXPECT_EQ(columnas, (QStringList{QStringLiteral("N.Registro NumeroRegistro 53"), QStringLiteral("Línea Linea 33"),
                                      QStringLiteral("Fecha Fecha 53"), QStringLiteral("AL CodigoAlmacenEntrada 17"),
                                      QStringLiteral("Cantidad Cantidad 47"), QStringLiteral("Lote NumeroLote 77"),
                                      QStringLiteral("N.Factura NumeroFactura 51"), QStringLiteral("Versión Version 40")}));
    EXPECT_EQ(filas, 2);
    EXPECT_TRUE(totales.startsWith(QStringLiteral("Total Cantidad: 6,5"))) << totales.toStdString();
    EXPECT_TRUE(totales.endsWith(QStringLiteral("  ")));
    // The form is removed by a deferred deletion. No event loop runs here, so the pending deletion
    // is delivered by hand before the global pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(fGENEVDET, nullptr);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(Compras, DestinosContablesDeUnaRecepcion)
{
    PedidoDePrueba();
    Ejecutar(QStringLiteral("INSERT INTO ENTRADA (NumeroRegistro, DestinoContable, DestinoContable2) VALUES (5, 'D1', 'D2')"));
    Ejecutar(QStringLiteral("INSERT INTO LENTRADA (NumeroRegistro, Linea, DestinoContable) VALUES (5, 1, 'L1')"));
    // The key is entry/line. The line's own L1 replaces the header's D1, and the second
    // destination, which the line lacks, comes from the header.
    EXPECT_EQ(MDCompras->GetDestinosContables(QStringLiteral("LENTRADA"), QStringLiteral("5/1")), "L1,D2");
    EXPECT_EQ(MDCompras->GetDestinosContables(QStringLiteral("ENTRADA"), QStringLiteral("5/1")), "D1,D2");
    EXPECT_EQ(MDCompras->GetDestinosContables(QStringLiteral("OTRA"), QStringLiteral("5")), "");
    // The key is taken as a value and not as SQL, so it matches no entry and two empty
    // destinations are joined by the comma.
    EXPECT_EQ(MDCompras->GetDestinosContables(QStringLiteral("ENTRADA"), QStringLiteral("5' OR '1'='1")), ",");
}

} // namespace

namespace {

TEST(ComprasExt, NingunMetodoImplementado)
{
    for (const char *m : {"GeneraPedidoCompras", "CalcularVencimientosFactura", "EnviarPedidoPorEMail",
                          "AsignaEstadoSolicitudMaterial", "PostprocesarEntrada", ""})
        EXPECT_FALSE(TMDComprasExt::MetodoExtImplementado(QString::fromLatin1(m))) << m;
    TMDComprasExt ext;
    // The starting values 5 and 6 show that the call itself sets both output arguments to 0.
    int pedido = 5, linea = 6;
    ext.GeneraPedidoCompras(QString(), pedido, linea);
    EXPECT_EQ(pedido, 0);
    EXPECT_EQ(linea, 0);
    // With no extension in place the default answer is success, and text results are empty.
    EXPECT_TRUE(ext.AsignaEstadoSolicitudMaterial(1));
    EXPECT_EQ(ext.PostprocesarEntrada(1, QString()), "");
}


} // namespace
