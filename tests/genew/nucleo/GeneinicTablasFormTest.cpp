// Opening a form's tables (a missing one created from the definition files, or the form closed
// and an incident recorded), opening a single table, refreshing and posting pending edits.
#include "tests/genew/GeneinicDefinicionesPrueba.h"

#include "platform/db/Field.h"
#include "platform/ui/Form.h"

#include <QPointer>

namespace {

class TablasForm : public BaseDatosDefiniciones
{
protected:
    void SetUp() override
    {
        BaseDatosDefiniciones::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        formulario = new TForm(nullptr);
    }
    void TearDown() override
    {
        delete formulario.data();
        BaseDatosDefiniciones::TearDown();
    }
    TKRMTable *NuevaTabla(const QString &componente, const QString &tabla)
    {
        auto *t = new TKRMTable(formulario);
        t->setObjectName(componente);
        t->SetTableName(tabla);
        return t;
    }
    // The form's opening; false when the form configuration it relies on is not offered yet.
    bool Abrir()
    {
        try {
            nucleo->AbrirTablasForm(formulario);
        } catch (const ENoDisponible &e) {
            noDisponible = e.Operacion();
            return false;
        }
        return true;
    }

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
    EXPECT_EQ(serie->DatabaseName(), QStringLiteral("EMP"));
    EXPECT_TRUE(Existe(nucleo->Database, QStringLiteral("SERIE")));
    EXPECT_TRUE(idioma->Active());
    EXPECT_EQ(idioma->DatabaseName(), QStringLiteral("GENERAL"));
    EXPECT_TRUE(Existe(nucleo->DatabaseGeneral, QStringLiteral("TXIDIOMA")));
    // No company is active: the general parameters stay closed.
    EXPECT_FALSE(parametros->Active());
    EXPECT_TRUE(incidencias.isEmpty()) << incidencias.join(u'\n').toStdString();
}

TEST_F(TablasForm, UnaTablaQueNoSePuedeCrearCierraElFormularioYDejaUnaIncidencia)
{
    formulario->setObjectName(QStringLiteral("fOPROPRUE"));
    formulario->show();
    NuevaTabla(QStringLiteral("Table1"), QStringLiteral("NODEFINI"));
    TKRMTable *serie = NuevaTabla(QStringLiteral("Table2"), QStringLiteral("SERIE"));
    if (!Abrir()) GTEST_SKIP() << "not offered yet: " << noDisponible.toStdString();
    ASSERT_TRUE(formulario);
    EXPECT_FALSE(formulario->isVisible());
    // The other tables are still tried.
    EXPECT_TRUE(serie->Active());
    ASSERT_EQ(incidencias.size(), 1);
    EXPECT_TRUE(incidencias.first().contains(QStringLiteral("\r\nTabla: NODEFINI(Table1) DataBase: EMP")))
        << incidencias.first().toStdString();
    EXPECT_TRUE(incidencias.first().endsWith(QStringLiteral(" || Al crear la tabla entrando en fGENEINIC (AbrirTablasForm)")));
}

TEST_F(TablasForm, AperturaDeUnaTablaEnOtraBaseDeDatos)
{
    ASSERT_TRUE(nucleo->CreacionBaseDatosOK(QStringLiteral("OTRA")));
    TKRMTable *serie = NuevaTabla(QStringLiteral("Table1"), QStringLiteral("SERIE"));
    serie->SetDatabaseName(QStringLiteral("?OTRA"));
    ASSERT_TRUE(nucleo->AperturaTablaOK(serie));
    EXPECT_EQ(nucleo->DatabaseAlt->DatabaseName(), QStringLiteral("OTRA"));
    EXPECT_TRUE(Existe(nucleo->DatabaseAlt, QStringLiteral("SERIE")));
    EXPECT_FALSE(Existe(nucleo->Database, QStringLiteral("SERIE")));
    EXPECT_TRUE(nucleo->AperturaTablaOK(serie)); // open already

    TKRMTable *nada = NuevaTabla(QStringLiteral("Table2"), QStringLiteral("NODEFINI"));
    nada->SetDatabaseName(QStringLiteral("?OTRA"));
    EXPECT_FALSE(nucleo->AperturaTablaOK(nada));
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
    TKRMTable *cerrada = NuevaTabla(QStringLiteral("Table2"), QStringLiteral("MONEDA"));
    ASSERT_TRUE(nucleo->AperturaTablaOK(moneda));
    moneda->Last();
    ASSERT_EQ(moneda->FieldByName(QStringLiteral("Codigo"))->AsInteger(), 2);
    ASSERT_EQ(moneda->NombresCamposIndiceLista(), QStringList{QStringLiteral("Codigo")});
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
    EXPECT_EQ(moneda->State(), TDataSetState::dsEdit);
    nucleo->GrabarTablasPendientesForm(formulario);
    EXPECT_EQ(moneda->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT Descripcion FROM MONEDA WHERE Codigo = 2")),
              QStringList{QStringLiteral("Dólar USA")});
}
