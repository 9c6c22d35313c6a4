// ISO 3166-1 two-letter to three-letter country codes, from the iso-codes package's table.
#include "edi/CodigosPais.h"

#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Built once, on the first lookup, and kept for the life of the process. If the JSON file can't be
// opened the table stays empty, and two-letter codes then come back as they were stored.
const QHash<QString, QString> &TablaAlfa3()
{
    static const QHash<QString, QString> tabla = [] {
        QHash<QString, QString> t;
        QFile f(QStringLiteral("/usr/share/iso-codes/json/iso_3166-1.json"));
        if (!f.open(QIODevice::ReadOnly)) return t;
        const QJsonArray paises = QJsonDocument::fromJson(f.readAll()).object().value(QStringLiteral("3166-1")).toArray();
        for (const QJsonValue &p : paises) {
            const QJsonObject o = p.toObject();
            const QString a2 = o.value(QStringLiteral("alpha_2")).toString();
            const QString a3 = o.value(QStringLiteral("alpha_3")).toString();
            if (a2.size() == 2 && a3.size() == 3) t.insert(a2, a3);
        }
        return t;
    }();
    return tabla;
}

} // namespace

QString CodigoPaisAlfa3(const QString &Codigo)
{
    // The cleaned copy serves for the lookup: " es " becomes "ES" and gives "ESP". The last return
    // hands back the argument itself, spaces and case included.
    const QString c = Codigo.trimmed().toUpper();
    if (c.size() == 3) return c;
    if (c.size() == 2) {
        const auto i = TablaAlfa3().constFind(c);
        if (i != TablaAlfa3().constEnd()) return i.value();
    }
    return Codigo;
}
