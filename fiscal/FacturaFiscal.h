#pragma once
// The fiscal invoice model: one sales invoice or issued-invoice book entry as every tax
// document describes it. An object owns what it points to; a null pointer is an absent part.
#include "platform/rtl/DateTime.h"

#include <QString>

#include <memory>
#include <vector>

struct TIdOtro
{
    QString CodPais;
    QString IdType;
    QString Id;
};

struct TSujeto
{
    QString NIF;
    std::unique_ptr<TIdOtro> IdOtro;
    QString Nombre;
    QString CodPostal;
    QString Direccion;
};

struct TCabecera
{
    QString NumSerie;
    QString NumFactura;
    TDateTime FechaExpedicion = 0;
    TDateTime HoraExpedicion = 0;
    bool EsFacturaSimplificada = false;
};

struct TDetalleRectificada
{
    TCabecera Cabecera;
    // This corrected invoice's own sums of bases, VAT and surcharge (0 for corrections by
    // differences); Rectificada's amounts are their totals.
    double Base = 0;
    double Cuota = 0;
    double Recargo = 0;
};

struct TRectificada
{
    QString Codigo;
    QString Tipo;
    std::vector<TDetalleRectificada> Detalle;
    double BaseRectificada = 0;
    double CuotaRectificada = 0;
    double RecargoRectificada = 0;
};

struct TDetalleFactura
{
    QString Descripcion;
    double Cantidad = 0;
    double PrecioSinIVA = 0;
    double ImporteDtosSinIVA = 0;
    double ImporteTotalConIVA = 0;
};

struct TExenta
{
    QString Causa;
    double BaseImponible = 0;
};

struct TDetalleNoExenta
{
    double BaseImponible = 0;
    double TipoImpositivo = 0;
    double CuotaImpuesto = 0;
    double TipoRecargoEquivalencia = 0;
    double CuotaRecargoEquivalencia = 0;
};

struct TNoExenta
{
    QString Tipo;
    std::vector<TDetalleNoExenta> Detalle;
};

struct TSujeta
{
    std::unique_ptr<TExenta> Exenta;
    std::unique_ptr<TNoExenta> NoExenta;
};

struct TNoSujeta
{
    QString Causa;
    double Importe = 0;
};

struct TDesglose
{
    std::unique_ptr<TSujeta> Sujeta;
    std::unique_ptr<TNoSujeta> NoSujeta;
};

struct TDesgloseOperacion
{
    std::unique_ptr<TDesglose> Entrega;
    std::unique_ptr<TDesglose> Servicio;
};

struct TDatosFactura
{
    TDateTime FechaOperacion = 0;
    QString Descripcion;
    std::vector<TDetalleFactura> Detalle;
    double ImporteTotal = 0;
    double BaseImponibleACoste = 0;
    double RetencionSoportada = 0;
    QString Clave;
    std::unique_ptr<TDesglose> DesgloseFactura;
    std::unique_ptr<TDesgloseOperacion> DesgloseOperacion;
};

struct TFacturaFiscal
{
    TSujeto Emisor;
    TSujeto Destinatario;
    bool EsEmitidaPorTerceros = false;
    std::unique_ptr<TRectificada> Rectificada;
    TCabecera Cabecera;
    TDatosFactura Datos;
};
