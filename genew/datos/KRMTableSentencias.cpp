// TKRMTable: the statements of its windows (block size, field list, ordering, key conditions,
// range and filter condition) and the reasons for reading a table whole.
#include "genew/datos/KRMTable.h"

#include "genew/rutinas/GenerutiHooks.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"

#include <QStringBuilder>
#include <QVariant>
#include <QWidget>

namespace {

// "WHERE (" with the first m key columns equal to their literals, ")": `literal` writes the
// literal of column i at the end of the text.
template <typename Literal>
void AgregarIgualdadesClave(QString &out, const QStringList &nombres, int m, Literal literal)
{
    // With no columns nothing is written, not even the WHERE, so the caller's text stays as it
    // was.
    if (m <= 0) return;
    // A named empty string lets both arms of the conditional below be lvalues, so a column name is
    // referenced instead of copied. It stands in for a column beyond the known key.
    static const QString kNinguno;
    for (int i = 0; i < m; ++i) {
        out += QLatin1String(i > 0 ? " AND " : "WHERE (") % (i < nombres.size() ? nombres.at(i) : kNinguno)
            % QLatin1String(" = ");
        literal(out, i);
    }
    out += u')';
}

// "c0 = l0 AND … c(n-1) = l(n-1) AND ": the key columns before the one a condition moves on.
void AgregarIgualdades(QString &out, const QStringList &nombres, const QStringList &literales, int n)
{
    // The text ends in " AND ", so the caller must add one more comparison after it. With n = 0
    // nothing is written. A missing name or literal is written as empty text, because value() does
    // not fail outside the list.
    for (int i = 0; i < n; ++i) {
        out += nombres.value(i);
        out += QLatin1String(" = ");
        out += literales.value(i);
        out += QLatin1String(" AND ");
    }
}

// One list shared by the whole process. Being a local static, it is built on first use, so a
// registration made while other globals are being initialised still finds it ready.
QList<TReconocedorUsoCompleto> &ReconocedoresLookup()
{
    static QList<TReconocedorUsoCompleto> lista;
    return lista;
}

QList<TReconocedorUsoCompleto> &ReconocedoresInforme()
{
    static QList<TReconocedorUsoCompleto> lista;
    return lista;
}

// Asks each recogniser about each direct child of the owner and stops at the first that answers
// yes. Grandchildren are not visited, empty recognisers are skipped, and with no owner or no
// recognisers the answer is no.
bool AlgunoReconoce(const QList<TReconocedorUsoCompleto> &lista, QObject *propietario, const TKRMTable *tabla)
{
    if (!propietario || lista.isEmpty()) return false;
    for (QObject *c : propietario->children())
        for (const TReconocedorUsoCompleto &r : lista)
            if (r && r(c, tabla)) return true;
    return false;
}

// A null field gives false, so the result of a failed qobject_cast can be passed in directly.
// Lookup fields of a type other than text or unknown do not count, even when they point at this
// table.
bool EsCampoLookupDe(const TField *f, const TKRMTable *tabla)
{
    return f && f->FieldKind() == TFieldKind::fkLookup
        && (f->DataType() == TFieldType::ftString || f->DataType() == TFieldType::ftWideString
            || f->DataType() == TFieldType::ftUnknown)
        && f->LookupDataSet() == tabla;
}

// Expects a bare ">" or "<": whatever is not ">" comes back as ">". The "=" of an inclusive
// comparison is added by the callers after the operator, so ">=" must not be passed here.
QString Opuesto(const QString &op)
{
    return op == QLatin1String(">") ? QStringLiteral("<") : QStringLiteral(">");
}

// The statements ConstruyeSentencia writes, told apart once.
enum class Modo { First, Last, Range, Next, Prior, Findkey, Findnearest, Otro };

// Names are compared exactly, case included. One that is not in the table becomes Otro, for which
// ConstruyeSentencia returns an empty statement.
Modo ModoDe(const QString &modo)
{
    static const std::pair<QLatin1String, Modo> kModos[] = {
        {QLatin1String("findkey"), Modo::Findkey}, {QLatin1String("first"), Modo::First},
        {QLatin1String("next"), Modo::Next},       {QLatin1String("prior"), Modo::Prior},
        {QLatin1String("last"), Modo::Last},       {QLatin1String("range"), Modo::Range},
        {QLatin1String("findnearest"), Modo::Findnearest}};
    for (const auto &[nombre, valor] : kModos)
        if (modo == nombre) return valor;
    return Modo::Otro;
}

} // namespace

// The recogniser is copied into the shared list and from then on is consulted for each table, not
// just one. Whatever it captures must therefore stay valid as long as tables may ask, and
// registering it twice makes it run twice.
void TKRMTable::RegistrarReconocedorLookup(const TReconocedorUsoCompleto &reconocedor)
{
    ReconocedoresLookup().append(reconocedor);
}

void TKRMTable::RegistrarReconocedorInforme(const TReconocedorUsoCompleto &reconocedor)
{
    ReconocedoresInforme().append(reconocedor);
}

// ---------------------------------------------------------------- reasons for whole tables

bool TKRMTable::EsTablaLookup() const
{
    // Siblings are found through the QObject parent, so a table created without one is not taken
    // for a lookup table.
    QObject *propietario = parent();
    if (!propietario) return false;
    // Only a field that names this table as its lookup data set can make it one.
    if (LookupReferences()) {
        for (QObject *c : propietario->children()) {
            if (EsCampoLookupDe(qobject_cast<TField *>(c), this)) return true;
            // fields owned by a data set of the same owner
            if (auto *ds = qobject_cast<TDataSet *>(c))
                for (const TField *f : ds->Fields())
                    if (EsCampoLookupDe(f, this)) return true;
        }
    }
    // Reached also when no field names the table: the registered recognisers can still find a use
    // of it among the owner's other children.
    return AlgunoReconoce(ReconocedoresLookup(), propietario, this);
}

bool TKRMTable::EsTablaInforme() const
{
    return AlgunoReconoce(ReconocedoresInforme(), parent(), this);
}

// The grid is known only through the data source, so a table without one has no grid. The grid may
// exist and be hidden; code that moves rows to suit what is on screen asks GridVisible instead.
QObject *TKRMTable::GridAsociado() const
{
    return fMyDataSource ? fMyDataSource->MyGrid() : nullptr;
}

// Qt reports a widget as not visible while one of its ancestors is hidden, so a grid inside a
// hidden page counts as not visible here even if it was never hidden itself.
bool TKRMTable::GridVisible() const
{
    const auto *w = qobject_cast<const QWidget *>(GridAsociado());
    return w && w->isVisible();
}

int TKRMTable::FilasVisiblesGrid() const
{
    // Read by property name, so no grid class is needed here. A grid without that property gives
    // 0, as does having no grid. The block loaders subtract one and move only if the result is
    // positive: 10 visible rows move the cursor 9, and 0 rows give -1 and no move.
    const QObject *g = GridAsociado();
    return g ? g->property("VisibleRowCount").toInt() : 0;
}

bool TKRMTable::GridMultiseleccion() const
{
    // A failure while asking the grid counts as no multiple selection, so building a statement
    // does not stop because of it.
    try {
        if (!GridVisible()) return false;
        const QVariant v = GridAsociado()->property("MultiSelect");
        return v.isValid() && v.toBool();
    } catch (...) {
        return false;
    }
}

// True makes ConstruyeSentencia ask for "100 PERCENT" unless an explicit block or Mostrar0Percent
// goes first. A key that is not unique needs this because windows continue strictly after the last
// key: if a window ended on the first of two rows with key 5, "> 5" would skip the second. The
// master condition counts only for "range", so FindKeyInterno, which passes an empty mode, does
// not see it.
bool TKRMTable::RazonTablaCompleta(const QString &modo) const
{
    // The reasons read from the table's own state first; those that look through the owner's
    // components only when none of them holds. A row filter counts while the table is
    // filtered (SetFiltered reads the window again when that changes).
    return (FExtOnFilterRecord && TDataSet::Filtered()) || !fFiltroCalculado.isEmpty() || Mostrar100Percent
        || (modo == QLatin1String("range") && fMasterSource) || !fEsIndiceUnico || EsTablaLookup()
        || EsTablaInforme() || GridMultiseleccion();
}

// ---------------------------------------------------------------- parts of the statements

bool TKRMTable::TieneCamposPersistentes() const
{
    return FieldCount() > 0 && !DefaultFields();
}

QString TKRMTable::ListaCampos() const
{
    if (!TieneCamposPersistentes()) return QStringLiteral("*");
    QStringList nombres;
    // Only data fields are columns of the table. Naming a lookup or calculated field in the SELECT
    // would make the server reject the statement.
    for (const TField *f : Fields())
        if (f->FieldKind() == TFieldKind::fkData) nombres << f->FieldName();
    return nombres.join(u',');
}

QString TKRMTable::DireccionCampo(const QString &columna, const QString &direccion) const
{
    // Both texts are wrapped in semicolons so that only whole names match: column "A" is not found
    // in "AB;C", because ";A;" does not appear in ";AB;C;". The comparison is case sensitive. For
    // a descending column the requested direction is turned round, so asking for DESC, as the
    // reversed windows do, gives ASC.
    if (!fDescendingFields.isEmpty()
        && (u';' + fDescendingFields + u';').contains(u';' + columna + u';'))
        return direccion == QLatin1String("ASC") ? QStringLiteral("DESC") : QStringLiteral("ASC");
    return direccion;
}

QString TKRMTable::ListaOrdenacion(const QString &direccion) const
{
    QString out;
    AgregarOrdenacion(out, direccion);
    return out;
}

void TKRMTable::AgregarOrdenacion(QString &out, const QString &direccion) const
{
    // Without a known key the ordering falls back to the first column of the select list, which
    // keeps the ORDER BY clause valid.
    if (NombresCamposIndice.isEmpty()) {
        out += QLatin1String("1 ");
        out += direccion;
        return;
    }
    for (qsizetype i = 0; i < NombresCamposIndice.size(); ++i) {
        if (i > 0) out += QLatin1String(", ");
        out += NombresCamposIndice[i];
        out += u' ';
        out += fDescendingFields.isEmpty() ? direccion : DireccionCampo(NombresCamposIndice[i], direccion);
    }
}

QString TKRMTable::LiteralClave(int i, const QString &valor) const
{
    return ValorSQL(valor, TiposCamposIndice.value(i), NombresCamposIndice.value(i));
}

// Returns exactly k literals, which the condition writers rely on. Where fewer values are given,
// the rest are the literals of an empty text.
QStringList TKRMTable::LiteralesClave(int k, const QStringList &valores) const
{
    QStringList literales;
    literales.reserve(k);
    for (int i = 0; i < k; ++i) literales << LiteralClave(i, valores.value(i));
    return literales;
}

// A column ordered downwards runs the other way: the rows after a key have smaller values.
QString TKRMTable::OperadorContinuacion(int i, const QString &op) const
{
    // The flip is decided by column, so a key with mixed directions works: with A ascending and B
    // descending, the rows after (1, 2) are A > 1, or A = 1 and B < 2.
    return DireccionCampo(NombresCamposIndice.value(i), QStringLiteral("ASC")) == QLatin1String("DESC")
        ? Opuesto(op) : op;
}

QString TKRMTable::CondicionContinuacion(int k, const QStringList &valores, const QString &op) const
{
    QString out;
    AgregarContinuacion(out, k, LiteralesClave(k, valores), op);
    return out;
}

// The condition for k key columns, written into `out`; `literales` holds at least k literals.
void TKRMTable::AgregarContinuacion(QString &out, int k, const QStringList &literales, const QString &op) const
{
    // Writes the comparison of whole keys as an OR of terms, the longest first, and calls itself
    // for the shorter ones. For columns A and B with literals 1 and 2 and ">", it gives ((A = 1
    // AND B > 2) OR ((A > 1))). The outer parentheses are needed because callers add the range and
    // filters with AND, which binds tighter than OR.
    out += u'(';
    if (k <= 0) {
        // Without key columns there is no position to continue from, so the condition matches no
        // row instead of letting the whole table through.
        out += QLatin1String("(1=2)");
    } else if (k == 1) {
        out += u'(';
        out += NombresCamposIndice.value(0);
        out += u' ';
        out += OperadorContinuacion(0, op);
        out += u' ';
        out += literales.value(0);
        out += u')';
    } else {
        out += u'(';
        AgregarIgualdades(out, NombresCamposIndice, literales, k - 1);
        out += NombresCamposIndice.value(k - 1);
        out += u' ';
        out += OperadorContinuacion(k - 1, op);
        out += u' ';
        out += literales.value(k - 1);
        out += QLatin1String(") OR ");
        AgregarContinuacion(out, k - 1, literales, op);
    }
    out += u')';
}

QString TKRMTable::CondicionDesdeClave(int k, const QStringList &valores, const QString &modo) const
{
    QString out;
    // At least one literal is made even for k = 0, because with a single value the writer reads
    // the first literal whatever k is.
    AgregarDesdeClave(out, k, int(valores.size()), LiteralesClave(std::max(k, 1), valores), modo);
    return out;
}

// The condition for k key columns of `total` values, written into `out`.
void TKRMTable::AgregarDesdeClave(QString &out, int k, int total, const QStringList &literales,
                                  const QString &modo) const
{
    // Like AgregarContinuacion, but the given key itself is included. From (1, 2) with "Desde" it
    // gives ((A = 1 AND B>= 2) OR ((A>1))).
    const QString op = modo == QLatin1String("Desde") ? QStringLiteral(">") : QStringLiteral("<");
    out += u'(';
    // Tested before k, since a single value needs the inclusive comparison. The k == 1 branch
    // below is the last step of a longer key and must stay strict.
    if (total == 1) {
        out += u'(';
        out += NombresCamposIndice.value(0);
        out += OperadorContinuacion(0, op);
        out += QLatin1String("= ");
        out += literales.value(0);
        out += u')';
    } else if (k <= 0) {
        out += QLatin1String("(1=2)");
    } else if (k == 1) {
        out += u'(';
        out += NombresCamposIndice.value(0);
        out += OperadorContinuacion(0, op);
        out += literales.value(0);
        out += u')';
    } else {
        out += u'(';
        AgregarIgualdades(out, NombresCamposIndice, literales, k - 1);
        out += NombresCamposIndice.value(k - 1);
        out += OperadorContinuacion(k - 1, op);
        // Only the term holding the full key takes the "=". If the shorter terms took it too, A >=
        // 1 would let in (1, 1), which lies before (1, 2). On a descending column the operator is
        // already turned round, so this writes "<=".
        if (k == total) out += QLatin1String("= ");
        out += literales.value(k - 1);
        out += QLatin1String(") OR ");
        AgregarDesdeClave(out, k - 1, total, literales, modo);
    }
    out += u')';
}

QString TKRMTable::CondicionIgualdadClave(const QStringList &valores) const
{
    // The returned text already begins with WHERE, so it must not be placed after another one.
    // Without values it is empty.
    if (valores.isEmpty()) return QString();
    QString out;
    AgregarIgualdadValores(out, int(valores.size()), valores);
    return out;
}

void TKRMTable::AgregarIgualdadClave(QString &out, int m, const QStringList &literales) const
{
    AgregarIgualdadesClave(out, NombresCamposIndice, m,
                           [&](QString &texto, int i) { texto += literales.value(i); });
}

void TKRMTable::AgregarIgualdadValores(QString &out, int m, const QStringList &valores) const
{
    // Writes each literal straight into the statement, with no list in between, for callers that
    // have no literals prepared.
    AgregarIgualdadesClave(out, NombresCamposIndice, m, [&](QString &texto, int i) {
        AgregarValorSQL(texto, valores.value(i), TiposCamposIndice.value(i), NombresCamposIndice.value(i));
    });
}

// Gives the bare condition, without WHERE or a leading AND, and empty when nothing restricts the
// table. Each part keeps its own parentheses, so an OR inside a filter cannot reach beyond it. The
// range holds even when the table is not filtered; the filters count only while it is.
// fFiltroCalculado is not written here: it acts through RazonTablaCompleta, by making the table be
// read whole.
QString TKRMTable::CalculaRangoFiltro() const
{
    QString resultado, separador;
    if (!fRange.isEmpty()) {
        resultado = u'(' + fRange + u')';
        separador = QStringLiteral(" AND ");
    }
    if (TDataSet::Filtered()) {
        if (!fFilter.isEmpty()) {
            resultado += separador + u'(' + fFilter + u')';
            separador = QStringLiteral(" AND ");
        }
        if (!fFiltroWHERE.isEmpty()) {
            resultado += separador + u'(' + fFiltroWHERE + u')';
            separador = QStringLiteral("AND");
        }
        if (!fFiltroUsuario.isEmpty()) resultado += separador + u'(' + fFiltroUsuario + u')';
    }
    return resultado;
}

// ---------------------------------------------------------------- the statement

QString TKRMTable::ConstruyeSentenciaSQL(const QString &modo, const QStringList &valores, const QString &bloque)
{
    // Besides returning the text this changes fNumRegistrosBloque, which Bof, Eof and the moves
    // read to know whether the table is whole. Callers that only ask a question, such as
    // SondaVacia and BloqueContieneRegistroActual, save it before and put it back after.
    return ConstruyeSentencia(modo, valores, bloque, QString());
}

QString TKRMTable::SentenciaFindKeyConExtremos(const QStringList &valores)
{
    // Whether a row of the range and filters lies before, and after, the key: what the
    // statements of one row before and after the found record would tell, in the same
    // statement. Each is the first row's 1 of the "prior" or "next" window of one row (its
    // key condition and ordering), or null when there is none: as a scalar subquery (not an
    // EXISTS, whose ordering engines drop) the server walks the key's index from the key,
    // whatever share of the table the condition takes.
    const int k = int(NombresCamposIndice.size());
    // Converted once and used three times: in the two subqueries and in the key condition of the
    // main statement.
    const QStringList literales = LiteralesClave(k, valores);
    const QString W = CalculaRangoFiltro();
    QString extra;
    qsizetype largo = 0;
    // Estimates the length to avoid growing the text; a wrong estimate costs only a reallocation.
    // In a condition over k columns the first name appears in k terms and the last in one, (k + 1)
    // / 2 on average: for k = 3, 3 + 2 + 1 = 6 comparisons.
    for (int i = 0; i < k; ++i) largo += 2 * (NombresCamposIndice[i].size() + literales[i].size()) + 16;
    extra.reserve(2 * (96 + fTableName.size() + W.size() + largo * (k + 1) / 2));
    const auto fila = [&](const QString &op, const QString &direccion, QLatin1String nombre) {
        extra += QLatin1String(", (SELECT TOP 1 1 FROM ");
        extra += fTableName;
        extra += QLatin1String(" WHERE ");
        // The comparison is strict, so the row with the key itself does not count as one before or
        // after it.
        AgregarContinuacion(extra, k, literales, op);
        if (!W.isEmpty()) {
            extra += QLatin1String(" AND ");
            extra += W;
        }
        extra += QLatin1String(" ORDER BY ");
        AgregarOrdenacion(extra, direccion);
        extra += QLatin1String(") AS ");
        extra += nombre;
    };
    // The order of these two calls matters: FindKeyInterno reads the columns by position, the last
    // but one as rows before and the last as rows after.
    fila(QStringLiteral("<"), QStringLiteral("DESC"), QLatin1String("KRMFilasAntes"));
    fila(QStringLiteral(">"), QStringLiteral("ASC"), QLatin1String("KRMFilasDespues"));
    // The extra columns go after the field list, which keeps them last in the result.
    return ConstruyeSentencia(QStringLiteral("findkey"), valores, QString(), extra, &literales);
}

QString TKRMTable::ConstruyeSentencia(const QString &modo, const QStringList &valores, const QString &bloque,
                                      const QString &extra, const QStringList *literales)
{
    const Modo tipo = ModoDe(modo);
    // The key is read late, by the first statement that needs it. If that fails the user sees the
    // message and the work goes on without a key: orderings use the first column and continuation
    // conditions match no row.
    if (NombresCamposIndice.isEmpty()) {
        try {
            NombresCamposIndice = CargarCamposIndice(fTableName, fIndexName);
        } catch (const std::exception &e) {
            generuti::MostrarMensajeSimple(ExceptionMessage(e));
        }
    }
    const QString W = CalculaRangoFiltro();

    // The order of these cases is the rule. An explicit block goes before the reasons for a whole
    // table, so a probe asking for "1" gets one row even when the table is read whole; only
    // Mostrar0Percent overrides it. In a mode that is not recognised, with none of the first three
    // cases, the previous size stays.
    if (Mostrar0Percent) fNumRegistrosBloque = QStringLiteral("0 PERCENT");
    else if (!bloque.isEmpty()) fNumRegistrosBloque = bloque;
    else if (RazonTablaCompleta(modo)) fNumRegistrosBloque = QStringLiteral("100 PERCENT");
    else if (tipo == Modo::Range || tipo == Modo::Findkey || tipo == Modo::First
             || tipo == Modo::Last)
        fNumRegistrosBloque = NumRegistrosBloqueInicial;
    else if (tipo == Modo::Next || tipo == Modo::Prior || tipo == Modo::Findnearest)
        fNumRegistrosBloque = QStringLiteral("1000");

    const QString C = ListaCampos();
    const QString &T = fTableName;
    const QString &n = fNumRegistrosBloque;
    const int k = int(NombresCamposIndice.size());
    static const QString kAsc = QStringLiteral("ASC");
    static const QString kDesc = QStringLiteral("DESC");
    // Each statement is written into one text, the orderings only by those that use them.
    QString out;
    out.reserve(192 + C.size() + extra.size() + T.size() + W.size() + 24 * k);
    // Adds the range and filters if there are any. The separator is " WHERE " in statements with
    // no condition yet and AND in those that already have one.
    const auto condicionW = [&](QLatin1String separador) {
        if (W.isEmpty()) return;
        out += separador;
        out += W;
    };
    // Both modes write the same text: the range is already inside W, through fRange. They differ
    // in the block size, since a table with a master is read whole for "range".
    if (tipo == Modo::First || tipo == Modo::Range) {
        out += QLatin1String("SELECT TOP ") % n % u' ' % C % extra % QLatin1String(" FROM ") % T;
        condicionW(QLatin1String(" WHERE "));
        out += QLatin1String(" ORDER BY ");
        AgregarOrdenacion(out, kAsc);
        return out;
    }
    // TOP takes rows from the start of an ordering, so the inner query orders backwards to reach
    // the end and the outer one restores the order. With keys 1 to 10 and a block of 3, the inner
    // query gives 10, 9, 8 and the outer 8, 9, 10.
    if (tipo == Modo::Last) {
        out += QLatin1String("SELECT ") % C % extra % QLatin1String(" FROM (SELECT TOP ") % n % u' ' % C
            % QLatin1String("      FROM ") % T;
        condicionW(QLatin1String(" WHERE "));
        out += QLatin1String("      ORDER BY ");
        AgregarOrdenacion(out, kDesc);
        out += QLatin1String(") AS C ORDER BY ");
        AgregarOrdenacion(out, kAsc);
        return out;
    }
    if (tipo == Modo::Next) {
        out += QLatin1String("SELECT TOP ") % n % u' ' % C % extra % QLatin1String(" FROM ") % T
            % QLatin1String(" WHERE ");
        // Strictly after the key, so the row the window continues from is not read again.
        AgregarContinuacion(out, k, LiteralesClave(k, valores), QStringLiteral(">"));
        condicionW(QLatin1String("         AND "));
        out += QLatin1String(" ORDER BY ");
        AgregarOrdenacion(out, kAsc);
        return out;
    }
    // The inner ordering must run backwards to get the rows nearest the key. Before key 8, with
    // keys 1 to 10 and a block of 3, it takes 7, 6, 5 and the outer query returns 5, 6, 7; ordered
    // upwards, TOP would have taken 1, 2, 3.
    if (tipo == Modo::Prior) {
        out += QLatin1String("SELECT ") % C % extra % QLatin1String(" FROM (SELECT TOP ") % n % u' ' % C
            % QLatin1String("      FROM ") % T % QLatin1String("      WHERE ");
        AgregarContinuacion(out, k, LiteralesClave(k, valores), QStringLiteral("<"));
        condicionW(QLatin1String("           AND "));
        out += QLatin1String("      ORDER BY ");
        AgregarOrdenacion(out, kDesc);
        out += QLatin1String(") AS C ORDER BY ");
        AgregarOrdenacion(out, kAsc);
        return out;
    }
    // Starts at the key and goes on with the rows after it, which fill the window. If the key does
    // not exist the first row has a later one, so FindKeyInterno compares that row with the key
    // asked for before accepting the rows.
    if ((tipo == Modo::Findkey && fMyDataSource) || tipo == Modo::Findnearest) {
        const int m = int(valores.size());
        out += QLatin1String("SELECT TOP ") % n % u' ' % C % extra % QLatin1String(" FROM ") % T
            % QLatin1String(" WHERE ");
        // The number of values is passed both as k and as total, so the longest term is the one
        // that includes equality. A key given in part compares just its leading columns.
        AgregarDesdeClave(out, m, m,
                          literales && literales->size() >= std::max(m, 1) ? *literales
                                                                           : LiteralesClave(std::max(m, 1), valores),
                          QStringLiteral("Desde"));
        condicionW(QLatin1String("         AND "));
        out += QLatin1String(" ORDER BY ");
        AgregarOrdenacion(out, kAsc);
        return out;
    }
    // Reached only without a data source. It has neither TOP nor a key condition: the values are
    // not used and the range and filters alone restrict the rows.
    if (tipo == Modo::Findkey && EsTablaLookup()) {
        out += QLatin1String("SELECT ") % C % extra % QLatin1String(" FROM ") % T;
        condicionW(QLatin1String("   WHERE "));
        out += QLatin1String(" ORDER BY ");
        AgregarOrdenacion(out, kAsc);
        return out;
    }
    // With no data source to show neighbouring rows, only those equal to the given values are
    // asked for, so there is no TOP and no ordering.
    if (tipo == Modo::Findkey) {
        const int m = int(valores.size());
        out += QLatin1String("SELECT ") % C % extra % QLatin1String(" FROM ") % T % u' ';
        // This writes the WHERE itself, which is why the range and filters follow with AND.
        if (literales && literales->size() >= m) AgregarIgualdadClave(out, m, *literales);
        else AgregarIgualdadValores(out, m, valores);
        condicionW(QLatin1String("         AND "));
        return out;
    }
    // A mode that is not recognised gives an empty text, which the caller must not run as a
    // statement.
    return QString();
}
