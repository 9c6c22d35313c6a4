#pragma once
// The conditions of the general search (TfGENEBUSG), apart from the form: the search mode of a
// typed text, the field filters with their bounds, their checks by field type, and the WHERE
// condition they make. Every value the user typed reaches the statement only as a quoted
// literal (quotes doubled; "[", "%" and "_" kept literal inside LIKE patterns), and only the
// searchable fields' names are written into it.
#include <QList>
#include <QString>
#include <QStringList>

namespace genebusg {

// A searchable field: name, type word ("ftString", "ftMemo", "ftInteger" …) and length.
struct CampoBusqueda
{
    QString nombre;
    QString tipo;
    int longitud = 0;
};

// The lines "name,type,length" as fields.
QList<CampoBusqueda> LeerListaCampos(const QString &lineas);

// The mode of a search text: 'D' ("*" values), 'R' ("&" words), 'L' ("Buscar en " field
// ">>" words) or 'C' (words).
QChar ModoTexto(const QString &texto);

// A field filter read: its bounds, or a LIKE pattern, possibly negated ("¬").
struct FiltroCampo
{
    bool vacio = true;      // no condition
    bool negado = false;
    bool patron = false;    // `inferior` holds the pattern, "**" standing for any run
    bool conInferior = false;
    bool conSuperior = false;
    QString inferior;
    QString superior;
};
FiltroCampo LeerFiltro(const QString &filtro);

// A date bound as typed (regional settings) in the SQL date format `FormatoFechaSQL`; empty
// when it is no date.
QString FechaSQL(const QString &cota);

// The "name=filter" lines of a direct text ("*" values split at ";" and ","): the first value
// for the first field, and so on; the fields are `campos` in table order.
QStringList FiltrosDirectos(const QString &texto, const QStringList &campos);

// Checks every filter of a listed field by the field's type (the field's name split into
// words in the message); false at the first refused one, its message shown.
bool ValidarFiltros(const QStringList &filtroCampos, const QList<CampoBusqueda> &campos);

// The condition of the field filters (without WHERE), empty when none applies.
QString CondicionFiltros(const QStringList &filtroCampos, const QList<CampoBusqueda> &campos);

// A typed word as its LIKE pattern body: lower case, accents off, vowels as accent classes
// ("a" → "[aá]"), "[", "%" and "_" literal, "**" any run of characters.
QString PatronPalabra(const QString &palabra);

// The condition of the words of a search text over the fields (all of them, or the one named
// by a limited text); empty for a direct text, an empty text or a limited text naming no
// listed field.
QString CondicionPalabras(const QString &texto, const QList<CampoBusqueda> &campos);

// The search statement: "SELECT [TOP n] columns  FROM table" + " WHERE " + the restriction, the
// filters' and the words' conditions (each in brackets, joined by AND) + "  ORDER BY " + key.
// `maximo` "Todos" gives no TOP, a text that is not a number 100.
QString SentenciaBusqueda(const QString &tabla, const QString &columnas, const QString &maximo,
                          const QString &restriccion, const QString &condicionFiltros,
                          const QString &condicionPalabras, const QString &camposClave);

} // namespace genebusg
