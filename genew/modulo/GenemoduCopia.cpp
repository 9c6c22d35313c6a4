// Copying a table's records to the same table of another company's database. The databases
// are named as forms name them (empty or "KRMPDX" the company's, "?" + name, a name) and are
// turned into real names, which must be plain identifiers, before they enter the statements.
// A replacement (delete then insert) is one unit of work on the company connection, so a failed
// insert leaves the destination as it was. Records are matched by comparing the key columns
// themselves, so that long keys, keys sharing their beginning and keys holding ";" are told
// apart.
#include "genew/modulo/Genemodu.h"

#include "genew/modulo/GenemoduInterno.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiValidacion.h"
#include "genew/datos/KRMTable.h"
#include "platform/db/Field.h"

#include <algorithm>

using namespace genemodu;

namespace {

// The real database of a table's logical database name; empty when it is no plain name.
QString BaseDatosReal(const QString &logica)
{
    const QString nombre = DatabaseReal(logica.compare(QLatin1String("KRMPDX"), Qt::CaseInsensitive) == 0 ? QString() : logica);
    return EsIdentificadorSQL(nombre) ? nombre : QString();
}

// Runs one statement of the copy; true when it ran (its failure is reported by the service).
bool Ejecutar(const QString &sentencia, const QString &database)
{
    bool fallida = false;
    TModuloDatos::EjecutarSentenciaSQL(sentencia, database, QString(), fallida);
    return !fallida;
}

} // namespace

void TModuloDatos::CopiarRegistros(TKRMTable *TablaOrigen, TKRMTable *TablaDestino, const QString &Modo)
{
    if (!TablaOrigen || !TablaDestino) return;
    const QString SD = BaseDatosReal(TablaOrigen->DatabaseName());
    const QString DD = BaseDatosReal(TablaDestino->DatabaseName());
    const QString TD = NombreTablaOriginal(TablaOrigen->TableName());
    const QString TT = NombreTablaOriginal(TablaDestino->TableName());
    QStringList claves;
    for (int i = 0; i < TablaOrigen->IndexFieldCount() && i < TablaOrigen->FieldCount(); ++i)
        claves << TablaOrigen->Fields()[i]->FieldName();
    const bool clavesValidas =
        !claves.isEmpty() && std::all_of(claves.cbegin(), claves.cend(), [](const QString &c) { return EsIdentificadorSQL(c); });
    if (SD.isEmpty() || DD.isEmpty() || !EsIdentificadorSQL(TD) || !EsIdentificadorSQL(TT) || !clavesValidas) {
        MensajeSegunSilencio(QStringLiteral("¡No es posible copiar los registros: la tabla o la base de datos no son válidas!"));
        return;
    }
    CursorEspera cursor;
    MensajeProgreso(QStringLiteral("ON"), QStringLiteral("Copiando Registros"), QString(), QString());
    struct Fin { ~Fin() { TModuloDatos::MensajeProgreso(QStringLiteral("OFF"), QString(), QString(), QString()); } } fin;

    const QString origen = SD + QStringLiteral(".dbo.") + TD;
    const QString destino = DD + QStringLiteral(".dbo.") + TT;
    // "A.K1 = B.K1 AND A.K2 = B.K2": the records of A and B with the same key.
    const auto mismaClave = [&](const QString &a, const QString &b) {
        QStringList partes;
        for (const QString &F : claves) partes << a + u'.' + F + QStringLiteral(" = ") + b + u'.' + F;
        return partes.join(QStringLiteral(" AND "));
    };
    // The source's records within its range and filter, as a derived table: the conditions
    // name the source's columns alone.
    const QString condicion = TablaOrigen->CalculaRangoFiltro();
    const QString W = condicion.isEmpty() ? QString() : QStringLiteral(" WHERE (") + condicion + u')';
    const auto copiados = [&](const QString &columnas) {
        return QStringLiteral("(SELECT ") + columnas + QStringLiteral(" FROM ") + origen + W + u')';
    };

    if (Modo == QLatin1String("Agregar/Sustituir")) {
        UnidadTrabajo unidad;
        if (Ejecutar(QStringLiteral("DELETE D FROM ") + destino + QStringLiteral(" D WHERE EXISTS (SELECT 1 FROM ")
                         + copiados(claves.join(QStringLiteral(", "))) + QStringLiteral(" O WHERE ") + mismaClave(QStringLiteral("D"), QStringLiteral("O"))
                         + u')',
                     QStringLiteral("Database"))
            && Ejecutar(QStringLiteral("INSERT INTO ") + destino + QStringLiteral(" SELECT * FROM ") + origen + W,
                        QStringLiteral("Database")))
            unidad.Confirmar();
    } else if (Modo == QLatin1String("Sustituir")) {
        const QStringList columnas = ListaCamposTabla(TD, QString()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QStringList asignaciones;
        for (const QString &c : columnas) asignaciones << c + QStringLiteral(" = I.") + c;
        Ejecutar(QStringLiteral("UPDATE ") + TT + QStringLiteral(" SET ") + asignaciones.join(QStringLiteral(", "))
                     + QStringLiteral(" FROM ") + copiados(columnas.join(QStringLiteral(", "))) + QStringLiteral(" I WHERE ")
                     + mismaClave(QStringLiteral("I"), TT),
                 u'?' + DD);
    } else if (Modo == QLatin1String("Agregar")) {
        Ejecutar(QStringLiteral("INSERT INTO ") + destino + QStringLiteral(" SELECT * FROM ") + copiados(QStringLiteral("*"))
                     + QStringLiteral(" O WHERE NOT EXISTS (SELECT 1 FROM ") + destino + QStringLiteral(" D WHERE ")
                     + mismaClave(QStringLiteral("D"), QStringLiteral("O")) + u')',
                 QStringLiteral("Database"));
    }
}
