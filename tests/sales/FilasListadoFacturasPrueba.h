/*
 * Gives tests of the invoice listing a database with one known set of masters, and turns a listing
 * run into plain maps of text they can compare. A test writes its rows with the insert helpers,
 * adjusts parameters or the form, and calls Generar(), which lends a fresh engine to the form, has
 * it fill the header and line tables and copies both into cabeceras and lineas. Cabecera() and
 * Columna() read those copies, so they show the last run and not later changes in the database.
 * The form only borrows the engine, so Motor is set to null before the engine is replaced or
 * destroyed.
 */
#pragma once
// The invoice listing's print rows on the invoices fixture: the masters an invoice names
// (agent, payment forms with and without due dates, carrier, currency, bank), customers 1
// "Hierros Sur" and 2 "Talleres Norte", helpers that write invoices, delivery notes, their
// lines, orders and bills, and a run that builds the engine's tables the way the listing does
// and reads them back row by row (a null column reads empty).
#include "FacturasVentaPrueba.h"

#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genelimp.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Edit.h"
#include <QPlainTextEdit>
#include "sales/Factlfac.h"

#include <QMap>
#include <QPointer>

#include <memory>

class FilasListadoFacturas : public FacturasVenta
{
protected:
    // The base list is extended and not replaced, because the invoices fixture still needs its own
    // tables.
    QStringList TablasMas() const override
    {
        return FacturasVenta::TablasMas() + QStringList{QStringLiteral("AGENTE"), QStringLiteral("FPAGO"),
                                                        QStringLiteral("TRANSPRT"), QStringLiteral("RESPCTA"),
                                                        QStringLiteral("ENTIDAD"), QStringLiteral("BANCO"),
                                                        QStringLiteral("LFACTROB"), QStringLiteral("DOCUTRON"),
                                                        QStringLiteral("IMPRESO"), QStringLiteral("UDADCOM"),
                                                        QStringLiteral("COMPONEN")};
    }
    using TFila = QMap<QString, QString>;
    using TFilas = QList<TFila>;

    void SetUp() override
    {
        FacturasVenta::SetUp();
        // A skipped or failed base setup may have left no usable database, so nothing below may
        // run after it.
        if (IsSkipped() || HasFatalFailure()) return;
        Ejecutar(QStringLiteral("DELETE FROM PARAFACT"));
        Ejecutar(QStringLiteral("INSERT INTO PARAFACT (IdRegistro, Series) VALUES (1, 'SI')"));
        // The parameters row was just replaced behind the module's back, so its open table has to
        // be refreshed to show the new values.
        TModuloDatos::RefrescarTabla(MDFacturacion->Parametros);
        Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre) VALUES (1, 'Hierros Sur')"));
        Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre) VALUES (2, 'Talleres Norte')"));
        // The doubled quote stores O'Neill, so text built from the agent's name has to cope with
        // an apostrophe.
        Ejecutar(QStringLiteral("INSERT INTO AGENTE (Codigo, Nombre) VALUES (4, 'Luis O''Neill')"));
        // Form 1 has no due dates; 2 and 3 have them and differ in DomiciliacionFactura, 'I'
        // against 'SI'. Factura() uses form 1, so a test about due dates has to set CodigoFPago to
        // 2 or 3.
        Ejecutar(QStringLiteral("INSERT INTO FPAGO (Codigo, Descripcion, VencimientosFactura, DomiciliacionFactura) VALUES (1, 'Contado', 'NO', 'NO')"));
        Ejecutar(QStringLiteral("INSERT INTO FPAGO (Codigo, Descripcion, VencimientosFactura, DomiciliacionFactura) VALUES (2, 'Plazos', 'SI', 'I')"));
        Ejecutar(QStringLiteral("INSERT INTO FPAGO (Codigo, Descripcion, VencimientosFactura, DomiciliacionFactura) VALUES (3, 'Recibo', 'SI', 'SI')"));
        Ejecutar(QStringLiteral("INSERT INTO MONEDA (Codigo, Descripcion, Abreviatura, Decimales) VALUES (1, 'Dólar', 'USD', 2)"));
        Ejecutar(QStringLiteral("INSERT INTO BANCO (Codigo, Nombre, Sucursal, CodigoIBAN) VALUES (7, 'Banco Central', 'Centro', 'ES11')"));
        Ejecutar(QStringLiteral("INSERT INTO ENTIDAD (CodigoEntidad, CodigoSucursal, NombreEntidad, NombreSucursal, Poblacion) "
                                "VALUES ('2100', '0001', 'Caja Uno', 'Oficina 1', 'Jaén')"));
        Ejecutar(QStringLiteral("DELETE FROM PARAEFEC"));
        Ejecutar(QStringLiteral("INSERT INTO PARAEFEC (IdRegistro, GestionEfectosNegativos) VALUES (1, 'NO')"));
        TModuloDatos::RefrescarTabla(MDEfectos->Parametros);
        // The decimals are a global of the program, so the old value is kept for TearDown() to put
        // back.
        decimalesAnteriores = DecimalesMonedaBase;
        DecimalesMonedaBase = 2;
        ListadoFacturasOpciones.clear();
        ListadoFacturasTipoDocumento.clear();
        ListadoFacturasCobro.clear();
        dialogos.clear();
    }

    void TearDown() override
    {
        // The form is deleted before the engine and without a pointer to it, so its destruction
        // cannot reach the engine. When no test called Forma() the pointer is null and the delete
        // does nothing.
        if (forma) forma->Motor = nullptr;
        delete forma.data();
        motor.reset();
        ListadoFacturasOpciones.clear();
        ListadoFacturasTipoDocumento.clear();
        ListadoFacturasCobro.clear();
        DecimalesMonedaBase = decimalesAnteriores;
        FacturasVenta::TearDown();
    }

    // The column name goes into the statement as it is and only the value is quoted. There is no
    // WHERE, so the whole table gets the value.
    void ParametroGeneral(const QString &columna, const QString &valor)
    {
        Ejecutar(QStringLiteral("UPDATE PARAGENE SET %1 = %2").arg(columna, Entrecomillar(valor)));
        TModuloDatos::RefrescarTabla(ModuloDatos->ParamGenerales);
    }
    void ParametroFacturacion(const QString &columna, const QString &valor)
    {
        Ejecutar(QStringLiteral("UPDATE PARAFACT SET %1 = %2").arg(columna, Entrecomillar(valor)));
        TModuloDatos::RefrescarTabla(MDFacturacion->Parametros);
    }

    // An invoice of 2026 to customer 1 in the base currency, payment form 1, with the given
    // columns ("Columna=valor" SQL literals) set on top.
    void Factura(int numero, const QStringList &columnas = {})
    {
        Ejecutar(QStringLiteral("INSERT INTO FACTURA (NumeroFactura, Fecha, CodigoCliente, Nombre, CodigoFPago, Cambio, TotalFactura, "
                                "EmpresaContable) VALUES (%1, '2026-03-10', 1, 'Hierros Sur', 1, 1, 121, 0)")
                     .arg(numero));
        // Each entry runs as its own UPDATE, in list order, so a later entry for the same column
        // wins. With number 10, "CodigoFPago=2" becomes UPDATE FACTURA SET CodigoFPago=2 WHERE
        // NumeroFactura = 10; text values must arrive already quoted.
        for (const QString &c : columnas) Ejecutar(QStringLiteral("UPDATE FACTURA SET %1 WHERE NumeroFactura = %2").arg(c).arg(numero));
    }
    void Albaran(int numero, const QString &fecha = QStringLiteral("2026-03-01"), const QString &suPedido = QString())
    {
        Ejecutar(QStringLiteral("INSERT INTO ALBARAN (NumeroAlbaran, Fecha, CodigoCliente, CodigoMoneda, SuPedido, NumeroBultos, PesoNeto, "
                                "PesoBruto) VALUES (%1, '%2', 1, 0, %3, 2, 10, 12)")
                     .arg(numero)
                     .arg(fecha, Entrecomillar(suPedido)));
    }
    // The first eight members have to be given; the rest may be left out of a braced list and keep
    // their defaults. The amount is stored as given and not worked out from quantity and price,
    // and factura ties the line to its invoice.
    struct TLinea
    {
        int albaran, linea, factura;
        QString articulo, descripcion;
        double cantidad, precio, importe;
        QString lote = QString();
        int registro = 0;
        QString version = QString();
        QString ampliada = QString();
    };
    void Linea(const TLinea &l)
    {
        Ejecutar(QStringLiteral("INSERT INTO LALBARAN (NumeroAlbaran, Linea, CodigoArticulo, Descripcion, Cantidad, Precio, Importe, "
                                "NumeroFactura, NumeroLote, NumeroRegistro, Version, DescripcionAmpliada, PorcentajeIVA) VALUES "
                                "(%1, %2, %3, %4, %5, %6, %7, %8, %9, %10, %11, %12, 21)")
                     .arg(l.albaran)
                     .arg(l.linea)
                     .arg(Entrecomillar(l.articulo), Entrecomillar(l.descripcion))
                     .arg(l.cantidad)
                     .arg(l.precio)
                     .arg(l.importe)
                     .arg(l.factura)
                     .arg(Entrecomillar(l.lote))
                     .arg(l.registro)
                     .arg(Entrecomillar(l.version), Entrecomillar(l.ampliada)));
    }
    void Articulo(const QString &codigo, const QString &serie = QStringLiteral("NO"))
    {
        Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion, ControlNumerosSerie) VALUES (%1, 'Art', %2)")
                     .arg(Entrecomillar(codigo), Entrecomillar(serie)));
    }
    // The table name is the caller's choice, the year is fixed at 2026 and the bill takes the
    // invoice's number. Several due dates of one invoice differ in orden, and the default bank 7
    // is the one SetUp() inserts.
    void Cobro(const QString &tabla, int factura, int orden, const QString &vencimiento, double importe, int banco = 7)
    {
        Ejecutar(QStringLiteral("INSERT INTO %1 (Ejercicio, NumeroEfecto, NumeroOrden, FechaVencimiento, Importe, CodigoBanco) "
                                "VALUES (2026, %2, %3, '%4', %5, %6)")
                     .arg(tabla)
                     .arg(factura)
                     .arg(orden)
                     .arg(vencimiento)
                     .arg(importe)
                     .arg(banco));
    }
    void Instrucciones(int cliente, const QString &texto)
    {
        Ejecutar(QStringLiteral("UPDATE CLIENTE SET Instrucciones = %1 WHERE Codigo = %2").arg(Entrecomillar(texto)).arg(cliente));
    }

    // The form on every invoice of 2026 with its defaults.
    TfFACTLFAC &Forma()
    {
        // One form serves the whole test, so options set on it survive further calls. The two
        // dates do not: they are reset on each call, including the one made by Generar().
        if (!forma) forma = new TfFACTLFAC(QCoreApplication::instance());
        forma->DesdeFecha->setText(QStringLiteral("01/01/2026"));
        forma->HastaFecha->setText(QStringLiteral("31/12/2026"));
        return *forma;
    }

    // The engine's tables as the listing creates them, filled by the form.
    void Generar()
    {
        TfFACTLFAC &f = Forma();
        f.Motor = nullptr;
        // Resetting first destroys the old engine before the new one is built; assignment alone
        // would have both alive for a moment.
        motor.reset();
        motor = std::make_unique<TfGENELIMP>();
        f.Motor = motor.get();
        // A failed assertion leaves only this method: the test goes on, with cabeceras and lineas
        // as they were before the call.
        ASSERT_TRUE(f.CrearTablaTemporalFacturas());
        ASSERT_TRUE(f.CrearTablaTemporalLineas());
        motor->LTemporal->SetIndexFieldNames(QStringLiteral("NumeroFactura;Linea;LineaMemo"));
        motor->LTemporal->SetMasterFields(QStringLiteral("NumeroFactura"));
        f.CrearTablasImpresionFacturas();
        cabeceras = Leer(motor->Temporal);
        // The line table was tied to the current header for the form's work. The tie is removed so
        // that the lines of all invoices are read and not those of one.
        motor->LTemporal->SetMasterFields(QString());
        lineas = Leer(motor->LTemporal);
    }

    // A missing or closed table gives an empty list. Null and empty text come out alike, and the
    // walk leaves the table at its end.
    static TFilas Leer(TKRMTable *t)
    {
        TFilas filas;
        if (!t || !t->Active()) return filas;
        for (t->First(); !t->Eof(); t->Next()) {
            TFila fila;
            for (const TField *c : t->Fields()) fila.insert(c->FieldName(), c->IsNull() ? QString() : c->AsString());
            filas << fila;
        }
        return filas;
    }
    // The header row of an invoice.
    TFila Cabecera(int numero) const
    {
        for (const TFila &f : cabeceras)
            if (f.value(QStringLiteral("NumeroFactura")) == QString::number(numero)) return f;
        // An unknown invoice gives an empty map, whose columns all read as empty text.
        return {};
    }
    // A column of every line row, in key order.
    QStringList Columna(const char *columna) const
    {
        // A misspelt column does not fail here: it gives one empty text per row.
        QStringList r;
        for (const TFila &f : lineas) r << f.value(QString::fromLatin1(columna));
        return r;
    }

    // The application is the form's parent and could delete it, so a QPointer is used, which turns
    // null when the form goes.
    QPointer<TfFACTLFAC> forma;
    std::unique_ptr<TfGENELIMP> motor;
    int decimalesAnteriores = 0;
    TFilas cabeceras, lineas;
};
