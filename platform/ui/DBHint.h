#pragma once
// Hints in the platform's form "short|long": the tool tip shows the short part.
#include <QString>

inline QString HintCorto(const QString &Hint)
{
    const qsizetype barra = Hint.indexOf(u'|');
    return barra < 0 ? Hint : Hint.left(barra);
}
