// The SQL pieces of the programmable listing, built from the user's choices with every value
// as a literal.
#include "genew/dialogos/GenecproCondiciones.h"

#include "genew/dialogos/Genefilt.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/StrConvert.h"

#include <QRegularExpression>
#include "platform/rtl/Crlf.h"

namespace genecpro {

namespace {


// A number typed with the regional settings (thousands separators allowed) as an SQL literal:
// integers in decimal, other numbers with "." and six decimals. False when the text is not
// a number.
bool LiteralNumero(const QString &Texto, bool Entero, QString &Literal)
{
    // At least one digit is required, so a lone sign or "," is refused here before the conversion.
    static const QRegularExpression numero(QStringLiteral("^\\s*[+-]?[0-9.,]*[0-9][0-9.,]*\\s*$"));
    if (!numero.match(Texto).hasMatch()) return false;
    const double valor = ConvertirTextoEnReal(Texto, QString());
    // A whole value for an integer field is written plain, "12" as 12. A fraction typed for one is
    // not refused: it falls through and is written with six decimals, like a real number.
    if (Entero && valor == double(qint64(valor))) {
        Literal = QString::number(qint64(valor));
        return true;
    }
    Literal = ConvertirVariantEnTexto(Variant(valor), QStringLiteral("Desentrecomillar"));
    return true;
}

// A date typed with the regional settings, written with the format and quoted; false when the
// text is not a date.
bool LiteralFecha(const QString &Texto, const QString &FormatoFecha, QString &Literal)
{
    // The typed text is parsed and written anew, so the literal has the format of the mode however
    // the user wrote the date.
    TDateTime fecha = 0;
    if (!TryStrToDateTime(Texto.trimmed(), fecha)) return false;
    Literal = Entrecomillar(FormatDateTime(FormatoFecha, fecha));
    return true;
}

// The value of a bound or a filter as a literal for the field type; false when unfit.
bool Literal(const QString &Valor, const QString &Tipo, const QString &FormatoFecha, QString &Resultado)
{
    // Types outside the three lists below, an empty type name included, end up as quoted text,
    // which fits every value.
    if (EsTipoFecha(Tipo)) return LiteralFecha(Valor, FormatoFecha, Resultado);
    if (EsTipoEntero(Tipo) || EsTipoReal(Tipo)) return LiteralNumero(Valor, EsTipoEntero(Tipo), Resultado);
    Resultado = Entrecomillar(Valor);
    return true;
}

} // namespace

bool EsTipoFecha(const QString &Tipo)
{
    return Tipo == QLatin1String("ftDate") || Tipo == QLatin1String("ftDateTime");
}

bool EsTipoEntero(const QString &Tipo)
{
    static const QStringList tipos{QStringLiteral("ftSmallint"), QStringLiteral("ftInteger"), QStringLiteral("ftWord"),
                                   QStringLiteral("ftAutoInc"), QStringLiteral("ftLargeint")};
    return tipos.contains(Tipo);
}

bool EsTipoReal(const QString &Tipo)
{
    static const QStringList tipos{QStringLiteral("ftFloat"), QStringLiteral("ftCurrency"), QStringLiteral("ftBCD"),
                                   QStringLiteral("ftFMTBcd")};
    return tipos.contains(Tipo);
}

// Valor is changed in place before it is converted, so the caller gets the rewritten number back
// even when the result is empty.
QString CondicionFiltro(const QString &Campo, const QString &Operador, QString &Valor, const QString &Tipo,
                        const QString &FormatoFecha)
{
    if (Valor.isEmpty()) return QString();
    // With the point as thousands separator, "3.5" would not be read as three and a half, hence
    // the change to "3,5". A text that has a comma, such as "1.234,5", already tells the two apart
    // and stays as typed.
    if (EsTipoReal(Tipo) && Valor.contains(u'.') && !Valor.contains(u',')) Valor.replace(u'.', u',');
    QString literal;
    if (!Literal(Valor, Tipo, FormatoFecha, literal)) return QString();
    return u'(' + Campo + u' ' + Operador + u' ' + literal + u')';
}

// Trailing blank lines go first, so that " AND" lands on the last condition: "(A = 1)" and an
// empty line, plus "(B = 2)", give "(A = 1) AND" and "(B = 2)" on two lines. A memo of blanks
// alone gives just the new condition.
QString AgregarCondicion(const QString &Memo, const QString &Condicion)
{
    if (Condicion.isEmpty()) return Memo;
    QStringList lineas = Memo.split(QRegularExpression(QStringLiteral("\r\n|\n")));
    while (!lineas.isEmpty() && lineas.last().trimmed().isEmpty()) lineas.removeLast();
    if (!lineas.isEmpty()) lineas.last() += QStringLiteral(" AND");
    lineas << Condicion;
    return lineas.join(u'\n');
}

// Both bounds are inclusive and independent: from A to C on a text field Codigo gives ((Codigo >=
// 'A') AND (Codigo <= 'C')), and a bound left empty or unfit drops out while the other still
// counts.
QString CondicionRangos(const QList<RangoCampo> &Rangos, const QString &FormatoFecha, bool Calculados)
{
    QStringList partes;
    for (const RangoCampo &r : Rangos) {
        // Each call covers one class of field, because the two texts go to different places: data
        // fields into the statement or the filter, calculated ones into the table's filter for
        // calculated fields.
        if (r.Calculado != Calculados) continue;
        for (const auto &[valor, operador] : {std::pair{r.Desde, QStringLiteral(">=")}, std::pair{r.Hasta, QStringLiteral("<=")}}) {
            if (valor.isEmpty()) continue;
            QString literal;
            if (!Literal(valor, r.Tipo, FormatoFecha, literal)) continue;
            const QString condicion = r.Campo + u' ' + operador + u' ' + literal;
            partes << (Calculados ? condicion : u'(' + condicion + u')');
        }
    }
    if (partes.isEmpty()) return QString();
    const QString texto = partes.join(QStringLiteral(" AND "));
    return Calculados ? texto : u'(' + texto + u')';
}

// A blank memo is valid, as it adds no condition. Motivo is written only on refusal.
bool EsFiltroValido(const QString &Filtro, QString &Motivo)
{
    if (Filtro.trimmed().isEmpty() || EsCondicionFiltroUnica(Filtro)) return true;
    // The memo may span several lines; simplified() brings it to one for the message.
    Motivo = QStringLiteral("El filtro no es una única condición: ") + Filtro.simplified();
    return false;
}

// ConstruirSentencia uses this name as the column alias, so a chosen field of this kind must be
// spelled the same way to be found in the outer SELECT.
QString NombreColumnaGA(const QString &Categoria)
{
    QString nombre = QStringLiteral("GA_") + Categoria;
    nombre.remove(u' ');
    return nombre;
}

// The table is wrapped in an inner SELECT so that the GA_ aliases become real columns of "Tabla",
// which the outer field list, WHERE and ORDER BY can name like the others. The caller must pass at
// least one chosen field and a filter already checked with EsFiltroValido.
QString ConstruirSentencia(const SentenciaListado &S)
{
    QStringList interior{QStringLiteral("SELECT *")};
    // Each category adds a subquery tied to the record by its Codigo, so the table needs that
    // column when there are categories. TOP 1 keeps it to one value when a record belongs to
    // several groups of the category.
    for (const QString &c : S.CategoriasGA)
        interior << QStringLiteral(", (SELECT TOP 1 GT.GrupoAnalisis FROM GRANTAB GT    INNER JOIN GRANALIS GR ON "
                                   "GR.Codigo = GT.GrupoAnalisis AND GR.CategoriaGrupo = ")
                        + Entrecomillar(c) + QStringLiteral("   WHERE GT.NombreTabla = ") + Entrecomillar(S.NombreTablaGA)
                        + QStringLiteral(" AND GT.ClaveTabla = ") + S.Tabla + QStringLiteral(".Codigo) AS ")
                        + NombreColumnaGA(c);
    interior << QStringLiteral("FROM ") + S.Tabla;
    QString sql = QStringLiteral("SELECT ") + S.Seleccionados.join(u',') + QStringLiteral(" FROM (") + interior.join(kCRLF)
                  + QStringLiteral(") Tabla");
    QStringList condiciones;
    // The brackets keep an OR in the memo from mixing with the ranges: A = 1 OR B = 2 becomes (A =
    // 1 OR B = 2) before the AND. Rangos comes with its own brackets.
    if (!S.Filtros.trimmed().isEmpty()) condiciones << u'(' + S.Filtros + u')';
    if (!S.Rangos.isEmpty()) condiciones << S.Rangos;
    if (!condiciones.isEmpty()) sql += kCRLF + QStringLiteral("WHERE ") + condiciones.join(QStringLiteral(" AND "));
    if (S.Clasificado && !S.Ordenacion.isEmpty()) sql += kCRLF + QStringLiteral("ORDER BY ") + S.Ordenacion.join(u',');
    return sql;
}

// Column numbers follow the order of writing. With sortable A and B and a memo M, the columns are
// A, B, ContadorAutoLP and M, numbered 1 to 4, and the index is A;B;ContadorAutoLP.
QString ScriptTablaClasificada(const QList<CampoTemporal> &Campos)
{
    QStringList lineas{QStringLiteral("Tabla Temporal")};
    QStringList claves;
    int numero = 0;
    auto columna = [&](const QString &Nombre, const QString &Tipo, int Tamanio, bool Clave) {
        lineas << QStringLiteral("/C/%1/%2/%3/%4/").arg(++numero).arg(Nombre, Tipo).arg(Tamanio)
                      + (Clave ? QStringLiteral("*/") : QString());
    };
    // The sortable fields are counted beforehand because the counter must follow the last key
    // column, which may come before the tenth.
    int ordenables = 0;
    for (const CampoTemporal &c : Campos)
        if (c.Ordenable) ++ordenables;
    int vistos = 0;
    for (const CampoTemporal &c : Campos) {
        if (!c.Ordenable) continue;
        const bool clave = vistos < 10;
        columna(c.Nombre, c.Tipo, c.Tamanio, clave);
        if (clave) claves << c.Nombre;
        ++vistos;
        // Met once, after the last key column: with 3 sortable fields the counter is column 4,
        // with 12 it is column 11 and the two sortable fields left follow it without the key mark.
        if (vistos == std::min(10, ordenables)) columna(QStringLiteral("ContadorAutoLP"), QStringLiteral("ftInteger"), 0, true);
    }
    for (const CampoTemporal &c : Campos)
        if (!c.Ordenable) columna(c.Nombre, c.Tipo, c.Tamanio, false);
    // The counter closes the key, so records with equal values in the sort fields still have
    // distinct keys.
    if (!claves.isEmpty())
        lineas << QStringLiteral("/I/1/<Primary>/") + claves.join(u';') + QStringLiteral(";ContadorAutoLP");
    return lineas.join(kCRLF) + kCRLF;
}

} // namespace genecpro
