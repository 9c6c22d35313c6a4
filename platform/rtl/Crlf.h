#pragma once
// The Windows line break that the program's texts, files and messages use, and texts brought
// to it.
#include <QString>

inline const QString kCRLF = QStringLiteral("\r\n");

// The text with every line break as CR LF: a lone LF or a lone CR becomes CR LF, a CR LF
// stays as it is (the run-time library's AdjustLineBreaks).
QString AdjustLineBreaks(const QString &S);
