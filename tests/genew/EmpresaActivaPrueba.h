#pragma once
// The kernel started on a temporary data folder with the project's definition files, a company
// database created and activated, and the core data module created for it (owned by the
// application, as the main window makes it). Area tests build on it.
//
// The databases are made from the definitions by the first case of a suite in the process
// and kept (PlantillaDatosPrueba.h); its later cases start from a copy of them, on the
// embedded server and on a PostgreSQL site the fixture names with SitioDatos(). A fixture
// that makes more tables or rows in its SetUp keeps them too by calling GuardarDatos() at
// the end of it: everything its SetUp does before that call must find what it makes already
// made and leave it as it is (create when missing), as the kernel's openings do.
#include "GeneinicDefinicionesPrueba.h"
#include "PlantillaDatosPrueba.h"

#include "genew/datos/KRMDatabase.h"
#include "genew/datos/KRMTable.h"
#include "platform/server/Server.h"

#include <QCoreApplication>

class EmpresaActiva : public BaseDatosDefiniciones
{
protected:
    void SetUp() override
    {
        BaseDatosDefiniciones::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ActivarEmpresa(1);
        // On empty tables the core data module made the first administrator the current
        // user; on copied data the user is the one that start left.
        if (datosCopiados) CodigoUsuarioActual = valoresCopiados.value(QStringLiteral("CodigoUsuarioActual")).toInt();
        else usuarioInicial = CodigoUsuarioActual;
        // What the start-up of the kernel and the core data module reported is not the test's.
        dialogos.clear();
        GuardarDatos();
    }

    void PrepararDatos() override
    {
        claveDatos = PlantillasDatos::ClaveCasoActual();
        sitioDatos = SitioDatos();
        datosCopiados = sitioDatos.isEmpty() ? PlantillasDatos::Copiar(claveDatos, datos, valoresCopiados)
                                             : PlantillasDatos::CopiarSitio(claveDatos, sitioDatos, valoresCopiados);
    }

    // Keeps the databases as this case's preparation left them for the later cases of its
    // suite; nothing when they came from a copy, or the preparation failed or skipped, or
    // no later case of the process would start from them.
    void GuardarDatos()
    {
        if (datosCopiados || claveDatos.isEmpty() || HasFailure() || IsSkipped()
            || !PlantillasDatos::UsadaDespues(claveDatos))
            return;
        const QVariantHash valores{{QStringLiteral("CodigoUsuarioActual"), usuarioInicial}};
        if (sitioDatos.isEmpty()) PlantillasDatos::Guardar(claveDatos, datos, valores);
        else PlantillasDatos::GuardarSitio(claveDatos, sitioDatos, valores);
    }

    void TearDown() override
    {
        // Whatever a test left: module windows and data modules go as at a change of company.
        if (nucleo) nucleo->CierraFormsAplicacion();
        BaseDatosDefiniciones::TearDown();
    }

    // Creates the company database and its EMPRESA row when missing, switches the kernel to
    // it and creates the core data module anew.
    void ActivarEmpresa(int codigo)
    {
        // Asked of the server the kernel is connected to, whichever engine it is.
        if (!nucleo->DatabaseGeneral->Session().server().databaseExists(AliasBaseDatosModelo + QString::number(codigo))) {
            ASSERT_TRUE(nucleo->CreacionBDEmpresaOK(codigo));
        }
        {
            TKRMTable empresas;
            empresas.SetTableName(QStringLiteral("EMPRESA"));
            ASSERT_TRUE(nucleo->AperturaTablaOK(&empresas)); // created from the definitions when missing
        }
        if (Filas(nucleo->DatabaseGeneral, QStringLiteral("SELECT Codigo FROM EMPRESA WHERE Codigo = %1").arg(codigo)).isEmpty())
            nucleo->DatabaseGeneral->Execute(
                QStringLiteral("INSERT INTO EMPRESA (Codigo, Nombre) VALUES (%1, 'Empresa %1')").arg(codigo));
        CodigoEmpresaActual = codigo;
        nucleo->ActivarBaseDatosEmpresa(codigo);
        delete ModuloDatos;
        auto *modulo = new TModuloDatos(QCoreApplication::instance());
        modulo->ModuloDatosCreate(modulo);
        ModuloDatos = modulo;
    }

    // Runs a statement on the company database.
    void Ejecutar(const QString &sql) { nucleo->Database->Execute(sql); }

    // Creates the company's tables from the definitions where they are missing.
    void CrearTablasEmpresa(const QStringList &tablas)
    {
        for (const QString &t : tablas) {
            TKRMTable tabla;
            tabla.SetTableName(t);
            ASSERT_TRUE(nucleo->AperturaTablaOK(&tabla)) << t.toStdString();
        }
    }

    // The first row of a statement on the company database, its columns joined by "|".
    QString PrimeraFilaEmpresa(const QString &sql) { return Filas(nucleo->Database, sql).value(0); }

    // Whether the case started from the data an earlier case kept.
    bool DatosCopiados() const { return datosCopiados; }

private:
    QString claveDatos;       // empty when the start is not the common one
    QString sitioDatos;       // the PostgreSQL site of the common start, if any
    bool datosCopiados = false;
    QVariantHash valoresCopiados;
    int usuarioInicial = 0;   // the current user the start on empty tables left
};
