// A statement's result text read with Qt's point-only reader: refused even with a reason given,
// directly and through a name that holds it; the typed first value is accepted.
#include "genew/modulo/Genemodu.h"

double CuentaComoTexto()
{
    bool ok = false;
    // Invariant: a COUNT(*) answer is plain digits.
    return TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("SELECT COUNT(*) FROM DELINS"), QString(), QString()).toDouble(&ok);
}

double ImporteComoTexto()
{
    const QString importe = TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("SELECT Importe FROM LALBARAN"), QString(), QString());
    // Invariant: the amount is written with a point.
    return importe.toDouble();
}

double ImporteTipado()
{
    return TModuloDatos::EjecutarSentenciaSQLValor(QStringLiteral("SELECT Importe FROM LALBARAN"), QString(), QString()).toDouble();
}
