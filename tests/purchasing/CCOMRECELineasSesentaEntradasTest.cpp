// Goods-receipt lines posted through the receipt form on sixty receipts, on the embedded engine
// and on a PostgreSQL site: the totals the header shows after every post, the receipts' headers
// and their totals, the lines, the stock movements and stock, and the purchase-order line the
// goods answer are the ones kept in esperados/GrabacionLineasSesentaEntradas.txt; a line whose
// post the database refuses in the 31st receipt leaves the thirty receipts before it whole and
// nothing of itself.
#include "LineasRecepcionPrueba.h"

#include "../genew/EnCadaMotorPrueba.h"
#include "tests/support/CarpetaFuentesPrueba.h"

#include <QDir>
#include <QFile>

namespace {

constexpr int kEntradas = 60;
// The receipt whose first line's post is refused in the failure case.
constexpr int kEntradaFallida = 31;

const char *const kTotalesCabecera[] = {"ImporteDtoComercial", "ImporteDtoPPago", "ImporteDtoEspecial", "ImporteRgoFinanciacion",
                                        "Subtotal",            "BaseImponible",   "Impuestos",          "TotalRegistro"};

class GrabacionLineasSesentaEntradas : public EnCadaMotorConDatos<LineasRecepcion>
{
protected:
    void SetUp() override
    {
        EnCadaMotorConDatos<LineasRecepcion>::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Datos();
        Abrir();
        dialogos.clear();
    }

    // Suppliers 7 (domestic) and 9 (with the equivalence surcharge), the dollar at 1,1 on every
    // fifth receipt, commercial and prompt-payment discounts of 2,5 % and a financing charge of
    // 1,5 % on some, and the order 40 of supplier 7 whose line 1 (60 of "B") the lines of "B"
    // of supplier 7 answer.
    void Datos()
    {
        Ejecutar(QStringLiteral("DELETE FROM ENTRADA"));
        Ejecutar(QStringLiteral("UPDATE MONEDA SET Cambio = 1.1 WHERE Codigo = 2"));
        Ejecutar(QStringLiteral("INSERT INTO PROVEEDR (Codigo, Nombre, TipoPortes, CodigoMoneda, Origen, ModalidadIVA) "
                                "VALUES (9, 'Almacenes ''Nueve''', 'Pagados', 1, 'Nacional', 'Normal')"));
        Articulo(QStringLiteral("A"));
        Articulo(QStringLiteral("B"));
        Ejecutar(QStringLiteral("INSERT INTO PEDIDOC (NumeroPedido, CodigoProveedor, CodigoMoneda, Cambio, Estado) "
                                "VALUES (40, 7, 1, 1, 'Pendiente')"));
        Ejecutar(QStringLiteral("INSERT INTO LPEDIDOC (NumeroPedido, Linea, CodigoArticulo, Cantidad, Precio, Importe, Estado) "
                                "VALUES (40, 1, 'B', 60, 7.15, 429, 'Pendiente')"));
        for (int i = 1; i <= kEntradas; ++i) {
            const bool dolares = i % 5 == 0;
            Ejecutar(QStringLiteral("INSERT INTO ENTRADA (NumeroRegistro, Fecha, Hora, CodigoProveedor, CodigoMoneda, Cambio, "
                                    "DtoPPago, RgoFinanciacion, DtoComercial, DtoEspecial, TipoPortes) "
                                    "VALUES (%1, '2026-03-%2', '1899-12-30 10:00:00', %3, %4, %5, %6, %7, %8, 0, 'Pagados')")
                         .arg(i)
                         .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                         .arg(Proveedor(i))
                         .arg(dolares ? 2 : 1)
                         .arg(dolares ? QStringLiteral("1.1") : QStringLiteral("1"))
                         .arg(i % 4 == 2 ? QStringLiteral("2.5") : QStringLiteral("0"))
                         .arg(i % 7 == 3 ? QStringLiteral("1.5") : QStringLiteral("0"))
                         .arg(i % 6 == 1 ? QStringLiteral("2.5") : QStringLiteral("0")));
        }
    }
    static int Proveedor(int Registro) { return Registro % 3 == 0 ? 9 : 7; }

    // A line typed on the current receipt at the VAT and surcharge given.
    void Linea(const char *Articulo, double Cantidad, double Precio, double Dto, double IVA, double Rgo)
    {
        NuevaLinea(QString::fromLatin1(Articulo), Cantidad, Precio, Dto);
        forma->Table2->FieldByName(QStringLiteral("PorcentajeIVA"))->SetAsFloat(IVA);
        forma->Table2->FieldByName(QStringLiteral("PorcentajeRgo"))->SetAsFloat(Rgo);
        forma->Table2->FieldByName(QStringLiteral("CodigoAlmacenEntrada"))->SetAsString(QStringLiteral("A1"));
    }

    // The totals the header shows: "receipt|line|<totals>".
    QString TotalesMostrados()
    {
        QStringList t{forma->Table1->FieldByName(QStringLiteral("NumeroRegistro"))->AsString(),
                      forma->Table2->FieldByName(QStringLiteral("Linea"))->AsString()};
        for (const char *c : kTotalesCabecera)
            t << QString::number(forma->Table1->FieldByName(QString::fromLatin1(c))->AsFloat(), 'g', 15);
        return t.join(u'|');
    }

    // The receipts 1 to Hasta, each found by the form and given three lines: 12,5 of "A" at
    // 3,35 less 2,5 % at 21 %, 4 of "B" at 7,15 at 10 % (answering the order on supplier 7) and
    // a return of 1 "A" at 2,50 at 21 %; the surcharge of 5,2 and 1,4 on supplier 9. The totals
    // shown after each post. With Fallo, the first line of the 31st receipt finds its key taken
    // by another workstation when it is posted with the form's button, and the posting stops.
    QStringList GrabarEntradas(int Hasta, bool Fallo)
    {
        QStringList mostrados;
        for (int registro = 1; registro <= Hasta; ++registro) {
            EXPECT_TRUE(forma->Table1->FindKey({Variant(registro)})) << registro;
            const bool recargo = Proveedor(registro) == 9;
            Linea("A", 12.5, 3.35, 2.5, 21, recargo ? 5.2 : 0);
            if (Fallo && registro == kEntradaFallida) {
                Ejecutar(QStringLiteral("INSERT INTO LENTRADA (NumeroRegistro, Linea, CodigoArticulo, Cantidad, Precio, Importe) "
                                        "VALUES (%1, 1, 'A', 1, 1, 1)")
                             .arg(registro));
                dialogos.clear();
                forma->pbConformeClick(nullptr);
                EXPECT_EQ(Textos(), QStringList{QStringLiteral("¡ El registro ya existe !")});
                if (EnEdicion(forma->Table2)) forma->Table2->Cancel();
                break;
            }
            forma->Table2->Post();
            mostrados << TotalesMostrados();
            Linea("B", 4, 7.15, 0, 10, recargo ? 1.4 : 0);
            if (Proveedor(registro) == 7) {
                forma->Table2->FieldByName(QStringLiteral("NumeroPedido"))->SetAsInteger(40);
                forma->Table2->FieldByName(QStringLiteral("LineaPedido"))->SetAsInteger(1);
            }
            forma->Table2->Post();
            mostrados << TotalesMostrados();
            Linea("A", -1, 2.5, 0, 21, recargo ? 5.2 : 0);
            forma->Table2->Post();
            mostrados << TotalesMostrados();
        }
        return mostrados;
    }

    // The rows the posting writes, by table, in key order; dates as text of the SQL format.
    QStringList Escrito()
    {
        QStringList filas;
        const auto seccion = [&](const QString &nombre, const QString &sql) {
            filas << QStringLiteral("[%1]").arg(nombre);
            filas << Filas(nucleo->Database, sql);
        };
        seccion(QStringLiteral("ENTRADA"),
                QStringLiteral("SELECT NumeroRegistro, CONVERT(VARCHAR(10), Fecha, 121), CodigoProveedor, CodigoMoneda, Cambio, "
                               "DtoPPago, RgoFinanciacion, DtoComercial, ISNULL(NumeroAsiento, 0), "
                               "REPLACE(dbo.fnPralix_CalculaTotalesRegEntrada(NumeroRegistro, ''), CHAR(13) + CHAR(10), ';'), "
                               "REPLACE(dbo.fnPralix_CalculaTotalesRegEntrada(NumeroRegistro, 'EnMonedaBase'), "
                               "CHAR(13) + CHAR(10), ';') FROM ENTRADA ORDER BY NumeroRegistro"));
        seccion(QStringLiteral("LENTRADA"),
                QStringLiteral("SELECT NumeroRegistro, Linea, CodigoArticulo, Descripcion, Cantidad, Precio, Dto1, Dto2, Dto3, "
                               "Importe, PorcentajeIVA, PorcentajeRgo, CodigoProveedor, CodigoAlmacenEntrada, NumeroMovimiento, "
                               "ISNULL(NumeroPedido, 0), ISNULL(LineaPedido, 0), ISNULL(NumeroFactura, '') "
                               "FROM LENTRADA ORDER BY 1, 2"));
        seccion(QStringLiteral("MOVIMTO"),
                QStringLiteral("SELECT Numero, CodigoArticulo, CONVERT(VARCHAR(10), Fecha, 121), TipoMovimiento, CodigoCuenta, "
                               "CodigoAlmacen, Cantidad, Precio, Importe, NumeroDocumento, LineaDocumento, StockArticulo, "
                               "StockAlmacen, PrecioMedio FROM MOVIMTO ORDER BY Numero"));
        seccion(QStringLiteral("ALMACEN"), QStringLiteral("SELECT CodigoArticulo, CodigoAlmacen FROM ALMACEN ORDER BY 1, 2"));
        seccion(QStringLiteral("LPEDIDOC"),
                QStringLiteral("SELECT L.NumeroPedido, L.Linea, L.Cantidad, L.Estado, P.Estado, "
                               "dbo.fnPralix_CantidadRecibidaPedido(L.NumeroPedido, L.Linea), "
                               "dbo.fnPralix_CantidadPteRecibirPedido(L.NumeroPedido, L.Linea) "
                               "FROM LPEDIDOC L JOIN PEDIDOC P ON P.NumeroPedido = L.NumeroPedido ORDER BY 1, 2"));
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
        return CarpetaFuentes() + QStringLiteral("/tests/purchasing/esperados/GrabacionLineasSesentaEntradas.txt");
    }

    static QStringList Esperados()
    {
        QFile archivo(RutaEsperados());
        if (!archivo.open(QIODevice::ReadOnly)) return {};
        QStringList lineas = QString::fromUtf8(archivo.readAll()).split(u'\n');
        while (!lineas.isEmpty() && lineas.last().isEmpty()) lineas.removeLast();
        return lineas;
    }

    // What the posting gave, kept in the temporary folder for comparing when it differs.
    QString Guardar(const QStringList &Lineas)
    {
        const QString ruta = QDir::temp().filePath(QStringLiteral("GrabacionLineasSesentaEntradas-%1.txt")
                                                       .arg(QString::fromStdString(engineName(::testing::TestParamInfo<Engine>(GetParam(), 0)))));
        QFile archivo(ruta);
        if (archivo.open(QIODevice::WriteOnly)) archivo.write((Lineas.join(u'\n') + u'\n').toUtf8());
        return ruta;
    }
};

} // namespace

TEST_P(GrabacionLineasSesentaEntradas, CadaFilaEscritaEsLaDeSiempre)
{
    const QStringList mostrados = GrabarEntradas(kEntradas, false);
    const QStringList obtenidos = QStringList{QStringLiteral("[mostrados]")} + mostrados + Escrito()
        + QStringList{QStringLiteral("[mensajes]")} + dialogos;
    const QStringList esperados = Esperados();
    if (obtenidos != esperados) ADD_FAILURE() << "the posting wrote " << Guardar(obtenidos).toStdString();
    ASSERT_FALSE(esperados.isEmpty()) << RutaEsperados().toStdString();
    for (qsizetype i = 0; i < std::max(obtenidos.size(), esperados.size()); ++i)
        EXPECT_EQ(obtenidos.value(i), esperados.value(i)) << "line " << i + 1;
    EXPECT_FALSE(TransaccionEnCurso);
    EXPECT_FALSE(ErrorEnTransaccion);
}

// The 31st receipt's first line, posted with the form's button, finds its key taken: the form
// says so, its unit of work takes its movement back, and the thirty receipts before it stay as
// the whole posting leaves them.
TEST_P(GrabacionLineasSesentaEntradas, UnaLineaRechazadaNoDejaNadaSuyaYLasEntradasAnterioresQuedanEnteras)
{
    const QStringList esperados = Esperados();
    ASSERT_FALSE(esperados.isEmpty()) << RutaEsperados().toStdString();
    const QStringList mostrados = GrabarEntradas(kEntradas, true);
    EXPECT_EQ(mostrados, Seccion(esperados, QStringLiteral("mostrados")).mid(0, 3 * (kEntradaFallida - 1)));
    EXPECT_FALSE(TransaccionEnCurso);
    // The other workstation's row is all the 31st receipt has.
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT NumeroRegistro, Linea, Importe, ISNULL(NumeroMovimiento, 0) FROM LENTRADA "
                                                     "WHERE NumeroRegistro >= %1")
                                          .arg(kEntradaFallida)),
              QStringList{QStringLiteral("%1|1|1|0").arg(kEntradaFallida)});
    Ejecutar(QStringLiteral("DELETE FROM LENTRADA WHERE NumeroRegistro = %1").arg(kEntradaFallida));

    // Rows of the receipts before it as the whole posting writes them, by the receipt in
    // column `columna`; the headers after them without lines.
    const auto antes = [](const QStringList &filas, int columna) {
        QStringList elegidas;
        for (const QString &f : filas)
            if (f.section(u'|', columna, columna).toInt() < kEntradaFallida) elegidas << f;
        return elegidas;
    };
    const QStringList escrito = Escrito();
    const QStringList cabeceras = Seccion(escrito, QStringLiteral("ENTRADA"));
    EXPECT_EQ(antes(cabeceras, 0), antes(Seccion(esperados, QStringLiteral("ENTRADA")), 0));
    for (const QString &c : cabeceras.mid(kEntradaFallida - 1))
        EXPECT_TRUE(c.contains(QLatin1String("TotalRegEntrada=0;")) || c.endsWith(QLatin1String("TotalRegEntrada=0"))) << c.toStdString();
    EXPECT_EQ(Seccion(escrito, QStringLiteral("LENTRADA")), antes(Seccion(esperados, QStringLiteral("LENTRADA")), 0));
    // The movements of those receipts; the stock and average cost they carry are those of the
    // movements dated up to then, which later receipts dated earlier move on.
    const auto sinStock = [](const QStringList &filas) {
        QStringList s;
        for (const QString &f : filas) s << f.section(u'|', 0, 10);
        return s;
    };
    EXPECT_EQ(sinStock(Seccion(escrito, QStringLiteral("MOVIMTO"))), sinStock(antes(Seccion(esperados, QStringLiteral("MOVIMTO")), 9)));
    EXPECT_EQ(Seccion(escrito, QStringLiteral("ALMACEN")), Seccion(esperados, QStringLiteral("ALMACEN")));
    int recibida = 0;
    for (int registro = 1; registro < kEntradaFallida; ++registro)
        if (Proveedor(registro) == 7) recibida += 4;
    EXPECT_EQ(Seccion(escrito, QStringLiteral("LPEDIDOC")),
              QStringList{QStringLiteral("40|1|60|Pendiente|Pendiente|%1|%2").arg(recibida).arg(std::max(0, 60 - recibida))});
    EXPECT_FALSE(ErrorEnTransaccion);
}

KRM_ON_EVERY_ENGINE(GrabacionLineasSesentaEntradas);
