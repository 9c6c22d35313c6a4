#pragma once
// What the files of the launch form share: the parameters it reads and the structure tree's
// node fields.
#include <QString>

class TKRMTable;
class TOutlineNode;

namespace lanzamiento {

// A field of the current row of a parameters table as text; empty while it is not open.
QString Parametro(const TKRMTable *Parametros, const char *Campo);
// The production, warehouse and quality parameters the launch reads.
QString ParametroProduccion(const char *Campo);
QString ParametroAlmacen(const char *Campo);
QString ParametroCalidad(const char *Campo);
// PARAPROD.IntervaloSecuencia (a number; 0 when it is not one).
int IntervaloSecuencia();

// Field i (from 0) of a node's ";"-separated text.
QString Campo(const TOutlineNode *Nodo, int i);

} // namespace lanzamiento
