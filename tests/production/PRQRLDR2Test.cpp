// The auxiliary-route report: what a run collects (switches, offer lines, margins once per
// document, footers again at every run), the order of the routes, the run without routes, and
// the layout from the format's sections (switches off print only the route lines).
#include "OrdenFabricacionPrueba.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "platform/db/Field.h"
#include "platform/report/QRLabels.h"
#include "platform/report/QRPrinter.h"
#include "platform/report/QuickRep.h"
#include "platform/ui/Form.h"
#include "production/PRQRLDR2.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <gtest/gtest.h>

namespace {

// SetUp stores this text in IMPRESO.Instrucciones, and the report takes the columns of each band
// from the section of that band. The column name is the fourth piece between semicolons, so
// "Camp=0;0;0;Importe" asks for Importe. It is read with fromLatin1, so keep it plain ASCII.
const char *const kFormato = "[CABECERA]\r\nCampo=Camp=0;0;0;NumeroDocumento\r\nCampo=Camp=0;0;0;CodigoRuta\r\n"
                             "Campo=Camp=0;0;0;DescripcionArticulo\r\n"
                             "[LINEAS]\r\nCampo=Camp=0;0;0;NumeroOperacion\r\nCampo=Camp=0;0;0;DescripcionProceso\r\n"
                             "[LINEAS2]\r\nCampo=Camp=0;0;0;NumeroOperacion\r\nCampo=Camp=0;0;0;DescripcionProceso\r\n"
                             "[LINEAS3]\r\nCampo=Camp=0;0;0;CodigoComponente\r\nCampo=Camp=0;0;0;Importe\r\n"
                             "[LINEAS4]\r\nCampo=Camp=0;0;0;Descripcion\r\nCampo=Camp=0;0;0;Resultado\r\n"
                             "[PIE]\r\nCampo=Camp=0;0;0;NombreCliente\r\nCampo=Camp=0;0;0;PrecioCosto\r\n";

// Ranges, switches and the format code are globals that the report reads while it runs, so a test
// sets them first, then calls Preparar, and then checks either the collected tables (Filas) or the
// printed pieces (Textos).
class InformeRutasAuxiliares : public OrdenFabricacion
{
protected:
    void SetUp() override
    {
        OrdenFabricacion::SetUp();
        // A skip or fatal failure inside the base SetUp only returns from that function; without
        // this check the inserts below would run with no database behind them.
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablasEmpresa({QStringLiteral("ARTICULO"), QStringLiteral("PROCESO"), QStringLiteral("PROVEEDR"), QStringLiteral("CLIENTE"),
                            QStringLiteral("RUTAAUX"), QStringLiteral("OPERAUX"), QStringLiteral("COMPOAUX"),
                            QStringLiteral("MARGNAUX"), QStringLiteral("MARGEN"), QStringLiteral("LOFERTA"), QStringLiteral("IMPRESO")});
        if (HasFatalFailure()) return;
        Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion) VALUES ('MESA', 'Mesa de roble'), ('TABLERO', 'Tablero')"));
        Ejecutar(QStringLiteral("INSERT INTO PROCESO (Codigo, Descripcion, TarifaCTS) VALUES ('TORN', 'Torneado', 20.25)"));
        Ejecutar(QStringLiteral("INSERT INTO PROVEEDR (Codigo, Nombre) VALUES (7, 'Barnices del Norte')"));
        Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre) VALUES (3, 'Muebles Oliva Hermanos')"));
        Ejecutar(QStringLiteral("INSERT INTO MARGEN (CodigoMargen, Descripcion) VALUES ('M1', 'Margen general de fábrica')"));
        // 120/3 has two routes, which tells data kept once per document from data kept once per
        // route. 9/1 and 10/1 have neither operations nor an offer line, and their order differs
        // between text and number.
        Ejecutar(QStringLiteral("INSERT INTO RUTAAUX (NumeroDocumento, CodigoArticulo, CodigoRuta, Descripcion, Version) VALUES "
                                "('120/3', 'MESA', 'R1', 'Mesa ofertada', 'V1'), ('120/3', 'MESA', 'R2', 'Mesa otra', 'V1'), "
                                "('9/1', 'MESA', 'R1', 'Nueve', ''), ('10/1', 'MESA', 'R1', 'Diez', '')"));
        // CodigoProceso depends on the type: an internal operation holds a process code (TORN), an
        // external one a supplier code as text ('7', the supplier inserted above).
        Ejecutar(QStringLiteral("INSERT INTO OPERAUX (NumeroDocumento, CodigoArticulo, CodigoRuta, NumeroOperacion, TipoOperacion, "
                                "CodigoProceso, Descripcion, TiempoPreparacionPrev, TiempoEjecucionPrev, Precio) VALUES "
                                "('120/3', 'MESA', 'R1', 10, 'Interna', 'TORN', 'Tornear', 0.5, 0.25, 0), "
                                "('120/3', 'MESA', 'R1', 20, 'Externa', '7', 'Barnizar', 0, 0, 12.5)"));
        Ejecutar(QStringLiteral("INSERT INTO COMPOAUX (NumeroDocumento, CodigoArticulo, CodigoRuta, NumeroSecuencia, CodigoComponente, "
                                "Cantidad, Precio, Importe) VALUES ('120/3', 'MESA', 'R1', 10, 'TABLERO', 1.5, 20.5, 30.75)"));
        // The two results add up to 12.5 - 2.5 = 10, the PrecioMargenes expected in the footer.
        Ejecutar(QStringLiteral("INSERT INTO MARGNAUX (NumeroDocumento, Linea, Descripcion, Resultado) VALUES "
                                "('120/3', 1, 'Transporte', 12.5), ('120/3', 2, 'Embalaje', -2.5)"));
        Ejecutar(QStringLiteral("INSERT INTO LOFERTA (NumeroOferta, Linea, CodigoArticulo, Cantidad, PrecioCosto, Precio, "
                                "PorcentajeBeneficio, CodigoCliente, CodigoMargen) VALUES (120, 3, 'MESA', 12.5, 150.25, 181.5, 2.5, 3, 'M1')"));
        Ejecutar(QStringLiteral("INSERT INTO IMPRESO (Codigo, TipoDocumento, Instrucciones) VALUES ('RA', 'Hoja Ruta Auxiliar', ")
                 + Literal(QString::fromLatin1(kFormato)) + u')');
        Rangos(QStringLiteral("0"), QStringLiteral("zzzzzzzzzzzzzzzzzzzz"));
        // The switches outlive a test, and some tests turn them off, so each one is set again
        // here.
        for (bool *s : {&ListarOperacionesInternas, &ListarOperacionesExternas, &ListarComponentes, &ListarMargenes, &ListarTotalesFinales})
            *s = true;
        // Must match the Codigo of the IMPRESO row inserted above, or the report would not find
        // its sections.
        CodigoImpresoRutaAux = QStringLiteral("RA");
        DesactivarFechaHoraEnListados.clear();
        // Drops whatever the preparation reported, so that the tests compare only the messages of
        // the report itself.
        dialogos.clear();
    }

    void TearDown() override
    {
        // The report goes before the base fixture is taken down. A null pointer is fine here: a
        // test may have deleted the report itself.
        delete informe;
        DesactivarFechaHoraEnListados.clear();
        OrdenFabricacion::TearDown();
    }

    // Only the documents vary between tests. Articles and routes stay open, from empty up to a run
    // of 'z' that sorts after the codes used here.
    static void Rangos(const QString &desde, const QString &hasta)
    {
        RangoDesdeDocumento = desde;
        RangoHastaDocumento = hasta;
        RangoDesdeArticulo.clear();
        RangoHastaArticulo = QString(30, u'z');
        RangoDesdeRuta.clear();
        RangoHastaRuta = QString(10, u'z');
    }

    // Builds a new report and runs it without a preview. The previous report is deleted first, so
    // a reference kept from an earlier call is no longer valid.
    TfPRQRLDR2 &Preparar()
    {
        delete informe;
        informe = new TfPRQRLDR2();
        informe->QuickReport->Prepare();
        return *informe;
    }

    // Reads the rows in the current order of the table, one text per row with its values joined by
    // '|'. Numbers come as AsString writes them, with a decimal comma (20,25). The cursor is left
    // at the end.
    static QStringList Filas(TKRMTable *t, const QString &columnas)
    {
        QStringList filas;
        // A range still set on the table would hide rows from the loop. If it can't be cancelled,
        // the rows are read as they stand.
        try {
            t->CancelRange();
        } catch (const std::exception &) {
        }
        for (t->First(); !t->Eof(); t->Next()) {
            QStringList v;
            for (const QString &c : columnas.split(u',')) v << t->FieldByName(c.trimmed())->AsString();
            filas << v.join(u'|');
        }
        return filas;
    }

    // Pages count from 1. Blank pieces are left out but repeated ones are kept, so tests can count
    // how often a text was printed.
    QStringList Textos() const
    {
        QStringList t;
        TQRPrinter *p = informe->QuickReport->QRPrinter();
        for (int n = 1; n <= p->PageCount(); ++n)
            for (const TQRTextoPagina &x : p->Textos(n))
                if (!x.Texto.trimmed().isEmpty()) t << x.Texto;
        return t;
    }

    TfPRQRLDR2 *informe = nullptr;
};

TEST_F(InformeRutasAuxiliares, LoQueRecogeUnaEjecucion)
{
    TfPRQRLDR2 &f = Preparar();
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    // Compared as texts, 10/1 comes before 9/1.
    EXPECT_EQ(Filas(f.TemporalRutaAux, QStringLiteral("NumeroDocumento, CodigoRuta, DescripcionArticulo")),
              (QStringList{QStringLiteral("10/1|R1|Mesa de roble"), QStringLiteral("120/3|R1|Mesa de roble"),
                           QStringLiteral("120/3|R2|Mesa de roble"), QStringLiteral("9/1|R1|Mesa de roble")}));
    // The type sorts before the number, so external operation 20 precedes internal operation 10.
    // The internal one takes name and rate from PROCESO; the external one takes the supplier's
    // name and has rate 0.
    EXPECT_EQ(Filas(f.TemporalOperaciones, QStringLiteral("TipoOperacion, NumeroOperacion, DescripcionProceso, TarifaProceso")),
              (QStringList{QStringLiteral("Externa|20|Barnices del Norte|0"), QStringLiteral("Interna|10|Torneado|20,25")}));
    EXPECT_EQ(Filas(f.TemporalComponentes, QStringLiteral("CodigoComponente, DescripcionComponente, Importe")),
              QStringList{QStringLiteral("TABLERO|Tablero|30,75")});
    // The document's margin lines once, though two of its routes are listed.
    EXPECT_EQ(Filas(f.TemporalMargenes, QStringLiteral("NumeroDocumento, Linea, Resultado")),
              (QStringList{QStringLiteral("120/3|1|12,5"), QStringLiteral("120/3|2|-2,5")}));
    // The footer: the offer line's values, names whole; without the offer line its offer
    // columns stay empty and the cost is the unit cost.
    const QStringList pies = Filas(f.TemporalPieRutaAux, QStringLiteral("NumeroDocumento, CodigoRuta, Cantidad, PrecioCosto, Precio, "
                                                                         "NombreCliente, DescripcionMargen, PrecioMargenes"));
    // Fatal on purpose: the at() calls below need these rows.
    ASSERT_EQ(pies.size(), 4);
    // Footers follow the order of the routes, so index 0 is 10/1 and index 1 is 120/3 with R1.
    EXPECT_EQ(pies.at(1), QStringLiteral("120/3|R1|12,5|150,25|181,5|Muebles Oliva Hermanos|Margen general de fábrica|10"));
    EXPECT_TRUE(pies.at(0).startsWith(QLatin1String("10/1|R1|0|"))) << pies.at(0).toStdString();
    // Read from the right: margins 0, margin and customer names empty, price 0, cost 0.
    EXPECT_TRUE(pies.at(0).endsWith(QLatin1String("|0|0|||0"))) << pies.at(0).toStdString();
    double materiales = 0, internas = 0, externas = 0;
    // The expected cost comes from the same calculation, which is why an exact comparison of
    // doubles holds below. The three partial costs are only there to satisfy the call.
    const double unitario = MDAlmacen->PrecioCostoUnitario(QStringLiteral("10/1"), 0, materiales, internas, externas);
    // Filas left the cursor at the end, so the 10/1 row has to be found before its field is read.
    ASSERT_TRUE(f.TemporalPieRutaAux->Locate(QStringLiteral("NumeroDocumento"), Variant(QStringLiteral("10/1"))));
    EXPECT_EQ(f.TemporalPieRutaAux->FieldByName(QStringLiteral("PrecioCosto"))->AsFloat(), unitario);

    // A second run (a second preview) collects the footers again.
    f.QuickReport->Prepare();
    // Four again: neither eight, with the first run's rows still there, nor none.
    EXPECT_EQ(Filas(f.TemporalPieRutaAux, QStringLiteral("NumeroDocumento")).size(), 4);
    EXPECT_TRUE(Textos().contains(QStringLiteral("Muebles Oliva Hermanos")));
}

TEST_F(InformeRutasAuxiliares, LasOperacionesQueSeApaganNoSeRecogen)
{
    ListarOperacionesInternas = false;
    TfPRQRLDR2 &f = Preparar();
    EXPECT_EQ(Filas(f.TemporalOperaciones, QStringLiteral("TipoOperacion")), QStringList{QStringLiteral("Externa")});
    ListarOperacionesExternas = false;
    ListarOperacionesInternas = true;
    // This deletes the report that f refers to, so the check below goes through informe.
    Preparar();
    EXPECT_EQ(Filas(informe->TemporalOperaciones, QStringLiteral("TipoOperacion")), QStringList{QStringLiteral("Interna")});
}

TEST_F(InformeRutasAuxiliares, SinRutasEnElRangoNoSeImprimeNada)
{
    // The lower bound sorts after the seeded documents, so no route is found. Its apostrophe also
    // has to pass through the query as part of the value, since the only message expected is the
    // one about no data.
    Rangos(QStringLiteral("zz'z"), QStringLiteral("zzzz"));
    TfPRQRLDR2 &f = Preparar();
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("I|No existen datos para listar")});
    EXPECT_EQ(f.QuickReport->QRPrinter()->PageCount(), 0);
}

TEST_F(InformeRutasAuxiliares, ColumnasDelFormatoYPartesQueSeImprimen)
{
    Rangos(QStringLiteral("120/3"), QStringLiteral("120/3"));
    Preparar();
    const QStringList todo = Textos();
    // "N.Documento", "D.Articulo" and "N.Cliente" are headings made from column names of the
    // format; the rest are values from the seeded rows.
    for (const char *t : {"Listado de Hojas de Rutas Auxiliares de Documentos", "N.Documento", "D.Articulo", "Mesa de roble",
                          "Torneado", "Barnices del Norte", "TABLERO", "Transporte", "Embalaje", "N.Cliente", "Muebles Oliva Hermanos"})
        EXPECT_TRUE(todo.contains(QString::fromUtf8(t))) << t;
    // Only the start is compared, as the date and time after it change at every run.
    EXPECT_TRUE(std::any_of(todo.cbegin(), todo.cend(), [](const QString &t) { return t.startsWith(QLatin1String("Impreso el")); }));
    // Each route's operations are its own: the second route has none.
    EXPECT_EQ(todo.count(QStringLiteral("Torneado")), 1);

    // Every switch off: the route lines only; the footer without the printing date.
    for (bool *s : {&ListarOperacionesInternas, &ListarOperacionesExternas, &ListarComponentes, &ListarMargenes, &ListarTotalesFinales})
        *s = false;
    DesactivarFechaHoraEnListados = QStringLiteral("SI");
    Preparar();
    const QStringList solo = Textos();
    for (const char *t : {"Torneado", "Barnices del Norte", "TABLERO", "Transporte", "N.Cliente", "Muebles Oliva Hermanos"})
        EXPECT_FALSE(solo.contains(QString::fromUtf8(t))) << t;
    // One for each route of 120/3, R1 and R2.
    EXPECT_EQ(solo.count(QStringLiteral("Mesa de roble")), 2);
    EXPECT_FALSE(std::any_of(solo.cbegin(), solo.cend(), [](const QString &t) { return t.startsWith(QLatin1String("Impreso el")); }));
    // Shows that the page footer was still printed, so the date is missing because of the setting
    // and not because the footer is.
    EXPECT_TRUE(std::any_of(solo.cbegin(), solo.cend(), [](const QString &t) { return t.startsWith(QStringLiteral("Página")); }))
        << solo.join(u'|').toStdString();
}

TEST_F(InformeRutasAuxiliares, CriteriosDeSeleccionBajoLaCabecera)
{
    Rangos(QStringLiteral("120/3"), QStringLiteral("120/3"));
    // The loop below changes the parameter with an UPDATE, which does nothing on an empty table.
    if (PrimeraFilaEmpresa(QStringLiteral("SELECT IdRegistro FROM PARAGENE")).isEmpty())
        Ejecutar(QStringLiteral("INSERT INTO PARAGENE (IdRegistro) VALUES (1)"));
    // The listing window that starts the run is the main window's active child.
    QMdiArea area;
    TForm::SetMDIArea(&area);
    area.show();
    // Stands in for the listing window. Once added to the area it belongs to its subwindow, so
    // nothing here deletes it.
    auto *ventana = new QWidget;
    auto *desde = new QLineEdit(QStringLiteral("120/3"), ventana);
    // The criterion's caption comes from this name: "EditDesdeDocumento" is expected as "Desde
    // Documento".
    desde->setObjectName(QStringLiteral("EditDesdeDocumento"));
    // The ampersand marks the shortcut key and must not appear in the printed criterion.
    auto *margenes = new QCheckBox(QStringLiteral("Listar &Márgenes"), ventana);
    margenes->setChecked(true);
    auto *componentes = new QCheckBox(QStringLiteral("Listar Componentes"), ventana);
    componentes->setChecked(false);
    QMdiSubWindow *sub = area.addSubWindow(ventana);
    sub->show();
    area.setActiveSubWindow(sub);
    // Lets Qt deal with the pending show and activation events before the report asks for the
    // active child.
    QCoreApplication::processEvents();
    const QString criterios = QStringLiteral("Desde Documento: 120/3, Listar Márgenes, ");

    struct Caso
    {
        const char *parametro, *ventana;
        bool impresos;
    };
    // The criteria need both conditions, the parameter at SI and fPRODLDRA as the active window;
    // the second and third cases each break one of them.
    for (const Caso &c : {Caso{"SI", "fPRODLDRA", true}, Caso{"NO", "fPRODLDRA", false}, Caso{"SI", "fGENECPRO", false}}) {
        SCOPED_TRACE(std::string(c.parametro) + ' ' + c.ventana);
        Ejecutar(QStringLiteral("UPDATE PARAGENE SET ListarRestricciones = '") + QString::fromLatin1(c.parametro) + u'\'');
        // The UPDATE goes straight to the database, so the open parameter table has to be read
        // again to see it.
        TModuloDatos::RefrescarTabla(ModuloDatos->ParamGenerales);
        ventana->setObjectName(QString::fromLatin1(c.ventana));
        Preparar();
        // The pieces are joined with blanks so that a criterion can be found even if it is printed
        // next to others.
        const QString todo = Textos().join(u' ');
        EXPECT_EQ(todo.contains(QStringLiteral("RESTRICCIONES Y OPCIONES DEL LISTADO:")), c.impresos) << todo.toStdString();
        EXPECT_EQ(todo.contains(criterios), c.impresos);
        EXPECT_FALSE(todo.contains(QStringLiteral("Listar Componentes")));
        // The columns stay on the report either way.
        EXPECT_TRUE(todo.contains(QStringLiteral("N.Documento")));
    }
    // The pointer is cleared as well, because TearDown deletes it again.
    delete informe;
    informe = nullptr;
    // The area is a local variable; left registered, later forms would reach for a destroyed
    // object.
    TForm::SetMDIArea(nullptr);
}

// Both functions are static, so this needs neither the fixture nor a database.
TEST(InformeRutasAuxiliaresFormato, SeccionesYTitulos)
{
    // Only "Campo" lines count, and only their fourth piece: the heading, the "Texto" line and the
    // trailing ";x" are left out, while the order of the lines is kept.
    EXPECT_EQ(TfPRQRLDR2::CamposSeccion({QStringLiteral("[LINEAS]"), QStringLiteral("Campo=Camp=1;2;3;Precio;x"),
                                         QStringLiteral("Texto=Txt=1"), QStringLiteral("Campo=Camp=1;2;3;Importe")}),
              (QStringList{QStringLiteral("Precio"), QStringLiteral("Importe")}));
    EXPECT_EQ(TfPRQRLDR2::TituloCampo(QStringLiteral("NumeroDocumento")), QStringLiteral("N.Documento"));
    // A name that doesn't begin with one of the shortened words stays as it is.
    EXPECT_EQ(TfPRQRLDR2::TituloCampo(QStringLiteral("Precio Neto")), QStringLiteral("Precio Neto"));
}

} // namespace
