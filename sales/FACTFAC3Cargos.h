#pragma once
// TfFACTFAC3: the charges a delivery note adds to its invoice (packaging, freight charged on
// the invoice, insurance and shipping) with their VAT pair. The preparation notes them as it
// reads each note, and the invoice's amounts take them from there instead of reading the note
// again; a note the preparation did not note is read when the amounts ask for it.
#include <QHash>
#include <QPair>

class TDataSet;

namespace facturacion {

struct CargoAlbaran
{
    double Importe = 0;
    double PorcentajeIVA = 0;
    double PorcentajeRgo = 0;
};

// The charges of the delivery-note row the data set is on.
CargoAlbaran CargoDe(const TDataSet *Albaran);

// The charges of the notes of the invoices being prepared, by invoice and note.
class CargosPreparados
{
public:
    void Anotar(int Factura, int Albaran, const CargoAlbaran &Cargo) { fCargos.insert({Factura, Albaran}, Cargo); }
    // Null when the note of that invoice was not noted.
    const CargoAlbaran *De(int Factura, int Albaran) const
    {
        const auto it = fCargos.constFind({Factura, Albaran});
        return it == fCargos.cend() ? nullptr : &it.value();
    }
    void Vaciar() { fCargos.clear(); }

private:
    QHash<QPair<int, int>, CargoAlbaran> fCargos;
};

} // namespace facturacion
