#include "genew/rutinas/GenerutiNombres.h"

#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

namespace {

int Rgb(int r, int g, int b) { return r + g * 256 + b * 65536; }

TEST(GenerutiNombres, TiposDeCampo)
{
    EXPECT_EQ(ObtenerTipoCampo("ftString"), TFieldType::ftString);
    EXPECT_EQ(ObtenerTipoCampo("ftAnsiString"), TFieldType::ftString);
    EXPECT_EQ(ObtenerTipoCampo("ftSmallInt"), TFieldType::ftSmallint);
    EXPECT_EQ(ObtenerTipoCampo("ftSmallint"), TFieldType::ftSmallint);
    EXPECT_EQ(ObtenerTipoCampo("ftWideString"), TFieldType::ftWideString);
    EXPECT_EQ(ObtenerTipoCampo("ftDateTime"), TFieldType::ftDateTime);
    EXPECT_EQ(ObtenerTipoCampo("ftBCD"), TFieldType::ftBCD);
    EXPECT_EQ(ObtenerTipoCampo("ftstring"), TFieldType::ftUnknown);
    EXPECT_EQ(ObtenerTipoCampo("ftUnknown"), TFieldType::ftUnknown);
    EXPECT_EQ(ObtenerTipoCampo(""), TFieldType::ftUnknown);

    EXPECT_EQ(ObtenerNombreTipoCampo(TFieldType::ftBCD), "ftFloat");
    EXPECT_EQ(ObtenerNombreTipoCampo(TFieldType::ftWideString), "ftUnknown");
    EXPECT_EQ(ObtenerNombreTipoCampo(TFieldType::ftUnknown), "ftUnknown");
    EXPECT_EQ(ObtenerNombreTipoCampo(TFieldType::ftLargeint), "ftUnknown");
    for (const TFieldType t : {TFieldType::ftString, TFieldType::ftSmallint, TFieldType::ftInteger,
                               TFieldType::ftFloat, TFieldType::ftDate, TFieldType::ftMemo,
                               TFieldType::ftFmtMemo, TFieldType::ftAutoInc})
        EXPECT_EQ(ObtenerTipoCampo(ObtenerNombreTipoCampo(t)), t);
}

TEST(GenerutiNombres, ColoresPorNombre)
{
    EXPECT_EQ(ObtenerColorPorNombre("Plateado"), Rgb(192, 192, 192));
    EXPECT_EQ(ObtenerColorPorNombre("clSilver"), Rgb(192, 192, 192));
    EXPECT_EQ(ObtenerColorPorNombre("Gris Claro"), Rgb(192, 192, 192));
    EXPECT_EQ(ObtenerColorPorNombre("Gris"), Rgb(128, 128, 128));
    EXPECT_EQ(ObtenerColorPorNombre("clGray"), Rgb(128, 128, 128));
    EXPECT_EQ(ObtenerColorPorNombre("rojo"), 0);
    EXPECT_EQ(ObtenerColorPorNombre("clMedGray"), Rgb(160, 160, 164));
    EXPECT_EQ(ObtenerColorPorNombre("Verde Claro 2"), Rgb(192, 220, 192));
    EXPECT_EQ(ObtenerColorPorNombre("Crema"), Rgb(255, 251, 240));

    EXPECT_EQ(ObtenerNombreColorVCL(Rgb(255, 0, 0)), "clRed");
    EXPECT_EQ(ObtenerNombreColorVCL(Rgb(128, 128, 128)), "clDkGray");
    EXPECT_EQ(ObtenerNombreColorVCL(12345), "");
    EXPECT_EQ(ObtenerNombreColor(Rgb(0, 0, 128)), "Azul Marino");
    EXPECT_EQ(ObtenerNombreColor(12345), "12345");
    EXPECT_EQ(ObtenerNombreColor(-16777201), "-16777201");
}

TEST(GenerutiNombres, ObtenerColor)
{
    EXPECT_EQ(ObtenerColor("Negro"), 0);
    EXPECT_EQ(ObtenerColor("255"), 255);
    EXPECT_EQ(ObtenerColor("Azul"), Rgb(0, 0, 255));
    EXPECT_EQ(ObtenerColor("$FF0000"), Rgb(0, 0, 255));
    EXPECT_EQ(ObtenerColor("$FF00000F"), -16777201); // clBtnFace as stored
    EXPECT_EQ(ObtenerColor("-16777201"), -16777201);
    EXPECT_EQ(ObtenerColor("azul"), 0);
    EXPECT_EQ(ObtenerColor("12x"), 0);
    EXPECT_EQ(ObtenerColor(""), 0);
    EXPECT_EQ(ObtenerColor("99999999999"), 0);
}

TEST(GenerutiNombres, ConvertirTextoEnColor)
{
    EXPECT_EQ(ConvertirTextoEnColor("$00008040"), Rgb(64, 128, 0));
    EXPECT_EQ(ConvertirTextoEnColor("$ZZ123456"), Rgb(0x56, 0x34, 0x12)); // chars 2-3 unread
    EXPECT_EQ(ConvertirTextoEnColor("Azul"), Rgb(0, 0, 255));
    EXPECT_EQ(ConvertirTextoEnColor("nada"), 0);
    EXPECT_THROW(ConvertirTextoEnColor("$0000804"), EConvertError);
    EXPECT_THROW(ConvertirTextoEnColor("$000080G0"), EConvertError);
    EXPECT_THROW(ConvertirTextoEnColor("$"), EConvertError);
}

TEST(GenerutiNombres, ConvertirColorEnHexadecimal)
{
    EXPECT_EQ(ConvertirColorEnHexadecimal(255), "FF0000");
    EXPECT_EQ(ConvertirColorEnHexadecimal(Rgb(0, 0, 255)), "0000FF");
    EXPECT_EQ(ConvertirColorEnHexadecimal(Rgb(192, 192, 192)), "C0C0C0");
    EXPECT_EQ(ConvertirColorEnHexadecimal(Rgb(10, 171, 205)), "0AABCD");
    // A system colour resolves to some real colour: six hexadecimal digits.
    EXPECT_EQ(ConvertirColorEnHexadecimal(-16777201).size(), 6);
    EXPECT_EQ(ConvertirColorEnHexadecimal(-16777211), "FFFFFF"); // window, no application
}

TEST(GenerutiNombres, EstilosDeFuente)
{
    EXPECT_EQ(ObtenerNombreEstiloFuente(1), "fsBold");
    EXPECT_EQ(ObtenerNombreEstiloFuente(2), "fsItalic");
    EXPECT_EQ(ObtenerNombreEstiloFuente(4), "fsUnderline");
    EXPECT_EQ(ObtenerNombreEstiloFuente(8), "fsStrikeout");
    EXPECT_EQ(ObtenerNombreEstiloFuente(1 | 2), "");
    EXPECT_EQ(ObtenerNombreEstiloFuente(0), "");
    EXPECT_EQ(ObtenerEstiloFuente("fsBold"), 0);
    EXPECT_EQ(ObtenerEstiloFuente("Negrita"), 0);
    EXPECT_EQ(ObtenerEstiloFuente("Italica"), 1);
    EXPECT_EQ(ObtenerEstiloFuente("fsUnderline"), 2);
    EXPECT_EQ(ObtenerEstiloFuente("Tachado"), 3);
    EXPECT_EQ(ObtenerEstiloFuente("negrita"), kSinEstiloFuente);
    EXPECT_EQ(ObtenerEstiloFuente(""), kSinEstiloFuente);
}

TEST(GenerutiNombres, TiposDeMovimiento)
{
    EXPECT_EQ(ObtenerNombreTipoMovimiento("EC"), "Entrada por Compra a Proveedor");
    EXPECT_EQ(ObtenerNombreTipoMovimiento("EDV"), "Entrada por Devolución de Venta");
    EXPECT_EQ(ObtenerNombreTipoMovimiento("R"), "Regularización");
    EXPECT_EQ(ObtenerNombreTipoMovimiento("ST"), "Salida por Traspaso a Almacén");
    EXPECT_EQ(ObtenerNombreTipoMovimiento("SV"), "Salida por Venta a Cliente");
    EXPECT_EQ(ObtenerNombreTipoMovimiento("ec"), "");
    EXPECT_EQ(ObtenerNombreTipoMovimiento("X"), "");
}

} // namespace
