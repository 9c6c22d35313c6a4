#pragma once
// The kernel of the form benchmarks: started on a temporary data folder with the project's
// definition files (KRM_SOURCE_DIR names the source tree; scripts/bench sets it), company 1
// active with its core and warehouse data modules, the company tables named created, and
// every message answered at once and shown on the error output.
#include "genew/datos/KRMDatabase.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genemens.h"
#include "genew/dialogos/RegistroDialogosGenerales.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "platform/rtl/IniFile.h"
#include "warehouse/Almamodu.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <memory>

[[noreturn]] inline void FalloBench(const char *Programa, const QString &Que)
{
    std::fprintf(stderr, "%s: %s\n", Programa, Que.toUtf8().constData());
    std::exit(1);
}

struct EmpresaBench
{
    QTemporaryDir dir;
    std::unique_ptr<TfGENEINIC> nucleo;

    // `TablasSQL` are created from their definitions on the company database, `Tablas` opened
    // (and so created) as the forms open them.
    EmpresaBench(const char *Programa, const QStringList &TablasSQL, const QStringList &Tablas)
    {
        static const char *programa = nullptr;
        programa = Programa;
        if (!dir.isValid()) FalloBench(programa, QStringLiteral("no temporary folder"));
        const QString datos = dir.filePath(QStringLiteral("datos"));
        QDir().mkpath(datos);
        {
            TIniFile ini(dir.filePath(QStringLiteral("KRMVEX.INI")));
            const QString seccion = QStringLiteral("Microsoft SQL Server");
            ini.WriteString(seccion, QStringLiteral("NombreServidorSQL"), datos);
            ini.WriteString(seccion, QStringLiteral("AliasBaseDatosGeneral"), QStringLiteral("GENERAL"));
            ini.WriteString(seccion, QStringLiteral("AliasBaseDatosModelo"), QStringLiteral("EMP"));
            const QString fuentes = qEnvironmentVariable("KRM_SOURCE_DIR");
            if (fuentes.isEmpty()) FalloBench(programa, QStringLiteral("KRM_SOURCE_DIR does not name the source tree"));
            ini.WriteString(seccion, QStringLiteral("PathBaseDatosGeneral"), QDir(fuentes).absoluteFilePath(QStringLiteral("schema")));
        }
        InicializarValoresKernel();
        InstalarDialogosGenerales();
        nucleo = std::make_unique<TfGENEINIC>();
        nucleo->SolicitarTerminacion = [] {};
        nucleo->PresentarMensajeSimple = [](const QString &t) { std::fprintf(stderr, "%s: %s\n", programa, t.toUtf8().constData()); };
        TfGENEMENS::Presentar() = [](TfGENEMENS &) {
            std::fprintf(stderr, "%s: %s\n", programa, MensajeTexto.toUtf8().constData());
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
                if (!nucleo->AperturaTablaOK(&empresas)) FalloBench(programa, QStringLiteral("no EMPRESA table"));
            }
            nucleo->DatabaseGeneral->Execute(QStringLiteral(
                "IF NOT EXISTS (SELECT Codigo FROM EMPRESA WHERE Codigo = 1) INSERT INTO EMPRESA (Codigo, Nombre) VALUES (1, 'Empresa 1')"));
            CodigoEmpresaActual = 1;
            // The company database is made when first connected.
            nucleo->ActivarBaseDatosEmpresa(1);
            auto *modulo = new TModuloDatos(QCoreApplication::instance());
            modulo->ModuloDatosCreate(modulo);
            ModuloDatos = modulo;
            for (const QString &tabla : TablasSQL)
                if (!nucleo->CreacionTablaSQLOk(tabla, QStringLiteral("Database"), QString()))
                    FalloBench(programa, QStringLiteral("table ") + tabla);
            for (const QString &tabla : Tablas) {
                TKRMTable t;
                t.SetTableName(tabla);
                if (!nucleo->AperturaTablaOK(&t)) FalloBench(programa, QStringLiteral("table ") + tabla);
            }
            MDAlmacen = new TMDAlmacen(QCoreApplication::instance());
            MDAlmacen->ModuloDatosCreate(MDAlmacen);
        } catch (const std::exception &e) {
            FalloBench(programa, QString::fromUtf8(e.what()));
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

    void Ejecutar(const QString &sql) { nucleo->Database->Execute(sql); }
};
