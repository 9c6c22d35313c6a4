// Keyed table: opening, windows read while moving, the real ends, key searches.
#include "KRMTablePrueba.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace {

class KRMTableTest : public KRMTablePrueba
{
};

TEST_F(KRMTableTest, IndexesAndKeyComeFromTheServerCatalogue)
{
    LlenarArticulos(3);
    TKRMTable &t = Tabla();
    EXPECT_EQ(t.NombresCamposIndiceLista(), (QStringList{QStringLiteral("EMPRESA"), QStringLiteral("CODIGO")}));
    EXPECT_EQ(t.TiposCamposIndiceLista(), (QStringList{QStringLiteral("int"), QStringLiteral("varchar")}));
    EXPECT_TRUE(t.EsIndiceUnico());
    EXPECT_EQ(t.ListaCamposIndicesLista().Values(QStringLiteral("ARTICULO_Nombre")), QStringLiteral("NOMBRE"));

    // ordered by an index without the primary key's columns: not unique, whole-table windows
    t.SetIndexName(QStringLiteral("Nombre"));
    EXPECT_EQ(t.NombresCamposIndiceLista(), QStringList{QStringLiteral("NOMBRE")});
    EXPECT_FALSE(t.EsIndiceUnico());
    t.Open();
    EXPECT_EQ(t.NumRegistrosBloque(), QStringLiteral("100 PERCENT"));
    EXPECT_EQ(t.RecordCount(), 13);
}

// Outside a transaction a table takes its indexes from the list of the whole database, read
// once; inside one it asks the catalogue for its own (name LIKE table + "_%"). Both give the
// same lists: "_" of the pattern stands for any one character, letter case aside, so an index
// of a table whose name starts with this one's is listed too, as the catalogue answers it.
TEST_F(KRMTableTest, TheIndexesOfTheWholeDatabaseGiveEachTableItsOwn)
{
    Ejecutar(QStringLiteral("CREATE TABLE ARTICULOS (A INT NOT NULL, B INT NULL, CONSTRAINT ARTICULOS_Clave1 PRIMARY KEY (A))"));
    Ejecutar(QStringLiteral("CREATE TABLE LIN_PED (A INT NOT NULL, B INT NULL, CONSTRAINT LIN_PED_Clave1 PRIMARY KEY (A))"));
    Ejecutar(QStringLiteral("CREATE INDEX LIN_PED_Orden ON LIN_PED (B, A)"));
    Ejecutar(QStringLiteral("CREATE TABLE LINXPED (A INT NOT NULL, CONSTRAINT LINXPED_Clave1 PRIMARY KEY (A))"));
    Ejecutar(QStringLiteral("CREATE TABLE ART (A INT NOT NULL, CONSTRAINT ART_Clave1 PRIMARY KEY (A))"));
    auto lista = [](TKRMTable &t) {
        QStringList l;
        for (int i = 0; i < t.ListaCamposIndicesLista().Count(); ++i) l << t.ListaCamposIndicesLista()[i];
        return l;
    };
    const struct
    {
        const char *tabla;
        QStringList indices;
    } casos[] = {
        {"ARTICULO", {"ARTICULO_Clave1=EMPRESA|CODIGO", "ARTICULO_Nombre=NOMBRE", "ARTICULOS_Clave1=A"}},
        {"dbo.articulo", {"ARTICULO_Clave1=EMPRESA|CODIGO", "ARTICULO_Nombre=NOMBRE", "ARTICULOS_Clave1=A"}},
        {"LIN_PED", {"LIN_PED_Clave1=A", "LIN_PED_Orden=B|A", "LINXPED_Clave1=A"}},
        {"LIN", {"LIN_PED_Clave1=A", "LIN_PED_Orden=B|A", "LINXPED_Clave1=A"}},
        {"ART", {"ART_Clave1=A", "ARTICULO_Clave1=EMPRESA|CODIGO", "ARTICULO_Nombre=NOMBRE", "ARTICULOS_Clave1=A"}},
        {"Artículo", {"ARTICULO_Clave1=EMPRESA|CODIGO", "ARTICULO_Nombre=NOMBRE", "ARTICULOS_Clave1=A"}},
        {"NINGUNA", {}},
        {"ARTICULO", {"ARTICULO_Clave1=EMPRESA|CODIGO", "ARTICULO_Nombre=NOMBRE", "ARTICULOS_Clave1=A"}},
    };
    for (const auto &c : casos) {
        TKRMTable &fuera = Tabla(QString::fromUtf8(c.tabla));
        EXPECT_EQ(lista(fuera), c.indices) << c.tabla;
        db.BeginTrans();
        TKRMTable &dentro = Tabla(QString::fromUtf8(c.tabla));
        EXPECT_EQ(lista(dentro), c.indices) << c.tabla;
        db.RollbackTrans();
    }

    // An index made afterwards is in the next table's list, and one dropped is no longer.
    Ejecutar(QStringLiteral("CREATE INDEX ART_B ON ARTICULOS (B)"));
    EXPECT_EQ(lista(Tabla(QStringLiteral("ARTICULOS"))), (QStringList{"ARTICULOS_Clave1=A"}));
    EXPECT_EQ(lista(Tabla(QStringLiteral("ART"))),
              (QStringList{"ART_B=B", "ART_Clave1=A", "ARTICULO_Clave1=EMPRESA|CODIGO", "ARTICULO_Nombre=NOMBRE", "ARTICULOS_Clave1=A"}));
    Ejecutar(QStringLiteral("DROP INDEX ART_B ON ARTICULOS"));
    EXPECT_EQ(lista(Tabla(QStringLiteral("ART"))),
              (QStringList{"ART_Clave1=A", "ARTICULO_Clave1=EMPRESA|CODIGO", "ARTICULO_Nombre=NOMBRE", "ARTICULOS_Clave1=A"}));
}

// Tables of several databases opened in turns (a data module opens the company's and the
// general one's) each take their own database's indexes, also with more databases in turn than
// the split answers kept.
TEST_F(KRMTableTest, TablesOfSeveralDatabasesOpenedInTurnsTakeTheirOwnDatabasesIndexes)
{
    const QStringList bases{QStringLiteral("GENERAL"), QStringLiteral("EMP2"), QStringLiteral("EMP3"), QStringLiteral("EMP4"),
                            QStringLiteral("EMP5")};
    std::vector<std::unique_ptr<TKRMDatabase>> conexiones;
    for (int i = 0; i < bases.size(); ++i) {
        server::Server::open(dir.path())->createDatabase(bases[i]);
        auto c = std::make_unique<TKRMDatabase>();
        c->SetDatabaseName(bases[i]);
        c->SetServerName(dir.path());
        c->SetLoginPrompt(false);
        c->Open();
        c->Execute(QStringLiteral("CREATE TABLE ARTICULO (A INT NOT NULL, B INT NULL, C INT NULL, "
                                  "CONSTRAINT ARTICULO_Clave1 PRIMARY KEY (A))"));
        c->Execute(QStringLiteral("CREATE INDEX ARTICULO_%1 ON ARTICULO (%2)").arg(bases[i], i % 2 ? QStringLiteral("B, A") : QStringLiteral("C")));
        conexiones.push_back(std::move(c));
    }
    QObject modulo;
    const auto lista = [&modulo](TKRMDatabase *conexion) {
        auto *t = new TKRMTable(&modulo);
        t->SetConnection(conexion);
        t->SetTableName(QStringLiteral("ARTICULO"));
        t->Loaded();
        QStringList l;
        for (int i = 0; i < t->ListaCamposIndicesLista().Count(); ++i) l << t->ListaCamposIndicesLista()[i];
        return l;
    };
    for (int vuelta = 0; vuelta < 3; ++vuelta) {
        EXPECT_EQ(lista(&db), (QStringList{QStringLiteral("ARTICULO_Clave1=EMPRESA|CODIGO"), QStringLiteral("ARTICULO_Nombre=NOMBRE")}))
            << vuelta;
        for (int i = 0; i < bases.size(); ++i)
            EXPECT_EQ(lista(conexiones[i].get()),
                      (QStringList{QStringLiteral("ARTICULO_Clave1=A"),
                                   QStringLiteral("ARTICULO_") + bases[i] + (i % 2 ? QStringLiteral("=B|A") : QStringLiteral("=C"))}))
                << bases[i].toStdString() << " " << vuelta;
    }
}

TEST_F(KRMTableTest, OpenReadsOneWindowOfFiftyRows)
{
    LlenarArticulos(120);
    TKRMTable &t = Tabla();
    t.IniciarRegistroSentencias();
    t.Open();
    ASSERT_EQ(t.RegistroSentencias().size(), 1);
    EXPECT_EQ(t.RegistroSentencias()[0],
              QStringLiteral("SELECT TOP 50 * FROM ARTICULO ORDER BY EMPRESA ASC, CODIGO ASC"));
    EXPECT_TRUE(t.Active());
    EXPECT_EQ(t.RecordCount(), 50);
    EXPECT_EQ(Clave(t), QStringLiteral("1/C001"));
    EXPECT_TRUE(t.Bof());
    EXPECT_FALSE(t.Eof());
}

TEST_F(KRMTableTest, NextPastTheWindowReadsOneBlockOfAThousand)
{
    LlenarArticulos(120);
    TKRMTable &t = Tabla();
    t.Open();
    for (int i = 1; i < 50; ++i) t.Next();
    EXPECT_EQ(Clave(t), QStringLiteral("1/C050"));
    t.IniciarRegistroSentencias();
    t.Next();
    EXPECT_EQ(Clave(t), QStringLiteral("1/C051"));
    EXPECT_EQ(Cuenta(t, QStringLiteral("TOP 1000 ")), 1);
    EXPECT_EQ(Cuenta(t, QStringLiteral("SELECT TOP 1000 * FROM ARTICULO WHERE ((EMPRESA = '1' AND CODIGO > 'C050') OR "
                                       "((EMPRESA > '1'))) ORDER BY EMPRESA ASC, CODIGO ASC")),
              1);
    EXPECT_EQ(t.RecordCount(), 80); // the rest of the table
    EXPECT_FALSE(t.Bof());
}

TEST_F(KRMTableTest, TheRealEndCostsOneProbeAndThenNothing)
{
    LlenarArticulos(60); // 70 rows: a first window of 50 and a next one of 20
    TKRMTable &t = Tabla();
    t.Open();
    for (int i = 1; i < 70; ++i) t.Next();
    ASSERT_EQ(Clave(t), QStringLiteral("2/C010"));
    EXPECT_FALSE(t.Eof());
    t.IniciarRegistroSentencias();
    t.Next();
    ASSERT_EQ(t.RegistroSentencias().size(), 1);
    EXPECT_EQ(t.RegistroSentencias()[0],
              QStringLiteral("SELECT TOP 1 * FROM ARTICULO WHERE ((EMPRESA = '2' AND CODIGO > 'C010') OR "
                             "((EMPRESA > '2'))) ORDER BY EMPRESA ASC, CODIGO ASC"));
    EXPECT_TRUE(t.Eof());
    EXPECT_EQ(Clave(t), QStringLiteral("2/C010"));
    t.Next();
    t.Next();
    EXPECT_EQ(t.RegistroSentencias().size(), 1);
    EXPECT_TRUE(t.Eof());

    // Last knows it is at the real end: no probe at all
    t.First();
    t.Last();
    t.IniciarRegistroSentencias();
    t.Next();
    EXPECT_TRUE(t.RegistroSentencias().isEmpty());
    EXPECT_TRUE(t.Eof());
}

TEST_F(KRMTableTest, AfterAFullWindowTheRowsThatFollowAreReadWithoutAProbe)
{
    LlenarArticulos(1040); // 1,050 rows: a first window of 50, then one of 1,000 that ends the table
    TKRMTable &t = Tabla();
    t.Open();
    for (int i = 1; i < 50; ++i) t.Next();
    t.IniciarRegistroSentencias();
    t.Next();
    EXPECT_EQ(t.RegistroSentencias().size(), 1);
    EXPECT_EQ(Cuenta(t, QStringLiteral("SELECT TOP 1000 ")), 1);
    EXPECT_FALSE(t.Eof());
    EXPECT_EQ(t.RecordCount(), 1000);

    // the full window ends the table: its one statement finds nothing, the window stays
    for (int i = 1; i < 1000; ++i) t.Next();
    ASSERT_EQ(Clave(t), QStringLiteral("2/C010"));
    ASSERT_FALSE(t.Eof());
    t.IniciarRegistroSentencias();
    t.Next();
    EXPECT_EQ(t.RegistroSentencias().size(), 1);
    EXPECT_TRUE(t.Eof());
    EXPECT_EQ(Clave(t), QStringLiteral("2/C010"));
    EXPECT_EQ(t.RecordCount(), 1000);
    t.Next();
    EXPECT_EQ(t.RegistroSentencias().size(), 1);

    // backwards the same: the last window of 50, the 1,000 before it, then the real beginning
    t.First();
    t.Last();
    for (int i = 1; i < 50; ++i) t.Prior();
    t.IniciarRegistroSentencias();
    t.Prior();
    EXPECT_EQ(t.RegistroSentencias().size(), 1);
    EXPECT_FALSE(t.Bof());
    EXPECT_EQ(t.RecordCount(), 1000);
    for (int i = 1; i < 1000; ++i) t.Prior();
    ASSERT_EQ(Clave(t), QStringLiteral("1/C001"));
    t.IniciarRegistroSentencias();
    t.Prior();
    EXPECT_EQ(t.RegistroSentencias().size(), 1);
    EXPECT_TRUE(t.Bof());
    EXPECT_EQ(Clave(t), QStringLiteral("1/C001"));
    EXPECT_EQ(t.RecordCount(), 1000);

    // and a walk over windows read this way visits every row once, both ways
    const QStringList esperado = Columna(QStringLiteral(
        "SELECT CAST(EMPRESA AS VARCHAR(5)) + '/' + CODIGO FROM ARTICULO ORDER BY EMPRESA, CODIGO"));
    t.First();
    EXPECT_EQ(RecorrerHastaElFinal(t), esperado);
    QStringList haciaAtras;
    for (t.Last(); !t.Bof(); t.Prior()) haciaAtras.prepend(Clave(t));
    EXPECT_EQ(haciaAtras, esperado);
}

TEST_F(KRMTableTest, WalkingBothWaysVisitsEveryRowOnce)
{
    LlenarArticulos(2100);
    TKRMTable &t = Tabla();
    t.Open();
    const QStringList esperado = Columna(QStringLiteral(
        "SELECT CAST(EMPRESA AS VARCHAR(5)) + '/' + CODIGO FROM ARTICULO ORDER BY EMPRESA, CODIGO"));
    ASSERT_EQ(esperado.size(), 2110);
    EXPECT_EQ(RecorrerHastaElFinal(t), esperado);
    EXPECT_LE(t.RecordCount(), 1000); // never more than one window in memory

    QStringList atras;
    while (!t.Bof()) {
        atras.prepend(Clave(t));
        t.Prior();
    }
    EXPECT_EQ(atras, esperado);
}

TEST_F(KRMTableTest, FindKeyFindsKeysOutsideTheWindow)
{
    LlenarArticulos(300);
    TKRMTable &t = Tabla();
    t.Open();
    t.IniciarRegistroSentencias();
    EXPECT_TRUE(t.FindKey({Variant(1), Variant(QStringLiteral("C250"))}));
    EXPECT_EQ(Clave(t), QStringLiteral("1/C250"));
    EXPECT_EQ(t.RegistroSentencias(),
              QStringList{QStringLiteral("SELECT * FROM ARTICULO WHERE (EMPRESA = '1' AND CODIGO = 'C250')")});
    // the rows around it are reached by moving
    t.Next();
    EXPECT_EQ(Clave(t), QStringLiteral("1/C251"));
    t.Prior();
    t.Prior();
    EXPECT_EQ(Clave(t), QStringLiteral("1/C249"));

    // a key the window holds costs nothing
    t.IniciarRegistroSentencias();
    EXPECT_TRUE(t.FindKey({Variant(1), Variant(QStringLiteral("C200"))}));
    EXPECT_TRUE(t.RegistroSentencias().isEmpty());

    // a key that does not exist leaves the window as it was
    const QString antes = Clave(t);
    EXPECT_FALSE(t.FindKey({Variant(1), Variant(QStringLiteral("X999"))}));
    EXPECT_EQ(Clave(t), antes);

    // the server's collation finds a key typed in other letters
    EXPECT_TRUE(t.FindKey({Variant(1), Variant(QStringLiteral("c010"))}));
    EXPECT_EQ(Clave(t), QStringLiteral("1/C010"));
}

// A whole unique key held in the window is found there by the columns of the table's index
// and by its fields as they are at each search: after the index changes, and after the table
// is opened again, no statement runs for it.
TEST_F(KRMTableTest, AKeyInTheWindowIsFoundByTheIndexAndTheFieldsOfTheMoment)
{
    LlenarArticulos(20);
    Ejecutar(QStringLiteral("CREATE INDEX ARTICULO_Inverso ON ARTICULO (CODIGO, EMPRESA)"));
    TKRMTable &t = Tabla();
    t.Open();
    t.IniciarRegistroSentencias();
    EXPECT_TRUE(t.FindKey({Variant(1), Variant(QStringLiteral("C010"))}));
    EXPECT_EQ(Clave(t), QStringLiteral("1/C010"));
    EXPECT_TRUE(t.RegistroSentencias().isEmpty());

    t.SetIndexName(QStringLiteral("Inverso"));
    t.Open();
    ASSERT_TRUE(t.EsIndiceUnico());
    t.IniciarRegistroSentencias();
    EXPECT_TRUE(t.FindKey({Variant(QStringLiteral("C012")), Variant(1)}));
    EXPECT_EQ(Clave(t), QStringLiteral("1/C012"));
    EXPECT_TRUE(t.RegistroSentencias().isEmpty());

    t.Close();
    t.Open();
    t.IniciarRegistroSentencias();
    EXPECT_TRUE(t.FindKey({Variant(QStringLiteral("C005")), Variant(1)}));
    EXPECT_EQ(Clave(t), QStringLiteral("1/C005"));
    EXPECT_TRUE(t.RegistroSentencias().isEmpty());
}

TEST_F(KRMTableTest, FindKeyOnTheServerRunsOneStatementAndAsksTheRealEndsWhenTheyAreRead)
{
    LlenarArticulos(120);
    // The real beginning and end seen from the found record, under the table's filter: rows
    // the filter leaves out do not count.
    struct Caso
    {
        const char *filtro;
        int empresa;
        const char *codigo;
        bool inicio;
        bool fin;
    };
    const Caso casos[] = {
        {"", 2, "C010", false, true}, // the table's last row
        {"", 1, "C001", true, false}, // its first row
        {"", 1, "C060", false, false},
        {"EMPRESA = 1", 1, "C120", false, true},        // rows after it, none in the filter
        {"CODIGO >= 'C050'", 1, "C050", true, false},   // rows before it, none in the filter
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.filtro) + " " + c.codigo);
        const QList<Variant> clave{Variant(c.empresa), Variant(QString::fromLatin1(c.codigo))};
        TKRMTable &t = Tabla();
        if (*c.filtro) {
            t.SetFiltroWHERE(QString::fromLatin1(c.filtro));
            t.SetFiltered(true);
        }
        t.Open();
        ASSERT_TRUE(t.FindKey({Variant(1), Variant(QStringLiteral("C100"))})); // a window without the key
        const QString propia = t.SQLText();
        t.IniciarRegistroSentencias();
        ASSERT_TRUE(t.FindKey(clave));
        EXPECT_EQ(t.RegistroSentencias().size(), 1);
        EXPECT_EQ(Clave(t), QStringLiteral("%1/%2").arg(c.empresa).arg(QString::fromLatin1(c.codigo)));
        EXPECT_EQ(t.SQLText(), propia);
        for (const TADOQuery *q : t.findChildren<TADOQuery *>()) EXPECT_FALSE(q->Active());

        // moving on asks whether the real end is reached (one probe), and elsewhere reads the
        // next window
        t.IniciarRegistroSentencias();
        t.Next();
        EXPECT_EQ(t.Eof(), c.fin);
        EXPECT_EQ(t.RegistroSentencias().size(), c.fin ? 1 : 2);
        EXPECT_EQ(Clave(t).endsWith(QString::fromLatin1(c.codigo)), c.fin);

        // the same for the real beginning
        ASSERT_TRUE(t.FindKey(clave));
        t.IniciarRegistroSentencias();
        t.Prior();
        EXPECT_EQ(t.Bof(), c.inicio);
        // (a prior window read from the real end asks whether that end still is one)
        EXPECT_EQ(t.RegistroSentencias().size(), c.inicio ? 1 : c.fin ? 3 : 2);

        // where the search leaves the table (on the row found, as a locate leaves it) neither
        // end is reached yet: reading them runs no statement
        ASSERT_TRUE(t.FindKey(clave));
        t.IniciarRegistroSentencias();
        EXPECT_FALSE(t.Bof());
        EXPECT_FALSE(t.Eof());
        EXPECT_TRUE(t.RegistroSentencias().isEmpty());
    }

    // the statement: the key's rows
    TKRMTable &t = Tabla();
    t.Open();
    t.IniciarRegistroSentencias();
    ASSERT_TRUE(t.FindKey({Variant(2), Variant(QStringLiteral("C010"))}));
    EXPECT_EQ(t.RegistroSentencias(),
              QStringList{QStringLiteral("SELECT * FROM ARTICULO WHERE (EMPRESA = '2' AND CODIGO = 'C010')")});
    EXPECT_EQ(t.FieldCount(), 6);
    t.Refresh();
    EXPECT_EQ(t.FieldCount(), 6);
    EXPECT_EQ(Clave(t), QStringLiteral("2/C010"));

    // a row written after the search, before the end is read, counts: the end is the
    // table's when it is asked
    ASSERT_TRUE(t.FindKey({Variant(1), Variant(QStringLiteral("C100"))}));
    ASSERT_TRUE(t.FindKey({Variant(2), Variant(QStringLiteral("C010"))}));
    Ejecutar(QStringLiteral("INSERT INTO ARTICULO (EMPRESA, CODIGO, NOMBRE) VALUES (2, 'C010A', 'Otro')"));
    t.Next();
    EXPECT_FALSE(t.Eof());
    EXPECT_EQ(Clave(t), QStringLiteral("2/C010A"));
    Ejecutar(QStringLiteral("DELETE FROM ARTICULO WHERE CODIGO = 'C010A'"));

    // fewer values than key columns: the first record that begins with them, and the real
    // beginning seen from it
    TKRMTable &parcial = Tabla();
    parcial.Open();
    ASSERT_TRUE(parcial.FindKey({Variant(2)}));
    EXPECT_EQ(Clave(parcial), QStringLiteral("2/C001"));
    ASSERT_TRUE(parcial.FindKey({Variant(1)}));
    EXPECT_EQ(Clave(parcial), QStringLiteral("1/C001"));
    parcial.IniciarRegistroSentencias();
    parcial.Prior();
    EXPECT_TRUE(parcial.Bof());
    EXPECT_TRUE(parcial.RegistroSentencias().isEmpty());

    // a row written since is seen by the next search
    Ejecutar(QStringLiteral("INSERT INTO ARTICULO (EMPRESA, CODIGO, NOMBRE) VALUES (2, 'C011', 'Nuevo')"));
    ASSERT_TRUE(t.FindKey({Variant(1), Variant(QStringLiteral("C100"))}));
    ASSERT_TRUE(t.FindKey({Variant(2), Variant(QStringLiteral("C010"))}));
    t.Next();
    EXPECT_FALSE(t.Eof());
    EXPECT_EQ(Clave(t), QStringLiteral("2/C011"));
}

TEST_F(KRMTableTest, WindowsLeaveTheAuxiliaryQueryClosedAndTheOwnStatementAsItWas)
{
    LlenarArticulos(120);
    TKRMTable &t = Tabla();
    t.Open();
    const QString propia = t.SQLText();
    for (int i = 0; i < 60; ++i) t.Next();
    t.Last();
    EXPECT_EQ(Clave(t), QStringLiteral("2/C010"));
    t.First();
    EXPECT_EQ(Clave(t), QStringLiteral("1/C001"));
    for (const TADOQuery *q : t.findChildren<TADOQuery *>()) EXPECT_FALSE(q->Active());
    EXPECT_EQ(t.SQLText(), propia);
    // a window statement that fails leaves the window as it was
    Ejecutar(QStringLiteral("DROP TABLE ARTICULO"));
    EXPECT_ANY_THROW(t.Last());
    EXPECT_TRUE(t.Active());
    EXPECT_EQ(t.RecordCount(), 50);
    EXPECT_EQ(Clave(t), QStringLiteral("1/C001"));
}

TEST_F(KRMTableTest, FindKeyWithMoreValuesThanKeyColumnsFails)
{
    LlenarArticulos(5);
    TKRMTable &t = Tabla();
    t.Open();
    EXPECT_THROW(t.FindKey({Variant(1), Variant(QStringLiteral("C001")), Variant(3)}), EDatabaseError);
    EXPECT_TRUE(t.Active());
    EXPECT_EQ(Clave(t), QStringLiteral("1/C001"));
}

TEST_F(KRMTableTest, FindNearestGoesToTheNextKeyOrTheLastRecord)
{
    LlenarArticulos(100);
    TKRMTable &t = Tabla();
    t.Open();
    t.FindNearest({Variant(1), Variant(QStringLiteral("C0705"))});
    EXPECT_EQ(Clave(t), QStringLiteral("1/C071"));
    t.FindNearest({Variant(9)});
    EXPECT_EQ(Clave(t), QStringLiteral("2/C010"));
}

TEST_F(KRMTableTest, KeysWithQuotesAreFoundAndLocated)
{
    Ejecutar(QStringLiteral("INSERT INTO ARTICULO (EMPRESA, CODIGO, NOMBRE) VALUES (1, 'O''BRIEN', 'D''Artagnan')"));
    LlenarArticulos(120);
    TKRMTable &t = Tabla();
    t.Open();
    EXPECT_TRUE(t.FindKey({Variant(1), Variant(QStringLiteral("O'BRIEN"))}));
    EXPECT_EQ(t.FieldByName(QStringLiteral("NOMBRE"))->AsString(), QStringLiteral("D'Artagnan"));
    t.First();
    // outside the window, by a field that is not the key
    EXPECT_TRUE(t.Locate(QStringLiteral("NOMBRE"), Variant(QStringLiteral("D'Artagnan"))));
    EXPECT_EQ(t.FieldByName(QStringLiteral("CODIGO"))->AsString(), QStringLiteral("O'BRIEN"));
    t.First();
    EXPECT_TRUE(t.Locate(QStringLiteral("EMPRESA;NOMBRE"),
                         Variant::fromArray({Variant(1), Variant(QStringLiteral("D'Artagnan"))})));
    EXPECT_EQ(t.FieldByName(QStringLiteral("CODIGO"))->AsString(), QStringLiteral("O'BRIEN"));
    // by the key itself
    t.First();
    EXPECT_TRUE(t.Locate(QStringLiteral("EMPRESA;CODIGO"),
                         Variant::fromArray({Variant(1), Variant(QStringLiteral("O'BRIEN"))})));
    EXPECT_FALSE(t.Locate(QStringLiteral("NOMBRE"), Variant(QStringLiteral("x' OR '1'='1"))));
    EXPECT_TRUE(t.Active());
}

TEST_F(KRMTableTest, AccentsAndCaseNavigateInTheServersOrder)
{
    const QStringList codigos{QStringLiteral("ábaco"), QStringLiteral("Abeja"), QStringLiteral("abrir"),
                              QStringLiteral("Zorro"), QStringLiteral("zapato"), QStringLiteral("Ñandú"),
                              QStringLiteral("nube"), QStringLiteral("Éter"), QStringLiteral("eso"),
                              QStringLiteral("Ocaso"), QStringLiteral("ñu"), QStringLiteral("Ébano"),
                              QStringLiteral("oca")};
    for (const QString &c : codigos)
        Ejecutar(QStringLiteral("INSERT INTO ARTICULO (EMPRESA, CODIGO) VALUES (1, '%1')").arg(c));
    const QStringList esperado = Columna(QStringLiteral("SELECT CODIGO FROM ARTICULO ORDER BY EMPRESA, CODIGO"));
    ASSERT_EQ(esperado.size(), codigos.size());

    TKRMTable &t = Tabla();
    t.NumRegistrosBloqueInicial = QStringLiteral("2"); // many windows, each edge crossed by key
    t.Open();
    QStringList vistos;
    while (!t.Eof()) {
        vistos << t.FieldByName(QStringLiteral("CODIGO"))->AsString();
        t.Next();
    }
    EXPECT_EQ(vistos, esperado);

    t.Last();
    QStringList atras;
    while (!t.Bof()) {
        atras.prepend(t.FieldByName(QStringLiteral("CODIGO"))->AsString());
        t.Prior();
    }
    EXPECT_EQ(atras, esperado);

    for (const QString &c : codigos) {
        t.First();
        EXPECT_TRUE(t.FindKey({Variant(1), Variant(c)})) << c.toStdString();
        EXPECT_EQ(t.FieldByName(QStringLiteral("CODIGO"))->AsString(), c);
    }
}

TEST_F(KRMTableTest, DescendingFieldsOrderAndContinueWithoutSkippingRows)
{
    LlenarArticulos(130);
    TKRMTable &t = Tabla();
    t.SetDescendingFields(QStringLiteral("CODIGO"));
    t.Open();
    EXPECT_TRUE(t.RegistroSentencias().last().endsWith(QLatin1String("ORDER BY EMPRESA ASC, CODIGO DESC")));
    const QStringList esperado = Columna(QStringLiteral(
        "SELECT CAST(EMPRESA AS VARCHAR(5)) + '/' + CODIGO FROM ARTICULO ORDER BY EMPRESA, CODIGO DESC"));
    EXPECT_EQ(RecorrerHastaElFinal(t), esperado);
    // the rows after (1, C081) in this order have smaller codes
    EXPECT_EQ(t.CondicionContinuacion(2, {QStringLiteral("1"), QStringLiteral("C081")}, QStringLiteral(">")),
              QStringLiteral("((EMPRESA = '1' AND CODIGO < 'C081') OR ((EMPRESA > '1')))"));
}

TEST_F(KRMTableTest, BookmarksAreKeyValues)
{
    LlenarArticulos(200);
    TKRMTable &t = Tabla();
    t.Open();
    ASSERT_TRUE(t.FindKey({Variant(1), Variant(QStringLiteral("C180"))}));
    const TBookmark marca = t.GetBookmark();
    EXPECT_EQ(t.BookMark(), QStringLiteral("TKRMTable1\r\nC180\r\n"));
    t.First();
    EXPECT_EQ(Clave(t), QStringLiteral("1/C001"));
    t.GotoBookmark(marca);
    EXPECT_EQ(Clave(t), QStringLiteral("1/C180"));
    t.First();
    t.SetBookMark(QStringLiteral("TKRMTable2\r\nC005\r\n"));
    EXPECT_EQ(Clave(t), QStringLiteral("2/C005"));
}

TEST_F(KRMTableTest, BookmarkTextOnAClosedTableChangesNothing)
{
    LlenarArticulos(3);
    TKRMTable &t = Tabla();
    t.SetBookMark(QStringLiteral("whatever"));
    EXPECT_FALSE(t.Active());
    EXPECT_TRUE(t.RegistroSentencias().filter(QStringLiteral("TOP")).isEmpty());
}

TEST_F(KRMTableTest, RefreshReadsTheWindowAgainAndKeepsTheRecord)
{
    LlenarArticulos(120);
    TKRMTable &t = Tabla();
    t.Open();
    ASSERT_TRUE(t.FindKey({Variant(1), Variant(QStringLiteral("C030"))}));
    Ejecutar(QStringLiteral("UPDATE ARTICULO SET NOMBRE = 'Cambiado' WHERE EMPRESA = 1 AND CODIGO = 'C030'"));
    t.Refresh();
    EXPECT_EQ(Clave(t), QStringLiteral("1/C030"));
    EXPECT_EQ(t.FieldByName(QStringLiteral("NOMBRE"))->AsString(), QStringLiteral("Cambiado"));
}

TEST_F(KRMTableTest, FieldPropertiesSurviveNewWindows)
{
    LlenarArticulos(120);
    TKRMTable &t = Tabla();
    t.Open();
    t.FieldByName(QStringLiteral("NOMBRE"))->SetTag(7);
    t.FieldByName(QStringLiteral("NOMBRE"))->SetDisplayWidth(25);
    t.FieldByName(QStringLiteral("PRECIO"))->SetReadOnly(true);
    t.Last();
    EXPECT_EQ(t.FieldByName(QStringLiteral("NOMBRE"))->Tag(), 7);
    EXPECT_EQ(t.FieldByName(QStringLiteral("NOMBRE"))->DisplayWidth(), 25);
    EXPECT_TRUE(t.FieldByName(QStringLiteral("PRECIO"))->ReadOnly());
    t.Close();
    t.Open();
    EXPECT_EQ(t.FieldByName(QStringLiteral("NOMBRE"))->Tag(), 7);
    // Properties changed after they were saved are the ones the next windows keep.
    t.FieldByName(QStringLiteral("NOMBRE"))->SetTag(9);
    t.FieldByName(QStringLiteral("NOMBRE"))->SetDisplayWidth(30);
    t.Last();
    t.First();
    EXPECT_EQ(t.FieldByName(QStringLiteral("NOMBRE"))->Tag(), 9);
    EXPECT_EQ(t.FieldByName(QStringLiteral("NOMBRE"))->DisplayWidth(), 30);
}

// Code holds a field while it walks and appends; the table's new windows are invisible to it.
TEST_F(KRMTableTest, AFieldHeldAcrossNewWindowsStaysTheTablesField)
{
    LlenarArticulos(120);
    TKRMTable &t = Tabla();
    t.Open();
    TField *codigo = t.FieldByName(QStringLiteral("CODIGO"));
    for (int i = 1; i <= 50; ++i) t.Next(); // past the first window
    EXPECT_EQ(t.FieldByName(QStringLiteral("CODIGO")), codigo);
    EXPECT_EQ(codigo->AsString(), QStringLiteral("C051"));
    t.Last();
    EXPECT_EQ(codigo->AsString(), QStringLiteral("C010"));
    t.First();
    t.Append(); // goes to the end first: another window
    codigo->SetAsString(QStringLiteral("C999"));
    t.FieldByName(QStringLiteral("EMPRESA"))->SetAsInteger(3);
    t.Post();
    EXPECT_EQ(t.FieldByName(QStringLiteral("CODIGO")), codigo);
    EXPECT_EQ(codigo->AsString(), QStringLiteral("C999"));
    t.First();
    EXPECT_EQ(codigo->AsString(), QStringLiteral("C001"));
}

TEST_F(KRMTableTest, TableWithoutPrimaryKeyReadsWholeWindows)
{
    Ejecutar(QStringLiteral("CREATE TABLE NOTAS (TEXTO VARCHAR(20) NULL)"));
    Ejecutar(QStringLiteral("INSERT INTO NOTAS (TEXTO) VALUES ('b')"));
    Ejecutar(QStringLiteral("INSERT INTO NOTAS (TEXTO) VALUES ('a')"));
    TKRMTable &t = Tabla(QStringLiteral("NOTAS"));
    t.Open();
    EXPECT_EQ(t.RegistroSentencias().last(), QStringLiteral("SELECT TOP 100 PERCENT * FROM NOTAS ORDER BY 1 ASC"));
    EXPECT_EQ(t.RecordCount(), 2);
    EXPECT_EQ(t.FieldByName(QStringLiteral("TEXTO"))->AsString(), QStringLiteral("a"));
}

TEST_F(KRMTableTest, ZeroPercentGivesAnEmptyWindowWithTheColumns)
{
    LlenarArticulos(3);
    TKRMTable &t = Tabla();
    t.Mostrar0Percent = true;
    t.Open();
    EXPECT_EQ(t.RegistroSentencias().last(),
              QStringLiteral("SELECT TOP 0 PERCENT * FROM ARTICULO ORDER BY EMPRESA ASC, CODIGO ASC"));
    EXPECT_TRUE(t.IsEmpty());
    EXPECT_NE(t.FindField(QStringLiteral("NOMBRE")), nullptr);
    EXPECT_TRUE(t.Eof());
}

// A table that opens without rows reads only its columns; a search by key, an append and a
// move to the first row then read their windows as any table does.
TEST_F(KRMTableTest, OpenWithoutRowsReadsTheColumnsAndThenSearches)
{
    LlenarArticulos(12);
    TKRMTable &t = Tabla();
    t.AbrirSinFilas();
    t.Open();
    EXPECT_EQ(t.RegistroSentencias().last(), QStringLiteral("SELECT TOP 0 * FROM ARTICULO ORDER BY EMPRESA ASC, CODIGO ASC"));
    EXPECT_TRUE(t.Active());
    EXPECT_TRUE(t.IsEmpty());
    EXPECT_TRUE(t.Eof());
    ASSERT_NE(t.FindField(QStringLiteral("NOMBRE")), nullptr);
    ASSERT_TRUE(t.FindKey({Variant(1), Variant(QStringLiteral("C007"))}));
    EXPECT_EQ(Clave(t), QStringLiteral("1/C007"));
    EXPECT_FALSE(t.FindKey({Variant(1), Variant(QStringLiteral("Z999"))}));
    t.Append();
    t.FieldByName(QStringLiteral("EMPRESA"))->SetAsInteger(3);
    t.FieldByName(QStringLiteral("CODIGO"))->SetAsString(QStringLiteral("N'1"));
    t.Post();
    EXPECT_EQ(Clave(t), QStringLiteral("3/N'1"));
    t.First();
    EXPECT_FALSE(t.Eof());
    EXPECT_EQ(Clave(t), QStringLiteral("1/C001"));
    // Opened again after closing, it again reads no rows.
    t.Close();
    t.Open();
    EXPECT_TRUE(t.IsEmpty());
    ASSERT_TRUE(t.FindKey({Variant(3), Variant(QStringLiteral("N'1"))}));
}

TEST_F(KRMTableTest, KeyWritersKeepOrChangeTheOrder)
{
    LlenarArticulos(60);
    TKRMTable &t = Tabla();
    t.SetIndexFieldNames(QStringLiteral("EMPRESA;CODIGO"));
    t.SetDescendingFields(QStringLiteral("EMPRESA"));
    t.Open();
    EXPECT_EQ(Clave(t), QStringLiteral("2/C001"));
    EXPECT_TRUE(t.EsIndiceUnico());
    // an empty IndexName keeps the order of IndexFieldNames
    t.SetIndexName(QString());
    EXPECT_EQ(t.IndexFieldNames(), QStringLiteral("EMPRESA;CODIGO"));
    EXPECT_EQ(t.NombresCamposIndiceLista().size(), 2);
    // the same TableName keeps the statement
    const QString sql = t.SQLText();
    t.SetTableName(QStringLiteral("ARTICULO"));
    EXPECT_EQ(t.SQLText(), sql);
    // a new key on an active table loads its first window
    t.SetIndexFieldNames(QStringLiteral("NOMBRE"));
    EXPECT_EQ(t.TiposCamposIndiceLista(), QStringList{QStringLiteral("varchar")});
    EXPECT_FALSE(t.EsIndiceUnico());
    EXPECT_EQ(t.NumRegistrosBloque(), QStringLiteral("100 PERCENT"));
    EXPECT_EQ(t.FieldByName(QStringLiteral("NOMBRE"))->AsString(), QStringLiteral("Articulo 001"));
}

TEST_F(KRMTableTest, RowsFoundByKeyOneAfterAnotherAreEditedInTheirPlaces)
{
    LlenarArticulos(60);
    TKRMTable &t = Tabla();
    t.Open();
    const auto codigo = [](int i) { return QStringLiteral("C%1").arg(i, 3, 10, QLatin1Char('0')); };
    // forwards, backwards, jumps and the same row twice, within the first window
    const int orden[] = {3, 4, 5, 4, 2, 40, 1};
    for (int i : orden) {
        ASSERT_TRUE(t.FindKey({Variant(1), Variant(codigo(i))})) << i;
        EXPECT_EQ(t.FieldByName(QStringLiteral("CODIGO"))->AsString(), codigo(i));
        t.Edit();
        t.FieldByName(QStringLiteral("NOMBRE"))->SetAsString(QStringLiteral("Editado %1").arg(i));
        t.Post();
        EXPECT_EQ(t.RecNo(), i);
        EXPECT_EQ(t.FieldByName(QStringLiteral("CODIGO"))->AsString(), codigo(i));
    }
    t.Next();
    EXPECT_EQ(t.FieldByName(QStringLiteral("CODIGO"))->AsString(), codigo(2));
    EXPECT_FALSE(t.FindKey({Variant(1), Variant(QStringLiteral("C999"))}));

    TKRMTable &leida = Tabla();
    leida.Open();
    for (int i = 1; i <= 6; ++i) {
        ASSERT_TRUE(leida.FindKey({Variant(1), Variant(codigo(i))}));
        const bool editada = std::find(std::begin(orden), std::end(orden), i) != std::end(orden);
        EXPECT_EQ(leida.FieldByName(QStringLiteral("NOMBRE"))->AsString(),
                  editada ? QStringLiteral("Editado %1").arg(i) : QStringLiteral("Articulo %1").arg(codigo(i).mid(1)))
            << i;
    }
}

TEST_F(KRMTableTest, RowFiltersAndLookupsReadTheWholeTable)
{
    LlenarArticulos(60);
    TKRMTable &t = Tabla();
    t.SetOnFilterRecord([](TDataSet *ds, bool &accept) {
        accept = ds->FieldByName(QStringLiteral("UNIDADES"))->AsInteger() % 10 == 0;
    });
    // the handler filters nothing until the table is filtered: windows as usual
    t.Open();
    EXPECT_EQ(t.NumRegistrosBloque(), QStringLiteral("50"));
    EXPECT_EQ(t.RecordCount(), 50);
    t.SetFiltered(true);
    EXPECT_EQ(t.NumRegistrosBloque(), QStringLiteral("100 PERCENT"));
    EXPECT_EQ(t.RecordCount(), 6);
    // a key outside the filter is not found; one inside is
    EXPECT_FALSE(t.FindKey({Variant(1), Variant(QStringLiteral("C015"))}));
    EXPECT_TRUE(t.FindKey({Variant(1), Variant(QStringLiteral("C050"))}));
    t.SetFiltered(false);
    EXPECT_EQ(t.NumRegistrosBloque(), QStringLiteral("50"));
    EXPECT_TRUE(t.FindKey({Variant(1), Variant(QStringLiteral("C015"))}));
    t.Close();
    t.SetFiltered(true);
    t.Open();
    EXPECT_EQ(t.NumRegistrosBloque(), QStringLiteral("100 PERCENT"));
    EXPECT_EQ(t.RecordCount(), 6);

    TKRMTable &lookup = Tabla();
    EXPECT_FALSE(lookup.EsTablaLookup());
    auto *campo = new TField(&form);
    campo->SetFieldKind(TFieldKind::fkLookup);
    campo->SetLookupDataSet(&lookup);
    EXPECT_TRUE(lookup.EsTablaLookup());
    EXPECT_EQ(lookup.ConstruyeSentenciaSQL(QStringLiteral("findkey"), {QStringLiteral("1")}, QString()),
              QStringLiteral("SELECT * FROM ARTICULO ORDER BY EMPRESA ASC, CODIGO ASC"));
    EXPECT_EQ(lookup.NumRegistrosBloque(), QStringLiteral("100 PERCENT"));
    // The field looking its values up elsewhere, or gone, no longer makes it one.
    TKRMTable &otra = Tabla();
    campo->SetLookupDataSet(&otra);
    EXPECT_FALSE(lookup.EsTablaLookup());
    EXPECT_TRUE(otra.EsTablaLookup());
    delete campo;
    EXPECT_FALSE(otra.EsTablaLookup());
}

} // namespace
