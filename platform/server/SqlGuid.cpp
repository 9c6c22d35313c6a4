#include "platform/server/SqlGuid.h"

namespace server::guid {

namespace {

bool dashedForm(QStringView s)
{
    if (s.size() != 36)
        return false;
    for (qsizetype i = 0; i < 36; ++i) {
        const QChar c = s.at(i);
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != u'-')
                return false;
        } else if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'))) {
            return false;
        }
    }
    return true;
}

} // namespace

bool fromText(QStringView text, QString *canonical)
{
    QStringView value = text.left(36);
    if (text.size() >= 38 && text.at(0) == u'{' && text.at(37) == u'}')
        value = text.mid(1, 36);
    if (!dashedForm(value))
        return false;
    *canonical = value.toString().toUpper();
    return true;
}

QString fromBytes(const QByteArray &bytes)
{
    const QString hex = QString::fromLatin1(bytes.toHex()).toUpper();
    return hex.mid(0, 8) + u'-' + hex.mid(8, 4) + u'-' + hex.mid(12, 4) + u'-' + hex.mid(16, 4) + u'-' + hex.mid(20, 12);
}

} // namespace server::guid
