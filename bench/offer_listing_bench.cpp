// The listing of supplier-offer lines valued "En Moneda Base": 5,000 lines of 250 offers from
// 10 suppliers, half of them partly accepted into purchase orders, generated into preview pages
// by the offer listing's report (its statement, calculated fields, look-ups, groups and sums),
// against a baseline in the same run that reads the same texts with one statement and draws
// them at the same places with QPainter into one QPicture per page. Both run on the same
// company database of a kernel started on a temporary folder. Prints the ratio (goal: at most
// 4).
#include "genew/datos/KRMDatabase.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "platform/db/ADOConnection.h"
#include "platform/report/QRDraw.h"
#include "platform/report/QRPrinter.h"
#include "platform/report/QuickRep.h"
#include "platform/server/Session.h"
#include "supplier_offers/OPQRLOFE.h"
#include "warehouse/Almamodu.h"

#include "bench/EmpresaBench.h"
#include "bench/RatioReporter.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPicture>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

constexpr int kOfertas = 250;
constexpr int kLineasPorOferta = 20;
constexpr int kProveedores = 10;

// Company 1 with the offers, their lines and the purchase-order lines accepting some of them.
struct Empresa
{
    EmpresaBench empresa{"offer_listing_bench",
                         {"SOLICTD", "LSOLICTD", "OFERTAP", "LOFERTAP", "LPEDIDOC", "PEDIDOC"},
                         {"PROVEEDR", "ARTICULO", "MONEDA", "PARAGENE"}};
    std::unique_ptr<TfGENEINIC> &nucleo = empresa.nucleo;

    Empresa()
    {
        try {
            Datos();
        } catch (const std::exception &e) {
            FalloBench("offer_listing_bench", QString::fromUtf8(e.what()));
        }
    }

    void Ejecutar(const QString &sql) { nucleo->Database->Execute(sql); }

    void Datos()
    {
        // The row of defaults the company's activation wrote gives way to the bench's.
        Ejecutar(QStringLiteral("DELETE FROM PARAGENE"));
        Ejecutar(QStringLiteral("INSERT INTO PARAGENE (IdRegistro, TipoCambioInvertido, ListarRestricciones) "
                                "VALUES (1, 'NO', 'NO')"));
        TModuloDatos::RefrescarTabla(ModuloDatos->ParamGenerales);
        Ejecutar(QStringLiteral("BEGIN TRANSACTION"));
        for (int p = 1; p <= kProveedores; ++p)
            Ejecutar(QStringLiteral("INSERT INTO PROVEEDR (Codigo, Nombre) VALUES (%1, 'Proveedor %1, S.A.')").arg(p));
        Ejecutar(QStringLiteral("INSERT INTO PEDIDOC (NumeroPedido, CodigoProveedor, Fecha, Cambio) VALUES (1, 1, '2026-03-01', 1.5)"));
        int lineaPedido = 0;
        for (int o = 1; o <= kOfertas; ++o) {
            const int proveedor = 1 + o % kProveedores;
            Ejecutar(QStringLiteral("INSERT INTO OFERTAP (NumeroOferta, Fecha, FechaValidez, CodigoProveedor, Nombre, "
                                    "CodigoMoneda, Cambio, EstadoGlobal, NuestraReferencia, SuOferta) VALUES (%1, "
                                    "'2026-02-%2', '2026-09-30', %3, 'Proveedor %3', 2, %4, 'Ofertada', 'OBRA-%5', 'SU-%1')")
                         .arg(o)
                         .arg(1 + o % 28, 2, 10, QLatin1Char('0'))
                         .arg(proveedor)
                         .arg(o % 3 == 0 ? QStringLiteral("0.5") : QStringLiteral("2"))
                         .arg(o % 40));
            for (int l = 1; l <= kLineasPorOferta; ++l) {
                Ejecutar(QStringLiteral("INSERT INTO LOFERTAP (NumeroOferta, Linea, CodigoArticulo, Descripcion, Cantidad, "
                                        "UnidadMedida, Precio, Dto1, Importe, PorcentajeIVA, FechaOferta, FechaValidez, "
                                        "CodigoProveedor, Estado, NuestraReferencia) SELECT %1, %2, 'ART-%3', "
                                        "'Pieza torneada %3', %4, 'UD', %5, 5, %6, 21, Fecha, FechaValidez, CodigoProveedor, "
                                        "'Ofertada', NuestraReferencia FROM OFERTAP WHERE NumeroOferta = %1")
                             .arg(o)
                             .arg(l)
                             .arg((o * 7 + l) % 900)
                             .arg(l * 3)
                             .arg(10 + l % 7)
                             .arg(l * 3 * (10 + l % 7) * 0.95));
                if (o % 2 == 0 && l % 5 == 0)
                    Ejecutar(QStringLiteral("INSERT INTO LPEDIDOC (NumeroPedido, Linea, CodigoArticulo, Cantidad, Precio, "
                                            "Importe, NumeroOferta, LineaOferta, Estado) VALUES (1, %1, 'ART', %2, 10, %3, %4, "
                                            "%5, 'Pendiente')")
                                 .arg(++lineaPedido)
                                 .arg(l)
                                 .arg(l * 10)
                                 .arg(o)
                                 .arg(l));
            }
        }
        Ejecutar(QStringLiteral("COMMIT TRANSACTION"));
        TSeleccionListadoOfertas &s = SeleccionListadoOfertas;
        s = TSeleccionListadoOfertas{};
        s.Valoracion = QStringLiteral("EnMonedaBase");
        s.DesdeFechaOferta = EncodeDate(2026, 1, 1);
        s.HastaFechaOferta = EncodeDate(2026, 12, 31);
        s.HastaFechaValidez = EncodeDate(2026, 12, 31);
        s.HastaArticulo = QStringLiteral("ZZZZZZZZZZ");
        s.HastaNuestraReferencia = QStringLiteral("ZZZZZZZZZZ");
    }
};

// Made by the first benchmark that runs, ended by main while the application lives.
std::unique_ptr<Empresa> laEmpresa;

Empresa &LaEmpresa()
{
    if (!laEmpresa) laEmpresa = std::make_unique<Empresa>();
    return *laEmpresa;
}

void PaginasInforme(benchmark::State &state)
{
    LaEmpresa();
    int paginas = 0;
    for (auto _ : state) {
        TfOPQRLOFE informe(nullptr, nullptr);
        informe.QuickReport->Prepare();
        paginas = informe.QuickReport->QRPrinter()->PageCount();
    }
    if (paginas == 0) state.SkipWithError("the listing printed no page");
    state.counters["paginas"] = paginas;
}

// The texts of every detail row, and a group header per offer and a footer after it, from one
// statement, drawn at the report's columns on A4 landscape pages.
void PaginasPintor(benchmark::State &state)
{
    Empresa &e = LaEmpresa();
    TQRFont fuente;
    fuente.Size = 8;
    const QFont f = QRFuente(fuente);
    const int arriba = int(QRMmAPixeles(10)) + 78;
    const int limite = int(QRMmAPixeles(200));
    const QString sql = QStringLiteral(
        "SELECT L.NumeroOferta, L.CodigoArticulo, L.Descripcion, L.Cantidad, L.UnidadMedida, L.Precio * O.Cambio, L.Dto1, "
        "L.Importe * O.Cambio, L.FechaEntrega, (SELECT SUM(P.Cantidad) FROM LPEDIDOC P WHERE P.NumeroOferta = L.NumeroOferta "
        "AND P.LineaOferta = L.Linea), (SELECT SUM(P.Importe) FROM LPEDIDOC P WHERE P.NumeroOferta = L.NumeroOferta AND "
        "P.LineaOferta = L.Linea), L.Estado, O.Fecha, R.Nombre, O.FechaValidez, O.NuestraReferencia, O.SuOferta "
        "FROM LOFERTAP L JOIN OFERTAP O ON L.NumeroOferta = O.NumeroOferta LEFT JOIN PROVEEDR R ON R.Codigo = "
        "L.CodigoProveedor ORDER BY L.NumeroOferta, L.Linea");
    struct Columna
    {
        int x, w;
        Qt::Alignment a;
    };
    const Columna columnas[] = {{0, 110, Qt::AlignLeft},    {112, 250, Qt::AlignLeft}, {366, 70, Qt::AlignRight},
                                {440, 50, Qt::AlignLeft},   {494, 70, Qt::AlignRight}, {568, 45, Qt::AlignRight},
                                {617, 80, Qt::AlignRight},  {702, 70, Qt::AlignLeft},  {776, 75, Qt::AlignRight},
                                {855, 85, Qt::AlignRight},  {946, 90, Qt::AlignLeft}};
    const auto numero = [](const Variant &v) {
        return v.isNull() ? QString() : QLocale(QLocale::Spanish).toString(v.toDouble(), 'f', 2);
    };
    for (auto _ : state) {
        QList<server::ResultSet> resultado;
        RunOnServer([&] { resultado = e.nucleo->Database->Session().execute(sql).resultSets; });
        QList<QPicture> paginas;
        QPicture pagina;
        QPainter p;
        int y = limite;
        Variant oferta;
        const auto sitio = [&](int alto) {
            if (y + alto <= limite) return;
            if (p.isActive()) {
                p.end();
                paginas << pagina;
            }
            pagina = QPicture();
            p.begin(&pagina);
            p.fillRect(QRect(0, 0, 1122, 793), Qt::white);
            p.setFont(f);
            y = arriba;
        };
        for (const auto &fila : resultado.first().rows) {
            if (oferta.isNull() || fila[0].toString() != oferta.toString()) {
                oferta = fila[0];
                sitio(20);
                p.drawText(QRect(37, y, 1000, 18), Qt::AlignLeft | Qt::AlignTop,
                           fila[0].toString() + QStringLiteral(",   Fecha: ") + fila[12].toString()
                               + QStringLiteral(",   Proveedor: ") + fila[13].toString() + QStringLiteral(",   F.Validez: ")
                               + fila[14].toString() + QStringLiteral(",   N/Ref: ") + fila[15].toString()
                               + QStringLiteral(",   Su Oferta: ") + fila[16].toString());
                y += 20;
            }
            sitio(16);
            const QString textos[] = {fila[1].toString(), fila[2].toString(), numero(fila[3]), fila[4].toString(),
                                      numero(fila[5]),    numero(fila[6]),    numero(fila[7]), fila[8].toString(),
                                      numero(fila[9]),    numero(fila[10]),   fila[11].toString()};
            for (int c = 0; c < 11; ++c)
                p.drawText(QRect(37 + columnas[c].x, y, columnas[c].w, 16), columnas[c].a | Qt::AlignTop, textos[c]);
            y += 16;
        }
        p.end();
        paginas << pagina;
        benchmark::DoNotOptimize(paginas.size());
    }
}

BENCHMARK(PaginasInforme)->Unit(benchmark::kMillisecond);
BENCHMARK(PaginasPintor)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return EjecutarBenchmarksFormularios(
        argc, argv,
        [](const RatioReporter &reporter) {
            const double r = reporter.ratio("PaginasInforme", "PaginasPintor");
            InformarRatio("offer listing in base currency to preview pages", r, 4.0);
            if (r >= 0)
                std::printf("%d offer lines \"En Moneda Base\" to preview pages: %.2fx one query drawn with QPainter (goal: at "
                            "most 4x)\n",
                            kOfertas * kLineasPorOferta, r);
        },
        [] { laEmpresa.reset(); });
}
