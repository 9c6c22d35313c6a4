// Operation times by the activity of work: a time at an activity and the activity of a centre.
#include "OrdenFabricacionPrueba.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/Genemodu.h"

namespace {

class ActividadCentro : public OrdenFabricacion
{
protected:
    void SetUp() override
    {
        OrdenFabricacion::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablasEmpresa({QStringLiteral("PROCESO"), QStringLiteral("CALENPRO")});
        if (HasFatalFailure()) return;
        Ejecutar(QStringLiteral("INSERT INTO PARAPROD (IdRegistro, ActividadStandard) VALUES (1, 100)"));
        TModuloDatos::RefrescarTabla(MDProduccion->Parametros);
        Ejecutar(QStringLiteral("INSERT INTO PROCESO (Codigo, Actividad) VALUES ('T''1', 112.5), ('SIN', 0)"));
        Ejecutar(QStringLiteral("INSERT INTO CALENPRO (CodigoProceso, Fecha, Actividad) VALUES ('T''1', '2024-03-04', 90.5)"));
    }
};

TEST_F(ActividadCentro, ElTiempoSeAjustaALaActividad)
{
    EXPECT_DOUBLE_EQ(MDProduccion->GetTiempoSegunActividad(2, 125), 1.6);
    EXPECT_DOUBLE_EQ(MDProduccion->GetTiempoSegunActividad(2.5, 0), 2.5);
    EXPECT_DOUBLE_EQ(MDProduccion->GetTiempoSegunActividad(1, 3), 33.3333);
}

TEST_F(ActividadCentro, LaActividadSaleDelCalendarioDelCentroODelTexto)
{
    const struct
    {
        const char *proceso;
        const char *cfg;
        TDateTime fecha;
        double actividad;
    } casos[] = {
        {"T'1", "S/Calendario", EncodeDate(2024, 3, 4), 90.5},
        {"T'1", "S/Calendario", EncodeDate(2024, 3, 5), 100}, // no calendar day
        {"T'1", "S/Calendario", 0, 100},
        {"T'1", "S/Centro", 0, 112.5},
        {"SIN", "S/Centro", 0, 100},
        {"T'1", "80", 0, 80},
        {"T'1", "87,5", 0, 87.5},
        {"T'1", "rápido", 0, 100}, // unreadable: 0
    };
    for (const auto &c : casos)
        EXPECT_DOUBLE_EQ(MDProduccion->GetActividadCentro(QString::fromUtf8(c.proceso), QString::fromUtf8(c.cfg), c.fecha), c.actividad)
            << c.proceso << " " << c.cfg;
}

} // namespace
