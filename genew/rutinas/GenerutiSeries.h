#pragma once
// The numbers a document series owns: the first `Digitos` characters of the code's digits
// followed by nine zeros (Desde) and by nine nines (Hasta). A digit count below 4 or above 9
// counts as 9.
#include <QString>
#include <QtGlobal>

struct TRangoSerie
{
    QString Desde;
    QString Hasta;
};

TRangoSerie RangoSerie(qint64 CodigoSerie, int Digitos);
