// TMDOfProveedor: the quantities of request and offer lines. A request line is answered by the
// offer lines that point at it (LOFERTAP.NumeroSolicitud, LineaSolicitud); an offer line is
// ordered by the purchase-order lines made from it (LPEDIDOC.NumeroOferta, LineaOferta). A
// line that cannot be read, and a sum that cannot be read, count 0.
#include "offers/Opromodu.h"

#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiConversiones.h"

namespace {

QString Posicion(int numero, int linea)
{
    return QString::number(numero) + u';' + QString::number(linea);
}

// What an open line still waits for: its quantity less what the statement sums, never below
// 0; 0 for number 0, a missing line, or a line whose state is not `estadoAbierto`.
double CantidadPendiente(const QString &tabla, int numero, int linea, const QString &estadoAbierto,
                         const QString &sentenciaSuma)
{
    if (numero == 0 || !ModuloDatos) return 0;
    const Variant valores = ModuloDatos->MirarRegistroSinTabla(tabla, Posicion(numero, linea),
                                                               QStringLiteral("Cantidad;Estado"));
    if (valores.isNull()) return 0;
    if (ConvertirVariantEnCadena(valores[1]) != estadoAbierto) return 0;
    const double pedida = ConvertirTextoEnReal(ConvertirVariantEnCadena(valores[0]), QString());
    const double servida =
        TModuloDatos::EjecutarSentenciaSQLValor(sentenciaSuma, QStringLiteral("Database"), QStringLiteral("Silenciosa")).toDouble();
    return pedida > servida ? pedida - servida : 0;
}

// The sum of `Cantidad` of the rows of `tablaSuma` that point at the line; 0 when the line
// does not exist.
double CantidadServida(const QString &tabla, int numero, int linea, const QString &tablaSuma, const QString &campos)
{
    if (!ModuloDatos || !ModuloDatos->ExisteRegistroSinTabla(tabla, Posicion(numero, linea), QString())) return 0;
    return ModuloDatos->SumaColumnaTablaSinTabla(tablaSuma, campos, Posicion(numero, linea), QStringLiteral("Cantidad"));
}

} // namespace

double TMDOfProveedor::CantidadPteRecibirSolicitud(int NumeroSolicitud, int Linea)
{
    return CantidadPendiente(QStringLiteral("LSOLICTD"), NumeroSolicitud, Linea, QStringLiteral("Pendiente"),
                             QStringLiteral("SELECT SUM(Cantidad) FROM LOFERTAP WHERE NumeroSolicitud = ")
                                 + QString::number(NumeroSolicitud) + QStringLiteral(" AND LineaSolicitud = ")
                                 + QString::number(Linea));
}

double TMDOfProveedor::CantidadRecibidaSolicitud(int NumeroSolicitud, int Linea)
{
    return CantidadServida(QStringLiteral("LSOLICTD"), NumeroSolicitud, Linea, QStringLiteral("LOFERTAP"),
                           QStringLiteral("NumeroSolicitud;LineaSolicitud"));
}

double TMDOfProveedor::CantidadPteRecibirOferta(int NumeroOferta, int Linea)
{
    return CantidadPendiente(QStringLiteral("LOFERTAP"), NumeroOferta, Linea, QStringLiteral("Ofertada"),
                             QStringLiteral("SELECT SUM(Cantidad) FROM LPEDIDOC WHERE NumeroOferta = ")
                                 + QString::number(NumeroOferta) + QStringLiteral(" AND LineaOferta = ")
                                 + QString::number(Linea));
}

double TMDOfProveedor::CantidadRecibidaOferta(int NumeroOferta, int Linea)
{
    return CantidadServida(QStringLiteral("LOFERTAP"), NumeroOferta, Linea, QStringLiteral("LPEDIDOC"),
                           QStringLiteral("NumeroOferta;LineaOferta"));
}
