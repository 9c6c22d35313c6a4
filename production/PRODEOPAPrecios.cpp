// TfPRODEOPA: the popup menu's bulk changes of the purchase price over the headers the filter
// shows; each post passes the new price on to the route operation as a saved header does.
#include "production/PRODEOPA.h"

#include "genew/dialogos/MaestroCambioMasivo.h"

namespace {

const QString kPrecio = QStringLiteral("Precio");
const QString kCompra = QStringLiteral("Compra");

} // namespace

TRecorridoMasivo TfPRODEOPA::Recorrido() const
{
    return TRecorridoMasivo{Table1,
                            {QStringLiteral("CodigoProveedor"), QStringLiteral("CodigoArticulo"), QStringLiteral("CodigoRuta"),
                             QStringLiteral("NumeroOperacion")},
                            {QStringLiteral("CodigoProveedor"), QStringLiteral("CodigoArticulo")}};
}

void TfPRODEOPA::InicializarPrecio1Click(QObject *)
{
    InicializarPrecioMasivo(Recorrido(), kPrecio, kCompra);
}

void TfPRODEOPA::AsignarValorPrecio1Click(QObject *)
{
    AsignarValorPrecioMasivo(Recorrido(), kPrecio, kCompra);
}

void TfPRODEOPA::IncrementoPorcentualPrecio1Click(QObject *)
{
    IncrementoPorcentualPrecioMasivo(Recorrido(), kPrecio, kCompra);
}
