#pragma once
// The warehouse data module with the master and agreement tables that prices, discounts
// and tax rates read, the company's VAT rates (types 1 to 5) and a row of general parameters
// that tests change.
#include "AlmamoduPrueba.h"

class ModuloPrecios : public ModuloAlmacen
{
protected:
    void SetUp() override
    {
        ModuloAlmacen::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        for (const char *tabla : {"TARIFA", "DESARTIC", "CLIEARTI", "CLIEARTR", "GACLIART", "GACLIARR",
                                  "PROVEEDR", "PROVARTI", "PROVARTR", "UDADEXT", "AGENTE", "COMISION"})
            ASSERT_TRUE(nucleo->CreacionTablaSQLOk(QString::fromLatin1(tabla), QStringLiteral("Database"), QString()))
                << tabla;
        Ejecutar(QStringLiteral("DELETE FROM PARAGENE"));
        Ejecutar(QStringLiteral("INSERT INTO PARAGENE (IdRegistro, CodigoMonedaBase, NumeroDtosLineaVenta, NumeroDtosLineaCompra, "
                                "TarifaEnMonedaOriginal, PrioridadDtosLineaVenta, PrioridadDtosLineaCompra, TipoIVAPortesVenta, "
                                "Iva1, Iva2, Iva3, Iva4, Iva5, Recargo1, Recargo2, Recargo3, Recargo4, Recargo5) "
                                "VALUES (1, 1, 3, 3, 'NO', 'Articulo', 'Articulo', 2, 21, 10, 4, 0, 0, 5.2, 1.4, 0.5, 0, 0)"));
        TModuloDatos::RefrescarTabla(ModuloDatos->ParamGenerales);
        const double iva[6] = {0, 21, 10, 4, 0, 0};
        const double rgo[6] = {0, 5.2, 1.4, 0.5, 0, 0};
        for (int i = 0; i < 6; ++i) {
            ModuloDatos->PorcentajeIVA[i] = iva[i];
            ModuloDatos->PorcentajeRgo[i] = rgo[i];
        }
    }

    // Changes the general parameters ("NumeroDtosLineaVenta = 2" …).
    void General(const QString &asignaciones)
    {
        Ejecutar(QStringLiteral("UPDATE PARAGENE SET ") + asignaciones);
        TModuloDatos::RefrescarTabla(ModuloDatos->ParamGenerales);
    }

    // An element of an agreement's answer as a number, and as text.
    static double Num(const Variant &v, int i) { return ConvertirVariantEnReal(v[i]); }
    static QString Txt(const Variant &v, int i) { return v[i].toString(); }
};
