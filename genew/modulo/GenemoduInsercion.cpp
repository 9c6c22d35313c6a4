// TModuloDatos::InsertSQL: one INSERT built from a row, given as name=value lines (the
// program's own rows) or column by column (rows whose values come from outside). A name is a
// column name or nothing runs; a value is only ever the literal of its column.
#include "genew/modulo/FilaInsercion.h"
#include "genew/modulo/Genemodu.h"

#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTextos.h"

#include <QRegularExpression>
#include <QSet>

namespace {

bool Tiene(const QString &opciones, const char *palabra)
{
    return opciones.contains(QLatin1String(palabra));
}

// The reason a row's names cannot make an INSERT; empty when they can.
QString NombresNoValidos(const TFilaInsercion &Fila)
{
    static const QRegularExpression columna(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    QSet<QString> vistos;
    for (const auto &[nombre, valor] : Fila.Columnas) {
        // A column left out (no value) is not named in the statement.
        if (valor.isEmpty()) continue;
        if (!columna.match(nombre).hasMatch())
            return QStringLiteral("Error: \"") + nombre + QStringLiteral("\" no es un nombre de columna de ") + Fila.Tabla + u'.';
        if (vistos.contains(nombre.toUpper()))
            return QStringLiteral("Error: La columna ") + nombre + QStringLiteral(" de ") + Fila.Tabla
                   + QStringLiteral(" se da más de una vez.");
        vistos.insert(nombre.toUpper());
    }
    return QString();
}

// Runs the INSERT of the row's columns whose value is not empty.
bool Insertar(const TFilaInsercion &Fila, const QString &NombreDatabase, const QString &Opciones)
{
    if (Fila.Tabla.trimmed().isEmpty()) return false;
    if (const QString motivo = NombresNoValidos(Fila); !motivo.isEmpty()) {
        if (!Tiene(Opciones, "Silenciosa")) MensajeSegunSilencio(motivo);
        return false;
    }
    QStringList nombres, valores;
    for (auto [nombre, valor] : Fila.Columnas) {
        if (valor.isEmpty()) continue;
        if (Tiene(Opciones, "SustituirCRLF")) valor.replace(QStringLiteral("·"), QStringLiteral("\r\n"));
        nombres << nombre;
        valores << Entrecomillar(valor);
    }
    if (nombres.isEmpty()) return false;
    QString sentencia = QStringLiteral("INSERT INTO ") + Fila.Tabla.trimmed() + QStringLiteral(" (")
                        + nombres.join(QStringLiteral(", ")) + QStringLiteral(") ") + QStringLiteral(" VALUES (")
                        + valores.join(QStringLiteral(", ")) + QStringLiteral(") ");
    if (Tiene(Opciones, "SustituirSubCRLF")) sentencia.replace(u';', QStringLiteral("·"));
    const QString resultado = Tiene(Opciones, "ADOConnection")
        ? TModuloDatos::EjecutarSentenciaADOSQL(sentencia, NombreDatabase, Opciones)
        : TModuloDatos::EjecutarSentenciaSQL(sentencia, NombreDatabase, Opciones);
    return resultado.isEmpty();
}

} // namespace

bool TModuloDatos::InsertSQL(const QString &ListaParametros, const QString &NombreDatabase, const QString &Opciones)
{
    QStringList lineas = ListaParametros.split(QStringLiteral("\r\n"));
    if (lineas.size() == 1) lineas = ListaParametros.split(u'\n');
    if (lineas.isEmpty() || lineas.first().trimmed().isEmpty()) return false;
    TFilaInsercion fila(lineas.first().trimmed());
    for (qsizetype i = 1; i < lineas.size(); ++i) {
        const QString &linea = lineas[i];
        const qsizetype igual = linea.indexOf(u'=');
        if (igual < 0) continue;
        QString valor = linea.mid(igual + 1);
        // Apostrophes are kept: the literal doubles them.
        if (!Tiene(Opciones, "NoSustituirComillaDoble")) valor.replace(u'"', QLatin1String("''"));
        const QString nombre = linea.left(igual).trimmed();
        if (nombre.isEmpty()) continue;
        fila.Par(nombre, valor);
    }
    return Insertar(fila, NombreDatabase, Opciones);
}

bool TModuloDatos::InsertSQL(const TFilaInsercion &Fila, const QString &NombreDatabase, const QString &Opciones)
{
    return Insertar(Fila, NombreDatabase, Opciones);
}

bool TModuloDatos::InsertADOSQL(const QString &ListaParametros, const QString &NombreDatabase,
                                const QString &Opciones)
{
    return InsertSQL(ListaParametros, NombreDatabase,
                     Opciones.isEmpty() ? QStringLiteral("ADOConnection") : Opciones + QStringLiteral(",ADOConnection"));
}
