// The general search's cell rules: marked columns, cells holding a typed word, memo cells.
#include "genew/dialogos/GenebusgCeldas.h"

#include "genew/dialogos/GenebusgCondiciones.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiTextos.h"

namespace genebusg {

namespace {
// Decides from the typed text which columns and cells of the grid stand out, and shortens memo
// values. The mode from ModoTexto steers this: direct and limited texts only mark columns, while
// word texts can also match single cells. No function keeps state, so cells can be tested in any
// order.
const QString kBuscarEn = QStringLiteral("Buscar en ");
}

QStringList CamposResaltados(const QString &texto, const QStringList &filtroCampos, const QStringList &campos)
{
    const QChar modo = ModoTexto(texto);
    QStringList resaltados;
    const QStringList lineas = modo == u'D' ? FiltrosDirectos(texto, campos) : filtroCampos;
    for (const QString &linea : lineas) {
        // A filter of blanks alone marks nothing. The direct text "*10;;5" over fields A, B and C
        // gives "A=10", "B=" and "C=5", so A and C are marked.
        const qsizetype igual = linea.indexOf(u'=');
        if (igual > 0 && !linea.mid(igual + 1).trimmed().isEmpty()) resaltados << linea.left(igual);
    }
    if (modo == u'L')
        for (const QString &campo : ExtraerEntre(texto, kBuscarEn, QStringLiteral(">>")).split(u';', Qt::SkipEmptyParts))
            resaltados << campo.trimmed();
    return resaltados;
}

bool CeldaCoincide(const QString &texto, const QString &textoCelda, const std::optional<double> &valor)
{
    const QChar modo = ModoTexto(texto);
    if (modo == u'D' || modo == u'L') return false;
    const QString celda = textoCelda.toUpper();
    const QString palabras = texto.startsWith(u'&') ? texto.mid(1) : texto;
    for (const QString &palabra : palabras.split(u',')) {
        if (palabra.startsWith(QStringLiteral("¬"))) continue;
        bool alguna = false;
        bool todas = true;
        for (const QString &parte : palabra.split(QStringLiteral("**"), Qt::SkipEmptyParts)) {
            alguna = true;
            // With `valor` given, containing the text is not enough: "1" occurs in "10" but is not
            // the value 10.
            if (!celda.contains(parte.toUpper()) || (valor && ConvertirTextoEnReal(parte, QString()) != *valor)) {
                todas = false;
                break;
            }
        }
        if (alguna && todas) return true;
    }
    return false;
}

QString TextoMemoCelda(const QString &memo)
{
    // A text of 100 characters comes out as 102, one of 99 stays whole.
    return memo.size() >= 100 ? memo.left(99) + QStringLiteral("...") : memo;
}

} // namespace genebusg
