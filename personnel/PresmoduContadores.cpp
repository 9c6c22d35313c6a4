// TMDPresencia: counters of an operator's day. Presence hours inside the time bands of the
// day's schedule feed the counters of the bands' blocks; calculated counters are arithmetic
// formulas over the counter array, read strictly from left to right; conditional counters are
// comparisons joined by Y / O. A formula is evaluated here, never sent to the database, and
// never raises: what does not read is 0.
#include "personnel/Presmodu.h"

#include "genew/datos/KRMQuery.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiFechas.h"
#include "genew/rutinas/GenerutiRedondeo.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"
#include "platform/rtl/StrConvert.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Variant.h"

#include <cmath>
#include <vector>

namespace contadores {

// These signs both end a piece in ProcesarExpresion and are stripped from the operand in Operando;
// the letter x is turned into * before the pieces are read.
const QString kOperadores = QStringLiteral("+-*/");
// Hours of incidence n live at element 200 + n, so incidence 7 is element 207 and a formula can
// reach it as I7 or as C207.
constexpr int kIncidencias = 200;

// Element i of the array, 0 outside it.
double Elemento(const TMDPresencia::TArrayContadores &a, long long i)
{
    return i >= 0 && i < static_cast<long long>(a.size()) ? a[size_t(i)] : 0;
}

// Same bounds as Elemento, for code that writes: a reader can take 0 for a bad index, a writer has
// to skip it.
bool EnArray(const TMDPresencia::TArrayContadores &a, long long i)
{
    return i >= 0 && i < static_cast<long long>(a.size());
}

// Reads one piece of a formula, such as "C12+". The operator is stripped, then the text is tried
// as a plain number, as a counter (C) and as an incidence (I), both in capitals; other text gives
// 0.
double Operando(const QString &linea, const TMDPresencia::TArrayContadores &a)
{
    QString texto;
    for (QChar ch : linea)
        if (!kOperadores.contains(ch)) texto += ch;
    texto = texto.trimmed();
    double valor = 0;
    if (LeerTextoComoReal(texto, valor)) return valor;
    const bool contador = texto.startsWith(u'C'), incidencia = texto.startsWith(u'I');
    if (!contador && !incidencia) return 0;
    QString resto = texto.mid(1);
    if (contador) resto.remove(u'C');
    bool ok = false;
    const long long n = resto.toLongLong(&ok);
    if (!ok || n < 0) return 0;
    if (contador) return Elemento(a, n);
    // The limit is moved to the right side so that a huge n cannot overflow in 200 + n. With an
    // array shorter than 200 the right side is negative and the result is 0.
    return n < static_cast<long long>(a.size()) - kIncidencias ? Elemento(a, kIncidencias + n) : 0;
}

// The schedule is listed (an empty list applies to every schedule).
bool HorarioAplicable(const QString &lista, int horario)
{
    if (lista.trimmed().isEmpty()) return true;
    // Entries are compared whole, so the list "12, 15" applies to schedule 12 but not to 1.
    for (const QString &h : lista.split(u','))
        if (h.trimmed() == QString::number(horario)) return true;
    return false;
}

QString LiteralTexto(const QString &texto)
{
    // The result goes straight after an equals sign in the SQL text, so this conversion has to
    // bring any quoting with it.
    return ConvertirVariantEnTexto(Variant(texto), QString());
}

QString LiteralFecha(TDateTime t)
{
    return ConvertirVariantEnTexto(Variant::fromDateTime(t), QString());
}

} // namespace contadores

// Cuts the text after each operator, so a piece ends with the sign that joins it to the next one.
// With C1 = 3 and C2 = 4, "C1+C2x2" becomes "C1+", "C2*" and "2", and the result runs 3, 7, 14:
// multiplication has no precedence.
double TMDPresencia::ProcesarExpresion(const QString &Expresion, const TArrayContadores &ArrayContadores)
{
    using namespace contadores;
    QString partida;
    for (QChar ch : Expresion) {
        if (kOperadores.contains(ch)) partida += ch + QStringLiteral("\n");
        else if (ch == u'x') partida += QStringLiteral("*\n");
        else partida += ch;
    }
    QStringList lineas = partida.split(u'\n');
    // A formula ending in an operator leaves an empty last piece. Dropping it makes "C1*" worth C1
    // instead of C1 times 0. An empty formula keeps its single empty piece.
    if (lineas.size() > 1 && lineas.last().isEmpty()) lineas.removeLast();
    double resultado = 0;
    for (int i = 0; i < lineas.size(); ++i) {
        const double v = Operando(lineas[i], ArrayContadores);
        if (i == 0) {
            resultado = v;
            continue;
        }
        const QString &anterior = lineas[i - 1];
        // The sign to apply is the last character of the previous piece. A piece that ends in no
        // operator, as before a line break in the formula itself, matches no branch, and the value
        // after it is ignored.
        const QChar op = anterior.isEmpty() ? QChar() : anterior.back();
        // A division without a finite result leaves 0 and the reading goes on from there, so
        // "6/0+2" gives 2.
        if (op == u'+') resultado += v;
        else if (op == u'-') resultado -= v;
        else if (op == u'*') resultado *= v;
        else if (op == u'/') resultado = SustituirValorNoFinito(resultado / v, 0);
    }
    return resultado;
}

// Splits the condition at its joining word and calls itself on both halves until a single
// comparison is left, whose two sides are formulas for ProcesarExpresion. With C1 = 5 and C2 = 3,
// "C1+C2>=8" compares 8 with 8 and holds.
bool TMDPresencia::EvaluarExpresion(const QString &Expresion, const TArrayContadores &ArrayContadores)
{
    QString t = Expresion;
    t.replace(QStringLiteral("AND"), QStringLiteral("Y")).replace(QStringLiteral("OR"), QStringLiteral("O"));
    auto parte = [&t](int i, const QString &separador) { return ObtenerElemento(i, t, separador).trimmed(); };
    // Y is cut before O, so O groups tighter: "C1>0 O C2>0 Y C3>0" holds when C3 is positive and
    // at least one of C1 and C2 is too.
    if (t.contains(u'Y'))
        return EvaluarExpresion(parte(0, QStringLiteral("Y")), ArrayContadores)
               && EvaluarExpresion(parte(1, QStringLiteral("Y")), ArrayContadores);
    if (t.contains(u'O'))
        return EvaluarExpresion(parte(0, QStringLiteral("O")), ArrayContadores)
               || EvaluarExpresion(parte(1, QStringLiteral("O")), ArrayContadores);
    QString op;
    // Two-character operators are looked for first, because ">=" also contains ">" and "=" and
    // would otherwise be cut at the wrong place.
    for (const char *o : {">=", "<=", "<>"}) {
        if (t.contains(QLatin1String(o))) {
            op = QLatin1String(o);
            break;
        }
    }
    if (op.isEmpty())
        for (const char *o : {">", "<", "="})
            if (t.contains(QLatin1String(o))) op = QLatin1String(o);
    // Text without a comparison is false, so a conditional counter with an empty formula is not
    // set.
    if (op.isEmpty()) return false;
    const double a = ProcesarExpresion(ObtenerElemento(0, t, op), ArrayContadores);
    const double b = ProcesarExpresion(ObtenerElemento(1, t, op), ArrayContadores);
    if (op == QLatin1String("=")) return a == b;
    if (op == QLatin1String(">")) return a > b;
    if (op == QLatin1String("<")) return a < b;
    if (op == QLatin1String("<=")) return a <= b;
    if (op == QLatin1String(">=")) return a >= b;
    return a != b;
}

// Adds the stretches between entries and exits, cut to the band. For a band from 8 to 14 with an
// entry at 9, an exit at 11 and an entry at 12, it adds 2 hours, then 2 more up to the end of the
// band, and returns 4.
double TMDPresencia::HorasPresencia(const QString &DesdeHora, const QString &HastaHora, int CodigoOperario,
                                    TDateTime Fecha)
{
    using contadores::LiteralFecha;
    // Each limit is kept twice: as a day value for the SQL literals and the crossing test, and as
    // decimal hours for the sums.
    const TDateTime desde = ConvertirTextoEnRealSimple(DesdeHora), hasta = ConvertirTextoEnRealSimple(HastaHora);
    const double hd = ConvertirHoraEnDecimal(desde), hh = ConvertirHoraEnDecimal(hasta);
    const TDateTime d = std::floor(Fecha);
    // Equal limits count as crossing midnight too, so a band from 06:00 to 06:00 is a full 24
    // hours.
    const bool cruza = !(hasta > desde);
    const QString operario = QStringLiteral("CodigoOperario = ") + QString::number(CodigoOperario);
    // The outer parentheses keep the OR of the two days together when the operator and punch type
    // conditions are joined to it with AND. Both limits of the band are inclusive.
    const QString banda = cruza ? QStringLiteral("((Fecha = ") + LiteralFecha(d) + QStringLiteral(" AND Hora >= ") + LiteralFecha(desde)
                                      + QStringLiteral(") OR (Fecha = ") + LiteralFecha(d + 1) + QStringLiteral(" AND Hora <= ")
                                      + LiteralFecha(hasta) + QStringLiteral("))")
                                : QStringLiteral("Fecha = ") + LiteralFecha(d) + QStringLiteral(" AND Hora >= ") + LiteralFecha(desde)
                                      + QStringLiteral(" AND Hora <= ") + LiteralFecha(hasta);
    struct Fila
    {
        double hora;
        QString tipo;
    };
    // A query that cannot be opened gives an empty list, which the code below treats like a band
    // without punches.
    auto leer = [this](const QString &sql) {
        std::vector<Fila> filas;
        TKRMQuery q(this);
        q.SetSQLText(sql);
        if (TModuloDatos::EjecutarQuery(&q, QStringLiteral("Open")))
            for (q.First(); !q.Eof(); q.Next())
                filas.push_back({ConvertirHoraEnDecimal(q.FieldByName(QStringLiteral("Hora"))->AsDateTime()),
                                 q.FieldByName(QStringLiteral("TipoMarcaje"))->AsString()});
        return filas;
    };
    // Ordering by date before hour keeps the punches after midnight behind those of the evening;
    // Numero settles equal hours.
    const std::vector<Fila> filas =
        leer(QStringLiteral("SELECT Fecha, Hora, TipoMarcaje FROM MARCAJE WHERE ") + operario
             + QStringLiteral(" AND TipoMarcaje IN ('Entrada', 'Salida', 'Incidencia') AND ") + banda
             + QStringLiteral(" ORDER BY Fecha, Hora, Numero"));
    // Without punches inside, the operator was in for the whole band or for none of it. The latest
    // earlier punch of the same day decides, whatever its type: only an entry gives hours.
    if (filas.empty()) {
        const std::vector<Fila> antes = leer(QStringLiteral("SELECT Hora, TipoMarcaje FROM MARCAJE WHERE ") + operario
                                             + QStringLiteral(" AND Fecha = ") + LiteralFecha(d) + QStringLiteral(" AND Hora < ")
                                             + LiteralFecha(desde) + QStringLiteral(" ORDER BY Hora DESC, Numero DESC"));
        if (antes.empty() || antes.front().tipo != QLatin1String("Entrada")) return 0;
        // For a band from 22 to 6 this is 6 - 22 + 24 = 8 hours.
        return hh - hd + (cruza ? 24 : 0);
    }
    // The count starts at the beginning of the band, so an exit with no entry before it means the
    // operator was already in: an exit at 10 in a band from 8 adds 2 hours.
    double horas = 0, t0 = hd;
    for (const Fila &f : filas) {
        // The 24 is added when the exit is past midnight: an entry at 23 and an exit at 1.5 give
        // 2.5 hours. Incidencia rows move nothing here.
        if (f.tipo == QLatin1String("Salida")) horas += f.hora - t0 + (t0 > f.hora ? 24 : 0);
        else if (f.tipo == QLatin1String("Entrada")) t0 = f.hora;
    }
    // An entry still open at the end counts up to the band's limit. Another type of punch in last
    // place, Incidencia included, adds no tail.
    if (filas.back().tipo == QLatin1String("Entrada")) horas += hh - t0 + (t0 > hh ? 24 : 0);
    return horas;
}

double TMDPresencia::HorasAusencia(const QString &, const QString &, int, TDateTime) const
{
    return 0;
}

// Adds to what the array already holds, so the caller must clear it and store the day's totals
// first. Bands feed the counters, then calculated formulas run, then conditional ones.
void TMDPresencia::CalculaContadores(int CodigoOperario, TDateTime Fecha, int Horario,
                                     TArrayContadores &ArrayContadores)
{
    using namespace contadores;
    if (Horario == 0) Horario = CalculaNumeroHorario(CodigoOperario, Fecha, 0, 0);
    // Bands and block lines that name the same counter add up; a code outside the array is
    // ignored.
    auto sumar = [&](long long codigo, double horas) {
        if (EnArray(ArrayContadores, codigo)) ArrayContadores[size_t(codigo)] += horas;
    };
    struct Banda
    {
        QString desde, hasta, bloque;
    };
    // The bands are copied out so that this query is gone before the queries of each band run.
    std::vector<Banda> bandas;
    {
        TKRMQuery q(this);
        q.SetSQLText(QStringLiteral("SELECT DesdeHora, HastaHora, NumeroBloque FROM FRANJAHO WHERE NumeroHorario = ")
                     + QString::number(Horario));
        if (TModuloDatos::EjecutarQuery(&q, QStringLiteral("Open")))
            for (q.First(); !q.Eof(); q.Next())
                bandas.push_back({q.FieldByName(QStringLiteral("DesdeHora"))->AsString(),
                                  q.FieldByName(QStringLiteral("HastaHora"))->AsString(),
                                  q.FieldByName(QStringLiteral("NumeroBloque"))->AsString()});
    }
    for (const Banda &b : bandas) {
        const double p = HorasPresencia(b.desde, b.hasta, CodigoOperario, Fecha);
        const double a = HorasAusencia(b.desde, b.hasta, CodigoOperario, Fecha);
        if (b.bloque.trimmed().isEmpty()) continue;
        TKRMQuery l(this);
        l.SetSQLText(QStringLiteral("SELECT ContadorPresencia, ContadorAusencia FROM LBLOQUE WHERE CodigoBloque = ")
                     + LiteralTexto(b.bloque));
        if (!TModuloDatos::EjecutarQuery(&l, QStringLiteral("Open"))) continue;
        for (l.First(); !l.Eof(); l.Next()) {
            TField *presencia = l.FieldByName(QStringLiteral("ContadorPresencia"));
            TField *ausencia = l.FieldByName(QStringLiteral("ContadorAusencia"));
            // Either counter of a block line may be null, and that side then feeds nothing.
            if (!presencia->IsNull()) sumar(presencia->AsInteger(), p);
            if (!ausencia->IsNull()) sumar(ausencia->AsInteger(), a);
        }
    }
    // Calculated counters go first so that conditions compare finished values. Within a pass the
    // order by Codigo matters: a formula sees the new values of lower codes, but higher ones as
    // they stood before.
    for (const bool calculado : {true, false}) {
        TKRMQuery q(this);
        q.SetSQLText(QStringLiteral("SELECT Codigo, Formula, HorariosAplicables, TiempoMinimo FROM CONTADOR WHERE Tipo = ")
                     + LiteralTexto(calculado ? QStringLiteral("Calculado") : QStringLiteral("Condicional"))
                     + QStringLiteral(" ORDER BY Codigo"));
        if (!TModuloDatos::EjecutarQuery(&q, QStringLiteral("Open"))) continue;
        for (q.First(); !q.Eof(); q.Next()) {
            const int codigo = q.FieldByName(QStringLiteral("Codigo"))->AsInteger();
            const QString formula = q.FieldByName(QStringLiteral("Formula"))->AsString();
            if (!EnArray(ArrayContadores, codigo)
                || !HorarioAplicable(q.FieldByName(QStringLiteral("HorariosAplicables"))->AsString(), Horario))
                continue;
            if (calculado) {
                const double v = ProcesarExpresion(formula, ArrayContadores);
                // The result replaces the element only when its size exceeds the minimum;
                // otherwise the earlier value stays. With a minimum of 0.25, a result of 0.25 is
                // dropped and -0.5 is stored.
                if (std::fabs(v) > q.FieldByName(QStringLiteral("TiempoMinimo"))->AsFloat()) ArrayContadores[size_t(codigo)] = v;
            } else if (EvaluarExpresion(formula, ArrayContadores)) {
                // A condition that fails leaves the element as it was; it is not set to 0.
                ArrayContadores[size_t(codigo)] = 1;
            }
        }
    }
}

QString TMDPresencia::VerListaContadores(int CodigoOperario, TDateTime Fecha, const QString &Opcion,
                                         TArrayContadores &ArrayContadores)
{
    using namespace contadores;
    ArrayContadores.fill(0);
    QString codigos;
    if (Opcion.isEmpty()) {
        codigos = Parametro(QStringLiteral("ListaContadores")).trimmed();
        // Leaves before any calculation, so the caller gets an array of zeros.
        if (codigos.isEmpty()) return QString();
    } else if (Opcion.toUpper() == QLatin1String("TODOS")) {
        QStringList todos;
        TKRMQuery q(this);
        q.SetSQLText(QStringLiteral("SELECT Codigo FROM CONTADOR ORDER BY Codigo"));
        if (TModuloDatos::EjecutarQuery(&q, QStringLiteral("Open")))
            for (q.First(); !q.Eof(); q.Next()) todos << q.FieldByName(QStringLiteral("Codigo"))->AsString();
        codigos = todos.join(u',');
    }

    double presencia = 0, imputadas = 0, actividad = 0, turno = 0, extra = 0;
    int horario = 0;
    QString grupo;
    bool nocturno = false, ausencia = false, suplementario = false;
    TStringList incidencias;
    CalculaHorasOperario(CodigoOperario, Fecha, ParametroReal(QStringLiteral("ToleranciaHorarioEntrada")),
                         ParametroReal(QStringLiteral("MultiploHorasExtra")),
                         ParametroReal(QStringLiteral("MultiploHorasActividad")),
                         ParametroReal(QStringLiteral("MultiploHorasIncidencia")), presencia, imputadas, actividad, turno,
                         extra, horario, grupo, nocturno, ausencia, suplementario, incidencias);
    for (int i = 0; i < incidencias.Count(); ++i) {
        const QString entrada = incidencias[i];
        // An entry reads as code;hours;type. "12;2;Ausencia" puts 2 into element 212, while stops
        // are left out.
        if (ObtenerElemento(2, entrada, QStringLiteral(";")).trimmed() != QLatin1String("Ausencia")) continue;
        int codigo = 0;
        if (!TryStrToInt(ObtenerElemento(0, entrada, QStringLiteral(";")).trimmed(), codigo)) continue;
        const double horas = ConvertirTextoEnReal(ObtenerElemento(1, entrada, QStringLiteral(";")).trimmed(), QString());
        // A negative code would land among the elements below 200. A skipped code does not reach
        // the totals in 102 and 103 either.
        if (codigo < 0 || kIncidencias + codigo >= int(ArrayContadores.size())) continue;
        // Assigned rather than added, because CalculaHorasOperario lists each code once.
        ArrayContadores[size_t(kIncidencias + codigo)] = horas;
        TKRMQuery q(this);
        q.SetSQLText(QStringLiteral("SELECT Imputable FROM INCIDENC WHERE Codigo = ") + QString::number(codigo));
        // A missing row or a failed query counts as not imputable, so the hours go to element 103.
        const bool imputable = TModuloDatos::EjecutarQuery(&q, QStringLiteral("Open")) && !q.Eof()
                               && q.FieldByName(QStringLiteral("Imputable"))->AsString() == QLatin1String("SI");
        ArrayContadores[imputable ? 102 : 103] += horas;
    }
    ArrayContadores[100] = turno;
    ArrayContadores[101] = presencia;
    ArrayContadores[104] = actividad;
    ArrayContadores[105] = extra;
    // Runs after the totals are stored because formulas may read them: "C101-C100" is presence
    // less shift hours. A schedule of 0 makes it look for one itself.
    CalculaContadores(CodigoOperario, Fecha, horario, ArrayContadores);

    QString resultado;
    if (codigos.isEmpty()) return resultado;
    for (const QString &texto : codigos.split(u',')) {
        const int codigo = StrToInt(texto.trimmed());
        if (!EnArray(ArrayContadores, codigo)) continue;
        TKRMQuery q(this);
        q.SetSQLText(QStringLiteral("SELECT DescripcionAbreviada FROM CONTADOR WHERE Codigo = ") + QString::number(codigo));
        // Without a description the line is still written, with its value after the colon.
        const QString descripcion = TModuloDatos::EjecutarQuery(&q, QStringLiteral("Open")) && !q.Eof()
                                        ? q.FieldByName(QStringLiteral("DescripcionAbreviada"))->AsString()
                                        : QString();
        resultado += descripcion + QStringLiteral(": ") + FormatearNumero(2, ArrayContadores[size_t(codigo)])
                     + QStringLiteral("\r\n");
    }
    return resultado;
}
