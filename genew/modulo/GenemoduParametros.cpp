// The calculated fields of the general parameters: the company's tax authority and the
// services that follow from it.
#include "genew/modulo/Genemodu.h"

#include "genew/modulo/GeneinicRutinas.h"
#include "genew/rutinas/GenerutiParametros.h"
#include "genew/datos/KRMTable.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

namespace {

QString SiNo(bool valor) { return valor ? QStringLiteral("SI") : QStringLiteral("NO"); }

void Asignar(TDataSet *datos, const char *campo, const QString &valor)
{
    if (TField *f = datos->FindField(QString::fromLatin1(campo))) f->SetAsString(valor);
}

// The entry "OrganismoTributario" of the configuration memo of the company table's current
// row; name and value are stored scrambled.
QString OrganismoTributarioEmpresa(TKRMTable *empresa)
{
    if (!empresa || !empresa->Active() || empresa->IsEmpty()) return QString();
    const TField *configuracion = empresa->FindField(QStringLiteral("Configuracion"));
    if (!configuracion) return QString();
    const QString valor = ObtenerValorParametro(EncriptarTextoKRM(QStringLiteral("OrganismoTributario"), QString()),
                                                configuracion->AsString());
    return valor.isEmpty() ? QString() : DesencriptarTextoKRM(valor);
}

// The value `clave` of the first section `seccion` in the memo `columna` of PARAFACT, newest row
// first. The memos keep their line breaks, or the sections could not be told apart.
QString ValorConfiguracionFacturacion(const QString &columna, const QString &seccion, const QString &clave)
{
    const QString texto = TModuloDatos::EjecutarSentenciaSQL(
        QStringLiteral("SELECT ") + columna + QStringLiteral(" FROM PARAFACT ORDER BY IdRegistro DESC"),
        QStringLiteral("Database"), QStringLiteral("DelimitadorCRLFMemo=\r\n"));
    if (texto.startsWith(QLatin1String("Error"))) return QString();
    return ObtenerValorParametro(clave, ObtenerSeccion(seccion, texto));
}

} // namespace

void TModuloDatos::ParamGeneralesCalcFields(TDataSet *DataSet)
{
    if (!DataSet) return;
    const QString organismo = OrganismoTributarioEmpresa(Empresa);
    Asignar(DataSet, "OrganismoTributario", organismo);

    const bool transitorio = organismo.contains(QLatin1String("(T)"));
    const bool ticketBAI = organismo.contains(QLatin1String("Araba")) || organismo.contains(QLatin1String("Gipuzkoa"))
        || organismo.contains(QLatin1String("Bizkaia"));
    Asignar(DataSet, "TieneTicketBAI", SiNo(ticketBAI));
    Asignar(DataSet, "TieneTicketBAITransitorio", SiNo(ticketBAI && transitorio));
    Asignar(DataSet, "TieneBATUZEnFacturacion", QStringLiteral("SI"));
    const bool batuz = organismo.contains(QLatin1String("Bizkaia"));
    Asignar(DataSet, "TieneBATUZ", SiNo(batuz));
    Asignar(DataSet, "TieneBATUZTransitorio", SiNo(batuz && transitorio));

    const bool vrx = organismo.contains(QLatin1String("VRX"));
    Asignar(DataSet, "TieneVRX", SiNo(vrx));
    Asignar(DataSet, "TieneLOGVRX",
            vrx ? ValorConfiguracionFacturacion(QStringLiteral("CfgOrganismoTributario"), QStringLiteral("VRX"),
                                                QStringLiteral("LOGVRX"))
                : QStringLiteral("NO"));
    Asignar(DataSet, "TieneDeCA", QStringLiteral("SI"));
    Asignar(DataSet, "TieneLOGDeCA",
            ValorConfiguracionFacturacion(QStringLiteral("CfgTransporte"), QStringLiteral("DeCA"), QStringLiteral("LOGDeCA")));
}
