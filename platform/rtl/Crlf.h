#pragma once
// The Windows line break that the program's texts, files and messages use.
#include <QString>

inline const QString kCRLF = QStringLiteral("\r\n");
