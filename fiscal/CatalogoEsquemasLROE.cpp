/*
 * Turns a model and a book into a schema file name by searching a constant table in order and
 * adding the extension to the unit name found there. The unit names come from the included
 * bindings, so a new schema version means changing both the include and the table row that uses
 * its kUnidad.
 */
#include "fiscal/CatalogoEsquemasLROE.h"

#include "fiscal/bindings/LROE_PF_140_1_1_Ingresos_ConfacturaConSG_AltaPeticion_V1_0_2.h"
#include "fiscal/bindings/LROE_PF_140_1_1_Ingresos_ConfacturaConSG_AnulacionPeticion_V1_0_0.h"
#include "fiscal/bindings/LROE_PF_140_1_2_Ingresos_ConfacturaSinSG_AltaModifPeticion_V1_0_3.h"
#include "fiscal/bindings/LROE_PJ_240_1_1_FacturasEmitidas_ConSG_AltaPeticion_V1_0_2.h"
#include "fiscal/bindings/LROE_PJ_240_1_1_FacturasEmitidas_ConSG_AnulacionPeticion_V1_0_0.h"
#include "fiscal/bindings/LROE_PJ_240_1_2_FacturasEmitidas_SinSG_AltaModifPeticion_V1_0_1.h"

#include <iterator>

namespace {

struct EntradaCatalogoLROE
{
    const char16_t *modelo;
    const char16_t *libro;
    const char16_t *unidad;
};

// The book text already begins with the model, yet both columns are compared, so "240" with
// "140_FE_CF_CSG" finds nothing.
constexpr EntradaCatalogoLROE kCatalogoEsquemasLROE[] = {
    {u"240", u"240_FE_CSG", LROE_PJ_240_1_1_FacturasEmitidas_ConSG_AltaPeticion_V1_0_2::kUnidad},
    {u"240", u"240_FE_A_CSG", LROE_PJ_240_1_1_FacturasEmitidas_ConSG_AnulacionPeticion_V1_0_0::kUnidad},
    {u"240", u"240_FE_SSG", LROE_PJ_240_1_2_FacturasEmitidas_SinSG_AltaModifPeticion_V1_0_1::kUnidad},
    {u"140", u"140_FE_CF_CSG", LROE_PF_140_1_1_Ingresos_ConfacturaConSG_AltaPeticion_V1_0_2::kUnidad},
    {u"140", u"140_FE_A_CF_CSG", LROE_PF_140_1_1_Ingresos_ConfacturaConSG_AnulacionPeticion_V1_0_0::kUnidad},
    {u"140", u"140_FE_CF_SSG", LROE_PF_140_1_2_Ingresos_ConfacturaSinSG_AltaModifPeticion_V1_0_3::kUnidad},
};

} // namespace

QString TCatalogoEsquemasLROE::Esquema(const QString &Modelo, const QString &ModeloLibro) const
{
    // The comparison is exact: neither blanks nor letter case are adjusted.
    for (const EntradaCatalogoLROE &e : kCatalogoEsquemasLROE)
        if (Modelo == QStringView(e.modelo) && ModeloLibro == QStringView(e.libro))
            return QString::fromUtf16(e.unidad) + QStringLiteral(".xsd");
    return QString();
}
