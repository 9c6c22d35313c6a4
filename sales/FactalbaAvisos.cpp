// TfFACTALBA: the import of resolved service notices into a note.
#include "sales/Factalba.h"

#include "genew/modulo/GeneinicExcepciones.h"

void TfFACTALBA::pbImportar3_AvisosSATClick(QObject *)
{
    throw ENoDisponible(QStringLiteral("TfGSATIAVI"));
}
