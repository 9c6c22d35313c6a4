#pragma once
// The SQL pieces of the programmable listing: the condition a filter line adds, the range
// conditions of the "Desde-Hasta" grid, the listing statement of the query mode with the
// analysis-group columns, and the definition of the sorted work table of the table mode.
//
// Values typed by the user reach the text only as literals: texts between single quotes with
// the quotes inside doubled, numbers with "." as decimal point, dates in the given format. A
// value unfit for its field (a date that is not a date, a number that is not a number) adds
// no condition.
#include <QList>
#include <QString>
#include <QStringList>

namespace genecpro {

// The kind of a field as the listing treats it, from its type name ("ftString", "ftDate" …).
bool EsTipoFecha(const QString &Tipo);
bool EsTipoEntero(const QString &Tipo);
bool EsTipoReal(const QString &Tipo);

// The condition of one filter line "(campo operador valor)" for the field type name, the
// value typed in `Valor` and the date format of the mode; empty when the value is empty or
// unfit for the field. A real number typed with "." and no "," is given back in `Valor` with
// "," (the regional decimal point) and written with six decimals: "3.5" → "(Peso = 3.500000)".
QString CondicionFiltro(const QString &Campo, const QString &Operador, QString &Valor, const QString &Tipo,
                        const QString &FormatoFecha);

// The memo's lines with a new condition: " AND" appended to the last line when there is one.
QString AgregarCondicion(const QString &Memo, const QString &Condicion);

// One field of the range grid.
struct RangoCampo
{
    QString Campo;
    QString Tipo;
    bool Calculado = false;
    QString Desde;
    QString Hasta;
};

// The range conditions of the data fields, " AND "-joined and wrapped in brackets
// ("((Codigo <= 'B'))"), or, with `Calculados`, those of the calculated fields without the
// brackets ("Importe >= 5"). Empty when no bound is given.
QString CondicionRangos(const QList<RangoCampo> &Rangos, const QString &FormatoFecha, bool Calculados);

// Whether the filter text is one condition (Genefilt's rule), and the reason when it is not.
bool EsFiltroValido(const QString &Filtro, QString &Motivo);

// The column name of an analysis-group category in the listing: "GA_" + the category without
// blanks.
QString NombreColumnaGA(const QString &Categoria);

// The listing statement of the query mode:
//   SELECT <seleccionados> FROM (SELECT * [, (SELECT TOP 1 …) AS GA_<categoria>]… FROM <tabla>) Tabla
//   [WHERE (<filtros>) AND <rangos>] [ORDER BY <ordenacion>]
struct SentenciaListado
{
    QStringList Seleccionados;
    QStringList Ordenacion;
    QStringList CategoriasGA;
    QString NombreTablaGA;
    QString Tabla;
    QString Filtros;
    QString Rangos;
    bool Clasificado = false;
};
QString ConstruirSentencia(const SentenciaListado &S);

// One field of the data for the sorted work table.
struct CampoTemporal
{
    QString Nombre;
    QString Tipo;
    int Tamanio = 0;
    bool Ordenable = false;
    int Posicion = 0; // index in the data set's field list
};
// The "Tabla Temporal" script of the sorted copy: the sortable fields first, the first ten as
// key columns, then the counter "ContadorAutoLP", then the other fields, and the primary index
// on the key columns among the first eleven fields and the counter.
QString ScriptTablaClasificada(const QList<CampoTemporal> &Campos);

} // namespace genecpro
