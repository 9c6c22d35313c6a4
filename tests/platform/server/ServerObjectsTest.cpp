// The registry of server-side objects and the calls of its functions from SQL, with their
// arguments and results passed as variants.
#include "BuiltinsFixture.h"

#include "platform/server/ServerErrors.h"
#include "platform/server/ServerObjects.h"

namespace {

using server::ScalarFunction;
using server::ServerObjects;

// Registers one function and finds it under six spellings. Only the last part of the name counts,
// whatever its case or brackets: the owner may be dbo or empty, and a database prefix such as EMP7
// is ignored, so one entry answers for all of these. The registry is one instance shared by the
// whole process, and nothing here takes entries out again, so each test needs names of its own.
TEST(ServerObjects, NamesIgnoreCaseOwnerAndBrackets)
{
    ScalarFunction f;
    f.name = QStringLiteral("fnPruebaRegistro_Nombre");
    f.call = [](const QList<Variant> &) { return Variant(1); };
    ServerObjects::instance().addFunction(f);
    for (const char *name : {"fnPruebaRegistro_Nombre", "FNPRUEBAREGISTRO_NOMBRE", "dbo.fnPruebaRegistro_Nombre",
                             "[dbo].[fnPruebaRegistro_Nombre]", "EMP7.dbo.fnPruebaRegistro_Nombre",
                             "GENERAL..fnPruebaRegistro_Nombre"}) {
        SCOPED_TRACE(name);
        const ScalarFunction *found = ServerObjects::instance().function(QString::fromLatin1(name));
        ASSERT_NE(found, nullptr);
        // The entry keeps the spelling it was registered with, not the one it was looked up by.
        EXPECT_EQ(found->name, f.name);
    }
    // An unknown name gives a null pointer, and functions and procedures are kept apart: a
    // function's name finds no procedure.
    EXPECT_EQ(ServerObjects::instance().function(QStringLiteral("fnPruebaRegistro_Otro")), nullptr);
    EXPECT_EQ(ServerObjects::instance().procedure(QStringLiteral("fnPruebaRegistro_Nombre")), nullptr);
}

TEST(ServerObjects, ProceduresAndViews)
{
    server::Procedure p;
    p.name = QStringLiteral("spPruebaRegistro_Proc");
    ServerObjects::instance().addProcedure(p);
    server::ViewDefinition v;
    v.name = QStringLiteral("vwPruebaRegistro_Vista");
    v.tsql = QStringLiteral("SELECT 1 AS Uno");
    ServerObjects::instance().addView(v);
    // The procedure was registered with a name alone, which is enough for the lookup to find it.
    ASSERT_NE(ServerObjects::instance().procedure(QStringLiteral("dbo.SPPRUEBAREGISTRO_PROC")), nullptr);
    const server::ViewDefinition *found = ServerObjects::instance().view(QStringLiteral("dbo.vwPruebaRegistro_Vista"));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->tsql, v.tsql);
}

TEST(ServerObjects, ReplacedObjectsStayValidForHoldersOfThem)
{
    server::ViewDefinition v;
    v.name = QStringLiteral("vwPruebaRegistro_Cambia");
    v.tsql = QStringLiteral("SELECT 1");
    ServerObjects::instance().addView(v);
    // This pointer is read again after the second addView. The replacement must therefore neither
    // overwrite nor free the old definition: new lookups get "SELECT 2" while the holder still
    // reads "SELECT 1".
    const server::ViewDefinition *first = ServerObjects::instance().view(v.name);
    v.tsql = QStringLiteral("SELECT 2");
    ServerObjects::instance().addView(v);
    EXPECT_EQ(first->tsql, "SELECT 1");
    EXPECT_EQ(ServerObjects::instance().view(v.name)->tsql, "SELECT 2");
}

// Functions registered at run time are called by the embedded engine, on its own connection:
// a PostgreSQL site runs no C++ in the server, its functions are the SQL bodies in krm (their
// answers on both engines: ServerFunctionBodiesTest), so these stay on the embedded engine.
class ObjectFunctionsInSql : public BuiltinsFixture
{
protected:
    // Runs once, before the first test of the suite, so the functions are registered by the time
    // any SQL calls them.
    static void SetUpTestSuite()
    {
        ScalarFunction describe;
        describe.name = QStringLiteral("fnPruebaSql_Describe");
        // Leaves argumentCount at its default, under which a call with four arguments is accepted.
        describe.call = [](const QList<Variant> &args) {
            QStringList parts;
            for (const Variant &a : args)
                parts.append(a.debugText());
            return Variant(parts.join(u';'));
        };
        ServerObjects::instance().addFunction(describe);

        ScalarFunction date;
        date.name = QStringLiteral("fnPruebaSql_Fecha");
        date.argumentCount = 0;
        date.returnType = server::SqlType::DateTime;
        // Day 36526 plus half a day, read back below as 2000-01-01 at 12:00.
        date.call = [](const QList<Variant> &) { return Variant::fromDateTime(36526.5); };
        ServerObjects::instance().addFunction(date);

        ScalarFunction fails;
        fails.name = QStringLiteral("fnPruebaSql_Falla");
        fails.argumentCount = 1;
        // The return type is spelled out because a body that only throws would be deduced as void.
        fails.call = [](const QList<Variant> &) -> Variant {
            throw server::errors::divideByZero();
        };
        ServerObjects::instance().addFunction(fails);

        ScalarFunction twoArgs;
        twoArgs.name = QStringLiteral("fnPruebaSql_Dos");
        twoArgs.argumentCount = 2;
        // Indexes both arguments without looking at the size of the list, relying on the declared
        // count having been enforced before the call.
        twoArgs.call = [](const QList<Variant> &args) { return Variant(args[0].toInt64() + args[1].toInt64()); };
        ServerObjects::instance().addFunction(twoArgs);
    }
};

TEST_F(ObjectFunctionsInSql, ArgumentsArriveAsVariants)
{
    // An integer, a decimal, a text and a NULL, whose debug texts hold no ';' themselves, so
    // splitting gives one part for each argument.
    const QString d = value("fnpruebasql_describe(1, 2.5, 'x', NULL)");
    const QStringList parts = d.split(u';');
    ASSERT_EQ(parts.size(), 4) << d.toStdString();
    EXPECT_TRUE(parts[0].contains("1")) << d.toStdString();
    // Either decimal separator is accepted in the debug text.
    EXPECT_TRUE(parts[1].contains("2.5") || parts[1].contains("2,5")) << d.toStdString();
    EXPECT_TRUE(parts[2].contains("'x'")) << d.toStdString();
    // A NULL argument arrives as a null variant in its own place; it is not dropped from the list.
    EXPECT_EQ(parts[3], Variant::null().debugText());
    EXPECT_EQ(value("fnPruebaSql_Dos(40, 2)"), "42");
}

TEST_F(ObjectFunctionsInSql, ResultsAndErrorsComeBackAsSqlServerValues)
{
    EXPECT_EQ(value("fnpruebasql_fecha()"), "2000-01-01 12:00:00.000");
    // Dates keep their type through CAST.
    EXPECT_EQ(value("t_convert('varchar(10)', fnpruebasql_fecha(), 103)"), "01/01/2000");
    // The exception thrown inside the C++ function crosses the engine and comes out with its SQL
    // Server number and message.
    EXPECT_EQ(value("fnpruebasql_falla(1)"), "ERR 8134");
    EXPECT_EQ(eval("fnpruebasql_falla(1)").message, "Divide by zero error encountered.");
    // The declared number of arguments is enforced.
    EXPECT_TRUE(value("fnpruebasql_dos(1)").startsWith("SQLITE "));
}

} // namespace
