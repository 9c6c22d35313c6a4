// TMDPedidos: whether a customer or an article passes a promotion's filter.
//
// A filter is CR LF-separated name=value lines: a line holding "Codigo=" gives the code
// condition (a range "from..to", a list "a,b,c" or one code; the last such line counts), a
// line holding "(GA)" an analysis-group criterion (the group is the second "."-separated part
// of its name), other lines are ignored. Customer codes reach the statement only as integers:
// a bound or list item that is not one makes the filter pass no customer. Article codes are
// quoted literals.
#include "sales/Pedimodu.h"
#include "sales/PedimoduSQL.h"

#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "warehouse/AlmamoduSQL.h"

#include <optional>

namespace {

std::optional<qint64> CodigoCliente(const QString &Texto)
{
    bool ok = false;
    const qint64 n = Texto.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

// The code condition of a value, or nothing when a customer code is not a number.
std::optional<QString> CondicionCodigo(const QString &Valor, bool DeArticulo)
{
    const QString columna = DeArticulo ? QStringLiteral(" A.Codigo") : QStringLiteral(" C.Codigo");
    auto literal = [&](const QString &t) -> std::optional<QString> {
        if (DeArticulo) return Entrecomillar(t);
        const std::optional<qint64> n = CodigoCliente(t);
        return n ? std::optional<QString>(QString::number(*n)) : std::nullopt;
    };
    if (Valor.contains(QLatin1String(".."))) {
        const std::optional<QString> desde = literal(Valor.section(QStringLiteral(".."), 0, 0));
        const std::optional<QString> hasta = literal(Valor.section(QStringLiteral(".."), 1));
        if (!desde || !hasta) return std::nullopt;
        return columna + QStringLiteral(" >= ") + *desde + QStringLiteral(" AND") + columna + QStringLiteral(" <= ") + *hasta;
    }
    if (Valor.contains(u',')) {
        QStringList items;
        for (const QString &item : Valor.split(u',')) {
            const std::optional<QString> l = literal(item);
            if (!l) return std::nullopt;
            items << (DeArticulo ? *l : Entrecomillar(*l));
        }
        return columna + QStringLiteral(" IN (") + items.join(u',') + u')';
    }
    const std::optional<QString> l = literal(Valor);
    if (!l) return std::nullopt;
    return columna + QStringLiteral(" = ") + *l;
}

} // namespace

bool TMDPedidos::PasaFiltroPromocion(const QString &Filtro, bool DeArticulo, const QString &Codigo)
{
    QString condicion;
    bool codigoInvalido = false;
    QStringList grupos;
    for (QString linea : Filtro.split(u'\n')) {
        linea.remove(u'\r');
        const qsizetype igual = linea.indexOf(u'=');
        if (linea.contains(QLatin1String("Codigo="))) {
            const std::optional<QString> c = CondicionCodigo(linea.mid(igual + 1), DeArticulo);
            codigoInvalido = !c;
            condicion = c.value_or(QString());
        } else if (linea.contains(QLatin1String("(GA)")) && igual > 0) {
            const QString grupo = linea.left(igual).section(u'.', 1, 1);
            const QString valor = linea.mid(igual + 1);
            if (valor.contains(QLatin1String("..")))
                grupos << grupo + u'|' + valor.section(QStringLiteral(".."), 0, 0) + u'|' + valor.section(QStringLiteral(".."), 1);
            else
                grupos << grupo + u'|' + valor + u'|' + valor;
        }
    }
    if (codigoInvalido) return false;
    QString join, whereGA;
    if (!grupos.isEmpty() && ModuloDatos)
        ModuloDatos->AsignaCondicionesSQLGA(grupos.join(QStringLiteral("\r\n")),
                                            DeArticulo ? QStringLiteral("ARTICULO=A.Codigo") : QStringLiteral("CLIENTE=C.Codigo"), join,
                                            whereGA);
    QString where;
    if (!condicion.isEmpty() && !whereGA.trimmed().isEmpty())
        where = QStringLiteral("  WHERE ") + condicion + QStringLiteral(" AND ") + whereGA;
    else if (!condicion.isEmpty())
        where = QStringLiteral("  WHERE ") + condicion;
    else if (!whereGA.trimmed().isEmpty())
        where = QStringLiteral("  WHERE ") + whereGA;
    const almacen::Respuesta r = almacen::Ejecutar((DeArticulo ? QStringLiteral("SELECT A.Codigo FROM ARTICULO A ")
                                                               : QStringLiteral("SELECT C.Codigo FROM CLIENTE C "))
                                                       + join + where,
                                                   QStringLiteral("Silenciosa"));
    if (r.fallo) return false;
    const QString crlf = QStringLiteral("\r\n");
    return (crlf + r.texto + crlf).contains(crlf + Codigo.trimmed() + crlf);
}
