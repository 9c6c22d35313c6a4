/*
 * Seeds a sales database, opens the real offer form on it and gives test cases short calls that
 * stand in for a user typing. SetUp writes rows by SQL and refreshes the parameter datasets, then
 * installs a responder that closes every message by itself. Cases add offers, lines and route rows
 * with the helpers first and call Abrir afterwards, because the form reads what is stored at that
 * moment. The typing helpers work through `forma`, so they need an open form. TearDown destroys
 * the form before the base fixture goes.
 */
#pragma once
// The customer-offer entry form on the sales fixture: customer 5 "Montajes O'Brien" with its
// shipping address 1, customer 6 whose shipping addresses start at 2, currency 1 ("EUR", two
// decimals), the article "TORNILLO" and the general parameter row. Messages are answered by
// `respuestas` in order: "SI"/"NO" for questions, the typed text for prompts.
#include "VentasPrueba.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/dialogos/Genemens.h"
#include "genew/modulo/GeneinicValores.h"
#include "platform/db/Field.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGridColumns.h"
#include "sales/Ocliofer.h"

#include <QLineEdit>
#include <QPointer>

class FormularioOfertasCliente : public Ventas
{
protected:
    // The tables a derived fixture's cases need besides these: made with them, before any row
    // is written, and kept with them for the suite's later cases.
    virtual QStringList TablasMas() const { return {}; }

    void SetUp() override
    {
        Ventas::SetUp();
        // A skip or fatal failure in Ventas::SetUp returns from that function alone, so it is
        // tested here before any SQL runs.
        if (IsSkipped() || HasFatalFailure()) return;
        const QStringList tablas{QStringLiteral("AGENTE"), QStringLiteral("FPAGO"), QStringLiteral("TRANSPRT"),
                                 QStringLiteral("RESPCTA"), QStringLiteral("MARGEN"), QStringLiteral("LMARGEN"),
                                 QStringLiteral("MOTDENOF"), QStringLiteral("RUTAAUX"), QStringLiteral("OPERAUX"),
                                 QStringLiteral("COMPOAUX"), QStringLiteral("OPALTAUX"), QStringLiteral("MARGNAUX"),
                                 QStringLiteral("CLIEARTI"), QStringLiteral("CLIEARTR"), QStringLiteral("PROVARTI"),
                                 QStringLiteral("MOVIMTO"), QStringLiteral("ENTRADA"), QStringLiteral("LENTRADA")};
        CrearTablas(tablas + TablasMas());
        GuardarDatos();
        // The parameter row is replaced with SQL behind the open ParamGenerales dataset, which is
        // why the refresh follows the insert.
        Ejecutar(QStringLiteral("DELETE FROM PARAGENE"));
        Ejecutar(QStringLiteral("INSERT INTO PARAGENE (IdRegistro, NumeroDtosLineaVenta, TipoPortesVenta) VALUES (1, 3, 'Debidos')"));
        TModuloDatos::RefrescarTabla(ModuloDatos->ParamGenerales);
        Parametros(QStringLiteral("Series = 'NO', TipoPrecio = 'Tarifa', Beneficio = 0"));
        Ejecutar(QStringLiteral("INSERT INTO MONEDA (Codigo, Descripcion, Abreviatura, Cambio, Decimales) VALUES (1, 'Euro', 'EUR', 1, 2)"));
        // The doubled quote stores a single one, so this customer's name exercises any SQL built
        // from it.
        Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre, RazonSocial, CodigoMoneda, CodigoFPago, DtoComercial, TipoPortes) "
                                "VALUES (5, 'Montajes O''Brien', 'Montajes O''Brien S.L.', 1, 3, 4, '')"));
        Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre, CodigoMoneda) VALUES (6, 'Talleres Norte', 1)"));
        Ejecutar(QStringLiteral("INSERT INTO DIRCCION (CodigoCliente, CodigoDireccion, Tipo, Nombre, Direccion, Poblacion) VALUES "
                                "(5, '1', 'Envio', 'Nave 1', 'Polígono Sur 4', 'Sevilla'), "
                                "(6, '2', 'Envio', 'Nave 2', 'Calle Larga 2', 'Bilbao'), "
                                "(6, '3', 'Envio', 'Nave 3', 'Calle Corta 3', 'Bilbao')"));
        Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion) VALUES ('TORNILLO', 'Tornillo M8'), "
                                "('TUERCA', 'Tuerca M8'), ('ARANDELA', 'Arandela M8')"));
        // An answer is taken before the message type is looked at, so a plain notice also uses one
        // up; a case that expects a notice between two questions must queue an entry for it. With
        // the queue empty, a question gets No.
        responder = [this](TfGENEMENS &f) {
            const QString r = respuestas.isEmpty() ? QString() : respuestas.takeFirst();
            if (MensajeTipo == QLatin1String("P")) {
                // A null answer means the queue had run out, and the prompt keeps the text it
                // proposed. An empty but non-null answer is typed and clears it.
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
        // The pointer is null if the case already deleted its form, and deleting null does
        // nothing.
        delete forma.data();
        Ventas::TearDown();
    }

    // Replaces the whole parameter row, so columns left out of `valores` fall back to their
    // defaults instead of keeping earlier values. The text goes into the SET clause as it is and
    // must be valid SQL.
    void Parametros(const QString &valores)
    {
        Ejecutar(QStringLiteral("DELETE FROM PARAOCLI"));
        Ejecutar(QStringLiteral("INSERT INTO PARAOCLI (IdRegistro) VALUES (1)"));
        Ejecutar(QStringLiteral("UPDATE PARAOCLI SET ") + valores);
        TModuloDatos::RefrescarTabla(MDOfertas->Parametros);
    }

    // Opens the form and expects it to do so without a message. The pointer follows one form at a
    // time, so a case that opens another deletes the earlier one first.
    TfOCLIOFER &Abrir()
    {
        dialogos.clear();
        forma = new TfOCLIOFER(QCoreApplication::instance());
        EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
        dialogos.clear();
        return *forma;
    }

    void Oferta(int numero, int cliente = 5, const QString &estado = QStringLiteral("Ofertada"), int origen = 0)
    {
        Ejecutar(QStringLiteral("INSERT INTO OFERTA (NumeroOferta, FechaOferta, FechaSolicitud, CodigoCliente, EstadoGlobal, CodigoMoneda, "
                                "Cambio, NumeroOfertaOrigen) VALUES (%1, '2026-11-02', '2026-11-01', %2, '%3', 1, 1, %4)")
                     .arg(numero)
                     .arg(cliente)
                     .arg(estado)
                     .arg(origen));
    }
    // The amount is computed here as quantity by price, 1 × 2 = 2 with the defaults. The customer
    // is fixed at 5 whatever the offer's header says.
    void LineaOferta(int numero, int linea, const QString &estado = QStringLiteral("Ofertada"),
                     const QString &articulo = QStringLiteral("TORNILLO"), double cantidad = 1, double precio = 2)
    {
        Ejecutar(QStringLiteral("INSERT INTO LOFERTA (NumeroOferta, Linea, CodigoArticulo, Descripcion, Cantidad, Precio, Importe, Estado, "
                                "TipoPrecio, CodigoCliente) VALUES (%1, %2, '%3', 'Pieza %2', %4, %5, %6, '%7', 'Tarifa', 5)")
                     .arg(numero)
                     .arg(linea)
                     .arg(articulo)
                     .arg(cantidad)
                     .arg(precio)
                     .arg(cantidad * precio)
                     .arg(estado));
    }
    // The five route tables' rows of a line's document.
    void RutaLinea(const QString &documento, const QString &articulo = QStringLiteral("TORNILLO"))
    {
        Ejecutar(QStringLiteral("INSERT INTO RUTAAUX (NumeroDocumento, CodigoArticulo, CodigoRuta) VALUES ('%1', '%2', 'R')").arg(documento, articulo));
        Ejecutar(QStringLiteral("INSERT INTO OPERAUX (NumeroDocumento, CodigoArticulo, CodigoRuta, NumeroOperacion) VALUES ('%1', '%2', 'R', 10)")
                     .arg(documento, articulo));
        Ejecutar(QStringLiteral("INSERT INTO COMPOAUX (NumeroDocumento, CodigoArticulo, CodigoRuta, NumeroSecuencia) VALUES ('%1', '%2', 'R', 10)")
                     .arg(documento, articulo));
        Ejecutar(QStringLiteral("INSERT INTO OPALTAUX (NumeroDocumento, CodigoArticulo, CodigoRuta, NumeroOperacion, Linea) VALUES "
                                "('%1', '%2', 'R', 10, 1)")
                     .arg(documento, articulo));
        // Margin rows hang from the document and line number alone, without article or route code.
        Ejecutar(QStringLiteral("INSERT INTO MARGNAUX (NumeroDocumento, Linea, Resultado) VALUES ('%1', 1, 0)").arg(documento));
    }
    // The documents of a table's rows of an offer, in order.
    QStringList Documentos(const char *tabla, int oferta)
    {
        // The slash in the pattern keeps offers apart: 12 gives '12/%', which does not match
        // '1234/5'. The order is that of text, so '1234/10' comes before '1234/5'.
        return Filas(nucleo->Database, QStringLiteral("SELECT NumeroDocumento FROM %1 WHERE NumeroDocumento LIKE '%2/%' ORDER BY NumeroDocumento")
                                           .arg(QString::fromLatin1(tabla))
                                           .arg(oferta));
    }

    // Leaves the number edit with the text typed.
    void TeclearNumero(const QString &texto)
    {
        // Setting the text from code moves no focus, so the exit handler that reacts to the number
        // is called by hand.
        forma->EditNumeroOferta->setText(texto);
        forma->EditNumeroOfertaExit(forma->EditNumeroOferta);
    }
    void TeclearCliente(const QString &texto)
    {
        forma->EditCodigoCliente->setText(texto);
        forma->EditCodigoClienteExit(forma->EditCodigoCliente);
    }
    QString Cabecera(const char *campo) { return forma->Table1->FieldByName(QString::fromLatin1(campo))->AsString(); }
    QString Linea(const char *campo) { return forma->Table2->FieldByName(QString::fromLatin1(campo))->AsString(); }
    // Makes the grid column of that field the current one.
    void Columna(const char *campo)
    {
        // The grid's selected index counts visible columns. With a hidden column first and two
        // visible ones after it, the last has position 2 in Columns() but index 1 here. An absent
        // or hidden field leaves the selection where it was.
        int visible = 0;
        for (int i = 0; i < forma->DBGrid1->Columns().Count(); ++i) {
            if (!forma->DBGrid1->Columns()[i]->Visible()) continue;
            if (forma->DBGrid1->Columns()[i]->FieldName() == QLatin1String(campo)) forma->DBGrid1->SetSelectedIndex(visible);
            ++visible;
        }
    }
    // Types a value into a column of the line and leaves the column.
    bool Teclear(const char *campo, const QString &valor)
    {
        // The column is selected before validating because ValidacionLineaOK receives just the
        // grid, not the field that was typed.
        Columna(campo);
        forma->Table2->FieldByName(QString::fromLatin1(campo))->SetAsString(valor);
        return forma->ValidacionLineaOK(forma->DBGrid1);
    }

    QStringList respuestas;
    // Clears itself when the form is destroyed, whoever deletes it.
    QPointer<TfOCLIOFER> forma;
};
