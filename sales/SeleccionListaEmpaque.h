#pragma once
// What the packing-list listing and the packing-list labels share: the delivery notes of the
// typed ranges, the packing rows of one note in container, package and note-line order, and
// the test that a row's note line exists.
//
// The ranges reach SQL only as the integers and dates they were checked to be.
#include <QString>

class TEdit;

namespace seleccionempaque {

// The ranges of a listing, as checked by its validation.
struct TRangos
{
    const TEdit *DesdeAlbaran, *HastaAlbaran, *DesdeCliente, *HastaCliente, *DesdeFecha, *HastaFecha;
};

// "SELECT * FROM ALBARAN WHERE" the note, customer and date ranges; the ordering is added by
// the caller.
QString SentenciaAlbaranes(const TRangos &Rangos);

// "SELECT * FROM LPACKING WHERE NumeroAlbaran = " n, by container, package and note line.
QString SentenciaFilas(int NumeroAlbaran);

// Whether the note line exists in LALBARAN.
bool ExisteLineaAlbaran(int NumeroAlbaran, int Linea);

} // namespace seleccionempaque
