#include "platform/rtl/Crlf.h"

QString AdjustLineBreaks(const QString &S)
{
    // Most texts hold no lone break: they are given back as they are, without a copy.
    qsizetype solos = 0;
    for (qsizetype i = 0; i < S.size(); ++i) {
        if (S.at(i) == u'\r' && i + 1 < S.size() && S.at(i + 1) == u'\n') ++i;
        else if (S.at(i) == u'\r' || S.at(i) == u'\n') ++solos;
    }
    if (solos == 0) return S;
    QString out;
    out.reserve(S.size() + solos);
    for (qsizetype i = 0; i < S.size(); ++i) {
        const QChar c = S.at(i);
        if (c == u'\r' || c == u'\n') {
            out += kCRLF;
            if (c == u'\r' && i + 1 < S.size() && S.at(i + 1) == u'\n') ++i;
        } else {
            out += c;
        }
    }
    return out;
}
