// A preview run of the print engine: 100 documents of one page each, a header of 30 texts, a
// frame and two lines, drawn into 100 page pictures; against a baseline that reads the same
// rows with one SELECT and draws the same texts and shapes with QPainter on pictures of the
// same size as the engine's. Prints the ratio (goal: <= 3x).
#include "genew/datos/KRMDatabase.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genelimp.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/rutinas/GenerutiHooks.h"
#include "platform/db/Field.h"
#include "platform/server/Server.h"

#include "bench/BaseDatosBench.h"
#include "bench/RatioReporter.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QSize>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <limits>
#include <malloc.h>
#include <memory>

namespace {

constexpr int kDocumentos = 100;
constexpr int kTextos = 30;
// The size of the engine's page pictures (its preview window's width across an A4 page), read
// from an untimed run before the timed ones: the baseline draws on pictures of that size.
QSize &TamanoPagina()
{
    static QSize tamano(800, 1131);
    return tamano;
}

QString Formato()
{
    QStringList l{QStringLiteral("[CABECERA]"), QStringLiteral("Font=Arial;10;Negro;"),
                  QStringLiteral("Rect=10;10;200;280;1;Negro"), QStringLiteral("Line=10;40;200;40;1;Negro"),
                  QStringLiteral("Line=10;260;200;260;1;Negro")};
    for (int i = 0; i < kTextos; ++i)
        l << QStringLiteral("Text=%1;%2;60;Texto de cabecera número %3;%4")
                 .arg(15 + (i % 3) * 60)
                 .arg(45 + (i / 3) * 20)
                 .arg(i)
                 .arg(i % 2 ? QStringLiteral("D") : QString());
    return l.join(QStringLiteral("\r\n"));
}

struct Data
{
    QTemporaryDir dir;
    std::unique_ptr<TKRMDatabase> db;

    Data()
    {
        AbrirBaseDatosBench(dir, db);
        db->Execute(QStringLiteral("CREATE TABLE IMPRESO (Codigo VARCHAR(20) NOT NULL, Descripcion VARCHAR(40) NULL, "
                                   "TipoDocumento VARCHAR(20) NULL, Modo VARCHAR(10) NULL, Formato VARCHAR(30) NULL, "
                                   "ImpresoraPorDefecto VARCHAR(100) NULL, ControlImpresion VARCHAR(60) NULL, "
                                   "TablaControlImpresion VARCHAR(40) NULL, Instrucciones TEXT NULL, "
                                   "CONSTRAINT IMPRESO_Clave1 PRIMARY KEY (Codigo))"));
        db->Execute(QStringLiteral("INSERT INTO IMPRESO (Codigo, Formato, Instrucciones) VALUES ('BENCH', 'A4', '")
                    + Formato() + QStringLiteral("')"));
        db->Execute(QStringLiteral("CREATE TABLE DOCUMENTO (Numero INT NOT NULL, Nombre VARCHAR(40) NULL, "
                                   "CONSTRAINT DOCUMENTO_Clave1 PRIMARY KEY (Numero))"));
        db->Execute(QStringLiteral("WITH N (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM N WHERE i < %1) "
                                   "INSERT INTO DOCUMENTO SELECT i, 'Documento ' + CAST(i AS VARCHAR(10)) FROM N")
                        .arg(kDocumentos));
    }
    ~Data() { AsignarConexionesKernel(TConexionesKernel()); }
};

Data &data()
{
    static Data d;
    return d;
}

// The same drawing by hand: one SELECT, then per row a page picture with the texts. Returns
// the pages drawn.
qsizetype PaginasAMano()
{
    static const QStringList textos = [] {
        QStringList t;
        for (int i = 0; i < kTextos; ++i) t << QStringLiteral("Texto de cabecera número %1").arg(i);
        return t;
    }();
    const QSize tamano = TamanoPagina();
    const double px = tamano.width() / 210.0;
    const QFont fuente(QStringLiteral("Arial"), 10);
    TKRMQuery q;
    q.SetDatabaseName(QString());
    q.SetSQLText(QStringLiteral("SELECT * FROM DOCUMENTO ORDER BY Numero"));
    q.Open();
    QList<QImage> paginas;
    for (q.First(); !q.Eof(); q.Next()) {
        paginas.append(QImage(tamano, QImage::Format_RGB32));
        QImage &pagina = paginas.last();
        pagina.fill(Qt::white);
        QPainter p(&pagina);
        p.setFont(fuente);
        p.drawRect(QRect(int(10 * px), int(10 * px), int(190 * px), int(270 * px)));
        p.drawLine(QPoint(int(10 * px), int(40 * px)), QPoint(int(200 * px), int(40 * px)));
        p.drawLine(QPoint(int(10 * px), int(260 * px)), QPoint(int(200 * px), int(260 * px)));
        for (int i = 0; i < kTextos; ++i)
            p.drawText(QRect(int((15 + (i % 3) * 60) * px), int((45 + (i / 3) * 20) * px), int(60 * px), 20),
                       Qt::AlignLeft | Qt::AlignTop, textos.at(i));
        benchmark::DoNotOptimize(q.FieldByName(QStringLiteral("Nombre"))->AsString());
    }
    return paginas.size();
}

void PaginasConQPainter(benchmark::State &state)
{
    for (auto _ : state) benchmark::DoNotOptimize(PaginasAMano());
}

// One preview run of the engine over the documents; the pages it made, and the size of their
// pictures in `tamano` when given.
int PrevisualizarUnaVez(QSize *tamano = nullptr)
{
    int paginas = 0;
    // The question past 25 pages is answered "SI", as a user who wants the whole run.
    HooksGeneruti().mensaje = [](const QString &, const QString &, QString &respuesta, const QString &) {
        respuesta = QStringLiteral("SI");
    };
    TfGENELIMP::AlPrevisualizar() = [&paginas, tamano](TfGENELIMP &m) {
        paginas = m.ContadorPaginas;
        if (tamano && !m.BitMap.isEmpty()) *tamano = m.BitMap.first().size();
    };
    PrevisualizarImpreso = true;
    CodigoImpresoActual = QStringLiteral("BENCH");
    auto motor = std::make_unique<TfGENELIMP>();
    motor->Impreso->SetConnection(data().db.get());
    motor->Temporal->SetConnection(data().db.get());
    motor->Temporal->SetTableName(QStringLiteral("DOCUMENTO"));
    motor->Temporal->Open();
    motor->ImprimirDocumento();
    // The table is the bench's, not a temporary one for the engine to drop.
    motor->Temporal->Close();
    motor->Temporal->SetTableName(QString());
    motor.reset();
    TfGENELIMP::AlPrevisualizar() = nullptr;
    HooksGeneruti().mensaje = nullptr;
    return paginas;
}

void PrevisualizacionDelMotor(benchmark::State &state)
{
    for (auto _ : state) {
        if (PrevisualizarUnaVez() != kDocumentos) {
            state.SkipWithError("the run did not make one page per document");
            return;
        }
    }
}

BENCHMARK(PaginasConQPainter)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(PrevisualizacionDelMotor)->Unit(benchmark::kMillisecond)->Repetitions(5);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Each side draws 100 page pictures of several megabytes and frees them at the end of its
    // run. Left to itself the allocator hands such blocks back to the system and takes them
    // again, so a run's time would be that of the page faults of fresh memory, and which side
    // paid them would depend on the order of the runs: the blocks come from the heap and stay
    // with the process instead, the same for both sides.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
    QApplication app(argc, argv);
    if (!InicializarRepetidas(argc, argv, 5)) return 1;
    data();
    // Both sides once before timing: the engine's run gives the size of its page pictures, and
    // the font found and its glyphs cached, the query's statement prepared; otherwise the first
    // repetition of each carries them all.
    QSize tamano;
    if (PrevisualizarUnaVez(&tamano) == kDocumentos && !tamano.isEmpty()) TamanoPagina() = tamano;
    PaginasAMano();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double r = reporter.ratio("PrevisualizacionDelMotor", "PaginasConQPainter");
    InformarRatio("print engine preview, 100 pages", r, 3.0);
    if (r >= 0)
        std::printf("print engine preview, 100 page pictures of %d x %d: %.2fx QPainter by hand (goal <= 3x)\n",
                    TamanoPagina().width(), TamanoPagina().height(), r);
    benchmark::Shutdown();
    return 0;
}
