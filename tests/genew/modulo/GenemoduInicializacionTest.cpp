// Fields and controls back to their empty values, the time rule and the edit boxes' looks.
#include "tests/genew/AplicacionPrueba.h"
#include "tests/genew/GenemoduFixture.h"

#include "genew/modulo/GenemoduServicios.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/FieldDefs.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/Edit.h"

namespace {

class GenemoduInicializacionTest : public GenemoduFixture
{
protected:
    static void SetUpTestSuite() { AplicacionWidgetsPrueba(); }
    void SetUp() override
    {
        GenemoduFixture::SetUp();
        datos.FieldDefs().Add(QStringLiteral("Codigo"), TFieldType::ftInteger);
        datos.FieldDefs().Add(QStringLiteral("Nombre"), TFieldType::ftString, 20);
        datos.FieldDefs().Add(QStringLiteral("Importe"), TFieldType::ftFloat);
        datos.FieldDefs().Add(QStringLiteral("Alta"), TFieldType::ftDateTime);
        datos.FieldDefs().Add(QStringLiteral("HoraEntrada"), TFieldType::ftDateTime);
        datos.FieldDefs().Add(QStringLiteral("Activo"), TFieldType::ftBoolean);
        datos.CreateDataSet();
        datos.Append();
        datos.FieldByName(QStringLiteral("Codigo"))->SetAsInteger(7);
        datos.FieldByName(QStringLiteral("Nombre"))->SetAsString(QStringLiteral("uno"));
        datos.FieldByName(QStringLiteral("Importe"))->SetAsFloat(2.5);
        datos.FieldByName(QStringLiteral("Alta"))->SetAsDateTime(45000);
        datos.FieldByName(QStringLiteral("Activo"))->SetAsBoolean(true);
        datos.Post();
        fuente.SetDataSet(&datos);
    }

    TClientDataSet datos;
    TDataSource fuente;
};

TEST_F(GenemoduInicializacionTest, FieldsGoBackToTheirEmptyValuesByType)
{
    for (const char *nombre : {"Codigo", "Nombre", "Importe", "Alta", "Activo"})
        TModuloDatos::InicializaValorCampo(datos.FieldByName(QString::fromLatin1(nombre)));
    EXPECT_EQ(datos.State(), TDataSetState::dsEdit);
    EXPECT_EQ(datos.FieldByName(QStringLiteral("Codigo"))->AsVariant(), Variant(0));
    EXPECT_EQ(datos.FieldByName(QStringLiteral("Nombre"))->AsString(), QString());
    EXPECT_EQ(datos.FieldByName(QStringLiteral("Importe"))->AsFloat(), 0.0);
    // A date-time becomes the zero date, not an empty value.
    EXPECT_FALSE(datos.FieldByName(QStringLiteral("Alta"))->IsNull());
    EXPECT_EQ(datos.FieldByName(QStringLiteral("Alta"))->AsDateTime(), 0.0);
    // Any other type is left alone.
    EXPECT_TRUE(datos.FieldByName(QStringLiteral("Activo"))->AsBoolean());
    TModuloDatos::InicializaValorCampo(nullptr);
}

TEST_F(GenemoduInicializacionTest, CtrlIReachesTheFieldBehindTheControlThroughTheServices)
{
    QWidget ventana;
    auto *edit = new TDBEdit(&ventana);
    edit->SetDataSource(&fuente);
    edit->SetDataField(QStringLiteral("Nombre"));
    auto *plano = new TEdit(&ventana);
    plano->setText(QStringLiteral("texto"));
    ASSERT_TRUE(ServiciosModuloDatos().inicializaCampoControl);
    ServiciosModuloDatos().inicializaCampoControl(edit);
    ServiciosModuloDatos().inicializaCampoControl(plano);
    EXPECT_EQ(datos.FieldByName(QStringLiteral("Nombre"))->AsString(), QString());
    EXPECT_EQ(plano->text(), QString());
    ServiciosModuloDatos().inicializaCampoControl(&ventana); // any other control: nothing
}

TEST_F(GenemoduInicializacionTest, TimeFieldsAreDateTimesNamedHoraWithThatCase)
{
    ASSERT_TRUE(ServiciosModuloDatos().esCampoHora);
    EXPECT_TRUE(ServiciosModuloDatos().esCampoHora(datos.FieldByName(QStringLiteral("HoraEntrada"))));
    EXPECT_FALSE(TModuloDatos::EsCampoHora(datos.FieldByName(QStringLiteral("Alta"))));
    EXPECT_FALSE(TModuloDatos::EsCampoHora(datos.FieldByName(QStringLiteral("Nombre"))));
    TClientDataSet otros;
    otros.FieldDefs().Add(QStringLiteral("HORAFIN"), TFieldType::ftDateTime);
    otros.FieldDefs().Add(QStringLiteral("Horas"), TFieldType::ftInteger);
    otros.CreateDataSet();
    EXPECT_FALSE(TModuloDatos::EsCampoHora(otros.FieldByName(QStringLiteral("HORAFIN"))));
    EXPECT_FALSE(TModuloDatos::EsCampoHora(otros.FieldByName(QStringLiteral("Horas"))));
    // The module gone, its services go with it.
    modulo.reset();
    EXPECT_FALSE(ServiciosModuloDatos().esCampoHora);
    EXPECT_FALSE(ServiciosModuloDatos().inicializaCampoControl);
}

TEST_F(GenemoduInicializacionTest, EditBoxesSwitchBetweenEditableAndReadOnlyByExactWord)
{
    TEdit edit;
    TModuloDatos::CambiarEstadoDBEdit(&edit, QStringLiteral("Desactivado"));
    EXPECT_TRUE(edit.isReadOnly());
    EXPECT_EQ(edit.focusPolicy(), Qt::NoFocus);
    TModuloDatos::CambiarEstadoDBEdit(&edit, QStringLiteral("activado"));
    EXPECT_TRUE(edit.isReadOnly());
    TModuloDatos::CambiarEstadoDBEdit(&edit, QStringLiteral("Activado"));
    EXPECT_FALSE(edit.isReadOnly());
    EXPECT_EQ(edit.focusPolicy(), Qt::StrongFocus);
}

} // namespace
