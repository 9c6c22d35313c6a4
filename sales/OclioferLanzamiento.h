#pragma once
// The two production steps the launch of orders from offer lines takes for each order line it
// stores: the line's auxiliary route written as a production route, and the manufacturing
// order launched through the production launch dialog. Both are replaceable, so that a test
// can play them; the program keeps the defaults.
#include <QString>

#include <functional>

class TfOCLIOFER;

namespace lanzamientooferta {

// What the launch dialog is filled with for one order line.
struct DatosOrdenFabricacion {
    QString Descripcion;
    QString NumeroPedido; // order "/" order line
    QString CodigoArticulo;
    QString CodigoCliente;
    QString Cantidad;
    QString FechaEntrega;
    QString Version;
    QString CodigoAlmacen;
    QString CodigoRuta;
};

// Launches one manufacturing order; the number launched, 0 when none (the launch has said why).
// The default creates its own route launch form (TfPRODLANZ) and the launch dialog TfPRODORDA
// by its class, minimised and silent, validates, launches and closes it; without the dialog in
// the program it raises ENoDisponible.
using LanzadorOrdenFabricacion = std::function<int(const DatosOrdenFabricacion &)>;
LanzadorOrdenFabricacion &LanzarOrdenFabricacion();
int LanzarOrdenFabricacionConDialogo(const DatosOrdenFabricacion &Datos);

// Writes the current line's auxiliary route as a production route without asking anything and
// gives back the route code used (possibly empty). The default is the offer form's route
// export; while that export is not part of the program it raises ENoDisponible.
using ExportadorRuta = std::function<QString(TfOCLIOFER &)>;
ExportadorRuta &ExportarRutaProduccion();
QString ExportarRutaAuxiliarSilenciosa(TfOCLIOFER &Forma);

} // namespace lanzamientooferta
