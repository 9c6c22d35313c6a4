// Copying a table's records to the same table of another company's database. The databases
// are named as forms name them (empty or "KRMPDX" the company's, "?" + name, a name) and are
// turned into real names, which must be plain identifiers, before they enter the statements.
// A replacement (delete then insert) is one unit of work on the company connection, so a failed
// insert leaves the destination as it was.
#include "genew/modulo/Genemodu.h"

#include "genew/modulo/GenemoduInterno.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/datos/KRMTable.h"
#include "platform/db/Field.h"

#include <QRegularExpression>

using namespace genemodu;

namespace {

bool EsIdentificador(const QString &nombre)
{
    static const QRegularExpression forma(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return forma.match(nombre).hasMatch();
}

// The real database of a table's logical database name; empty when it is no plain name.
QString BaseDatosReal(const QString &logica)
{
    const QString nombre = DatabaseReal(logica.compare(QLatin1String("KRMPDX"), Qt::CaseInsensitive) == 0 ? QString() : logica);
    return EsIdentificador(nombre) ? nombre : QString();
}

// Runs one statement of the copy; true when it ran (its failure is reported by the service).
bool Ejecutar(const QString &sentencia, const QString &database)
{
    return TModuloDatos::EjecutarSentenciaSQL(sentencia, database, QString()).isEmpty();
}

} // namespace

void TModuloDatos::CopiarRegistros(TKRMTable *TablaOrigen, TKRMTable *TablaDestino, const QString &Modo)
{
    if (!TablaOrigen || !TablaDestino) return;
    const QString SD = BaseDatosReal(TablaOrigen->DatabaseName());
    const QString DD = BaseDatosReal(TablaDestino->DatabaseName());
    const QString TD = NombreTablaOriginal(TablaOrigen->TableName());
    const QString TT = NombreTablaOriginal(TablaDestino->TableName());
    if (SD.isEmpty() || DD.isEmpty() || !EsIdentificador(TD) || !EsIdentificador(TT)) {
        MensajeSegunSilencio(QStringLiteral("¡No es posible copiar los registros: la tabla o la base de datos no son válidas!"));
        return;
    }
    CursorEspera cursor;
    MensajeProgreso(QStringLiteral("ON"), QStringLiteral("Copiando Registros"), QString(), QString());
    struct Fin { ~Fin() { TModuloDatos::MensajeProgreso(QStringLiteral("OFF"), QString(), QString(), QString()); } } fin;

    const QString origen = SD + QStringLiteral(".dbo.") + TD;
    const QString destino = DD + QStringLiteral(".dbo.") + TT;
    QStringList claves, union_;
    for (int i = 0; i < TablaOrigen->IndexFieldCount() && i < TablaOrigen->FieldCount(); ++i) {
        const QString F = TablaOrigen->Fields()[i]->FieldName();
        claves << QStringLiteral(" CAST(") + F + QStringLiteral(" AS VARCHAR) ");
        union_ << QStringLiteral("I.") + F + QStringLiteral(" = ") + TT + u'.' + F;
    }
    const QString E = claves.join(QStringLiteral("+';'+"));
    const QString condicion = TablaOrigen->CalculaRangoFiltro();
    const QString W = condicion.isEmpty() ? QString() : QStringLiteral(" WHERE (") + condicion + u')';
    QString W2 = W;
    W2.replace(QLatin1String(" WHERE "), QLatin1String(" AND "));

    if (Modo == QLatin1String("Agregar/Sustituir")) {
        UnidadTrabajo unidad;
        if (Ejecutar(QStringLiteral("DELETE FROM ") + destino + QStringLiteral(" WHERE ") + E + QStringLiteral(" IN (SELECT ")
                         + E + QStringLiteral(" FROM ") + origen + u' ' + W + u')',
                     QStringLiteral("Database"))
            && Ejecutar(QStringLiteral("INSERT INTO ") + destino + QStringLiteral(" SELECT * FROM ") + origen
                            + QStringLiteral(" WHERE ") + E + QStringLiteral(" IN (SELECT ") + E + QStringLiteral(" FROM ")
                            + origen + u' ' + W + u')',
                        QStringLiteral("Database")))
            unidad.Confirmar();
    } else if (Modo == QLatin1String("Sustituir")) {
        const QStringList columnas = ListaCamposTabla(TD, QString()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QStringList asignaciones;
        for (const QString &c : columnas) asignaciones << c + QStringLiteral(" = I.") + c;
        Ejecutar(QStringLiteral("UPDATE ") + TT + QStringLiteral(" SET ") + asignaciones.join(QStringLiteral(", "))
                     + QStringLiteral(" FROM (") + QStringLiteral("       SELECT ") + columnas.join(QStringLiteral(", "))
                     + QStringLiteral("       FROM ") + origen + QStringLiteral("       WHERE ") + E
                     + QStringLiteral(" IN (SELECT ") + E + QStringLiteral("                                        FROM ") + TT
                     + QStringLiteral(") ") + W2 + QStringLiteral(" ) I ") + QStringLiteral(" WHERE ")
                     + union_.join(QStringLiteral(" AND ")),
                 u'?' + DD);
    } else if (Modo == QLatin1String("Agregar")) {
        Ejecutar(QStringLiteral("INSERT INTO ") + destino + QStringLiteral(" SELECT * FROM ") + origen + QStringLiteral(" WHERE ")
                     + E + QStringLiteral(" NOT IN (SELECT ") + E + QStringLiteral(" FROM ") + destino
                     + QStringLiteral(" WHERE (1 = 1) ") + W2 + QStringLiteral(") ") + W2,
                 QStringLiteral("Database"));
    }
}
