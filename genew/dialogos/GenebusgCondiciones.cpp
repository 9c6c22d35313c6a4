// The general search's conditions: modes of the typed text, field filters and their checks,
// the word condition over the concatenated columns and the search statement.
#include "genew/dialogos/GenebusgCondiciones.h"

#include "genew/rutinas/GenerutiCaracteres.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiFiltrosSQL.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "genew/rutinas/GenerutiValidacion.h"

namespace genebusg {

namespace {

// Turns what the user typed into the parts of a SQL Server SELECT. Each filter line is read by
// LeerFiltro into bounds or a pattern; ValidarFiltros checks these by field type and
// CondicionFiltros reads the same lines again to write them. The check has to come first, because
// the writing step converts bounds without reporting a bad one. FiltrosDirectos makes such lines
// from a direct text, and CondicionPalabras builds a separate condition over the joined columns.
// SentenciaBusqueda puts the finished parts together; nothing is remembered between calls.
const QString kBuscarEnCondicion = QStringLiteral("Buscar en ");
const QChar kNegacion = QChar(0x00AC); // "¬"

bool EsTipo(const CampoBusqueda &c, std::initializer_list<const char *> tipos)
{
    for (const char *t : tipos)
        if (c.tipo.compare(QLatin1String(t), Qt::CaseInsensitive) == 0) return true;
    return false;
}

bool EsFecha(const CampoBusqueda &c)
{
    // A date type whose name contains "Hora" (this case only) is left out of date handling: its
    // bounds are not checked and are quoted as typed.
    return EsTipo(c, {"ftDateTime", "ftDate"}) && !c.nombre.contains(QLatin1String("Hora"));
}

bool EsReal(const CampoBusqueda &c)
{
    return EsTipo(c, {"ftFloat", "ftBCD", "ftFMTBcd", "ftCurrency"});
}

bool EsEntero(const CampoBusqueda &c)
{
    return EsTipo(c, {"ftInteger", "ftWord", "ftAutoInc", "ftLargeint"});
}

// The pointer leads into `campos` and holds only while that list lives unchanged. It is null for
// an unlisted name, which every caller has to test.
const CampoBusqueda *BuscarCampo(const QList<CampoBusqueda> &campos, const QString &nombre)
{
    for (const CampoBusqueda &c : campos)
        if (c.nombre.compare(nombre, Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

// "[", "%" and "_" as literals of a LIKE pattern, "**" as any run of characters.
QString PatronLiteral(const QString &texto)
{
    // Splitting first keeps the run marks away from LiteralLike, so the "%" added by the join
    // stays a wildcard: "a**b" becomes "a%b".
    QStringList partes = texto.split(QStringLiteral("**"));
    for (QString &parte : partes) parte = LiteralLike(parte);
    return partes.join(u'%');
}

// A bound as the literal written into the statement.
QString Literal(const CampoBusqueda &c, const QString &cota)
{
    if (EsFecha(c)) return Entrecomillar(FechaSQL(cota));
    // "1.5" and "1,5" reach the conversion as the same text. What is written is the converted
    // number, not the typed characters.
    if (EsReal(c)) return ConvertirVariantEnTexto(Variant(ConvertirTextoEnReal(QString(cota).replace(u'.', u','), QString())),
                                                  QString());
    if (EsEntero(c) || EsTipo(c, {"ftSmallint"})) return Entrecomillar(cota.trimmed());
    return Entrecomillar(cota);
}

bool ValidarCota(const CampoBusqueda &c, const QString &cota)
{
    const QString nombre = SepararPalabras(c.nombre);
    if (EsFecha(c)) return ValidarFecha(cota, nombre);
    // ftSmallint is not among the types of EsEntero, so it has its own check here and is named
    // separately in Literal.
    if (EsTipo(c, {"ftSmallint"})) return ValidarEnteroCorto(cota, nombre);
    if (EsEntero(c)) return ValidarEntero(cota, nombre);
    if (EsReal(c)) return ValidarReal(QString(cota).replace(u'.', u','), nombre);
    return true;
}

} // namespace

QList<CampoBusqueda> LeerListaCampos(const QString &lineas)
{
    QList<CampoBusqueda> campos;
    // Line ends are made uniform before the split, so no "\r" stays in a field. A line without a
    // name is dropped, and a length that is not a number becomes 0.
    for (const QString &linea : QString(lineas).replace(QLatin1String("\r\n"), QLatin1String("\n")).split(u'\n', Qt::SkipEmptyParts)) {
        CampoBusqueda c;
        c.nombre = ObtenerElemento(0, linea, QStringLiteral(",")).trimmed();
        c.tipo = ObtenerElemento(1, linea, QStringLiteral(",")).trimmed();
        c.longitud = ObtenerElemento(2, linea, QStringLiteral(",")).trimmed().toInt();
        if (!c.nombre.isEmpty()) campos << c;
    }
    return campos;
}

QChar ModoTexto(const QString &texto)
{
    // Only the start of the text counts, without trimming; an empty text falls through to 'C'.
    if (texto.startsWith(u'*')) return u'D';
    if (texto.startsWith(u'&')) return u'R';
    if (texto.startsWith(kBuscarEnCondicion)) return u'L';
    return u'C';
}

FiltroCampo LeerFiltro(const QString &filtro)
{
    FiltroCampo f;
    QString v = filtro;
    if (v.startsWith(kNegacion)) {
        f.negado = true;
        v.remove(0, 1);
    }
    // "¬" alone ends here too: `negado` is set but `vacio` stays true, so callers ignore it.
    if (v.isEmpty()) return f;
    f.vacio = false;
    const qsizetype rango = v.indexOf(QLatin1String(".."));
    // The order of the tests decides mixed filters: a leading ">" or "<" wins over "..", and ".."
    // wins over "**". "10..20" gives both bounds, "..20" just the upper one, and "5" gives 5 as
    // both.
    if (v.startsWith(u'>')) {
        f.inferior = QString(v).remove(u'>');
    } else if (v.startsWith(u'<')) {
        f.superior = QString(v).remove(u'<');
    } else if (rango >= 0) {
        f.inferior = v.left(rango);
        f.superior = v.mid(rango + 2);
    } else if (v.contains(QLatin1String("**"))) {
        f.patron = true;
        f.inferior = v;
    } else {
        f.inferior = f.superior = v;
    }
    // ".." alone leaves both flags false with `vacio` false as well; CondicionFiltros then
    // compares the column with an empty literal.
    f.conInferior = !f.inferior.isEmpty();
    f.conSuperior = !f.superior.isEmpty() && !f.patron;
    return f;
}

QString FechaSQL(const QString &cota)
{
    const TDateTime fecha = ConvertirTextoEnRealSimple(cota);
    // A converted value of 0 counts as no date. Otherwise the text is cut at its first blank,
    // which drops a time part; Literal adds the quotes afterwards.
    if (fecha == 0) return QString();
    return ConvertirVariantEnTexto(Variant::fromDateTime(fecha), QStringLiteral("Desentrecomillar")).section(u' ', 0, 0);
}

QStringList FiltrosDirectos(const QString &texto, const QStringList &campos)
{
    // Both separators split, so a value can hold neither "," nor ";". Fields beyond the last value
    // get an empty filter, and values beyond the last field are dropped.
    const QStringList valores = QString(texto.mid(1)).replace(u',', u';').split(u';');
    QStringList lineas;
    for (qsizetype i = 0; i < campos.size(); ++i) lineas << campos[i] + u'=' + (i < valores.size() ? valores[i] : QString());
    return lineas;
}

bool ValidarFiltros(const QStringList &filtroCampos, const QList<CampoBusqueda> &campos)
{
    for (const QString &linea : filtroCampos) {
        const qsizetype igual = linea.indexOf(u'=');
        if (igual <= 0) continue;
        const CampoBusqueda *c = BuscarCampo(campos, linea.left(igual));
        const FiltroCampo f = LeerFiltro(linea.mid(igual + 1));
        // An unlisted name is skipped, not refused. CondicionFiltros uses the same test, so what
        // is not checked here is not written there either.
        if (!c || f.vacio) continue;
        if (f.patron) {
            // The pattern's own text is not examined. The word LIKE stands in for a bound, so the
            // check of the field's type decides whether a pattern may be used; types without a
            // check accept it.
            if (!ValidarCota(*c, QStringLiteral("LIKE"))) return false;
            continue;
        }
        if (f.conInferior && !ValidarCota(*c, f.inferior)) return false;
        if (f.conSuperior && !ValidarCota(*c, f.superior)) return false;
    }
    return true;
}

QString CondicionFiltros(const QStringList &filtroCampos, const QList<CampoBusqueda> &campos)
{
    QString condicion;
    for (const QString &linea : filtroCampos) {
        const qsizetype igual = linea.indexOf(u'=');
        if (igual <= 0) continue;
        const CampoBusqueda *c = BuscarCampo(campos, linea.left(igual));
        const FiltroCampo f = LeerFiltro(linea.mid(igual + 1));
        if (!c || f.vacio) continue;
        // SQL Server does not allow =, >= or <= on its old text column types, so memo columns are
        // compared as VARCHAR(MAX).
        const QString columna = EsTipo(*c, {"ftMemo", "ftWideMemo", "ftFmtMemo"})
            ? QStringLiteral(" CAST( ") + c->nombre + QStringLiteral(" AS VARCHAR(MAX)) ")
            : c->nombre;
        // A single value has equal bounds and so becomes a range: for an integer field, "Linea=5"
        // gives (Linea >= '5') AND (Linea <= '5').
        QString uno;
        if (f.patron)
            uno = QStringLiteral(" (") + columna + QStringLiteral(" LIKE ") + Entrecomillar(PatronLiteral(f.inferior)) + u')';
        else if (f.conInferior && f.conSuperior)
            uno = QStringLiteral(" (") + columna + QStringLiteral(" >= ") + Literal(*c, f.inferior) + QStringLiteral(") AND ")
                + QStringLiteral(" (") + columna + QStringLiteral(" <= ") + Literal(*c, f.superior) + u')';
        else if (f.conInferior)
            uno = QStringLiteral(" (") + columna + QStringLiteral(" >= ") + Literal(*c, f.inferior) + u')';
        else if (f.conSuperior)
            uno = QStringLiteral(" (") + columna + QStringLiteral(" <= ") + Literal(*c, f.superior) + u')';
        else
            uno = QStringLiteral(" (") + columna + QStringLiteral(" = ") + Entrecomillar(QString()) + u')';
        // The brackets after NOT take in both halves of a range; without them only the lower bound
        // would be negated.
        condicion += f.negado ? QStringLiteral(" NOT (") + uno + QStringLiteral(") AND ") : uno + QStringLiteral(" AND ");
    }
    if (condicion.endsWith(QLatin1String("AND "))) condicion.chop(4);
    return condicion;
}

QString PatronPalabra(const QString &palabra)
{
    static const QString acentuadas = QStringLiteral("áéíóú");
    // The two strings run in parallel: a position in one is the matching vowel in the other, so
    // they must keep the same order and length.
    static const QString vocales = QStringLiteral("aeiou");
    // Lower case comes first because the vowel tables hold no capitals. Finding capitals in the
    // data is then up to the database's collation.
    QString sinAcentos = palabra.toLower();
    for (qsizetype i = 0; i < sinAcentos.size(); ++i) {
        const qsizetype p = acentuadas.indexOf(sinAcentos[i]);
        if (p >= 0) sinAcentos[i] = vocales[p];
    }
    QString r;
    // The vowel classes go in after PatronLiteral, which would otherwise treat their brackets as
    // literal text. "Más" becomes "mas" and then "m[aá]s".
    for (const QChar c : PatronLiteral(sinAcentos)) {
        const qsizetype p = vocales.indexOf(c);
        if (p >= 0) r += u'[' + QString(c) + acentuadas[p] + u']';
        else r += c;
    }
    return r;
}

QString CondicionPalabras(const QString &texto, const QList<CampoBusqueda> &campos)
{
    const QChar modo = ModoTexto(texto);
    if (modo == u'D' || texto.trimmed().isEmpty()) return QString();
    QList<CampoBusqueda> buscados = campos;
    QString palabras = texto;
    QString conector = QStringLiteral("OR");
    if (modo == u'L') {
        const QString campo = ExtraerEntre(texto, kBuscarEnCondicion, QStringLiteral(">>")).trimmed();
        const CampoBusqueda *c = BuscarCampo(campos, campo);
        if (!c) return QString();
        buscados = {*c};
        // The words begin after the first ">>": "Buscar en Nombre>>ana" searches only Nombre for
        // "ana".
        palabras = texto.mid(texto.indexOf(QLatin1String(">>")) + 2).trimmed();
    } else if (modo == u'R') {
        conector = QStringLiteral("AND");
        palabras.remove(0, 1);
    }
    // ISNULL matters here: one null column would otherwise make the whole concatenation null, and
    // the row would match no word.
    QStringList partes;
    for (const CampoBusqueda &c : buscados)
        partes << QStringLiteral(" ISNULL(CAST(") + c.nombre + QStringLiteral(" AS VARCHAR(MAX)), '')");
    // The blank between columns stops a plain word from matching across the end of one and the
    // start of the next. As all columns form one text, restrictive words may be found in different
    // columns.
    const QString expresion = partes.join(QStringLiteral(" + ' ' + "));
    QString condicion;
    for (QString palabra : palabras.split(u',')) {
        palabra = palabra.trimmed();
        bool negada = false;
        if (palabra.startsWith(kNegacion)) {
            negada = true;
            palabra.remove(0, 1);
        }
        if (palabra.isEmpty()) continue;
        // This pattern is put between quotes by hand, not by Entrecomillar, so its quotes have to
        // be doubled here.
        const QString patron = QString(PatronPalabra(palabra)).replace(u'\'', QLatin1String("''"));
        condicion += QStringLiteral(" (") + expresion + (negada ? QStringLiteral(" NOT LIKE '%") : QStringLiteral(" LIKE '%"))
            + patron + QStringLiteral("%') ") + conector + u' ';
    }
    if (condicion.endsWith(conector + u' ')) condicion.chop(conector.size() + 1);
    return condicion.trimmed();
}

// Table, columns, restriction and key are written as they come; the caller has to pass them as
// valid SQL.
QString SentenciaBusqueda(const QString &tabla, const QString &columnas, const QString &maximo,
                          const QString &restriccion, const QString &condicionFiltros,
                          const QString &condicionPalabras, const QString &camposClave)
{
    QString where;
    for (const QString &parte : {restriccion, condicionFiltros, condicionPalabras})
        if (!parte.trimmed().isEmpty()) where += u'(' + parte + QStringLiteral(") AND ");
    // The five characters taken off are " AND ", so the closing bracket of the last part stays.
    if (!where.isEmpty()) where = QStringLiteral(" WHERE ") + where.chopped(5);
    QString limite;
    // Zero and negative numbers also end up as TOP 100.
    if (maximo != QLatin1String("Todos")) {
        bool numero = false;
        const int n = maximo.trimmed().toInt(&numero);
        limite = QStringLiteral(" TOP ") + QString::number(numero && n > 0 ? n : 100);
    }
    QString orden;
    const QStringList clave = camposClave.split(u';', Qt::SkipEmptyParts);
    if (!clave.isEmpty()) orden = QStringLiteral("  ORDER BY ") + clave.join(u',');
    return QStringLiteral("SELECT ") + limite + u' ' + (columnas.trimmed().isEmpty() ? QStringLiteral("*") : columnas)
        + QStringLiteral("  FROM ") + tabla + where + orden;
}

} // namespace genebusg
