// The TicketBAI settings by mode and the number formats of the document's detail lines.
#include "ModeloFiscalPrueba.h"

#include "fiscal/TBAIMODU.h"

#include <gtest/gtest.h>

// Checks how a detail line's quantity and unit price are written, and how a setting is looked up
// by mode. The two formatters are called separately but must agree, so both receive the quantity,
// which decides the power of ten moved from one figure to the other. The settings test rewrites
// one stored memo and refreshes the table before each group of lookups.
TEST(FormatosTicketBAI, CantidadEImporteUnitario)
{
    struct Caso
    {
        const char *version;
        double cantidad, importe;
        const char *textoCantidad, *textoImporte;
    };
    // In the 1.2 cases the quantity has two decimals: 1.234 at 10 becomes 12.34 at 1.00000, which
    // is still 12.34 in total. 2.5 already fits and is not shifted, and the 1.1 case writes both
    // figures unshifted with eight decimals.
    const Caso casos[] = {
        {"1.2", 1.234, 10, "12.34", "1.00000"},
        {"1.2", 2.5, 12.125, "2.50", "12.12500000"},
        {"1.2", 0.125, 100.5, "1.25", "10.05000"},
        {"1.2", 3, -181.5, "3.00", "-181.50000000"},
        {"1.2", 0.123456789, 10, "123456.79", "0.00001000"},
        {"1.1", 1.234, 10, "1.23400000", "10.00000000"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.cantidad);
        const QString version = QString::fromLatin1(c.version);
        EXPECT_EQ(TMDTicketBAI::FormatearCantidad(version, c.cantidad), QString::fromLatin1(c.textoCantidad));
        EXPECT_EQ(TMDTicketBAI::FormatearImporteUnitario(version, c.importe, c.cantidad), QString::fromLatin1(c.textoImporte));
    }
}

using ParametrosTicketBAI = ModeloFiscal;

TEST_P(ParametrosTicketBAI, VarianteDePruebasSegunElModo)
{
    // The memo is put between apostrophes in the SQL as it is, so it must contain none.
    const auto configurar = [&](const QString &memo) {
        Ejecutar(QStringLiteral("DELETE FROM PARAFACT"));
        Ejecutar(QStringLiteral("INSERT INTO PARAFACT (IdRegistro, CfgOrganismoTributario) VALUES (1, '%1')").arg(memo));
        TModuloDatos::RefrescarTabla(MDFacturacion->Parametros);
    };
    TMDTicketBAI t;
    configurar(QStringLiteral("[VRX]\r\nURLAlta=vrx\r\n[TBAI]\r\nModo=Pruebas\r\nURLAlta=real\r\nURLAltaPruebas=pruebas\r\nVersion=1.2\r\n"
                              "VersionPruebas=9.9\r\n"));
    EXPECT_EQ(t.GetParametroTBAI(QStringLiteral("URLAlta"), false), QStringLiteral("pruebas"));
    // With true the plain key is read even in test mode: 1.2, not the 9.9 of VersionPruebas.
    EXPECT_EQ(t.GetParametroTBAI(QStringLiteral("Version"), true), QStringLiteral("1.2"));
    configurar(QStringLiteral("[TBAI]\r\nModo=Real\r\nURLAlta=real\r\nURLAltaPruebas=pruebas\r\n"));
    EXPECT_EQ(t.GetParametroTBAI(QStringLiteral("URLAlta"), false), QStringLiteral("real"));
    // Without the section the whole memo holds the settings.
    configurar(QStringLiteral("URLAlta=real\r\nURLAltaPruebas=pruebas\r\n"));
    EXPECT_EQ(t.GetParametroTBAI(QStringLiteral("URLAlta"), false), QStringLiteral("real"));
    // Test mode does not fall back: a missing URLAltaPruebas gives an empty address, not the real
    // one.
    configurar(QStringLiteral("Modo=Pruebas\r\nURLAlta=real\r\n"));
    EXPECT_EQ(t.GetParametroTBAI(QStringLiteral("URLAlta"), false), QString());
}

KRM_ON_EVERY_ENGINE(ParametrosTicketBAI);
