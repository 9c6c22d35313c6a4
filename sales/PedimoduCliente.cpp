// TMDPedidos: what a customer gives an order: a new order's defaults, transit days and the
// batch-size ranges of its agreements.
#include "sales/Pedimodu.h"
#include "sales/PedimoduSQL.h"

#include "genew/datos/KRMQuery.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/rtl/Variant.h"
#include "warehouse/Almamodu.h"
#include "warehouse/AlmamoduSQL.h"

#include <memory>

// Prepares a new order from its customer's row and answers two questions about that customer: the
// days a delivery takes and whether an article's agreement uses batch ranges. Values go field by
// field into the dataset the caller passes; nothing here puts it in edit mode or posts it. Plain
// lookups go through the almacen helpers. Transport charges and agreements go through MDAlmacen,
// and without it those fields are left alone and the agreement question is answered false.
void TMDPedidos::AsignaDatosPedidoPorDefecto(TDataSet *Tabla, int CodigoCliente)
{
    if (!Tabla) return;
    const std::unique_ptr<TKRMQuery> cliente =
        almacen::Abrir(nullptr, QStringLiteral("SELECT * FROM CLIENTE WHERE Codigo = ") + Entrecomillar(QString::number(CodigoCliente)));
    if (!cliente || cliente->Eof()) return;
    // A column the customer row lacks reads as empty text, which asignar then turns into a cleared
    // field.
    auto valor = [&](const char *campo) {
        const TField *f = cliente->FindField(QString::fromLatin1(campo));
        return f ? f->AsString() : QString();
    };
    // A field missing from the target is skipped, so datasets with fewer columns can be passed.
    // Empty text clears the field to null instead of storing an empty string.
    auto asignar = [&](const char *campo, const QString &texto) {
        if (TField *f = Tabla->FindField(QString::fromLatin1(campo))) {
            if (texto.isEmpty())
                f->Clear();
            else
                f->SetAsString(texto);
        }
    };
    if (TField *f = Tabla->FindField(QStringLiteral("Fecha"))) f->SetAsDateTime(Date());
    if (TField *f = Tabla->FindField(QStringLiteral("CodigoCliente"))) f->SetAsInteger(CodigoCliente);
    for (const char *campo : {"DtoComercial", "DtoPPago", "RgoFinanciacion", "CodigoTransporte", "CodigoFPago", "CodigoAgente", "Nombre",
                              "RazonSocial", "Direccion", "CodigoPostal", "Poblacion", "Provincia", "Pais", "CIF", "Incoterms"})
        asignar(campo, valor(campo));
    QString portes = valor("TipoPortes").trimmed();
    // The general parameter is used only when the customer's own value is blank or just spaces; if
    // both are empty, the field is cleared.
    if (portes.isEmpty()) portes = almacen::ParametroGeneral("TipoPortesVenta");
    asignar("TipoPortes", portes);
    if (MDAlmacen) {
        if (TField *f = Tabla->FindField(QStringLiteral("PorcentajeIVAPortes")))
            f->SetAsFloat(MDAlmacen->PorcentajeIVAPortes(CodigoCliente, QString()));
        if (TField *f = Tabla->FindField(QStringLiteral("PorcentajeRgoPortes")))
            f->SetAsFloat(MDAlmacen->PorcentajeRgoPortes(CodigoCliente, QString()));
    }
    const QString moneda = valor("CodigoMoneda");
    asignar("CodigoMoneda", moneda);
    const QString cambio =
        almacen::PrimerValor(QStringLiteral("SELECT Cambio FROM MONEDA WHERE Codigo = ") + QString::number(pedidos::Entero(moneda)))
            .trimmed();
    // A currency without a rate counts as 1.0, a neutral factor.
    if (TField *f = Tabla->FindField(QStringLiteral("Cambio"))) f->SetAsFloat(cambio.isEmpty() ? 1.0 : ConvertirTextoEnReal(cambio, QString()));
}

int TMDPedidos::CalculaDiasTransito(int CodigoCliente, const QString &CodigoDireccionEnvio)
{
    const int direccion = pedidos::Entero(almacen::PrimerValor(QStringLiteral("SELECT DiasTransito FROM DIRCCION WHERE CodigoCliente = ")
                                                               + QString::number(CodigoCliente)
                                                               + QStringLiteral(" AND CodigoDireccion = ")
                                                               + Entrecomillar(CodigoDireccionEnvio)));
    // Zero means "not set" for the address, so the customer's days apply: an address with 0 and a
    // customer with 3 gives 3. An address cannot override the customer with zero days.
    if (direccion != 0) return direccion;
    return pedidos::Entero(
        almacen::PrimerValor(QStringLiteral("SELECT DiasTransito FROM CLIENTE WHERE Codigo = ") + QString::number(CodigoCliente)));
}

bool TMDPedidos::TieneRangosPorLoteOptimoEnEspecificacionesArticulo(const QString &CodigoArticulo, int CodigoCliente)
{
    if (!MDAlmacen) return false;
    const Variant v = MDAlmacen->MirarEspecificacionCliente(CodigoCliente, CodigoArticulo, QStringLiteral("RangosPorLoteOptimo"));
    if (v.isNull()) return false;
    // The specification may come as one value or as an array, of which the first element decides.
    // Spaces around it are ignored but case is not: " SI " counts, "si" does not.
    const Variant primero = v.isArray() ? v[0] : v;
    return primero.toString().trimmed() == QLatin1String("SI");
}
