// The numbering of an XML schedule's repeated elements, in one pass over its text.
#include "edi/lectura/RepeticionesXML.h"

int NumerarRepeticiones(QString &Xml, const QString &Elemento, bool ConAtributo)
{
    const QString fin = ConAtributo ? QStringLiteral(" ") : QStringLiteral(">");
    const QString abre = u'<' + Elemento + fin, cierra = QStringLiteral("</") + Elemento + fin;
    const int total = int(Xml.count(abre));
    if (total == 0) return 0;
    QString resultado;
    resultado.reserve(Xml.size() + Xml.size() / 8);
    int aperturas = 0, cierres = 0;
    qsizetype desde = 0, a = Xml.indexOf(abre), c = Xml.indexOf(cierra);
    while (a >= 0 || c >= 0) {
        const bool apertura = a >= 0 && (c < 0 || a < c);
        const qsizetype i = apertura ? a : c;
        resultado += QStringView(Xml).mid(desde, i - desde);
        resultado += (apertura ? u'<' + Elemento : QStringLiteral("</") + Elemento)
            + QString::number(apertura ? ++aperturas : ++cierres) + fin;
        desde = i + (apertura ? abre.size() : cierra.size());
        if (apertura || (a >= 0 && a < desde)) a = Xml.indexOf(abre, desde);
        if (!apertura || (c >= 0 && c < desde)) c = cierres < total ? Xml.indexOf(cierra, desde) : -1;
    }
    resultado += QStringView(Xml).mid(desde);
    Xml = std::move(resultado);
    return total;
}
