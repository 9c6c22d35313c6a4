// TMDFacturacion: which excise accompanying document (DeCA) holds an auxiliary document.
#include "sales/Factmodu.h"

#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiTextos.h"

// Looks up in LDECA one document number recorded for the given type and number of auxiliary
// document, and answers -1 when the first line of the reply is empty or is not an integer.
int TMDFacturacion::GetDeCA(const QString &TipoDocumentoAux, int NumeroDocumentoAux) const
{
    const QString resultado = TModuloDatos::EjecutarSentenciaSQL(
        QStringLiteral("SELECT TOP 1 NumeroDocumento   FROM LDECA   WHERE TipoDocumentoAux = ") + Entrecomillar(TipoDocumentoAux)
            + QStringLiteral("    AND NumeroDocumentoAux = ") + QString::number(NumeroDocumentoAux),
        QStringLiteral("Database"), QStringLiteral("Silenciosa"));
    bool esNumero = false;
    const int numero = resultado.section(QStringLiteral("\r\n"), 0, 0).trimmed().toInt(&esNumero);
    return esNumero ? numero : -1;
}
