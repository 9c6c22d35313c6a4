// XML attribute reading through the attribute reader (LectorAtributosXML.h), one document per
// call, and the prefix a text declares for a namespace.
#include "genew/nucleo/Geneinic.h"

#include "genew/nucleo/LectorAtributosXML.h"

#include <QRegularExpression>

// The separators are outputs, chosen by the reader for this document from characters free in its
// text. Callers must split the result with the ones returned by the same call, as another document
// may get others.
QString TfGENEINIC::GetAtributosEtiquetaXML(const QString &NombreArchivoXML, const QString &TextoXML,
                                            const QString &FullQualyfiedTagName,
                                            QString &SeparadorAtributo, QString &SeparadorCampo,
                                            QString &SeparadorCRLF)
{
    const TLectorAtributosXML lector(NombreArchivoXML, TextoXML);
    SeparadorAtributo = lector.SeparadorAtributo();
    SeparadorCampo = lector.SeparadorCampo();
    SeparadorCRLF = lector.SeparadorCRLF();
    return lector.Registros(FullQualyfiedTagName);
}

// Each call builds its own reader and so parses the document again. MatchRegistro counts from 1,
// and 0 means no record number was asked for.
QString TfGENEINIC::GetValorAtributoXML(const QString &NombreArchivoXML, const QString &TextoXML,
                                        const QString &Etiqueta, const QString &Atributo,
                                        const QString &MatchCampo, const QString &MatchAtributo,
                                        int MatchRegistro)
{
    return TLectorAtributosXML(NombreArchivoXML, TextoXML).Valor(Etiqueta, Atributo, MatchCampo, MatchAtributo, MatchRegistro);
}

// Gives the prefix of the first declaration whose value is exactly UniversalLocation. A default
// declaration has no prefix, so it gives the empty text, just as no match does.
QString TfGENEINIC::GetXMLNameSpace(const QString &Texto, const QString &UniversalLocation, const QString &)
{
    static const QRegularExpression declaracion(QStringLiteral("xmlns(.*?)=(\".*?\")"));
    const QString final = QStringLiteral("=\"") + UniversalLocation + u'"';
    QRegularExpressionMatchIterator it = declaracion.globalMatch(Texto);
    while (it.hasNext()) {
        const QString coincidencia = it.next().captured(0);
        if (!coincidencia.endsWith(final)) continue;
        // Cuts the 5 letters of "xmlns" and the tail: xmlns:p="urn:a" has 15 characters and the
        // tail 8, which leaves ":p" and then "p".
        QString prefijo = coincidencia.mid(5, coincidencia.size() - 5 - final.size());
        return prefijo.remove(u':');
    }
    return QString();
}
