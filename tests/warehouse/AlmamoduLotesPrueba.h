#pragma once
// The warehouse module under batch control, with the route table, and a movement writer that
// takes every dimension of a row: warehouse, batch with its expiry, version, location and the
// originating document.
#include "AlmamoduPrueba.h"

struct FilaPrueba
{
    FilaPrueba(const QString &articulo, TDateTime fecha, const QString &tipo, double cantidad,
               const QString &almacen = QString(), const QString &lote = QString(), TDateTime caducidad = 0,
               const QString &version = QString(), const QString &ubicacion = QString(), int documento = 0,
               int linea = 0, double precio = 0)
        : articulo(articulo), fecha(fecha), tipo(tipo), cantidad(cantidad), almacen(almacen), lote(lote),
          caducidad(caducidad), version(version), ubicacion(ubicacion), documento(documento), linea(linea),
          precio(precio)
    {
    }
    QString articulo;
    TDateTime fecha;
    QString tipo;
    double cantidad;
    QString almacen;
    QString lote;
    TDateTime caducidad;
    QString version;
    QString ubicacion;
    int documento;
    int linea;
    double precio;
};

class ModuloLotes : public ModuloAlmacen
{
protected:
    void SetUp() override
    {
        ModuloAlmacen::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(nucleo->CreacionTablaSQLOk(QStringLiteral("RUTA"), QStringLiteral("Database"), QString()));
        Parametros(QStringLiteral("ControlNumeroLote = 'SI'"));
    }

    // Writes the row at 08:00 plus one minute per row already in the ledger; its number (0 when
    // the insertion failed, `error` saying why).
    int Escribir(const FilaPrueba &f)
    {
        int numero = 0;
        error.clear();
        const int filas = FilasMovimientos();
        const TDateTime hora = Hora(8 + filas / 60, filas % 60);
        if (!Modulo().InsertarMovimiento(f.articulo, f.fecha, hora, f.tipo, 0, f.almacen, f.cantidad, f.precio,
                                         f.precio * f.cantidad, f.documento, f.linea, f.lote, f.caducidad, f.version,
                                         QString(), f.ubicacion, numero, error))
            return 0;
        return numero;
    }
};
