#pragma once
// The small text helpers the report designer's units share: the part of a text before or
// after a separator, and the non-empty lines of a CR LF text.
#include <QString>
#include <QStringList>

namespace genecinf {

inline const QString &CRLF()
{
    static const QString crlf = QStringLiteral("\r\n");
    return crlf;
}

// The text before the first separator (the whole text without one).
inline QString AntesDe(const QString &Texto, const QString &Separador)
{
    const qsizetype i = Texto.indexOf(Separador);
    return i < 0 ? Texto : Texto.left(i);
}

// The text after the first separator (empty without one).
inline QString TrasDe(const QString &Texto, const QString &Separador)
{
    const qsizetype i = Texto.indexOf(Separador);
    return i < 0 ? QString() : Texto.mid(i + Separador.size());
}

inline QStringList Lineas(const QString &Texto)
{
    QString t = Texto;
    t.replace(CRLF(), QStringLiteral("\n"));
    return t.split(u'\n', Qt::SkipEmptyParts);
}

} // namespace genecinf
