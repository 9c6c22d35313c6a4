// The creation of the general data module: the first administrator, the company part with its
// parameters, masks, tax rates, base currency and operator.
#include "tests/genew/GenemoduFixture.h"
#include "tests/genew/ParamGeneralesPrueba.h"

#include "genew/nucleo/Geneinic.h"
#include "genew/datos/KRMTable.h"
#include "platform/db/Field.h"
#include "platform/ui/FontDialog.h"
#include <QFont>

namespace {

// Creates the data module on small general and company tables and checks what creation leaves in
// the tables, in the datasets and in the global variables. SetUp fills both databases, a test sets
// CodigoEmpresaActual and any other global it needs, and only then calls Crear, because creation
// reads them at that moment. Without a company only the general part runs. The globals outlive the
// module, so TearDown clears the ones these tests change.
class GenemoduCreacionTest : public GenemoduFixture
{
protected:
    void SetUp() override
    {
        // The base comes first because the statements below need its open databases.
        GenemoduFixture::SetUp();
        general.Execute(QStringLiteral("CREATE TABLE USUARIO (Codigo INT NOT NULL, Nombre VARCHAR(60) NULL, Categoria VARCHAR(15) NULL, "
                                       "ClaveAcceso VARCHAR(255) NULL, CONSTRAINT USUARIO_Clave1 PRIMARY KEY (Codigo))"));
        general.Execute(QStringLiteral("CREATE TABLE EMPRESA (Codigo INT NOT NULL, Nombre VARCHAR(60) NULL, "
                                       "CONSTRAINT EMPRESA_Clave1 PRIMARY KEY (Codigo))"));
        general.Execute(QStringLiteral("CREATE TABLE INCAPLIC (Id INT NOT NULL, Descripcion VARCHAR(255) NULL, "
                                       "CONSTRAINT INCAPLIC_Clave1 PRIMARY KEY (Id))"));
        general.Execute(QStringLiteral("INSERT INTO EMPRESA VALUES (1, 'Primera'), (2, 'Segunda')"));
        CrearTablaParamGenerales(database);
        // The values differ from one another so that a swapped column shows up. The template line
        // repeats "Precio" on purpose, to see what happens to duplicates.
        Ejecutar(QStringLiteral("INSERT INTO PARAGENE (IdRegistro, CodigoMonedaBase, PlantillaNumericaStd, PlantillaNumericaExt, "
                                "Iva1, Iva2, Iva3, Iva4, Iva5, Recargo1, Recargo2, Recargo3, Recargo4, Recargo5) "
                                "VALUES (1, 1, 'Ninguna', 'PlantillaNumerica2=#,##0.000 Precio,Coste,Precio', "
                                "21, 10, 4, 0, 0, 5.2, 1.4, 0.5, 0, 0)"));
        Ejecutar(QStringLiteral("CREATE TABLE MONEDA (Codigo SMALLINT NOT NULL, Descripcion VARCHAR(30) NULL, Abreviatura VARCHAR(5) NULL, "
                                "Cambio FLOAT NULL, Decimales SMALLINT NULL, CONSTRAINT MONEDA_Clave1 PRIMARY KEY (Codigo))"));
        // The two currencies differ in every column, so a change of base currency can be seen in
        // each value derived from it.
        Ejecutar(QStringLiteral("INSERT INTO MONEDA VALUES (1, 'Euro', 'EUR', 1.5, 2), (2, 'Dólar', 'USD', 0.9, 3)"));
        // These tables only have to open, so a key column is enough.
        for (const char *tabla : {"RESPDOC", "GRANTAB", "GRANALIS", "REGACCES"})
            Ejecutar(QStringLiteral("CREATE TABLE %1 (Id INT NOT NULL, CONSTRAINT %1_Clave1 PRIMARY KEY (Id))").arg(QLatin1String(tabla)));
        Ejecutar(QStringLiteral("CREATE TABLE OPERARIO (Codigo INT NOT NULL, CodigoUsuario INT NULL, "
                                "CONSTRAINT OPERARIO_Clave1 PRIMARY KEY (Codigo))"));
        // The operator belongs to user 1, the code that creation gives to the administrator it
        // inserts.
        Ejecutar(QStringLiteral("INSERT INTO OPERARIO VALUES (44, 1)"));
    }

    void TearDown() override
    {
        // The module is destroyed before the base tear-down runs, while the databases its datasets
        // use are still there.
        creado.reset();
        CodigoEmpresaActual = 0;
        CodigoUsuarioActual = 0;
        for (QString &m : PlantillasNumericas) m.clear();
        for (QStringList &l : ListasPlantillas) l.clear();
        GenemoduFixture::TearDown();
    }

    TModuloDatos &Crear()
    {
        // On a second call the new module is constructed before the old one is destroyed, but the
        // old one is gone by the time ModuloDatosCreate runs.
        creado = std::make_unique<TModuloDatos>();
        // The tests run the creation step by hand, with the module as its own sender.
        creado->ModuloDatosCreate(creado.get());
        return *creado;
    }

    // Reads the general database with a statement of its own, so the checks do not depend on the
    // datasets under test.
    QString General(const QString &sql)
    {
        return TModuloDatos::EjecutarSentenciaSQL(sql, QStringLiteral("DatabaseGeneral"), QString());
    }

    std::unique_ptr<TModuloDatos> creado;
};

TEST_F(GenemoduCreacionTest, EmptyUserTableGetsTheAdministratorWithoutKey)
{
    Crear();
    // ISNULL is needed because a NULL key would turn the whole joined text into NULL.
    EXPECT_EQ(General(QStringLiteral("SELECT CAST(Codigo AS VARCHAR(5)) + '|' + Nombre + '|' + Categoria + '|' + "
                                     "ISNULL(ClaveAcceso, '') FROM USUARIO")),
              QStringLiteral("1|Administrador|Administrador|"));
    // The administrator just inserted becomes the current user.
    EXPECT_EQ(CodigoUsuarioActual, 1);
    EXPECT_TRUE(ModuloDatosActivo);
    EXPECT_FALSE(creado->ParamGenerales->Active()); // no company: its tables stay closed
    EXPECT_TRUE(Dialogos().isEmpty());

    // The second creation finds a user in the table: it inserts none and leaves the current user
    // alone, although no user 5 exists.
    CodigoUsuarioActual = 5;
    Crear();
    EXPECT_EQ(General(QStringLiteral("SELECT COUNT(*) FROM USUARIO")), QStringLiteral("1"));
    EXPECT_EQ(CodigoUsuarioActual, 5);
}

TEST_F(GenemoduCreacionTest, CompanyPartReadsParametersMasksRatesCurrencyAndOperator)
{
    CodigoEmpresaActual = 1;
    // List 4 is filled beforehand because the stored templates name only number 2; it must come
    // through creation unchanged.
    ListasPlantillas[4] = QStringList{QStringLiteral("Peso")};
    TModuloDatos &m = Crear();
    EXPECT_TRUE(Dialogos().isEmpty()) << Dialogos().join(u'\n').toStdString();
    EXPECT_EQ(m.Empresa->FieldByName(QStringLiteral("Nombre"))->AsString(), QStringLiteral("Primera"));
    EXPECT_EQ(m.ParamGenerales->TableName(), QStringLiteral("dbo.PARAGENE"));
    EXPECT_TRUE(m.ParamGenerales->Active());
    EXPECT_EQ(PlantillasNumericas[0], QString());
    // The number in "PlantillaNumerica2" is the index, the text up to the blank is the mask and
    // the rest is the list of names.
    EXPECT_EQ(PlantillasNumericas[2], QStringLiteral("#,##0.000"));
    EXPECT_EQ(PlantillasNumericas[3], QString());
    // "Precio,Coste,Precio" ends up in alphabetical order with the duplicate dropped.
    EXPECT_EQ(ListasPlantillas[2], QStringList({QStringLiteral("Coste"), QStringLiteral("Precio")}));
    EXPECT_EQ(ListasPlantillas[4], QStringList{QStringLiteral("Peso")}); // not named: unchanged
    // Index 0 has a rate of zero, and the others follow the column numbers: Iva1 is 21 and Iva3 is
    // 4.
    EXPECT_DOUBLE_EQ(m.PorcentajeIVA[0], 0);
    EXPECT_DOUBLE_EQ(m.PorcentajeIVA[1], 21);
    EXPECT_DOUBLE_EQ(m.PorcentajeIVA[3], 4);
    EXPECT_DOUBLE_EQ(m.PorcentajeRgo[1], 5.2);
    for (TKRMTable *t : {m.Responsabilidad, m.GATablas, m.GAnalisis, m.RegistroAccesos, m.Moneda}) EXPECT_TRUE(t->Active());
    EXPECT_EQ(m.Moneda->TableName(), QStringLiteral("dbo.MONEDA"));
    // These four globals are copies from the row of currency 1, the CodigoMonedaBase of the
    // parameters.
    EXPECT_EQ(DecimalesMonedaBase, 2);
    EXPECT_DOUBLE_EQ(CambioMonedaBase, 1.5);
    EXPECT_EQ(AbreviaturaMonedaBase, QStringLiteral("EUR"));
    EXPECT_EQ(DescripcionMonedaBase, QStringLiteral("Euro"));
    // Found through CodigoUsuario: the user table was empty, so the current user is the new
    // administrator, 1, and his operator is 44.
    EXPECT_EQ(m.CodigoOperario, 44);
    EXPECT_TRUE(ModuloDatosActivo);

    // A post of the parameters recomputes the base currency.
    m.ParamGenerales->Edit();
    m.ParamGenerales->FieldByName(QStringLiteral("CodigoMonedaBase"))->SetAsInteger(2);
    m.ParamGenerales->Post();
    EXPECT_EQ(AbreviaturaMonedaBase, QStringLiteral("USD"));
    EXPECT_EQ(DecimalesMonedaBase, 3);
    m.ParamGenerales->Edit();
    // Currency 9 has no row. The globals must go to neutral values, no decimals, a rate of 1 and
    // no abbreviation, and not keep those of the dollar.
    m.ParamGenerales->FieldByName(QStringLiteral("CodigoMonedaBase"))->SetAsInteger(9);
    m.ParamGenerales->Post();
    EXPECT_EQ(DecimalesMonedaBase, 0);
    EXPECT_DOUBLE_EQ(CambioMonedaBase, 1);
    EXPECT_EQ(AbreviaturaMonedaBase, QString());
}

TEST_F(GenemoduCreacionTest, FirstActivationOfACompanyWritesTheDefaultParameterRow)
{
    // Leaves the company as it is before its first use: the table exists but has no row.
    Ejecutar(QStringLiteral("DELETE FROM PARAGENE"));
    CodigoEmpresaActual = 1;
    TModuloDatos &m = Crear();
    EXPECT_TRUE(Dialogos().isEmpty()) << Dialogos().join(u'\n').toStdString();
    // Queries the company database directly, so the checks see the stored row and not the module's
    // dataset.
    const auto valor = [](const char *sql) {
        return TModuloDatos::EjecutarSentenciaSQL(QString::fromLatin1(sql), QStringLiteral("Database"), QString());
    };
    EXPECT_EQ(valor("SELECT COUNT(*) FROM PARAGENE"), QStringLiteral("1"));
    EXPECT_EQ(valor("SELECT IdRegistro FROM PARAGENE"), QStringLiteral("1"));
    // Joining the columns checks them all at once; a single NULL among them would make the whole
    // result NULL and fail the comparison.
    EXPECT_EQ(valor("SELECT CaracterSeparadorASCII + '|' + TipoCombinacionTramas + '|' + SolicitarDialogoImpresora + '|' + "
                    "IncorporarDAmpliadaCompra + '|' + IntrastatActivado + '|' + UdAltVentaEnPedido + '|' + "
                    "FmtVisualizacionPrevia + '|' + TipoPortesVenta + '|' + ControlImpresionGeneral + '|' + "
                    "TipoLetraListados + '|' + PlantillaNumericaStd + '|' + ModoMargenBeneficio FROM PARAGENE"),
              QStringLiteral("@|Standard|SI|SI|NO|NO|Normal|Debidos|Ninguno|Por Defecto|#,###.##|Simple"));
    // The first three columns are each 1 and are joined without a separator, hence "111"; the 0
    // after the bar is PortesPagadosDesdeVenta.
    EXPECT_EQ(valor("SELECT CAST(TipoIVAPortesVenta AS VARCHAR(3)) + CAST(NumeroDtosLineaCompra AS VARCHAR(3)) + "
                    "CAST(CAST(FCompresionListados AS INT) AS VARCHAR(9)) + '|' + CAST(CAST(PortesPagadosDesdeVenta AS INT) AS VARCHAR(9)) "
                    "FROM PARAGENE"),
              QStringLiteral("111|0"));
    const QString idiomas = m.ParamGenerales->FieldByName(QStringLiteral("Idiomas"))->AsString();
    // Empty parts are skipped so that a line break after the last language does not count as a
    // tenth one.
    EXPECT_EQ(idiomas.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts),
              QStringList({"Castellano", "Frances", "Ingles", "Italiano", "Portugues", "Aleman", "Catalan", "Euskera", "Gallego"}));
    EXPECT_EQ(m.ParamGenerales->FieldByName(QStringLiteral("PerfilesCategoriasGA"))->AsString().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts).size(), 6);
    // The default text is stored with its $...$ marks still in place, not with the data of a
    // document.
    EXPECT_TRUE(m.ParamGenerales->FieldByName(QStringLiteral("TextoEMailEnvioDocs"))->AsString().startsWith(
        QStringLiteral("Adjunto le remitimos Nuestro Documento de $TipoDocumento$ N.$NumeroDocumento$\r\n\r\n$FirmaEmpresa$\r\n")));
    const QStringList plantillas =
        m.ParamGenerales->FieldByName(QStringLiteral("PlantillaNumericaExt"))->AsString().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // ASSERT stops the test here if the count is wrong, because the checks below index into the
    // list.
    ASSERT_EQ(plantillas.size(), 5);
    EXPECT_EQ(plantillas.first(), QStringLiteral("PlantillaNumerica1=#,###.## Cantidad,Peso,Volumen,Stock,PuntoPedido,LoteMinimo,"
                                                 "LoteOptimo,Masa,Plazo,Tiempo,Horas,Dias,Bultos,Piezas,Disponible"));
    EXPECT_EQ(plantillas.at(3), QStringLiteral("PlantillaNumerica4=#,###.## Porcentaje,Dto,Descuento,Rgo,Recargo"));
    // The module reads the row it wrote: the masks of the templates are in use.
    EXPECT_EQ(PlantillasNumericas[2], QStringLiteral("#,###.##"));
    EXPECT_TRUE(ListasPlantillas[2].contains(QStringLiteral("Tarifa")));

    // A later activation finds the row and writes none.
    Crear();
    EXPECT_EQ(valor("SELECT COUNT(*) FROM PARAGENE"), QStringLiteral("1"));
}

TEST_F(GenemoduCreacionTest, MissingActiveCompanyIsReportedAndCreationGoesOn)
{
    // EMPRESA holds only companies 1 and 2, so the active one cannot be found.
    CodigoEmpresaActual = 7;
    Crear();
    ASSERT_EQ(Dialogos().size(), 1);
    EXPECT_TRUE(Dialogos().first().endsWith(QStringLiteral("¡No ha sido posible posicionar el objeto de la tabla EMPRESA!")));
    // The parameters and currencies are still read after the warning: these are the two decimals
    // of the euro.
    EXPECT_EQ(DecimalesMonedaBase, 2);
    EXPECT_TRUE(ModuloDatosActivo);
}

// Step 2 without the kernel form: the font dialog takes the application font as it is.
TEST_F(GenemoduCreacionTest, FontDialogTakesTheApplicationFontUnscaledWithoutKernel)
{
    // A precondition: with a kernel form present this test would not be checking the case it is
    // meant for.
    ASSERT_EQ(fGENEINIC, nullptr);
    const QFont original = FuenteAplicacion;
    FuenteAplicacion = QFont(QStringLiteral("DejaVu Sans"), 11);
    TModuloDatos &m = Crear();
    // The global font is restored before the checks, so a failing one cannot leave it changed; the
    // dialog must already hold its own copy.
    FuenteAplicacion = original;
    EXPECT_EQ(m.FontDialog1->Font().family(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(m.FontDialog1->Font().pointSize(), 11);
}

} // namespace
