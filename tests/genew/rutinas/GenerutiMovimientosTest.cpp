#include "genew/rutinas/GenerutiMovimientos.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

struct CasoCodigo {
    const char *texto;
    const char *codigo;
};

class ObtenerCodigoTipoMovimientoCasos : public ::testing::TestWithParam<CasoCodigo> {};

TEST_P(ObtenerCodigoTipoMovimientoCasos, DaElCodigoDeLaDescripcion)
{
    const CasoCodigo &c = GetParam();
    EXPECT_EQ(ObtenerCodigoTipoMovimiento(QString::fromUtf8(c.texto)), QString::fromUtf8(c.codigo))
        << c.texto;
}

INSTANTIATE_TEST_SUITE_P(Generuti, ObtenerCodigoTipoMovimientoCasos, ::testing::Values(
    CasoCodigo{"Entrada por Compra a Proveedor", "EC"},
    CasoCodigo{"Entrada por Desperdicio", "EDE"},
    CasoCodigo{"Entrada por Defectuosas", "EDF"},
    CasoCodigo{"Entrada por Devolución de Venta", "EDV"},
    CasoCodigo{"Entrada por Operaciones en el Exterior", "EEX"},
    CasoCodigo{"Entrada Interna", "EI"},
    CasoCodigo{"Entrada por Orden de Fabricación", "EOF"},
    CasoCodigo{"Entrada por Traspaso desde Almacén", "ET"},
    CasoCodigo{"Inventario", "I"},
    CasoCodigo{"Regularización", "R"},
    CasoCodigo{"Salida por Defectuosas", "SDF"},
    CasoCodigo{"Salida por Devolución de Compra", "SDC"},
    CasoCodigo{"Salida por Operaciones en el Exterior", "SEX"},
    CasoCodigo{"Salida Interna", "SI"},
    CasoCodigo{"Salida por Orden de Fabricación", "SOF"},
    CasoCodigo{"Salida por Traspaso a Almacén", "ST"},
    CasoCodigo{"Salida por Venta a Cliente", "SV"},
    // Anywhere in the text; the later description of the search order wins.
    CasoCodigo{"Tipo: Salida Interna (almacén 2)", "SI"},
    CasoCodigo{"Regularización tras Inventario", "R"},
    CasoCodigo{"Inventario y Regularización", "R"},
    CasoCodigo{"Entrada Interna por Inventario", "I"},
    // Letter case and accents count; codes are not descriptions.
    CasoCodigo{"entrada interna", ""},
    CasoCodigo{"Regularizacion", ""},
    CasoCodigo{"EC", ""},
    CasoCodigo{"", ""}));

using Clase = bool (*)(const QString &);

struct CasoClase {
    const char *nombre;
    Clase prueba;
    QStringList miembros;
};

const QStringList kCodigos = {"EC", "EDE", "EDF", "EDV", "EEX", "EI", "EOF", "ET", "I",
                              "R",  "SDC", "SDF", "SEX", "SI",  "SOF", "ST", "SV"};

const char *const kDescripciones[] = {
    "Entrada por Compra a Proveedor", "Entrada por Desperdicio", "Entrada por Defectuosas",
    "Entrada por Devolución de Venta", "Entrada por Operaciones en el Exterior",
    "Entrada Interna", "Entrada por Orden de Fabricación", "Entrada por Traspaso desde Almacén",
    "Inventario", "Regularización", "Salida por Devolución de Compra", "Salida por Defectuosas",
    "Salida por Operaciones en el Exterior", "Salida Interna",
    "Salida por Orden de Fabricación", "Salida por Traspaso a Almacén",
    "Salida por Venta a Cliente"};

class ClasesDeMovimiento : public ::testing::TestWithParam<CasoClase> {};

TEST_P(ClasesDeMovimiento, CadaCodigoYSuDescripcionEnSuClase)
{
    const CasoClase &c = GetParam();
    for (int i = 0; i < kCodigos.size(); ++i) {
        const bool miembro = c.miembros.contains(kCodigos[i]);
        EXPECT_EQ(c.prueba(kCodigos[i]), miembro) << c.nombre << " " << kCodigos[i].toStdString();
        EXPECT_EQ(c.prueba(QString::fromUtf8(kDescripciones[i])), miembro)
            << c.nombre << " " << kDescripciones[i];
        EXPECT_FALSE(c.prueba(kCodigos[i].toLower())) << c.nombre;
    }
    EXPECT_FALSE(c.prueba("XX")) << c.nombre;
    EXPECT_FALSE(c.prueba("")) << c.nombre;
}

INSTANTIATE_TEST_SUITE_P(Generuti, ClasesDeMovimiento, ::testing::Values(
    CasoClase{"Entrada", EsTipoMovimientoEntrada,
              {"EC", "EDE", "EDF", "EDV", "EEX", "EI", "EOF", "ET", "I", "R"}},
    CasoClase{"Salida", EsTipoMovimientoSalida, {"SDC", "SEX", "SI", "SOF", "ST", "SDF", "SV"}},
    CasoClase{"Compra", EsTipoMovimientoCompra, {"EC", "SDC"}},
    CasoClase{"Proveedor", EsTipoMovimientoProveedor, {"EC", "EEX", "SDC", "SEX"}},
    CasoClase{"VentaFabricacion", EsTipoMovimientoVentaFabricacion,
              {"EDV", "EOF", "EDF", "SV", "SOF"}},
    CasoClase{"SinRecalculo", EsTipoMovimientoSinRecalculo,
              {"EDF", "EDE", "EDV", "ET", "SEX", "SI", "SOF", "ST", "SV"}},
    CasoClase{"Defectuosas", EsTipoMovimientoDefectuosas, {"EDF"}}));

TEST(GenerutiMovimientos, NingunCodigoEsEntradaYSalida)
{
    for (const QString &codigo : kCodigos)
        EXPECT_NE(EsTipoMovimientoEntrada(codigo), EsTipoMovimientoSalida(codigo))
            << codigo.toStdString();
}

TEST(GenerutiMovimientos, UnaDescripcionDentroDeUnTextoLargo)
{
    EXPECT_TRUE(EsTipoMovimientoSalida("Movimiento: Salida por Venta a Cliente nº 12"));
    EXPECT_TRUE(EsTipoMovimientoEntrada("Regularización tras Inventario"));
}

} // namespace
