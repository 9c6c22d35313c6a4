#pragma once
// The company the benchmarks of forms run on: the kernel started on a temporary data folder
// with the project's definition files (KRM_SOURCE_DIR names the source tree, as scripts/bench
// sets it), company 1 active with its core and warehouse data modules, and the company tables
// a benchmark names. Every message is answered at once and shown on the error output; a
// question is answered "SI" when asked to.
#include "genew/datos/KRMDatabase.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genemens.h"
#include "genew/dialogos/RegistroDialogosGenerales.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "platform/rtl/IniFile.h"
#include "warehouse/Almamodu.h"

#include "bench/MemoriaBench.h"
#include "bench/RatioReporter.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

// Ends the benchmark program with the reason on the error output.
[[noreturn]] inline void FalloBench(const char *Programa, const QString &Que)
{
    std::fprintf(stderr, "%s: %s\n", Programa, Que.toUtf8().constData());
    std::exit(1);
}

class EmpresaBench
{
public:
    // Creadas: tables created from their definitions; Abiertas: tables opened as the forms
    // open them (made when missing). Configurar changes the start's INI file (another server).
    EmpresaBench(const char *Programa, std::initializer_list<const char *> Creadas, std::initializer_list<const char *> Abiertas,
                 bool ResponderSi = false, const std::function<void(TIniFile &)> &Configurar = {})
    {
        if (!dir.isValid()) FalloBench(Programa, QStringLiteral("no temporary folder"));
        const QString datos = dir.filePath(QStringLiteral("datos"));
        QDir().mkpath(datos);
        {
            TIniFile ini(dir.filePath(QStringLiteral("KRMVEX.INI")));
            const QString seccion = QStringLiteral("Microsoft SQL Server");
            ini.WriteString(seccion, QStringLiteral("NombreServidorSQL"), datos);
            ini.WriteString(seccion, QStringLiteral("AliasBaseDatosGeneral"), QStringLiteral("GENERAL"));
            ini.WriteString(seccion, QStringLiteral("AliasBaseDatosModelo"), QStringLiteral("EMP"));
            const QString fuentes = qEnvironmentVariable("KRM_SOURCE_DIR");
            if (fuentes.isEmpty()) FalloBench(Programa, QStringLiteral("KRM_SOURCE_DIR does not name the source tree"));
            ini.WriteString(seccion, QStringLiteral("PathBaseDatosGeneral"), QDir(fuentes).absoluteFilePath(QStringLiteral("schema")));
            if (Configurar) Configurar(ini);
        }
        InicializarValoresKernel();
        InstalarDialogosGenerales();
        nucleo = std::make_unique<TfGENEINIC>();
        nucleo->SolicitarTerminacion = [] {};
        nucleo->PresentarMensajeSimple = [Programa](const QString &t) {
            std::fprintf(stderr, "%s: %s\n", Programa, t.toUtf8().constData());
        };
        TfGENEMENS::Presentar() = [Programa, ResponderSi](TfGENEMENS &) {
            if (ResponderSi && MensajeTipo == QLatin1String("C")) return int(TfGENEMENS::mrYes);
            std::fprintf(stderr, "%s: %s\n", Programa, MensajeTexto.toUtf8().constData());
            return int(TfGENEMENS::mrOk);
        };
        TEntornoProceso entorno;
        entorno.Argumentos = QStringList{QStringLiteral("programa"), QStringLiteral("U=1")};
        entorno.CarpetaActual = entorno.CarpetaEjecutable = dir.path();
        entorno.NombreUsuario = QStringLiteral("bench");
        CargarConfiguracionAplicacion(QStringLiteral("AnularModalidadCoat=NO"), entorno);
        try {
            nucleo->FormCreate(nucleo.get());
            {
                TKRMTable empresas;
                empresas.SetTableName(QStringLiteral("EMPRESA"));
                if (!nucleo->AperturaTablaOK(&empresas)) FalloBench(Programa, QStringLiteral("no EMPRESA table"));
            }
            nucleo->DatabaseGeneral->Execute(QStringLiteral(
                "IF NOT EXISTS (SELECT Codigo FROM EMPRESA WHERE Codigo = 1) INSERT INTO EMPRESA (Codigo, Nombre) VALUES (1, 'Empresa 1')"));
            CodigoEmpresaActual = 1;
            // The company database is made when first connected.
            nucleo->ActivarBaseDatosEmpresa(1);
            auto *modulo = new TModuloDatos(QCoreApplication::instance());
            modulo->ModuloDatosCreate(modulo);
            ModuloDatos = modulo;
            for (const char *tabla : Creadas)
                if (!nucleo->CreacionTablaSQLOk(QString::fromLatin1(tabla), QStringLiteral("Database"), QString()))
                    FalloBench(Programa, QStringLiteral("table ") + QString::fromLatin1(tabla));
            for (const char *tabla : Abiertas) {
                TKRMTable t;
                t.SetTableName(QString::fromLatin1(tabla));
                if (!nucleo->AperturaTablaOK(&t)) FalloBench(Programa, QStringLiteral("table ") + QString::fromLatin1(tabla));
            }
            MDAlmacen = new TMDAlmacen(QCoreApplication::instance());
            MDAlmacen->ModuloDatosCreate(MDAlmacen);
        } catch (const std::exception &e) {
            FalloBench(Programa, QString::fromUtf8(e.what()));
        }
    }

    // The data modules go before the kernel, as at a change of company.
    ~EmpresaBench()
    {
        nucleo->CierraFormsAplicacion();
        delete MDAlmacen;
        MDAlmacen = nullptr;
        delete ModuloDatos;
        ModuloDatos = nullptr;
        nucleo.reset();
        TfGENEMENS::Presentar() = nullptr;
    }

    EmpresaBench(const EmpresaBench &) = delete;
    EmpresaBench &operator=(const EmpresaBench &) = delete;

    void Ejecutar(const QString &sql) { nucleo->Database->Execute(sql); }

    // The rows of parameters the document benchmarks share: the euro as currency 1 of two
    // decimals, bills without negative amounts, and warehouses without stores, lots, versions,
    // places, stock alerts or automatic assembly.
    void MonedaEuro()
    {
        Ejecutar(QStringLiteral("DELETE FROM MONEDA"));
        Ejecutar(QStringLiteral("INSERT INTO MONEDA (Codigo, Descripcion, Abreviatura, Decimales, Cambio) VALUES (1, 'Euro', 'EUR', 2, 1)"));
    }
    void EfectosSinNegativos()
    {
        Ejecutar(QStringLiteral("DELETE FROM PARAEFEC"));
        Ejecutar(QStringLiteral("INSERT INTO PARAEFEC (IdRegistro, GestionEfectosNegativos) VALUES (1, 'NO')"));
    }
    void AlmacenSinControles()
    {
        Ejecutar(QStringLiteral("INSERT INTO PARAALMA (IdRegistro, ControlAlmacenes, ControlNumeroLote, ControlVersion, "
                                "ControlUbicaciones, AlertaStockArticulo, MontajeAutomatico) "
                                "VALUES (1, 'NO', 'NO', 'NO', 'NO', 'Ninguna', 'NO')"));
    }

    // The parameters of the purchase benchmarks: the general row (with its own columns after
    // IdRegistro, CodigoMonedaBase and TipoCambioInvertido), the euro, warehouses without
    // controls, the accounting row (its columns after IdRegistro and ContabilAutoRecepciones:
    // receipts never posted to accounting) and bills without negative amounts.
    void ParametrosCompras(const QString &columnasGenerales, const QString &valoresGenerales, const QString &columnasContables,
                           const QString &valoresContables)
    {
        Ejecutar(QStringLiteral("DELETE FROM PARAGENE"));
        Ejecutar(QStringLiteral("INSERT INTO PARAGENE (IdRegistro, CodigoMonedaBase, TipoCambioInvertido, ") + columnasGenerales
                 + QStringLiteral(") VALUES (1, 1, 'NO', ") + valoresGenerales + u')');
        TModuloDatos::RefrescarTabla(ModuloDatos->ParamGenerales);
        DecimalesMonedaBase = 2;
        MonedaEuro();
        AlmacenSinControles();
        Ejecutar(QStringLiteral("DELETE FROM PARACONT"));
        Ejecutar(QStringLiteral("INSERT INTO PARACONT (IdRegistro, ContabilAutoRecepciones, ") + columnasContables
                 + QStringLiteral(") VALUES (1, 'NO', ") + valoresContables + u')');
        EfectosSinNegativos();
    }

    QTemporaryDir dir;
    std::unique_ptr<TfGENEINIC> nucleo;
};

// A data module of the application's globals, made and ended by a benchmark.
template <class M>
void CrearModuloBench(M *&global)
{
    global = new M(QCoreApplication::instance());
    global->ModuloDatosCreate(global);
}

template <class M>
void LiberarModuloBench(M *&global)
{
    delete global;
    global = nullptr;
}

// The one fixture E of a benchmark program, made at its first use; reset it to end it.
template <class E>
std::unique_ptr<E> &FixturaDelPrograma()
{
    static std::unique_ptr<E> fixtura;
    return fixtura;
}

template <class E>
E &FixturaBench()
{
    std::unique_ptr<E> &f = FixturaDelPrograma<E>();
    if (!f) f = std::make_unique<E>();
    return *f;
}

// Times Ejecucion once per iteration, each from the state E::Reiniciar leaves (outside the
// measure), and checks with E::Completo what the last one left. Que names the run in the
// errors ("<Que> failed", "<Que> left other rows").
template <class E>
void MedirDesdeInicio(benchmark::State &state, const char *Que, const std::function<bool(E &)> &Ejecucion)
{
    E &e = FixturaBench<E>();
    for (auto _ : state) {
        state.PauseTiming();
        e.Reiniciar();
        state.ResumeTiming();
        if (!Ejecucion(e)) state.SkipWithError((std::string(Que) + " failed").c_str());
    }
    if (!e.Completo()) state.SkipWithError((std::string(Que) + " left other rows").c_str());
}

// The closing report of a run measured against its raw baseline: the line "<Linea>: <ratio>x raw
// SQLite", the RATIO line Ratio against Meta, and the memory of the run (Ejecucion(e, n) over n
// of the Documentos) at half and at all of them, each from E::Reiniciar.
template <class E>
void InformarFrenteDirecta(const RatioReporter &reporter, const char *Capa, const char *Directa, const QString &Linea,
                           const QString &Ratio, double Meta, const char *Memoria, int Documentos,
                           const std::function<void(E &, int)> &Ejecucion)
{
    E &e = FixturaBench<E>();
    const double r = reporter.ratio(Capa, Directa);
    std::printf("%s: %.2fx raw SQLite (goal <= %gx)\n", Linea.toUtf8().constData(), r, Meta);
    InformarRatio(Ratio.toUtf8().constData(), r, Meta);
    InformarMemoria(Memoria, Documentos / 2, Documentos, [&](int n) { Ejecucion(e, n); }, [&e] { e.Reiniciar(); });
}

// The main of a benchmark of forms: its benchmarks run under an offscreen application, their
// repetitions interleaved at random with the other benchmarks' (InicializarRepetidas), then
// Informe prints the ratios it wants from the reporter and Fin ends the company while the
// application still lives.
inline int EjecutarBenchmarksFormularios(int argc, char **argv, const std::function<void(const RatioReporter &)> &Informe,
                                         const std::function<void()> &Fin)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication aplicacion(argc, argv);
    if (!InicializarRepetidas(argc, argv, 9)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    Informe(reporter);
    Fin();
    benchmark::Shutdown();
    return 0;
}
