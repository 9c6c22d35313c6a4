// The rows a purchasing run writes: one bound insert each, or a post where handlers hook the
// table.
#include "purchasing/CcomGrabarFila.h"

#include "genew/datos/KRMTable.h"
#include "platform/db/Field.h"

namespace compras {

// Writes rows given as maps from field to value, handing them to the table's own insert through a
// callback when AltaSinManejadores allows it and otherwise going through Append and Post one row
// at a time.
void GrabarFila(TKRMTable *Tabla, const FilaNueva &Fila)
{
    if (Tabla->AltaSinManejadores()) {
        Tabla->InsertarFila([&Fila](const TField *campo) { return Fila.value(campo, Variant::null()); });
        return;
    }
    Tabla->Append();
    try {
        // Only the columns present in Fila are set; the others keep what Append gave them.
        for (auto v = Fila.cbegin(); v != Fila.cend(); ++v) Tabla->FieldByName(v.key()->FieldName())->SetValue(v.value());
        Tabla->Post();
    } catch (...) {
        Tabla->Cancel();
        throw;
    }
}

void GrabarFilas(TKRMTable *Tabla, const QList<FilaNueva> &Filas)
{
    // A single row takes the loop below, and an empty list writes nothing.
    if (Filas.size() > 1 && Tabla->AltaSinManejadores()) {
        Tabla->InsertarFilas(Filas.size(), [&Filas](qsizetype fila, const TField *campo) {
            return Filas.at(fila).value(campo, Variant::null());
        });
        return;
    }
    for (const FilaNueva &fila : Filas) GrabarFila(Tabla, fila);
}

Variant ValorFila(const FilaNueva &Fila, const TField *Campo)
{
    return Campo->ConvertValue(Fila.value(Campo, Variant::null()));
}

} // namespace compras
