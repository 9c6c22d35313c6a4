#pragma once
// The eco-tax lines of a sales document (an offer's LOFERTA lines, an order's LPEDIDO lines, a
// delivery note's LALBARAN lines):
// one line per levy article of the document's articles (ECOARTIC), numbered from 9000 in the
// order of the levy article codes, for the summed quantity of the lines whose article maps to
// it, at the price of its tariff row with the highest number (0 without one), with the levy
// article's descriptions and the customer's VAT and surcharge for it. They are rebuilt as a
// whole: the old ones are deleted and the new ones written in one unit of work, so that a
// refused statement leaves the document with its previous levy lines.
#include <QString>

namespace ventas {

// The first line number of the eco-tax lines; ordinary lines are numbered below it.
constexpr int kPrimeraLineaImpuestoEcologico = 9000;

// The document whose levy lines are rebuilt.
struct DocumentoImpuestoEcologico {
    // "LOFERTA" or "LPEDIDO", and the field of the document number in it.
    QString TablaLineas;
    QString CampoNumero;
    int Numero = 0;
    // The customer's code as the header holds it, and the document's currency.
    QString CodigoCliente;
    int CodigoMoneda = 0;
    // The lines name their issuing warehouse (a delivery note's): the customer's for the levy
    // article.
    bool ConAlmacenSalida = false;
};

enum class ResultadoImpuestoEcologico {
    // The customer is not domestic (or unknown): nothing was written or removed.
    SinCambios,
    // The levy lines were rebuilt.
    Recalculadas,
    // A statement was refused: the previous levy lines stay, and the user was told.
    Fallida,
};

// The sales-invoicing parameter TieneImpuestoEcologico is "SI".
bool TieneImpuestoEcologico();

// Rebuilds the levy lines of the document. ModalidadIVASerie receives the VAT mode of the
// series the document number belongs to (only for a domestic customer). Inside a unit of work
// opened by the caller a refusal marks that unit as failed instead of ending it.
ResultadoImpuestoEcologico CalculaLineasImpuestoEcologico(const DocumentoImpuestoEcologico &Documento,
                                                          QString &ModalidadIVASerie);

} // namespace ventas
