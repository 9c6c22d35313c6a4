#pragma once
// Sales invoices and issued-invoice book entries of an active company with the modules the
// fiscal model asks (warehouse, invoicing), read by the statements that select a document
// with its customer's or its account's columns. Every case runs on both engines.
#include "../genew/EnCadaMotorPrueba.h"
#include "../sales/VentasPrueba.h"

#include "fiscal/CFACMODU.h"
#include "genew/datos/KRMQuery.h"

#include <memory>

class ModeloFiscal : public EnCadaMotor<Ventas>
{
protected:
    void SetUp() override
    {
        EnCadaMotor<Ventas>::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablas(QStringList{QStringLiteral("FACTURA"), QStringLiteral("EMITIDA"), QStringLiteral("CUENTA"), QStringLiteral("PAIS"),
                                QStringLiteral("APUNTE")}
                    + TablasAdicionales());
        GuardarDatos();
        decimalesBase = DecimalesMonedaBase;
        DecimalesMonedaBase = 2;
        Ejecutar(QStringLiteral("DELETE FROM PARAGENE"));
        Ejecutar(QStringLiteral("INSERT INTO PARAGENE (IdRegistro, CIF, RazonSocial) VALUES (1, 'B12345678', 'A & B')"));
        TModuloDatos::RefrescarTabla(ModuloDatos->ParamGenerales);
        Ejecutar(QStringLiteral("INSERT INTO SERIE (Codigo, NumeroDigitos, Funcion) VALUES (1, 6, 'Facturas')"));
        Ejecutar(QStringLiteral("INSERT INTO SERIE (Codigo, NumeroDigitos, Funcion) VALUES (2, 6, 'Facturas Simplificadas')"));
        Ejecutar(QStringLiteral("INSERT INTO SERIE (Codigo, NumeroDigitos, Funcion) VALUES (3, 6, 'Facturas Rectificativas')"));
        Ejecutar(QStringLiteral("INSERT INTO PAIS (Codigo, Nombre, CodigoPaisISO) VALUES ('FRA', 'Francia', 'FR')"));
    }

    void TearDown() override
    {
        consulta.reset();
        DecimalesMonedaBase = decimalesBase;
        EnCadaMotor<Ventas>::TearDown();
    }

    // The further tables a derived fixture's cases use: made here, before the data are kept,
    // so that the later cases of its suite find them in the copy instead of making them again.
    virtual QStringList TablasAdicionales() const { return {}; }

    // A book entry of year 2024 with "Campo = valor, …" set on it and its account 4300000001.
    void Asiento(int numero, const QString &asignaciones)
    {
        Ejecutar(QStringLiteral("INSERT INTO EMITIDA (Ejercicio, NumeroDocumento, Fecha, CodigoCuenta, Cambio, Origen, DescripcionOperacion) "
                                "VALUES (2024, %1, '2024-09-15', '4300000001', 1, 'Nacional', 'Venta')")
                     .arg(numero));
        if (!asignaciones.isEmpty())
            Ejecutar(QStringLiteral("UPDATE EMITIDA SET %1 WHERE NumeroDocumento = %2").arg(asignaciones).arg(numero));
    }

    void Cuenta(const QString &asignaciones)
    {
        Ejecutar(QStringLiteral("INSERT INTO CUENTA (Codigo, Titulo) VALUES ('4300000001', 'Cliente Uno')"));
        if (!asignaciones.isEmpty()) Ejecutar(QStringLiteral("UPDATE CUENTA SET ") + asignaciones);
    }

    std::unique_ptr<TFacturaFiscal> ModeloAsiento(int numero, bool servicio = false)
    {
        return Modelo(QStringLiteral("SELECT EMITIDA.*, CUENTA.ClaveIdPaisResidencia AS ClaveIdPaisResidencia, CUENTA.CodigoPais AS CodigoPais, "
                                     "CUENTA.CIF AS CIFCuenta, CUENTA.RazonSocial AS RazonSocialCuenta, CUENTA.Titulo AS TituloCuenta, "
                                     "CUENTA.TipoFuncion AS TipoFuncionCuenta, CUENTA.SituacionInmueble AS SituacionInmuebleCuenta, "
                                     "'' AS ClaveRegimenIVA FROM EMITIDA LEFT OUTER JOIN CUENTA ON EMITIDA.CodigoCuenta = CUENTA.Codigo "
                                     "WHERE EMITIDA.Ejercicio = 2024 AND EMITIDA.NumeroDocumento = %1")
                         .arg(numero),
                     servicio, true, numero);
    }

    // A sales invoice of customer 1 with "Campo = valor, …" set on it.
    void Factura(int numero, const QString &asignaciones)
    {
        Ejecutar(QStringLiteral("INSERT INTO FACTURA (NumeroFactura, Fecha, CodigoCliente, Cambio, Origen, RazonSocial, Direccion, CodigoPostal) "
                                "VALUES (%1, '2025-03-10', 1, 1, 'Nacional', 'O''Brien SL', 'Calle Mayor, 1', '20001')")
                     .arg(numero));
        if (!asignaciones.isEmpty())
            Ejecutar(QStringLiteral("UPDATE FACTURA SET %1 WHERE NumeroFactura = %2").arg(asignaciones).arg(numero));
    }

    std::unique_ptr<TFacturaFiscal> ModeloFactura(int numero)
    {
        return Modelo(QStringLiteral("SELECT FACTURA.*, CLIENTE.ClaveIdPaisResidencia FROM FACTURA LEFT OUTER JOIN CLIENTE "
                                     "ON FACTURA.CodigoCliente = CLIENTE.Codigo WHERE FACTURA.NumeroFactura = %1")
                         .arg(numero),
                     false, false, numero);
    }

    std::unique_ptr<TFacturaFiscal> Modelo(const QString &sql, bool servicio, bool contable, int numero)
    {
        consulta = std::make_unique<TKRMQuery>(nullptr);
        consulta->SetSQLText(sql);
        if (!TModuloDatos::EjecutarQuery(consulta.get(), QStringLiteral("Open"))) return nullptr;
        return MDCFactura().GetFacturaFiscal(consulta.get(), servicio, contable, numero);
    }

    std::unique_ptr<TKRMQuery> consulta;
    int decimalesBase = 2;
};
