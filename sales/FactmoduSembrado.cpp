// TMDFacturacion: the rows an empty currency or grouping table gets when it is opened.
#include "sales/Factmodu.h"

#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

#include <exception>

namespace {

// Appends the rows (field name and value pairs) in order; on a refused post the pending row is
// cancelled, the warning shown, and the rows posted before it stay.
void Sembrar(TDataSet *Tabla, const QList<QList<QPair<QString, Variant>>> &Filas, const QString &Aviso)
{
    for (const auto &fila : Filas) {
        try {
            Tabla->Append();
            for (const auto &campo : fila) Tabla->FieldByName(campo.first)->SetValue(campo.second);
            Tabla->Post();
        } catch (const std::exception &) {
            try {
                Tabla->Cancel();
            } catch (const std::exception &) {
            }
            MensajeSegunSilencio(Aviso);
            return;
        }
    }
}

} // namespace

void TMDFacturacion::MonedaAfterOpen(TDataSet *DataSet)
{
    if (!DataSet || !TModuloDatos::EsTablaVacia(DataSet)) return;
    Sembrar(DataSet,
            {{{QStringLiteral("Codigo"), Variant(1)},
              {QStringLiteral("Descripcion"), Variant(QStringLiteral("Peseta"))},
              {QStringLiteral("Abreviatura"), Variant(QStringLiteral("Pts"))},
              {QStringLiteral("Cambio"), Variant(1.0)},
              {QStringLiteral("Redondeo"), Variant(QStringLiteral("SI"))}}},
            QStringLiteral("¡No se ha podido grabar la moneda!"));
}

void TMDFacturacion::AgrpcionAfterOpen(TDataSet *DataSet)
{
    if (!DataSet || !TModuloDatos::EsTablaVacia(DataSet)) return;
    Sembrar(DataSet,
            {{{QStringLiteral("Codigo"), Variant(QStringLiteral("1"))},
              {QStringLiteral("Descripcion"), Variant(QStringLiteral("Albaran-Factura"))},
              {QStringLiteral("AgruparAlbaranes"), Variant(QStringLiteral("NO"))},
              {QStringLiteral("AgruparDirecciones"), Variant(QStringLiteral("NO"))}},
             {{QStringLiteral("Codigo"), Variant(QStringLiteral("2"))},
              {QStringLiteral("Descripcion"), Variant(QStringLiteral("Mensual"))},
              {QStringLiteral("AgruparAlbaranes"), Variant(QStringLiteral("SI"))},
              {QStringLiteral("AgruparDirecciones"), Variant(QStringLiteral("NO"))}}},
            QStringLiteral("¡No se ha podido grabar la agrupación!"));
}
