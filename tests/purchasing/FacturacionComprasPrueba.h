/*
 * Drives the invoicing engine over receipts written directly to the database, with no user at the
 * message dialogs. A test writes a receipt with Entrada and its lines with Linea, calls Facturar,
 * and compares the outcome through Factura, Valores or Dialogos. The answers go through the shared
 * list `respuestas`, which the handler installed in SetUp uses up from the front, so their order
 * must match the order in which the engine asks.
 */
#pragma once
// The goods-receipt services' company with the invoicing engine created, the tables of the
// received-invoice book and of Intrastat, supplier 7 (account 4000000007, national, payment
// form 1 of one bill at 30 days) and routines that write receipt 1 and its lines. Messages are
// answered by `respuestas` in order: the typed text for prompts, "SI"/"NO" for questions.
#include "EntradasPrueba.h"

#include "purchasing/CCOMFAC3.h"

#include "genew/dialogos/Genemens.h"
#include "genew/nucleo/Geneinic.h"

#include <QLineEdit>

#include <memory>

class FacturacionCompras : public ServiciosEntradas
{
protected:
    QStringList TablasMas() const override
    {
        return ServiciosEntradas::TablasMas() + QStringList{QStringLiteral("RECIBIDA"), QStringLiteral("INTRSTAT"),
                                                            QStringLiteral("MERCNCIA"), QStringLiteral("PAIS")};
    }
    void SetUp() override
    {
        ServiciosEntradas::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Ejecutar(QStringLiteral("INSERT INTO PROVEEDR (Codigo, Nombre, RazonSocial, CIF, CuentaContable, Origen, CodigoBancoPago, "
                                "CodigoEntidad, CodigoSucursal, DigitosControl, NumeroCuenta) VALUES (7, 'Proveedor', "
                                "'Proveedor S.A.', 'B12345678', '4000000007', 'Nacional', 0, '2100', '0001', '01', '0123456789')"));
        Ejecutar(QStringLiteral("INSERT INTO CUENTA (Codigo, Titulo, HaceIvaCaja) VALUES ('4000000007', 'Proveedor', 'NO')"));
        Ejecutar(QStringLiteral("INSERT INTO FPAGO (Codigo, Descripcion, NumeroEfectos, DiasPrimero, DiasCadencia, DiasNaturales, "
                                "AFavorLibrado, DomiciliacionFactura, SituacionEfectoPago) "
                                "VALUES (1, 'Giro', 1, 30, 30, 'SI', 'NO', 'NO', 'Iniciativa Propia')"));
        Parametro("DtosCascadaVenta", "SI");
        Parametro("IVARgoFinanciacionCompra", "NO");
        // The handler captures this fixture, so it reads the list as it stands when each dialog
        // opens, not as it was in SetUp.
        responder = [this](TfGENEMENS &f) {
            // An answer is taken before the type of message is known, so a plain notice uses one
            // up too and needs an entry of its own if later answers matter.
            const QString r = respuestas.isEmpty() ? QString() : respuestas.takeFirst();
            if (MensajeTipo == QLatin1String("P")) {
                // When the list has run out the string is null and the proposed text stays; an
                // empty but non-null answer clears the box.
                if (!r.isNull()) f.EditRespuesta->setText(r);
                return int(TfGENEMENS::mrOk);
            }
            // Anything but "SI" counts as No, including a list that has run out.
            if (MensajeTipo == QLatin1String("C")) return int(r == QLatin1String("SI") ? TfGENEMENS::mrYes : TfGENEMENS::mrNo);
            return int(TfGENEMENS::mrOk);
        };
        motor = std::make_unique<TfCCOMFAC3>();
        motor->ModuloDatosCreate(motor.get());
        dialogos.clear();
    }

    void TearDown() override
    {
        // The engine goes before the base TearDown deletes the data modules.
        motor.reset();
        ServiciosEntradas::TearDown();
    }

    // A general parameter, read at once.
    void Parametro(const char *campo, const char *valor)
    {
        // The column name and the value are placed in the statement as given, so a value
        // containing a quote must arrive with it doubled.
        Ejecutar(QStringLiteral("UPDATE PARAGENE SET %1 = '%2'").arg(QLatin1String(campo), QLatin1String(valor)));
        TModuloDatos::RefrescarTabla(ModuloDatos->ParamGenerales);
    }

    // Receipt `registro` of supplier 7 in currency 1 with payment form 1; `extra` sets more
    // columns ("DtoComercial = 10, ...").
    void Entrada(int registro, const char *fecha, const QString &extra = QString())
    {
        Ejecutar(QStringLiteral("INSERT INTO ENTRADA (NumeroRegistro, Fecha, CodigoProveedor, CodigoMoneda, Cambio, CodigoFPago, "
                                "DtoPPago, RgoFinanciacion, DtoComercial, DtoEspecial, ImporteEmbalaje, ImportePortes, "
                                "TipoPortes, PorcentajeIVAPortes, PorcentajeRgoPortes, ImporteAnticipo) "
                                "VALUES (%1, '%2', 7, 1, 1, 1, 0, 0, 0, 0, 0, 0, 'Pagados', 0, 0, 0)")
                     .arg(registro)
                     .arg(QLatin1String(fecha)));
        // Applied as a second statement, so `extra` overrides the defaults above: "DtoComercial =
        // 10" replaces the 0 just inserted.
        if (!extra.isEmpty())
            Ejecutar(QStringLiteral("UPDATE ENTRADA SET %1 WHERE NumeroRegistro = %2").arg(extra).arg(registro));
    }

    // `importe` fills both Precio and Importe, and `cantidad` does not multiply it: 3 units at 100
    // give a price of 100 and an amount of 100. Numbers are written with six significant digits,
    // so 1234.56 is kept but 12345.67 would become 12345.7. Without `factura` the invoice number
    // is NULL, not an empty string.
    void Linea(int registro, int linea, const char *articulo, double importe, double iva, double rgo = 0,
               const char *factura = nullptr, double cantidad = 1)
    {
        Ejecutar(QStringLiteral("INSERT INTO LENTRADA (NumeroRegistro, Linea, CodigoProveedor, CodigoArticulo, Descripcion, Cantidad, "
                                "Precio, Importe, PorcentajeIVA, PorcentajeRgo, NumeroFactura) "
                                "VALUES (%1, %2, 7, '%3', 'Línea %2', %4, %5, %5, %6, %7, %8)")
                     .arg(registro)
                     .arg(linea)
                     .arg(QLatin1String(articulo))
                     .arg(cantidad)
                     .arg(importe)
                     .arg(iva)
                     .arg(rgo)
                     .arg(factura ? QStringLiteral("'%1'").arg(QLatin1String(factura)) : QStringLiteral("NULL")));
    }

    // Invoices receipt `registro` with the number and date typed.
    QString Facturar(const QString &numero, const QString &fecha = QStringLiteral("20/03/2026"), int registro = 1)
    {
        // Replaces any answers left from before. Once these two are used, a further question gets
        // No; a test that needs "SI" fills the list and calls the engine itself.
        respuestas = {numero, fecha};
        return motor->FacturacionAutomatica(registro);
    }

    // Columns of the invoice, joined by "|".
    QString Factura(const QString &columnas, const QString &numero = QStringLiteral("F-2"))
    {
        // The two-argument form of arg fills both places at once, so a percent sign in the columns
        // is not taken for a marker. A missing invoice gives an empty string.
        return Valores(QStringLiteral("SELECT %1 FROM FACTURAC WHERE CodigoProveedor = 7 AND NumeroFactura = '%2'")
                           .arg(columnas, QString(numero).replace(u'\'', QLatin1String("''"))));
    }

    // One line per row, in the order the query returns them; add ORDER BY when several rows are
    // compared.
    QString Valores(const QString &sql) { return Filas(nucleo->Database, sql).join(u'\n'); }

    // The dialogs of a kind, without it.
    QStringList Dialogos(const char *tipo) const
    {
        QStringList t;
        // Entries begin with their type: for "C", the entry "C|Text|More" gives "Text|More",
        // keeping later bars.
        for (const QString &d : dialogos)
            if (d.section(u'|', 0, 0) == QLatin1String(tipo)) t << d.section(u'|', 1);
        return t;
    }

    std::unique_ptr<TfCCOMFAC3> motor;
    QStringList respuestas;
};
