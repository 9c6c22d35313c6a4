// The warehouse of a manufacturing order's stock movements: none without warehouse control,
// else the order's own or the default production warehouse.
#include "../genew/EmpresaActivaPrueba.h"

#include "genew/datos/KRMTable.h"
#include "production/Prodmodu.h"

namespace {

class AlmacenOrden : public EmpresaActiva
{
protected:
    void SetUp() override
    {
        EmpresaActiva::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        for (const char *tabla : {"PARAALMA", "ORDEN"}) {
            TKRMTable t;
            t.SetTableName(QString::fromLatin1(tabla));
            ASSERT_TRUE(nucleo->AperturaTablaOK(&t)) << tabla;
        }
        if (Filas(nucleo->Database, QStringLiteral("SELECT IdRegistro FROM PARAALMA")).isEmpty())
            Ejecutar(QStringLiteral("INSERT INTO PARAALMA (IdRegistro) VALUES (1)"));
        Ejecutar(QStringLiteral("UPDATE PARAALMA SET AlmacenProduccion = 'PROD'"));
        Ejecutar(QStringLiteral("INSERT INTO ORDEN (Numero, CodigoArticulo, CodigoAlmacen) VALUES (5, 'PIEZA', 'A5')"));
        Ejecutar(QStringLiteral("INSERT INTO ORDEN (Numero, CodigoArticulo) VALUES (6, 'PIEZA')"));
        delete MDProduccion;
        MDProduccion = new TMDProduccion(QCoreApplication::instance());
        MDProduccion->ModuloDatosCreate(MDProduccion);
    }
    void TearDown() override
    {
        delete MDProduccion;
        EmpresaActiva::TearDown();
    }
};

TEST_F(AlmacenOrden, ElAlmacenDeLaOrdenOElDeProduccion)
{
    const struct
    {
        const char *control;
        int orden;
        const char *almacen;
    } casos[] = {
        {"SI", 5, "A5"},   // the order's own
        {"SI", 6, "PROD"}, // the order names none
        {"SI", 7, "PROD"}, // no such order
        {"NO", 5, ""},     // without warehouse control, whatever the order names
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(c.control)).arg(c.orden).toStdString());
        Ejecutar(QStringLiteral("UPDATE PARAALMA SET ControlAlmacenes = '%1'").arg(QLatin1String(c.control)));
        EXPECT_EQ(MDProduccion->CodigoAlmacenOF(c.orden), QString::fromLatin1(c.almacen));
    }
}

} // namespace
