// The totals of a customer order or offer.
#include "platform/server/sqlite/SalesTotals.h"

#include "platform/server/engine/EngineReader.h"
#include "platform/server/engine/EngineStatement.h"
#include "platform/server/engine/EngineError.h"
#include "platform/server/sqlite/ConnectionStatements.h"
#include "platform/server/sqlite/PurchasingObjects.h"
#include "platform/server/sqlite/SqliteReader.h"

#include <QHash>
#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <optional>
#include <cmath>
#include <initializer_list>
#include <string>

namespace server::sales {

namespace {

// The rows read by one statement, one after another in one array (no allocation per row).
class Rows
{
public:
    explicit Rows(int width) : m_width(width) {}
    // Rows are counted by dividing the flat array by the width, so the width must not be 0 and
    // values must be appended in whole rows. With width 6, 18 values are 3 rows.
    qsizetype size() const { return m_values.size() / m_width; }
    bool isEmpty() const { return m_values.isEmpty(); }
    // The pointer leads into the shared array: columns are reached as r[0] to r[width - 1], and it
    // holds only until the next append, which may move the array.
    const Variant *operator[](qsizetype row) const { return m_values.data() + row * m_width; }
    void append(Variant &&v) { m_values.append(std::move(v)); }

private:
    int m_width;
    QVarLengthArray<Variant, 64> m_values;
};

// The rows of `sql` with `args` bound in order, each column read as `types` says; nothing when
// the statement cannot run (a table or column the company does not have).
std::optional<Rows> tryRead(EngineReader &reader, const QString &sql, std::initializer_list<qint64> args,
                            std::initializer_list<SqlType> types)
{
    Rows out(int(types.size()));
    try {
        EngineStatement &st = reader.prepare(sql);
        // The statement is reset before binding, so that it starts from its first row whatever an
        // earlier use left behind, and again after the last row.
        st.reset();
        int i = 0;
        for (qint64 a : args) st.bindInteger(++i, a);
        while (st.next()) {
            int c = 0;
            for (SqlType type : types) out.append(st.value(c++, ColumnReading{type, -1}));
        }
        st.reset();
    } catch (const EngineError &) {
        // Rows gathered before the error are dropped with it. A caller therefore gets either the
        // complete result or nothing, and can tell a failed statement from one that found no rows.
        return std::nullopt;
    }
    return out;
}

Rows read(EngineReader &reader, const QString &sql, std::initializer_list<qint64> args, std::initializer_list<SqlType> types)
{
    // Here a statement that cannot run counts as one without rows. Callers that must tell the two
    // apart use tryRead.
    std::optional<Rows> r = tryRead(reader, sql, args, types);
    return r ? std::move(*r) : Rows(int(types.size()));
}

double num(const Variant &v)
{
    return v.isNullOrEmpty() ? 0.0 : v.toDouble();
}

QString txt(const Variant &v)
{
    return v.isNullOrEmpty() ? QString() : v.toString().trimmed();
}

bool same(const QString &a, const char *b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// What a stored value of each exact-decimal column of the table is divided by (the
// connection's factors, read once per table and schema); the other columns count 1.
class Factors
{
public:
    // The cast is unchecked: the reader must be a SqliteReader, because the factors belong to its
    // connection handle.
    Factors(EngineReader &reader, const char *table)
        : m_factors(purchasing::columnFactors(static_cast<SqliteReader &>(reader).handle(), table))
    {
    }
    // Without scaled columns (the usual case) no name is looked up.
    double factor(const char *column) const
    {
        // The factors are looked up by lower-case column name. With a factor of 100, a stored 1234
        // is read as 12.34; a column that is not listed is divided by 1.
        return m_factors->isEmpty() ? 1.0 : m_factors->value(QString::fromLatin1(column).toLower(), 1.0);
    }
    double value(const char *column, const Variant &v) const { return num(v) / factor(column); }

private:
    std::shared_ptr<const QHash<QString, double>> m_factors;
};

// iva and rgo are percentages and together form the key of the group; base is the amount they
// apply to. groupOf fills the members by position, so their order matters.
struct Group
{
    double iva = 0, rgo = 0, base = 0;
};

// The sales parameters of PARAGENE; all empty without it.
struct Parameters
{
    // Empty texts select the defaults of computeSalesTotals: discounts in cascade, freight added
    // after them, the financing surcharge kept out of the base, and conversion by multiplying.
    QString dtosCascada, ivaRgo, incluirPortes, invertido;
    qint64 monedaBase = 0;
};

// What the totals read from rows of the small tables, kept on the connection between calls
// while no row of its database can have changed (the function runs once per row of a
// statement).
struct RowsRead
{
    // The optional separates "not read yet" from "read and empty", so a company without PARAGENE
    // is not queried again while this entry is kept.
    std::optional<Parameters> parameters;
    QHash<qint64, int> decimals; // by currency
};

std::shared_ptr<RowsRead> rowsRead(EngineReader &reader)
{
    return sqlite::RowData<RowsRead>(static_cast<SqliteReader &>(reader).handle(), "sales.rowsRead");
}

int decimalsOf(EngineReader &reader, RowsRead &kept, qint64 currency)
{
    auto it = kept.decimals.constFind(currency);
    if (it == kept.decimals.constEnd()) {
        const Rows r = read(reader, QStringLiteral("SELECT Decimales FROM MONEDA WHERE Codigo = ?1"), {currency}, {SqlType::Int});
        // An unknown currency, or one whose Decimales is null, is remembered with 2 decimals like
        // a found one, so the failed lookup is not repeated for each document.
        it = kept.decimals.insert(currency, r.isEmpty() || r[0][0].isNullOrEmpty() ? 2 : int(num(r[0][0])));
    }
    return *it;
}

// The reference points into kept, so the caller must hold that object for as long as it uses the
// parameters.
const Parameters &parameters(EngineReader &reader, RowsRead &kept)
{
    if (kept.parameters) return *kept.parameters;
    Parameters p;
    const Rows r = read(reader,
                              QStringLiteral("SELECT DtosCascadaVenta, IVARgoFinanciacionVenta, IncluirPortesEnDtosVenta, "
                                             "TipoCambioInvertido, CodigoMonedaBase FROM PARAGENE"),
                              {}, {SqlType::VarChar, SqlType::VarChar, SqlType::VarChar, SqlType::VarChar, SqlType::Int});
    if (!r.isEmpty()) {
        p.dtosCascada = txt(r[0][0]);
        p.ivaRgo = txt(r[0][1]);
        p.incluirPortes = txt(r[0][2]);
        p.invertido = txt(r[0][3]);
        p.monedaBase = qint64(num(r[0][4]));
    }
    kept.parameters = p;
    return *kept.parameters;
}

Group &groupOf(QList<Group> &groups, double iva, double rgo)
{
    // The rates are compared exactly: equal stored values divided by the same factor give
    // identical doubles. A linear search is enough for the few pairs of a document, and it keeps
    // the order in which they first appeared. The returned reference must be used before the next
    // call, since an append may move the list.
    for (Group &g : groups)
        if (g.iva == iva && g.rgo == rgo) return g;
    groups.append(Group{iva, rgo, 0});
    return groups.last();
}

} // namespace

namespace {

// The texts of the statements on one kind of document, built once per kind.
struct DocumentStatements
{
    QString header, lines, linesWithoutArticles;
};

DocumentStatements buildStatements(SalesDocument kind)
{
    const bool order = kind == SalesDocument::Order;
    const bool note = kind == SalesDocument::DeliveryNote;
    const QString header = order ? QStringLiteral("PEDIDO") : note ? QStringLiteral("ALBARAN") : QStringLiteral("OFERTA");
    const QString lines = order ? QStringLiteral("LPEDIDO") : note ? QStringLiteral("LALBARAN") : QStringLiteral("LOFERTA");
    const QString key = order ? QStringLiteral("NumeroRegistro") : note ? QStringLiteral("NumeroAlbaran") : QStringLiteral("NumeroOferta");
    // Delivery-note lines have no state: none of them is cancelled.
    const QString estado = note ? QStringLiteral("NULL") : QStringLiteral("L.Estado");
    DocumentStatements s;
    // computeSalesTotals reads these columns by position, from c[0] for Cambio to c[9] for
    // PorcentajeRgoPortes. A change of order here must be made there too, in the list of types as
    // well.
    s.header = QStringLiteral("SELECT Cambio, CodigoMoneda, DtoComercial, DtoEspecial, DtoPPago, RgoFinanciacion, "
                              "TipoPortes, ImportePortes, PorcentajeIVAPortes, PorcentajeRgoPortes FROM %1 WHERE %2 = ?1")
                   .arg(header, key);
    // The LEFT JOIN keeps lines whose article is not found; their mass is null and counts 0. The
    // order by Linea decides the order of the groups, and so which number each VAT pair gets in
    // the result.
    s.lines = QStringLiteral("SELECT L.Importe, L.PorcentajeIVA, L.PorcentajeRgo, %3, L.Cantidad, A.MasaNeta "
                             "FROM %1 L LEFT JOIN ARTICULO A ON A.Codigo = L.CodigoArticulo WHERE L.%2 = ?1 ORDER BY L.Linea")
                  .arg(lines, key, estado);
    // The constant 0 stands in the place of the mass, so both line statements give the same six
    // columns and share one list of types.
    s.linesWithoutArticles = QStringLiteral("SELECT L.Importe, L.PorcentajeIVA, L.PorcentajeRgo, %3, L.Cantidad, 0 FROM %1 L "
                                            "WHERE L.%2 = ?1 ORDER BY L.Linea")
                                 .arg(lines, key, estado);
    return s;
}

const DocumentStatements &statementsOf(SalesDocument kind)
{
    // The texts are built at the first call and then shared. The order of this array must match
    // the indexes returned by the switch below.
    static const DocumentStatements built[] = {buildStatements(SalesDocument::Order), buildStatements(SalesDocument::Offer),
                                               buildStatements(SalesDocument::DeliveryNote)};
    switch (kind) {
    case SalesDocument::Order: return built[0];
    case SalesDocument::Offer: return built[1];
    case SalesDocument::DeliveryNote: break;
    }
    return built[2];
}

} // namespace

SalesTotals computeSalesTotals(EngineReader &reader, SalesDocument kind, qint64 document, const QString &options)
{
    SalesTotals t;
    const bool order = kind == SalesDocument::Order;
    const bool note = kind == SalesDocument::DeliveryNote;
    const DocumentStatements &sql = statementsOf(kind);
    const Rows h = read(reader, sql.header, {document},
                              {SqlType::Float, SqlType::Int, SqlType::Float, SqlType::Float, SqlType::Float, SqlType::Float,
                               SqlType::VarChar, SqlType::Float, SqlType::Float, SqlType::Float});
    // Without a header row the lines are not read at all, and the caller gets totals that are
    // still 0.
    if (h.isEmpty()) return t;
    const Variant *c = h[0];
    const Factors fh(reader, order ? "PEDIDO" : note ? "ALBARAN" : "OFERTA"),
        fl(reader, order ? "LPEDIDO" : note ? "LALBARAN" : "LOFERTA"), fa(reader, "ARTICULO");
    const double cambio = fh.value("Cambio", c[0]), dc = fh.value("DtoComercial", c[2]), de = fh.value("DtoEspecial", c[3]);
    const double dp = fh.value("DtoPPago", c[4]), rf = fh.value("RgoFinanciacion", c[5]);
    const bool enFactura = same(txt(c[6]), "En Factura");
    const double portes = fh.value("ImportePortes", c[7]), ivaPortes = fh.value("PorcentajeIVAPortes", c[8]);
    const double rgoPortes = fh.value("PorcentajeRgoPortes", c[9]);
    // This pointer must stay alive to the end of the function, because p and the texts taken from
    // it below are references into the object it holds.
    const std::shared_ptr<RowsRead> kept = rowsRead(reader);
    const int d = decimalsOf(reader, *kept, qint64(num(c[1])));
    auto round = [d](double v) { return purchasing::roundAmount(v, d); };

    const Parameters &p = parameters(reader, *kept);
    const QString &dtosCascada = p.dtosCascada, &ivaRgo = p.ivaRgo, &incluirPortes = p.incluirPortes, &invertido = p.invertido;
    const qint64 monedaBase = p.monedaBase;

    // The option is searched for inside the text without regard to case, so several options can
    // stand together with any separator.
    const bool excluirAnulados = options.contains(QLatin1String("ExcluirAnulados"), Qt::CaseInsensitive);
    QList<Group> groups;
    // The net weight needs the articles' mass; a company without ARTICULO weighs nothing.
    const std::initializer_list<SqlType> tipos = {SqlType::Float, SqlType::Float,  SqlType::Float,
                                                  SqlType::VarChar, SqlType::Float, SqlType::Float};
    // tryRead is needed here: a document without lines gives an empty result and is final, while a
    // failed statement leads to the second one, which does not touch ARTICULO.
    std::optional<Rows> leidas = tryRead(reader, sql.lines, {document}, tipos);
    if (!leidas) leidas = tryRead(reader, sql.linesWithoutArticles, {document}, tipos);
    const Rows l = leidas ? std::move(*leidas) : Rows(int(tipos.size()));
    // The divisors once per call, not once per line.
    const double fImporte = fl.factor("Importe"), fCantidad = fl.factor("Cantidad"), fMasa = fa.factor("MasaNeta");
    const double fIVA = fl.factor("PorcentajeIVA"), fRgo = fl.factor("PorcentajeRgo");
    for (qsizetype i = 0; i < l.size(); ++i) {
        const Variant *r = l[i];
        // For a delivery note the state column is NULL, so this option skips nothing there.
        if (excluirAnulados && same(txt(r[3]), "Anulado")) continue;
        const double importe = num(r[0]) / fImporte;
        t.Subtotal += importe;
        t.PesoNeto += num(r[4]) / fCantidad * (num(r[5]) / fMasa);
        // Line amounts are summed unrounded and rounded once per group. Three lines of 0.333 give
        // 0.999 and then 1.00 at 2 decimals; rounding each line first would give 0.99.
        groupOf(groups, num(r[1]) / fIVA, num(r[2]) / fRgo).base += importe;
    }
    t.Subtotal = round(t.Subtotal);

    // Subtotal is already fixed at this point, so freight never enters it. If no line has the
    // freight's rates, a new group is opened at the end of the list.
    if (enFactura && same(incluirPortes, "SI")) groupOf(groups, ivaPortes, rgoPortes).base += portes;
    const bool cascada = !same(dtosCascada, "NO");
    // Take a base of 200 with discounts of 10, 5 and 2 percent. In cascade they are 20, then 5% of
    // 180 = 9, then 2% of 171 = 3.42, leaving 167.58. Without cascade each is taken on 200: 20, 10
    // and 4, leaving 166. Every step is rounded before the next uses it.
    for (Group &g : groups) {
        g.base = round(g.base);
        const double comercial = round(dc * g.base / 100);
        const double especial = round(de * (cascada ? g.base - comercial : g.base) / 100);
        const double ppago = round(dp * (cascada ? g.base - comercial - especial : g.base) / 100);
        g.base = round(g.base - comercial - especial - ppago);
        t.ImporteDtoComercial += comercial;
        t.ImporteDtoEspecial += especial;
        t.ImporteDtoPPago += ppago;
    }
    // This condition excludes the one before the discounts, so freight is added at most once. Here
    // it joins after the loop and escapes the discounts.
    if (enFactura && (incluirPortes.isEmpty() || same(incluirPortes, "NO"))) {
        Group &g = groupOf(groups, ivaPortes, rgoPortes);
        g.base = round(g.base + portes);
    }
    // With a base of 167.58, a surcharge of 1% and VAT of 21%, the surcharge is 1.68. Inside the
    // base it gives 169.26, VAT 35.54 and a total of 204.80. Outside, VAT is taken on 167.58 =
    // 35.19, and the 1.68 is added at the end: 204.45.
    const bool rgoEnBase = same(ivaRgo, "SI");
    for (qsizetype i = 0; i < groups.size(); ++i) {
        Group &g = groups[i];
        const double rgo = round(rf * g.base / 100);
        t.ImporteRgoFinanciacion += rgo;
        if (rgoEnBase) g.base = round(g.base + rgo);
        const double importeIva = round(g.base * g.iva / 100);
        const double importeRgo = round(g.base * g.rgo / 100);
        t.BaseImponible += g.base;
        t.Impuestos += importeIva + importeRgo;
        // The result has ten slots per array. The sums above this test are taken for each group,
        // whether or not it has a slot.
        if (i < 10) {
            t.BaseImponibleIVA[i] = g.base;
            t.PorcentajeIVA[i] = g.iva;
            t.ImporteIVA[i] = importeIva;
            t.PorcentajeRgo[i] = g.rgo;
            t.ImporteRgo[i] = importeRgo;
        }
    }
    // Sums of rounded doubles can carry tiny binary remainders, so each sum is rounded again
    // before it is used or returned.
    t.ImporteDtoComercial = round(t.ImporteDtoComercial);
    t.ImporteDtoEspecial = round(t.ImporteDtoEspecial);
    t.ImporteDtoPPago = round(t.ImporteDtoPPago);
    t.ImporteRgoFinanciacion = round(t.ImporteRgoFinanciacion);
    t.BaseImponible = round(t.BaseImponible);
    t.Impuestos = round(t.Impuestos);
    // The surcharge is added only when it is not already part of the bases; otherwise it would
    // count twice.
    t.Total = round(t.BaseImponible + t.Impuestos + (rgoEnBase ? 0 : t.ImporteRgoFinanciacion));

    // Conversion comes last and works on the finished amounts, each on its own. The percentages
    // and the net weight are left as they are.
    if (options.contains(QLatin1String("EnMonedaBase"), Qt::CaseInsensitive)) {
        const int baseDecimals = decimalsOf(reader, *kept, monedaBase);
        const long double rate = cambio == 0 ? 1.0L : static_cast<long double>(cambio);
        const bool dividir = same(invertido, "SI");
        auto base = [&](double &v) {
            // At a rate of 1.25 an amount of 100 becomes 80 when dividing and 125 when
            // multiplying. The arithmetic runs in long double and is rounded once, to the base
            // currency's decimals.
            if (v != 0) v = purchasing::roundAmount(static_cast<double>(dividir ? v / rate : v * rate), baseDecimals);
        };
        for (double *v : {&t.ImporteDtoComercial, &t.ImporteDtoEspecial, &t.ImporteDtoPPago, &t.ImporteRgoFinanciacion, &t.Subtotal,
                          &t.BaseImponible, &t.Impuestos, &t.Total})
            base(*v);
        for (int i = 0; i < 10; ++i) {
            base(t.BaseImponibleIVA[i]);
            base(t.ImporteIVA[i]);
            base(t.ImporteRgo[i]);
        }
    }
    return t;
}

QString orderTotalsText(const SalesTotals &t)
{
    purchasing::TotalsTextWriter w;
    w.add("ImporteDtoComercial", t.ImporteDtoComercial);
    w.add("ImporteDtoEspecial", t.ImporteDtoEspecial);
    w.add("ImporteDtoPPago", t.ImporteDtoPPago);
    w.add("ImporteRgoFinanciacion", t.ImporteRgoFinanciacion);
    w.add("Subtotal", t.Subtotal);
    w.add("BaseImponible", t.BaseImponible);
    w.add("Impuestos", t.Impuestos);
    w.add("TotalPedido", t.Total);
    w.add("TotalPesoNeto", t.PesoNeto);
    // The groups' names, numbered once.
    static const auto names = [] {
        // The fifty names are built at the first call and reused, since the function may run for
        // each row of a statement.
        std::array<std::array<std::string, 5>, 10> n;
        for (int i = 0; i < 10; ++i) {
            const std::string number = std::to_string(i + 1);
            n[i] = {"BaseImponible" + number, "PorcentajeIVA" + number, "ImporteIVA" + number, "PorcentajeRgo" + number,
                    "ImporteRgo" + number};
        }
        return n;
    }();
    // Unlike the short text, this one writes the five values of group 1 together, then those of
    // group 2, up to 10. Unused groups are written as 0.
    for (int i = 0; i < 10; ++i) {
        w.add(names[i][0], t.BaseImponibleIVA[i]);
        w.add(names[i][1], t.PorcentajeIVA[i]);
        w.add(names[i][2], t.ImporteIVA[i]);
        w.add(names[i][3], t.PorcentajeRgo[i]);
        w.add(names[i][4], t.ImporteRgo[i]);
    }
    return w.text();
}

namespace {

// The 24 lines of an offer or a delivery note, the total under `totalName`.
QString shortTotalsText(const SalesTotals &t, const char *totalName)
{
    purchasing::TotalsTextWriter w;
    w.add("ImporteDtoComercial", t.ImporteDtoComercial);
    w.add("ImporteDtoEspecial", t.ImporteDtoEspecial);
    w.add("ImporteDtoPPago", t.ImporteDtoPPago);
    w.add("ImporteRgoFinanciacion", t.ImporteRgoFinanciacion);
    w.add("Subtotal", t.Subtotal);
    w.add("BaseImponible", t.BaseImponible);
    w.add("Impuestos", t.Impuestos);
    w.add(totalName, t.Total);
    // The pointers lead into t and are used only within this call. The surcharge names end in RGO
    // here but in Rgo in the order's text, so the two name lists cannot be merged.
    const struct
    {
        const char *name;
        const double *values;
    } groups[] = {{"BaseImponible", t.BaseImponibleIVA}, {"PorcentajeIVA", t.PorcentajeIVA}, {"ImporteIVA", t.ImporteIVA},
                  {"PorcentajeRGO", t.PorcentajeRgo},    {"ImporteRGO", t.ImporteRgo}};
    // The values go out name by name: BaseImponible1 to 3, then PorcentajeIVA1 to 3, and so on.
    // That makes 8 amounts, 15 group values and the weight, 24 lines in all.
    for (const auto &g : groups)
        for (int i = 0; i < 3; ++i) w.add(std::string(g.name) + std::to_string(i + 1), g.values[i]);
    w.add("TotalPesoNeto", t.PesoNeto);
    return w.text();
}

} // namespace

QString offerTotalsText(const SalesTotals &t)
{
    return shortTotalsText(t, "TotalOferta");
}

QString deliveryNoteTotalsText(const SalesTotals &t)
{
    return shortTotalsText(t, "TotalAlbaran");
}

} // namespace server::sales
