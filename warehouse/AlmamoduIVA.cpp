// TMDAlmacen: the VAT and equivalence-surcharge percentages of a sale, a purchase and a
// customer's freight. The series' VAT mode decides when it is given and is not "S/Cuenta";
// otherwise the customer's or supplier's own mode (the master mode) decides. Modes compare
// exactly. Nothing here shows a message: a failed read counts as a missing row, and anything
// that goes wrong while choosing gives 0.
#include "warehouse/Almamodu.h"

#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiReferencias.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "warehouse/AlmamoduIVATipos.h"
#include "warehouse/AlmamoduSQL.h"

using namespace almacen;

namespace {

bool Es(const QString &modo, std::initializer_list<const char *> modos)
{
    for (const char *m : modos)
        if (modo == QLatin1String(m)) return true;
    return false;
}

bool ModoNormal(const QString &m) { return Es(m, {"Normal", "Normal+Rgo"}); }
bool ModoAlternativo(const QString &m) { return Es(m, {"Alternativo", "Alternativo+Rgo"}); }

// The series decides unless it is empty or "S/Cuenta".
bool DecideSerie(const QString &serie)
{
    return !serie.isEmpty() && serie != QLatin1String("S/Cuenta");
}

// Column n of the first row of a silent read; a failed read reads as no row.
QString Columna(const Respuesta &resultado, int n)
{
    return ObtenerElemento(n, resultado.PrimeraFila(), QStringLiteral("|"));
}

// A customer or supplier: whether it exists and its mode.
struct SocioIVA {
    bool existe = false;
    QString modo;
};

SocioIVA LeerSocio(const char *tabla, int codigo)
{
    const Respuesta r = Ejecutar(QStringLiteral("SELECT Count(*), ModalidadIVA FROM ") + QString::fromLatin1(tabla)
                                   + QStringLiteral(" WHERE Codigo = ") + QString::number(codigo)
                                   + QStringLiteral(" GROUP BY ModalidadIVA"),
                               QStringLiteral("Silenciosa"));
    return {!Columna(r, 0).isEmpty(), Columna(r, 1)};
}

// An article: whether it exists and its normal and alternative VAT types.
struct Tipos {
    bool existe = false;
    int normal = 0;
    int alternativo = 0;
};

Tipos LeerArticulo(const QString &articulo)
{
    const Respuesta r = Ejecutar(QStringLiteral("SELECT Count(*), TipoIVA, TipoIVAAlternativo FROM ARTICULO WHERE Codigo = ")
                                   + Literal(articulo) + QStringLiteral(" GROUP BY TipoIVA, TipoIVAAlternativo"),
                               QStringLiteral("Silenciosa"));
    return {!Columna(r, 0).isEmpty(), ConvertirTextoEnEntero(Columna(r, 1)), ConvertirTextoEnEntero(Columna(r, 2))};
}

// The rate of a sale under the effective mode, VAT or surcharge.
double TasaVenta(int cliente, const QString &articulo, const QString &serie, bool recargo)
{
    try {
        const SocioIVA socio = LeerSocio("CLIENTE", cliente);
        const Tipos tipos = LeerArticulo(articulo);
        const bool porSerie = DecideSerie(serie);
        if (!porSerie && !socio.existe) return 0;
        const QString modo = porSerie ? serie : socio.modo;
        const int normal = tipos.existe ? tipos.normal : 1;
        const int alternativo = tipos.existe ? tipos.alternativo : 2;
        if (recargo) {
            if (modo == QLatin1String("Normal+Rgo")) return PorcentajeRgoTipo(normal);
            if (modo == QLatin1String("Alternativo+Rgo")) return PorcentajeRgoTipo(alternativo);
            return 0;
        }
        if (ModoNormal(modo) || (porSerie && modo == QLatin1String("IVA Incluido"))) return PorcentajeIVATipo(normal);
        if (ModoAlternativo(modo)) return PorcentajeIVATipo(alternativo);
    } catch (const std::exception &) {
    }
    return 0;
}

bool EsReferenciaDestino(const QString &codigo)
{
    return EsReferenciaOF(codigo) || EsReferenciaUC(codigo) || EsReferenciaUE(codigo);
}

// The freight's VAT type and the effective mode.
QString ModoPortes(int cliente, const QString &serie, bool &porSerie)
{
    porSerie = DecideSerie(serie);
    if (porSerie) return serie;
    return PrimerValor(QStringLiteral("SELECT ModalidadIVA FROM CLIENTE WHERE Codigo = ") + QString::number(cliente));
}

int TipoIVAPortes()
{
    return ConvertirTextoEnEntero(ParametroGeneral("TipoIVAPortesVenta"));
}

} // namespace

double TMDAlmacen::PorcentajeIVAVenta(int CodigoCliente, const QString &CodigoArticulo, const QString &ModalidadIVASerie)
{
    return TasaVenta(CodigoCliente, CodigoArticulo, ModalidadIVASerie, false);
}

double TMDAlmacen::PorcentajeRgoVenta(int CodigoCliente, const QString &CodigoArticulo, const QString &ModalidadIVASerie)
{
    return TasaVenta(CodigoCliente, CodigoArticulo, ModalidadIVASerie, true);
}

double TMDAlmacen::PorcentajeIVACompra(int CodigoProveedor, const QString &CodigoArticulo,
                                       const QString &ModalidadIVASerie)
{
    try {
        const SocioIVA socio = LeerSocio("PROVEEDR", CodigoProveedor);
        const Tipos tipos = LeerArticulo(CodigoArticulo);
        const bool porSerie = DecideSerie(ModalidadIVASerie);
        const QString modo = porSerie ? ModalidadIVASerie : socio.modo;
        if (EsReferenciaDestino(CodigoArticulo) || !tipos.existe) {
            // A production item or an unknown article: the fixed types 1 and 2.
            if (ModoNormal(modo)) return PorcentajeIVATipo(1);
            if (ModoAlternativo(modo)) return PorcentajeIVATipo(2);
            return 0;
        }
        if (!porSerie && !socio.existe) return 0;
        if (ModoNormal(modo) || (porSerie && modo == QLatin1String("IVA Incluido"))) return PorcentajeIVATipo(tipos.normal);
        if (ModoAlternativo(modo)) return PorcentajeIVATipo(tipos.alternativo);
    } catch (const std::exception &) {
    }
    return 0;
}

double TMDAlmacen::PorcentajeRgoCompra(int CodigoProveedor, const QString &CodigoArticulo,
                                       const QString &ModalidadIVASerie)
{
    try {
        const QString modo = DecideSerie(ModalidadIVASerie)
            ? ModalidadIVASerie
            : PrimerValor(QStringLiteral("SELECT ModalidadIVA FROM PROVEEDR   WHERE Codigo = ") + QString::number(CodigoProveedor));
        const QString fila = Ejecutar(QStringLiteral("SELECT TipoIVA, TipoIVAAlternativo FROM ARTICULO   WHERE Codigo = ")
                                          + Literal(CodigoArticulo),
                                      QStringLiteral("Silenciosa"))
                                 .PrimeraFila();
        int normal = 1;
        int alternativo = 2;
        if (!fila.isEmpty() && !EsReferenciaDestino(CodigoArticulo)) {
            normal = ConvertirTextoEnEntero(ObtenerElemento(0, fila, QStringLiteral("|")));
            alternativo = ConvertirTextoEnEntero(ObtenerElemento(1, fila, QStringLiteral("|")));
        }
        if (modo == QLatin1String("Normal+Rgo")) return PorcentajeRgoTipo(normal);
        if (modo == QLatin1String("Alternativo+Rgo")) return PorcentajeRgoTipo(alternativo);
    } catch (const std::exception &) {
    }
    return 0;
}

double TMDAlmacen::PorcentajeIVAPortes(int CodigoCliente, const QString &ModalidadIVASerie)
{
    try {
        bool porSerie = false;
        const QString modo = ModoPortes(CodigoCliente, ModalidadIVASerie, porSerie);
        if (ModoNormal(modo) || ModoAlternativo(modo) || (porSerie && modo == QLatin1String("IVA Incluido")))
            return PorcentajeIVATipo(TipoIVAPortes());
    } catch (const std::exception &) {
    }
    return 0;
}

double TMDAlmacen::PorcentajeRgoPortes(int CodigoCliente, const QString &ModalidadIVASerie)
{
    try {
        bool porSerie = false;
        const QString modo = ModoPortes(CodigoCliente, ModalidadIVASerie, porSerie);
        if (Es(modo, {"Normal+Rgo", "Alternativo+Rgo"})) return PorcentajeRgoTipo(TipoIVAPortes());
    } catch (const std::exception &) {
    }
    return 0;
}
