// The registration run of the attendance module (TMDPresencia::TraspasarMarcajes) over 4,000
// pending production readings of 100 operators, 40 each (20 start and end pairs of one order),
// on a company of a kernel started on a temporary folder: each pair becomes two punches and
// both readings are marked, pair by pair in one unit of work. The baseline in the same run
// works on the same database file with raw SQLite and prepared statements: it reads the
// pending readings in the operators' order and, per pair in one transaction, takes the next
// punch number, writes both punches and marks both readings. Every repetition starts from the
// readings pending and no punch; the run is silent, as the capture programs run it. Memory of the run is shown at half and at all the operators.
// Goal: ≤ 3× raw.
#include "genew/datos/KRMDatabase.h"
#include "genew/modulo/Genemodu.h"
#include "personnel/Presmodu.h"

#include "bench/ConexionDirectaBench.h"
#include "bench/EmpresaBench.h"
#include "bench/MemoriaBench.h"
#include "bench/RatioReporter.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

const int kOperarios = TamanoBench(100);
constexpr int kPorOperario = 40;
const char *const kPrograma = "registration_bench";

struct Empresa
{
    EmpresaBench empresa{kPrograma, {"LECTURA", "MARCAJE", "ORDEN", "OORDEN", "ORDENF", "UDADINT", "INCIDENC"},
                         {"OPERARIO", "PARAPRES", "HORARIO", "CALENDAR", "CALENOPE"}};
    std::unique_ptr<ConexionDirecta> directo;
    sqlite3 *raw = nullptr;
    sqlite3_stmt *lecturas = nullptr, *numero = nullptr, *marcaje = nullptr, *marca = nullptr;

    Empresa()
    {
        try {
            Datos();
            CrearModuloBench(MDPresencia);
            // A run of the capture programs: no progress window, messages collected.
            empresa.nucleo->GradoSilencioProceso = QStringLiteral("Silenciosa");
        } catch (const std::exception &e) {
            FalloBench(kPrograma, QString::fromUtf8(e.what()));
        }
        directo = std::make_unique<ConexionDirecta>(kPrograma, *empresa.nucleo->Database);
        raw = directo->raw;
        directo->Preparar(lecturas, "SELECT Numero, CodigoOperario, Fecha, Hora, NumeroOrden, NumeroSecuencia FROM LECTURA "
                                    "WHERE MarcajeTraspasado = 'NO' AND CodigoOperario <= ?1 "
                                    "ORDER BY MarcajeTraspasado, CodigoOperario, Fecha, Hora, Numero");
        directo->Preparar(numero, "SELECT MAX(Numero) FROM MARCAJE");
        directo->Preparar(marcaje, "INSERT INTO MARCAJE (Numero, CodigoOperario, Fecha, Hora, TipoMarcaje, NumeroOrden, "
                                   "NumeroSecuencia, NumeroLectura, TraspasadoProduccion) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, 'NO')");
        directo->Preparar(marca, "UPDATE LECTURA SET MarcajeTraspasado = 'SI' WHERE Numero = ?1");
        // Both sides once over one operator before timing.
        Reiniciar();
        if (!Raw(1)) FalloBench(kPrograma, QStringLiteral("the raw registration fails"));
        Reiniciar();
        Capa(1);
        Reiniciar();
    }

    ~Empresa()
    {
        directo.reset();
        LiberarModuloBench(MDPresencia);
    }

    void Ejecutar(const QString &sql) { empresa.Ejecutar(sql); }

    void Datos()
    {
        Ejecutar(QStringLiteral("INSERT INTO PARAPRES (IdRegistro, DiasHorizonte, DiasHorizonteHasta) VALUES (1, 0, 0)"));
        Ejecutar(QStringLiteral("INSERT INTO ORDEN (Numero) VALUES (70)"));
        Ejecutar(QStringLiteral("WITH N (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM N WHERE i < %1) "
                                "INSERT INTO OPERARIO (Codigo, Nombre) SELECT i, 'Operario' FROM N OPTION (MAXRECURSION 0)")
                     .arg(kOperarios));
        Ejecutar(QStringLiteral("WITH N (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM N WHERE i < %1) "
                                "INSERT INTO LECTURA (Numero, CodigoOperario, Fecha, Hora, TipoMarcaje, NumeroOrden, "
                                "NumeroSecuencia, PiezasBuenas, MarcajeTraspasado) "
                                "SELECT i, (i - 1) / %2 + 1, '20250303', DATEADD(minute, (i - 1) % %2, '18991230 06:00:00'), "
                                "'Produccion', 70, 0, 2.5, 'NO' FROM N OPTION (MAXRECURSION 0)")
                     .arg(kOperarios * kPorOperario)
                     .arg(kPorOperario));
    }

    void Reiniciar()
    {
        Ejecutar(QStringLiteral("DELETE FROM MARCAJE"));
        Ejecutar(QStringLiteral("UPDATE LECTURA SET MarcajeTraspasado = 'NO', Observaciones = NULL"));
    }

    // The run of the module over the first `operarios` operators.
    void Capa(int operarios)
    {
        for (int o = 1; o <= operarios; ++o) MDPresencia->TraspasarMarcajes(o);
    }

    // The baseline over the same readings.
    bool Raw(int operarios)
    {
        struct Fila
        {
            qint64 numero, operario, orden, secuencia;
            std::string fecha, hora;
        };
        std::vector<Fila> filas;
        sqlite3_bind_int(lecturas, 1, operarios);
        while (sqlite3_step(lecturas) == SQLITE_ROW)
            filas.push_back({sqlite3_column_int64(lecturas, 0), sqlite3_column_int64(lecturas, 1),
                             sqlite3_column_int64(lecturas, 4), sqlite3_column_int64(lecturas, 5),
                             reinterpret_cast<const char *>(sqlite3_column_text(lecturas, 2)),
                             reinterpret_cast<const char *>(sqlite3_column_text(lecturas, 3))});
        sqlite3_reset(lecturas);
        for (size_t i = 0; i + 1 < filas.size(); i += 2) {
            sqlite3_exec(raw, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
            sqlite3_step(numero);
            qint64 n = sqlite3_column_int64(numero, 0);
            sqlite3_reset(numero);
            bool bien = true;
            for (size_t k = i; k <= i + 1; ++k) {
                const Fila &f = filas[k];
                sqlite3_bind_int64(marcaje, 1, ++n);
                sqlite3_bind_int64(marcaje, 2, f.operario);
                sqlite3_bind_text(marcaje, 3, f.fecha.c_str(), -1, SQLITE_STATIC);
                sqlite3_bind_text(marcaje, 4, f.hora.c_str(), -1, SQLITE_STATIC);
                sqlite3_bind_text(marcaje, 5, k == i ? "Inicio Trabajo" : "Final Trabajo", -1, SQLITE_STATIC);
                sqlite3_bind_int64(marcaje, 6, f.orden);
                sqlite3_bind_int64(marcaje, 7, f.secuencia);
                sqlite3_bind_int64(marcaje, 8, f.numero);
                bien = sqlite3_step(marcaje) == SQLITE_DONE && bien;
                sqlite3_reset(marcaje);
                sqlite3_bind_int64(marca, 1, f.numero);
                bien = sqlite3_step(marca) == SQLITE_DONE && bien;
                sqlite3_reset(marca);
            }
            sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
            if (!bien) {
                std::fprintf(stderr, "%s: raw pair %lld: %s\n", kPrograma, filas[i].numero, sqlite3_errmsg(raw));
                return false;
            }
        }
        return true;
    }

    // Every reading made a punch and is marked.
    bool Completo()
    {
        const int todas = kOperarios * kPorOperario;
        return directo->Contar("SELECT COUNT(*) FROM MARCAJE") == todas
               && directo->Contar("SELECT COUNT(*) FROM LECTURA WHERE MarcajeTraspasado = 'SI'") == todas;
    }
};

void RegistroDirecto(benchmark::State &state)
{
    MedirDesdeInicio<Empresa>(state, "raw registration", [](Empresa &e) { return e.Raw(kOperarios); });
}

void RegistroMarcajes(benchmark::State &state)
{
    MedirDesdeInicio<Empresa>(state, "registration", [](Empresa &e) {
        e.Capa(kOperarios);
        return true;
    });
}

BENCHMARK(RegistroDirecto)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(RegistroMarcajes)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

} // namespace

int main(int argc, char **argv)
{
    return EjecutarBenchmarksFormularios(
        argc, argv,
        [](const RatioReporter &reporter) {
            const int lecturas = kOperarios * kPorOperario;
            InformarFrenteDirecta<Empresa>(reporter, "RegistroMarcajes", "RegistroDirecto",
                                           QStringLiteral("punch registration, %1 readings").arg(lecturas),
                                           QStringLiteral("punch registration, %1 readings").arg(lecturas), 3.0,
                                           "punch registration", lecturas,
                                           [](Empresa &e, int n) { e.Capa(n / kPorOperario); });
        },
        [] { FixturaDelPrograma<Empresa>().reset(); });
}
