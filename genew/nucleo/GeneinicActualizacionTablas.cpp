// The rebuild of company tables still in an earlier shape, their rows kept.
#include "genew/nucleo/GeneinicActualizacionTablas.h"

#include "genew/datos/KRMDatabase.h"
#include "genew/datos/KRMQuery.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"

#include <QHash>
#include <QList>
#include <QStringList>

#include <functional>
#include <stdexcept>

namespace {

// The SQL literal of a field's value: NULL, a number as it is, a date literal or a quoted text.
QString ActualizacionLiteral(const TField *campo)
{
    // The null test comes first, so an empty column is written as the keyword NULL and not as a
    // zero or an empty quoted text.
    if (campo->IsNull()) return QStringLiteral("NULL");
    switch (campo->DataType()) {
    case TFieldType::ftDate:
    case TFieldType::ftTime:
    case TFieldType::ftDateTime:
        return ConvertirVariantEnTexto(Variant::fromDateTime(campo->AsDateTime()), QString());
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger:
    case TFieldType::ftWord:
    case TFieldType::ftLargeint:
    case TFieldType::ftAutoInc:
        return campo->AsString();
    case TFieldType::ftFloat:
    case TFieldType::ftCurrency:
    case TFieldType::ftBCD:
    case TFieldType::ftFMTBcd:
        // Seventeen significant digits let a double be read back as the same value; 0.1, for
        // example, is written as 0.10000000000000001.
        return QString::number(campo->AsFloat(), 'g', 17);
    default:
        return Entrecomillar(campo->AsString());
    }
}

struct ActualizacionTabla
{
    // This goes unquoted into the SELECT, DROP and INSERT statements, so it has to be a plain
    // identifier.
    const char *tabla;
    // True when the columns read (the table's fields) show the earlier shape.
    std::function<bool(TKRMQuery &)> anterior;
    // Columns whose earlier values are not kept, with the value every row takes.
    QHash<QString, QString> valoresNuevos;
};

// A column that is missing or is not a text counts as short too, which is how a numeric Redondeo
// is recognised. With a tamano of 40, a Size of 20 gives true and a Size of 40 gives false. The
// current definition must make this false, or the table would be rebuilt at each activation.
bool ActualizacionTextoCorto(TKRMQuery &q, const char *nombre, int tamano)
{
    const TField *campo = q.FindField(QLatin1String(nombre));
    return !campo || campo->DataType() != TFieldType::ftString || campo->Size() < tamano;
}

const QList<ActualizacionTabla> &ActualizacionTablas()
{
    static const QList<ActualizacionTabla> tablas{
        {"MONEDA",
         [](TKRMQuery &q) {
             // One of the three signs is enough, so a table changed in part is rebuilt as well.
             return ActualizacionTextoCorto(q, "Descripcion", 40) || ActualizacionTextoCorto(q, "Redondeo", 2)
                 || !q.FindField(QStringLiteral("AbreviaturaInternacional"));
         },
         {{QStringLiteral("Redondeo"), QStringLiteral("'SI'")}}},
        {"TEXTO", [](TKRMQuery &q) { return ActualizacionTextoCorto(q, "Codigo", 40); }, {}},
        {"ALBACOP",
         [](TKRMQuery &q) { return !q.FindField(QStringLiteral("Hora")) || !q.FindField(QStringLiteral("CodigoAlmacenEntrada")); },
         {}},
    };
    return tablas;
}

// Rebuilds one table inside one unit of work on the company connection.
void ActualizacionReconstruir(TfGENEINIC &n, const ActualizacionTabla &t, TKRMQuery &filas)
{
    const QString tabla = QLatin1String(t.tabla);
    TKRMDatabase *conexion = n.Database;
    // The statements are completed in memory before anything is dropped, because the rows come
    // from the very table that the DROP removes.
    QStringList inserciones;
    filas.First();
    while (!filas.Eof()) {
        QStringList columnas, valores;
        for (const TField *campo : filas.Fields()) {
            // Replaced columns are left out here and added below, since an INSERT may not name a
            // column twice.
            if (t.valoresNuevos.contains(campo->FieldName())) continue;
            // Naming the columns lets the new definition have more of them: an added one is simply
            // not mentioned and takes its default or NULL. A column that the new definition lacks
            // would make the INSERT fail and undo the rebuild.
            columnas << campo->FieldName();
            valores << ActualizacionLiteral(campo);
        }
        // These are added even when the earlier table had no such column, and their values are SQL
        // literals already, quotes included.
        for (auto i = t.valoresNuevos.cbegin(); i != t.valoresNuevos.cend(); ++i) {
            columnas << i.key();
            valores << i.value();
        }
        // A MONEDA row holding just Descripcion "Euro" becomes INSERT INTO MONEDA (Descripcion,
        // Redondeo) VALUES ('Euro', 'SI').
        inserciones << QStringLiteral("INSERT INTO ") + tabla + QStringLiteral(" (") + columnas.join(QStringLiteral(", "))
                           + QStringLiteral(") VALUES (") + valores.join(QStringLiteral(", ")) + u')';
        filas.Next();
    }
    // The reading ends before the transaction starts, so that no open query on the table stands in
    // the way of its DROP.
    filas.Close();

    conexion->StartTransaction();
    try {
        conexion->Execute(QStringLiteral("DROP TABLE ") + tabla);
        // A refusal reported as false is turned into an exception, so that it takes the same way
        // to the Rollback as a failing statement.
        if (!n.CreacionTablaSQLOk(tabla, QStringLiteral("Database"), QString()))
            throw std::runtime_error((QStringLiteral("¡No es posible crear la tabla ") + tabla + u'!').toStdString());
        for (const QString &sentencia : inserciones) conexion->Execute(sentencia);
        conexion->Commit();
    } catch (...) {
        // A failure of the Rollback itself is swallowed, so that the throw below passes on the
        // first exception, the one that tells why the rebuild failed.
        try {
            conexion->Rollback();
        } catch (const std::exception &) {
        }
        throw;
    }
}

} // namespace

// Each table has its own try block, so a failure is recorded and the loop goes on with the next
// table.
void ActualizarTablasEmpresa(TfGENEINIC &Nucleo)
{
    if (!Nucleo.Database || !Nucleo.Database->Connected()) return;
    for (const ActualizacionTabla &t : ActualizacionTablas()) {
        const QString tabla = QLatin1String(t.tabla);
        try {
            const QString existe = TModuloDatos::EjecutarSentenciaSQL(
                QStringLiteral("SELECT name FROM SYSOBJECTS   WHERE name = ") + Entrecomillar(tabla)
                    + QStringLiteral(" AND xtype = 'U'"),
                Nucleo.Database->DatabaseName(), QStringLiteral("Silenciosa,No Crear Tabla"));
            // An answer starting with "Error." is a failed query and an empty one means no such
            // table; both leave the table alone.
            if (existe.startsWith(QLatin1String("Error.")) || existe.trimmed().isEmpty()) continue;
            TKRMQuery filas(nullptr);
            filas.SetDatabaseName(Nucleo.Database->DatabaseName());
            // The one query serves twice: its fields show the shape of the table and its rows feed
            // the rebuild.
            filas.SetSQLText(QStringLiteral("SELECT * FROM ") + tabla);
            filas.Open();
            if (!t.anterior(filas)) continue;
            ActualizacionReconstruir(Nucleo, t, filas);
        } catch (const std::exception &e) {
            Nucleo.GeneracionIncidenciaAplicacion(QStringLiteral("No se ha podido actualizar la tabla ") + tabla
                                                      + QStringLiteral(": ") + QString::fromUtf8(e.what()),
                                                  QStringLiteral("Al activar la empresa"), nullptr);
        }
    }
}
