#pragma once
// The invoicing run's module created on an active company with the sales and invoice tables, the euro with
// two decimals, and helpers that fill its work tables the way a run's selection and preparation
// leave them: invoice, delivery-note and line rows in Temporal, prepared lines in TMPLAlbaran
// and a prepared invoice in TMPFactura.
#include "FacturasVentaPrueba.h"

#include "genew/modulo/Genemodu.h"
#include "platform/db/Field.h"
#include "sales/FACTFAC3.h"

#include <QCoreApplication>

class FacturacionRun : public FacturasVenta
{
protected:
    void SetUp() override
    {
        FacturasVenta::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablas({QStringLiteral("FACTURA"), QStringLiteral("FACTURA2")});
        Ejecutar(QStringLiteral("DELETE FROM MONEDA"));
        Ejecutar(QStringLiteral("INSERT INTO MONEDA (Codigo, Descripcion, Abreviatura, Cambio, Decimales) "
                                "VALUES (1, 'Euro', 'EUR', 1, 2)"));
        ParametrosGenerales(QString(), QString(), QString());
        ParametrosFacturacion(QString());
        InicializarParametrosFacturacion();
        modulo = new TfFACTFAC3(QCoreApplication::instance());
        fFACTFAC3 = modulo;
        modulo->ModuloDatosCreate(modulo);
        ASSERT_TRUE(modulo->Temporal->Active());
        ASSERT_TRUE(modulo->TMPFactura->Active());
        ASSERT_TRUE(modulo->TMPLAlbaran->Active());
        dialogos.clear();
    }

    void TearDown() override
    {
        delete modulo;
        FacturasVenta::TearDown();
    }

    // PARAGENE: discounts in cascade ("NO": on one base), financing surcharge in the base,
    // charges in the discounts.
    void ParametrosGenerales(const QString &cascada, const QString &financiacionIVA, const QString &portesEnDtos)
    {
        Ejecutar(QStringLiteral("DELETE FROM PARAGENE"));
        Ejecutar(QStringLiteral("INSERT INTO PARAGENE (IdRegistro, DtosCascadaVenta, IVARgoFinanciacionVenta, "
                                "IncluirPortesEnDtosVenta) VALUES (1, '%1', '%2', '%3')")
                     .arg(cascada, financiacionIVA, portesEnDtos));
        TModuloDatos::RefrescarTabla(ModuloDatos->ParamGenerales);
    }

    // PARAFACT with one column set (name=value) or none.
    void ParametrosFacturacion(const QString &columna)
    {
        Ejecutar(QStringLiteral("DELETE FROM PARAFACT"));
        if (columna.isEmpty())
            Ejecutar(QStringLiteral("INSERT INTO PARAFACT (IdRegistro) VALUES (1)"));
        else
            Ejecutar(QStringLiteral("INSERT INTO PARAFACT (IdRegistro, %1) VALUES (1, '%2')")
                         .arg(columna.section(u'=', 0, 0), columna.section(u'=', 1)));
        TModuloDatos::RefrescarTabla(MDFacturacion->Parametros);
    }

    // A row of the selection: invoice row (albaran 0, linea 0), delivery-note row (linea 0) or line.
    void FilaTemporal(int factura, int albaran, int linea, int cliente = 1, int clienteFactura = 1, double importe = 0)
    {
        TKRMTable *t = modulo->Temporal;
        t->Append();
        t->FieldByName(QStringLiteral("ControlDeshacer"))->SetAsString(QStringLiteral("*"));
        t->FieldByName(QStringLiteral("NumeroFactura"))->SetAsInteger(factura);
        t->FieldByName(QStringLiteral("CodigoCliente"))->SetAsInteger(cliente);
        t->FieldByName(QStringLiteral("SuPedido"))->SetAsString(QString());
        t->FieldByName(QStringLiteral("NumeroAlbaran"))->SetAsInteger(albaran);
        t->FieldByName(QStringLiteral("Linea"))->SetAsInteger(linea);
        t->FieldByName(QStringLiteral("Importe"))->SetAsFloat(importe);
        t->FieldByName(QStringLiteral("Seleccionado"))->SetAsString(QStringLiteral("*"));
        t->FieldByName(QStringLiteral("CodigoClienteFactura"))->SetAsInteger(clienteFactura);
        t->Post();
    }

    // A prepared line of the invoice, with its selection row.
    void LineaPreparada(int factura, int albaran, int linea, double importe, double iva, double rgo)
    {
        FilaTemporal(factura, albaran, linea);
        TKRMTable *t = modulo->TMPLAlbaran;
        t->Append();
        t->FieldByName(QStringLiteral("NumeroAlbaran"))->SetAsInteger(albaran);
        t->FieldByName(QStringLiteral("Linea"))->SetAsInteger(linea);
        t->FieldByName(QStringLiteral("NumeroFactura"))->SetAsInteger(factura);
        t->FieldByName(QStringLiteral("Importe"))->SetAsFloat(importe);
        t->FieldByName(QStringLiteral("PorcentajeIVA"))->SetAsFloat(iva);
        t->FieldByName(QStringLiteral("PorcentajeRgo"))->SetAsFloat(rgo);
        t->Post();
    }

    // A prepared invoice in euros; `columnas` holds name=value pairs of further columns.
    void FacturaPreparada(int factura, const QList<QPair<QString, Variant>> &columnas = {})
    {
        TKRMTable *t = modulo->TMPFactura;
        t->Append();
        t->FieldByName(QStringLiteral("NumeroFactura"))->SetAsInteger(factura);
        t->FieldByName(QStringLiteral("CodigoMoneda"))->SetAsInteger(1);
        t->FieldByName(QStringLiteral("NumeroFacturaReal"))->SetAsInteger(0);
        for (const auto &[nombre, valor] : columnas) t->FieldByName(nombre)->SetValue(valor);
        t->Post();
    }

    double Real(const QString &campo) const { return modulo->TMPFactura->FieldByName(campo)->AsFloat(); }
    QString Texto(const QString &campo) const { return modulo->TMPFactura->FieldByName(campo)->AsString(); }

    TfFACTFAC3 *modulo = nullptr;
};
