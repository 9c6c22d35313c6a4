// TMDContabilidad: the repair of the balances table in bulk on the server. Missing balance
// and budget rows are created in one batch per table; the balances of the last-level accounts
// are recomputed from the items by one UPDATE with a correlated sub-query per column, and the
// groups from their last-level accounts by one UPDATE … FROM a grouped derived table. Each
// repair runs in one unit of work (the caller's when one is open).
#include "accounting/Contmodu.h"

#include "accounting/ContabilidadSQL.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/GeneinicUnidadTrabajo.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "genew/rutinas/GenerutiCursorEspera.h"
#include "platform/db/Field.h"

#include <QSet>

using contabilidad::Literal;

namespace {

// Inserts, for the year, the rows of the accounts that have none in the table; false when the
// batch failed.
bool RegeneracionCrearFilas(const QString &Tabla, int Ejercicio)
{
    const QString ejercicio = QString::number(Ejercicio);
    TKRMQuery q(nullptr);
    // Finds the accounts with no row for this year; rows of other years do not count.
    q.SetSQLText(QStringLiteral("SELECT Codigo   FROM CUENTA   WHERE Codigo NOT IN (SELECT CodigoCuenta") + QString(26, u' ')
                 + QStringLiteral("FROM ") + Tabla + QString(26, u' ') + QStringLiteral("WHERE Ejercicio = ") + ejercicio + u')');
    if (!TModuloDatos::EjecutarQuery(&q, QStringLiteral("Open,Silencio"))) return false;
    QString lote;
    for (q.First(); !q.Eof(); q.Next()) {
        const QString codigo = contabilidad::TextoCampo(&q, "Codigo");
        if (codigo.isEmpty()) continue;
        // Only the key columns are given, so the others take their column defaults. All the
        // inserts go to the server as one text, which is why a single flag tells the outcome of
        // the whole batch.
        lote += QStringLiteral("INSERT INTO ") + Tabla + QStringLiteral(" (CodigoCuenta, Ejercicio) ") + QStringLiteral("  VALUES (")
                + Literal(codigo) + u',' + ejercicio + QStringLiteral("); ");
    }
    // Nothing missing: no batch to run.
    if (lote.isEmpty()) return true;
    bool fallida = false;
    contabilidad::Sql(lote, QStringLiteral("Silenciosa"), fallida);
    return !fallida;
}

// The codes of the list quoted and joined for an IN clause.
QString RegeneracionLista(const QStringList &Codigos)
{
    // An empty list gives an empty text, and "IN ()" is not valid SQL, so callers must handle that
    // case themselves.
    QStringList literales;
    for (const QString &c : Codigos) literales << Literal(c);
    return literales.join(u',');
}

} // namespace

// The second table is not attempted when the first fails, and the failure of either undoes the
// unit of work, so balances are not left created without their budgets. The result is also false
// when closing the unit fails.
bool TMDContabilidad::CrearSaldosInexistentes(int Ejercicio)
{
    CursorEspera cursor;
    UnidadTrabajoServicio unidad;
    const bool correcto = RegeneracionCrearFilas(QStringLiteral("SALDO"), Ejercicio)
                          && RegeneracionCrearFilas(QStringLiteral("PRESPUES"), Ejercicio);
    if (!correcto) {
        unidad.Deshacer();
        return false;
    }
    return unidad.Terminar(true);
}

bool TMDContabilidad::RegenerarSaldosCuentas(int Ejercicio, const QString &Cuentas)
{
    CursorEspera cursor;
    // The number of digits decides which accounts are last level, so it is read from a refreshed
    // parameter table.
    TModuloDatos::RefrescarTabla(Parametros);
    const QString digitos = QString::number(int(RealCampoSiExiste(Parametros, QStringLiteral("DigitosCuentas"))));
    const QString ejercicio = QString::number(Ejercicio);
    const bool todo = Cuentas.trimmed() == QLatin1String("Todo");
    QStringList codigos;
    for (const QString &c : Cuentas.split(u',')) codigos << c.trimmed();

    // 1. The last-level accounts, from the items of each month and of the year.
    QString asignaciones;
    // Builds the sum for the SALDO row being updated, with both dates included. SUM over no items
    // is NULL, so ISNULL turns an account without movements into 0.
    const auto subconsulta = [](const QString &Importe, TDateTime Desde, TDateTime Hasta) {
        return QStringLiteral(" (SELECT ISNULL(SUM(") + Importe + QStringLiteral("), 0) ") + QStringLiteral("    FROM APUNTE ")
               + QStringLiteral("    WHERE Ejercicio = SALDO.Ejercicio ") + QStringLiteral("      AND CodigoCuenta = SALDO.CodigoCuenta ")
               + QStringLiteral("      AND Fecha >= ") + Literal(Variant::fromDateTime(Desde)) + QStringLiteral(" AND Fecha <= ")
               + Literal(Variant::fromDateTime(Hasta)) + QStringLiteral(" )");
    };
    for (int m = 1; m <= 12; ++m) {
        const TDateTime desde = GetFechaReal(Ejercicio, m, QStringLiteral("Desde"));
        const TDateTime hasta = GetFechaReal(Ejercicio, m, QStringLiteral("Hasta"));
        asignaciones += QStringLiteral("SaldoD%1 = ").arg(m) + subconsulta(QStringLiteral("ImporteDebe"), desde, hasta) + QStringLiteral(", ");
        asignaciones += QStringLiteral("SaldoH%1 = ").arg(m) + subconsulta(QStringLiteral("ImporteHaber"), desde, hasta) + QStringLiteral(", ");
    }
    // Column 13 is the whole year, summed again from the items. It cannot be written as the sum of
    // the twelve columns in this statement, because the right-hand sides of an UPDATE see the
    // values from before it.
    const TDateTime inicio = GetFechaReal(Ejercicio, 1, QStringLiteral("Desde"));
    const TDateTime fin = GetFechaReal(Ejercicio, 12, QStringLiteral("Hasta"));
    asignaciones += QStringLiteral("SaldoD13 = ") + subconsulta(QStringLiteral("ImporteDebe"), inicio, fin) + QStringLiteral(", ");
    asignaciones += QStringLiteral("SaldoH13 = ") + subconsulta(QStringLiteral("ImporteHaber"), inicio, fin) + u' ';
    QString seleccion;
    if (todo) seleccion = QStringLiteral(" LEN(CodigoCuenta) = ") + digitos;
    else if (codigos.size() > 1) seleccion = QStringLiteral(" CodigoCuenta IN (") + RegeneracionLista(codigos) + QStringLiteral(") ");
    else seleccion = QStringLiteral(" CodigoCuenta = ") + Literal(codigos.value(0));

    // 2. The groups, from their last-level accounts.
    QStringList asignacionesGrupo, columnas;
    for (int n = 1; n <= 13; ++n) {
        asignacionesGrupo << QStringLiteral("SaldoD%1 = Vista.SumSaldoD%1").arg(n) << QStringLiteral("SaldoH%1 = Vista.SumSaldoH%1").arg(n);
        columnas << QStringLiteral(" SUM(S2.SaldoD%1) SumSaldoD%1").arg(n) << QStringLiteral(" SUM(S2.SaldoH%1) SumSaldoH%1").arg(n);
    }
    QString grupos;
    if (todo) {
        grupos = QStringLiteral(" LEN($TABLA$.CodigoCuenta) <> ") + digitos;
    } else {
        QStringList lista;
        QSet<QString> vistos;
        const int nivel = digitos.toInt();
        for (const QString &c : codigos) {
            // Every shorter prefix of a code is treated as a group it adds to: "4300001" gives
            // "4", "43", "430" and so on up to "430000". Prefixes with no row in SALDO need no
            // check, since the IN clause simply does not match them.
            for (qsizetype largo = 1; largo < c.size(); ++largo)
                if (!vistos.contains(c.left(largo))) {
                    vistos.insert(c.left(largo));
                    lista << c.left(largo);
                }
            // A code in the list that is itself a group is recomputed too; the first UPDATE gave
            // it only the items booked directly on that code.
            if (c.size() != nivel && !vistos.contains(c)) {
                vistos.insert(c);
                lista << c;
            }
        }
        // Keeps the clause valid when there is no group to recompute.
        grupos = QStringLiteral(" $TABLA$.CodigoCuenta IN (") + (lista.isEmpty() ? QStringLiteral("''") : RegeneracionLista(lista)) + u')';
    }
    grupos.replace(QStringLiteral("$TABLA$"), QStringLiteral("S"));
    const QString blancos(21, u' ');

    UnidadTrabajoServicio unidad;
    bool fallida = false;
    contabilidad::Sql(QStringLiteral("UPDATE SALDO   SET ") + asignaciones + QStringLiteral("  WHERE Ejercicio = ") + ejercicio
                          + QStringLiteral("    AND ") + seleccion,
                      QStringLiteral("Silenciosa"), fallida);
    // Joins each group with the accounts that start with its code and have the full number of
    // digits. With 7 digits, "43" adds "4300001" and "4310002" but not "430", whose amounts would
    // be counted twice.
    if (!fallida)
        contabilidad::Sql(QStringLiteral("UPDATE SALDO   SET ") + asignacionesGrupo.join(QStringLiteral(", ")) + QStringLiteral("  FROM (SELECT ")
                              + QStringLiteral(" S.CodigoCuenta, ") + columnas.join(QStringLiteral(", "))
                              + QStringLiteral("          FROM SALDO S ") + QStringLiteral("          JOIN SALDO S2 ON S.Ejercicio = S2.Ejercicio AND ")
                              + blancos + QStringLiteral("S2.CodigoCuenta LIKE S.CodigoCuenta + '%' AND ") + blancos
                              + QStringLiteral("LEN(S2.CodigoCuenta) = ") + digitos + QStringLiteral("          WHERE S.Ejercicio = ") + ejercicio
                              + QStringLiteral("            AND ") + grupos + QStringLiteral("          GROUP BY S.CodigoCuenta) Vista ")
                              + QStringLiteral("  WHERE SALDO.Ejercicio = ") + ejercicio
                              + QStringLiteral("    AND SALDO.CodigoCuenta = Vista.CodigoCuenta"),
                          QStringLiteral("Silenciosa"), fallida);
    if (fallida) {
        unidad.Deshacer();
        return false;
    }
    if (!unidad.Terminar(true)) return false;
    // The rows changed on the server behind the open table, so it is reread, and only after the
    // unit has ended well.
    if (Saldo->Active()) TModuloDatos::RefrescarTabla(Saldo);
    return true;
}
