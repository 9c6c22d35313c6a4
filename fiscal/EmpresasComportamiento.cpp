// The companies of the active company's behaviour, read from the general database.
#include "fiscal/EmpresasComportamiento.h"

#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/rtl/Crlf.h"

#include <QStringList>

QList<int> EmpresasDelMismoComportamiento()
{
    // Set by the queries, it tells a failed one from one that finds no rows.
    bool fallida = false;
    const QString comportamiento =
        TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("SELECT Comportamiento FROM EMPRESA WHERE Codigo = ") + QString::number(CodigoEmpresaActual),
                                           QStringLiteral("DatabaseGeneral"), QStringLiteral("Silenciosa"), fallida);
    // Only the line end is removed: the value goes into the next query with its blanks, and
    // trimming serves just to test for emptiness. Stopping on an empty value avoids matching
    // companies that merely have none either.
    const QString grupo = fallida ? QString() : QuitarCRLFFinal(comportamiento);
    if (grupo.trimmed().isEmpty()) return {};
    const QString empresas =
        TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("SELECT Codigo   FROM EMPRESA   WHERE Comportamiento = ") + Entrecomillar(grupo),
                                           QStringLiteral("DatabaseGeneral"), QStringLiteral("Silenciosa"), fallida);
    if (fallida) return {};
    QList<int> codigos;
    for (const QString &fila : empresas.split(kCRLF, Qt::SkipEmptyParts)) {
        bool esCodigo = false;
        const int codigo = fila.section(u'|', 0, 0).trimmed().toInt(&esCodigo);
        // A row whose first column is not a whole number is skipped, since toInt would give 0 and
        // add a false company.
        if (esCodigo) codigos.append(codigo);
    }
    return codigos;
}
