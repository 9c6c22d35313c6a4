#pragma once
// uniqueidentifier values as SQL Server reads and writes them: the text
// "6F9619FF-8B86-D011-B42D-00C04FC964FF" (hexadecimal digits in groups of 8-4-4-4-12, upper
// case when written), read from a character string as SQL Server converts one.
#include <QByteArray>
#include <QString>
#include <QStringView>

namespace server::guid {

// The value a character string converts to: the braced form "{…}", or the first 36
// characters (a longer string is cut, as SQL Server cuts character strings), in upper case;
// false when they are no uniqueidentifier (8169).
bool fromText(QStringView text, QString *canonical);
// The value of 16 bytes in network order.
QString fromBytes(const QByteArray &bytes);

} // namespace server::guid
