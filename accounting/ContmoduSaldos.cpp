// TMDContabilidad: the debit and credit totals of an account over months (from its balance
// row) or dates (from the items), with entry types and destination ranges; budgets per account
// or per cost-centre range; the same summed over the companies of a consolidation, each reached
// by its database name ("EMPn.dbo.T"), so that the module's own tables never leave the active
// company; the list of accounts of a range; rebuilding a group's budget; creating the missing
// groups of an account.
#include "accounting/Contmodu.h"

#include "accounting/ContabilidadSQL.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiCursorEspera.h"
#include "genew/rutinas/GenerutiFiltrosSQL.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "genew/rutinas/GenerutiValidacion.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/StringList.h"

#include <QMap>
#include <QSet>

using contabilidad::Literal;

namespace {

// Upper bound that stands for "no limit". It is compared for equality to tell whether a
// destination range was really given, so callers wanting no limit must pass exactly this text and
// not some other high value.
const QString kSinLimite = QString(20, u'z');

QString SaldosEntero(int Valor)
{
    return Literal(Variant(Valor));
}

// The columns Prefijo1 … PrefijoN of the months, joined.
QString SaldosColumnas(const QString &Prefijo, int Desde, int Hasta, const QString &Union)
{
    // With "SaldoD", 1, 3 and "+" it gives SaldoD1+SaldoD2+SaldoD3. If Desde is above Hasta the
    // result is empty and the SELECT around it would be invalid, so callers check the months
    // first.
    QStringList columnas;
    for (int m = Desde; m <= Hasta; ++m) columnas << Prefijo + QString::number(m);
    return columnas.join(Union);
}

// The first row's columns read typed; zeros when there is none.
QList<double> SaldosFila(const QString &Sentencia, int Columnas)
{
    // The list has its full size from the start, so callers can index it without checking. A
    // failed query, an empty result and a null column all give 0, and cannot be told apart by the
    // caller. The null case is common: SUM over no rows returns one row holding null.
    QList<double> valores(Columnas, 0.0);
    TKRMQuery q(nullptr);
    q.SetSQLText(Sentencia);
    if (!TModuloDatos::EjecutarQuery(&q, QStringLiteral("Open,Silencio")) || q.IsEmpty()) return valores;
    // Stops at the shorter of the two counts, so a query with fewer columns than asked for leaves
    // the remaining values at 0.
    for (int i = 0; i < Columnas && i < q.Fields().count(); ++i)
        if (!q.Fields()[i]->IsNull()) valores[i] = q.Fields()[i]->AsFloat();
    return valores;
}

// The condition on the entry types of Varios.
QString SaldosCondicionTipos(const QString &Varios)
{
    // Plain text such as "Apertura;Cierre" excludes those types, while "[Apertura;Cierre]" keeps
    // only them; an empty text sets no condition. The bracket must be the first character. The
    // condition uses the alias AP, so the query that receives it has to name APUNTE that way.
    if (Varios.isEmpty()) return QString();
    const bool solo = Varios.startsWith(u'[') && Varios.contains(u']');
    const QString lista = solo ? ExtraerEntre(Varios, QStringLiteral("["), QStringLiteral("]")) : Varios;
    QStringList tipos;
    for (const QString &t : lista.split(u';')) tipos << Literal(t);
    return (solo ? QStringLiteral(" AND AP.Tipo IN (") : QStringLiteral(" AND AP.Tipo NOT IN (")) + tipos.join(QStringLiteral(","))
           + QStringLiteral(") ");
}

} // namespace

// Takes the totals from the account's own row in SALDO, matched by exact code, and adds earlier
// years when the year has no opening entry. Both results are 0 if the table cannot be opened or
// the months are out of range. A side that was not asked for also stays at 0.
void TMDContabilidad::CalculaSaldosCuenta(const QString &CodigoCuenta, int Ejercicio, int DesdeMes, int HastaMes,
                                          bool CalcularDebe, bool CalcularHaber, double &SaldoD, double &SaldoH,
                                          const QString &Opciones)
{
    SaldoD = SaldoH = 0;
    if (!AbrirEIniciarTabla(Saldo)) return;
    // The numbered columns follow relative months, so real months are converted first. The range
    // check comes after because the conversion may change which of the two is greater.
    if (Opciones.contains(QLatin1String("DesdeHastaMesReal"))) {
        DesdeMes = GetMesRelativo(DesdeMes);
        HastaMes = GetMesRelativo(HastaMes);
    }
    // Columns run from 1 to 13; anything outside would name a column that does not exist.
    if (DesdeMes < 1 || HastaMes > 13 || DesdeMes > HastaMes) return;
    // The credit is selected first and the debit second, so position 0 is SaldoH and position 1 is
    // SaldoD. A side not wanted is selected as a constant 0, which keeps the positions fixed.
    const auto leer = [&CodigoCuenta](int ejercicio, int desde, int hasta, bool debe, bool haber) {
        return SaldosFila(QStringLiteral("SELECT ") + (haber ? SaldosColumnas(QStringLiteral("SaldoH"), desde, hasta, QStringLiteral("+")) : QStringLiteral("0"))
                              + QStringLiteral(", ") + (debe ? SaldosColumnas(QStringLiteral("SaldoD"), desde, hasta, QStringLiteral("+")) : QStringLiteral("0"))
                              + QStringLiteral("  FROM SALDO ") + QStringLiteral("  WHERE CodigoCuenta = ") + Literal(CodigoCuenta)
                              + QStringLiteral("    AND Ejercicio = ") + SaldosEntero(ejercicio),
                          2);
    };
    const QList<double> fila = leer(Ejercicio, DesdeMes, HastaMes, CalcularDebe, CalcularHaber);
    SaldoH = fila[0];
    SaldoD = fila[1];
    // Earlier years are carried over only for balance-sheet accounts and only when the range
    // starts at month 1; a range from month 2 on gives just the movement of its months.
    if (DesdeMes != 1 || !EsCuentaDeBalance(CodigoCuenta)) return;
    // A year without an opening entry starts from the net balances of the years before it,
    // back to the last one that has one.
    for (int ejercicio = Ejercicio; ejercicio >= 1980 && !HayTipoAsiento(QStringLiteral("Apertura"), ejercicio);) {
        // The year is lowered before reading, and the loop then tests the year just added. If 2024
        // and 2023 have no opening but 2022 does, 2023 and 2022 are added and it stops, because
        // the 2022 balance already contains what came before. If 2024 has its own opening, nothing
        // is added. Without any opening, the last year read is 1979.
        --ejercicio;
        // Month 13 is left out of the earlier years. Both sides are read even if the caller wants
        // one, since the net balance needs the two.
        const QList<double> anterior = leer(ejercicio, 1, 12, true, true);
        const double h = anterior[0], d = anterior[1];
        // Only the net of the year is carried, on the side where it falls: a debit of 500 against
        // a credit of 300 adds 200 to SaldoD and nothing to SaldoH. When both are equal, each line
        // adds 0.
        if (h >= d && CalcularHaber) SaldoH += h - d;
        if (h <= d && CalcularDebe) SaldoD += d - h;
    }
}

void TMDContabilidad::CalculaSaldosCuenta(const QString &CodigoCuenta, int Ejercicio, int DesdeMes, int HastaMes, double &SaldoD,
                                          double &SaldoH, const QString &Opciones)
{
    CalculaSaldosCuenta(CodigoCuenta, Ejercicio, DesdeMes, HastaMes, true, true, SaldoD, SaldoH, Opciones);
}

// Sums the items directly and carries nothing over from earlier years. Unlike the version by
// months, it takes in every account that begins with the given code, so a group works without a
// balance row of its own.
void TMDContabilidad::CalculaSaldosCuenta(const QString &CodigoCuenta, TDateTime DesdeFecha, TDateTime HastaFecha, double &SaldoD,
                                          double &SaldoH)
{
    SaldoD = SaldoH = 0;
    if (CodigoCuenta.isEmpty()) return;
    // The upper bound is the code followed by ten letters z, so 430 covers 430 itself, 4300 and
    // 43000001 but not 431. Here the debit comes first, the opposite of the version by months.
    const QList<double> fila = SaldosFila(
        QStringLiteral("SELECT SUM(ImporteDebe), SUM(ImporteHaber)   FROM APUNTE   WHERE ")
            + ConstruirFiltroRango(QStringLiteral("CodigoCuenta"), CodigoCuenta, CodigoCuenta + QStringLiteral("zzzzzzzzzz"),
                                   QStringLiteral("ftString"))
            + QStringLiteral(" AND ")
            + ConstruirFiltroRango(QStringLiteral("Fecha"), DateToStr(DesdeFecha), DateToStr(HastaFecha), QStringLiteral("ftDateTime")),
        2);
    SaldoD += fila[0];
    SaldoH += fila[1];
}

// Turns the relative months into real dates for the year and hands over to the version by days,
// with no limit on destinations.
void TMDContabilidad::CalculaSaldosCuentaSinVarios(const QString &CodigoCuenta, int Ejercicio, int DesdeMesRelativo,
                                                   int HastaMesRelativo, double &SaldoD, double &SaldoH, const QString &Varios)
{
    TDateTime desde = 0, hasta = 0;
    GetDesdeHastaFechaReal(Ejercicio, DesdeMesRelativo, HastaMesRelativo, desde, hasta);
    CalculaSaldosCuentaSinVariosPorDia(CodigoCuenta, QString(), kSinLimite, desde, hasta, SaldoD, SaldoH, Varios);
}

// Version for the active company: the empty prefix makes SaldosPorDia read the tables of the
// current database.
void TMDContabilidad::CalculaSaldosCuentaSinVariosPorDia(const QString &CodigoCuenta, const QString &DesdeDestino,
                                                         const QString &HastaDestino, TDateTime DesdeFecha, TDateTime HastaFecha,
                                                         double &SaldoD, double &SaldoH, const QString &Varios)
{
    SaldoD = SaldoH = 0;
    // An empty code has to be stopped here, because the range built from it would no longer be
    // confined to one account or group.
    if (CodigoCuenta.isEmpty() || !AbrirEIniciarTabla(Asiento)) return;
    SaldosPorDia(QString(), CodigoCuenta, DesdeDestino, HastaDestino, DesdeFecha, HastaFecha, SaldoD, SaldoH, Varios);
}

// Does the work for one company. Prefijo is either empty or a database prefix ending in ".dbo.",
// placed just before each table name. The totals are replaced, not accumulated, so whoever adds
// several companies must do the sum outside.
void TMDContabilidad::SaldosPorDia(const QString &Prefijo, const QString &CodigoCuenta, const QString &DesdeDestino,
                                   const QString &HastaDestino, TDateTime DesdeFecha, TDateTime HastaFecha, double &SaldoD,
                                   double &SaldoH, const QString &Varios)
{
    SaldoD = SaldoH = 0;
    // The destination bounds: part 0 bounds Destino, part 1 Destino2.
    QString condicionDestinos;
    {
        struct Campo
        {
            QString columna, tipo, desde, hasta;
        };
        // Bounds of "10,5" and "20,8" limit Destino to 10 to 20 and Destino2 to 5 to 8. Without a
        // comma the second part is empty, which leaves Destino2 with no limit.
        Campo campos[2] = {{QStringLiteral("AP.Destino"), TipoCampoDestino, DesdeDestino.section(u',', 0, 0),
                            HastaDestino.section(u',', 0, 0)},
                           {QStringLiteral("AP.Destino2"), TipoCampoDestino2, DesdeDestino.section(u',', 1, 1),
                            HastaDestino.section(u',', 1, 1)}};
        bool limitado = false;
        for (Campo &c : campos) {
            // Two empty bounds mean no limit and are turned into the usual open range, so that
            // both ways of asking for it are treated alike from here on.
            if (c.desde.isEmpty() && c.hasta.isEmpty()) c.hasta = kSinLimite;
            const bool limita = !c.desde.isEmpty() || c.hasta != kSinLimite;
            limitado = limitado || limita;
            // Numeric destinations are compared as numbers, since as text "9" sorts after "10". An
            // unlimited column stays as text because its upper bound is a run of letters, not a
            // number.
            if (limita && c.tipo == QLatin1String("ftInteger")) {
                c.tipo = QStringLiteral("CAST_AS_INTEGER");
                c.desde = QString::number(ConvertirTextoEnEntero(c.desde));
                c.hasta = QString::number(ConvertirTextoEnEntero(c.hasta));
            } else {
                c.tipo = QStringLiteral("ftString");
            }
        }
        // With neither column limited, no condition is added and items are taken whatever their
        // destination. As soon as one is limited, both ranges are added, the open one included.
        if (limitado)
            for (const Campo &c : campos)
                condicionDestinos += QStringLiteral(" AND ") + ConstruirFiltroRango(c.columna, c.desde, c.hasta, c.tipo);
    }
    // A balance-sheet account from the first day of its fiscal year starts at the last opening.
    if (EsCuentaDeBalance(CodigoCuenta)) {
        // The opening entry carries the accumulated balance, so starting at the last one gives the
        // full balance even when the current year has none. This applies only when the range
        // begins exactly on the first day of the year; a later start gives plain movements.
        // DesdeFecha is a copy, so the caller's date does not change.
        const int ejercicio = GetEjercicio(DesdeFecha);
        if (ejercicio != 0 && DesdeFecha == GetFechaInicioEjercicio(ejercicio))
            DesdeFecha = FechaUltimaApertura(Prefijo, ejercicio, DesdeFecha);
    }
    // The alias AP is required by the destination and type conditions built above. The account
    // range takes in everything that begins with the code, as in the version by dates.
    const QList<double> fila = SaldosFila(
        QStringLiteral("SELECT SUM(AP.ImporteDebe), SUM(AP.ImporteHaber) FROM ") + Prefijo + QStringLiteral("APUNTE AP        WHERE ")
            + ConstruirFiltroRango(QStringLiteral("AP.Fecha"), DateToStr(DesdeFecha), DateToStr(HastaFecha), QStringLiteral("ftDateTime"))
            + condicionDestinos + SaldosCondicionTipos(Varios) + QStringLiteral("         AND ")
            + ConstruirFiltroRango(QStringLiteral("AP.CodigoCuenta"), CodigoCuenta, CodigoCuenta + QStringLiteral("zzzzzzzzzz"),
                                   QStringLiteral("ftString")),
        2);
    SaldoD = fila[0];
    SaldoH = fila[1];
}

// Gives one database prefix for each listed company that can be read, in the order of
// EmpresasAConsolidar. Tablas names the tables the caller is about to use, so a company is judged
// only on those.
QStringList TMDContabilidad::PrefijosConsolidacion(const QStringList &Tablas)
{
    QStringList prefijos;
    for (int i = 0; i < EmpresasAConsolidar.Count(); ++i) {
        const int codigo = ConvertirTextoEnEntero(EmpresasAConsolidar[i]);
        // Text that is not a number converts to 0, the same as a genuine company 0. Only an entry
        // written as "0" is accepted as that company; other entries that give 0 are skipped.
        if (codigo == 0 && EmpresasAConsolidar[i].trimmed() != QLatin1String("0")) continue;
        const QString base = ObtenerDirectorioDatos(codigo);
        if (base.isEmpty()) continue;
        const QString prefijo = base + QStringLiteral(".dbo.");
        // A company whose tables do not answer is left out.
        bool todas = true;
        // A count on each table is the test: a missing database, a missing table or a lack of
        // permission makes it fail. The options keep the failure silent and ask for no table to be
        // created. One failure is enough to drop the company, so partial figures are not mixed
        // into the total.
        for (const QString &t : Tablas) {
            bool fallida = false;
            contabilidad::Sql(QStringLiteral("SELECT COUNT(*) FROM ") + prefijo + t, QStringLiteral("Silenciosa,No Crear Tabla"), fallida);
            if (fallida) {
                todas = false;
                break;
            }
        }
        if (todas) prefijos << prefijo;
    }
    return prefijos;
}

// Adds the totals of the listed companies. The active company is included only if it is in the
// list; with an empty list, it is the only one calculated.
void TMDContabilidad::ConsolidaSaldosCuentaSinVariosPorDia(const QString &CodigoCuenta, const QString &DesdeDestino,
                                                           const QString &HastaDestino, TDateTime DesdeFecha,
                                                           TDateTime HastaFecha, double &SaldoD, double &SaldoH,
                                                           const QString &Varios)
{
    if (EmpresasAConsolidar.Count() == 0) {
        CalculaSaldosCuentaSinVariosPorDia(CodigoCuenta, DesdeDestino, HastaDestino, DesdeFecha, HastaFecha, SaldoD, SaldoH, Varios);
        return;
    }
    SaldoD = SaldoH = 0;
    if (CodigoCuenta.isEmpty()) return;
    for (const QString &prefijo : PrefijosConsolidacion({QStringLiteral("CUENTA"), QStringLiteral("ASIENTO"), QStringLiteral("APUNTE"),
                                                         QStringLiteral("SALDO")})) {
        // Each company is read into its own pair of variables because SaldosPorDia sets its
        // results to 0 on entry; passing the totals directly would keep only the last company.
        double d = 0, h = 0;
        SaldosPorDia(prefijo, CodigoCuenta, DesdeDestino, HastaDestino, DesdeFecha, HastaFecha, d, h, Varios);
        SaldoD += d;
        SaldoH += h;
    }
}

void TMDContabilidad::ConsolidaSaldosCuentaSinVariosPorDia(const QString &CodigoCuenta, TDateTime DesdeFecha, TDateTime HastaFecha,
                                                           double &SaldoD, double &SaldoH, const QString &Varios)
{
    ConsolidaSaldosCuentaSinVariosPorDia(CodigoCuenta, QString(), kSinLimite, DesdeFecha, HastaFecha, SaldoD, SaldoH, Varios);
}

namespace {

// Budget of one company, from one of two tables. Without a destination range it reads the
// account's own row in PRESPUES; with one it adds the rows of PRESCOST for those cost centres.
// Months out of range give 0.
double SaldosPresupuesto(const QString &Prefijo, const QString &CodigoCuenta, const QString &DesdeDestino, const QString &HastaDestino,
                         int Ejercicio, int DesdeMes, int HastaMes)
{
    if (DesdeMes < 1 || HastaMes > 13 || DesdeMes > HastaMes) return 0;
    // This path matches the code exactly, so a group's figure is whatever its own row holds. That
    // row is brought up to date by RegenerarPresupuestosGrupo, not here.
    if (DesdeDestino.isEmpty() && HastaDestino == kSinLimite)
        return SaldosFila(QStringLiteral("SELECT ") + SaldosColumnas(QStringLiteral("Presupuesto"), DesdeMes, HastaMes, QStringLiteral(" + "))
                              + QStringLiteral(" FROM ") + Prefijo + QStringLiteral("PRESPUES ") + QStringLiteral("WHERE CodigoCuenta=")
                              + Literal(CodigoCuenta) + QStringLiteral(" AND ") + QStringLiteral("      Ejercicio = ")
                              + SaldosEntero(Ejercicio),
                          1)[0];
    // This path adds every account that begins with the code, so it needs no row for the group.
    // The % is joined after LiteralLike has treated the code, so it keeps its meaning as a
    // wildcard. Centres are compared as text.
    return SaldosFila(QStringLiteral("SELECT SUM(") + SaldosColumnas(QStringLiteral("Presupuesto"), DesdeMes, HastaMes, QStringLiteral("+"))
                          + QStringLiteral(") FROM ") + Prefijo + QStringLiteral("PRESCOST ") + QStringLiteral("  WHERE CodigoCentro >= ")
                          + Literal(DesdeDestino) + QStringLiteral("    AND CodigoCentro <= ") + Literal(HastaDestino)
                          + QStringLiteral("    AND Ejercicio = ") + SaldosEntero(Ejercicio) + QStringLiteral("    AND CodigoCuenta LIKE ")
                          + Literal(LiteralLike(CodigoCuenta) + u'%'),
                      1)[0];
}

} // namespace

// Active company only, with relative months, which are the numbers of the Presupuesto columns.
// Gives 0 if the budget table cannot be opened.
double TMDContabilidad::PresupuestoCuenta(const QString &CodigoCuenta, const QString &DesdeDestino, const QString &HastaDestino,
                                          int Ejercicio, int DesdeMesRelativo, int HastaMesRelativo)
{
    if (!AbrirEIniciarTabla(Presupuesto)) return 0;
    return SaldosPresupuesto(QString(), CodigoCuenta, DesdeDestino, HastaDestino, Ejercicio, DesdeMesRelativo, HastaMesRelativo);
}

double TMDContabilidad::PresupuestoCuenta(const QString &CodigoCuenta, int Ejercicio, int DesdeMesRelativo, int HastaMesRelativo)
{
    return PresupuestoCuenta(CodigoCuenta, QString(), kSinLimite, Ejercicio, DesdeMesRelativo, HastaMesRelativo);
}

// Adds the budget of the listed companies, or gives that of the active company when the list is
// empty.
double TMDContabilidad::ConsolidaPresupuestoCuenta(const QString &CodigoCuenta, const QString &DesdeDestino,
                                                   const QString &HastaDestino, int Ejercicio, int DesdeMesRelativo,
                                                   int HastaMesRelativo)
{
    if (EmpresasAConsolidar.Count() == 0)
        return PresupuestoCuenta(CodigoCuenta, DesdeDestino, HastaDestino, Ejercicio, DesdeMesRelativo, HastaMesRelativo);
    if (CodigoCuenta.isEmpty()) return 0;
    // Must match the condition by which SaldosPresupuesto chooses its table. If the two differed,
    // companies would be tested on one table and read from the other.
    const bool porCentros = !(DesdeDestino.isEmpty() && HastaDestino == kSinLimite);
    double total = 0;
    for (const QString &prefijo : PrefijosConsolidacion({porCentros ? QStringLiteral("PRESCOST") : QStringLiteral("PRESPUES")}))
        total += SaldosPresupuesto(prefijo, CodigoCuenta, DesdeDestino, HastaDestino, Ejercicio, DesdeMesRelativo, HastaMesRelativo);
    return total;
}

double TMDContabilidad::ConsolidaPresupuestoCuenta(const QString &CodigoCuenta, int Ejercicio, int DesdeMesRelativo,
                                                   int HastaMesRelativo)
{
    return ConsolidaPresupuestoCuenta(CodigoCuenta, QString(), kSinLimite, Ejercicio, DesdeMesRelativo, HastaMesRelativo);
}

// Merges the charts of accounts of the listed companies into one text, a line per account, ordered
// by code. With no list it uses the active company alone, through an empty prefix.
QString TMDContabilidad::CreaListaCuentasConsolidada(const QString &DesdeCuenta, const QString &HastaCuenta, const QString &Opciones)
{
    const bool soloGrupos = Opciones.contains(QLatin1String("SoloGrupos"));
    // This option's name contains "SoloGrupos", so asking for it switches on soloGrupos as well.
    const bool nivelDesde = Opciones.contains(QLatin1String("SoloGruposNivelDesde"));
    const bool sinTitulo = Opciones.contains(QLatin1String("SinTitulo"));
    QStringList prefijos;
    if (EmpresasAConsolidar.Count() == 0) prefijos << QString();
    else prefijos = PrefijosConsolidacion({QStringLiteral("CUENTA")});
    QMap<QString, QString> lineas; // by code: sorted, each code once
    for (const QString &prefijo : prefijos) {
        TKRMQuery q(nullptr);
        q.SetSQLText(QStringLiteral("SELECT Codigo, Titulo FROM ") + prefijo + QStringLiteral("CUENTA WHERE ")
                     + ConstruirFiltroRango(QStringLiteral("Codigo"), DesdeCuenta, HastaCuenta, QStringLiteral("ftString"))
                     + QStringLiteral(" ORDER BY Codigo"));
        // A company whose query fails is passed over and the others are still listed.
        if (!TModuloDatos::EjecutarQuery(&q, QStringLiteral("Open,Silencio"))) continue;
        for (q.First(); !q.Eof(); q.Next()) {
            const QString codigo = contabilidad::TextoCampo(&q, "Codigo");
            if (soloGrupos && !EsGrupo(codigo)) continue;
            // The level is the length of the lower bound: with DesdeCuenta "43" only groups of two
            // characters are listed.
            if (soloGrupos && nivelDesde && codigo.size() != DesdeCuenta.size()) continue;
            // When several companies share a code, the title comes from the first one in the list.
            if (lineas.contains(codigo)) continue;
            // The code is padded to ten characters, so the semicolon falls in the eleventh
            // position: "430" is followed by seven spaces, ";" and its title. A longer code is not
            // cut and pushes the semicolon to the right.
            lineas.insert(codigo, sinTitulo ? codigo
                                            : codigo.leftJustified(10, u' ') + u';' + contabilidad::TextoCampo(&q, "Titulo"));
        }
    }
    return QStringList(lineas.values()).join(QStringLiteral("\r\n"));
}

// Recalculates the 13 budget columns of a group from its detail accounts and writes them in its
// PRESPUES row. It gives false only when the row cannot be inserted or the update is abandoned. An
// empty group or a table that does not open gives true with nothing done.
bool TMDContabilidad::RegenerarPresupuestosGrupo(const QString &CodigoGrupo, int Ejercicio, const QString &Modo)
{
    if (CodigoGrupo.isEmpty()) return true;
    // The mode changes only where the sums come from, PRESCOST or PRESPUES; the result goes to
    // PRESPUES in both cases.
    const bool centros = Modo == QLatin1String("CCoste");
    if (!AbrirEIniciarTabla(Presupuesto) || !AbrirEIniciarTabla(Cuenta) || (centros && !AbrirEIniciarTabla(PresupuestoCC))) return true;
    CursorEspera cursor;
    // The number of digits decides which accounts are added below, so the parameters are refreshed
    // before reading it.
    TModuloDatos::RefrescarTabla(Parametros);
    const int digitos = int(RealCampoSiExiste(Parametros, QStringLiteral("DigitosCuentas")));
    QStringList sumas;
    for (int p = 1; p <= 13; ++p) sumas << QStringLiteral("SUM(Presupuesto%1)").arg(p);
    // Only accounts of full length are added. With 8 digits, group 43 adds 43000001 and its like
    // but not the rows of 430 or 4300, which hold sums of those same accounts and would count them
    // again.
    const QList<double> totales = SaldosFila(
        QStringLiteral("SELECT ") + sumas.join(QStringLiteral(", ")) + QStringLiteral(" FROM ")
            + (centros ? QStringLiteral("PRESCOST") : QStringLiteral("PRESPUES")) + QStringLiteral(" WHERE Ejercicio = ")
            + SaldosEntero(Ejercicio) + QStringLiteral(" AND CodigoCuenta IN (SELECT Codigo FROM CUENTA WHERE ")
            + ConstruirFiltroRango(QStringLiteral("Codigo"), CodigoGrupo, CodigoGrupo + QStringLiteral("zzzzzzzzzz"), QStringLiteral("ftString"))
            + QStringLiteral(" AND LEN(Codigo) = ") + QString::number(digitos) + u')',
        13);
    const QString clave = QStringLiteral(" WHERE CodigoCuenta = ") + Literal(CodigoGrupo) + QStringLiteral(" AND Ejercicio = ")
                          + SaldosEntero(Ejercicio);
    // An UPDATE on a missing row changes nothing and reports no error, so the row is created first
    // with just its key.
    if (contabilidad::Valor(QStringLiteral("SELECT CodigoCuenta FROM PRESPUES") + clave).isEmpty()) {
        bool fallida = false;
        contabilidad::Sql(QStringLiteral("INSERT INTO PRESPUES (CodigoCuenta, Ejercicio) VALUES (") + Literal(CodigoGrupo)
                              + QStringLiteral(", ") + SaldosEntero(Ejercicio) + u')',
                          QStringLiteral("Silenciosa"), fallida);
        if (fallida) return false;
    }
    // The columns are replaced, not added to, so repeating the process gives the same figures. A
    // group without detail budgets is set to 0.
    QStringList asignaciones;
    for (int p = 1; p <= 13; ++p) asignaciones << QStringLiteral("Presupuesto%1 = ").arg(p) + Literal(Variant(totales[p - 1]));
    // Repeats the update while the user agrees to retry. The counter allows kPreguntasSaldo
    // questions at most, and therefore one attempt more than that. If it is given up, a row
    // inserted above remains.
    for (int preguntas = 0;; ++preguntas) {
        bool fallida = false;
        contabilidad::Sql(QStringLiteral("UPDATE PRESPUES SET ") + asignaciones.join(QStringLiteral(", ")) + clave,
                          QStringLiteral("Silenciosa"), fallida);
        if (!fallida) break;
        // A bounded number of questions, as for the balances.
        if (preguntas >= kPreguntasSaldo || !PreguntarReintentoBloqueo()) return false;
    }
    // The row was written by direct SQL, so the open table has to be refreshed to show the new
    // figures.
    TModuloDatos::RefrescarTabla(Presupuesto);
    return true;
}

// Creates the missing groups of 1 to 3 characters above an account that already exists, from the
// shortest to the longest. If the account cannot be read, nothing is created.
void TMDContabilidad::AltaGruposPorDefecto(const QString &CodigoCuenta)
{
    const QString fila = contabilidad::Sql(QStringLiteral("SELECT Titulo, Tipo FROM CUENTA WHERE Codigo = ") + Literal(CodigoCuenta),
                                           QStringLiteral("Silenciosa"));
    if (contabilidad::EsError(fila) || fila.isEmpty()) return;
    // The account's title is the first proposal. The variable lives through the loop, so what it
    // holds after one group is what is proposed for the next.
    QString respuesta = fila.section(u'|', 0, 0).trimmed();
    const QString tipo = fila.section(u'|', 1, 1).trimmed();
    // For 43000001 it tries 4, 43 and 430. For 43 it tries only 4, since a group must be shorter
    // than the account itself.
    for (int largo = 1; largo <= 3 && largo < CodigoCuenta.size(); ++largo) {
        const QString grupo = CodigoCuenta.left(largo);
        if (!contabilidad::Valor(QStringLiteral("SELECT Codigo FROM CUENTA WHERE Codigo = ") + Literal(grupo)).isEmpty()) continue;
        PreguntaSegunSilencio(QStringLiteral("Introduzca el Título del Grupo ") + grupo, respuesta);
        // An empty title leaves this group uncreated, and the loop goes on to the next length.
        if (respuesta.isEmpty()) continue;
        bool fallida = false;
        // The new group takes the type of the account it was created from.
        contabilidad::Sql(QStringLiteral("INSERT INTO CUENTA (Codigo, Titulo, Tipo) VALUES (") + Literal(grupo) + QStringLiteral(", ")
                              + Literal(respuesta) + QStringLiteral(", ") + Literal(tipo) + u')',
                          QStringLiteral("Silenciosa"), fallida);
        // A failed insert is reported and does not stop the loop, so a longer group may exist
        // without the shorter one above it.
        if (fallida) MensajeSegunSilencio(QStringLiteral("¡ El grupo de %1 dígitos no ha sido creado !").arg(largo));
    }
}
