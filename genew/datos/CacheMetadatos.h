#pragma once
// The answers of the catalogue statements a keyed table asks when it opens (its indexes and
// their columns, the types of its key), kept per connection: opening the same table again,
// or another component on it, reads them back instead of querying the catalogue views. An
// answer is kept only with the schema generation of the connection's current database it was
// read under, and is read again once that generation changes (a table, a column or an index
// created, altered or dropped, by this process or another). Nothing is kept or read back
// inside a transaction, where a rollback can bring an earlier schema back under a generation
// already seen.
#include <QPointer>
#include <QString>

#include <functional>

class TADOConnection;
namespace server {
class Session;
}

// The schema a connection reads at one moment: its current database and that database's
// schema generation. What was read of the catalogue under one version holds while the
// connection reads the same one.
struct VersionEsquema
{
    QString baseDatos;
    qint64 generacion = -1;
    bool operator==(const VersionEsquema &otra) const
    {
        return generacion == otra.generacion && baseDatos.compare(otra.baseDatos, Qt::CaseInsensitive) == 0;
    }
};

// The version `conexion` reads now; false where nothing read of the catalogue may be kept or
// read back (a connection not open, or inside a transaction).
bool VersionEsquemaActual(TADOConnection &conexion, VersionEsquema &version);

// The answer of the catalogue statement `sentencia` on `conexion` (open): the kept one when the
// schema has not changed since, else what `leer` answers, kept for the next time.
QString RespuestaCatalogo(TADOConnection &conexion, const QString &sentencia, const std::function<QString()> &leer);

// While it lives, the schema generations of `conexion`'s session are read once (see
// server::Session::holdSchemaGenerations): the catalogue statements of one table's opening
// ask the server for the schema's version once instead of once each. Another connection's DDL
// meanwhile shows at the next opening; this connection's own shows at once. Nothing is held
// on a connection that is not open; a connection closed meanwhile took its session, and what
// it held, with it.
class RetencionEsquema
{
public:
    explicit RetencionEsquema(TADOConnection *conexion);
    ~RetencionEsquema();
    RetencionEsquema(const RetencionEsquema &) = delete;
    RetencionEsquema &operator=(const RetencionEsquema &) = delete;

private:
    QPointer<TADOConnection> fConexion;
    server::Session *fSesion = nullptr;
};
