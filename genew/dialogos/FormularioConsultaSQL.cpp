// TFormularioConsulta: the fragments the consultations' statements are built from. Every value
// reaches the text as a validated integer, a quoted literal with its quotes doubled or a date
// literal in the SQL date format.
#include "genew/dialogos/FormularioConsulta.h"

#include "genew/modulo/Genemodu.h"
#include "genew/modulo/GenemoduInterno.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiFiltrosSQL.h"
#include "genew/rutinas/GenerutiReferencias.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/rtl/StrConvert.h"
#include "platform/ui/Edit.h"

#include <QCheckBox>

// The result is written from an int, so the typed text itself can't reach the statement: " 0042 "
// gives 42.
QString TFormularioConsulta::Entero(const TEdit *Edit)
{
    // The outcome of the conversion is not tested, so zero is the value that stands when the
    // conversion writes nothing.
    int valor = 0;
    TryStrToInt(Edit->text().trimmed(), valor);
    return QString::number(valor);
}

// Unlike Entero and Fecha, the text is not trimmed: blanks typed at either end become part of the
// literal.
QString TFormularioConsulta::Texto(const TEdit *Edit)
{
    return Entrecomillar(Edit->text());
}

// Goes from text to date number to date to SQL literal, so the format the user types in doesn't
// matter to the server. CondicionFecha2 adds no quotes of its own around the result.
QString TFormularioConsulta::Fecha(const TEdit *Edit)
{
    return ConvertirVariantEnTexto(Variant::fromDateTime(ConvertirTextoEnRealSimple(Edit->text().trimmed())), QString());
}

// Gives the start of a SELECT list, ending in a comma, so the caller must add at least one more
// column. "L." is a placeholder replaced by Alias. For 'OF:123/4' the slash is at 7 and the length
// is 8: the order is the 7 - 4 = 3 characters from position 4, '123', and the sequence the last 8
// - 7 = 1, '4'. A slash between 5 and 13 means one to nine digits of order. Codes without "OF:"
// pass through unchanged.
QString TFormularioConsulta::SeleccionLineasConComponente(const QString &Alias)
{
    // Only a reference whose order and sequence are both numbers of up to nine digits reaches
    // the look-up: another code written after "OF:" gives no component instead of failing the
    // whole statement on the conversion.
    return QStringLiteral(
               "SELECT L.*,       CASE WHEN LEFT(L.CodigoArticulo, 3) = 'OF:' "
               "AND PATINDEX('%[^0-9/]%', SUBSTRING(L.CodigoArticulo, 4, 30)) = 0 AND PATINDEX('%/%/%', L.CodigoArticulo) = 0 "
               "AND CHARINDEX('/', L.CodigoArticulo) BETWEEN 5 AND 13 "
               "AND LEN(L.CodigoArticulo) - CHARINDEX('/', L.CodigoArticulo) BETWEEN 1 AND 9 THEN       "
               "(SELECT CodigoComponente FROM OORDEN        "
               "WHERE NumeroOrden = SUBSTRING(L.CodigoArticulo, 4, CHARINDEX('/', L.CodigoArticulo) - 4)          AND "
               "NumeroSecuencia = RIGHT(L.CodigoArticulo, LEN(L.CodigoArticulo) - CHARINDEX('/', L.CodigoArticulo)))       "
               "WHEN LEFT(L.CodigoArticulo, 3) = 'OF:' THEN NULL       ELSE "
               "L.CodigoArticulo END CodigoArticulo2 ,  ")
        .replace(QStringLiteral("L."), Alias + u'.');
}

// Empty bounds are conditions too: with neither date the rows without a date are selected, with
// one date those rows are added to the half-open range, and with both they drop out, as a
// comparison with NULL is not true. The parentheses keep the OR from spreading over conditions the
// caller joins with AND.
QString TFormularioConsulta::CondicionFecha2(const QString &Columna) const
{
    // A box holding just blanks counts as empty, in line with the trimming Fecha does.
    const bool desde = !c.DesdeFecha2->text().trimmed().isEmpty();
    const bool hasta = !c.HastaFecha2->text().trimmed().isEmpty();
    if (!desde && !hasta) return Columna + QStringLiteral(" IS NULL ");
    if (!desde)
        return u'(' + Columna + QStringLiteral(" <= ") + Fecha(c.HastaFecha2) + QStringLiteral(" OR ") + Columna
            + QStringLiteral(" IS NULL) ");
    if (!hasta)
        return u'(' + Columna + QStringLiteral(" >= ") + Fecha(c.DesdeFecha2) + QStringLiteral(" OR ") + Columna
            + QStringLiteral(" IS NULL) ");
    return u'(' + Columna + QStringLiteral(" >= ") + Fecha(c.DesdeFecha2) + QStringLiteral(" AND ") + Columna
        + QStringLiteral(" <= ") + Fecha(c.HastaFecha2) + QStringLiteral(") ");
}

// Lines with an "OF:" reference pass whatever the range: the range compares the stored code, and
// theirs is a reference, not the article. With a range from A to B, 'OF:123/4' is still selected.
QString TFormularioConsulta::CondicionArticulo(const QString &Columna) const
{
    return u'(' + Columna + QStringLiteral(" LIKE ") + Entrecomillar(QStringLiteral("OF:%")) + QStringLiteral(" OR ")
        + ConstruirFiltroRango(Columna, c.DesdeArticulo->text(), c.HastaArticulo->text(), QStringLiteral("ftString"))
        + u')';
}

// With the boxes for P and C ticked it gives 'P','C', ready for an IN list. With none ticked the
// text is empty, which SQL does not accept inside IN (), so the caller has to test for that.
QString TFormularioConsulta::EstadosMarcados() const
{
    QStringList estados;
    for (const TCajaEstado &e : d.Estados)
        if (e.Caja->isChecked()) estados << Entrecomillar(e.Estado);
    return estados.join(u',');
}

// Answers something to show in any case: the code itself when it is not a reference or when no
// component could be obtained, otherwise the component.
QString TFormularioConsulta::ComponenteReferenciaOF(const QString &Codigo)
{
    if (!EsReferenciaOF(Codigo)) return Codigo;
    return BuscarComponenteOF(Codigo).value_or(Codigo);
}

// Gives no value when the order or the sequence isn't a number or the query reports an error.
// Answers are kept in m_componentes under the exact text of the code.
std::optional<QString> TFormularioConsulta::BuscarComponenteOF(const QString &Codigo)
{
    const auto hallado = m_componentes.constFind(Codigo);
    if (hallado != m_componentes.constEnd()) return *hallado;
    // The order and the sequence reach the statement only as integers.
    int orden = 0, secuencia = 0;
    std::optional<QString> componente;
    // Both parts have to convert before the query is sent; 'OF:123/4' should yield order 123 and
    // sequence 4, while a reference with letters in either part skips the query.
    if (TryStrToInt(ObtenerParteReferencia(QStringLiteral("OF"), Codigo).trimmed(), orden)
        && TryStrToInt(ObtenerParteReferencia(QStringLiteral("SEC"), Codigo).trimmed(), secuencia)) {
        const QString r = TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("SELECT CodigoComponente FROM OORDEN  WHERE "
                                                                            "NumeroOrden = ")
                                                                 + QString::number(orden)
                                                                 + QStringLiteral("  AND NumeroSecuencia = ")
                                                                 + QString::number(secuencia),
                                                             QStringLiteral("Database"), QStringLiteral("Silenciosa"));
        // The answer is text, with rows split by line breaks and fields by "|", and errors arrive
        // in the same string, so they are ruled out first. Of the rest, the first field of the
        // first row is kept.
        if (!genemodu::EsTextoError(r))
            componente = ObtenerElemento(0, QuitarCRLFFinal(r).section(QStringLiteral("\r\n"), 0, 0), QStringLiteral("|"));
    }
    // Failures are stored as well, so a reference that can't be resolved doesn't query the
    // database each time it is asked for.
    m_componentes.insert(Codigo, componente);
    return componente;
}
