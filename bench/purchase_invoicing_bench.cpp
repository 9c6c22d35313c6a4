// The purchase invoicing run (TfCCOMFAC3::FacturacionAutomatica, one call per goods receipt,
// the supplier's invoice number and date typed when asked) over goods receipts of 10 lines at
// two VAT rates, on a company of a kernel started on a temporary folder: each receipt becomes
// a purchase invoice with its row in the book of received invoices, its lines marked and its
// bill. The baseline in the same run writes the same rows on the same database file with raw
// SQLite and prepared statements: per receipt, in one transaction, it reads the header and
// the lines summed by VAT rate, takes the book's next number, writes the invoice and the book
// row, marks the lines and writes the bill. Every repetition starts from the receipts
// uninvoiced. Memory of the run is shown at half and at all the receipts. Goal: ≤ 5× raw.
#include "accounting/Contmodu.h"
#include "accounting/Efecmodu.h"
#include "genew/datos/KRMDatabase.h"
#include "genew/dialogos/Genemens.h"
#include "genew/modulo/Genemodu.h"
#include "purchasing/CCOMFAC3.h"
#include "purchasing/CCommodu.h"

#include "bench/ConexionDirectaBench.h"
#include "bench/EmpresaBench.h"
#include "bench/MemoriaBench.h"
#include "bench/RatioReporter.h"

#include <QApplication>
#include <QLineEdit>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// At least 20 receipts are needed: the warm-up in the constructor runs both sides over receipts 1
// to 20 and ends in FalloBench when one of them has no header row.
const int kEntradas = TamanoBench(2000);
// Line numbers run from 1 to 10, so each receipt has five lines at each VAT rate, odd ones at 10 %
// and even ones at 21 %.
constexpr int kLineas = 10;
// The inserted rows take the supplier's code from here, but his account '4000000007' is spelled
// out in the data and in the baseline's statements, so changing this constant leaves the account
// as it is.
constexpr int kProveedor = 7;
const char *const kPrograma = "purchase_invoicing_bench";

// Holds everything both sides work on: the company, the engine behind Capa and the direct
// connection behind Raw. Both write to the same tables, so Reiniciar has to come between two runs
// over the same receipts.
struct Empresa
{
    // Declared first so that it is built before the other members and destroyed after them; the
    // engine, the modules and the direct connection all depend on this company.
    EmpresaBench empresa{kPrograma,
                         {"MOVIMTO", "ALMACEN", "NALMACEN", "PARAALMA", "PARAPROD", "LPEDIDO", "PEDIDO", "LALBARAN", "LPEDIDOC",
                          "PEDIDOC", "ENTRADA", "LENTRADA", "ORDEN", "OORDEN", "CORDEN", "PARTE", "ORDENF", "UDADINT", "PARTEF",
                          "UDADCOM", "COMPONEN", "OPERCION", "PROCESO", "CLIENTE"},
                         {"ARTICULO", "FACTURAC", "LALBACOP", "CODIGOOP", "LMASCARA", "CONCEPTO", "ASIENTO", "APUNTE", "SALDO",
                          "CUENTA", "PARACONT", "PARAEFEC", "FPAGO", "PROVEEDR", "PAGO", "COBRO", "MONEDA", "PARAGENE", "RECIBIDA",
                          "INTRSTAT", "MERCNCIA", "PAIS"},
                         true};
    // Released by hand in the destructor, because it has to go before the data modules it was
    // created after.
    std::unique_ptr<TfCCOMFAC3> motor;
    // The number the supplier's invoice gets when the run asks for it.
    int siguiente = 0;
    // Owns the direct connection. The pointer raw is only a copy of the one inside it, and is
    // valid no longer than this object.
    std::unique_ptr<ConexionDirecta> directo;
    sqlite3 *raw = nullptr;
    // Prepared once and used again for each receipt, so Raw has to reset each of them before its
    // next step with new values.
    sqlite3_stmt *cabecera = nullptr, *bases = nullptr, *ultimo = nullptr, *factura = nullptr, *libro = nullptr,
                 *marcar = nullptr, *pago = nullptr;

    // The order matters: data, modules, engine, then the answers to the dialogs, which the
    // warm-up's Capa already needs, and last the direct connection with its statements, which Raw
    // needs.
    Empresa()
    {
        // The data goes in before the modules are created, so that whatever they read on creation
        // is already there. An exception from any of these steps is reported through FalloBench.
        try {
            Datos();
            CrearModuloBench(MDCompras);
            CrearModuloBench(MDContabilidad);
            CrearModuloBench(MDEfectos);
            motor = std::make_unique<TfCCOMFAC3>();
            motor->ModuloDatosCreate(motor.get());
        } catch (const std::exception &e) {
            FalloBench(kPrograma, QString::fromUtf8(e.what()));
        }
        // The invoice number and date are typed; anything else is shown and accepted.
        TfGENEMENS::Presentar() = [this](TfGENEMENS &f) {
            // A question whose text contains "echa", which fits both "Fecha" and "fecha", gets the
            // date; any other gets the invoice number, F-12 while siguiente is 12. The date has to
            // stay the same day as the '2026-03-20' in the baseline's statements.
            if (MensajeTipo == QLatin1String("P")) {
                f.EditRespuesta->setText(MensajeTexto.contains(QLatin1String("echa")) ? QStringLiteral("20/03/2026")
                                                                                       : QStringLiteral("F-%1").arg(siguiente));
                return int(TfGENEMENS::mrOk);
            }
            if (MensajeTipo == QLatin1String("C")) return int(TfGENEMENS::mrYes);
            std::fprintf(stderr, "%s: %s\n", kPrograma, MensajeTexto.toUtf8().constData());
            return int(TfGENEMENS::mrOk);
        };
        directo = std::make_unique<ConexionDirecta>(kPrograma, *empresa.nucleo->Database);
        raw = directo->raw;
        // Raw copies these columns into the invoice by position, 0 to 3, so their order is tied to
        // the binds of parameters 1, 3, 4 and 5 there.
        directo->Preparar(cabecera, "SELECT CodigoProveedor, CodigoFPago, CodigoMoneda, Cambio FROM ENTRADA WHERE NumeroRegistro = ?1");
        // The descending order decides the slots in Raw: 21 % goes into the first set of invoice
        // columns and 10 % into the second. Lines that already carry an invoice number are left
        // out.
        directo->Preparar(bases, "SELECT PorcentajeIVA, PorcentajeRgo, SUM(Importe) FROM LENTRADA WHERE NumeroRegistro = ?1 "
                                 "AND (NumeroFactura IS NULL OR NumeroFactura = '') GROUP BY PorcentajeIVA, PorcentajeRgo "
                                 "ORDER BY PorcentajeIVA DESC");
        // On an empty book MAX still gives one row, holding NULL, which SQLite reads as the
        // integer 0; the first document therefore gets number 1.
        directo->Preparar(ultimo, "SELECT MAX(NumeroDocumento) FROM RECIBIDA WHERE Ejercicio = 2026");
        // Parameters 7 to 9 are rate, base and VAT amount of the first rate, 10 to 12 those of the
        // second; Raw computes these positions, so a new parameter must not split the groups.
        directo->Preparar(factura, "INSERT INTO FACTURAC (CodigoProveedor, NumeroFactura, Fecha, CodigoFPago, CodigoMoneda, Cambio, "
                                   "ImporteBruto, PorcentajeIVA1, BaseImponible1, ImporteIVA1, PorcentajeIVA2, BaseImponible2, ImporteIVA2, "
                                   "TotalFactura, Contabilizada, Ejercicio, NumeroDocumento, EmpresaContable, Nombre, CIF, Origen, "
                                   "OrigenImputacion) VALUES (?1, ?2, '2026-03-20', ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, 'NO', "
                                   "2026, ?14, 1, 'Proveedor', 'B12345678', 'Nacional', 'Compra')");
        // Parameters 4 and 7 appear twice: each base fills both its BaseImponible and its
        // BaseCompras column with one bind.
        directo->Preparar(libro, "INSERT INTO RECIBIDA (Ejercicio, NumeroDocumento, Fecha, FechaOperacion, NumeroFactura, CodigoCuenta, "
                                 "Nombre, CIF, Origen, CodigoMoneda, Cambio, PorcentajeIVA1, BaseImponible1, ImporteIVA1, PorcentajeIVA2, "
                                 "BaseImponible2, ImporteIVA2, BaseCompras1, BaseCompras2) VALUES (2026, ?1, '2026-03-20', '2026-03-20', "
                                 "?2, '4000000007', 'Proveedor', 'B12345678', 'Nacional', 1, 1, ?3, ?4, ?5, ?6, ?7, ?8, ?4, ?7)");
        // The condition is the same as in the query that sums the lines, so the lines marked are
        // exactly those that were invoiced.
        directo->Preparar(marcar, "UPDATE LENTRADA SET NumeroFactura = ?1 WHERE NumeroRegistro = ?2 "
                                  "AND (NumeroFactura IS NULL OR NumeroFactura = '')");
        // One bill for the whole total, due on 19 April, which is 30 days after the invoice date
        // of 20 March, as payment form 1 lays down.
        directo->Preparar(pago, "INSERT INTO PAGO (Ejercicio, NumeroEfecto, NumeroOrden, FechaVencimiento, CodigoCuenta, Situacion, "
                                "FechaFactura, Importe, CodigoFPago, CodigoMoneda, Cambio, Referencia) VALUES (2026, ?1, 1, "
                                "'2026-04-19', '4000000007', 'Iniciativa Propia', '2026-03-20', ?2, 1, 1, 1, ?3)");
        // Both sides once over a few receipts before timing: statements prepared, tables
        // opened, pages cached.
        if (!Raw(20)) FalloBench(kPrograma, QStringLiteral("the raw invoicing fails"));
        // Raw has just marked the lines of the first 20 receipts; without this the engine would
        // meet them as already invoiced.
        Reiniciar();
        if (!Capa(20)) FalloBench(kPrograma, QStringLiteral("the invoicing run fails"));
        Reiniciar();
    }

    ~Empresa()
    {
        // The direct connection goes first, then the engine, then the modules in the reverse order
        // of their creation; the company itself follows as a member, after this body.
        directo.reset();
        motor.reset();
        LiberarModuloBench(MDEfectos);
        LiberarModuloBench(MDContabilidad);
        LiberarModuloBench(MDCompras);
    }

    void Ejecutar(const QString &sql) { empresa.Ejecutar(sql); }

    // Supplier 7 paying by form 1 (one bill at 30 days), and the receipts: 10 lines each,
    // 12,5 to 21,5 at 21 % and 10 %.
    void Datos()
    {
        // Column names and values are matched by position: the receipts' journal is 5, their
        // counter 500000, their mask 3 and the general journal 1.
        empresa.ParametrosCompras(QStringLiteral("DtosCascadaVenta, IVARgoFinanciacionCompra"), QStringLiteral("'SI', 'NO'"),
                                  QStringLiteral("NumeroDiarioRecepciones, ContadorRecepciones, NumeroMascaraRecepciones, "
                                                 "NumeroDiarioGeneral"),
                                  QStringLiteral("5, 500000, 3, 1"));
        Ejecutar(QStringLiteral("INSERT INTO PROVEEDR (Codigo, Nombre, RazonSocial, CIF, CuentaContable, Origen, CodigoBancoPago, "
                                "CodigoEntidad, CodigoSucursal, DigitosControl, NumeroCuenta) VALUES (%1, 'Proveedor', "
                                "'Proveedor S.A.', 'B12345678', '4000000007', 'Nacional', 0, '2100', '0001', '01', '0123456789')")
                     .arg(kProveedor));
        Ejecutar(QStringLiteral("INSERT INTO CUENTA (Codigo, Titulo, HaceIvaCaja) VALUES ('4000000007', 'Proveedor', 'NO')"));
        Ejecutar(QStringLiteral("INSERT INTO FPAGO (Codigo, Descripcion, NumeroEfectos, DiasPrimero, DiasCadencia, DiasNaturales, "
                                "AFavorLibrado, DomiciliacionFactura, SituacionEfectoPago) "
                                "VALUES (1, 'Giro', 1, 30, 30, 'SI', 'NO', 'NO', 'Iniciativa Propia')"));
        // The recursive query counts from 1 to kEntradas, which makes the registration numbers
        // consecutive, as the loops in Capa and Raw expect. MAXRECURSION 0 removes Transact-SQL's
        // default limit of 100 levels.
        Ejecutar(QStringLiteral("WITH N (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM N WHERE i < %1) "
                                "INSERT INTO ENTRADA (NumeroRegistro, Fecha, CodigoProveedor, CodigoMoneda, Cambio, CodigoFPago, "
                                "DtoPPago, RgoFinanciacion, DtoComercial, DtoEspecial, ImporteEmbalaje, ImportePortes, TipoPortes, "
                                "PorcentajeIVAPortes, PorcentajeRgoPortes, ImporteAnticipo) "
                                "SELECT i, '2026-03-10', %2, 1, 1, 1, 0, 0, 0, 0, 0, 0, 'Pagados', 0, 0, 0 FROM N "
                                "OPTION (MAXRECURSION 0)")
                     .arg(kEntradas)
                     .arg(kProveedor));
        // Line l costs 12.5 + l, so from 13.5 to 22.5. The even lines add up to 92.5 at 21 % and
        // the odd ones to 87.5 at 10 %, a gross amount of 180 per receipt.
        Ejecutar(QStringLiteral("WITH N (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM N WHERE i < %1), "
                                "L (l) AS (SELECT 1 UNION ALL SELECT l + 1 FROM L WHERE l < %2) "
                                "INSERT INTO LENTRADA (NumeroRegistro, Linea, CodigoProveedor, CodigoArticulo, Descripcion, Cantidad, "
                                "Precio, Importe, PorcentajeIVA, PorcentajeRgo, NumeroFactura) "
                                "SELECT i, l, %3, 'A', 'Pieza', 1, 12.5 + l, 12.5 + l, 21 - (l % 2) * 11, 0, NULL FROM N, L "
                                "OPTION (MAXRECURSION 0)")
                     .arg(kEntradas)
                     .arg(kLineas)
                     .arg(kProveedor));
    }

    // The receipts uninvoiced again.
    void Reiniciar()
    {
        // Emptying RECIBIDA also starts the baseline's document numbers at 1 again. INTRSTAT is
        // emptied too, although the baseline writes nothing there.
        for (const char *tabla : {"FACTURAC", "RECIBIDA", "PAGO", "INTRSTAT"}) Ejecutar(QStringLiteral("DELETE FROM ") + QLatin1String(tabla));
        Ejecutar(QStringLiteral("UPDATE LENTRADA SET NumeroFactura = NULL"));
    }

    // The run over the first n receipts; false when a receipt was not invoiced.
    bool Capa(int n)
    {
        for (int registro = 1; registro <= n; ++registro) {
            // Set before the call, because the dialog handler reads it while the engine is asking
            // for the invoice number.
            siguiente = registro;
            if (motor->FacturacionAutomatica(registro).isEmpty()) {
                std::fprintf(stderr, "%s: receipt %d was not invoiced\n", kPrograma, registro);
                return false;
            }
        }
        return true;
    }

    // Rounds to cents with halves away from zero: 92.5 at 21 % is 19.425 and becomes 19.43.
    static double Redondear(double v) { return std::round(v * 100) / 100; }

    // The baseline over the first n receipts.
    bool Raw(int n)
    {
        for (int registro = 1; registro <= n; ++registro) {
            // Has to live until the end of the iteration: it is bound with SQLITE_STATIC, so
            // SQLite keeps the pointer instead of copying the text.
            const QByteArray numero = QByteArrayLiteral("F-") + QByteArray::number(registro);
            // IMMEDIATE takes the write lock at once, so no other connection can add a book row
            // between reading the highest number and inserting the next one.
            sqlite3_exec(raw, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
            sqlite3_bind_int(cabecera, 1, registro);
            if (sqlite3_step(cabecera) != SQLITE_ROW) return false;
            sqlite3_bind_int(bases, 1, registro);
            double iva[2] = {0, 0}, base[2] = {0, 0}, cuota[2] = {0, 0}, bruto = 0;
            // The loop steps until the rows run out, but only the first two rates are kept, as the
            // invoice has two sets of columns. A receipt with a single rate leaves zeros in the
            // second.
            for (int g = 0; sqlite3_step(bases) == SQLITE_ROW; ++g)
                if (g < 2) {
                    iva[g] = sqlite3_column_double(bases, 0);
                    base[g] = Redondear(sqlite3_column_double(bases, 2));
                    cuota[g] = Redondear(base[g] * iva[g] / 100);
                    bruto += base[g];
                }
            sqlite3_reset(bases);
            sqlite3_step(ultimo);
            const int documento = sqlite3_column_int(ultimo, 0) + 1;
            sqlite3_reset(ultimo);
            // For a receipt of this data: 180 + 19.43 + 8.75 = 208.18.
            const double total = bruto + cuota[0] + cuota[1];
            // The value comes straight from the header's current row, with its type or NULL kept,
            // so that statement must not be stepped or reset before these binds.
            sqlite3_bind_value(factura, 1, sqlite3_column_value(cabecera, 0));
            sqlite3_bind_text(factura, 2, numero.constData(), int(numero.size()), SQLITE_STATIC);
            sqlite3_bind_value(factura, 3, sqlite3_column_value(cabecera, 1));
            sqlite3_bind_value(factura, 4, sqlite3_column_value(cabecera, 2));
            sqlite3_bind_value(factura, 5, sqlite3_column_value(cabecera, 3));
            sqlite3_bind_double(factura, 6, bruto);
            sqlite3_bind_int(libro, 1, documento);
            sqlite3_bind_text(libro, 2, numero.constData(), int(numero.size()), SQLITE_STATIC);
            // The invoice's groups start at 7 and 10 and the book's at 3 and 6; for the second
            // rate the base goes to parameter 11 of the invoice and 7 of the book.
            for (int g = 0; g < 2; ++g) {
                sqlite3_bind_double(factura, 7 + 3 * g, iva[g]);
                sqlite3_bind_double(factura, 8 + 3 * g, base[g]);
                sqlite3_bind_double(factura, 9 + 3 * g, cuota[g]);
                sqlite3_bind_double(libro, 3 + 3 * g, iva[g]);
                sqlite3_bind_double(libro, 4 + 3 * g, base[g]);
                sqlite3_bind_double(libro, 5 + 3 * g, cuota[g]);
            }
            sqlite3_bind_double(factura, 13, total);
            sqlite3_bind_int(factura, 14, documento);
            bool bien = sqlite3_step(factura) == SQLITE_DONE;
            sqlite3_reset(factura);
            // The step stands to the left of && so that it runs even when an earlier statement
            // failed; bien stays false from the first failure on.
            bien = sqlite3_step(libro) == SQLITE_DONE && bien;
            sqlite3_reset(libro);
            sqlite3_bind_text(marcar, 1, numero.constData(), int(numero.size()), SQLITE_STATIC);
            sqlite3_bind_int(marcar, 2, registro);
            bien = sqlite3_step(marcar) == SQLITE_DONE && bien;
            sqlite3_reset(marcar);
            sqlite3_bind_int(pago, 1, documento);
            sqlite3_bind_double(pago, 2, total);
            sqlite3_bind_text(pago, 3, numero.constData(), int(numero.size()), SQLITE_STATIC);
            bien = sqlite3_step(pago) == SQLITE_DONE && bien;
            sqlite3_reset(pago);
            // Reset only now that the header's values have been used, which also ends its read
            // before the COMMIT.
            sqlite3_reset(cabecera);
            sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
            if (!bien) {
                std::fprintf(stderr, "%s: raw receipt %d: %s\n", kPrograma, registro, sqlite3_errmsg(raw));
                return false;
            }
        }
        return true;
    }

    // What a run over every receipt leaves: invoices, book rows and marked lines.
    bool Completo()
    {
        // With 2000 receipts this asks for 2000 invoices, 2000 book rows and 20,000 marked lines.
        // The prefix F- fits both sides, since both number their invoices that way.
        return directo->Contar("SELECT COUNT(*) FROM FACTURAC") == kEntradas && directo->Contar("SELECT COUNT(*) FROM RECIBIDA") == kEntradas
            && directo->Contar("SELECT COUNT(*) FROM LENTRADA WHERE NumeroFactura LIKE 'F-%'") == kEntradas * kLineas;
    }
};

void FacturacionDirecta(benchmark::State &state)
{
    MedirDesdeInicio<Empresa>(state, "raw invoicing", [](Empresa &e) { return e.Raw(kEntradas); });
}

void FacturacionCompras(benchmark::State &state)
{
    MedirDesdeInicio<Empresa>(state, "invoicing run", [](Empresa &e) { return e.Capa(kEntradas); });
}

// One iteration per repetition, because a run uses up its receipts: a second one without Reiniciar
// would find no uninvoiced lines to sum.
BENCHMARK(FacturacionDirecta)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(FacturacionCompras)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

} // namespace

int main(int argc, char **argv)
{
    return EjecutarBenchmarksFormularios(
        argc, argv,
        [](const RatioReporter &reporter) {
            // The two names have to match the registered benchmark functions, as the results are
            // looked up by them. The last function runs the engine over only the first n receipts,
            // for the memory figures.
            InformarFrenteDirecta<Empresa>(
                reporter, "FacturacionCompras", "FacturacionDirecta",
                QStringLiteral("purchase invoicing run over %1 goods receipts of %2 lines").arg(kEntradas).arg(kLineas),
                QStringLiteral("purchase invoicing run, %1 receipts x 10 lines").arg(kEntradas), 5.0, "purchase invoicing run",
                kEntradas, [](Empresa &e, int n) { e.Capa(n); });
        },
        [] { FixturaDelPrograma<Empresa>().reset(); });
}
