/*
 * Answers SQL scalar functions that split a text, look up a value in name=value text, give the
 * zero date, and find the series of a number and the fiscal year of a date. The call... wrappers
 * settle NULL and missing arguments and turn Variants into plain values; the functions outside the
 * anonymous namespace do the work on those plain values. The lookups in SERIE and PARACONT run
 * through the connection's cached statements and are tried a second time when a kept statement
 * fails. registerFoundationObjects hands the wrappers to ServerObjects, once per process.
 */
#include "platform/server/sqlite/FoundationObjects.h"

#include "platform/server/ServerErrors.h"
#include "platform/server/ServerObjects.h"
#include "platform/server/SqlDateTime.h"
#include "platform/server/sqlite/ConnectionStatements.h"
#include "platform/server/sqlite/SqliteReader.h"

#include <QRegularExpression>
#include <sqlite3.h>

#include <limits>
#include <mutex>

namespace server::foundation {

namespace {

// The body of "[section]": what follows its header line, up to the next "[".
QString sectionBody(const QString &text, QString section)
{
    // The section may come with or without its brackets: "[Datos]" and "Datos" both search for
    // "[Datos]". The match is case-sensitive, unlike that of the names inside the section.
    if (section.startsWith(u'['))
        section.remove(u'[').remove(u']');
    const QString header = u'[' + section + u']';
    for (qsizetype at = text.indexOf(header); at >= 0; at = text.indexOf(header, at + 1)) {
        const bool lineStart = at == 0 || text.at(at - 1) == u'\n' || text.at(at - 1) == u'\r';
        qsizetype start = at + header.size();
        if (!lineStart)
            continue;
        if (start < text.size() && text.at(start) == u'\r')
            ++start;
        // Accepts "\r\n", "\n" or a lone "\r" after the header, and also a header that ends the
        // text, whose body is then empty.
        if (start < text.size() && text.at(start) == u'\n')
            ++start;
        else if (start < text.size() && text.at(start - 1) != u'\r')
            continue; // the header is not alone on its line
        const qsizetype end = text.indexOf(u'[', start);
        return end < 0 ? text.mid(start) : text.mid(start, end - start);
    }
    return QString();
}

// `ok` is false only for NULL or empty. A text that is not a whole number sets it false in
// toLongLong, so it is set back to true before Variant's own conversion decides the number.
qint64 toInteger(const Variant &v, bool *ok)
{
    *ok = !v.isNullOrEmpty();
    if (v.isText()) {
        const qint64 n = v.toString().trimmed().toLongLong(ok);
        if (*ok)
            return n;
        *ok = true;
    }
    return v.toInt64();
}

// QList::value gives a default Variant for a missing argument, so a short list needs no check of
// its own here.
Variant callGetToken(const QList<Variant> &args)
{
    bool ok = false;
    const qint64 index = toInteger(args.value(0), &ok);
    if (!ok || args.value(1).isNullOrEmpty())
        return Variant::null();
    const Variant separator = args.value(2);
    return Variant(getToken(index, args.value(1).toString(),
                            separator.isNullOrEmpty() ? QString() : separator.toString()));
}

Variant callGetValorLista(const QList<Variant> &args)
{
    // The function is registered with an open argument count, so the lower bound is checked here.
    if (args.size() < 2)
        throw ServerError(174, QStringLiteral("The fnPralix_GetValorLista function requires 2 to 4 arguments."));
    const Variant defaultValue = args.value(2);
    if (args.value(1).isNullOrEmpty())
        return defaultValue.isEmpty() ? Variant::null() : defaultValue;
    const QString text = args.value(0).isNullOrEmpty() ? QString() : args.value(0).toString();
    // The default passed down is empty on purpose: an empty result then means "not found or
    // blank", and the caller's default can be returned as the Variant it came as.
    const QString value = getValorLista(text, args.value(1).toString(), QString(),
                                        args.value(3).isNullOrEmpty() ? QString() : args.value(3).toString());
    if (value.isEmpty())
        return defaultValue.isEmpty() ? Variant(QString()) : defaultValue;
    return Variant(value);
}

Variant callMinDateTime(const QList<Variant> &)
{
    return Variant::fromDateTime(0.0);
}

// A NULL function becomes an empty text, which matches only the series whose own Funcion is blank.
Variant callGetSerie(sqlite3 *db, const QList<Variant> &args)
{
    bool ok = false;
    const qint64 number = toInteger(args.value(0), &ok);
    if (!ok)
        return Variant::null();
    const QString function = args.value(1).isNullOrEmpty() ? QString() : args.value(1).toString();
    return Variant(getSerie(db, number, function));
}

// The argument as a date: a date value, a number of days, or a text in the kernel's SQL date
// format (month first) or any other form DATETIME reads.
bool foundationDateArgument(const Variant &v, dates::DateTime *dt)
{
    if (v.isNullOrEmpty()) return false;
    if (v.isText()) return dates::fromText(v.toString().trimmed(), dates::Order::MDY, dt);
    *dt = dates::fromTDateTime(v.isDateTime() ? v.toDateTime() : v.toDouble());
    return true;
}

Variant callGetEjercicio(sqlite3 *db, const QList<Variant> &args)
{
    dates::DateTime dt;
    if (!foundationDateArgument(args.value(0), &dt)) return Variant::null();
    // Called once for every document a run checks: the statement is prepared once per
    // connection and reset after each call; a kept statement that fails (PARACONT dropped or
    // remade since) is prepared again, so that the answer is the one of a fresh statement.
    // Without the table or its row the year starts in January.
    int firstMonth = 1;
    for (int intento = 0;; ++intento) {
        sqlite::CachedStatement stmt(db, "SELECT MesInicioEjercicio FROM PARACONT");
        if (!stmt.handle())
            break;
        const int rc = sqlite3_step(stmt.handle());
        // Only the first row counts. A NULL month reads as 0, which fiscalYear takes as January.
        if (rc == SQLITE_ROW)
            firstMonth = sqlite3_column_int(stmt.handle(), 0);
        if (rc == SQLITE_ROW || rc == SQLITE_DONE || !stmt.kept() || intento > 0)
            break;
        stmt.forget();
    }
    return Variant(qint64(fiscalYear(dates::part(dates::Part::Year, dt), dates::part(dates::Part::Month, dt), firstMonth)));
}

} // namespace

// A fiscal year is named after the calendar year it starts in: with firstMonth 4, March 2024 gives
// 2023 and April 2024 gives 2024. A first month outside 1 to 12 counts as January, so the year
// stays as it is.
int fiscalYear(int year, int month, int firstMonth)
{
    if (firstMonth < 1 || firstMonth > 12) firstMonth = 1;
    return month >= firstMonth ? year : year - 1;
}

// The index counts from 0 and empty parts keep their place: in "a||c" index 1 is empty and index 2
// is "c". An index out of range gives an empty string, not an error.
QString getToken(qint64 index, const QString &text, const QString &separator)
{
    const QString sep = separator.isEmpty() ? QStringLiteral("|") : separator;
    const QStringList parts = text.split(sep);
    if (index < 0 || index >= parts.size())
        return QString();
    return parts.at(qsizetype(index));
}

QString getValorLista(const QString &text, const QString &name, const QString &defaultValue,
                      const QString &section)
{
    // Without a section the whole text is searched, across its headers; a section that is not
    // found leaves an empty body and so the default.
    const QString body = section.isEmpty() ? text : sectionBody(text, section);
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    const QString wanted = name.trimmed();
    for (const QString &line : body.split(lineBreak)) {
        // The first "=" divides the line, so "A=b=c" gives "b=c" for A. Lines without "=" or with
        // nothing before it are skipped.
        const qsizetype eq = line.indexOf(u'=');
        if (eq <= 0)
            continue;
        // The first line with the name decides, even when its value is blank. The name is trimmed,
        // the value is returned with its spaces.
        if (line.left(eq).trimmed().compare(wanted, Qt::CaseInsensitive) == 0) {
            const QString value = line.mid(eq + 1);
            return value.isEmpty() ? defaultValue : value;
        }
    }
    return defaultValue;
}

// A series covers the numbers of `digits` digits that begin with its code: code 12 with 5 digits
// covers 12000 to 12999.
void serieRange(qint64 code, int digits, qint64 *lowest, qint64 *highest)
{
    const QString c = QString::number(code);
    // With no digits left to fill, the series is its code alone. The limit of 18 keeps both ends
    // within qint64, which cannot hold every number of 19 digits.
    if (digits <= c.size() || digits > 18) {
        *lowest = *highest = code;
        return;
    }
    *lowest = (c + QString(digits - c.size(), u'0')).toLongLong();
    *highest = (c + QString(digits - c.size(), u'9')).toLongLong();
}

// A blank kind accepts any function. Otherwise the function must equal the kind or continue it
// after a space, ignoring case: kind "FV" accepts "fv" and "FV 2" but not "FVX".
bool serieOfKind(const QString &function, const QString &kind)
{
    const QString k = kind.trimmed();
    if (k.isEmpty())
        return true;
    const QString f = function.trimmed();
    return f.compare(k, Qt::CaseInsensitive) == 0
        || (f.size() > k.size() && f.at(k.size()) == u' ' && f.left(k.size()).compare(k, Qt::CaseInsensitive) == 0);
}

// Gives 0 when no series holds the number. Unlike PARACONT in callGetEjercicio, a SERIE that
// cannot be read at prepare time is an error.
qint64 getSerie(sqlite3 *db, qint64 number, const QString &function)
{
    // Called once for every document a run checks: the statement is prepared once per
    // connection and reset after each call. A kept statement that fails (SERIE dropped since)
    // is prepared again, so that the answer is the one of a fresh statement.
    const char *sql = "SELECT Codigo, NumeroDigitos, Funcion FROM SERIE";
    for (int intento = 0;; ++intento) {
        sqlite::CachedStatement stmt(db, sql);
        if (!stmt.handle())
            throw errors::invalidObject(QStringLiteral("SERIE"));
        // The most specific series (longest code) wins where ranges overlap, then the lowest code.
        qint64 best = 0;
        // Set anew on each attempt, so rows read before a failure don't weigh in the second scan;
        // -1 lets the first matching series win.
        int bestLength = -1;
        int rc = SQLITE_ROW;
        while ((rc = sqlite3_step(stmt.handle())) == SQLITE_ROW) {
            const qint64 code = sqlite3_column_int64(stmt.handle(), 0);
            const int digits = sqlite3_column_int(stmt.handle(), 1);
            const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt.handle(), 2));
            if (!serieOfKind(text ? QString::fromUtf8(text) : QString(), function))
                continue;
            qint64 lowest = 0;
            qint64 highest = 0;
            serieRange(code, digits, &lowest, &highest);
            if (number < lowest || number > highest)
                continue;
            const int length = int(QString::number(code).size());
            // For 12345, with codes 1 and 12 both of 5 digits, the ranges 10000-19999 and
            // 12000-12999 both match and 12 wins by its longer code.
            if (length > bestLength || (length == bestLength && code < best)) {
                best = code;
                bestLength = length;
            }
        }
        if (rc == SQLITE_DONE || !stmt.kept() || intento > 0)
            return best;
        stmt.forget();
    }
}

} // namespace server::foundation

namespace server {

void registerFoundationObjects()
{
    static std::once_flag once;
    std::call_once(once, [] { foundation::registerAll(); });
}

} // namespace server

namespace server::foundation {

void registerAll()
{
    ServerObjects &objects = ServerObjects::instance();
    ScalarFunction token;
    token.name = QStringLiteral("fnPralix_GetToken");
    token.argumentCount = 3;
    token.returnType = SqlType::VarChar;
    token.call = foundation::callGetToken;
    objects.addFunction(token);

    ScalarFunction lista;
    lista.name = QStringLiteral("fnPralix_GetValorLista");
    // -1 leaves the count open; callGetValorLista rejects fewer than two arguments itself.
    lista.argumentCount = -1;
    lista.returnType = SqlType::VarChar;
    lista.call = foundation::callGetValorLista;
    objects.addFunction(lista);

    ScalarFunction minDate;
    minDate.name = QStringLiteral("fnPralix_MinDATETIME");
    minDate.argumentCount = 0;
    minDate.returnType = SqlType::DateTime;
    minDate.call = foundation::callMinDateTime;
    objects.addFunction(minDate);

    ScalarFunction serie;
    serie.name = QStringLiteral("fnPralix_GetSerie");
    serie.argumentCount = 2;
    serie.returnType = SqlType::Int;
    serie.callWithDatabase = objects::onSqlite(foundation::callGetSerie);
    // The answer depends on the rows of SERIE, not on the arguments alone, so it must not be taken
    // as constant for equal arguments; the same holds for PARACONT below.
    serie.deterministic = false;
    objects.addFunction(serie);

    ScalarFunction ejercicio;
    ejercicio.name = QStringLiteral("fnPralix_GetEjercicio");
    ejercicio.argumentCount = 1;
    ejercicio.returnType = SqlType::Int;
    ejercicio.callWithDatabase = objects::onSqlite(foundation::callGetEjercicio);
    ejercicio.deterministic = false;
    objects.addFunction(ejercicio);
}

} // namespace server::foundation
