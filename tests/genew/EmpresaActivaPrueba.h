#pragma once
// The kernel started on a temporary data folder with the project's definition files, a company
// database created and activated, and the core data module created for it (owned by the
// application, as the main window makes it). Area tests build on it.
#include "GeneinicDefinicionesPrueba.h"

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
        // What the start-up of the kernel and the core data module reported is not the test's.
        dialogos.clear();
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
};
