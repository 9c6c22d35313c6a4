// Opening a form's tables (a missing one created from the definition files, or the form closed
// and an incident recorded), opening a single table, refreshing and posting pending edits.
#include "tests/genew/GeneinicDefinicionesPrueba.h"

#include "genew/datos/KRMDataSource.h"
#include "platform/db/Field.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/Form.h"

#include <QPointer>

namespace {

// Gives each test an empty form to which it adds tables, over the databases and definition files
// of the base fixture. The tables belong to the form, which is how AbrirTablasForm and the other
// operations that take a form reach them.
class TablasForm : public BaseDatosDefiniciones
{
protected:
    void SetUp() override
    {
        BaseDatosDefiniciones::SetUp();
        // Neither a skip nor a fatal failure in the base SetUp ends this function, so both are
        // checked before the form is made.
        if (IsSkipped() || HasFatalFailure()) return;
        formulario = new TForm(nullptr);
    }
    void TearDown() override
    {
        // The form and its tables go first, while what the base fixture set up still exists. If
        // the form was already destroyed the QPointer is null, and deleting null does nothing.
        delete formulario.data();
        BaseDatosDefiniciones::TearDown();
    }
    TKRMTable *NuevaTabla(const QString &componente, const QString &tabla)
    {
        // The form owns the table, so no test deletes one itself.
        auto *t = new TKRMTable(formulario);
        t->setObjectName(componente);
        t->SetTableName(tabla);
        return t;
    }
    // The form's opening; false when the form configuration it relies on is not offered yet.
    bool Abrir()
    {
        // Just ENoDisponible is turned into a skip by the callers. Another exception leaves this
        // method and fails the test.
        try {
            nucleo->AbrirTablasForm(formulario);
        } catch (const ENoDisponible &e) {
            noDisponible = e.Operacion();
            return false;
        }
        return true;
    }

    // A QPointer becomes null if the form is destroyed while its tables are being opened, so the
    // tests can assert on it before using it.
    QPointer<TForm> formulario;
    QString noDisponible;
};

} // namespace

TEST_F(TablasForm, UnaTablaQueFaltaSeCreaDesdeLaDefinicionYSeAbre)
{
    formulario->setObjectName(QStringLiteral("fOPROPRUE"));
    TKRMTable *serie = NuevaTabla(QStringLiteral("Table1"), QStringLiteral("SERIE"));
    TKRMTable *idioma = NuevaTabla(QStringLiteral("Table2"), QStringLiteral("TXIDIOMA"));
    TKRMTable *parametros = NuevaTabla(QStringLiteral("Table3"), QStringLiteral("PARAGENE"));
    if (!Abrir()) GTEST_SKIP() << "not offered yet: " << noDisponible.toStdString();
    ASSERT_TRUE(formulario);
    EXPECT_TRUE(serie->Active());
    // No database name was given to these tables. The opening assigned it from the table: SERIE
    // goes to the company database EMP and TXIDIOMA to GENERAL.
    EXPECT_EQ(serie->DatabaseName(), QStringLiteral("EMP"));
    EXPECT_TRUE(Existe(nucleo->Database, QStringLiteral("SERIE")));
    EXPECT_TRUE(idioma->Active());
    EXPECT_EQ(idioma->DatabaseName(), QStringLiteral("GENERAL"));
    EXPECT_TRUE(Existe(nucleo->DatabaseGeneral, QStringLiteral("TXIDIOMA")));
    // No company is active: the general parameters stay closed.
    EXPECT_FALSE(parametros->Active());
    // Leaving PARAGENE closed is not a failure, so it must not be recorded as an incident either.
    EXPECT_TRUE(incidencias.isEmpty()) << incidencias.join(u'\n').toStdString();
}

TEST_F(TablasForm, UnaTablaQueNoSePuedeCrearCierraElFormularioYDejaUnaIncidencia)
{
    formulario->setObjectName(QStringLiteral("fOPROPRUE"));
    // Shown first, since a form that was never visible would pass the later check without having
    // been closed.
    formulario->show();
    NuevaTabla(QStringLiteral("Table1"), QStringLiteral("NODEFINI"));
    TKRMTable *serie = NuevaTabla(QStringLiteral("Table2"), QStringLiteral("SERIE"));
    if (!Abrir()) GTEST_SKIP() << "not offered yet: " << noDisponible.toStdString();
    // Closing hides the form but does not destroy it, so its tables can still be examined.
    ASSERT_TRUE(formulario);
    EXPECT_FALSE(formulario->isVisible());
    // The other tables are still tried.
    EXPECT_TRUE(serie->Active());
    // One incident, for NODEFINI. SERIE was also missing but could be created, so it adds none.
    ASSERT_EQ(incidencias.size(), 1);
    EXPECT_TRUE(incidencias.first().contains(QStringLiteral("\r\nTabla: NODEFINI(Table1) DataBase: EMP")))
        << incidencias.first().toStdString();
    EXPECT_TRUE(incidencias.first().endsWith(QStringLiteral(" || Al crear la tabla entrando en fGENEINIC (AbrirTablasForm)")));
}

// A form may make a detail table before the table it follows (a table handed to a helper that
// makes the master first is built before it): the detail still opens after its master, its
// missing table made, and follows the master's rows. Opened first, it would wait for a master
// still closed and stay closed for good.
TEST_F(TablasForm, UnaTablaDeDetalleHechaAntesQueSuMaestraSeAbreTrasElla)
{
    formulario->setObjectName(QStringLiteral("fOPROPRUE"));
    // Made before its master on purpose, so that the detail comes first among the children of the
    // form.
    TKRMTable *lineas = NuevaTabla(QStringLiteral("Table2"), QStringLiteral("LSOLICTD"));
    TKRMTable *cabeceras = NuevaTabla(QStringLiteral("Table1"), QStringLiteral("SOLICTD"));
    auto *fuente = new TKRMDataSource(formulario);
    fuente->setObjectName(QStringLiteral("DataSource1"));
    // The chain is cabeceras, then fuente, then lineas: the detail follows whatever row the data
    // source's table is on, matched by NumeroSolicitud.
    fuente->SetDataSet(cabeceras);
    fuente->Loaded();
    lineas->SetMasterFields(QStringLiteral("NumeroSolicitud"));
    lineas->SetMasterSource(fuente);
    // Loaded is called by hand because these components are built in code. The detail goes first
    // here too, in line with the order in which they were made.
    for (TKRMTable *t : {lineas, cabeceras}) t->Loaded();
    // Makes sure the table is really missing, so that its existence later proves that the opening
    // created it.
    ASSERT_FALSE(Existe(nucleo->Database, QStringLiteral("LSOLICTD")));
    if (!Abrir()) GTEST_SKIP() << "not offered yet: " << noDisponible.toStdString();
    ASSERT_TRUE(formulario);
    EXPECT_TRUE(cabeceras->Active());
    EXPECT_TRUE(lineas->Active());
    EXPECT_TRUE(Existe(nucleo->Database, QStringLiteral("SOLICTD")));
    EXPECT_TRUE(Existe(nucleo->Database, QStringLiteral("LSOLICTD")));
    EXPECT_TRUE(incidencias.isEmpty()) << incidencias.join(u'\n').toStdString();

    // A header and its lines added through the tables: the lines stay with their header.
    for (int numero : {1, 2}) {
        cabeceras->Append();
        cabeceras->FieldByName(QStringLiteral("NumeroSolicitud"))->SetAsInteger(numero);
        cabeceras->Post();
        for (int linea = 1; linea <= numero; ++linea) {
            lineas->Append();
            // Just Linea is set. NumeroSolicitud must come from the current header, as the query
            // below checks: header 1 gets one line and header 2 gets two, giving 1|1, 2|1 and 2|2.
            lineas->FieldByName(QStringLiteral("Linea"))->SetAsInteger(linea);
            lineas->Post();
        }
    }
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT NumeroSolicitud, Linea FROM LSOLICTD ORDER BY 1, 2")),
              (QStringList{QStringLiteral("1|1"), QStringLiteral("2|1"), QStringLiteral("2|2")}));
    ASSERT_TRUE(cabeceras->Locate(QStringLiteral("NumeroSolicitud"), Variant(1)));
    // Moving the master back to header 1 must narrow the detail from two rows to one without
    // reopening it.
    EXPECT_EQ(lineas->RecordCount(), 1);
    EXPECT_EQ(lineas->FieldByName(QStringLiteral("NumeroSolicitud"))->AsInteger(), 1);
}

TEST_F(TablasForm, AperturaDeUnaTablaEnOtraBaseDeDatos)
{
    ASSERT_TRUE(nucleo->CreacionBaseDatosOK(QStringLiteral("OTRA")));
    TKRMTable *serie = NuevaTabla(QStringLiteral("Table1"), QStringLiteral("SERIE"));
    // The question mark asks for another database by name: the opening points DatabaseAlt at OTRA
    // and uses it for the table.
    serie->SetDatabaseName(QStringLiteral("?OTRA"));
    ASSERT_TRUE(nucleo->AperturaTablaOK(serie));
    EXPECT_EQ(nucleo->DatabaseAlt->DatabaseName(), QStringLiteral("OTRA"));
    EXPECT_TRUE(Existe(nucleo->DatabaseAlt, QStringLiteral("SERIE")));
    // The missing table is created where it was asked for, and the company database stays
    // untouched.
    EXPECT_FALSE(Existe(nucleo->Database, QStringLiteral("SERIE")));
    EXPECT_TRUE(nucleo->AperturaTablaOK(serie)); // open already

    TKRMTable *nada = NuevaTabla(QStringLiteral("Table2"), QStringLiteral("NODEFINI"));
    nada->SetDatabaseName(QStringLiteral("?OTRA"));
    EXPECT_FALSE(nucleo->AperturaTablaOK(nada));
    // After a failure the table keeps the database name it was given, still with its question
    // mark, and stays closed.
    EXPECT_EQ(nada->DatabaseName(), QStringLiteral("?OTRA"));
    EXPECT_FALSE(nada->Active());
    ASSERT_EQ(incidencias.size(), 1);
    EXPECT_TRUE(incidencias.first().endsWith(QStringLiteral(" || Al crear la tabla entrando en fGENEINIC (AperturaTablaOK)")));
}

TEST_F(TablasForm, RefrescoYGrabacionRespetanLasEdiciones)
{
    nucleo->Database->Execute(QStringLiteral("CREATE TABLE MONEDA (Codigo smallint, Descripcion varchar(30), CONSTRAINT MONEDA_Clave1 PRIMARY KEY (Codigo))"));
    nucleo->Database->Execute(QStringLiteral("INSERT INTO MONEDA VALUES (1, 'Euro')"));
    nucleo->Database->Execute(QStringLiteral("INSERT INTO MONEDA VALUES (2, 'Dolar')"));
    TKRMTable *moneda = NuevaTabla(QStringLiteral("Table1"), QStringLiteral("MONEDA"));
    // A second component on the same table that is never opened, to check that a refresh does not
    // open closed tables.
    TKRMTable *cerrada = NuevaTabla(QStringLiteral("Table2"), QStringLiteral("MONEDA"));
    ASSERT_TRUE(nucleo->AperturaTablaOK(moneda));
    // Leaves the cursor away from the first row, so that losing the position in the refresh would
    // show as Codigo 1 instead of 2.
    moneda->Last();
    ASSERT_EQ(moneda->FieldByName(QStringLiteral("Codigo"))->AsInteger(), 2);
    ASSERT_EQ(moneda->NombresCamposIndiceLista(), QStringList{QStringLiteral("Codigo")});
    // Changed by SQL behind the open table, which has to refresh before it can show the new text.
    nucleo->Database->Execute(QStringLiteral("UPDATE MONEDA SET Descripcion = 'Dólar' WHERE Codigo = 2"));
    nucleo->RefrescarTablasForm(formulario, QString());
    EXPECT_EQ(moneda->FieldByName(QStringLiteral("Codigo"))->AsInteger(), 2);
    EXPECT_EQ(moneda->FieldByName(QStringLiteral("Descripcion"))->AsString(), QStringLiteral("Dólar"));
    EXPECT_FALSE(cerrada->Active());

    // Browsing tables: nothing to post. An edit survives the refresh and is posted.
    nucleo->GrabarTablasPendientesForm(formulario);
    moneda->Edit();
    moneda->FieldByName(QStringLiteral("Descripcion"))->SetAsString(QStringLiteral("Dólar USA"));
    nucleo->RefrescarTablasForm(formulario, QStringLiteral("Apertura/Cierre"));
    // Still editing after the refresh: closing and reopening the table at this point would have
    // lost the unposted text.
    EXPECT_EQ(moneda->State(), TDataSetState::dsEdit);
    nucleo->GrabarTablasPendientesForm(formulario);
    EXPECT_EQ(moneda->State(), TDataSetState::dsBrowse);
    // Read by a query on the database and not from the table, so it proves that the edit was
    // really written.
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT Descripcion FROM MONEDA WHERE Codigo = 2")),
              QStringList{QStringLiteral("Dólar USA")});
}
