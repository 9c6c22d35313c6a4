#include "genew/rutinas/GenerutiSeries.h"

TRangoSerie RangoSerie(qint64 CodigoSerie, int Digitos)
{
    const int d = Digitos >= 4 && Digitos <= 9 ? Digitos : 9;
    const QString codigo = QString::number(CodigoSerie);
    return {(codigo + QStringLiteral("000000000")).left(d), (codigo + QStringLiteral("999999999")).left(d)};
}
