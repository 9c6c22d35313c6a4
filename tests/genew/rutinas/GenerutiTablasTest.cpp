#include "genew/rutinas/GenerutiHooks.h"
#include "genew/rutinas/GenerutiTablas.h"

#include <gtest/gtest.h>

#include <QHash>

namespace {

class TablasConConfiguracion : public ::testing::Test
{
protected:
    void SetUp() override
    {
        valores = {{"AliasBaseDatosGeneral", "KRMGENE"},
                   {"AliasBaseDatosModelo", "EMP"},
                   {"PathBaseDatosGeneral", "C:\\Datos"},
                   {"CarpetaDatos", "/srv/datos"},
                   {"MotorBaseDatos", "Microsoft SQL Server"}};
        HooksGeneruti().valorKernel = [this](const QString &n) { return valores.value(n); };
    }
    void TearDown() override { HooksGeneruti() = GenerutiHooks{}; }

    QHash<QString, QString> valores;
};

TEST_F(TablasConConfiguracion, EsTablaGeneral)
{
    EXPECT_TRUE(EsTablaGeneral("USUARIO"));
    EXPECT_TRUE(EsTablaGeneral("dbo.USUARIO"));
    EXPECT_TRUE(EsTablaGeneral("MSESSION"));
    EXPECT_FALSE(EsTablaGeneral("usuario"));
    EXPECT_FALSE(EsTablaGeneral("ARTICULO"));
    EXPECT_TRUE(EsTablaGeneral("KRMGENE.dbo.ARTICULO"));
    EXPECT_FALSE(EsTablaGeneral("krmgene.dbo.ARTICULO"));
    EXPECT_FALSE(EsTablaGeneral("EMP1.dbo.USUARIO")); // two dots keep only the middle part
    EXPECT_TRUE(EsTablaGeneral("x.EMPRESA.y"));
    EXPECT_FALSE(EsTablaGeneral(""));
}

TEST_F(TablasConConfiguracion, SinNombreDeBaseGeneralSoloCuentanLasDoce)
{
    valores.remove("AliasBaseDatosGeneral");
    EXPECT_FALSE(EsTablaGeneral("ARTICULO"));
    EXPECT_TRUE(EsTablaGeneral("EMPRESA"));
}

TEST(GenerutiTablas, EsTablaTemporal)
{
    EXPECT_TRUE(EsTablaTemporal("TEMP_ABC_1"));
    EXPECT_FALSE(EsTablaTemporal("TEMPORAL"));
    EXPECT_TRUE(EsTablaTemporal("dbo.tempXYZ123"));
    EXPECT_TRUE(EsTablaTemporal("TempLineas1"));
    EXPECT_FALSE(EsTablaTemporal("ATEMP12345"));
    EXPECT_FALSE(EsTablaTemporal(""));
}

TEST_F(TablasConConfiguracion, RutaDatabaseTxt)
{
    EXPECT_EQ(ObtenerRutaDatabaseTxt(), "C:\\Datos\\DATABASE.TXT");
    valores["PathBaseDatosGeneral"] = "C:\\Datos\\";
    EXPECT_EQ(ObtenerRutaDatabaseTxt(), "C:\\Datos\\DATABASE.TXT");
    valores["PathBaseDatosGeneral"] = "/srv/datos";
    EXPECT_EQ(ObtenerRutaDatabaseTxt(), "/srv/datos/DATABASE.TXT");
}

TEST_F(TablasConConfiguracion, DirectorioDatosPorMotor)
{
    EXPECT_EQ(ObtenerDirectorioDatos(0), "EMP");
    EXPECT_EQ(ObtenerDirectorioDatos(12), "EMP12");
    valores["MotorBaseDatos"] = "Interbase";
    EXPECT_EQ(ObtenerDirectorioDatos(3), "EMP3");
    valores["MotorBaseDatos"] = "Paradox";
    EXPECT_EQ(ObtenerDirectorioDatos(0), "/srv/datos");
    EXPECT_EQ(ObtenerDirectorioDatos(5), "/srv/datos/5");
    valores["MotorBaseDatos"] = "";
    EXPECT_EQ(ObtenerDirectorioDatos(5), "/srv/datos/5");
    valores["MotorBaseDatos"] = "Oracle";
    QString resultado = "sin cambio";
    ObtenerDirectorioDatos(5, resultado);
    EXPECT_EQ(resultado, "sin cambio");
}

TEST(GenerutiTablas, SinNucleoElMotorEsSqlServer)
{
    HooksGeneruti() = GenerutiHooks{};
    EXPECT_EQ(ObtenerDirectorioDatos(7), "7");
}

TEST(GenerutiTablas, AnchoCampo)
{
    EXPECT_EQ(CalcularAnchoCampo(nullptr), 0);
    EXPECT_EQ(generuti::AnchoCampo(TFieldType::ftSmallint, 0), 5);
    EXPECT_EQ(generuti::AnchoCampo(TFieldType::ftMemo, 0), 10);
    EXPECT_EQ(generuti::AnchoCampo(TFieldType::ftInteger, 0), 13);
    EXPECT_EQ(generuti::AnchoCampo(TFieldType::ftFloat, 0), 13);
    EXPECT_EQ(generuti::AnchoCampo(TFieldType::ftBCD, 0), 13);
    EXPECT_EQ(generuti::AnchoCampo(TFieldType::ftDate, 0), 10);
    EXPECT_EQ(generuti::AnchoCampo(TFieldType::ftTime, 0), 8);
    EXPECT_EQ(generuti::AnchoCampo(TFieldType::ftDateTime, 0), 10);
    EXPECT_EQ(generuti::AnchoCampo(TFieldType::ftString, 40), 41);
    EXPECT_EQ(generuti::AnchoCampo(TFieldType::ftBoolean, 0), 2);
    EXPECT_EQ(generuti::AnchoCampo(TFieldType::ftCurrency, 0), 8);
}

} // namespace
