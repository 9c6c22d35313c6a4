// TMDAlmacen: what a user types in an article box may be the article's code, its alternative
// or EAN code, its drawing number, or the customer's or supplier's own code for it; these
// operations turn it into the article code. Typed texts reach SQL only as quoted literals.
#include "warehouse/Almamodu.h"

#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GenemoduInterno.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicRequeridos.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiCursorEspera.h"
#include "warehouse/AlmamodX.h"
#include "warehouse/AlmamoduSQL.h"

using namespace almacen;

namespace {

// The partner's table, its agreement table and the agreement's partner column.
struct Socio {
    const char *tabla;
    const char *especificacion;
    const char *columna;
};
constexpr Socio kCliente{"CLIENTE", "CLIEARTI", "CodigoCliente"};
constexpr Socio kProveedor{"PROVEEDR", "PROVARTI", "CodigoProveedor"};

// A partner of 0 is chosen first; with no code the article is chosen among the partner's
// agreements; otherwise the partner's own codes come before the article's codes.
bool ExisteCodigoSocioArticulo(TMDAlmacen &modulo, const Socio &socio, int codigo, const QString &cualquierCodigo,
                               QString &codigoArticulo)
{
    codigoArticulo.clear();
    const QString columna = QString::fromLatin1(socio.columna);
    if (codigo == 0) {
        TfGENEINIC &nucleo = NucleoRequerido("TfGENEINIC.BuscarRegistro");
        if (!nucleo.BuscarRegistro) throw ENoDisponible(QStringLiteral("TfGENEINIC.BuscarRegistro"));
        const Variant elegido = nucleo.BuscarRegistro(QString::fromLatin1(socio.tabla), 0, QString());
        if (elegido.isNullOrEmpty()) return false;
        codigo = ConvertirVariantEnEntero(elegido);
        if (cualquierCodigo.isEmpty()) {
            if (!nucleo.BuscarRegistroConFiltro) throw ENoDisponible(QStringLiteral("TfGENEINIC.BuscarRegistroConFiltro"));
            const Variant fila = nucleo.BuscarRegistroConFiltro(QString::fromLatin1(socio.especificacion), 0,
                                                                columna + u'=' + QString::number(codigo), QString());
            if (fila.isArray() && fila.count() > 1) codigoArticulo = fila[1].toString();
            return true;
        }
    }
    if (cualquierCodigo.isEmpty()) return false;
    CursorEspera cursor;
    const QString literal = Literal(cualquierCodigo);
    codigoArticulo = PrimerValor(QStringLiteral("SELECT CodigoArticulo FROM ") + QString::fromLatin1(socio.especificacion)
                                 + QStringLiteral("  WHERE ") + columna + QStringLiteral(" = ") + QString::number(codigo)
                                 + QStringLiteral("  AND (CodigoArticulo = ") + literal
                                 + QStringLiteral("       OR CodigoAlternativo = ") + literal + u')');
    if (codigoArticulo.isEmpty()) modulo.ExisteCodigoArticulo(cualquierCodigo, codigoArticulo);
    return !codigoArticulo.isEmpty();
}

} // namespace

bool TMDAlmacen::ExisteCodigoArticulo(const QString &CualquierCodigo, QString &CodigoArticulo)
{
    CodigoArticulo.clear();
    if (CualquierCodigo.isEmpty()) return false;
    const QString literal = Literal(CualquierCodigo);
    CodigoArticulo = PrimerValor(QStringLiteral("SELECT Codigo FROM ARTICULO  WHERE Codigo = ") + literal);
    if (CodigoArticulo.isEmpty())
        CodigoArticulo = PrimerValor(QStringLiteral("SELECT TOP 1 Codigo FROM ARTICULO  WHERE CodigoAlternativo = ") + literal
                                     + QStringLiteral("     OR CodigoEAN = ") + literal
                                     + QStringLiteral("     OR NumeroPlano = ") + literal);
    return !CodigoArticulo.isEmpty();
}

bool TMDAlmacen::ExisteCodigoClienteArticulo(int CodigoCliente, const QString &CualquierCodigo, QString &CodigoArticulo)
{
    if (MetodoExtImplementado(QStringLiteral("ExisteCodigoClienteArticulo")))
        return Extension().ExisteCodigoClienteArticulo(CodigoCliente, CualquierCodigo, CodigoArticulo);
    return ExisteCodigoSocioArticulo(*this, kCliente, CodigoCliente, CualquierCodigo, CodigoArticulo);
}

bool TMDAlmacen::ExisteCodigoProveedorArticulo(int CodigoProveedor, const QString &CualquierCodigo,
                                               QString &CodigoArticulo)
{
    if (MetodoExtImplementado(QStringLiteral("ExisteCodigoProveedorArticulo")))
        return Extension().ExisteCodigoProveedorArticulo(CodigoProveedor, CualquierCodigo, CodigoArticulo);
    return ExisteCodigoSocioArticulo(*this, kProveedor, CodigoProveedor, CualquierCodigo, CodigoArticulo);
}
