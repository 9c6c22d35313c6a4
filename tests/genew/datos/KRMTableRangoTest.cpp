// Keyed table: key conditions of the window statements, ranges and master-detail.
#include "KRMTablePrueba.h"

#include "genew/datos/KRMDataSource.h"

namespace {

class KRMTableRangoTest : public KRMTablePrueba
{
};

TEST_F(KRMTableRangoTest, KeyConditionsOfTheStatements)
{
    LlenarArticulos(3);
    TKRMTable &t = Tabla();
    const QStringList valores{QStringLiteral("1"), QStringLiteral("A")};
    EXPECT_EQ(t.CondicionContinuacion(2, valores, QStringLiteral(">")),
              QStringLiteral("((EMPRESA = '1' AND CODIGO > 'A') OR ((EMPRESA > '1')))"));
    EXPECT_EQ(t.CondicionDesdeClave(2, valores, QStringLiteral("Desde")),
              QStringLiteral("((EMPRESA = '1' AND CODIGO>= 'A') OR ((EMPRESA>'1')))"));
    EXPECT_EQ(t.CondicionIgualdadClave(valores), QStringLiteral("WHERE (EMPRESA = '1' AND CODIGO = 'A')"));
    EXPECT_EQ(t.CondicionIgualdadClave({}), QString());
    // quotes inside a key value are doubled
    EXPECT_EQ(t.CondicionIgualdadClave({QStringLiteral("1"), QStringLiteral("O'B")}),
              QStringLiteral("WHERE (EMPRESA = '1' AND CODIGO = 'O''B')"));
    EXPECT_EQ(t.ListaOrdenacion(QStringLiteral("DESC")), QStringLiteral("EMPRESA DESC, CODIGO DESC"));
}

TEST_F(KRMTableRangoTest, StatementsOfEveryMode)
{
    LlenarArticulos(3);
    TKRMTable &t = Tabla();
    const QStringList v{QStringLiteral("1"), QStringLiteral("A")};
    EXPECT_EQ(t.ConstruyeSentenciaSQL(QStringLiteral("last"), {}, QString()),
              QStringLiteral("SELECT * FROM (SELECT TOP 50 *      FROM ARTICULO      ORDER BY EMPRESA DESC, CODIGO DESC) "
                             "AS C ORDER BY EMPRESA ASC, CODIGO ASC"));
    EXPECT_EQ(t.ConstruyeSentenciaSQL(QStringLiteral("prior"), v, QString()),
              QStringLiteral("SELECT * FROM (SELECT TOP 1000 *      FROM ARTICULO      WHERE ((EMPRESA = '1' AND "
                             "CODIGO < 'A') OR ((EMPRESA < '1')))      ORDER BY EMPRESA DESC, CODIGO DESC) AS C "
                             "ORDER BY EMPRESA ASC, CODIGO ASC"));
    EXPECT_EQ(t.NumRegistrosBloque(), QStringLiteral("1000"));
    EXPECT_EQ(t.ConstruyeSentenciaSQL(QStringLiteral("findnearest"), v, QStringLiteral("1")),
              QStringLiteral("SELECT TOP 1 * FROM ARTICULO WHERE ((EMPRESA = '1' AND CODIGO>= 'A') OR ((EMPRESA>'1'))) "
                             "ORDER BY EMPRESA ASC, CODIGO ASC"));
    EXPECT_EQ(t.ConstruyeSentenciaSQL(QStringLiteral("otra"), v, QString()), QString());
}

TEST_F(KRMTableRangoTest, RangeOfOneCompanyFromAToM)
{
    for (const char *c : {"A", "B", "M", "N", "Z"})
        for (int e = 1; e <= 3; ++e)
            Ejecutar(QStringLiteral("INSERT INTO ARTICULO (EMPRESA, CODIGO) VALUES (%1, '%2')").arg(e).arg(QLatin1String(c)));
    TKRMTable &t = Tabla();
    t.Open();
    t.SetRange({TVarRec(1), TVarRec("A")}, {TVarRec(1), TVarRec("M")});
    EXPECT_EQ(t.Range(), QStringLiteral("(EMPRESA = '1') AND (CODIGO>= 'A') AND (CODIGO<= 'M')"));
    QStringList vistos;
    for (; !t.Eof(); t.Next()) vistos << Clave(t);
    EXPECT_EQ(vistos, (QStringList{QStringLiteral("1/A"), QStringLiteral("1/B"), QStringLiteral("1/M")}));
}

// A range read whole, or a last window, knows its last row: a walk that stops there reads
// nothing more, where moving past it asks the server. A full window, whose rows may go on, a
// row being edited and an empty range do not say they hold the last row.
TEST_F(KRMTableRangoTest, TheLastRowOfARangeReadWholeIsKnownWithoutAnotherRead)
{
    LlenarArticulos(1040); // company 1: 1,040 rows, read in windows; company 2: 10
    TKRMTable &t = Tabla();
    t.Open();
    EXPECT_FALSE(t.EnUltimaFilaLeida());
    t.Last();
    EXPECT_TRUE(t.EnUltimaFilaLeida()); // a last window ends where the rows end
    t.Prior();
    EXPECT_FALSE(t.EnUltimaFilaLeida());

    t.SetRange({TVarRec(2)}, {TVarRec(2)});
    const int leidas = int(t.RegistroSentencias().size());
    QStringList vistos;
    for (bool hay = !t.Eof(); hay;) {
        vistos << Clave(t);
        if (t.EnUltimaFilaLeida()) break;
        t.Next();
        hay = !t.Eof();
    }
    EXPECT_EQ(vistos.size(), 10);
    EXPECT_EQ(vistos.last(), QStringLiteral("2/C010"));
    EXPECT_EQ(int(t.RegistroSentencias().size()), leidas);
    t.Next(); // past the end the table still asks
    EXPECT_TRUE(t.Eof());
    EXPECT_GT(int(t.RegistroSentencias().size()), leidas);
    EXPECT_EQ(Clave(t), QStringLiteral("2/C010"));

    // a row edited is not a row read; a range of company 1 is read in full windows
    t.Edit();
    EXPECT_FALSE(t.EnUltimaFilaLeida());
    t.Cancel();
    t.SetRange({TVarRec(1)}, {TVarRec(1)});
    for (int i = 0; i < 60 && !t.Eof(); ++i) {
        EXPECT_FALSE(t.EnUltimaFilaLeida()) << Clave(t).toStdString();
        t.Next();
    }
    t.Last();
    EXPECT_TRUE(t.EnUltimaFilaLeida());
    EXPECT_EQ(Clave(t), QStringLiteral("1/C999")); // codes in text order

    // an empty range has no last row
    t.SetRange({TVarRec(3)}, {TVarRec(3)});
    EXPECT_TRUE(t.Eof());
    EXPECT_FALSE(t.EnUltimaFilaLeida());
}

// A walk from the first row read again knows its last row when that window is shorter than
// the block: it stops there without asking the server. First alone does not say so, nor does
// a full first window.
TEST_F(KRMTableRangoTest, AWalkFromTheFirstRowReadAgainKnowsItsLastRow)
{
    struct Caso
    {
        int filas;       // rows of company 1 (company 2 has 10)
        bool conocida;   // the walk's last row is known without another read
    };
    for (const Caso c : {Caso{12, true}, Caso{1040, false}}) {
        SCOPED_TRACE(c.filas);
        Ejecutar(QStringLiteral("DELETE FROM ARTICULO"));
        LlenarArticulos(c.filas);
        TKRMTable &t = Tabla();
        t.Open();
        const auto alFinal = [&t] {
            while (!t.Eof()) t.Next();
        };
        alFinal();
        t.First();
        for (int i = 1; i < c.filas + 10 && i < 100; ++i) t.Next();
        EXPECT_FALSE(t.EnUltimaFilaLeida());
        alFinal();
        t.PrimeraFilaLeida();
        const int leidas = int(t.RegistroSentencias().size());
        int vistas = 1;
        while (!t.EnUltimaFilaLeida() && vistas < 100) {
            t.Next();
            if (t.Eof()) break;
            ++vistas;
        }
        EXPECT_EQ(t.EnUltimaFilaLeida(), c.conocida);
        if (c.conocida) {
            EXPECT_EQ(vistas, c.filas + 10);
            EXPECT_EQ(Clave(t), QStringLiteral("2/C010"));
            EXPECT_EQ(int(t.RegistroSentencias().size()), leidas);
        }
    }
}

TEST_F(KRMTableRangoTest, RangeAcrossCompaniesShowsExactlyThoseRows)
{
    for (const char *c : {"A", "B", "M", "N", "Z"})
        for (int e = 0; e <= 3; ++e)
            Ejecutar(QStringLiteral("INSERT INTO ARTICULO (EMPRESA, CODIGO) VALUES (%1, '%2')").arg(e).arg(QLatin1String(c)));
    TKRMTable &t = Tabla();
    t.Open();
    t.IniciarRegistroSentencias();
    t.SetRange({TVarRec(1), TVarRec("A")}, {TVarRec(2), TVarRec("M")});
    EXPECT_EQ(t.Range(), QStringLiteral("((EMPRESA = '1' AND CODIGO>= 'A') OR (EMPRESA>'1')) AND "
                                        "((EMPRESA = '2' AND CODIGO<= 'M') OR (EMPRESA<'2'))"));
    EXPECT_EQ(t.RegistroSentencias().value(0),
              QStringLiteral("SELECT TOP 50 * FROM ARTICULO WHERE (") + t.Range()
                  + QStringLiteral(") ORDER BY EMPRESA ASC, CODIGO ASC"));
    QStringList vistos;
    for (; !t.Eof(); t.Next()) vistos << Clave(t);
    EXPECT_EQ(vistos, (QStringList{QStringLiteral("1/A"), QStringLiteral("1/B"), QStringLiteral("1/M"),
                                   QStringLiteral("1/N"), QStringLiteral("1/Z"), QStringLiteral("2/A"),
                                   QStringLiteral("2/B"), QStringLiteral("2/M")}));
    t.CancelRange();
    EXPECT_EQ(t.Range(), QString());
    EXPECT_EQ(Clave(t), QStringLiteral("0/A"));
}

TEST_F(KRMTableRangoTest, RangesWithFewerOrMissingBounds)
{
    LlenarArticulos(60);
    TKRMTable &t = Tabla();
    t.Open();
    // fewer bounds than key columns: the leading columns only
    t.SetRange({TVarRec(2)}, {TVarRec(2)});
    EXPECT_EQ(t.Range(), QStringLiteral("(EMPRESA = '2')"));
    EXPECT_EQ(t.RecordCount(), 10);
    // an end shorter than the start leaves the later positions open
    t.SetRange({TVarRec(1), TVarRec("C055")}, {TVarRec(2)});
    EXPECT_EQ(t.Range(), QStringLiteral("((EMPRESA = '1' AND CODIGO>= 'C055') OR (EMPRESA>'1')) AND ((EMPRESA = '2') OR (EMPRESA<'2'))"));
    EXPECT_EQ(t.RecordCount(), 16);
    // a null bound opens its position
    t.SetRange({TVarRec(2), TVarRec(nullptr)}, {TVarRec(2), TVarRec("C003")});
    EXPECT_EQ(t.Range(), QStringLiteral("(EMPRESA = '2') AND (CODIGO<= 'C003')"));
    EXPECT_EQ(t.RecordCount(), 3);
    // no values at all: no range
    t.SetRange({}, {});
    EXPECT_EQ(t.Range(), QString());
    EXPECT_EQ(t.RecordCount(), 50);
}

TEST_F(KRMTableRangoTest, BadRangesGiveAClearErrorAndKeepTheTable)
{
    LlenarArticulos(60);
    TKRMTable &t = Tabla();
    t.Open();
    t.SetRange({TVarRec(1)}, {TVarRec(1)});
    ASSERT_TRUE(t.FindKey({Variant(1), Variant(QStringLiteral("C020"))}));
    try {
        t.SetRange({TVarRec(1), TVarRec("A"), TVarRec(3)}, {TVarRec(1), TVarRec("B"), TVarRec(4)});
        FAIL() << "no error";
    } catch (const EDatabaseError &e) {
        EXPECT_TRUE(e.Message().contains(QLatin1String("3 valores"))) << e.Message().toStdString();
    }
    EXPECT_TRUE(t.Active());
    EXPECT_EQ(t.Range(), QStringLiteral("(EMPRESA = '1')"));
    EXPECT_EQ(Clave(t), QStringLiteral("1/C020"));

    // a bound with quotes is a literal, not SQL
    t.SetRange({TVarRec(1), TVarRec("C' OR 'a'='a")}, {TVarRec(1), TVarRec("C' OR 'z'='z")});
    EXPECT_TRUE(t.Active());
    EXPECT_TRUE(t.IsEmpty());
}

TEST_F(KRMTableRangoTest, DetailFollowsItsMasterThroughTheDataSource)
{
    Ejecutar(QStringLiteral("CREATE TABLE EMPRESA (EMPRESA INT NOT NULL, NOMBRE VARCHAR(20) NULL, "
                            "CONSTRAINT EMPRESA_Clave1 PRIMARY KEY (EMPRESA))"));
    Ejecutar(QStringLiteral("INSERT INTO EMPRESA (EMPRESA, NOMBRE) VALUES (1, 'Uno')"));
    Ejecutar(QStringLiteral("INSERT INTO EMPRESA (EMPRESA, NOMBRE) VALUES (2, 'Dos')"));
    LlenarArticulos(70);
    TKRMTable &maestro = Tabla(QStringLiteral("EMPRESA"));
    auto *fuente = new TKRMDataSource(&form);
    fuente->SetDataSet(&maestro);
    fuente->Loaded();
    TKRMTable &detalle = Tabla();
    detalle.SetMasterFields(QStringLiteral("EMPRESA"));
    detalle.SetMasterSource(fuente);
    maestro.Open();
    ASSERT_TRUE(detalle.Active());
    EXPECT_EQ(detalle.Range(), QStringLiteral("(EMPRESA = '1')"));
    EXPECT_EQ(detalle.NumRegistrosBloque(), QStringLiteral("100 PERCENT"));
    EXPECT_EQ(detalle.RecordCount(), 70);
    maestro.Next();
    EXPECT_EQ(detalle.RecordCount(), 10);
    EXPECT_EQ(Clave(detalle), QStringLiteral("2/C001"));

    // a new detail record starts with the master's key
    detalle.Append();
    EXPECT_EQ(detalle.FieldByName(QStringLiteral("EMPRESA"))->AsInteger(), 2);
    detalle.FieldByName(QStringLiteral("CODIGO"))->SetAsString(QStringLiteral("NUEVO"));
    detalle.Post();
    EXPECT_EQ(Columna(QStringLiteral("SELECT EMPRESA FROM ARTICULO WHERE CODIGO = 'NUEVO'")), QStringList{QStringLiteral("2")});
}

TEST_F(KRMTableRangoTest, DetailWithTwoMasterFields)
{
    LlenarArticulos(3);
    Ejecutar(QStringLiteral("CREATE TABLE LINEA (EMPRESA INT NOT NULL, CODIGO VARCHAR(20) NOT NULL, LINEA INT NOT NULL, "
                            "TEXTO VARCHAR(20) NULL, CONSTRAINT LINEA_Clave1 PRIMARY KEY (EMPRESA, CODIGO, LINEA))"));
    for (int l = 1; l <= 3; ++l) {
        Ejecutar(QStringLiteral("INSERT INTO LINEA (EMPRESA, CODIGO, LINEA) VALUES (1, 'C002', %1)").arg(l));
        Ejecutar(QStringLiteral("INSERT INTO LINEA (EMPRESA, CODIGO, LINEA) VALUES (2, 'C002', %1)").arg(l));
    }
    TKRMTable &maestro = Tabla();
    auto *fuente = new TKRMDataSource(&form);
    fuente->SetDataSet(&maestro);
    fuente->Loaded();
    maestro.Open();
    TKRMTable &lineas = Tabla(QStringLiteral("LINEA"));
    lineas.SetMasterFields(QStringLiteral("EMPRESA;CODIGO"));
    lineas.SetMasterSource(fuente); // the master is open: the range applies at once
    EXPECT_EQ(lineas.Range(), QStringLiteral("(EMPRESA = '1') AND (CODIGO = 'C001')"));
    EXPECT_TRUE(lineas.IsEmpty());
    maestro.Next();
    EXPECT_EQ(lineas.RecordCount(), 3);
    lineas.Append();
    EXPECT_EQ(lineas.FieldByName(QStringLiteral("EMPRESA"))->AsInteger(), 1);
    EXPECT_EQ(lineas.FieldByName(QStringLiteral("CODIGO"))->AsString(), QStringLiteral("C002"));
    lineas.Cancel();
    lineas.SetMasterSource(nullptr);
    EXPECT_EQ(lineas.Range(), QString());
    EXPECT_EQ(lineas.RecordCount(), 6);
}

} // namespace
