// TfOPROIOFC: the offer-line picker of the request for quotation, with its own columns.
#include "supplier_offers/OPROIOFC.h"

#include <QString>

// Configures the inherited offer-line picker and adds no behaviour of its own, hence the empty
// body. It passes the base class an object name and two column tables, the first for offers and
// the second for their lines. The first table opens with a column bound to no field, the second
// with VSeleccionado; the other names must match the fields the base class loads.
TfOPROIOFC::TfOPROIOFC(QObject *Owner)
    : TSeleccionOfertasCliente(Owner, QStringLiteral("fOPROIOFC"),
                               {{nullptr, "", 16, true},
                                {"NumeroOferta", "N.Oferta", 80, true},
                                {"FechaOferta", "Fecha Oferta", 90, true},
                                {"SuReferencia", "S/Referencia", 200, true},
                                {"PlazoEntrega", "Plazo Entrega", 120, true},
                                {"EstadoGlobal", "Estado", 80, true}},
                               {{"VSeleccionado", "", 16, true},
                                {"CodigoArticulo", "Artículo", 110, true},
                                {"Descripcion", "Descripción", 200, true},
                                {"Version", "Versión", 70, false},
                                {"Cantidad", "Cantidad", 80, false},
                                {"Estado", "Estado", 80, false},
                                {"FechaEntrega", "F.Entrega", 80, true},
                                {"CantidadAceptada", "C. Aceptada", 80, true}})
{
}
