// The purchase invoicing run over sixty goods receipts, one call per receipt with the
// supplier's number and date typed, on the embedded engine and on a PostgreSQL site: every row
// it writes (invoices, book rows, marked lines, bills) and every message are the ones kept in
// esperados/FacturacionSesentaEntradas.txt; a receipt whose unit of work fails leaves the
// receipts before it invoiced and nothing of itself.
#include "FacturacionComprasPrueba.h"

#include "../genew/EnCadaMotorPrueba.h"
#include "tests/support/CarpetaFuentesPrueba.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {

constexpr int kEntradas = 60;
// The receipt whose typed invoice date is refused.
constexpr int kEntradaRechazada = 17;
// The receipt whose unit of work fails in the failure case.
constexpr int kEntradaFallida = 31;

class FacturacionEntradasSeguidas : public EnCadaMotorConDatos<FacturacionCompras>
{
protected:
    void SetUp() override
    {
        EnCadaMotorConDatos<FacturacionCompras>::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Datos();
        dialogos.clear();
    }

    // Suppliers 7 (national) and 8 (with the equivalence surcharge, paid in three bills by
    // form 2), the dollar at 1,1 on every fifth receipt, commercial and prompt-payment
    // discounts of 2,5 % on some, and three lines each: 12,5 units at 3,35 less 2,5 % at 21 %,
    // 4 at 7,15 at 10 % and a return of 2,50 at 21 %.
    void Datos()
    {
        Ejecutar(QStringLiteral("INSERT INTO MONEDA (Codigo, Descripcion, Decimales, Cambio) VALUES (2, 'Dólar', 2, 1.1)"));
        Ejecutar(QStringLiteral("INSERT INTO PROVEEDR (Codigo, Nombre, RazonSocial, CIF, CuentaContable, Origen, CodigoBancoPago) "
                                "VALUES (8, 'Almacenes ''Ocho''', 'Almacenes Ocho S.L.', 'B12345674', '4000000008', 'Nacional', 0)"));
        Ejecutar(QStringLiteral("INSERT INTO CUENTA (Codigo, Titulo, HaceIvaCaja) VALUES ('4000000008', 'Almacenes', 'NO')"));
        Ejecutar(QStringLiteral("INSERT INTO FPAGO (Codigo, Descripcion, NumeroEfectos, DiasPrimero, DiasCadencia, DiasNaturales, "
                                "AFavorLibrado, DomiciliacionFactura, SituacionEfectoPago) "
                                "VALUES (2, 'Recibo', 3, 15, 30, 'NO', 'NO', 'NO', 'Iniciativa Propia')"));
        for (int i = 1; i <= kEntradas; ++i) {
            const int proveedor = i % 3 == 0 ? 8 : 7;
            const bool dolares = i % 5 == 0;
            Ejecutar(QStringLiteral("INSERT INTO ENTRADA (NumeroRegistro, Fecha, CodigoProveedor, CodigoMoneda, Cambio, CodigoFPago, "
                                    "DtoPPago, RgoFinanciacion, DtoComercial, DtoEspecial, ImporteEmbalaje, ImportePortes, "
                                    "TipoPortes, PorcentajeIVAPortes, PorcentajeRgoPortes, ImporteAnticipo) "
                                    "VALUES (%1, '2026-03-%2', %3, %4, %5, %6, %7, 0, %8, 0, 0, 0, 'Pagados', 0, 0, 0)")
                         .arg(i)
                         .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                         .arg(proveedor)
                         .arg(dolares ? 2 : 1)
                         .arg(dolares ? QStringLiteral("1.1") : QStringLiteral("1"))
                         .arg(proveedor == 8 ? 2 : 1)
                         .arg(i % 4 == 2 ? QStringLiteral("2.5") : QStringLiteral("0"))
                         .arg(i % 6 == 1 ? QStringLiteral("2.5") : QStringLiteral("0")));
            const QString rgo21 = proveedor == 8 ? QStringLiteral("5.2") : QStringLiteral("0");
            const QString rgo10 = proveedor == 8 ? QStringLiteral("1.4") : QStringLiteral("0");
            const auto linea = [&](int numero, const char *articulo, const char *descripcion, const char *cantidad, const char *precio,
                                   const char *dto, const char *importe, const char *iva, const QString &rgo) {
                Ejecutar(QStringLiteral("INSERT INTO LENTRADA (NumeroRegistro, Linea, CodigoProveedor, CodigoArticulo, Descripcion, "
                                        "Cantidad, Precio, Dto1, Importe, PorcentajeIVA, PorcentajeRgo) "
                                        "VALUES (%1, %2, %3, '%4', '%5', %6, %7, %8, %9, %10, %11)")
                             .arg(i)
                             .arg(numero)
                             .arg(proveedor)
                             .arg(QLatin1String(articulo), QString::fromUtf8(descripcion), QLatin1String(cantidad),
                                  QLatin1String(precio), QLatin1String(dto), QLatin1String(importe), QLatin1String(iva), rgo));
            };
            linea(1, "A", "Tornillo ''M8''", "12.5", "3.35", "2.5", "40.83", "21", rgo21);
            linea(2, "B", "Tuerca", "4", "7.15", "0", "28.6", "10", rgo10);
            linea(3, "A", "Devolución", "-1", "2.5", "0", "-2.5", "21", rgo21);
        }
    }

    // The receipts 1 to Hasta invoiced in turn, each with the supplier's number "P-<receipt>"
    // and a date of March typed; the answers "receipt|invoice". Stops after the first receipt
    // that fails when Parar.
    QStringList FacturarEntradas(int Hasta, bool Parar)
    {
        QStringList obtenidas;
        for (int registro = 1; registro <= Hasta; ++registro) {
            const QString fecha = registro == kEntradaRechazada ? QStringLiteral("31/02/2026")
                                                                : QStringLiteral("%1/03/2026").arg(2 + registro % 27, 2, 10, QLatin1Char('0'));
            const QString factura = Facturar(QStringLiteral("P-%1").arg(registro), fecha, registro);
            obtenidas << QStringLiteral("%1|%2").arg(registro).arg(factura);
            if (Parar && factura.isEmpty() && registro != kEntradaRechazada) break;
        }
        return obtenidas;
    }

    // The rows the run writes, by table, in key order; dates as text of the SQL format.
    QStringList Escrito()
    {
        QStringList filas;
        const auto seccion = [&](const QString &nombre, const QString &sql) {
            filas << QStringLiteral("[%1]").arg(nombre);
            filas << Filas(nucleo->Database, sql);
        };
        seccion(QStringLiteral("FACTURAC"),
                QStringLiteral("SELECT CodigoProveedor, NumeroFactura, CONVERT(VARCHAR(10), Fecha, 121), CodigoFPago, CodigoMoneda, "
                               "Cambio, Ejercicio, NumeroDocumento, EmpresaContable, Contabilizada, Nombre, RazonSocial, CIF, Origen, "
                               "ImporteBruto, DtoPPago, ImporteDtoPPago, DtoComercial, ImporteDtoComercial, BaseImponible1, "
                               "BaseImponible2, BaseImponible3, PorcentajeIVA1, PorcentajeIVA2, PorcentajeIVA3, ImporteIVA1, "
                               "ImporteIVA2, ImporteIVA3, PorcentajeRgo1, PorcentajeRgo2, PorcentajeRgo3, ImporteRgo1, ImporteRgo2, "
                               "ImporteRgo3, TotalFactura, ImporteAnticipo, ImporteRetencionIRPF, OrigenImputacion, Anticipo "
                               "FROM FACTURAC ORDER BY CodigoProveedor, NumeroFactura"));
        seccion(QStringLiteral("RECIBIDA"),
                QStringLiteral("SELECT Ejercicio, NumeroDocumento, CONVERT(VARCHAR(10), Fecha, 121), "
                               "CONVERT(VARCHAR(10), FechaOperacion, 121), NumeroFactura, CodigoCuenta, Nombre, CIF, Origen, IvaCaja, "
                               "Anticipo, CodigoMoneda, Cambio, BaseImponible1, BaseImponible2, BaseImponible3, PorcentajeIVA1, "
                               "PorcentajeIVA2, ImporteIVA1, ImporteIVA2, PorcentajeRgo1, PorcentajeRgo2, ImporteRgo1, ImporteRgo2, "
                               "BaseCompras1, BaseCompras2, BaseDeducible1, BaseDeducible2, ClaveTipoFactura, CausaExencion "
                               "FROM RECIBIDA ORDER BY Ejercicio, NumeroDocumento"));
        seccion(QStringLiteral("LENTRADA"), QStringLiteral("SELECT NumeroRegistro, Linea, ISNULL(NumeroFactura, '') FROM LENTRADA "
                                                           "ORDER BY 1, 2"));
        seccion(QStringLiteral("PAGO"),
                QStringLiteral("SELECT Ejercicio, NumeroEfecto, NumeroOrden, CONVERT(VARCHAR(10), FechaVencimiento, 121), "
                               "CONVERT(VARCHAR(10), FechaFactura, 121), Importe, CodigoCuenta, Situacion, CodigoFPago, CodigoMoneda, "
                               "Cambio FROM PAGO ORDER BY 1, 2, 3"));
        seccion(QStringLiteral("COBRO"), QStringLiteral("SELECT Ejercicio, NumeroEfecto, NumeroOrden, Importe FROM COBRO ORDER BY 1, 2, 3"));
        seccion(QStringLiteral("INTRSTAT"), QStringLiteral("SELECT COUNT(*) FROM INTRSTAT"));
        return filas;
    }

    static QStringList Seccion(const QStringList &Lineas, const QString &Nombre)
    {
        const qsizetype desde = Lineas.indexOf(QStringLiteral("[%1]").arg(Nombre)) + 1;
        qsizetype hasta = desde;
        while (hasta < Lineas.size() && !Lineas.at(hasta).startsWith(u'[')) ++hasta;
        return Lineas.mid(desde, hasta - desde);
    }

    static QString RutaEsperados()
    {
        return CarpetaFuentes() + QStringLiteral("/tests/purchasing/esperados/FacturacionSesentaEntradas.txt");
    }

    static QStringList Esperados()
    {
        QFile archivo(RutaEsperados());
        if (!archivo.open(QIODevice::ReadOnly)) return {};
        QStringList lineas = QString::fromUtf8(archivo.readAll()).split(u'\n');
        while (!lineas.isEmpty() && lineas.last().isEmpty()) lineas.removeLast();
        return lineas;
    }

    // What the run gave, kept in the temporary folder for comparing when it differs.
    QString Guardar(const QStringList &Lineas)
    {
        const QString ruta = QDir::temp().filePath(QStringLiteral("FacturacionSesentaEntradas-%1.txt")
                                                       .arg(QString::fromStdString(engineName(::testing::TestParamInfo<Engine>(GetParam(), 0)))));
        QFile archivo(ruta);
        if (archivo.open(QIODevice::WriteOnly)) archivo.write((Lineas.join(u'\n') + u'\n').toUtf8());
        return ruta;
    }
};

} // namespace

TEST_P(FacturacionEntradasSeguidas, CadaFilaEscritaEsLaDeSiempre)
{
    const QStringList respuestas = FacturarEntradas(kEntradas, false);
    const QStringList obtenidos = QStringList{QStringLiteral("[respuestas]")} + respuestas + Escrito()
        + QStringList{QStringLiteral("[mensajes]")} + dialogos;
    const QStringList esperados = Esperados();
    if (obtenidos != esperados) ADD_FAILURE() << "the run wrote " << Guardar(obtenidos).toStdString();
    ASSERT_FALSE(esperados.isEmpty()) << RutaEsperados().toStdString();
    for (qsizetype i = 0; i < std::max(obtenidos.size(), esperados.size()); ++i)
        EXPECT_EQ(obtenidos.value(i), esperados.value(i)) << "line " << i + 1;
    EXPECT_FALSE(TransaccionEnCurso);
    EXPECT_FALSE(ErrorEnTransaccion);
}

// The 31st receipt's bill finds its key taken: its unit of work fails and leaves nothing of
// it, the thirty receipts before it stay invoiced as the whole run invoices them.
TEST_P(FacturacionEntradasSeguidas, UnaEntradaFallidaNoDejaNadaSuyaYLasAnterioresQuedanFacturadas)
{
    const QStringList esperados = Esperados();
    ASSERT_FALSE(esperados.isEmpty()) << RutaEsperados().toStdString();
    // The book number the 31st receipt's invoice takes in the whole run.
    QString documento;
    for (const QString &f : Seccion(esperados, QStringLiteral("RECIBIDA")))
        if (f.section(u'|', 4, 4) == QStringLiteral("P-%1").arg(kEntradaFallida)) documento = f.section(u'|', 1, 1);
    ASSERT_FALSE(documento.isEmpty());
    Ejecutar(QStringLiteral("INSERT INTO PAGO (Ejercicio, NumeroEfecto, NumeroOrden, Importe) VALUES (2026, %1, 1, 5)").arg(documento));

    const QStringList obtenidas = FacturarEntradas(kEntradas, true);
    const QStringList respuestasEsperadas = Seccion(esperados, QStringLiteral("respuestas"));
    ASSERT_EQ(obtenidas.size(), kEntradaFallida);
    EXPECT_EQ(obtenidas.mid(0, kEntradaFallida - 1), respuestasEsperadas.mid(0, kEntradaFallida - 1));
    EXPECT_EQ(obtenidas.last(), QStringLiteral("%1|").arg(kEntradaFallida));

    // Rows of the receipts before the failed one as the whole run writes them.
    const auto hasta = [](const QStringList &filas, int columna, const QString &prefijo) {
        QStringList elegidas;
        for (const QString &f : filas) {
            const QString v = f.section(u'|', columna, columna);
            if (!v.startsWith(prefijo)) continue;
            if (v.mid(prefijo.size()).toInt() < kEntradaFallida) elegidas << f;
        }
        return elegidas;
    };
    const QStringList escrito = Escrito();
    EXPECT_EQ(Seccion(escrito, QStringLiteral("FACTURAC")), hasta(Seccion(esperados, QStringLiteral("FACTURAC")), 1, QStringLiteral("P-")));
    EXPECT_EQ(Seccion(escrito, QStringLiteral("RECIBIDA")), hasta(Seccion(esperados, QStringLiteral("RECIBIDA")), 4, QStringLiteral("P-")));
    QStringList lineas;
    for (const QString &l : Seccion(esperados, QStringLiteral("LENTRADA")))
        lineas << (l.section(u'|', 0, 0).toInt() < kEntradaFallida ? l : l.section(u'|', 0, 1) + u'|');
    EXPECT_EQ(Seccion(escrito, QStringLiteral("LENTRADA")), lineas);
    // The bills: those of the earlier invoices and the taken row.
    QStringList pagos;
    for (const QString &p : Seccion(esperados, QStringLiteral("PAGO")))
        if (p.section(u'|', 1, 1).toInt() < documento.toInt()) pagos << p;
    const QStringList escritos = Seccion(escrito, QStringLiteral("PAGO"));
    EXPECT_EQ(escritos.mid(0, pagos.size()), pagos);
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT NumeroOrden, Importe FROM PAGO WHERE NumeroEfecto = %1").arg(documento)),
              (QStringList{QStringLiteral("1|5")}));
    EXPECT_EQ(escritos.size(), pagos.size() + 1);
    EXPECT_FALSE(TransaccionEnCurso);
    EXPECT_FALSE(ErrorEnTransaccion);
}

KRM_ON_EVERY_ENGINE(FacturacionEntradasSeguidas);
