// The texts of the Social Security codes, the accounted and transferred marks of a payslip,
// whether an operator is still employed and the operators a user may not see.
#include "CalculoNominaPrueba.h"

#include "genew/modulo/Genemodu.h"
#include "platform/db/DbError.h"

namespace {

// The codes are compared as exact text: a leading blank, a small letter or a missing or extra zero
// gives an empty text, not an error. The two key functions differ in "9", known only to
// fnTextoClaveIE, and "L", known only to fnTextoClaveIPF, so one cannot stand in for the other.
TEST_F(Nominas, TextosDeLasClavesYDeLosPaises)
{
    using Funcion = QString (*)(const QString &);
    const struct
    {
        // Plain function pointers work here because the three functions are static members; they
        // need no module, and none is created in this test.
        Funcion funcion;
        const char *codigo, *texto;
    } casos[] = {
        {&TMDNominas::fnTextoClaveIE, "1", "D.N.I. (N.I.F.)"},
        {&TMDNominas::fnTextoClaveIE, "2", "Pasaporte"},
        {&TMDNominas::fnTextoClaveIE, "6", "Número de Identificación de Extranjero"},
        {&TMDNominas::fnTextoClaveIE, "9", "Código de Identificación Fiscal"},
        {&TMDNominas::fnTextoClaveIE, "L", ""},
        {&TMDNominas::fnTextoClaveIE, " 1", ""},
        {&TMDNominas::fnTextoClaveIPF, "1", "D.N.I. (N.I.F.)"},
        {&TMDNominas::fnTextoClaveIPF, "2", "Pasaporte"},
        {&TMDNominas::fnTextoClaveIPF, "6", "Número de Identificación de Extranjero"},
        {&TMDNominas::fnTextoClaveIPF, "L", "Españoles sin DNI no residentes en España"},
        {&TMDNominas::fnTextoClaveIPF, "M", "Extranjeros sin NIE en España"},
        {&TMDNominas::fnTextoClaveIPF, "m", ""},
        {&TMDNominas::fnTextoClaveIPF, "9", ""},
        {&TMDNominas::fnTextoCodigoPais, "000", "España"},
        {&TMDNominas::fnTextoCodigoPais, "724", "España"},
        {&TMDNominas::fnTextoCodigoPais, "012", "Argelia"},
        {&TMDNominas::fnTextoCodigoPais, "056", "Bélgica"},
        {&TMDNominas::fnTextoCodigoPais, "208", "Dinamarca"},
        {&TMDNominas::fnTextoCodigoPais, "250", "Francia"},
        {&TMDNominas::fnTextoCodigoPais, "276", "R.F.Alemania"},
        {&TMDNominas::fnTextoCodigoPais, "300", "Grecia"},
        {&TMDNominas::fnTextoCodigoPais, "372", "Irlanda"},
        {&TMDNominas::fnTextoCodigoPais, "380", "Italia"},
        {&TMDNominas::fnTextoCodigoPais, "442", "Luxemburgo"},
        {&TMDNominas::fnTextoCodigoPais, "492", "Mónaco"},
        {&TMDNominas::fnTextoCodigoPais, "504", "Marruecos"},
        {&TMDNominas::fnTextoCodigoPais, "528", "Países Bajos"},
        {&TMDNominas::fnTextoCodigoPais, "620", "Portugal"},
        {&TMDNominas::fnTextoCodigoPais, "826", "Reino Unido"},
        {&TMDNominas::fnTextoCodigoPais, "0724", ""},
        {&TMDNominas::fnTextoCodigoPais, "12", ""},
        {&TMDNominas::fnTextoCodigoPais, "", ""},
    };
    // Both texts are decoded as UTF-8, since the accented names would not survive a Latin-1
    // reading.
    for (const auto &c : casos)
        EXPECT_EQ(c.funcion(QString::fromUtf8(c.codigo)), QString::fromUtf8(c.texto)) << "\"" << c.codigo << "\"";
}

// Operators 7 to 12, each with one way his contracts stand today.
TEST_F(Nominas, OperarioActivoYPersonalActivo)
{
    // The contracts are dated relative to the current day, so the cases around today's limit hold
    // whenever the test runs.
    const TDateTime hoy = Date();
    Operario(7, 1);  // last contract ended yesterday
    Operario(8, 1);  // ends today
    Operario(9, 1);  // open
    Operario(10, 1); // ends tomorrow
    Operario(11, 1); // no contract
    // 12 is not in PERSONAL but has an open contract.
    Contrato(7, 1, 100, D(2020, 1, 1), D(2021, 1, 1));
    Contrato(7, 2, 100, D(2022, 1, 1), hoy - 1);
    Contrato(8, 1, 100, D(2022, 1, 1), hoy);
    Contrato(9, 1, 100, D(2020, 1, 1), D(2021, 1, 1));
    // The open contract counts although an earlier one has ended; operator 7 has the same pair,
    // but with the last one closed.
    Contrato(9, 2, 100, D(2022, 1, 1), 0);
    Contrato(10, 1, 100, D(2022, 1, 1), hoy + 1);
    Contrato(12, 1, 100, D(2022, 1, 1), 0);
    TMDNominas &m = Crear();
    // The two questions differ in three cases. A contract ending today no longer makes operator 8
    // active but still counts him as personnel. Without a contract, 11 is active but not
    // personnel. 12 is the reverse, so EsPersonalActivo goes by the contracts and does not need
    // the PERSONAL row.
    const struct
    {
        int operario;
        bool activo, personal;
    } casos[] = {{7, false, false}, {8, false, true}, {9, true, true}, {10, true, true}, {11, true, false}, {12, false, true}};
    for (const auto &c : casos) {
        EXPECT_EQ(m.OperarioActivo(c.operario), c.activo) << c.operario;
        EXPECT_EQ(m.EsPersonalActivo(c.operario), c.personal) << c.operario;
    }
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(Nominas, OperariosRestringidosDelUsuario)
{
    TMDNominas &m = Crear();
    {
        TKRMTable usuarios;
        usuarios.SetTableName(QStringLiteral("USUARIO"));
        // The table must open before the statements below write to USUARIO; if it does not, the
        // test stops here. The local table object is gone by then, as the block ends first.
        ASSERT_TRUE(nucleo->AperturaTablaOK(&usuarios));
    }
    // Deleting first leaves user 31 with a single row holding the current list. The user goes into
    // DatabaseGeneral, not the database of the payroll tables.
    const auto lista = [this](const QString &valor) {
        nucleo->DatabaseGeneral->Execute(QStringLiteral("DELETE FROM USUARIO WHERE Codigo = 31"));
        nucleo->DatabaseGeneral->Execute(QStringLiteral("INSERT INTO USUARIO (Codigo, Nombre, Configuracion) VALUES (31, 'U', %1)")
                                             .arg(nominas::Literal(QStringLiteral("OperariosNoAccesibles=") + valor)));
    };
    // Ranges include both ends, and parts that are blank or not numbers are skipped without being
    // taken as operator 0, as " , ,5," shows by allowing 0. The reversed range "20-10" denies
    // nobody, yet the user still counts as restricted, because that answer depends on the list
    // having text and not on whom it denies.
    const struct
    {
        const char *lista;
        QList<int> denegados, permitidos;
        bool restringido;
    } casos[] = {
        {"5, 10-20", {5, 10, 15, 20}, {4, 9, 21}, true},
        {"0-9", {0, 1, 9}, {10}, true},
        {"5,x,7", {5, 7}, {6}, true},
        {"20-10", {}, {10, 15, 20}, true},
        {" , ,5,", {5}, {0, 6}, true},
        {"", {}, {0, 5}, false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.lista);
        lista(QString::fromLatin1(c.lista));
        // With an empty third argument a denial is silent, which the check for messages after the
        // loop confirms.
        for (int o : c.denegados) EXPECT_FALSE(m.AccesoAutorizado(QStringLiteral("31"), o, QString())) << o;
        for (int o : c.permitidos) EXPECT_TRUE(m.AccesoAutorizado(QStringLiteral("31"), o, QString())) << o;
        EXPECT_EQ(m.UsuarioConRestricciones(QStringLiteral("31")), c.restringido);
    }
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    lista(QStringLiteral("5"));
    // The same denial with this argument also shows a message, exactly one.
    EXPECT_FALSE(m.AccesoAutorizado(QStringLiteral("31"), 5, QStringLiteral("Mostrar Mensaje")));
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|Autorización denegada")});
    // A user without the setting, or no user at all.
    EXPECT_FALSE(m.UsuarioConRestricciones(QStringLiteral("32")));
    // A user code that is not a number is answered with false as well.
    EXPECT_FALSE(m.UsuarioConRestricciones(QStringLiteral("x")));
}

// The marks on both engines: payslips of operator 7 and 8 of April and May 2024.
class MarcasNomina : public CalculoNomina
{
protected:
    void SetUp() override
    {
        CalculoNomina::SetUp();
        // A skip or a fatal failure in the base SetUp only leaves that function; without this
        // check the inserts would go on with no usable database.
        if (IsSkipped() || HasFatalFailure()) return;
        Nomina({}, QStringLiteral("Normal"), 5);
        Nomina({}, QStringLiteral("Extra"), 5);
        Nomina({}, QStringLiteral("Normal"), 4);
        // Inserted by hand because the Nomina helper writes its rows for operator 7. Each of the
        // other three payslips differs from 7/May/Normal in one part of the key: operator, month
        // or kind. A mark that ignored one of them would show up on the wrong row.
        Insertar(QStringLiteral("NOMINA"), {{QStringLiteral("CodigoOperario"), QStringLiteral("8")},
                                            {QStringLiteral("Ano"), QStringLiteral("2024")},
                                            {QStringLiteral("Mes"), QStringLiteral("5")},
                                            {QStringLiteral("TipoNomina"), QStringLiteral("'Normal'")}});
        Crear();
    }
    // Gives every payslip as operator|month|kind|mark, with nothing after the last bar when there
    // is no mark. The fixed order lets a test compare the whole table, and so also the rows that
    // must not change.
    QStringList Marcas(const char *columna)
    {
        return Filas(nucleo->Database, QStringLiteral("SELECT CodigoOperario, Mes, TipoNomina, %1 FROM NOMINA "
                                                      "ORDER BY CodigoOperario, Mes, TipoNomina")
                                           .arg(QLatin1String(columna)));
    }
};

INSTANTIATE_TEST_SUITE_P(Motores, MarcasNomina, ::testing::Values(Engine::Sqlite, Engine::Postgres), engineName);

TEST_P(MarcasNomina, SoloLaNominaDeLaClave)
{
    MDNominas->MarcarNominaContabilizada(7, 2024, 5, QStringLiteral("Normal"));
    EXPECT_EQ(Marcas("Contabilizada"), (QStringList{"7|4|Normal|", "7|5|Extra|", "7|5|Normal|SI", "8|5|Normal|"}));
    // Marking a payslip as accounted must leave the other mark alone.
    EXPECT_EQ(Marcas("Transferida"), (QStringList{"7|4|Normal|", "7|5|Extra|", "7|5|Normal|", "8|5|Normal|"}));
    MDNominas->MarcarNominaTransferida(7, 2024, 5, QStringLiteral("Extra"));
    EXPECT_EQ(Marcas("Transferida"), (QStringList{"7|4|Normal|", "7|5|Extra|SI", "7|5|Normal|", "8|5|Normal|"}));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    // After both marks the main payslip table is still open, while the auxiliary one is closed
    // again.
    EXPECT_TRUE(MDNominas->Nomina->Active());
    EXPECT_FALSE(MDNominas->NominaAux->Active());
}

TEST_P(MarcasNomina, UnaNominaQueNoExisteAbortaSinCambiarNada)
{
    const QStringList antes = Marcas("Contabilizada");
    // A month without a payslip, an operator without one, zeros for year and month, and a kind
    // containing quotes. If the last were pasted in unquoted, its OR would hold for every row and
    // mark them all; as one text it matches none.
    const struct
    {
        int operario, ano, mes;
        const char *tipo;
    } casos[] = {{7, 2024, 6, "Normal"}, {9, 2024, 5, "Normal"}, {7, 0, 0, "Normal"}, {7, 2024, 5, "Normal' OR '1'='1"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tipo);
        // The messages are compared as a whole list, so those of the previous case have to go
        // first.
        dialogos.clear();
        // The message is shown before EAbort is thrown, so a caller that catches it has nothing
        // left to report, and the rows must equal those read at the start.
        EXPECT_THROW(MDNominas->MarcarNominaContabilizada(c.operario, c.ano, c.mes, QString::fromLatin1(c.tipo)), EAbort);
        EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡No ha sido posible poner la marca de Contabilizada!")});
        EXPECT_EQ(Marcas("Contabilizada"), antes);
    }
    dialogos.clear();
    EXPECT_THROW(MDNominas->MarcarNominaTransferida(7, 2024, 6, QStringLiteral("Normal")), EAbort);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡No ha sido posible poner la marca de Transferida!")});
    EXPECT_EQ(Marcas("Transferida"), (QStringList{"7|4|Normal|", "7|5|Extra|", "7|5|Normal|", "8|5|Normal|"}));
}

} // namespace
