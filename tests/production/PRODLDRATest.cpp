// The auxiliary-route listing: the shipped format and the kind of format chosen, the header
// rows with the offer line behind each route, the lines with total times and unit prices for
// the offer line's quantity, the presets of the customer-offer entry, and the listing through
// the report for a format with extra sections.
#include "OrdenFabricacionPrueba.h"

#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genelimp.h"
#include "genew/dialogos/Geneprev.h"
#include "genew/nucleo/GeneinicImpresosPorDefecto.h"
#include "platform/db/Field.h"
#include "platform/report/QRPrinter.h"
#include "platform/report/QuickRep.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/Panel.h"
#include "ImpresosPrueba.h"
#include "production/PRODLDRA.h"
#include "production/PRQRLDR2.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Fixture for the auxiliary-route listing. Its data hold two routes of the same article: 120/3,
// backed by an offer line, and 77/1, with none. Tests compare the generated rows through Generar,
// or run the report and read its preview.
class ListadoRutasAuxiliares : public OrdenFabricacion
{
protected:
    void SetUp() override
    {
        OrdenFabricacion::SetUp();
        // A failed or skipped base SetUp does not stop this one by itself; without the check, the
        // inserts below would run against a missing database.
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablasEmpresa({QStringLiteral("ARTICULO"), QStringLiteral("PROCESO"), QStringLiteral("PROVEEDR"), QStringLiteral("CLIENTE"),
                            QStringLiteral("RUTAAUX"), QStringLiteral("OPERAUX"), QStringLiteral("OPALTAUX"), QStringLiteral("COMPOAUX"),
                            QStringLiteral("MARGNAUX"), QStringLiteral("MARGEN"), QStringLiteral("OFERTA"), QStringLiteral("LOFERTA"),
                            QStringLiteral("IMPRESO"), QStringLiteral("RESPDOC"), QStringLiteral("GCNTROL"), QStringLiteral("CTRLIMPR"),
                            QStringLiteral("RUTA")});
        if (HasFatalFailure()) return;
        CrearImpresosPorDefecto(*nucleo);
        Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion) VALUES ('MESA', 'Mesa de roble'), ('TABLERO', 'Tablero')"));
        Ejecutar(QStringLiteral("INSERT INTO PROCESO (Codigo, Descripcion, TarifaCTS) VALUES ('TORN', 'Torneado', 20.25)"));
        Ejecutar(QStringLiteral("INSERT INTO PROVEEDR (Codigo, Nombre) VALUES (7, 'Barnices del Norte')"));
        Ejecutar(QStringLiteral("INSERT INTO RUTAAUX (NumeroDocumento, CodigoArticulo, CodigoRuta, Descripcion, Version) VALUES "
                                "('120/3', 'MESA', 'R1', 'Mesa ofertada', 'V1'), ('77/1', 'MESA', 'R1', 'Sin línea', '')"));
        // Operation 10 states its run time as a rate per hour, and the rate is 0, so a plain
        // division would fail. Operation 20 is external, and its process code '7' is the supplier
        // inserted above.
        Ejecutar(QStringLiteral("INSERT INTO OPERAUX (NumeroDocumento, CodigoArticulo, CodigoRuta, NumeroOperacion, TipoOperacion, "
                                "CodigoProceso, Descripcion, UnidadTiempo, TiempoPreparacionPrev, TiempoEjecucionPrev, Precio) VALUES "
                                "('120/3', 'MESA', 'R1', 10, 'Interna', 'TORN', 'Tornear', 'P/Hora', 0.75, 0, 30.5), "
                                "('120/3', 'MESA', 'R1', 20, 'Externa', '7', 'Barnizar', 'Horas', 0, 0, 12.5), "
                                "('77/1', 'MESA', 'R1', 10, 'Interna', 'TORN', 'Tornear', 'Horas', 0.5, 0.25, 30.5)"));
        Ejecutar(QStringLiteral("INSERT INTO OPALTAUX (NumeroDocumento, CodigoArticulo, CodigoRuta, NumeroOperacion, Linea, "
                                "TipoOperacion, CodigoProceso, Descripcion, UnidadTiempo, TiempoPreparacionPrev, TiempoEjecucionPrev) "
                                "VALUES ('120/3', 'MESA', 'R1', 10, 1, 'Interna', 'TORN', 'Tornear a mano', 'Horas', 1, 0.5)"));
        // The second component is missing from ARTICULO and has an apostrophe in its code (doubled
        // here for SQL), so it exercises both the failed description lookup and the quoting of
        // that lookup.
        Ejecutar(QStringLiteral("INSERT INTO COMPOAUX (NumeroDocumento, CodigoArticulo, CodigoRuta, NumeroSecuencia, CodigoComponente, "
                                "CodigoRutaComponente, Cantidad, NumeroOperacion, Precio, Importe) VALUES "
                                "('120/3', 'MESA', 'R1', 10, 'TABLERO', '', 1.5, 10, 20.5, 30.75), "
                                "('120/3', 'MESA', 'R1', 20, 'NO''EXISTE', 'RX', 2, 0, 0, 0)"));
        Ejecutar(QStringLiteral("INSERT INTO OFERTA (NumeroOferta, CodigoCliente) VALUES (120, 3)"));
        Ejecutar(QStringLiteral("INSERT INTO LOFERTA (NumeroOferta, Linea, CodigoArticulo, Cantidad, Precio, PorcentajeBeneficio) "
                                "VALUES (120, 3, 'MESA', 12.5, 181.5, 2.5)"));
        dialogos.clear();
    }

    void TearDown() override
    {
        // Previews are top-level windows that may outlive the test or go away with the form. They
        // are gathered before the form is deleted, and QPointer turns null for those destroyed
        // with it, so none is deleted twice.
        QList<QPointer<QWidget>> vistas;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<TfGENEPREV *>(w)) vistas << w;
        delete forma;
        for (const QPointer<QWidget> &v : vistas) delete v.data();
        OrdenFabricacion::TearDown();
    }

    // Tests that open a second form delete the first one beforehand, because the pointer is simply
    // replaced.
    TfPRODLDRA *Abrir()
    {
        forma = new TfPRODLDRA(QCoreApplication::instance());
        return forma;
    }

    struct Tablas
    {
        QStringList cabeceras;
        QStringList lineas;
    };
    // Runs the form's generator on a local engine, with whatever range and options the form holds
    // at that moment, and returns the rows as '|'-joined text. Nothing is printed.
    Tablas Generar(const QString &columnasCabecera, const QString &columnasLinea)
    {
        TfGENELIMP motor(QCoreApplication::instance());
        EXPECT_TRUE(nucleo->CreacionTablaOK(motor.Temporal, TfPRODLDRA::ScriptTemporal(), -1));
        EXPECT_TRUE(nucleo->CreacionTablaOK(motor.LTemporal, TfPRODLDRA::ScriptLTemporal(), -1));
        forma->GenerarTemporal(motor);
        // Set after filling and before reading, so that the lines come out by document, article,
        // route and line number, not in the order of insertion.
        motor.LTemporal->SetIndexFieldNames(QStringLiteral("NumeroDocumento;CodigoArticulo;CodigoRuta;Linea;LineaMemo"));
        Tablas t;
        const auto leer = [](TKRMTable *tabla, const QString &columnas, QStringList &filas) {
            for (tabla->First(); !tabla->Eof(); tabla->Next()) {
                QStringList valores;
                for (const QString &c : columnas.split(u',')) valores << tabla->FieldByName(c.trimmed())->AsString();
                filas << valores.join(u'|');
            }
        };
        leer(motor.Temporal, columnasCabecera, t.cabeceras);
        if (!columnasLinea.isEmpty()) leer(motor.LTemporal, columnasLinea, t.lineas);
        return t;
    }

    // The same text at both ends restricts the listing to one document. Tests that skip it get
    // both routes, because the range is open by default.
    void Documento(const QString &documento)
    {
        forma->DesdeDocumento->setText(documento);
        forma->HastaDocumento->setText(documento);
    }

    TfPRODLDRA *forma = nullptr;
};

TEST_F(ListadoRutasAuxiliares, FormatoEnviadoYClaseDeFormato)
{
    Abrir();
    EXPECT_EQ(forma->EditFormatoImpreso->KeyValue().toString(), QStringLiteral("HRUTAAUX"));
    EXPECT_FALSE(forma->EsListadoConfigurable);
    // isHidden() tells the panel's own state even when the form is not on screen, where
    // isVisible() would be false for both panels.
    EXPECT_FALSE(forma->PanelListado1->isHidden());
    EXPECT_TRUE(forma->PanelListado2->isHidden());
    // The upper ends start as thirty letters z, which sort after the usual codes, so an untouched
    // form lists everything.
    for (QLineEdit *e : {forma->HastaDocumento, forma->HastaArticulo, forma->HastaRuta}) EXPECT_EQ(e->text(), QString(30, u'z'));
    // Every column the shipped sheet prints is one of the engine's.
    const QSet<QString> columnas = ColumnasScript(TfPRODLDRA::ScriptTemporal()) + ColumnasScript(TfPRODLDRA::ScriptLTemporal());
    const QStringList impreso = Filas(nucleo->Database, QStringLiteral("SELECT Instrucciones FROM IMPRESO WHERE Codigo = 'HRUTAAUX'"));
    ASSERT_EQ(impreso.size(), 1);
    const QStringList campos = CamposFormato(impreso.first());
    // Also proves that fields were found in the format; with an empty list the loop below would
    // check nothing.
    EXPECT_TRUE(campos.contains(QStringLiteral("TiempoTotal")));
    for (const QString &campo : campos) EXPECT_TRUE(columnas.contains(campo)) << campo.toStdString();

    // A format with extra line sections is the report's: "Detallar:" instead of "Opciones".
    Ejecutar(QStringLiteral("INSERT INTO IMPRESO (Codigo, Descripcion, TipoDocumento, Instrucciones) VALUES "
                            "('HRA2', 'Con márgenes', 'Hoja Ruta Auxiliar', '[CABECERA]' + CHAR(13) + CHAR(10) + '[LINEAS4]')"));
    delete forma;
    Abrir();
    forma->EditFormatoImpreso->SetKeyValue(QVariant(QStringLiteral("HRA2")));
    EXPECT_TRUE(forma->EsListadoConfigurable);
    EXPECT_TRUE(forma->PanelListado1->isHidden());
    EXPECT_FALSE(forma->PanelListado2->isHidden());
    // Going back to the shipped format must undo the switch on the same form, so the flag and the
    // panels follow the selection and not just the opening.
    forma->EditFormatoImpreso->SetKeyValue(QVariant(QStringLiteral("HRUTAAUX")));
    EXPECT_FALSE(forma->EsListadoConfigurable);
    EXPECT_FALSE(forma->PanelListado1->isHidden());
}

// The document is split at the slash into 120 and 3. The client comes from OFERTA; quantity,
// profit percentage and net price come from LOFERTA. Route 77/1 is split as well and still gets
// its header, with those values at 0. The description is the article's, 'Mesa de roble', not the
// route's 'Mesa ofertada'.
TEST_F(ListadoRutasAuxiliares, CabeceraConLaLineaDeOferta)
{
    Abrir();
    const Tablas t = Generar(QStringLiteral("NumeroDocumento, NumeroDocumentoOrg, LineaDocumentoOrg, CodigoCliente, Cantidad, "
                                            "DescripcionArticulo, PorcentajeBeneficio, PrecioNeto, NumeroCopias"),
                             QString());
    EXPECT_EQ(t.cabeceras, (QStringList{QStringLiteral("120/3|120|3|3|12,5|Mesa de roble|2,5|181,5|1"),
                                        QStringLiteral("77/1|77|1|0|0|Mesa de roble|0|0|1")}));
}

TEST_F(ListadoRutasAuxiliares, LineasConTiemposYPreciosDeLaCantidadOfertada)
{
    Abrir();
    // Leaves the operation's own text alone in Descripcion, without that of the process.
    forma->ListarDescripcionProceso->setChecked(false);
    Documento(QStringLiteral("120/3"));
    const Tablas t = Generar(QStringLiteral("NumeroDocumento"),
                             QStringLiteral("Linea, NumeroOperacion, NumeroOperacionBar, TiempoEjecucionPrev, ProduccionHoraPrev, "
                                            "TiempoTotal, PrecioUnitario, Valoracion, Descripcion, Observaciones"));
    // Operation 10 costs 0,75 h × 30,5 = 22,875, which over 12,5 pieces gives the unit price 1,83;
    // its value uses the process rate instead. The alternative shows no total time or unit price,
    // and its 30 is (1 + 0,5) × 20,25 = 30,375 in whole units. It repeats the main operation's
    // *10*. The external price 12,5 becomes 13 as a value, but the material amount, 1,5 × 20,5 =
    // 30,75, keeps its decimals. The unknown component shows its code and route without a
    // description.
    EXPECT_EQ(t.lineas,
              (QStringList{// "P/Hora" at rate 0: no run time; the value is the preparation at TORN's rate,
                           // 0,75 × 20,25 = 15,1875, to the decimals of the base currency (none here).
                           QStringLiteral("1|10|*10*|0|0|0,75|1,83|15|Tornear\r\n|"),
                           QStringLiteral("2|Alt|*10*|0,5|0|0|0|30|Tornear a mano\r\n|"),
                           QStringLiteral("3|||0|0|0|0|0||"),
                           QStringLiteral("4|20|*20*|0|0|0|12,5|13|Barnizar\r\n|"),
                           QStringLiteral("5|||0|0|0|0|0||"),
                           QStringLiteral("6|||0|0|0|0|0||"),
                           QStringLiteral("7|||0|0|0|0|0|M A T E R I A L E S|N.Op. - Cantidad"),
                           QStringLiteral("8|||0|0|0|30,75|30,75|TABLERO  Tablero|  10         1,5"),
                           QStringLiteral("9|||0|0|0|0|0|NO'EXISTE  RX|   0           2")}));
}

// With no offer line the quantity is 0, so 0,25 h per piece adds nothing to the 0,5 h of
// preparation. The unit price spreads the cost over the offered pieces, and here there are none to
// divide by.
TEST_F(ListadoRutasAuxiliares, RutaSinLineaDeOferta)
{
    Abrir();
    Documento(QStringLiteral("77/1"));
    const Tablas t = Generar(QStringLiteral("Cantidad"), QStringLiteral("NumeroOperacion, TiempoTotal, PrecioUnitario"));
    EXPECT_EQ(t.cabeceras, QStringList{QStringLiteral("0")});
    // Q = 0: the total is the preparation, the unit price of an internal operation 0.
    EXPECT_EQ(t.lineas.value(0), QStringLiteral("10|0,5|0"));
}

TEST_F(ListadoRutasAuxiliares, PresetsYRangosConComillas)
{
    // Without a document range the presets stay for the next opening.
    TfPRODLDRA::DesdeArticuloInicial = QStringLiteral("MESA");
    Abrir();
    EXPECT_TRUE(forma->DesdeArticulo->text().isEmpty());
    EXPECT_EQ(TfPRODLDRA::DesdeArticuloInicial, QStringLiteral("MESA"));
    delete forma;
    // A document range triggers the presets. As text, 120/0 to 120/9999 takes in 120/3 and leaves
    // out 77/1.
    TfPRODLDRA::DesdeDocumentoInicial = QStringLiteral("120/0");
    TfPRODLDRA::HastaDocumentoInicial = QStringLiteral("120/9999");
    TfPRODLDRA::HastaArticuloInicial = QStringLiteral("MESA");
    // The apostrophe reaches the query as part of the lower limit. Unless it is escaped there, the
    // SQL text would be broken; the expected row and the empty message list show that it is
    // handled.
    TfPRODLDRA::DesdeRutaInicial = QStringLiteral("R'1");
    TfPRODLDRA::HastaRutaInicial = QStringLiteral("R1");
    Abrir();
    EXPECT_EQ(forma->DesdeDocumento->text() + u'|' + forma->HastaDocumento->text() + u'|' + forma->DesdeArticulo->text() + u'|'
                  + forma->HastaArticulo->text() + u'|' + forma->DesdeRuta->text() + u'|' + forma->HastaRuta->text(),
              QStringLiteral("120/0|120/9999|MESA|MESA|R'1|R1"));
    // Once used, the presets are emptied; otherwise the next form would start with this range.
    EXPECT_TRUE(TfPRODLDRA::DesdeDocumentoInicial.isEmpty());
    EXPECT_TRUE(TfPRODLDRA::DesdeArticuloInicial.isEmpty());
    EXPECT_EQ(Generar(QStringLiteral("NumeroDocumento"), QString()).cabeceras, QStringList{QStringLiteral("120/3")});
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(ListadoRutasAuxiliares, FormatoConSeccionesSeImprimePorElInforme)
{
    // The extra Campo line prints NumeroDocumento, so finding 120/3 in the preview proves that the
    // data reached the report, not just its title.
    Ejecutar(QStringLiteral("INSERT INTO IMPRESO (Codigo, Descripcion, TipoDocumento, Instrucciones) VALUES "
                            "('HRA2', 'Con márgenes', 'Hoja Ruta Auxiliar', '[CABECERA]' + CHAR(13) + CHAR(10) + "
                            "'Campo=Camp=0;0;0;NumeroDocumento' + CHAR(13) + CHAR(10) + '[LINEAS4]')"));
    Abrir();
    forma->EditFormatoImpreso->SetKeyValue(QVariant(QStringLiteral("HRA2")));
    Documento(QStringLiteral("120/3"));
    forma->DetalleMargenes->setChecked(false);
    // The preview is looked for at every turn of the event loop, read and closed.
    QStringList textos;
    int vistas = 0;
    // The preview has to be read while pbListarClick is still running, since the timer is stopped
    // right after it returns. A zero interval fires at each turn of whatever event loop runs
    // inside that call. The timer is declared after textos and vistas, which its handler uses by
    // reference, so it is destroyed before them.
    QTimer reloj;
    reloj.setInterval(0);
    QObject::connect(&reloj, &QTimer::timeout, [&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *v = qobject_cast<TfGENEPREV *>(w);
            // Skips other windows, and previews that have no report yet or are not on screen.
            // Closing the preview below takes it off the screen, so it is counted once.
            if (!v || !v->QuickRep() || !v->isVisible()) continue;
            ++vistas;
            TQRPrinter *p = v->QuickRep()->QRPrinter();
            // Report pages are numbered from 1, hence the inclusive limit.
            for (int i = 1; i <= p->PageCount(); ++i)
                for (const TQRTextoPagina &t : p->Textos(i)) textos << t.Texto;
            v->close();
        }
    });
    reloj.start();
    forma->pbListarClick(forma->pbListar);
    reloj.stop();
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(vistas, 1);
    EXPECT_TRUE(textos.contains(QStringLiteral("Listado de Hojas de Rutas Auxiliares de Documentos")));
    EXPECT_TRUE(textos.contains(QStringLiteral("120/3")));
    // The form hands its choices to the report through global variables, which still hold them
    // after the listing. Margins are off because their box was unticked before the click; internal
    // operations keep the form's initial setting.
    EXPECT_EQ(RangoDesdeDocumento + u'|' + RangoHastaDocumento + u'|' + CodigoImpresoRutaAux, QStringLiteral("120/3|120/3|HRA2"));
    EXPECT_TRUE(ListarOperacionesInternas);
    EXPECT_FALSE(ListarMargenes);
}

} // namespace
