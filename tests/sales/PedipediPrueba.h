/*
 * Seeds the sales database, opens the order form on it and scripts the answers to its messages, so
 * that a test can act as a user and then read back the result. SetUp fills the tables; a test
 * stores its own orders with Pedido, LineaPedido and Servida, calls Abrir and works on the form
 * through `forma`. The helpers that type, read fields or pick a column use `forma` without a
 * check, so they need Abrir first. Messages pass through `responder`, which draws on `respuestas`,
 * while `dialogos` holds what was shown for the test to compare.
 */
#pragma once
// The customer-order entry form on the sales fixture: customer 5 "Montajes O'Brien" with its
// delivery address 1, customer 6 whose delivery addresses start at 2, currency 1 ("EUR", two
// decimals), the articles "TORNILLO", "TUERCA" and "ARANDELA", the general parameter row and an
// order parameter row without series. Messages are answered by `respuestas` in order: "SI"/"NO"
// for questions, the typed text for prompts.
#include "VentasPrueba.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/dialogos/Genemens.h"
#include "genew/modulo/GeneinicValores.h"
#include "platform/db/Field.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGridColumns.h"
#include "sales/Pedipedi.h"

#include <QLineEdit>
#include <QPointer>

class FormularioPedidosCliente : public Ventas
{
protected:
    void SetUp() override
    {
        Ventas::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it is
        // checked here before SQL is run on tables that may not exist.
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablas({QStringLiteral("AGENTE"), QStringLiteral("FPAGO"), QStringLiteral("TRANSPRT"), QStringLiteral("RESPCTA"),
                     QStringLiteral("CLIEARTI"), QStringLiteral("CLIEARTR"), QStringLiteral("MOVIMTO"), QStringLiteral("BLOBTAB")});
        GuardarDatos();
        Ejecutar(QStringLiteral("DELETE FROM PARAGENE"));
        Ejecutar(QStringLiteral("INSERT INTO PARAGENE (IdRegistro, NumeroDtosLineaVenta, TipoPortesVenta) VALUES (1, 3, 'Debidos')"));
        // The row was replaced by SQL behind the dataset's back; without the refresh the form
        // would work with the earlier parameters.
        TModuloDatos::RefrescarTabla(ModuloDatos->ParamGenerales);
        Parametros(QStringLiteral("Series = 'NO', SituacionPedido = 'Pendiente'"));
        Ejecutar(QStringLiteral("INSERT INTO MONEDA (Codigo, Descripcion, Abreviatura, Cambio, Decimales) VALUES (1, 'Euro', 'EUR', 1, 2)"));
        Ejecutar(QStringLiteral("INSERT INTO FPAGO (Codigo, Descripcion) VALUES (3, 'Transferencia 30 días')"));
        // The empty TipoPortes is deliberate: the header then takes 'Debidos' from PARAGENE.
        // Payment form 3 and discount 4 differ from an empty header, so a test can tell that they
        // were copied.
        Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre, RazonSocial, Direccion, Poblacion, CIF, CodigoMoneda, CodigoFPago, "
                                "DtoComercial, TipoPortes) VALUES (5, 'Montajes O''Brien', 'Montajes O''Brien S.L.', 'Calle Mayor 1', "
                                "'Madrid', 'B12345678', 1, 3, 4, '')"));
        Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre, Direccion, CodigoMoneda) VALUES (6, 'Talleres Norte', 'Av. Norte 9', 1)"));
        Ejecutar(QStringLiteral("INSERT INTO DIRCCION (CodigoCliente, CodigoDireccion, Tipo, Nombre, Direccion, Poblacion) VALUES "
                                "(5, '1', 'Envio', 'Nave 1', 'Polígono Sur 4', 'Sevilla'), "
                                "(6, '2', 'Envio', 'Nave 2', 'Calle Larga 2', 'Bilbao'), "
                                "(6, '3', 'Envio', 'Nave 3', 'Calle Corta 3', 'Bilbao')"));
        Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion) VALUES ('TORNILLO', 'Tornillo M8'), "
                                "('TUERCA', 'Tuerca M8'), ('ARANDELA', 'Arandela M8')"));
        // One entry is taken per message, before its type is looked at, so a plain notice uses up
        // an answer too. With the list empty, a prompt keeps the text it already has, since the
        // answer is null, and a question gets No.
        responder = [this](TfGENEMENS &f) {
            const QString r = respuestas.isEmpty() ? QString() : respuestas.takeFirst();
            if (MensajeTipo == QLatin1String("P")) {
                if (!r.isNull()) f.EditRespuesta->setText(r);
                return int(TfGENEMENS::mrOk);
            }
            if (MensajeTipo == QLatin1String("C")) return int(r == QLatin1String("SI") ? TfGENEMENS::mrYes : TfGENEMENS::mrNo);
            return int(TfGENEMENS::mrOk);
        };
        dialogos.clear();
    }

    void TearDown() override
    {
        // The form is a child of the application object and would outlive the test. It goes before
        // the base tears down; deleting null does nothing, so a test may have deleted the form
        // itself or not opened one.
        delete forma.data();
        Ventas::TearDown();
    }

    // The order parameters (PARAPEDI), "Campo = valor, …".
    void Parametros(const QString &valores)
    {
        // The row is built anew, so a field not named in `valores` falls back to its column
        // default instead of keeping what an earlier call set. The text goes into the UPDATE as it
        // is: string values bring their own quotes.
        Ejecutar(QStringLiteral("DELETE FROM PARAPEDI"));
        Ejecutar(QStringLiteral("INSERT INTO PARAPEDI (IdRegistro) VALUES (1)"));
        Ejecutar(QStringLiteral("UPDATE PARAPEDI SET ") + valores);
        TModuloDatos::RefrescarTabla(MDPedidos->Parametros);
    }

    // `forma` follows just the newest form, so a test that opens several deletes each one before
    // the next call.
    TfPEDIPEDI &Abrir()
    {
        dialogos.clear();
        forma = new TfPEDIPEDI(QCoreApplication::instance());
        // An EXPECT, because an ASSERT cannot be used in a function that returns a value. Messages
        // shown while opening fail the test here and are then dropped, so later comparisons see
        // only what the test provoked.
        EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
        dialogos.clear();
        return *forma;
    }

    // An order header stored directly.
    void Pedido(int numero, int cliente = 5, const QString &fecha = QStringLiteral("2026-11-02"))
    {
        // This bypasses the form's numbering and an open form is not told, which also lets a test
        // play another workstation storing an order.
        Ejecutar(QStringLiteral("INSERT INTO PEDIDO (NumeroRegistro, Fecha, CodigoCliente, Nombre, Estado, CodigoMoneda, Cambio) "
                                "VALUES (%1, '%2', %3, 'Cliente %3', 'Pendiente', 1, 1)")
                     .arg(numero)
                     .arg(fecha)
                     .arg(cliente));
    }
    // An order line stored directly.
    void LineaPedido(int numero, int linea, const QString &articulo = QStringLiteral("TORNILLO"), double cantidad = 10,
                     double precio = 2, const QString &estado = QStringLiteral("Pendiente"))
    {
        // Importe is quantity times price without tax: the default line gives 10 * 2 = 20, and
        // 24.20 with the 21 % tax.
        Ejecutar(QStringLiteral("INSERT INTO LPEDIDO (NumeroRegistro, Linea, CodigoArticulo, Descripcion, Cantidad, Precio, Importe, "
                                "Estado, CodigoCliente, Fecha, PorcentajeIVA, NumeroOferta, LineaOferta, NumeroOrden) "
                                "VALUES (%1, %2, '%3', 'Pieza %2', %4, %5, %6, '%7', 5, '2026-11-02', 21, 0, 0, 0)")
                     .arg(numero)
                     .arg(linea)
                     .arg(articulo)
                     .arg(cantidad)
                     .arg(precio)
                     .arg(cantidad * precio)
                     .arg(estado));
    }
    // A delivery-note line served from an order line.
    void Servida(int numero, int linea)
    {
        Ejecutar(QStringLiteral("INSERT INTO LALBARAN (NumeroAlbaran, Linea, NumeroRegistro, LineaRegistro, CodigoArticulo, Cantidad) "
                                "VALUES (%1, 1, %2, %3, 'TORNILLO', 1)")
                     .arg(numero * 100 + linea)
                     .arg(numero)
                     .arg(linea));
    }

    // Leaves the number edit with the text typed.
    void TeclearNumero(const QString &texto)
    {
        forma->EditNumeroRegistro->setText(texto);
        // Setting the text moves no focus, so the exit handler is called by hand.
        forma->EditNumeroRegistroExit(forma->EditNumeroRegistro);
    }
    void TeclearCliente(const QString &texto)
    {
        forma->EditCodigoCliente->setText(texto);
        forma->EditCodigoClienteExit(forma->EditCodigoCliente);
    }
    // Reads the form's dataset, including values not yet posted; use Valor to see what the
    // database holds.
    QString Cabecera(const char *campo) { return forma->Table1->FieldByName(QString::fromLatin1(campo))->AsString(); }
    QString Linea(const char *campo) { return forma->Table2->FieldByName(QString::fromLatin1(campo))->AsString(); }
    // Makes the grid column of that field the current one.
    void Columna(const char *campo)
    {
        // The grid's index counts visible columns only: with the first column hidden, the third
        // one has index 1. A hidden or unknown field leaves the selection as it was.
        int visible = 0;
        for (int i = 0; i < forma->DBGrid1->Columns().Count(); ++i) {
            if (!forma->DBGrid1->Columns()[i]->Visible()) continue;
            if (forma->DBGrid1->Columns()[i]->FieldName() == QLatin1String(campo)) forma->DBGrid1->SetSelectedIndex(visible);
            ++visible;
        }
    }

    QStringList respuestas;
    // Becomes null by itself when the form is destroyed, so a delete inside a test and the one in
    // TearDown do not clash.
    QPointer<TfPEDIPEDI> forma;
};
