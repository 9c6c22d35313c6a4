// The quality module rates a supplier from the demerit points of the inspection reports of its
// goods receipts in a period: IQS index and category by the parameters' levels.
#include "OrdenFabricacionPrueba.h"

#include "genew/modulo/Genemodu.h"
#include "platform/rtl/DateTime.h"

namespace {

// The supplier whose category the cases ask for. Receipts booked under another code, such as 8,
// must stay out of its index.
constexpr int kProveedor = 7;

// Each case books receipts and inspection reports by SQL, then compares the letter returned with
// the index written to iqs. The expected index is 101 minus the average points of the delivered
// lines, each held between 1 and 100, so a faultless supplier reaches 100 and not 101.
class CategoriaProveedor : public OrdenFabricacion
{
protected:
    void SetUp() override
    {
        OrdenFabricacion::SetUp();
        // A skip or fatal failure in the base only leaves the base's own SetUp, so it has to be
        // tested here before the company's tables are used.
        if (IsSkipped() || HasFatalFailure()) return;
        Niveles(95, 85.5, 70, 50);
    }

    // Replaces the only parameters row, so a case may call it again midway to move the levels.
    // They run from the best category down.
    void Niveles(double a, double b, double c, double d)
    {
        Ejecutar(QStringLiteral("DELETE FROM PARACALI"));
        Ejecutar(QStringLiteral("INSERT INTO PARACALI (IdRegistro, NivelCategoriaProveedorA, NivelCategoriaProveedorB, "
                                "NivelCategoriaProveedorC, NivelCategoriaProveedorD) VALUES (1, %1, %2, %3, %4)")
                     .arg(a)
                     .arg(b)
                     .arg(c)
                     .arg(d));
        // The row was changed by SQL, outside the open Parametros dataset, so it is reread before
        // the module looks up the levels.
        TModuloDatos::RefrescarTabla(MDCalidad->Parametros);
    }

    // A receipt with lines of the quantities given.
    void Recepcion(int registro, const char *fecha, const QList<double> &cantidades, int proveedor = kProveedor)
    {
        Ejecutar(QStringLiteral("INSERT INTO ENTRADA (NumeroRegistro, CodigoProveedor, Fecha) VALUES (%1, %2, '%3')")
                     .arg(registro)
                     .arg(proveedor)
                     .arg(QLatin1String(fecha)));
        // Lines are numbered from 1 in the order of the list: document 100/2 is the second
        // quantity. A quantity of 0 still makes a line.
        for (int i = 0; i < cantidades.size(); ++i)
            Ejecutar(QStringLiteral("INSERT INTO LENTRADA (NumeroRegistro, Linea, Cantidad) VALUES (%1, %2, %3)")
                         .arg(registro)
                         .arg(i + 1)
                         .arg(cantidades[i]));
    }

    // The document is either receipt/line or the receipt alone. The points are stored as given, so
    // a case can pass values out of range.
    void Informe(int numero, const QString &documento, int puntos)
    {
        Ejecutar(QStringLiteral("INSERT INTO INSPECC (NumeroInforme, NumeroDocumento, PuntosDemerito, Estado) "
                                "VALUES (%1, %2, %3, 'Terminado')")
                     .arg(numero)
                     .arg(Literal(documento))
                     .arg(puntos));
    }

    QString Categoria(double &iqs, TDateTime desde = EncodeDate(2024, 1, 1), TDateTime hasta = EncodeDate(2024, 12, 31))
    {
        return MDCalidad->CategoriaProveedor(kProveedor, desde, hasta, iqs);
    }
};

TEST_F(CategoriaProveedor, LineasSinInformesSonEntregasPerfectas)
{
    Recepcion(100, "2024-03-01", {12.5, 2.5});
    Recepcion(101, "2024-04-01", {100.5});
    double iqs = 0;
    EXPECT_EQ(Categoria(iqs), QStringLiteral("A"));
    // Three lines at 1 point each: 101 - 3 / 3.
    EXPECT_DOUBLE_EQ(iqs, 100);
}

TEST_F(CategoriaProveedor, CeroYUnPuntoPesanLoMismo)
{
    Recepcion(100, "2024-03-01", {12.5, 2.5});
    Informe(1, QStringLiteral("100/1"), 0);
    Informe(2, QStringLiteral("100/2"), 1);
    double iqs = 0;
    EXPECT_EQ(Categoria(iqs), QStringLiteral("A"));
    // 101 - (1 + 1) / 2. Were the 0 taken as it is, the index would be 100.5.
    EXPECT_DOUBLE_EQ(iqs, 100);
}

TEST_F(CategoriaProveedor, LosPuntosSeAcotanEntreCeroYCien)
{
    // 150 counts as 100 and -5 as 0: (100 + 1) / 2 points on average.
    Recepcion(100, "2024-03-01", {12.5, 2.5});
    Informe(1, QStringLiteral("100/1"), 150);
    Informe(2, QStringLiteral("100/2"), -5);
    double iqs = 0;
    // 50.5 lies below the 70 of C and reaches the 50 of D.
    EXPECT_EQ(Categoria(iqs), QStringLiteral("D"));
    EXPECT_DOUBLE_EQ(iqs, 50.5);
}

TEST_F(CategoriaProveedor, SinRecepcionesEnElPeriodoNoHayIndice)
{
    Recepcion(100, "2023-12-31", {12.5});
    Recepcion(101, "2024-03-01", {12.5}, 8);   // another supplier's
    double iqs = 0;
    // With nothing to average, the category is a question mark and the index -1, a value no real
    // average gives.
    EXPECT_EQ(Categoria(iqs), QStringLiteral("?"));
    EXPECT_DOUBLE_EQ(iqs, -1);
}

TEST_F(CategoriaProveedor, UnIndiceIgualAlNivelTomaLaMejorCategoria)
{
    // A line with 22 points and one without report: 101 - 23 / 2 = 89.5.
    Recepcion(100, "2024-03-01", {12.5, 2.5});
    Informe(1, QStringLiteral("100/1"), 22);
    Niveles(95, 89.5, 70, 50);
    double iqs = 0;
    EXPECT_EQ(Categoria(iqs), QStringLiteral("B"));
    EXPECT_DOUBLE_EQ(iqs, 89.5);
    // The same 89.5 now equals the level of A, so the comparison must include equality there too.
    Niveles(89.5, 80, 70, 50);
    EXPECT_EQ(Categoria(iqs), QStringLiteral("A"));
}

TEST_F(CategoriaProveedor, LosInformesDeLaRecepcionEnteraCuentanSinInformesDeLinea)
{
    // Reports of receipt 102 as a whole; the line without quantity is no delivery.
    Recepcion(102, "2024-05-01", {12.5, 0, 2.5});
    Informe(1, QStringLiteral("102"), 11);
    Informe(2, QStringLiteral("102"), 21);
    double iqs = 0;
    Categoria(iqs);
    // The two reports average (11 + 21) / 2 = 16 points, which gives 85.
    EXPECT_DOUBLE_EQ(iqs, 101 - 16);
    // Once a line has its report the receipt's own ones no longer count; the other delivered
    // line counts as perfect and the empty one not at all.
    Informe(3, QStringLiteral("102/1"), 41);
    Categoria(iqs);
    EXPECT_DOUBLE_EQ(iqs, 101 - 42.0 / 2);
}

TEST_F(CategoriaProveedor, ElPeriodoIncluyeSusDosDias)
{
    Recepcion(100, "2024-03-01", {12.5});
    Recepcion(101, "2024-03-31", {2.5});
    Recepcion(102, "2024-04-01", {2.5});
    Informe(1, QStringLiteral("100/1"), 51);
    Informe(2, QStringLiteral("101/1"), 31);
    Informe(3, QStringLiteral("102/1"), 100);
    double iqs = 0;
    Categoria(iqs, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31));
    // (51 + 31) / 2 = 41 points. The receipt of 1 April, with its 100 points, would change the
    // average if it came in.
    EXPECT_DOUBLE_EQ(iqs, 101 - 41);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(CategoriaProveedor, UnaReferenciaConComillasNoRompeLaSentencia)
{
    Recepcion(100, "2024-03-01", {12.5});
    Informe(1, QStringLiteral("100/1'"), 90);
    double iqs = 0;
    EXPECT_EQ(Categoria(iqs), QStringLiteral("A"));
    EXPECT_DOUBLE_EQ(iqs, 100);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

} // namespace
