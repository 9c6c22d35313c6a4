// The general data module's components on a company database made by the kernel from the
// definition files: the declared fields of ParamGenerales bound to PARAGENE, the tables it does
// not open, its dialogs and the font its creation gives the font dialog.
#include "tests/genew/EmpresaActivaPrueba.h"

#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "genew/datos/KRMTable.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/BlobFields.h"
#include "platform/db/DataSource.h"
#include "platform/db/NumericFields.h"
#include "platform/db/StringFields.h"
#include "platform/rtl/StringList.h"
#include "platform/ui/ColorDialog.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/FontDialog.h"
#include "platform/ui/PrinterSetupDialog.h"

#include <gtest/gtest.h>
#include <QFont>

namespace {

// Checks that creating the data module yields the expected fields, tables, dialogs and font, and
// that values survive a round trip through the database. The tests change the parameters row, the
// company's configuration or the global settings first, then call ActivarEmpresa(1), which builds
// a new module that reads them at creation. Because ModuloDatos is replaced then, fields are
// reached through it again after each activation instead of through kept pointers. The last
// fixture stops at the kernel and needs no active company.
const QString kFiltroTexto = QStringLiteral("Archivos de Texto (*.TXT)|*.TXT|Todos los Archivos (*.*)|*.*");

class ComponentesModulo : public EmpresaActiva
{
protected:
    // The font is saved before the base SetUp because TearDown also runs when that one fails or
    // skips; saved later, TearDown could put back an empty QFont in place of the application's.
    void SetUp() override
    {
        fuenteOriginal = FuenteAplicacion;
        EmpresaActiva::SetUp();
    }
    // The global font is put back last, after the base has finished its own teardown, so a font
    // set by one test does not reach the next.
    void TearDown() override
    {
        EmpresaActiva::TearDown();
        FuenteAplicacion = fuenteOriginal;
    }

    // The parameters row in edit (appended when the table has none).
    void EditarParametros()
    {
        // Leaves the row in edit or append state without posting it: the caller sets its values
        // and calls Post. The failed assertion only leaves this helper, not the test that called
        // it.
        TKRMTable *p = ModuloDatos->ParamGenerales;
        ASSERT_TRUE(p->Active());
        if (p->IsEmpty()) {
            p->Append();
            // A new row gets its identifier here, so a caller may post it without setting anything
            // else.
            ModuloDatos->ParamGeneralesIdRegistro->SetAsInteger(1);
        } else {
            p->Edit();
        }
    }

    // Stores the setting as one name=value line in the general database, not in PARAGENE. Name and
    // value are encrypted separately and the equals sign stays plain between them. The update
    // replaces the whole Configuracion of company 1, and the test activates the company again
    // afterwards so that a new module reads it.
    void OrganismoTributario(const QString &organismo)
    {
        const QString linea = EncriptarTextoKRM(QStringLiteral("OrganismoTributario"), QString()) + u'='
            + EncriptarTextoKRM(organismo, QString());
        nucleo->DatabaseGeneral->Execute(QStringLiteral("UPDATE EMPRESA SET Configuracion = ") + Entrecomillar(linea)
                                         + QStringLiteral(" WHERE Codigo = 1"));
    }

    // Value of the global FuenteAplicacion before the test.
    QFont fuenteOriginal;
};

TEST_F(ComponentesModulo, ParamGeneralesAbreConTodosSusCamposDeclarados)
{
    TKRMTable *p = ModuloDatos->ParamGenerales;
    ASSERT_TRUE(p->Active()) << incidencias.join(u'\n').toStdString();
    // False means the table works with the fields declared in the module instead of making its own
    // from the columns.
    EXPECT_FALSE(p->DefaultFields());
    ASSERT_EQ(p->Fields().size(), 114);

    int calculados = 0;
    for (TField *f : p->Fields()) {
        // Every field is a component of the module named after the table and the field.
        EXPECT_EQ(f->parent(), ModuloDatos) << f->FieldName().toStdString();
        EXPECT_EQ(f->objectName(), QStringLiteral("ParamGenerales") + f->FieldName());
        // A calculated field has no column behind it, so its number is 0, while a stored one must
        // have a positive number. With 114 fields and 10 calculated, the other 104 have to be
        // bound to PARAGENE; a column missing from the definition files would show up here.
        if (f->Calculated()) {
            ++calculados;
            EXPECT_EQ(f->FieldNo(), 0);
        } else {
            EXPECT_GT(f->FieldNo(), 0) << f->FieldName().toStdString() << " not bound to a column";
        }
    }
    EXPECT_EQ(calculados, 10);

    struct Caso
    {
        TField *campo;
        const char *nombre;
        TFieldType tipo;
        // Expected size, or -1 for the types whose size is not compared.
        int tamano;
    };
    const Caso casos[] = {
        {ModuloDatos->ParamGeneralesIdRegistro, "IdRegistro", TFieldType::ftSmallint, -1},
        {ModuloDatos->ParamGeneralesCodigoMonedaBase, "CodigoMonedaBase", TFieldType::ftSmallint, -1},
        {ModuloDatos->ParamGeneralesResolucionImpresosPDF, "ResolucionImpresosPDF", TFieldType::ftInteger, -1},
        {ModuloDatos->ParamGeneralesIva1, "Iva1", TFieldType::ftFloat, -1},
        {ModuloDatos->ParamGeneralesMargenBeneficioExternos, "MargenBeneficioExternos", TFieldType::ftFloat, -1},
        {ModuloDatos->ParamGeneralesCaracterSeparadorASCII, "CaracterSeparadorASCII", TFieldType::ftString, 1},
        {ModuloDatos->ParamGeneralesCodigoEpigrafe, "CodigoEpigrafe", TFieldType::ftString, 7},
        {ModuloDatos->ParamGeneralesFAX, "FAX", TFieldType::ftString, 15},
        {ModuloDatos->ParamGeneralesRazonSocial, "RazonSocial", TFieldType::ftString, 40},
        {ModuloDatos->ParamGeneralesControlImpresionGeneral, "ControlImpresionGeneral", TFieldType::ftString, 60},
        {ModuloDatos->ParamGeneralesHuellaDigitalCertifTrans, "HuellaDigitalCertifTrans", TFieldType::ftString, 255},
        {ModuloDatos->ParamGeneralesCfgIAG, "CfgIAG", TFieldType::ftMemo, -1},
        {ModuloDatos->ParamGeneralesOrganismoTributario, "OrganismoTributario", TFieldType::ftString, 20},
        {ModuloDatos->ParamGeneralesTieneLOGDeCA, "TieneLOGDeCA", TFieldType::ftString, 2},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        ASSERT_NE(c.campo, nullptr);
        // Compares pointers, so the module's member must be the very object the table holds, not
        // another field with the same name.
        EXPECT_EQ(p->FindField(QString::fromLatin1(c.nombre)), c.campo);
        EXPECT_EQ(c.campo->DataType(), c.tipo);
        if (c.tamano >= 0) {
            EXPECT_EQ(c.campo->Size(), c.tamano);
        }
    }
    // DataType is only a value the field reports; the casts check that the object really is of the
    // matching class.
    EXPECT_TRUE(qobject_cast<TSmallintField *>(ModuloDatos->ParamGeneralesIdRegistro));
    EXPECT_TRUE(qobject_cast<TFloatField *>(ModuloDatos->ParamGeneralesRecargo5));
    EXPECT_TRUE(qobject_cast<TMemoField *>(ModuloDatos->ParamGeneralesPlantillaNumericaExt));
    EXPECT_TRUE(ModuloDatos->ParamGeneralesTieneTicketBAI->Calculated());
    EXPECT_FALSE(ModuloDatos->ParamGeneralesRazonSocial->Calculated());
    EXPECT_EQ(ModuloDatos->findChild<TField *>(QStringLiteral("ParamGeneralesRazonSocial"), Qt::FindDirectChildrenOnly),
              ModuloDatos->ParamGeneralesRazonSocial);
}

// Values written through the components are posted to PARAGENE and read back by a new module,
// whose creation takes its tax rates and masks from them.
TEST_F(ComponentesModulo, ValoresEscritosPorLosComponentesSeLeenTrasReabrir)
{
    EditarParametros();
    // The Ñ, the accent and the apostrophe check that text passes through the database without
    // being changed or breaking the SQL.
    ModuloDatos->ParamGeneralesRazonSocial->SetAsString(QStringLiteral("Ñandú O'Brien, S.L."));
    ModuloDatos->ParamGeneralesIva1->SetAsFloat(21.5);
    ModuloDatos->ParamGeneralesRecargo1->SetAsFloat(5.2);
    ModuloDatos->ParamGeneralesResolucionImpresosPDF->SetAsInteger(300);
    ModuloDatos->ParamGeneralesPlantillaNumericaStd->SetAsString(QStringLiteral("#,##0.00"));
    // The memo holds two lines, and the CR LF between them must come back as written.
    ModuloDatos->ParamGeneralesCfgIAG->SetAsString(QStringLiteral("Modelo=uno\r\nClave=dos"));
    ModuloDatos->ParamGenerales->Post();

    ActivarEmpresa(1);
    ASSERT_TRUE(ModuloDatos->ParamGenerales->Active());
    EXPECT_EQ(ModuloDatos->ParamGeneralesRazonSocial->AsString(), QStringLiteral("Ñandú O'Brien, S.L."));
    EXPECT_DOUBLE_EQ(ModuloDatos->ParamGeneralesIva1->AsFloat(), 21.5);
    EXPECT_EQ(ModuloDatos->ParamGeneralesResolucionImpresosPDF->AsInteger(), 300);
    EXPECT_EQ(ModuloDatos->ParamGeneralesCfgIAG->AsString(), QStringLiteral("Modelo=uno\r\nClave=dos"));
    // The rates are indexed by the number in the field's name, so Iva1 and Recargo1 land in
    // position 1, whereas the standard numeric mask goes to position 0.
    EXPECT_DOUBLE_EQ(ModuloDatos->PorcentajeIVA[1], 21.5);
    EXPECT_DOUBLE_EQ(ModuloDatos->PorcentajeRgo[1], 5.2);
    EXPECT_EQ(PlantillasNumericas[0], QStringLiteral("#,##0.00"));
    EXPECT_EQ(ModuloDatos->ValorParamGenerales(QStringLiteral("RazonSocial")), QStringLiteral("Ñandú O'Brien, S.L."));
}

// The calculated fields are filled when the real table reads its row.
TEST_F(ComponentesModulo, CamposCalculadosSeRellenanAlLeerLaFila)
{
    // Calculated fields are filled only when a row is read, so one must exist before the company
    // is activated again.
    EditarParametros();
    ModuloDatos->ParamGenerales->Post();
    OrganismoTributario(QStringLiteral("Bizkaia (T)"));

    ActivarEmpresa(1);
    ASSERT_FALSE(ModuloDatos->ParamGenerales->IsEmpty());
    EXPECT_EQ(ModuloDatos->ParamGeneralesOrganismoTributario->AsString(), QStringLiteral("Bizkaia (T)"));
    // This tax authority turns on both the plain and the transitional flags of TicketBAI and
    // BATUZ, and leaves the two VRX ones at NO.
    EXPECT_EQ(ModuloDatos->ParamGeneralesTieneTicketBAI->AsString(), QStringLiteral("SI"));
    EXPECT_EQ(ModuloDatos->ParamGeneralesTieneTicketBAITransitorio->AsString(), QStringLiteral("SI"));
    EXPECT_EQ(ModuloDatos->ParamGeneralesTieneBATUZ->AsString(), QStringLiteral("SI"));
    EXPECT_EQ(ModuloDatos->ParamGeneralesTieneBATUZTransitorio->AsString(), QStringLiteral("SI"));
    EXPECT_EQ(ModuloDatos->ParamGeneralesTieneBATUZEnFacturacion->AsString(), QStringLiteral("SI"));
    EXPECT_EQ(ModuloDatos->ParamGeneralesTieneVRX->AsString(), QStringLiteral("NO"));
    EXPECT_EQ(ModuloDatos->ParamGeneralesTieneLOGVRX->AsString(), QStringLiteral("NO"));
    EXPECT_EQ(ModuloDatos->ParamGeneralesTieneDeCA->AsString(), QStringLiteral("SI"));
    EXPECT_EQ(ModuloDatos->ValorParamGenerales(QStringLiteral("TieneTicketBAI")), QStringLiteral("SI"));
}

// The export tables have no table name and the lock table is a plain ADO table: the creation
// opens neither and reports nothing about them.
TEST_F(ComponentesModulo, TablasQueLaCreacionNoAbre)
{
    // SetUp has already activated the company once; clearing both lists makes sure that what they
    // hold later comes from this activation alone.
    dialogos.clear();
    incidencias.clear();
    ActivarEmpresa(1);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_TRUE(incidencias.isEmpty()) << incidencias.join(u'\n').toStdString();
    for (TKRMTable *t : {ModuloDatos->QR_Export_Table, ModuloDatos->QR_Export_LTable}) {
        ASSERT_NE(t, nullptr);
        EXPECT_FALSE(t->Active()) << t->objectName().toStdString();
        EXPECT_TRUE(t->TableName().isEmpty());
        EXPECT_EQ(t->parent(), ModuloDatos);
    }
    EXPECT_EQ(ModuloDatos->QR_Export_Table->objectName(), QStringLiteral("QR_Export_Table"));
    EXPECT_EQ(ModuloDatos->QR_Export_LTable->objectName(), QStringLiteral("QR_Export_LTable"));
    EXPECT_EQ(ModuloDatos->DSQR_Export_Table->objectName(), QStringLiteral("DSQR_Export_Table"));
    EXPECT_EQ(ModuloDatos->DSQR_Export_Table->DataSet(), ModuloDatos->QR_Export_Table);
    ASSERT_NE(ModuloDatos->LockTable, nullptr);
    // Unlike the export tables, this one does have a table name, so it stays closed even though it
    // could be opened.
    EXPECT_EQ(ModuloDatos->LockTable->objectName(), QStringLiteral("LockTable"));
    EXPECT_EQ(ModuloDatos->LockTable->TableName(), QStringLiteral("LOCKTAB"));
    EXPECT_FALSE(ModuloDatos->LockTable->Active());
}

TEST_F(ComponentesModulo, DialogosDelModulo)
{
    ASSERT_NE(ModuloDatos->OpenDialog1, nullptr);
    EXPECT_EQ(ModuloDatos->OpenDialog1->objectName(), QStringLiteral("OpenDialog1"));
    EXPECT_EQ(ModuloDatos->OpenDialog1->Title(), QStringLiteral("Abrir Archivo"));
    EXPECT_EQ(ModuloDatos->OpenDialog1->Filter(), kFiltroTexto);
    ASSERT_NE(ModuloDatos->SaveDialog1, nullptr);
    EXPECT_EQ(ModuloDatos->SaveDialog1->objectName(), QStringLiteral("SaveDialog1"));
    EXPECT_EQ(ModuloDatos->SaveDialog1->Filter(), kFiltroTexto);
    EXPECT_EQ(ModuloDatos->SaveDialog1->FilterIndex(), 1);
    // These are looked up by object name among the module's direct children, which proves both the
    // name and the owner.
    for (const char *nombre : {"FontDialog1", "PrinterSetupDialog1", "ColorDialog1", "PrintDialog1"})
        EXPECT_TRUE(ModuloDatos->findChild<QObject *>(QString::fromLatin1(nombre), Qt::FindDirectChildrenOnly)) << nombre;
    EXPECT_EQ(ModuloDatos->PrinterSetupDialog1->objectName(), QStringLiteral("PrinterSetupDialog1"));
    EXPECT_EQ(ModuloDatos->ColorDialog1->objectName(), QStringLiteral("ColorDialog1"));
}

// Creation step 2: the font dialog takes the application font's name and its size scaled as the
// kernel scales the screen.
TEST_F(ComponentesModulo, FuenteDelDialogoEsLaDeLaAplicacionEscalada)
{
    // The globals are set before ActivarEmpresa because the font dialog takes its font while the
    // module is being created.
    FuenteAplicacion = QFont(QStringLiteral("DejaVu Serif"), 8);
    CapacidadesAplicacion = QStringLiteral("ADO,evo,Coat");
    PPIBase = 96;
    PPIAplicacion = 144;
    // Going from 96 to 144 pixels per inch is a factor of 1.5, so 8 points become 12. Asserting it
    // first tells a wrong kernel scale apart from a dialog that ignores it.
    ASSERT_EQ(nucleo->ScaleValue(8), 12);
    ActivarEmpresa(1);
    EXPECT_EQ(ModuloDatos->FontDialog1->Font().family(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(ModuloDatos->FontDialog1->Font().pointSize(), 12);
}

// The consolidation list is a kernel value: the kernel form's creation empties it.
class ConsolidacionKernel : public BaseDatosDefiniciones
{
protected:
    void SetUp() override
    {
        // The entry is added before the base SetUp creates the kernel. Without it the list could
        // have been empty from the start, and the count of 0 would prove nothing.
        EmpresasAConsolidar.Clear();
        EmpresasAConsolidar.Add(QStringLiteral("7"));
        BaseDatosDefiniciones::SetUp();
    }
};

TEST_F(ConsolidacionKernel, LaCreacionDelKernelVaciaLaLista)
{
    EXPECT_EQ(EmpresasAConsolidar.Count(), 0);
}

} // namespace
