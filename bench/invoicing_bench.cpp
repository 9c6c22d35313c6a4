// The sales invoicing run (TfFACTFAC3::FacturacionAutomatica, one module and call per delivery
// note, as its callers use it) over
// delivery notes of 10 lines at two VAT rates in one series, on a company of a kernel started
// on a temporary folder: each note becomes an invoice with its lines marked and two
// receivables. The baseline in the same run writes the same rows on the same database file
// with raw SQLite and prepared statements: per note, in one transaction, it reads the header
// and the lines summed by VAT rate, takes the series' next number, writes the invoice, marks
// the lines and writes the two receivables. Every repetition starts from the notes
// uninvoiced. Memory of the run is shown at half and at all the notes. Goal: ≤ 10× raw.
#include "accounting/Contmodu.h"
#include "accounting/Efecmodu.h"
#include "genew/datos/KRMDatabase.h"
#include "genew/modulo/Genemodu.h"
#include "sales/FACTFAC3.h"
#include "sales/Factmodu.h"

#include "bench/ConexionDirectaBench.h"
#include "bench/EmpresaBench.h"
#include "bench/MemoriaBench.h"
#include "bench/RatioReporter.h"

#include <QApplication>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// The size comes from a call at start-up, so this is const and not constexpr. The data, both runs,
// the counts in Completo and the printed labels take it from here and so stay in step.
const int kAlbaranes = TamanoBench(2000);
constexpr int kLineas = 10;
// A six-digit invoice number is the series followed by a four-digit counter: series 12 and counter
// 1 give 120001, the value of kPrimeraFactura. The two constants must change together, along with
// the literal 120001 in Completo.
constexpr int kSerie = 12;
constexpr int kPrimeraFactura = 120001;
const char *const kPrograma = "invoicing_bench";

// Holds the company, the module under test and the raw connection, so that both sides work on the
// same rows. Capa and Raw each use up the uninvoiced notes, and Reiniciar has to come between two
// runs.
struct Empresa
{
    EmpresaBench empresa{kPrograma,
                         {},
                         {"MONEDA", "SERIE", "CLIENTE", "DIRCCION", "ARTICULO", "PEDIDO", "LPEDIDO", "ALBARAN", "LALBARAN",
                          "PARAFACT", "PARAGENE", "FACTURA", "FACTURA2", "COBRO", "PAGO", "BLOBTAB", "INTRSTAT", "PARAEFEC",
                          "FACTROB", "FPAGO", "VENCIMTO", "CUENTA", "EFECTIVO", "PARACONT", "LOCKTAB"},
                         true};
    // Owned here and deleted in the destructor. It is also what fFACTFAC3 points to whenever Capa
    // has no module of its own in use.
    TfFACTFAC3 *run = nullptr;
    std::unique_ptr<ConexionDirecta> directo;
    // Borrowed from directo, as the statements below are prepared through it; none of them may be
    // used once directo is reset.
    sqlite3 *raw = nullptr;
    sqlite3_stmt *cabecera = nullptr, *bases = nullptr, *ultima = nullptr, *factura = nullptr, *marcar = nullptr,
                 *cobro = nullptr;

    // The order matters: the rows exist before the modules are created, the modules before the
    // run, and the raw connection is opened on the database of the kernel that is already started.
    Empresa()
    {
        try {
            Datos();
            CrearModuloBench(MDFacturacion);
            CrearModuloBench(MDContabilidad);
            CrearModuloBench(MDEfectos);
            InicializarParametrosFacturacion();
            // Assigned after the parameters are initialised, so the series is 12 whatever that
            // call leaves in the variable.
            CodigoSerieFacturacion = kSerie;
            run = new TfFACTFAC3(QCoreApplication::instance());
            fFACTFAC3 = run;
            run->ModuloDatosCreate(run);
        } catch (const std::exception &e) {
            FalloBench(kPrograma, QString::fromUtf8(e.what()));
        }
        directo = std::make_unique<ConexionDirecta>(kPrograma, *empresa.nucleo->Database);
        raw = directo->raw;
        // Raw reads these columns by position, from 0 for the customer to 6 for the exchange rate,
        // so a change of order here must be repeated in its binds.
        directo->Preparar(cabecera, "SELECT CodigoCliente, Fecha, Nombre, CIF, CodigoFPago, CodigoMoneda, Cambio FROM ALBARAN "
                                    "WHERE NumeroAlbaran = ?1");
        // The descending order decides the slot of each rate: 21 % comes first and goes to the
        // columns ending in 1 of the invoice, 10 % comes second and goes to those ending in 2.
        directo->Preparar(bases, "SELECT PorcentajeIVA, PorcentajeRgo, SUM(Importe) FROM LALBARAN WHERE NumeroAlbaran = ?1 "
                                 "GROUP BY PorcentajeIVA, PorcentajeRgo ORDER BY PorcentajeIVA DESC");
        directo->Preparar(ultima, "SELECT MAX(NumeroFactura) FROM FACTURA WHERE NumeroFactura BETWEEN ?1 AND ?2");
        // Parameter 2 appears twice, so one bind fills both Fecha and Hora. Parameters 10 to 15
        // are two groups of rate, base and tax, which Raw fills in a loop.
        directo->Preparar(factura, "INSERT INTO FACTURA (NumeroFactura, EmpresaContable, Fecha, Hora, CodigoCliente, Nombre, CIF, "
                                   "CodigoFPago, CodigoMoneda, Cambio, ImporteBruto, PorcentajeIVA1, BaseImponible1, ImporteIVA1, "
                                   "PorcentajeIVA2, BaseImponible2, ImporteIVA2, TotalFactura, Contabilizada, Origen) "
                                   "VALUES (?1, 1, ?2, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, 'NO', 'Nacional')");
        directo->Preparar(marcar, "UPDATE LALBARAN SET NumeroFactura = ?1 WHERE NumeroAlbaran = ?2");
        directo->Preparar(cobro, "INSERT INTO COBRO (Ejercicio, NumeroEfecto, NumeroOrden, FechaVencimiento, FechaFactura, Importe, "
                                 "CodigoFPago, CodigoMoneda, Cambio, Situacion) VALUES (2025, ?1, ?2, ?3, ?4, ?5, 1, 1, 1, 'Remesable')");

        // Both sides once over a few notes before timing: statements prepared, tables opened,
        // pages cached.
        Reiniciar();
        if (!Capa(20)) FalloBench(kPrograma, QStringLiteral("the invoicing run fails"));
        Reiniciar();
        if (!Raw(20)) FalloBench(kPrograma, QStringLiteral("the raw invoicing fails"));
        Reiniciar();
    }

    // The modules are released in the reverse order of their creation, after the run. The member
    // empresa is destroyed only after this body, so the kernel's database is still there while the
    // raw connection closes.
    ~Empresa()
    {
        directo.reset();
        delete run;
        fFACTFAC3 = nullptr;
        LiberarModuloBench(MDEfectos);
        LiberarModuloBench(MDContabilidad);
        LiberarModuloBench(MDFacturacion);
    }

    void Ejecutar(const QString &sql) { empresa.Ejecutar(sql); }

    // Customer 1 paying by form 1 (two instalments at 30 and 60 days), series 12 of six digits,
    // and the notes: 10 lines each, 12,5 to 21,5 at 21 % and 10 %.
    void Datos()
    {
        Ejecutar(QStringLiteral("DELETE FROM PARAGENE"));
        Ejecutar(QStringLiteral("INSERT INTO PARAGENE (IdRegistro, CodigoMonedaBase, TipoCambioInvertido) VALUES (1, 1, 'NO')"));
        // ModuloDatos already exists at this point, so its table is refreshed to see the row just
        // replaced.
        TModuloDatos::RefrescarTabla(ModuloDatos->ParamGenerales);
        empresa.MonedaEuro();
        Ejecutar(QStringLiteral("DELETE FROM PARAFACT"));
        Ejecutar(QStringLiteral("INSERT INTO PARAFACT (IdRegistro, Series) VALUES (1, 'SI')"));
        empresa.EfectosSinNegativos();
        Ejecutar(QStringLiteral("INSERT INTO SERIE (Codigo, Descripcion, NumeroDigitos, Funcion) VALUES (%1, 'S', 6, 'Facturas')")
                     .arg(kSerie));
        Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre, CIF, CuentaContable) VALUES (1, 'Cliente', '12345678Z', '4300000001')"));
        Ejecutar(QStringLiteral("INSERT INTO FPAGO (Codigo, Descripcion, NumeroEfectos, DiasPrimero, DiasCadencia, DiasNaturales, "
                                "SituacionEfecto, TipoFechaBase) VALUES (1, 'Giro', 2, 30, 30, 'SI', 'Remesable', '')"));
        // The recursive query yields 1, 2, 3 and so on, so the notes are numbered without gaps,
        // which the loops of Capa and Raw count on. MAXRECURSION 0 lifts the T-SQL limit of 100
        // levels.
        Ejecutar(QStringLiteral("WITH N (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM N WHERE i < %1) "
                                "INSERT INTO ALBARAN (NumeroAlbaran, Fecha, CodigoCliente, Nombre, CIF, CodigoFPago, CodigoMoneda, Cambio) "
                                "SELECT i, '2025-03-10', 1, 'Cliente', '12345678Z', 1, 1, 1 FROM N OPTION (MAXRECURSION 0)")
                     .arg(kAlbaranes));
        Ejecutar(QStringLiteral("WITH N (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM N WHERE i < %1), "
                                "L (l) AS (SELECT 1 UNION ALL SELECT l + 1 FROM L WHERE l < %2) "
                                "INSERT INTO LALBARAN (NumeroAlbaran, Linea, CodigoArticulo, Descripcion, Cantidad, Precio, Importe, "
                                "PorcentajeIVA, PorcentajeRgo, NumeroFactura) "
                                "SELECT i, l, 'A', 'Tornillo', 1, 12.5 + l, 12.5 + l, 21 - (l % 2) * 11, 0, 0 FROM N, L "
                                "OPTION (MAXRECURSION 0)")
                     .arg(kAlbaranes)
                     .arg(kLineas));
    }

    // The notes uninvoiced again.
    void Reiniciar()
    {
        // With no invoices left, numbering starts again at the first number of the series, and
        // both sides write the same range in every repetition.
        Ejecutar(QStringLiteral("DELETE FROM FACTURA"));
        Ejecutar(QStringLiteral("DELETE FROM COBRO"));
        Ejecutar(QStringLiteral("DELETE FROM INTRSTAT"));
        Ejecutar(QStringLiteral("UPDATE LALBARAN SET NumeroFactura = 0"));
        // The tables the run numbers its invoices from read the rows again.
        if (MDFacturacion) TModuloDatos::RefrescarTabla(MDFacturacion->Factura);
        if (run) TModuloDatos::RefrescarTabla(run->Factura);
    }

    // The run over the first n notes; false when a note was not invoiced.
    bool Capa(int n)
    {
        for (int albaran = 1; albaran <= n; ++albaran) {
            // One module per note, as the callers of the run use it.
            TfFACTFAC3 modulo(QCoreApplication::instance());
            // The global has to point to the module in use during the call. It goes back to run
            // before the result is looked at, so neither the early return nor the end of the
            // iteration leaves it pointing to a destroyed local.
            fFACTFAC3 = &modulo;
            modulo.ModuloDatosCreate(&modulo);
            QString msg;
            // A result of 0 means that no invoice was made, and msg then carries the reason.
            const int factura = modulo.FacturacionAutomatica(albaran, msg);
            fFACTFAC3 = run;
            if (factura == 0) {
                std::fprintf(stderr, "%s: note %d: %s\n", kPrograma, albaran, msg.toUtf8().constData());
                return false;
            }
        }
        return true;
    }

    // Rounds to cents, halves away from zero: 19.425 becomes 19.43.
    static double Redondear(double v) { return std::round(v * 100) / 100; }

    // The baseline over the first n notes.
    bool Raw(int n)
    {
        for (int albaran = 1; albaran <= n; ++albaran) {
            // IMMEDIATE takes the write lock at the start, so the number read from MAX cannot be
            // taken by another writer before the invoice is inserted.
            sqlite3_exec(raw, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
            sqlite3_bind_int(cabecera, 1, albaran);
            // The header statement stays on its row until the receivables are written, because the
            // binds below take their values straight from its columns.
            if (sqlite3_step(cabecera) != SQLITE_ROW) return false;
            sqlite3_bind_int(bases, 1, albaran);
            // Zeros stand for a rate that the note lacks. For the notes of Datos the bases are
            // 92.5 and 87.5, the taxes 19.43 and 8.75, and the total 208.18.
            double iva[2] = {0, 0}, base[2] = {0, 0}, cuota[2] = {0, 0}, bruto = 0;
            for (int g = 0; sqlite3_step(bases) == SQLITE_ROW; ++g)
                if (g < 2) {
                    iva[g] = sqlite3_column_double(bases, 0);
                    base[g] = Redondear(sqlite3_column_double(bases, 2));
                    cuota[g] = Redondear(base[g] * iva[g] / 100);
                    bruto += base[g];
                }
            sqlite3_reset(bases);
            sqlite3_bind_int(ultima, 1, kPrimeraFactura - 1);
            sqlite3_bind_int(ultima, 2, kPrimeraFactura + 99998);
            sqlite3_step(ultima);
            // MAX over no rows still returns one row, holding NULL, so the column type and not the
            // step result tells that the series is empty. The first note gets 120001 and the next
            // one 120002.
            const int numero = sqlite3_column_type(ultima, 0) == SQLITE_NULL ? kPrimeraFactura : sqlite3_column_int(ultima, 0) + 1;
            sqlite3_reset(ultima);
            const double total = bruto + cuota[0] + cuota[1];
            sqlite3_bind_int(factura, 1, numero);
            // Columns count from 0 and parameters from 1. Binding the column value keeps its
            // stored type, with no conversion through text or double.
            sqlite3_bind_value(factura, 2, sqlite3_column_value(cabecera, 1));
            sqlite3_bind_value(factura, 3, sqlite3_column_value(cabecera, 0));
            sqlite3_bind_value(factura, 4, sqlite3_column_value(cabecera, 2));
            sqlite3_bind_value(factura, 5, sqlite3_column_value(cabecera, 3));
            sqlite3_bind_value(factura, 6, sqlite3_column_value(cabecera, 4));
            sqlite3_bind_value(factura, 7, sqlite3_column_value(cabecera, 5));
            sqlite3_bind_value(factura, 8, sqlite3_column_value(cabecera, 6));
            sqlite3_bind_double(factura, 9, bruto);
            // Each rate takes three parameters in a row: 10, 11 and 12 for the first, 13, 14 and
            // 15 for the second.
            for (int g = 0; g < 2; ++g) {
                sqlite3_bind_double(factura, 10 + 3 * g, iva[g]);
                sqlite3_bind_double(factura, 11 + 3 * g, base[g]);
                sqlite3_bind_double(factura, 12 + 3 * g, cuota[g]);
            }
            sqlite3_bind_double(factura, 16, total);
            // The result is kept before the reset, which readies the statement for the next note.
            // A reset does not clear the bindings, but each note binds every parameter anew.
            const bool escrita = sqlite3_step(factura) == SQLITE_DONE;
            sqlite3_reset(factura);
            sqlite3_bind_int(marcar, 1, numero);
            sqlite3_bind_int(marcar, 2, albaran);
            const bool marcada = sqlite3_step(marcar) == SQLITE_DONE;
            sqlite3_reset(marcar);
            bool cobros = true;
            // Only the first instalment is rounded; the second is the remainder, so the two always
            // add up to the total. For 208.18 both are 104.09.
            const double plazo = Redondear(total / 2);
            for (int orden = 1; orden <= 2; ++orden) {
                sqlite3_bind_int(cobro, 1, numero);
                sqlite3_bind_int(cobro, 2, orden);
                // 30 and 60 days after the notes' date of 10 March 2025. SQLITE_STATIC is enough
                // because the literals outlive the statement, and -1 makes SQLite measure the
                // text.
                sqlite3_bind_text(cobro, 3, orden == 1 ? "2025-04-09 00:00:00.000" : "2025-05-09 00:00:00.000", -1, SQLITE_STATIC);
                sqlite3_bind_value(cobro, 4, sqlite3_column_value(cabecera, 1));
                sqlite3_bind_double(cobro, 5, orden == 1 ? plazo : total - plazo);
                // The step stands before cobros in the condition, so the second receivable is
                // still written when the first one fails.
                cobros = sqlite3_step(cobro) == SQLITE_DONE && cobros;
                sqlite3_reset(cobro);
            }
            // Reset only now, after the last bind that reads its columns, and before COMMIT, so
            // that no open SELECT prolongs the read past the transaction.
            sqlite3_reset(cabecera);
            sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
            if (!escrita || !marcada || !cobros) {
                std::fprintf(stderr, "%s: raw note %d: %s\n", kPrograma, albaran, sqlite3_errmsg(raw));
                return false;
            }
        }
        return true;
    }

    // What a run over every note leaves: invoices, marked lines and receivables.
    bool Completo()
    {
        // For 2000 notes this means 2000 invoices, 20000 marked lines and 4000 receivables.
        return directo->Contar("SELECT COUNT(*) FROM FACTURA") == kAlbaranes
            && directo->Contar("SELECT COUNT(*) FROM LALBARAN WHERE NumeroFactura >= 120001") == kAlbaranes * kLineas
            && directo->Contar("SELECT COUNT(*) FROM COBRO") == 2 * kAlbaranes;
    }
};

void FacturacionDirecta(benchmark::State &state)
{
    MedirDesdeInicio<Empresa>(state, "raw invoicing", [](Empresa &e) { return e.Raw(kAlbaranes); });
}

void FacturacionAutomaticaAlbaranes(benchmark::State &state)
{
    MedirDesdeInicio<Empresa>(state, "invoicing run", [](Empresa &e) { return e.Capa(kAlbaranes); });
}

// One iteration per repetition, because a run leaves its notes invoiced and a second pass would
// not do the same work.
BENCHMARK(FacturacionDirecta)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(FacturacionAutomaticaAlbaranes)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

} // namespace

int main(int argc, char **argv)
{
    return EjecutarBenchmarksFormularios(
        argc, argv,
        [](const RatioReporter &reporter) {
            // The last lambda takes the number of notes, so the run can be repeated over only part
            // of them; 10.0 is the goal for the ratio.
            InformarFrenteDirecta<Empresa>(
                reporter, "FacturacionAutomaticaAlbaranes", "FacturacionDirecta",
                QStringLiteral("sales invoicing run over %1 delivery notes of %2 lines").arg(kAlbaranes).arg(kLineas),
                QStringLiteral("sales invoicing run, %1 notes x 10 lines").arg(kAlbaranes), 10.0, "sales invoicing run", kAlbaranes,
                [](Empresa &e, int n) { e.Capa(n); });
        },
        [] { FixturaDelPrograma<Empresa>().reset(); });
}
