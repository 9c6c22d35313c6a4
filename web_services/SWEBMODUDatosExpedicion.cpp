// TMDServiciosWeb: the shipment data's properties by name and the small routines the carrier
// request builders share (Incoterms code, destinations inside the customs area, texts safe for
// XML).
#include "web_services/SWEBMODU.h"
#include "web_services/SWEBMODUDatosExpedicion.h"

#include <QMetaProperty>

QVariant TMDServiciosWeb_DatosExpedicion::Propiedad(const QString &Nombre) const
{
    const int indice = staticMetaObject.indexOfProperty(Nombre.toLatin1().constData());
    if (Nombre.isEmpty() || indice < 0) return QString();
    const QVariant valor = staticMetaObject.property(indice).readOnGadget(this);
    return valor.isValid() ? valor : QVariant(QString());
}

QVariant TMDServiciosWeb::ObtenerValorPropiedadExpedicion(const TMDServiciosWeb_DatosExpedicion *Datos, const QString &Nombre)
{
    if (!Datos) return QString();
    return Datos->Propiedad(Nombre);
}

int TMDServiciosWeb::ConvertirIncoterms(const QString &Incoterms)
{
    // Positions in the carrier's list CFR, CIF, CIP, CPT, DAF, DDP, DDU, DAP, DAT, DEQ, DES, EXW,
    // FAS, FCA, FOB, DPU; the codes it accepts from a note, anything else as DDP.
    static const struct
    {
        const char *Codigo;
        int Valor;
    } kCodigos[] = {{"CFR", 0}, {"CIF", 1}, {"CIP", 2},  {"CPT", 3},  {"DDP", 5},
                    {"DAP", 7}, {"EXW", 11}, {"FAS", 12}, {"FCA", 13}, {"FOB", 14}};
    const QString codigo = Incoterms.section(u'(', 0, 0).trimmed();
    for (const auto &c : kCodigos)
        if (codigo == QLatin1String(c.Codigo)) return c.Valor;
    return 5;
}

bool TMDServiciosWeb::EsPaisComunitario(const QString &CodigoPais, const QString &)
{
    static const QStringList kPaises =
        QStringLiteral("AT,BE,BG,DE,CY,CZ,DK,EE,FI,FR,GB,GR,HU,IE,IT,LT,LU,LV,MT,NL,PL,PT,RO,SE,SI,SK,HR,MC").split(u',');
    return kPaises.contains(CodigoPais.toUpper());
}

QString TMDServiciosWeb::QuitarCaracteresXML(const QString &Texto)
{
    QString resultado = Texto;
    resultado.remove(u'<').remove(u'>').remove(u'&');
    return resultado;
}
