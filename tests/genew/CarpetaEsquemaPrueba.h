#pragma once
// The project's schema folder, where DATABASE.TXT and its companions are kept.
#include <QDir>
#include <QFileInfo>
#include <QString>

inline QString CarpetaEsquema()
{
    return QDir(QFileInfo(QString::fromUtf8(__FILE__)).absolutePath() + QStringLiteral("/../../schema"))
        .absolutePath();
}
