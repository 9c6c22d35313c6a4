// The incentive bonus module: its tables and an operator's latest moving activity within the
// year that ends on a date.
#include "NominasPrueba.h"

#include "personnel/PRIMMODU.h"
#include "personnel/NomimoduSQL.h"

#include <memory>

namespace {

class ModuloPrimas : public Nominas
{
protected:
    void SetUp() override
    {
        Nominas::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        modulo = std::make_unique<TMDPrimas>(QCoreApplication::instance());
        modulo->ModuloDatosCreate(modulo.get());
        TKRMTable bono;
        bono.SetTableName(QStringLiteral("BONO"));
        ASSERT_TRUE(nucleo->AperturaTablaOK(&bono));
        dialogos.clear();
    }

    void TearDown() override
    {
        modulo.reset();
        Nominas::TearDown();
    }

    void Bono(int numero, int operario, TDateTime fecha, int hora, double actividad)
    {
        Ejecutar(QStringLiteral("INSERT INTO BONO (NumeroBono, CodigoOperario, Fecha, Hora, ActividadMovil) VALUES (%1, %2, %3, %4, %5)")
                     .arg(numero)
                     .arg(operario)
                     .arg(nominas::LiteralFecha(fecha), nominas::LiteralFecha(EncodeDateTime(1899, 12, 30, hora, 0, 0, 0)))
                     .arg(actividad));
    }

    std::unique_ptr<TMDPrimas> modulo;
};

} // namespace

TEST_F(ModuloPrimas, LosParametrosAbiertosYElBonoNo)
{
    EXPECT_TRUE(modulo->Parametros->Active());
    ASSERT_TRUE(modulo->Bono);
    EXPECT_EQ(modulo->Bono->TableName(), QStringLiteral("BONO"));
    EXPECT_FALSE(modulo->Bono->Active());
}

TEST_F(ModuloPrimas, ActividadMovilDelUltimoBonoDelAno)
{
    Bono(1, 7, D(2024, 3, 1), 8, 95.5);
    Bono(2, 7, D(2024, 3, 1), 11, 102.25);   // the later time of the same day
    Bono(3, 7, D(2024, 3, 2), 9, 0);         // no activity: left out
    Bono(4, 8, D(2024, 3, 3), 9, 0);
    Bono(5, 9, D(2023, 2, 28), 9, 87.5);     // exactly a year before 29 February 2024
    Bono(6, 10, D(2023, 2, 27), 9, 87.5);    // a day earlier
    Bono(7, 7, D(2024, 3, 4), 9, 110.5);     // after the date
    const struct
    {
        int operario;
        TDateTime fecha;
        double actividad;
    } casos[] = {
        {7, D(2024, 3, 3), 102.25},
        {8, D(2024, 3, 3), 0},
        {9, D(2024, 2, 29), 87.5},
        {10, D(2024, 2, 29), 0},
        {10, D(2024, 2, 27), 87.5},
        {0, D(2024, 3, 3), 0},
        {11, D(2024, 3, 3), 0},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.operario);
        EXPECT_DOUBLE_EQ(modulo->ActividadMovilOperario(c.operario, c.fecha), c.actividad);
    }
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(ModuloPrimas, OperarioCeroNoLeeNada)
{
    Ejecutar(QStringLiteral("DROP TABLE BONO"));
    EXPECT_EQ(modulo->ActividadMovilOperario(0, D(2024, 3, 3)), 0);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}
