// The data module's spreadsheet export of 100,000 records of 10 fields against a baseline
// that feeds the workbook writer the same texts directly, in the same run. Prints the ratio.
#include "genew/modulo/Genemodu.h"
#include "platform/comlib/bcExcel.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "bench/RatioReporter.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

// With ten fields each, both sides write a million data cells per pass.
constexpr int kRegistros = 100000;

// The arguments are static because QApplication refers to them for as long as it lives, and the
// platform is chosen before it is constructed.
QApplication &Aplicacion()
{
    static int argc = 1;
    static char nombre[] = "exchange_bench";
    static char *argv[] = {nombre, nullptr};
    static const bool plataforma = qputenv("QT_QPA_PLATFORM", "offscreen");
    (void)plataforma;
    static QApplication aplicacion(argc, argv);
    return aplicacion;
}

// Offer lines: 3 texts, 2 integers, 2 decimals, a date, a time and a memo.
TClientDataSet &Datos()
{
    // Filled once, on the first call, then shared: callers get the same data set and so the same
    // cursor, which Textos moves through all the records.
    static std::unique_ptr<TClientDataSet> ds = [] {
        auto d = std::make_unique<TClientDataSet>();
        d->FieldDefs().Add(QStringLiteral("CodigoProveedor"), TFieldType::ftString, 10);
        d->FieldDefs().Add(QStringLiteral("CodigoArticulo"), TFieldType::ftString, 20);
        d->FieldDefs().Add(QStringLiteral("Descripcion"), TFieldType::ftString, 40);
        d->FieldDefs().Add(QStringLiteral("NumeroOferta"), TFieldType::ftInteger);
        d->FieldDefs().Add(QStringLiteral("Linea"), TFieldType::ftSmallint);
        d->FieldDefs().Add(QStringLiteral("Cantidad"), TFieldType::ftFloat);
        d->FieldDefs().Add(QStringLiteral("Precio"), TFieldType::ftFloat);
        d->FieldDefs().Add(QStringLiteral("FechaEntrega"), TFieldType::ftDateTime);
        d->FieldDefs().Add(QStringLiteral("HoraEntrega"), TFieldType::ftDateTime);
        d->FieldDefs().Add(QStringLiteral("Observaciones"), TFieldType::ftMemo);
        d->CreateDataSet();
        for (int i = 0; i < kRegistros; ++i)
            d->AppendRecord({Variant(QStringLiteral("P%1").arg(i % 500)), Variant(QStringLiteral("ART-%1").arg(i)),
                             Variant(QStringLiteral("Tornillo de acero inoxidable %1").arg(i % 97)), Variant(i / 10),
                             Variant(i % 10), Variant(1.5 * (i % 40)), Variant(0.01 * i),
                             Variant::fromDateTime(EncodeDate(2024, 1 + i % 12, 1 + i % 28)),
                             Variant::fromDateTime(EncodeTime(i % 24, i % 60, 0, 0)),
                             Variant(QStringLiteral("Entrega parcial\r\nConfirmar"))});
        return d;
    }();
    return *ds;
}

// The texts the export hands the writer, cell by cell, with the writer's operation for each.
struct Celda
{
    int tipo; // 0 text, 1 integer, 2 decimal, 3 date, 4 time
    QString texto;
};
// Converts the whole data set once and keeps the texts. The baseline asks for them before its
// loop, so its time covers the writer's work and neither the reading of fields nor their
// formatting.
const std::vector<std::vector<Celda>> &Textos()
{
    static const std::vector<std::vector<Celda>> filas = [] {
        std::vector<std::vector<Celda>> f;
        TClientDataSet &d = Datos();
        // One code per field, in the order in which Datos adds them, with the meanings given in
        // Celda. A field added or moved there needs the same change here.
        const int tipos[] = {0, 0, 0, 1, 1, 2, 2, 3, 4, 0};
        for (d.First(); !d.Eof(); d.Next()) {
            std::vector<Celda> fila;
            for (int c = 0; c < 10; ++c) {
                const TField *campo = d.Fields()[c];
                QString t;
                switch (tipos[c]) {
                // Puts a point where the regional settings have another separator: \"12,34\"
                // becomes \"12.34\".
                case 2: t = campo->AsString().replace(FormatSettings.DecimalSeparator, u'.'); break;
                case 3: t = FormatDateTime(QStringLiteral("dd/mm/yyyy"), campo->AsDateTime()); break;
                // In these formats nn stands for minutes, as mm is the month: record 1234 gives
                // 10:34:00.
                case 4: t = FormatDateTime(QStringLiteral("hh:nn:ss"), campo->AsDateTime()); break;
                // Covers texts and integers. The memo's line break is reduced to a single line
                // feed; texts without one pass unchanged.
                default: t = campo->AsString().replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
                }
                fila.push_back({tipos[c], t});
            }
            f.push_back(std::move(fila));
        }
        return f;
    }();
    return filas;
}

void Exportacion(benchmark::State &state)
{
    // The application has to exist before the module is created. Both it and the data set are
    // ready before the loop, so only the export is timed.
    Aplicacion();
    TModuloDatos modulo;
    TClientDataSet &d = Datos();
    QTemporaryDir dir;
    const QString archivo = dir.filePath(QStringLiteral("exportacion.xlsx"));
    for (auto _ : state) {
        // A workbook already there would be kept: each run writes a new one.
        state.PauseTiming();
        // On the first pass there is no file yet, and the failed removal is harmless.
        QFile::remove(archivo);
        state.ResumeTiming();
        modulo.ExportarRegistrosAExcel(&d, nullptr, archivo, QStringLiteral("SinDialogo,Silenciosa"));
        if (!QFile::exists(archivo)) state.SkipWithError("no workbook written");
    }
}

void EscritorDirecto(benchmark::State &state)
{
    Aplicacion();
    // Fetched before the loop so that the conversion, which may happen on this call, is not timed.
    const auto &filas = Textos();
    QTemporaryDir dir;
    for (auto _ : state) {
        TbcExcel x;
        QString e;
        // The calls open and close in order: the columns are finished before the sheet's data
        // begins, and each row is closed before the next. That is the order in the sheet itself,
        // where widths come before rows.
        x.CrearDocumentoMasivo(dir.filePath(QStringLiteral("directo.xlsx")), e);
        x.IniciarDatosColumnas(e);
        for (int c = 1; c <= 10; ++c) x.AsignarAnchoColumnaMasivo(c, 10, e);
        x.CerrarDatosColumnas(e);
        x.IniciarDatosHoja(e);
        x.IniciarFilaMasivo(1, e);
        // Row 1 takes ten headings, so the records start in row 2.
        for (int c = 1; c <= 10; ++c) x.AsignarValorCeldaStringMasivo(1, c, QStringLiteral("Titulo"), e);
        x.CerrarFilaMasivo(e);
        int fila = 1;
        for (const auto &celdas : filas) {
            // The counter goes up before it is used: the first record lands in row 2 and the last
            // in row 100,001.
            x.IniciarFilaMasivo(++fila, e);
            // Cells are indexed from 0 in the vector while the writer counts columns from 1, hence
            // c + 1 in each call.
            for (int c = 0; c < 10; ++c) {
                const Celda &celda = celdas[c];
                switch (celda.tipo) {
                case 1: x.AsignarValorCeldaIntegerMasivo(fila, c + 1, celda.texto, e); break;
                case 2: x.AsignarValorCeldaDecimalMasivo(fila, c + 1, celda.texto, e); break;
                case 3: x.AsignarValorCeldaFechaMasivo(fila, c + 1, celda.texto, e); break;
                case 4: x.AsignarValorCeldaHoraMasivo(fila, c + 1, celda.texto, e); break;
                default: x.AsignarValorCeldaStringMasivo(fila, c + 1, celda.texto, e);
                }
            }
            x.CerrarFilaMasivo(e);
        }
        x.CerrarDatosHoja(e);
        // Closing the document is inside the measured time, so the baseline includes finishing the
        // workbook.
        x.CerrarDocumentoMasivo(e);
    }
}

// A fixed count of three passes replaces the library's own search for one, so both sides do the
// same amount of work.
BENCHMARK(Exportacion)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(EscritorDirecto)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    if (!InicializarRepetidas(argc, argv, 5)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Export over baseline, through the figure that the other two benchmarks print as medians, not
    // through their ratioFastest. A negative result still goes to InformarRatio but is not
    // printed.
    const double r = reporter.ratio("Exportacion", "EscritorDirecto");
    InformarRatio("export, 100,000 records x 10 fields", r, 3.0);
    if (r >= 0) std::printf("100000 records x 10 fields: %.2fx the writer fed directly\n", r);
    benchmark::Shutdown();
    return 0;
}
