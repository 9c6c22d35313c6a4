// Posting goods-receipt lines through the receipt form's line post (TfCCOMRECE: the checks,
// the line's unit of work, its stock movement with the article's running stock and average
// cost, the supplier), on a company of a kernel started on a temporary folder: 10 receipts of
// 1,000 lines (10,000 lines) over 100 articles, each line appended with its article,
// quantity, price and amount and posted. The baseline in the same run writes the same rows on
// the same database file with raw SQLite and prepared statements: per line, in one
// transaction, it reads the article's last movement, takes the next movement number, writes
// the movement with the new stock and average cost and the line with its movement number.
// Every repetition starts from receipts without lines and an empty ledger, the form opened
// anew. Memory of the posting is shown at 5,000 and 10,000 lines. Goal: ≤ 3× raw.
#include "accounting/Contmodu.h"
#include "accounting/Efecmodu.h"
#include "genew/datos/KRMDatabase.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/RegistroFormularios.h"
#include "platform/db/Field.h"
#include "production/CALIMODU.h"
#include "production/Prodmodu.h"
#include "purchasing/CCOMRECE.h"
#include "purchasing/CCommodu.h"

#include "bench/ConexionDirectaBench.h"
#include "bench/EmpresaBench.h"
#include "bench/MemoriaBench.h"
#include "bench/RatioReporter.h"

#include <QApplication>
#include <QPointer>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// Obtained at run time, hence const and not constexpr. The receipt headers, the counts in Completo
// and the printed labels all derive from it.
const int kRegistros = TamanoBench(10);
constexpr int kLineas = 1000;
// With 1,000 lines per receipt, each article comes up 10 times in every receipt, so most lines
// find an earlier movement to average with.
constexpr int kArticulos = 100;
const char *const kPrograma = "receipt_posting_bench";

QString Articulo(int linea)
{
    return QStringLiteral("ART%1").arg(linea % kArticulos, 3, 10, QLatin1Char('0'));
}

// The company, the form and the direct connection that both postings work on. Raw and Capa add
// rows to the same tables, so Reiniciar has to run between two postings; otherwise the second
// would start from the stock and movement numbers left by the first.
struct Empresa
{
    // Declared first so that it is destroyed last, after the form and the direct connection that
    // work on its database.
    EmpresaBench empresa{kPrograma,
                         {"MOVIMTO", "ALMACEN", "NALMACEN", "PARAALMA", "PARAPROD", "LPEDIDO", "PEDIDO", "LALBARAN", "LPEDIDOC",
                          "PEDIDOC", "ENTRADA", "LENTRADA", "ORDEN", "OORDEN", "CORDEN", "PARTE", "ORDENF", "UDADINT", "PARTEF",
                          "UDADCOM", "COMPONEN", "OPERCION", "PROCESO", "CLIENTE"},
                         {"ARTICULO", "FACTURAC", "LALBACOP", "CODIGOOP", "LMASCARA", "CONCEPTO", "ASIENTO", "APUNTE", "SALDO",
                          "CUENTA", "PARACONT", "PARAEFEC", "FPAGO", "PROVEEDR", "PAGO", "COBRO", "MONEDA", "PARAGENE", "PARACCOM",
                          "PARACALI", "TRANSPRT", "DIRRECEP", "HOMOARTI", "UBICCION", "GCNTROL", "ECOARTIC", "INSPECC", "UDADEXT",
                          "TARIFA", "LINSPECC", "PROVARTI", "PROVARTR"},
                         true};
    // QPointer turns null if the form is destroyed elsewhere, so deleting through it in Reiniciar
    // and in the destructor cannot delete twice.
    QPointer<TfCCOMRECE> forma;
    std::unique_ptr<ConexionDirecta> directo;
    // Taken from `directo`, like the statements below; nothing here closes or finalizes them, and
    // they must not be used once `directo` is reset.
    sqlite3 *raw = nullptr;
    sqlite3_stmt *anterior = nullptr, *numero = nullptr, *movimiento = nullptr, *linea = nullptr;

    Empresa()
    {
        try {
            Datos();
            CrearModuloBench(MDCompras);
            CrearModuloBench(MDContabilidad);
            CrearModuloBench(MDEfectos);
            CrearModuloBench(MDCalidad);
            CrearModuloBench(MDProduccion);
            RegistrarClaseFormulario<TfCCOMRECE>(QStringLiteral("TfCCOMRECE"));
            // Sends detail messages to stderr, so their text shows up in the console output of the
            // run. The destructor takes the handler away again.
            TModuloDatos::VisorDetalle() = [](const QString &titulo, const QString &texto) {
                std::fprintf(stderr, "%s: %s: %s\n", kPrograma, titulo.toUtf8().constData(), texto.toUtf8().constData());
            };
        } catch (const std::exception &e) {
            FalloBench(kPrograma, QString::fromUtf8(e.what()));
        }
        // Opened only after Datos, on the database of the running kernel; preparing the statements
        // needs their tables to exist already.
        directo = std::make_unique<ConexionDirecta>(kPrograma, *empresa.nucleo->Database);
        raw = directo->raw;
        // The raw side gives all its movements the same date and time, so there the descending
        // Numero decides which one is the latest.
        directo->Preparar(anterior, "SELECT StockArticulo, PrecioMedio FROM MOVIMTO WHERE CodigoArticulo = ?1 "
                                    "ORDER BY Fecha DESC, Hora DESC, Numero DESC LIMIT 1");
        directo->Preparar(numero, "SELECT MAX(Numero) FROM MOVIMTO");
        // ?8 is bound once and fills both StockArticulo and StockAlmacen: with A1 as the only
        // warehouse the two stocks are equal. Supplier 7 and A1 are fixed in the text and must
        // match the rows from Datos.
        directo->Preparar(movimiento, "INSERT INTO MOVIMTO (Numero, CodigoArticulo, Fecha, Hora, TipoMovimiento, CodigoCuenta, CodigoAlmacen, "
                                      "Cantidad, Precio, Importe, NumeroDocumento, LineaDocumento, StockArticulo, StockAlmacen, PrecioMedio, "
                                      "Auto) VALUES (?1, ?2, '2026-03-10 00:00:00.000', '1899-12-30 10:00:00.000', 'EC', 7, 'A1', ?3, ?4, ?5, "
                                      "?6, ?7, ?8, ?8, ?9, 'SI')");
        directo->Preparar(linea, "INSERT INTO LENTRADA (NumeroRegistro, Linea, CodigoArticulo, Descripcion, Cantidad, Precio, Importe, "
                                 "PorcentajeIVA, PorcentajeRgo, CodigoProveedor, CodigoAlmacenEntrada, NumeroMovimiento) "
                                 "VALUES (?1, ?2, ?3, 'Pieza', ?4, ?5, ?6, 21, 0, 7, 'A1', ?7)");
        // Both sides once over a few lines before timing: statements prepared, tables opened,
        // pages cached.
        Reiniciar();
        // Twenty lines touch ART001 to ART020 on receipt 1. The Reiniciar after each trial removes
        // its rows, so neither side inherits stock from the warm-up.
        if (!Raw(1, 20)) FalloBench(kPrograma, QStringLiteral("the raw posting fails"));
        Reiniciar();
        if (!Capa(1, 20)) FalloBench(kPrograma, QStringLiteral("the line post fails"));
        Reiniciar();
    }

    ~Empresa()
    {
        // The direct connection and the form go while the modules and the company still exist; the
        // modules are then released in the reverse order of their creation.
        directo.reset();
        delete forma.data();
        TModuloDatos::VisorDetalle() = nullptr;
        LiberarModuloBench(MDProduccion);
        LiberarModuloBench(MDCalidad);
        LiberarModuloBench(MDEfectos);
        LiberarModuloBench(MDContabilidad);
        LiberarModuloBench(MDCompras);
    }

    void Ejecutar(const QString &sql) { empresa.Ejecutar(sql); }

    // Supplier 7 (domestic, euros), warehouse A1, the articles, automatic accounting of
    // receipts off, and the receipts' headers.
    void Datos()
    {
        empresa.ParametrosCompras(QStringLiteral("NumeroDtosLineaCompra, CantidadUdAltCompra"), QStringLiteral("3, 'NO'"),
                                  QStringLiteral("SolicitarDestinoApunte, SolicitarDestino2Apunte"), QStringLiteral("'NO', 'NO'"));
        // Emptying the table before the insert leaves exactly one parameter row, whatever the
        // company started with; PARACALI gets the same treatment.
        Ejecutar(QStringLiteral("DELETE FROM PARACCOM"));
        Ejecutar(QStringLiteral("INSERT INTO PARACCOM (IdRegistro, TipoPortes, AlertaAvisosHomologacion) VALUES (1, 'Pagados', 'NO')"));
        Ejecutar(QStringLiteral("DELETE FROM PARACALI"));
        Ejecutar(QStringLiteral("INSERT INTO PARACALI (IdRegistro, GenerarInfInspRecepcion) VALUES (1, 'NO')"));
        Ejecutar(QStringLiteral("INSERT INTO PROVEEDR (Codigo, Nombre, TipoPortes, CodigoMoneda, Origen, ModalidadIVA) "
                                "VALUES (7, 'Proveedor', 'Pagados', 1, 'Nacional', 'Normal')"));
        Ejecutar(QStringLiteral("INSERT INTO NALMACEN (Codigo, Nombre) VALUES ('A1', 'General')"));
        // The recursion starts at 0 and stops at kArticulos - 1. Padding to three digits turns 7
        // into '007', so the code is ART007, just as Articulo builds it.
        Ejecutar(QStringLiteral("WITH N (i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM N WHERE i < %1) "
                                "INSERT INTO ARTICULO (Codigo, Descripcion, Comportamiento) "
                                "SELECT 'ART' + RIGHT('000' + CAST(i AS VARCHAR(5)), 3), 'Pieza', 'Normal' FROM N")
                     .arg(kArticulos - 1));
        // Headers are numbered from 1 to kRegistros, the keys that Capa looks up with FindKey and
        // Raw writes as NumeroRegistro.
        Ejecutar(QStringLiteral("WITH N (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM N WHERE i < %1) "
                                "INSERT INTO ENTRADA (NumeroRegistro, Fecha, Hora, CodigoProveedor, CodigoMoneda, Cambio) "
                                "SELECT i, '2026-03-10', '1899-12-30 10:00:00', 7, 1, 1 FROM N")
                     .arg(kRegistros));
    }

    // Receipts without lines, an empty ledger, the form opened anew (on the last receipt).
    void Reiniciar()
    {
        // The old form goes before its rows are deleted, so it never stands on records that vanish
        // beneath it. On the first call the pointer is null and the delete does nothing.
        delete forma.data();
        Ejecutar(QStringLiteral("DELETE FROM LENTRADA"));
        Ejecutar(QStringLiteral("DELETE FROM MOVIMTO"));
        // Raw writes only LENTRADA and MOVIMTO; this table is cleared as well so that no warehouse
        // rows carry over from a posting through the form. The headers in ENTRADA stay.
        Ejecutar(QStringLiteral("DELETE FROM ALMACEN"));
        // The cast gives null both when no form is created and when it is of another class, so the
        // check below covers the two cases.
        forma = qobject_cast<TfCCOMRECE *>(CrearFormularioPorClase(QStringLiteral("TfCCOMRECE"), QCoreApplication::instance()));
        if (!forma) FalloBench(kPrograma, QStringLiteral("the receipt form does not open"));
    }

    // Posts `lineas` lines on each of the first `registros` receipts through the form; false
    // when a post fails.
    bool Capa(int registros, int lineas)
    {
        // Fetched again on each call, because Reiniciar replaces the form and tables kept from an
        // earlier one would dangle.
        TKRMTable *cabecera = forma->Table1;
        TKRMTable *t = forma->Table2;
        const auto campo = [t](const char *nombre) { return t->FieldByName(QString::fromLatin1(nombre)); };
        for (int r = 1; r <= registros; ++r) {
            // Places the header on receipt r. The loop below sets neither the receipt number nor
            // the line number, so the appended lines rely on the form for both.
            if (!cabecera->FindKey({Variant(r)})) return false;
            for (int l = 1; l <= lineas; ++l) {
                try {
                    t->Append();
                    campo("CodigoArticulo")->SetAsString(Articulo(l));
                    campo("Cantidad")->SetAsFloat(2.5);
                    campo("Precio")->SetAsFloat(10.25 + l % 7);
                    campo("Importe")->SetAsFloat(2.5 * (10.25 + l % 7));
                    campo("PorcentajeIVA")->SetAsFloat(21);
                    campo("CodigoAlmacenEntrada")->SetAsString(QStringLiteral("A1"));
                    t->Post();
                } catch (const std::exception &e) {
                    // The first failure ends the whole posting; lines already posted stay in the
                    // tables until the next Reiniciar.
                    std::fprintf(stderr, "%s: receipt %d line %d: %s\n", kPrograma, r, l, e.what());
                    return false;
                }
            }
        }
        return true;
    }

    // The baseline: the same lines and movements.
    bool Raw(int registros, int lineas)
    {
        for (int r = 1; r <= registros; ++r)
            for (int l = 1; l <= lineas; ++l) {
                const QByteArray articulo = Articulo(l).toLatin1();
                const double q = 2.5, precio = 10.25 + l % 7, importe = q * precio;
                // IMMEDIATE takes the write lock at once, so no other connection can add a
                // movement between reading the last stock and number and writing the new ones.
                // Each line has its own transaction, as each Post has its own unit of work.
                sqlite3_exec(raw, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
                // SQLITE_STATIC makes SQLite keep the pointer without copying the text, so
                // `articulo` must stay alive and unchanged until the statements using it have been
                // stepped.
                sqlite3_bind_text(anterior, 1, articulo.constData(), int(articulo.size()), SQLITE_STATIC);
                // An article without movements returns no row and starts with zero stock and zero
                // average cost.
                double S = 0, PM = 0;
                if (sqlite3_step(anterior) == SQLITE_ROW) {
                    S = sqlite3_column_double(anterior, 0);
                    PM = sqlite3_column_double(anterior, 1);
                }
                // Ends the read, which would otherwise remain open across the COMMIT, and lets the
                // statement be bound again for the next line.
                sqlite3_reset(anterior);
                const double media = S + q > 0 && S >= 0 ? (S * PM + importe) / (S + q) : PM;
                sqlite3_step(numero);
                // On an empty ledger MAX still returns one row, holding NULL, which reads as 0, so
                // numbering starts at 1.
                const qint64 n = sqlite3_column_int64(numero, 0) + 1;
                sqlite3_reset(numero);
                sqlite3_bind_int64(movimiento, 1, n);
                sqlite3_bind_text(movimiento, 2, articulo.constData(), int(articulo.size()), SQLITE_STATIC);
                sqlite3_bind_double(movimiento, 3, q);
                sqlite3_bind_double(movimiento, 4, precio);
                sqlite3_bind_double(movimiento, 5, importe);
                sqlite3_bind_int(movimiento, 6, r);
                sqlite3_bind_int(movimiento, 7, l);
                // Stock and average are rounded to six decimals before being stored, and the next
                // movement of the article starts from these rounded values.
                sqlite3_bind_double(movimiento, 8, std::round((S + q) * 1e6) / 1e6);
                sqlite3_bind_double(movimiento, 9, std::round(media * 1e6) / 1e6);
                bool bien = sqlite3_step(movimiento) == SQLITE_DONE;
                sqlite3_reset(movimiento);
                sqlite3_bind_int(linea, 1, r);
                sqlite3_bind_int(linea, 2, l);
                sqlite3_bind_text(linea, 3, articulo.constData(), int(articulo.size()), SQLITE_STATIC);
                sqlite3_bind_double(linea, 4, q);
                sqlite3_bind_double(linea, 5, precio);
                sqlite3_bind_double(linea, 6, importe);
                sqlite3_bind_int64(linea, 7, n);
                // The step comes first in the condition so that the line is inserted even if the
                // movement failed; with `bien` in front, the && would skip it.
                bien = sqlite3_step(linea) == SQLITE_DONE && bien;
                sqlite3_reset(linea);
                sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
                if (!bien) {
                    std::fprintf(stderr, "%s: raw line %d/%d: %s\n", kPrograma, r, l, sqlite3_errmsg(raw));
                    return false;
                }
            }
        return true;
    }

    // What a posting of every line leaves: the lines, each with its movement.
    bool Completo()
    {
        // The join counts only lines whose movement number exists, and the second count catches
        // movements beyond one per line. With 10 receipts both must give 10,000.
        return directo->Contar("SELECT COUNT(*) FROM LENTRADA L JOIN MOVIMTO M ON M.Numero = L.NumeroMovimiento") == kRegistros * kLineas
            && directo->Contar("SELECT COUNT(*) FROM MOVIMTO") == kRegistros * kLineas;
    }
};

void GrabacionDirecta(benchmark::State &state)
{
    MedirDesdeInicio<Empresa>(state, "raw posting", [](Empresa &e) { return e.Raw(kRegistros, kLineas); });
}

void GrabacionLineasRecepcion(benchmark::State &state)
{
    MedirDesdeInicio<Empresa>(state, "line post", [](Empresa &e) { return e.Capa(kRegistros, kLineas); });
}

// A single iteration, because a posting fills the tables and a second one without Reiniciar would
// not start from an empty ledger. Three repetitions supply the several measurements instead.
BENCHMARK(GrabacionDirecta)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(GrabacionLineasRecepcion)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

} // namespace

int main(int argc, char **argv)
{
    // The first function reports the result; the last one drops the shared company, which runs the
    // teardown in ~Empresa.
    return EjecutarBenchmarksFormularios(
        argc, argv,
        [](const RatioReporter &reporter) {
            // The two names must match the registered benchmark functions exactly. The closing
            // function turns a number of lines into whole receipts, 5,000 giving 5, and the
            // integer division drops any remainder, so n should be a multiple of kLineas.
            InformarFrenteDirecta<Empresa>(reporter, "GrabacionLineasRecepcion", "GrabacionDirecta",
                                           QStringLiteral("goods-receipt line post, %1 lines").arg(kRegistros * kLineas),
                                           QStringLiteral("goods-receipt line post, %1 lines").arg(kRegistros * kLineas), 3.0,
                                           "goods-receipt line post", kRegistros * kLineas,
                                           [](Empresa &e, int n) { e.Capa(n / kLineas, kLineas); });
        },
        [] { FixturaDelPrograma<Empresa>().reset(); });
}
