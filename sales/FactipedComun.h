#pragma once
// What the units of TfFACTIPED share: the texts they compare and small readers of its tables.
#include <QString>

class TDataSet;

extern const QString kFactipedSi, kFactipedNo, kFactipedPendiente, kFactipedTerminado, kFactipedAutomatico,
    kFactipedArticuloCantidad, kFactipedTitulo, kFactipedIndice;

// True when the parameter table is open and its field holds "SI".
bool FactipedParametroSI(TDataSet *Parametros, const char *Campo);
// The field's text; empty when the table has no such field.
QString FactipedTexto(const TDataSet *Tabla, const char *Campo);
// Drops a pending edit; a failure to do so is ignored.
void FactipedCancelar(TDataSet *Tabla);
