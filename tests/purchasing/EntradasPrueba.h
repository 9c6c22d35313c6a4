/*
 * Extends the warehouse fixture to the services that carry a goods receipt through to accounting
 * and bills. TablasMas adds the tables they need, SetUp fills in the currency and parameter rows
 * and then creates the three modules, and TearDown deletes those before the warehouse fixture
 * closes. Tests change a parameter through CambioInvertido and read results with Valor.
 */
#pragma once
// The warehouse module's company with the purchasing, accounting and bills data modules created
// as the main window creates them, the tables of goods receipts, purchase invoices, bills and
// journal entries, and helpers for the parameters those services read.
#include "../warehouse/AlmamoduPrueba.h"

#include "accounting/Contmodu.h"
#include "accounting/Efecmodu.h"
#include "purchasing/CCommodu.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"

#include <QCoreApplication>

class ServiciosEntradas : public ModuloAlmacen
{
protected:
    // Each level appends to its parent's list; a derived fixture must do the same, or the inserts
    // in SetUp would lack their tables.
    QStringList TablasMas() const override
    {
        return ModuloAlmacen::TablasMas() + QStringList{QStringLiteral("FACTURAC"), QStringLiteral("LALBACOP"),
                                                        QStringLiteral("CODIGOOP"), QStringLiteral("LMASCARA"),
                                                        QStringLiteral("CONCEPTO"), QStringLiteral("ASIENTO"),
                                                        QStringLiteral("APUNTE"), QStringLiteral("SALDO"),
                                                        QStringLiteral("CUENTA"), QStringLiteral("PARACONT"),
                                                        QStringLiteral("PARAEFEC"), QStringLiteral("FPAGO"),
                                                        QStringLiteral("PROVEEDR"), QStringLiteral("PAGO"),
                                                        QStringLiteral("COBRO"), QStringLiteral("MONEDA"),
                                                        QStringLiteral("PARAGENE")};
    }
    void SetUp() override
    {
        ModuloAlmacen::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Ejecutar(QStringLiteral("DELETE FROM MONEDA"));
        Ejecutar(QStringLiteral("INSERT INTO MONEDA (Codigo, Descripcion, Decimales, Cambio) VALUES (1, 'Euro', 2, 1)"));
        // A parameter row that is already there is left as it is, base currency included; one is
        // added just when the table is empty.
        if (Valor(QStringLiteral("SELECT COUNT(*) FROM PARAGENE")) == QLatin1String("0"))
            Ejecutar(QStringLiteral("INSERT INTO PARAGENE (IdRegistro, CodigoMonedaBase) VALUES (1, 1)"));
        // Automatic posting of receipts is switched on, with journal 5, counter 500000 and mask 3
        // for receipts, apart from general journal 1.
        Ejecutar(QStringLiteral("INSERT INTO PARACONT (IdRegistro, ContabilAutoRecepciones, NumeroDiarioRecepciones, "
                                "ContadorRecepciones, NumeroMascaraRecepciones, NumeroDiarioGeneral) VALUES (1, 'SI', 5, 500000, 3, 1)"));
        Ejecutar(QStringLiteral("INSERT INTO PARAEFEC (IdRegistro, GestionEfectosNegativos) VALUES (1, 'NO')"));
        // The modules are created after the parameter rows are written, so whatever they read on
        // creation is already in place.
        delete MDCompras;
        MDCompras = new TMDCompras(QCoreApplication::instance());
        MDCompras->ModuloDatosCreate(MDCompras);
        delete MDContabilidad;
        MDContabilidad = new TMDContabilidad(QCoreApplication::instance());
        MDContabilidad->ModuloDatosCreate(MDContabilidad);
        delete MDEfectos;
        MDEfectos = new TMDEfectos(QCoreApplication::instance());
        MDEfectos->ModuloDatosCreate(MDEfectos);
        // Drops the messages recorded while setting up, so a test sees just those it causes
        // itself.
        dialogos.clear();
    }

    void TearDown() override
    {
        delete MDCompras;
        delete MDContabilidad;
        delete MDEfectos;
        ModuloAlmacen::TearDown();
    }

    // PARAGENE.TipoCambioInvertido, read by the currency conversion at once.
    void CambioInvertido(const char *valor)
    {
        Ejecutar(QStringLiteral("UPDATE PARAGENE SET TipoCambioInvertido = '%1'").arg(QLatin1String(valor)));
        // Without this the open parameter table could go on showing the value from before the
        // UPDATE.
        TModuloDatos::RefrescarTabla(ModuloDatos->ParamGenerales);
    }

    // Gives the first row, or an empty string when there is none; a COUNT(*) always has a row, so
    // it gives "0" instead.
    QString Valor(const QString &sql) { return Filas(nucleo->Database, sql).value(0); }
};
