#include "platform/db/DbError.h"
#include "platform/db/DbConsts.h"

EAbort::EAbort() : std::runtime_error(DbConsts::SOperationAborted) {}

EAbort::EAbort(const QString &message) : std::runtime_error(message.toStdString()) {}

QString EAbort::Message() const
{
    return QString::fromUtf8(what());
}

void DatabaseError(const QString &message)
{
    throw EDatabaseError(message);
}

void Abort()
{
    throw EAbort();
}

QString ExceptionMessage(const std::exception &e)
{
    return QString::fromUtf8(e.what());
}
