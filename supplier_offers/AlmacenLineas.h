#pragma once
// The warehouse services the request and offer line rules use. Article creation, units,
// supplier codes, price specifications, line amounts and tariffs come from the warehouse data
// module; purchase tax rates are not part of the program yet and raise ENoDisponible.
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"

#include <QString>

class TAlmacenLineas
{
public:
    bool AltaArticulo(const QString &CodigoArticulo);
    bool TieneUnidadAlternativa(const QString &CodigoArticulo, const QString &Modo);
    double ConvertirCantidad(double Cantidad, const QString &CodigoArticulo, const QString &Modo);
    bool ExisteCodigoProveedorArticulo(int CodigoProveedor, const QString &CualquierCodigo, QString &CodigoArticulo);
    Variant MirarEspecificacionProveedor(int CodigoProveedor, const QString &CodigoArticulo, const QString &Campos,
                                         double Cambio);
    Variant MirarEspecificacionRangoProveedor(int CodigoProveedor, const QString &CodigoArticulo, TDateTime Fecha,
                                              double Cantidad, double Cambio);
    double PorcentajeIVACompra(int CodigoProveedor, const QString &CodigoArticulo, const QString &ModalidadIVASerie);
    double PorcentajeRgoCompra(int CodigoProveedor, const QString &CodigoArticulo, const QString &ModalidadIVASerie);
    double CalculaImporteLinea(double Cantidad, double Precio, double Dto1, double Dto2, double Dto3, int CodigoMoneda);
    void RecalculaTarifaAuto(const QString &CodigoArticulo);
};

TAlmacenLineas &AlmacenLineas();
