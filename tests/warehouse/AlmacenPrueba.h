/*
 * Sets up and takes down a company whose warehouse module tests can call directly. SetUp saves the
 * global number template, puts a fixed one in its place and builds a fresh MDAlmacen; TearDown
 * undoes this in reverse and ends with the base fixture. The helpers write rows by SQL, and the
 * module reached through Modulo() then reads them from the same database.
 */
#pragma once
// An active company with the warehouse data module created as the main window creates it, the
// article and production tables its unit services read, and the quantity template "#,###.##".
#include "../genew/EmpresaActivaPrueba.h"

#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "platform/db/Field.h"
#include "warehouse/AlmamodX.h"
#include "warehouse/Almamodu.h"

#include <QCoreApplication>

class Almacen : public EmpresaActiva
{
protected:
    void SetUp() override
    {
        EmpresaActiva::SetUp();
        // A skip or fatal failure in the base SetUp leaves just that function, so it has to be
        // tested for here before the database is used.
        if (IsSkipped() || HasFatalFailure()) return;
        plantilla = PlantillasNumericas[1];
        PlantillasNumericas[1] = QStringLiteral("#,###.##");
        delete MDAlmacen;
        MDAlmacen = new TMDAlmacen(QCoreApplication::instance());
        MDAlmacen->ModuloDatosCreate(MDAlmacen);
        // The ASSERT leaves SetUp at the first table that does not open; derived fixtures notice
        // it through HasFatalFailure.
        for (const char *t : {"ARTICULO", "ORDEN", "OORDEN", "PROVOPE"}) {
            TKRMTable tabla;
            tabla.SetTableName(QString::fromLatin1(t));
            ASSERT_TRUE(nucleo->AperturaTablaOK(&tabla)) << t;
        }
        // Messages raised while setting up are dropped, so a test that compares dialogos sees its
        // own alone.
        dialogos.clear();
        GuardarDatos();
    }

    void TearDown() override
    {
        MetodosExtImplementados.clear();
        delete MDAlmacenExt;
        delete MDAlmacen;
        PlantillasNumericas[1] = plantilla;
        EmpresaActiva::TearDown();
    }

    TMDAlmacen &Modulo() { return *MDAlmacen; }

    // Writes a general parameter of the company.
    void ParametroGeneral(const char *campo, const QString &valor)
    {
        // The UPDATE below has no WHERE and changes nothing in an empty table, hence the row
        // inserted first.
        if (Filas(nucleo->Database, QStringLiteral("SELECT IdRegistro FROM PARAGENE")).isEmpty())
            Ejecutar(QStringLiteral("INSERT INTO PARAGENE (IdRegistro) VALUES (1)"));
        Ejecutar(QStringLiteral("UPDATE PARAGENE SET %1 = '%2'").arg(QString::fromLatin1(campo), valor));
        ModuloDatos->ParamGenerales->Refresh();
    }

    // An article with its measuring unit and its alternative purchase and sale units.
    void Articulo(const QString &codigo, const QString &medida, const QString &compra, double factorCompra,
                  const QString &venta = QString(), double factorVenta = 0)
    {
        // Doubles quotes for the SQL literal: O'X is written as O''X.
        QString c = codigo;
        c.replace(u'\'', QStringLiteral("''"));
        Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, UnidadMedida, UnidadAlternativaCompra, FactorConversionCompra, "
                                "UnidadAlternativaVenta, FactorConversionVenta) VALUES ('%1', '%2', '%3', %4, '%5', %6)")
                     .arg(c, medida, compra)
                     .arg(factorCompra)
                     .arg(venta)
                     .arg(factorVenta));
    }

    // Operation `secuencia` of manufacturing order `orden` on route `ruta`.
    void OperacionOrden(int orden, int secuencia, const QString &ruta, const QString &componente, int operacion,
                        const QString &factor)
    {
        // The factor goes into the statement unquoted, so it must be a number in SQL form or NULL.
        const QString r = QString(ruta).replace(u'\'', QStringLiteral("''"));
        Ejecutar(QStringLiteral("INSERT INTO ORDEN (Numero, CodigoRuta) VALUES (%1, '%2')").arg(orden).arg(r));
        Ejecutar(QStringLiteral("INSERT INTO OORDEN (NumeroOrden, NumeroSecuencia, CodigoComponente, NumeroOperacion, "
                                "FactorConversionCompra) VALUES (%1, %2, '%3', %4, %5)")
                     .arg(orden)
                     .arg(secuencia)
                     .arg(componente)
                     .arg(operacion)
                     .arg(factor));
    }

private:
    QString plantilla;
};
