/*
 * Keeps the server-side objects in one hash per kind and finds them again by a normalised name.
 * The add methods go through insert() and the single look-ups through find(); both reduce the name
 * with key(), so they agree on spelling. One read/write lock guards the hashes and the list of
 * replaced objects.
 */
#include "platform/server/ServerObjects.h"

#include <QReadWriteLock>

namespace server {

namespace {

QReadWriteLock &registryLock()
{
    static QReadWriteLock lock;
    return lock;
}

template <typename T>
void insert(QHash<QString, std::shared_ptr<const T>> &hash, QList<std::shared_ptr<const void>> &replaced,
            const T &object)
{
    const QString k = ServerObjects::key(object.name);
    QWriteLocker locker(&registryLock());
    const auto it = hash.constFind(k);
    // Callers may still hold the raw pointer find() gave them, and freeing the old object here
    // would leave it dangling.
    if (it != hash.constEnd())
        replaced.append(it.value());
    hash.insert(k, std::make_shared<const T>(object));
}

template <typename T>
const T *find(const QHash<QString, std::shared_ptr<const T>> &hash, const QString &name)
{
    const QString k = ServerObjects::key(name);
    QReadLocker locker(&registryLock());
    const auto it = hash.constFind(k);
    // The pointer outlives the lock because the hash, or later m_replaced, goes on owning the
    // object.
    return it == hash.constEnd() ? nullptr : it.value().get();
}

} // namespace

ServerObjects &ServerObjects::instance()
{
    static ServerObjects objects;
    return objects;
}

QString ServerObjects::key(const QString &name)
{
    QString n = name.trimmed();
    n.remove(u'[').remove(u']');
    // "db.dbo.name", "dbo.name", "db..name": the object's own name is the last part.
    const qsizetype dot = n.lastIndexOf(u'.');
    if (dot >= 0)
        n = n.mid(dot + 1);
    // Trimmed again because spaces can surface once brackets and owner are gone: "[dbo].[ fnX ]"
    // becomes "dbo. fnX ", then " fnX ", then "fnx".
    return n.trimmed().toLower();
}

void ServerObjects::addFunction(const ScalarFunction &f)
{
    insert(m_functions, m_replaced, f);
}

void ServerObjects::addProcedure(const Procedure &p)
{
    insert(m_procedures, m_replaced, p);
}

void ServerObjects::addView(const ViewDefinition &v)
{
    insert(m_views, m_replaced, v);
}

void ServerObjects::addTableFunction(const TableFunction &f)
{
    insert(m_tableFunctions, m_replaced, f);
}

const ScalarFunction *ServerObjects::function(const QString &name) const
{
    return find(m_functions, name);
}

const Procedure *ServerObjects::procedure(const QString &name) const
{
    return find(m_procedures, name);
}

const ViewDefinition *ServerObjects::view(const QString &name) const
{
    return find(m_views, name);
}

const TableFunction *ServerObjects::tableFunction(const QString &name) const
{
    return find(m_tableFunctions, name);
}

QList<TableFunction> ServerObjects::tableFunctions() const
{
    // The objects are copied under the lock, so later adds don't affect the list. Its order is the
    // hash's, which is unspecified.
    QReadLocker locker(&registryLock());
    QList<TableFunction> out;
    out.reserve(m_tableFunctions.size());
    for (const auto &f : m_tableFunctions)
        out.append(*f);
    return out;
}

QList<ScalarFunction> ServerObjects::functions() const
{
    QReadLocker locker(&registryLock());
    QList<ScalarFunction> out;
    out.reserve(m_functions.size());
    for (const auto &f : m_functions)
        out.append(*f);
    return out;
}

} // namespace server
