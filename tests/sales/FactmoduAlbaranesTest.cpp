// The invoicing module's delivery-note services: numbering by series, the invoicing state of
// notes and lines, totals, the last-accepted-shipment mark, the lists for IN clauses and the
// work-order delivery list.
#include "VentasPrueba.h"
#include "../genew/EnCadaMotorPrueba.h"

#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/datos/KRMDatabase.h"
#include "platform/db/ADOConnection.h"
#include "sales/FactmodX.h"

#include "platform/rtl/DateTime.h"

namespace {

class Albaranes : public Ventas
{
protected:
    void SetUp() override
    {
        Ventas::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablas({QStringLiteral("ORDENF")});
        // Kept for the suite's later cases, which find them made.
        GuardarDatos();
        dialogos.clear();
    }

    void Series(const char *valor)
    {
        Ejecutar(QStringLiteral("DELETE FROM PARAFACT"));
        Ejecutar(QStringLiteral("INSERT INTO PARAFACT (IdRegistro, Series) VALUES (1, '%1')").arg(QLatin1String(valor)));
    }
    void Nota(int numero, int cliente, const QString &fecha = QStringLiteral("2024-10-01"), const QString &rectificada = QString())
    {
        Ejecutar(QStringLiteral("INSERT INTO ALBARAN (NumeroAlbaran, CodigoCliente, Fecha, CodigoMoneda, Cambio, NumeroFacturaRectificada) "
                                "VALUES (%1, %2, '%3', 1, 1, %4)")
                     .arg(numero)
                     .arg(cliente)
                     .arg(fecha, rectificada.isNull() ? QStringLiteral("NULL") : QLatin1Char('\'') + rectificada + QLatin1Char('\'')));
    }
    void Linea(int nota, int linea, const QString &articulo, int factura = 0, int provisional = 0)
    {
        Ejecutar(QStringLiteral("INSERT INTO LALBARAN (NumeroAlbaran, Linea, CodigoArticulo, NumeroFactura, NumeroFacturaProvisional) "
                                "VALUES (%1, %2, '%3', %4, %5)")
                     .arg(nota)
                     .arg(linea)
                     .arg(QString(articulo).replace(u'\'', QStringLiteral("''")))
                     .arg(factura)
                     .arg(provisional));
    }
    QString Marca(int nota, int linea)
    {
        return Valor(QStringLiteral("SELECT UltimoEnvioAceptado FROM LALBARAN WHERE NumeroAlbaran = %1 AND Linea = %2").arg(nota).arg(linea));
    }
};

// The same fixture on the embedded engine and on a PostgreSQL site.
using AlbaranesMotores = EnCadaMotorConDatos<Albaranes>;

} // namespace

TEST_F(Albaranes, NumeroNuevoPorSerieOSinSeries)
{
    Ejecutar(QStringLiteral("INSERT INTO SERIE (Codigo, NumeroDigitos) VALUES (2, 4), (3, 3), (4, 10), (5, NULL)"));
    Series("SI");
    struct Caso
    {
        int serie, numero;
    };
    const Caso vacios[] = {
        {2, 2001},      // 2000 to 2999, no note yet
        {3, 300000001}, // 3 digits count as 9
        {4, 400000001}, // and so do 10
        {5, -1},        // no digit count
        {6, -1},        // no such series
    };
    for (const Caso &c : vacios) EXPECT_EQ(MDFacturacion->NuevoNumeroAlbaran(c.serie), c.numero) << c.serie;
    // The highest note of the range, not of the table.
    Nota(2017, 1);
    Nota(3001, 1);
    EXPECT_EQ(MDFacturacion->NuevoNumeroAlbaran(2), 2018);
    // The series of a note is the one whose range holds its number.
    EXPECT_EQ(MDFacturacion->SerieAlbaran(2017), 2);
    EXPECT_EQ(MDFacturacion->SerieAlbaran(7), 0);
    // Without series: the highest note of the table plus one, whatever the series; 1 when empty.
    Series("NO");
    EXPECT_EQ(MDFacturacion->NuevoNumeroAlbaran(2), 3002);
    Ejecutar(QStringLiteral("DELETE FROM ALBARAN"));
    for (int serie : {0, 2, 6}) EXPECT_EQ(MDFacturacion->NuevoNumeroAlbaran(serie), 1) << serie;
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(Albaranes, FacturadoYSituacion)
{
    Linea(10, 1, QStringLiteral("A"), 0, 70); // every line on a provisional invoice
    Linea(10, 2, QStringLiteral("B"), 0, 70);
    Linea(12, 1, QStringLiteral("A"), 90, 0); // one line invoiced, one not
    Linea(12, 2, QStringLiteral("B"));
    Linea(13, 1, QStringLiteral("A"), 91, 0); // every line invoiced
    Linea(13, 2, QStringLiteral("B"), 91, 0);
    Linea(14, 1, QStringLiteral("A"), 92, 0); // one real, one provisional
    Linea(14, 2, QStringLiteral("B"), 0, 71);
    Ejecutar(QStringLiteral("INSERT INTO LALBARAN (NumeroAlbaran, Linea) VALUES (15, 1)")); // invoices NULL
    struct Caso
    {
        int nota;
        bool facturado;
        const char *situacion;
    };
    const Caso casos[] = {
        {10, true, "Pendiente"}, // provisional invoices do not change the situation
        {11, false, "Pendiente"}, // no lines
        {12, false, "ParcialmenteFacturado"},
        {13, true, "Facturado"},
        {14, true, "ParcialmenteFacturado"},
        {15, false, "Pendiente"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nota);
        EXPECT_EQ(MDFacturacion->EsAlbaranFacturado(c.nota, 0), c.facturado);
        EXPECT_EQ(MDFacturacion->SituacionAlbaran(c.nota), QString::fromLatin1(c.situacion));
    }
    // One line: a real or a provisional invoice; a line that does not exist is not invoiced.
    EXPECT_TRUE(MDFacturacion->EsAlbaranFacturado(12, 1));
    EXPECT_FALSE(MDFacturacion->EsAlbaranFacturado(12, 2));
    EXPECT_TRUE(MDFacturacion->EsAlbaranFacturado(10, 2));
    EXPECT_FALSE(MDFacturacion->EsAlbaranFacturado(12, 9));
    EXPECT_FALSE(MDFacturacion->EsAlbaranFacturado(15, 1));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(Albaranes, TotalesDelServidor)
{
    Ejecutar(QStringLiteral("INSERT INTO MONEDA (Codigo, Decimales) VALUES (1, 2)"));
    Nota(7, 1);
    Ejecutar(QStringLiteral("INSERT INTO LALBARAN (NumeroAlbaran, Linea, CodigoArticulo, Cantidad, Importe, PorcentajeIVA, PorcentajeRgo) "
                            "VALUES (7, 1, 'A', 1, 100, 21, 5.2), (7, 2, 'B', 1, 50, 10, 1.4)"));
    TTotalesAlbaran t;
    t.fill(-1);
    MDFacturacion->CalculaTotalesAlbaran(7, QStringLiteral("To do"), false, t);
    EXPECT_DOUBLE_EQ(t[taSubtotal], 150);
    EXPECT_DOUBLE_EQ(t[taBaseImponible1], 100);
    EXPECT_DOUBLE_EQ(t[taBaseImponible2], 50);
    EXPECT_DOUBLE_EQ(t[taImporteIVA1], 21);
    EXPECT_DOUBLE_EQ(t[taImporteIVA2], 5);
    EXPECT_DOUBLE_EQ(t[taImporteRGO1], 5.2);
    EXPECT_DOUBLE_EQ(t[taImporteRGO2], 0.7);
    EXPECT_DOUBLE_EQ(t[taTotalAlbaran], 181.9);
    EXPECT_DOUBLE_EQ(t[taBaseImponible3], 0);
    // Note 0 leaves the array alone; a note that does not exist has every total 0.
    t.fill(-1);
    MDFacturacion->CalculaTotalesAlbaran(0, QStringLiteral("Todo"), false, t);
    EXPECT_DOUBLE_EQ(t[taTotalAlbaran], -1);
    MDFacturacion->CalculaTotalesAlbaran(99, QStringLiteral("Todo"), true, t);
    for (double v : t) EXPECT_DOUBLE_EQ(v, 0);
    // A listed hook without the extension module: not available, and the built-in path is not
    // taken.
    facturacion::MetodosExtImplementados = QStringLiteral(":CalculaTotalesAlbaran:");
    t.fill(-1);
    EXPECT_THROW(MDFacturacion->CalculaTotalesAlbaran(7, QStringLiteral("Todo"), false, t), ENoDisponible);
    facturacion::MetodosExtImplementados.clear();
    EXPECT_DOUBLE_EQ(t[taTotalAlbaran], -1);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(Albaranes, UltimoEnvioAceptadoPorClienteYArticulo)
{
    Nota(20, 5);
    Nota(21, 5);
    Nota(22, 6);
    Linea(20, 1, QStringLiteral("A"));
    Linea(21, 1, QStringLiteral("B"));
    Linea(21, 2, QStringLiteral("A"));
    Linea(21, 3, QStringLiteral("A"));
    Linea(22, 1, QStringLiteral("A"));
    Linea(22, 2, QStringLiteral("O'Neil"));
    Ejecutar(QStringLiteral("UPDATE LALBARAN SET UltimoEnvioAceptado = 'SI' WHERE NumeroAlbaran IN (20, 22) AND Linea = 1"));
    EXPECT_EQ(MDFacturacion->UltimoAlbaranEnvioAceptado(QStringLiteral("A"), 5), 20);
    MDFacturacion->MarcarUltimoAlbaranEnvioAceptado(QStringLiteral("A"), 5, 21);
    // The old mark of the customer goes, the first line of the note with the article gets it,
    // and another customer's mark stays.
    EXPECT_EQ(Marca(20, 1), "");
    EXPECT_EQ(Marca(21, 2), "SI");
    EXPECT_EQ(Marca(21, 3), "");
    EXPECT_EQ(Marca(22, 1), "SI");
    EXPECT_EQ(MDFacturacion->UltimoAlbaranEnvioAceptado(QStringLiteral("A"), 5), 21);
    // An article with a quote is one literal; a note without the article marks nothing.
    EXPECT_EQ(MDFacturacion->UltimoAlbaranEnvioAceptado(QStringLiteral("O'Neil"), 6), 0);
    MDFacturacion->MarcarUltimoAlbaranEnvioAceptado(QStringLiteral("O'Neil"), 6, 22);
    EXPECT_EQ(Marca(22, 2), "SI");
    EXPECT_EQ(MDFacturacion->UltimoAlbaranEnvioAceptado(QStringLiteral("O'Neil"), 6), 22);
    MDFacturacion->MarcarUltimoAlbaranEnvioAceptado(QStringLiteral("C"), 5, 21);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM LALBARAN WHERE UltimoEnvioAceptado = 'SI'")), "3");
    EXPECT_EQ(MDFacturacion->UltimoAlbaranEnvioAceptado(QStringLiteral("' OR 1=1 --"), 5), 0);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(Albaranes, ListasDeAlbaranesYLineas)
{
    struct Caso
    {
        const char *lineas, *clausula;
    };
    const Caso casos[] = {
        {"1/1\r\n\r\n1/2\r\n", "'1/1','1/2'"},
        {"\r\n 7/3\r\n\r\n\r\n8/1 \t", "'7/3','8/1'"},
        {"", "''"},
        {"1/1'); DROP TABLE LALBARAN --", "'1/1''); DROP TABLE LALBARAN --'"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(MDFacturacion->GetClausulaINLineasAlbaran(QString::fromLatin1(c.lineas)), QString::fromLatin1(c.clausula)) << c.lineas;

    EXPECT_EQ(MDFacturacion->GetNumerosAlbaran(0, QStringLiteral("7/1\r\n5/2\r\n7/3")), "5\r\n7");
    // Empty entries, and notes that do not read as numbers, are left out.
    EXPECT_EQ(MDFacturacion->GetNumerosAlbaran(0, QStringLiteral("\r\n10/1\r\nx'/2\r\n9/1\r\n")), "9\r\n10");
    EXPECT_EQ(MDFacturacion->GetNumerosAlbaran(0, QString()), "");
    // A provisional invoice: the notes of its lines.
    Linea(31, 1, QStringLiteral("A"), 0, 40);
    Linea(31, 2, QStringLiteral("A"), 0, 40);
    Linea(30, 1, QStringLiteral("A"), 0, 40);
    Linea(32, 1, QStringLiteral("A"), 0, 41);
    EXPECT_EQ(MDFacturacion->GetNumerosAlbaran(40, QStringLiteral("7/1")), "30\r\n31");

    // Lines that do not count: those of the notes that correct an invoice, within the dates.
    Nota(50, 1, QStringLiteral("2024-10-01"), QStringLiteral("A1"));
    Nota(51, 1, QStringLiteral("2024-10-01"));
    Nota(52, 1, QStringLiteral("2024-11-05"), QStringLiteral("A1,B2"));
    Linea(50, 1, QStringLiteral("A"));
    Linea(50, 2, QStringLiteral("A"));
    Linea(51, 1, QStringLiteral("A"));
    Linea(52, 1, QStringLiteral("A"));
    EXPECT_EQ(MDFacturacion->GetClausulaINAlbaranesNoComputables(EncodeDate(2024, 10, 1), EncodeDate(2024, 10, 31)), "'50/1','50/2'");
    EXPECT_EQ(MDFacturacion->GetClausulaINAlbaranesNoComputables(EncodeDate(2024, 12, 1), EncodeDate(2024, 12, 31)), "''");
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(Albaranes, LineaEnLaListaDeUnaOrdenDeTrabajo)
{
    Ejecutar(QStringLiteral("INSERT INTO ORDENF (NumeroOrden, CodigoCliente) VALUES (55, 1)"));
    auto lista = [&] { return Valor(QStringLiteral("SELECT NumeroAlbaran FROM ORDENF WHERE NumeroOrden = 55")); };
    const QString descripcion = QStringLiteral("Reparación\r\nOT:55/1\r\nFin");
    MDFacturacion->AgregarAlbaranOrdenTrabajo(descripcion, 10, 1);
    MDFacturacion->AgregarAlbaranOrdenTrabajo(descripcion, 10, 1);
    EXPECT_EQ(lista(), "10/1");
    // The last reference counts; a description without one, one to a missing order, or one
    // that does not read as a number changes nothing.
    MDFacturacion->AgregarAlbaranOrdenTrabajo(QStringLiteral("OT:99/1\r\nOT:55/2"), 10, 2);
    for (const char *otra : {"Sin orden", "OT:99/1", "OT:5'5/1", "OT:x/1", ""})
        MDFacturacion->AgregarAlbaranOrdenTrabajo(QString::fromUtf8(otra), 11, 1);
    EXPECT_EQ(lista(), "10/1\r\n10/2");
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM ORDENF")), "1");
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(Albaranes, UnaListaQueNoCabeSeAvisaUnaVez)
{
    // A delivery list column too short for a second entry: the update is refused every time.
    Ejecutar(QStringLiteral("DROP TABLE ORDENF"));
    Ejecutar(QStringLiteral("CREATE TABLE ORDENF (NumeroOrden INT NOT NULL PRIMARY KEY, NumeroAlbaran VARCHAR(6) NULL)"));
    Ejecutar(QStringLiteral("INSERT INTO ORDENF VALUES (55, '10/1')"));
    MDFacturacion->AgregarAlbaranOrdenTrabajo(QStringLiteral("OT:55"), 10, 2);
    EXPECT_EQ(Valor(QStringLiteral("SELECT NumeroAlbaran FROM ORDENF WHERE NumeroOrden = 55")), "10/1");
    ASSERT_EQ(dialogos.size(), 1) << dialogos.join(u'\n').toStdString();
    EXPECT_TRUE(dialogos.first().contains(QStringLiteral("10/2"))) << dialogos.first().toStdString();
}

TEST_P(AlbaranesMotores, AlbaranFacturadoCuandoNingunaLineaQuedaPendiente)
{
    Linea(20, 1, QStringLiteral("A"), 0, 70); // provisional only
    Linea(21, 1, QStringLiteral("A"), 90, 0);
    Linea(21, 2, QStringLiteral("B"), 0, 0); // one line pending
    Linea(22, 1, QStringLiteral("A"), 91, 0);
    Linea(22, 2, QStringLiteral("B"), 0, 72); // one real, one provisional
    Ejecutar(QStringLiteral("INSERT INTO LALBARAN (NumeroAlbaran, Linea, NumeroFactura) VALUES (23, 1, 92)")); // provisional NULL
    Ejecutar(QStringLiteral("INSERT INTO LALBARAN (NumeroAlbaran, Linea, NumeroFacturaProvisional) VALUES (23, 2, 73)")); // real NULL
    Ejecutar(QStringLiteral("INSERT INTO LALBARAN (NumeroAlbaran, Linea) VALUES (24, 1)")); // both NULL
    const std::pair<int, bool> casos[] = {{20, true}, {21, false}, {22, true}, {23, true}, {24, false}, {25, false}};
    for (const auto &[nota, facturado] : casos) {
        SCOPED_TRACE(nota);
        EXPECT_EQ(MDFacturacion->EsAlbaranFacturado(nota, 0), facturado);
    }
    // Another workstation invoices the pending line, then adds one: each question reads the
    // note as it stands.
    OtroPuesto(QStringLiteral("UPDATE LALBARAN SET NumeroFactura = 93 WHERE NumeroAlbaran = 21 AND Linea = 2"));
    EXPECT_TRUE(MDFacturacion->EsAlbaranFacturado(21, 0));
    OtroPuesto(QStringLiteral("INSERT INTO LALBARAN (NumeroAlbaran, Linea, NumeroFactura, NumeroFacturaProvisional) VALUES (21, 3, 0, 0)"));
    EXPECT_FALSE(MDFacturacion->EsAlbaranFacturado(21, 0));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

KRM_ON_EVERY_ENGINE(AlbaranesMotores);
