// The rows a purchasing run writes: one bound insert each, or a post where handlers hook the
// table.
#include "purchasing/CcomGrabarFila.h"

#include "genew/datos/KRMTable.h"
#include "platform/db/Field.h"

namespace compras {

void GrabarFila(TKRMTable *Tabla, const FilaNueva &Fila)
{
    // A new row's own handler (kept by the table once loaded) fills it on an append.
    if (!(Tabla->BeforeInsert || Tabla->AfterInsert || Tabla->BeforePost || Tabla->AfterPost || Tabla->FOldOnNewRecord
          || Tabla->MasterSource())) {
        Tabla->InsertarFila([&Fila](const TField *campo) { return Fila.value(campo, Variant::null()); });
        return;
    }
    Tabla->Append();
    try {
        for (auto v = Fila.cbegin(); v != Fila.cend(); ++v) Tabla->FieldByName(v.key()->FieldName())->SetValue(v.value());
        Tabla->Post();
    } catch (...) {
        Tabla->Cancel();
        throw;
    }
}

Variant ValorFila(const FilaNueva &Fila, const TField *Campo)
{
    return Campo->ConvertValue(Fila.value(Campo, Variant::null()));
}

} // namespace compras
