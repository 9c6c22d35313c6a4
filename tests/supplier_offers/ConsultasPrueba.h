/*
 * Extends the offer forms' fixture with rows for the consultation forms and with helpers that read
 * what those forms show. The insert helpers write straight to the tables, so header and lines are
 * independent and a test must give matching numbers itself. Dates are built from the current year,
 * requests on 1 February and offers on 1 March unless a caller says otherwise. A test typically
 * inserts rows, types its filters through Teclear, runs the consultation and compares the result
 * of Filas. The current user is saved on construction and put back on tear-down.
 */
#pragma once
// The consultations of requests and offers on the offer forms' company (suppliers 7 and 8,
// currencies 1 "EUR" and 2 "USD"): requests and offers dated in the current year, a
// manufacturing-order operation 12/3 that makes "COMP-A", and the rows the client data set
// shows, in its order.
#include "OPROOFERPrueba.h"
#include "tests/support/CapturaPrueba.h"
#include "tests/support/ConsultaPrueba.h"

#include "genew/rutinas/GenerutiFechas.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/ClientDataSet.h"
#include "platform/rtl/DateTime.h"
#include "platform/ui/Edit.h"
#include "genew/dialogos/FormularioConsulta.h"


class Consultas : public FormularioOfertas
{
protected:
    void SetUp() override
    {
        FormularioOfertas::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // These tables come on top of the base's; a failure names the table and ends the set-up.
        for (const char *t : {"OORDEN", "PEDIDOC"})
            ASSERT_TRUE(nucleo->CreacionTablaSQLOk(QString::fromLatin1(t), QStringLiteral("Database"), QString())) << t;
        Ejecutar(QStringLiteral("INSERT INTO OORDEN (NumeroOrden, NumeroSecuencia, CodigoComponente) VALUES (12, 3, 'COMP-A')"));
    }
    void TearDown() override
    {
        // Undoes any change of user made by the test before the base is torn down.
        CodigoUsuarioActual = usuario;
        FormularioOfertas::TearDown();
    }

    // A date of the current year (month and day), or of another year, as the server stores it.
    QString Dia(int mes, int dia, int desplazamientoAnio = 0) const
    {
        // The quotes are part of the result, so it can stand in a statement where NULL could. With
        // anio 2025, Dia(2, 1) gives '2025-02-01' and Dia(2, 1, -1) gives '2024-02-01'.
        return QStringLiteral("'%1-%2-%3'")
            .arg(anio + desplazamientoAnio)
            .arg(mes, 2, 10, QChar(u'0'))
            .arg(dia, 2, 10, QChar(u'0'));
    }

    // limite is inserted as raw SQL: pass NULL or a result of Dia, not a bare date.
    void Solicitud(int numero, int proveedor, const QString &limite = QStringLiteral("NULL"))
    {
        Ejecutar(QStringLiteral("INSERT INTO SOLICTD (NumeroSolicitud, Fecha, CodigoProveedor, NuestraReferencia, EstadoGlobal, "
                                "FechaLimite) VALUES (%1, %2, %3, 'REF', 'Pendiente', %4)")
                     .arg(numero)
                     .arg(Dia(2, 1))
                     .arg(proveedor)
                     .arg(limite));
    }
    // The line holds its own supplier, date and reference, which may differ from the header's. An
    // empty fecha means 1 February; a default argument could not call Dia, a non-static member.
    void LineaSolicitud(int numero, int linea, const QString &articulo, double cantidad, const QString &estado, int proveedor,
                        const QString &referencia = QStringLiteral("REF"), const QString &fecha = QString())
    {
        Ejecutar(QStringLiteral("INSERT INTO LSOLICTD (NumeroSolicitud, Linea, CodigoArticulo, Descripcion, Cantidad, Estado, "
                                "CodigoProveedor, FechaSolicitud, NuestraReferencia) VALUES (%1, %2, %3, 'Línea', %4, '%5', %6, "
                                "%7, %8)")
                     .arg(numero)
                     .arg(linea)
                     .arg(Entrecomillar(articulo))
                     .arg(cantidad)
                     .arg(estado)
                     .arg(proveedor)
                     .arg(fecha.isEmpty() ? Dia(2, 1) : fecha)
                     .arg(Entrecomillar(referencia)));
    }
    // validez is raw SQL like limite above, while referencia is quoted here and must come without
    // quotes.
    void OfertaConsulta(int numero, int proveedor, const QString &estado = QStringLiteral("Ofertada"), int moneda = 1,
                        double cambio = 1, const QString &validez = QStringLiteral("NULL"),
                        const QString &referencia = QStringLiteral("REF"))
    {
        Ejecutar(QStringLiteral("INSERT INTO OFERTAP (NumeroOferta, Fecha, FechaValidez, CodigoProveedor, Nombre, NuestraReferencia, "
                                "EstadoGlobal, CodigoMoneda, Cambio, Revision) VALUES (%1, %2, %3, %4, 'Prov', %5, '%6', %7, %8, "
                                "'A')")
                     .arg(numero)
                     .arg(Dia(3, 1))
                     .arg(validez)
                     .arg(proveedor)
                     .arg(Entrecomillar(referencia))
                     .arg(estado)
                     .arg(moneda)
                     .arg(cambio));
    }
    // The amount is worked out here without rounding: 10 units at 12.5 with dto1 20 give 100. A
    // line not tied to a request stores 0, not NULL, in both request columns.
    void LineaOfertaConsulta(int numero, int linea, const QString &articulo, double cantidad, double precio,
                             const QString &estado = QStringLiteral("Ofertada"), int solicitud = 0, int lineaSolicitud = 0,
                             double dto1 = 0, int proveedor = 7)
    {
        Ejecutar(QStringLiteral("INSERT INTO LOFERTAP (NumeroOferta, Linea, CodigoArticulo, Descripcion, Cantidad, Precio, Dto1, "
                                "Importe, Estado, CodigoProveedor, NumeroSolicitud, LineaSolicitud, FechaOferta, NuestraReferencia) "
                                "VALUES (%1, %2, %3, 'Línea', %4, %5, %6, %7, '%8', %9, %10, %11, %12, 'REF')")
                     .arg(numero)
                     .arg(linea)
                     .arg(Entrecomillar(articulo))
                     .arg(cantidad)
                     .arg(precio)
                     .arg(dto1)
                     .arg(cantidad * precio * (1 - dto1 / 100))
                     .arg(estado)
                     .arg(proveedor)
                     .arg(solicitud)
                     .arg(lineaSolicitud)
                     .arg(Dia(3, 1)));
    }

    // The shown rows of the consultation, in order, as the fields' texts joined by blanks.
    static QStringList Filas(TFormularioConsulta &f, const char *campos)
    {
        QStringList filas;
        TClientDataSet *d = f.ClientDataSet1;
        // A closed data set gives an empty list, just as one without rows does.
        if (!d->Active()) return filas;
        const QStringList nombres = QString::fromLatin1(campos).split(u';');
        for (d->First(); !d->Eof(); d->Next()) {
            QStringList valores;
            for (const QString &n : nombres) valores << d->FieldByName(n)->AsString();
            filas << valores.join(u' ');
        }
        // Reading moves the cursor to the end, so it goes back to the first row for whatever the
        // test does next.
        d->First();
        return filas;
    }
    // Leaves an edit with the text typed.
    static void Teclear(TEdit *edit, const QString &texto)
    {
        edit->setText(texto);
        // Setting the text does not move the focus, so the exit handler is called by hand if there
        // is one.
        if (edit->OnExit) edit->OnExit(edit);
    }
    // Saves the form as the user sees it when KRM_CAPTURAS names a folder.
    static void Capturar(QWidget &f, const QString &nombre) { CapturarWidget(f, nombre, QSize(1180, 620)); }

    const int anio = ObtenerAnio(Date());
    // Read when the fixture is constructed, before SetUp or the test can change the user.
    int usuario = CodigoUsuarioActual;
};
