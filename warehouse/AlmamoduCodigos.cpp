// TMDAlmacen: what a user types in an article box may be the article's code, its alternative
// or EAN code, its drawing number, or the customer's or supplier's own code for it; these
// operations turn it into the article code. Typed texts reach SQL only as bound values, the
// statements' texts the same for every code typed (kept and bound again by the kernel).
#include "warehouse/Almamodu.h"

#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GenemoduInterno.h"
#include "genew/modulo/GenemoduSentenciaValores.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicRequeridos.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiCursorEspera.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "warehouse/AlmamodX.h"
#include "warehouse/AlmamoduSQL.h"

using namespace almacen;

namespace {

// A code read as the text of a statement's first value would give it: its first line up to any "|".
QString CodigoLeido(const Variant &Valor)
{
    return ObtenerElemento(0, Valor.toString().section(QStringLiteral("\r\n"), 0, 0), QStringLiteral("|"));
}

// The first row the silent statement answers with the values; empty when it fails or finds nothing.
QList<Variant> FilaLeida(const QString &Texto, const QHash<QString, Variant> &Valores)
{
    bool fallida = false;
    QList<Variant> fila = EjecutarSentenciaSQLFilaConValores(Texto, QStringLiteral("Database"), QStringLiteral("Silenciosa"), Valores, fallida);
    if (fallida) fila.clear();
    return fila;
}

// The article whose code the text is; else the first whose alternative or EAN code or drawing
// number it is, read only when the first reading found none.
QString ArticuloPorCodigos(const QString &PorCodigo, const QString &Codigo)
{
    if (!PorCodigo.isEmpty()) return PorCodigo;
    return CodigoLeido(FilaLeida(
                                 QStringLiteral("SELECT TOP 1 Codigo FROM ARTICULO  WHERE CodigoAlternativo = :Alternativo"
                                                "     OR CodigoEAN = :EAN     OR NumeroPlano = :Plano"),
                                 {{QStringLiteral("Alternativo"), Variant(Codigo)},
                                  {QStringLiteral("EAN"), Variant(Codigo)},
                                  {QStringLiteral("Plano"), Variant(Codigo)}})
                           .value(0));
}

// The partner's table, its agreement table and the agreement's partner column.
struct Socio {
    const char *tabla;
    const char *especificacion;
    const char *columna;
};
constexpr Socio kCliente{"CLIENTE", "CLIEARTI", "CodigoCliente"};
constexpr Socio kProveedor{"PROVEEDR", "PROVARTI", "CodigoProveedor"};

// The two columns that read the partner's own code and the article's code together (the
// partner's agreement's article, the article of that code), their values bound under names of
// their own.
QString TextoColumnasCodigoSocio(const Socio &socio)
{
    return QStringLiteral("(SELECT TOP 1 CodigoArticulo FROM ") + QString::fromLatin1(socio.especificacion)
        + QStringLiteral("  WHERE ") + QString::fromLatin1(socio.columna)
        + QStringLiteral(" = :Socio  AND (CodigoArticulo = :CodigoSocio       OR CodigoAlternativo = :AlternativoSocio)), "
                         "(SELECT Codigo FROM ARTICULO  WHERE Codigo = :ArticuloSocio)");
}

QString ColumnasCodigoSocio(const Socio &socio, int codigo, const QString &cualquierCodigo, QHash<QString, Variant> &valores)
{
    valores.insert(QStringLiteral("Socio"), Variant(codigo));
    valores.insert(QStringLiteral("CodigoSocio"), Variant(cualquierCodigo));
    valores.insert(QStringLiteral("AlternativoSocio"), Variant(cualquierCodigo));
    valores.insert(QStringLiteral("ArticuloSocio"), Variant(cualquierCodigo));
    // The same text for every code: made once for each partner.
    static const QString cliente = TextoColumnasCodigoSocio(kCliente), proveedor = TextoColumnasCodigoSocio(kProveedor);
    return &socio == &kCliente ? cliente : &socio == &kProveedor ? proveedor : TextoColumnasCodigoSocio(socio);
}

// The article those two columns name: the partner's first, else the article's by any of its codes.
QString CodigoSocioLeido(const Variant &delSocio, const Variant &delArticulo, const QString &cualquierCodigo)
{
    const QString acordado = CodigoLeido(delSocio);
    return acordado.isEmpty() ? ArticuloPorCodigos(CodigoLeido(delArticulo), cualquierCodigo) : acordado;
}

// A partner of 0 is chosen first; with no code the article is chosen among the partner's
// agreements; otherwise the partner's own codes come before the article's codes.
bool ExisteCodigoSocioArticulo(const Socio &socio, int codigo, const QString &cualquierCodigo, QString &codigoArticulo)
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
    QHash<QString, Variant> valores;
    const QList<Variant> fila = FilaLeida(QStringLiteral("SELECT ") + ColumnasCodigoSocio(socio, codigo, cualquierCodigo, valores), valores);
    codigoArticulo = CodigoSocioLeido(fila.value(0), fila.value(1), cualquierCodigo);
    return !codigoArticulo.isEmpty();
}

} // namespace

bool TMDAlmacen::ExisteCodigoArticulo(const QString &CualquierCodigo, QString &CodigoArticulo)
{
    CodigoArticulo.clear();
    if (CualquierCodigo.isEmpty()) return false;
    const QString porCodigo = CodigoLeido(FilaLeida(QStringLiteral("SELECT Codigo FROM ARTICULO  WHERE Codigo = :Codigo"),
                                                    {{QStringLiteral("Codigo"), Variant(CualquierCodigo)}})
                                              .value(0));
    CodigoArticulo = ArticuloPorCodigos(porCodigo, CualquierCodigo);
    return !CodigoArticulo.isEmpty();
}

bool TMDAlmacen::ExisteCodigoClienteArticulo(int CodigoCliente, const QString &CualquierCodigo, QString &CodigoArticulo)
{
    if (MetodoExtImplementado(QStringLiteral("ExisteCodigoClienteArticulo")))
        return Extension().ExisteCodigoClienteArticulo(CodigoCliente, CualquierCodigo, CodigoArticulo);
    return ExisteCodigoSocioArticulo(kCliente, CodigoCliente, CualquierCodigo, CodigoArticulo);
}

bool TMDAlmacen::ExisteCodigoProveedorArticulo(int CodigoProveedor, const QString &CualquierCodigo,
                                               QString &CodigoArticulo)
{
    if (MetodoExtImplementado(QStringLiteral("ExisteCodigoProveedorArticulo")))
        return Extension().ExisteCodigoProveedorArticulo(CodigoProveedor, CualquierCodigo, CodigoArticulo);
    return ExisteCodigoSocioArticulo(kProveedor, CodigoProveedor, CualquierCodigo, CodigoArticulo);
}

bool TMDAlmacen::LecturaCodigoProveedorArticulo(int CodigoProveedor, const QString &CualquierCodigo, QString &Columnas,
                                                QHash<QString, Variant> &Valores)
{
    if (CodigoProveedor == 0 || CualquierCodigo.isEmpty() || MetodoExtImplementado(QStringLiteral("ExisteCodigoProveedorArticulo")))
        return false;
    Columnas = ColumnasCodigoSocio(kProveedor, CodigoProveedor, CualquierCodigo, Valores);
    return true;
}

bool TMDAlmacen::CodigoProveedorArticuloLeido(const Variant &DelProveedor, const Variant &DelArticulo,
                                              const QString &CualquierCodigo, QString &CodigoArticulo)
{
    CodigoArticulo = CodigoSocioLeido(DelProveedor, DelArticulo, CualquierCodigo);
    return !CodigoArticulo.isEmpty();
}
