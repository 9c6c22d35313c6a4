#pragma once
// The column a field takes in a work table made from a "Tabla Temporal" script: the type names
// the definition grammar knows, to which every other field type is brought, and a size the
// grammar accepts. A data set of any origin (client data sets, queries over views or
// expressions) can so be copied into a work table.
#include <QString>

class TField;

struct TColumnaTrabajo
{
    QString Tipo;
    int Tamanio = 0;
};

// Texts keep their size (255 when they have none); decimals, currency and large integers go to
// "ftBCD"; times to "ftDateTime"; wide and formatted memos to "ftMemo"; bytes to "ftBlob".
TColumnaTrabajo ColumnaTrabajo(const TField *Campo);
