#pragma once
// Tables kept open from one look-up to the next: whether a table still stands as
// TModuloDatos::AbrirEIniciarTablaOK leaves it, so that it can be searched without opening it
// again.

class TKRMTable;

namespace genemodu {

// Whether an open table is browsing, not filtered, in primary order and without range.
bool TablaComoIniciada(const TKRMTable *Tabla);

} // namespace genemodu
