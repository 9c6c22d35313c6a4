/*
 * Translates edit masks into Qt input masks and takes the typed characters back out of a masked
 * text. Each function splits the mask at its semicolons by itself and keeps no state. A missing
 * second part means that literals are kept, and a missing or empty third part makes the blank an
 * underscore.
 */
#include "platform/ui/DBEditMask.h"

#include <QStringList>

namespace {

// Characters Qt reads as mask characters: a literal one needs its escape.
bool EsEspecialQt(QChar c)
{
    return QStringLiteral("AaNnXx90Dd#HhBb><!{}[]\\").contains(c);
}

} // namespace

// For "!99/99/0000;1;_" the "!" is dropped, each 9 becomes 0, each 0 becomes 9 and the slashes
// pass unchanged, which gives "00/00/9999;_".
QString MascaraEntradaQt(const QString &EditMask)
{
    if (EditMask.isEmpty()) return QString();
    const QStringList partes = EditMask.split(u';');
    const QString mascara = partes.value(0);
    const QString blanco = partes.size() > 2 && !partes[2].isEmpty() ? partes[2].left(1) : QStringLiteral("_");
    QString qt;
    for (qsizetype i = 0; i < mascara.size(); ++i) {
        const QChar c = mascara[i];
        switch (c.unicode()) {
        case '0': qt += u'9'; break;  // digit required
        case '9': qt += u'0'; break;  // digit optional
        case 'L': qt += u'A'; break;  // letter required
        case 'l': qt += u'a'; break;  // letter optional
        case 'A': qt += u'N'; break;  // letter or digit required
        case 'a': qt += u'n'; break;  // letter or digit optional
        case 'C': qt += u'X'; break;  // any character required
        case 'c': qt += u'x'; break;  // any character optional
        case '#': qt += u'#'; break;  // digit or sign optional
        case '>': qt += u'>'; break;
        case '<': qt += u'<'; break;
        case '!': break;              // leading blanks: Qt keeps the text as typed
        case '\\':
            // A backslash that ends the mask has nothing to escape and adds nothing.
            if (i + 1 < mascara.size()) {
                const QChar literal = mascara[++i];
                if (EsEspecialQt(literal)) qt += u'\\';
                qt += literal;
            }
            break;
        default:
            if (EsEspecialQt(c)) qt += u'\\';
            qt += c;
            break;
        }
    }
    return qt + u';' + blanco;
}

bool MascaraGuardaLiterales(const QString &EditMask)
{
    const QStringList partes = EditMask.split(u';');
    return partes.size() < 2 || partes[1].trimmed() != QLatin1String("0");
}

// Walks the mask and the shown text side by side. With "99/99;0;_" and "12/3_" the slash is passed
// over as a literal and the underscore as a blank, so the result is "123".
QString TextoSinLiterales(const QString &EditMask, const QString &TextoVisible)
{
    const QStringList partes = EditMask.split(u';');
    const QString mascara = partes.value(0);
    const QChar blanco = partes.size() > 2 && !partes[2].isEmpty() ? partes[2][0] : QChar(u'_');
    QString resultado;
    qsizetype pos = 0;
    for (qsizetype i = 0; i < mascara.size() && pos < TextoVisible.size(); ++i) {
        const QChar c = mascara[i];
        // These marks take no place in the shown text, so pos must stay where it is.
        if (c == u'>' || c == u'<' || c == u'!') continue;
        if (c == u'\\') {
            // An escaped literal is two characters in the mask but one in the shown text.
            ++i;
            ++pos;
            continue;
        }
        const QChar mostrado = TextoVisible[pos++];
        if (QStringLiteral("09LlAaCc#").contains(c) && mostrado != blanco) resultado += mostrado;
    }
    return resultado.trimmed();
}
