#pragma once
// How the general search's grid shows a cell, apart from the drawing: which columns are marked
// because a filter, a key value or the limited mode names their field, whether a cell holds a
// word of the typed text, and the one-line text of a memo cell.
#include <QString>
#include <QStringList>

#include <optional>

namespace genebusg {

// The fields whose cells are marked: those with a non-empty filter among the "name=filter"
// lines (for a direct text, the filters its values give to `campos`, the table's fields in
// order), and in the limited mode the field(s) between "Buscar en " and ">>".
QStringList CamposResaltados(const QString &texto, const QStringList &filtroCampos, const QStringList &campos);

// Whether the cell's text holds a word of a comprehensive or restrictive search text: for some
// word (split at ","; a leading "&" ignored, words with "¬" and empty words left out) every
// non-empty part between "**" occurs in the cell, both upper-cased; for a float cell
// (`valor` given) each part read as a number must also equal the value.
bool CeldaCoincide(const QString &texto, const QString &textoCelda, const std::optional<double> &valor = std::nullopt);

// A memo value in one cell: up to 99 characters and "..." when it has 100 or more, whole
// otherwise.
QString TextoMemoCelda(const QString &memo);

} // namespace genebusg
