// The series rule of the fiscal reporting services and their not-available answer.
#include "fiscal/SeriesFiscales.h"

#include "genew/modulo/GeneinicExcepciones.h"

#include <QStringList>

bool SerieSujetaAServicioFiscal(const QString &FuncionSerie)
{
    static const QStringList excluidas = {QStringLiteral("Facturas de Terceros"), QStringLiteral("Facturas Proforma"),
                                          QStringLiteral("Facturas sin Encadenamiento")};
    return !excluidas.contains(FuncionSerie);
}

QString RespuestaNoDisponible(const QString &Operacion)
{
    return QStringLiteral("Error: ") + ENoDisponible(Operacion).Message();
}
