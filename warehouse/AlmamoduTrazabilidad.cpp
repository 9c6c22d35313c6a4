// TMDAlmacen: the documents behind a stock movement or behind a batch, and the customer or
// supplier a movement belongs to. Document numbers and lines reach the statements as integers,
// codes as quoted literals.
#include "warehouse/Almamodu.h"

#include "genew/datos/KRMQuery.h"
#include "genew/rutinas/GenerutiFiltrosSQL.h"
#include "genew/rutinas/GenerutiMovimientos.h"
#include "platform/db/Field.h"
#include "warehouse/AlmamoduEspecificacionesInterno.h"
#include "warehouse/AlmamoduSQL.h"

using namespace almacen;

namespace {

// Starts from the type, account, document number and line stored in a MOVIMTO row and follows them
// to the tables that explain it. The movement type decides which table the document number points
// into, so each method branches on the type before it builds a statement. Two of the methods load
// one movement through LeerDocumento, while the batch listing reads its movements directly and
// formats their numbers without further look-ups. A movement that is not found, or a type with no
// branch, gives an empty text or adds nothing to the list.
struct Documento
{
    QString tipo;
    qint64 cuenta = 0;
    qint64 numero = 0;
    qint64 linea = 0;
};

// Fills the document from the movement's row and returns false, leaving it untouched, when there
// is no such row.
bool LeerDocumento(QObject *owner, int movimiento, Documento &d)
{
    Fila f = LeerFila(owner, QStringLiteral("SELECT TipoMovimiento, CodigoCuenta, NumeroDocumento, LineaDocumento FROM MOVIMTO "
                                            "WHERE Numero = ")
                                 + QString::number(movimiento));
    if (!f) return false;
    d.tipo = Texto(f, "TipoMovimiento");
    d.cuenta = qint64(Numero(f, "CodigoCuenta"));
    d.numero = qint64(Numero(f, "NumeroDocumento"));
    d.linea = qint64(Numero(f, "LineaDocumento"));
    return true;
}

// A number column read as the text of a reference: empty for NULL and for 0 (no document).
QString Referencia(const Fila &f, const char *columna)
{
    const QString t = Texto(f, columna).trimmed();
    return t == QLatin1String("0") ? QString() : t;
}

bool EsTipo(const QString &tipo, std::initializer_list<const char *> tipos)
{
    // The comparison is exact, so case and stray spaces count.
    for (const char *t : tipos)
        if (tipo == QLatin1String(t)) return true;
    return false;
}

} // namespace

QString TMDAlmacen::TrazabilidadMovimiento(int NumeroMovimiento)
{
    Documento d;
    if (!LeerDocumento(this, NumeroMovimiento, d)) return QString();
    const QString documento = QString::number(d.numero);
    const QString linea = QString::number(d.linea);
    QStringList partes;
    // For these types the movement's document number is the entry's NumeroRegistro, not the
    // supplier's delivery note; that one comes from the joined header. A full result reads like
    // "Destino:A1, N.Ped:50/2, N.Alb:733".
    if (EsTipo(d.tipo, {"EC", "SDC"})) {
        Fila f = LeerFila(this, QStringLiteral("SELECT LE.Destino, LE.NumeroPedido, LE.LineaPedido, EN.NumeroAlbaran FROM LENTRADA LE "
                                               "JOIN ENTRADA EN ON LE.NumeroRegistro = EN.NumeroRegistro WHERE LE.NumeroRegistro = ")
                                    + documento + QStringLiteral(" AND LE.Linea = ") + linea);
        // A document line that no longer exists gives an empty text, not a partial one.
        if (!f) return QString();
        const QString destino = Texto(f, "Destino");
        if (!destino.isEmpty()) partes << QStringLiteral("Destino:") + destino;
        const QString pedido = Referencia(f, "NumeroPedido");
        if (!pedido.isEmpty()) partes << QStringLiteral("N.Ped:") + pedido + u'/' + Texto(f, "LineaPedido");
        partes << QStringLiteral("N.Alb:") + Texto(f, "NumeroAlbaran");
    } else if (EsTipo(d.tipo, {"SV", "EDV"})) {
        // Here the same two numbers are a delivery note and its line, which carry the invoice and
        // the order line they came from.
        Fila f = LeerFila(this, QStringLiteral("SELECT LA.NumeroFactura, LA.NumeroRegistro, LA.LineaRegistro FROM LALBARAN LA "
                                               "WHERE LA.NumeroAlbaran = ")
                                    + documento + QStringLiteral(" AND LA.Linea = ") + linea);
        if (!f) return QString();
        // An invoice number below 1 is a line not invoiced yet.
        if (Numero(f, "NumeroFactura") >= 1) partes << QStringLiteral("Fra:") + Texto(f, "NumeroFactura");
        const QString registro = Referencia(f, "NumeroRegistro");
        if (!registro.isEmpty()) partes << QStringLiteral("Reg.Ped:") + registro + u'/' + Texto(f, "LineaRegistro");
    } else if (EsTipo(d.tipo, {"EOF", "EDF", "SOF", "EDE"})) {
        // Production movements carry the number of a manufacturing order. Its own NumeroPedido is
        // tried first, and ORDENF is asked when that is empty or 0. The movement's line is not
        // used here.
        QString pedido = Referencia(LeerFila(this, QStringLiteral("SELECT O.NumeroPedido FROM ORDEN O WHERE O.Numero = ") + documento),
                                    "NumeroPedido");
        if (pedido.isEmpty())
            pedido = Referencia(
                LeerFila(this, QStringLiteral("SELECT F.NumeroPedido FROM ORDENF F WHERE F.NumeroOrden = ") + documento),
                "NumeroPedido");
        if (!pedido.isEmpty()) partes << QStringLiteral("Reg.Ped:") + pedido;
    }
    // The parts are joined at the end, so absent ones leave no stray separators; a type outside
    // the three groups gives an empty text.
    return partes.join(QStringLiteral(", "));
}

QString TMDAlmacen::TrazabilidadArticulo(const QString &CodigoArticulo, const QString &Version, const QString &NumeroLote)
{
    // DISTINCT folds repeated movements of one type on the same document line into a single row.
    // The version goes in as both ends of a range filter, while article and batch are compared as
    // literals.
    std::unique_ptr<TKRMQuery> q =
        Abrir(this, QStringLiteral("SELECT DISTINCT TipoMovimiento, NumeroDocumento, LineaDocumento FROM MOVIMTO   WHERE "
                                   "CodigoArticulo = ")
                        + Literal(CodigoArticulo) + QStringLiteral("  AND ")
                        + ConstruirFiltroRango(QStringLiteral("Version"), Version, Version, QStringLiteral("ftString"))
                        + QStringLiteral("  AND NumeroLote = ") + Literal(NumeroLote)
                        + QStringLiteral(" ORDER BY NumeroDocumento, LineaDocumento, TipoMovimiento"));
    QString resultado;
    if (!q) return resultado;
    for (; !q->Eof(); q->Next()) {
        // Columns are read by position, so the order of the select list above must be kept: type,
        // document, line.
        const QString tipo = q->Fields().value(0)->AsString();
        const QString documento = QString::number(qint64(NumeroCampo(*q, 1)));
        const QString linea = QString::number(qint64(NumeroCampo(*q, 2)));
        if (EsTipo(tipo, {"SV", "EDV"}))
            resultado += QStringLiteral("AL:") + documento + u'/' + linea + QStringLiteral("\r\n");
        else if (EsTipo(tipo, {"EC", "SDC"}))
            resultado += QStringLiteral("RE:") + documento + u'/' + linea + QStringLiteral("\r\n");
        else if (tipo == QLatin1String("EOF"))
            resultado += QStringLiteral("OF:") + documento + QStringLiteral("\r\n");
    }
    return resultado;
}

QString TMDAlmacen::NombreCuentaMovimiento(int NumeroMovimiento)
{
    Documento d;
    if (!LeerDocumento(this, NumeroMovimiento, d)) return QString();
    const QString cuenta = QString::number(d.cuenta);
    // Customer and supplier codes live in separate tables, so the account number alone does not
    // say whose name to read; this flag picks the table.
    bool proveedor = false;
    if (EsTipoMovimientoVentaFabricacion(d.tipo)) {
        proveedor = false;
    } else if (EsTipoMovimientoProveedor(d.tipo)) {
        proveedor = true;
    } else if (EsTipo(d.tipo, {"ET", "ST"})) {
        // The type does not settle whose account it is for ET and ST. The account counts as a
        // supplier's when it matches the supplier of the LALBACOP line or, failing that, of the
        // ENTRADA record with the document's number; otherwise it is taken as a customer's.
        const QString consigna = PrimerValor(QStringLiteral("SELECT CodigoProveedor FROM LALBACOP WHERE NumeroAlbaran = ")
                                             + QString::number(d.numero) + QStringLiteral(" AND Linea = ")
                                             + QString::number(d.linea));
        proveedor = consigna == cuenta
            || PrimerValor(QStringLiteral("SELECT CodigoProveedor FROM ENTRADA WHERE NumeroRegistro = ")
                           + QString::number(d.numero))
                == cuenta;
    } else {
        // Other types have no customer or supplier to name.
        return QString();
    }
    return Texto(LeerFila(this, (proveedor ? QStringLiteral("SELECT Nombre FROM PROVEEDR WHERE Codigo = ")
                                           : QStringLiteral("SELECT Nombre FROM CLIENTE WHERE Codigo = "))
                                    + cuenta),
                 "Nombre");
}
