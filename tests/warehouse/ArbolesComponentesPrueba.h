/*
 * Prepares a small product structure in the database for tests of component trees and gives them
 * the means to extend it and read it back. SetUp opens the tables, inserts the articles and then
 * goes through Linea and Operacion, the same helpers a test uses for further rows. Lineas returns
 * the stored lines of one article route as text, ready to compare. Dialogs are answered by a
 * responder that draws on a queue, so a test has to fill the queue before it starts the action
 * that asks.
 */
#pragma once
// The component trees on an active company: the routing tables, a desk ("MESA", standard
// route) made of three legs ("PATA", an assembly) and a top ("TABLERO", a piece that has a
// varnish line of its own), each leg of two screws and a plug, the desk's two operations (one
// internal, one by supplier 7) and one operation of the screw, which has no components.
// Questions are answered by `respuestas` in order ("SI"/"NO"; "NO" when none is left).
#include "AlmacenPrueba.h"

#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genemens.h"

#include <QString>
#include <QStringList>

// Multiplied down the tree, one desk takes 3 x 2 = 6 screws, 3 x 1 = 3 plugs and 1 x 0.5 = 0.5 of
// varnish.
class ArbolesComponentes : public Almacen
{
protected:
    void SetUp() override
    {
        Almacen::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The tables must open before anything is inserted; the first that does not ends the setup
        // and is named in the message. The table object is local to each turn and is destroyed
        // before the next.
        for (const char *t : {"COMPONEN", "RUTA", "OPERCION", "PROCESO", "PROVEEDR", "PARAPROD"}) {
            TKRMTable tabla;
            tabla.SetTableName(QString::fromLatin1(t));
            ASSERT_TRUE(nucleo->AperturaTablaOK(&tabla)) << t;
        }
        Ejecutar(QStringLiteral("INSERT INTO PARAPROD (IdRegistro, IntervaloSecuencia) VALUES (1, 0)"));
        for (const auto &[codigo, descripcion, unidad] :
             {std::tuple{"MESA", "Mesa de comedor", "UD"}, std::tuple{"PATA", "Pata torneada", "UD"},
              std::tuple{"TABLERO", "Tablero de roble", "UD"}, std::tuple{"TORNILLO", "Tornillo 4x30", "UD"},
              std::tuple{"TACO", "Taco de nylon", "UD"}, std::tuple{"BARNIZ", "Barniz mate", "KG"}})
            Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion, UnidadMedida, Version) VALUES ('%1', '%2', '%3', 'A')")
                         .arg(QLatin1String(codigo), QString::fromUtf8(descripcion), QLatin1String(unidad)));
        // These calls pass no operation, so the lines are stored with operation 0.
        Linea("MESA", "", 10, "PATA", "", 3, "Conjunto");
        Linea("MESA", "", 20, "TABLERO", "", 1, "Pieza");
        Linea("PATA", "", 10, "TORNILLO", "", 2, "Pieza");
        Linea("PATA", "", 20, "TACO", "", 1, "Pieza");
        Linea("TABLERO", "", 10, "BARNIZ", "", 0.5, "Pieza");
        Ejecutar(QStringLiteral("INSERT INTO PROCESO (Codigo, Descripcion) VALUES ('MONT', 'Montaje')"));
        Ejecutar(QStringLiteral("INSERT INTO PROVEEDR (Codigo, Nombre) VALUES (7, 'Pinturas Levante')"));
        Operacion("MESA", "", 10, "Interna", "MONT", "Montar");
        // For an external operation the process code is the supplier's, here the 7 inserted above;
        // the internal ones use a code from PROCESO.
        Operacion("MESA", "", 20, "Externa", "7", "Pintar");
        Operacion("TORNILLO", "", 10, "Interna", "MONT", "Roscar");
        // Runs when a dialog comes up, so it sees the queue as it is then. Every dialog takes the
        // next answer, whatever its type; only type "C" turns it into yes or no, and the others
        // are simply accepted.
        responder = [this](TfGENEMENS &) {
            const QString r = respuestas.isEmpty() ? QStringLiteral("NO") : respuestas.takeFirst();
            if (MensajeTipo == QLatin1String("C")) return int(r == QLatin1String("SI") ? TfGENEMENS::mrYes : TfGENEMENS::mrNo);
            return int(TfGENEMENS::mrOk);
        };
        dialogos.clear();
    }

    // Doubles single quotes so that a code can stand inside an SQL literal: O'X becomes O''X. It
    // works on a copy and leaves the argument as it was.
    static QString Texto(const QString &t) { return QString(t).replace(u'\'', QStringLiteral("''")); }

    void Linea(const QString &articulo, const QString &ruta, int secuencia, const QString &componente, const QString &rutaComponente,
               double cantidad, const QString &tipo, int operacion = 0)
    {
        // Each arg call fills the lowest markers still left, so the calls must follow the order of
        // the columns. The quantity is written with a decimal point whatever the locale, 0.5 as
        // 0.5. The type is not escaped and must contain no quote.
        Ejecutar(QStringLiteral("INSERT INTO COMPONEN (CodigoArticulo, CodigoRuta, NumeroSecuencia, CodigoComponente, "
                                "CodigoRutaComponente, Cantidad, Tipo, NumeroOperacion, ComponenteVariable, DescuentoManual) "
                                "VALUES ('%1', '%2', %3, '%4', '%5', %6, '%7', %8, 'SI', 'NO')")
                     .arg(Texto(articulo), Texto(ruta))
                     .arg(secuencia)
                     .arg(Texto(componente), Texto(rutaComponente))
                     .arg(cantidad)
                     .arg(tipo)
                     .arg(operacion));
    }
    // Chosen for plain literals without an operation; a call that gives an operation number goes
    // to the QString form.
    void Linea(const char *articulo, const char *ruta, int secuencia, const char *componente, const char *rutaComponente,
               double cantidad, const char *tipo)
    {
        Linea(QString::fromUtf8(articulo), QString::fromUtf8(ruta), secuencia, QString::fromUtf8(componente),
              QString::fromUtf8(rutaComponente), cantidad, QString::fromUtf8(tipo));
    }

    // Article, route and process codes are escaped, but type and description go in as given and
    // must contain no quote.
    void Operacion(const QString &articulo, const QString &ruta, int numero, const QString &tipo, const QString &proceso,
                   const QString &descripcion)
    {
        Ejecutar(QStringLiteral("INSERT INTO OPERCION (CodigoArticulo, CodigoRuta, NumeroOperacion, TipoOperacion, CodigoProceso, "
                                "Descripcion) VALUES ('%1', '%2', %3, '%4', '%5', '%6')")
                     .arg(Texto(articulo), Texto(ruta))
                     .arg(numero)
                     .arg(tipo, Texto(proceso), descripcion));
    }

    // The component lines of an article route: "sequence|component|component route|quantity|
    // type|variable|operation|manual discount", by sequence.
    QStringList Lineas(const QString &articulo, const QString &ruta)
    {
        // The order by sequence makes the list comparable as a whole: for MESA with an empty
        // route, PATA at 10 comes before TABLERO at 20.
        return Filas(nucleo->Database, QStringLiteral("SELECT NumeroSecuencia, CodigoComponente, CodigoRutaComponente, Cantidad, Tipo, "
                                                      "ComponenteVariable, NumeroOperacion, DescuentoManual FROM COMPONEN "
                                                      "WHERE CodigoArticulo = '%1' AND CodigoRuta = '%2' ORDER BY NumeroSecuencia")
                                           .arg(Texto(articulo), Texto(ruta)));
    }

    // Used up from the front; an answer left over waits for the next dialog of the same test.
    QStringList respuestas;
};
