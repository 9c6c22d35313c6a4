// The documents listing of manufacturing orders: its checks, its header rows (labels per inner
// pack, delivery week and its year, customer-order reference), its lines (component headings,
// operations with alternatives, materials), its shipped formats printed into a PDF, and the
// orders' electronic documents handed to the printer by the order number they belong to.
#include "LanzamientoPrueba.h"

#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genelimp.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/nucleo/GeneinicImpresosPorDefecto.h"
#include "platform/rtl/IniFile.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/SpeedButton.h"
#include "ImpresosPrueba.h"
#include "platform/db/Field.h"
#include "production/PRODLDOF.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRadioButton>
#include <QSet>

#include <gtest/gtest.h>

namespace {

// Fixture for the order listing. A test opens the form with Abrir, narrows it with Rango and its
// check boxes, then either reads the generated rows as text through Generar or calls pbListarClick
// to go through real printing. Messages raised on the way are compared through dialogos, and
// TearDown disposes of whichever form is still held.
class ListadoDocumentosOF : public Lanzamiento
{
protected:
    void SetUp() override
    {
        Lanzamiento::SetUp();
        // A skip or a fatal failure in the base SetUp returns from that function alone, so it has
        // to be checked here before tables are created on a database that may not be there.
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablasEmpresa({QStringLiteral("IMPRESO"), QStringLiteral("DOCUTRON"), QStringLiteral("RESPDOC"), QStringLiteral("CLIENTE"),
                            QStringLiteral("ENVASE"), QStringLiteral("UTILLAJE"), QStringLiteral("CTRLIMPR")});
        if (HasFatalFailure()) return;
        CarpetaTemporal = dir.filePath(QStringLiteral("temporal"));
        QDir().mkpath(CarpetaTemporal);
        // The formats must be in IMPRESO before a form is opened: with that table empty,
        // ValidacionListadoOK refuses to list.
        CrearImpresosPorDefecto(*nucleo);
        // Several tests compare the whole message list, so anything recorded during the
        // preparation is dropped.
        dialogos.clear();
    }

    void TearDown() override
    {
        // The form goes before the base class tears down what it works on. Deleting null is
        // harmless, which covers tests that never call Abrir.
        delete forma;
        forma = nullptr;
        Lanzamiento::TearDown();
    }

    // The previous pointer is overwritten without being deleted, so a test that opens the form
    // twice must delete forma in between.
    TfPRODLDOF *Abrir()
    {
        forma = new TfPRODLDOF(QCoreApplication::instance());
        return forma;
    }

    // The engine's tables filled as a run fills them, without printing.
    struct Tablas
    {
        QStringList cabeceras;
        QStringList lineas;
    };
    // Builds both tables in a local engine from the form's own scripts, lets the form fill them,
    // and returns each record as its column texts joined with '|'. It needs an open form with its
    // range already set. An empty columnasLinea leaves lineas empty. The checks are EXPECT because
    // ASSERT cannot be used in a function that returns a value.
    Tablas Generar(const QString &columnasCabecera, const QString &columnasLinea)
    {
        TfGENELIMP motor(QCoreApplication::instance());
        EXPECT_TRUE(nucleo->CreacionTablaOK(motor.Temporal, TfPRODLDOF::ScriptTemporal(), -1));
        EXPECT_TRUE(nucleo->CreacionTablaOK(motor.LTemporal, TfPRODLDOF::ScriptLTemporal(), -1));
        // The index fixes the order in which the lines are read. CodigoComponente comes before
        // Linea because, when separated by component, numbering starts again at 1 for each
        // component.
        motor.LTemporal->SetIndexFieldNames(QStringLiteral("NumeroOrden;CodigoComponente;Linea;LineaMemo"));
        // The same check box that the user sees picks the generator. It is ticked when the form
        // opens, so tests that want one document per order must untick it first.
        if (forma->SepararPorComponentes->isChecked()) forma->GenerarTemporalPorComponentes(motor);
        else forma->GenerarTemporal(motor);
        Tablas t;
        const auto leer = [](TKRMTable *tabla, const QString &columnas, QStringList &filas) {
            for (tabla->First(); !tabla->Eof(); tabla->Next()) {
                QStringList valores;
                for (const QString &c : columnas.split(u','))
                    valores << tabla->FieldByName(c.trimmed())->AsString();
                filas << valores.join(u'|');
            }
        };
        leer(motor.Temporal, columnasCabecera, t.cabeceras);
        if (!columnasLinea.isEmpty()) leer(motor.LTemporal, columnasLinea, t.lineas);
        return t;
    }

    // Both ends are inclusive: 201 to 203 lists three orders, and equal ends pick a single one.
    void Rango(int desde, int hasta)
    {
        forma->DesdeOrden->setText(QString::number(desde));
        forma->HastaOrden->setText(QString::number(hasta));
    }

    TfPRODLDOF *forma = nullptr;
};

TEST_F(ListadoDocumentosOF, SinFormatoOConRangoQueNoEsEnteroNoLista)
{
    // The table is emptied before opening, so the form finds no format that it could select by
    // itself.
    Ejecutar(QStringLiteral("DELETE FROM IMPRESO"));
    Abrir();
    EXPECT_FALSE(forma->ValidacionListadoOK());
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡Debe definir el Formato del Impreso")});
    delete forma;
    CrearImpresosPorDefecto(*nucleo);
    Abrir();
    // Cleared after opening, so that the single message counted below can come only from the range
    // check.
    dialogos.clear();
    forma->DesdeOrden->setText(QStringLiteral("12a"));
    EXPECT_FALSE(forma->ValidacionListadoOK());
    // Fatal on purpose: first() on an empty list is not allowed.
    ASSERT_EQ(dialogos.size(), 1);
    EXPECT_TRUE(dialogos.first().contains(QStringLiteral("Desde Orden"))) << dialogos.first().toStdString();
}

// The caller leaves the range in two global variables. Opening the form copies them into the edits
// and sets them back to 0, so a later opening does not inherit an old range. The format also
// follows the kind of document chosen: ORDFAB at first, ETIQOF after the click on labels.
TEST_F(ListadoDocumentosOF, PresetsDelLlamadorSirvenUnaVez)
{
    OrdenDesdeListado = 57;
    OrdenHastaListado = 58;
    Abrir();
    EXPECT_EQ(forma->DesdeOrden->text(), QStringLiteral("57"));
    EXPECT_EQ(forma->HastaOrden->text(), QStringLiteral("58"));
    EXPECT_EQ(OrdenDesdeListado, 0);
    EXPECT_EQ(OrdenHastaListado, 0);
    EXPECT_EQ(forma->EditFormatoImpreso->KeyValue().toString(), QStringLiteral("ORDFAB"));
    forma->ImpresoEtiquetaAdjuntaOF->click();
    EXPECT_EQ(forma->EditFormatoImpreso->KeyValue().toString(), QStringLiteral("ETIQOF"));
}

// The number of copies depends on the inner pack, here 10. For 25 units it is 3: two full packs
// and one label for the remaining 5. An exact multiple above one pack also gets the extra label,
// so 100 expects 11, while a quantity of just one pack, 10, expects 1.
TEST_F(ListadoDocumentosOF, EtiquetasUnaPorEnvaseInternoYOtraPorElResto)
{
    Ejecutar(QStringLiteral("UPDATE ARTICULO SET CantidadPorEnvaseInterno = 10 WHERE Codigo = 'CAJA'"));
    Ejecutar(QStringLiteral("INSERT INTO ORDEN (Numero, CodigoArticulo, Cantidad, Situacion) VALUES "
                            "(201, 'CAJA', 100, 'Abierta'), (202, 'CAJA', 25, 'Abierta'), (203, 'CAJA', 10, 'Abierta')"));
    Abrir();
    // These orders have no operations, and separated by component they would give no header row at
    // all.
    forma->SepararPorComponentes->setChecked(false);
    forma->ImpresoEtiquetaAdjuntaOF->click();
    Rango(201, 203);
    EXPECT_EQ(Generar(QStringLiteral("NumeroOrden, NumeroCopias"), QString()).cabeceras,
              (QStringList{QStringLiteral("201|11"), QStringLiteral("202|3"), QStringLiteral("203|1")}));
    // The document of an order is printed once.
    forma->ImpresoDocumentoOf->click();
    EXPECT_EQ(Generar(QStringLiteral("NumeroCopias"), QString()).cabeceras,
              (QStringList{QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1")}));
}

// Weeks follow the ISO calendar, in which a week belongs to the year of its Thursday. Tuesday
// 2025-12-30 therefore falls in week 1 of 2026, and Ejercicio must be 2026 although the date is in
// 2025. 2026-01-02 is in that same week, and Monday 2026-06-15 opens week 25.
TEST_F(ListadoDocumentosOF, SemanaDeEntregaYSuEjercicio)
{
    // The reference is taken from the first entry of the list and cut at the slash: '120/3,121/1'
    // gives 120 and 3, '120' leaves the line empty, and an empty text leaves both empty.
    Ejecutar(QStringLiteral("INSERT INTO ORDEN (Numero, CodigoArticulo, Cantidad, FechaEntrega, NumeroPedido) VALUES "
                            "(301, 'CAJA', 2.5, '2025-12-30', '120/3,121/1'), (302, 'CAJA', 2.5, '2026-01-02', '120'), "
                            "(303, 'CAJA', 2.5, '2026-06-15', '')"));
    Abrir();
    forma->SepararPorComponentes->setChecked(false);
    Rango(301, 303);
    EXPECT_EQ(Generar(QStringLiteral("NumeroOrden, SemanaEntrega, Ejercicio, NumeroPedido1, LineaPedido1"), QString()).cabeceras,
              (QStringList{QStringLiteral("301|1|2026|120|3"), QStringLiteral("302|1|2026|120|"),
                           QStringLiteral("303|25|2026||")}));
}

TEST_F(ListadoDocumentosOF, LineasDeOperacionesAlternativasYMateriales)
{
    // Everything below relies on the launched order being number 57, so another number ends the
    // test here.
    ASSERT_EQ(Lanzar(Peticion{}), 57);
    Abrir();
    Rango(57, 57);
    forma->SepararPorComponentes->setChecked(false);
    const Tablas t = Generar(QStringLiteral("NumeroOrden, CodigoArticulo, DescripcionArticulo, Cantidad, NumeroLote"),
                             QStringLiteral("Linea, NumeroSecuencia, NumeroOperacion, Descripcion, Cantidad, Valoracion, CodigoMaterial"));
    EXPECT_EQ(t.cabeceras, QStringList{QStringLiteral("57|MESA|Mesa de roble|12,5|L-1")});
    // Operation 10 at MONT: (0,5 + 12,5 × 0,25) h × 30,50 = 110,56, rounded to the currency's
    // whole units; its alternative at TORN takes no time; the external one: 12,5 × 12,5.
    // Unset numbers read 0.
    const QStringList esperadas{
        QStringLiteral("1|0||Artículo: MESA  Mesa de roble|0|0|"),
        QStringLiteral("2|10|10|\r\nMontaje\r\n|12,5|111|"),
        QStringLiteral("3|10|Alt|\r\nMontaje en torno\r\n|0|0|"),
        QStringLiteral("4|0|||0|0|"),
        QStringLiteral("5|20|20|\r\nBarnizado\r\n|12,5|156|"),
        QStringLiteral("6|0|||0|0|"),
        QStringLiteral("7|0|||0|0|"),
        QStringLiteral("8|0||M A T E R I A L E S|0|0|"),
        QStringLiteral("9|0||PATA  Pata torneada\r\n|50|0|PATA"),
        QStringLiteral("10|0||TABLERO  Tablero\r\n|18,75|0|TABLERO"),
        QStringLiteral("11|0|||0|0|"),
        QStringLiteral("12|0||Artículo: PATA  Pata torneada|0|0|"),
        QStringLiteral("13|30|10|\r\nTorneado\r\n|50|116|"),
        QStringLiteral("14|0|||0|0|"),
        QStringLiteral("15|0|||0|0|"),
        QStringLiteral("16|0||M A T E R I A L E S|0|0|"),
        QStringLiteral("17|0||TACO  Taco\r\n|125|0|TACO"),
        QStringLiteral("18|0||TORNILLO  Tornillo\r\n|200|0|TORNILLO"),
    };
    EXPECT_EQ(t.lineas, esperadas);
}

// Separated documents come from the components that have operations, so an order without them
// yields no header. The same order, listed whole, still gives one. Generar creates a new engine
// per call, so nothing from the first reading reaches the second.
TEST_F(ListadoDocumentosOF, SeparadoUnaOrdenSinOperacionesNoDaDocumento)
{
    Ejecutar(QStringLiteral("INSERT INTO ORDEN (Numero, CodigoArticulo, Cantidad) VALUES (201, 'CAJA', 2.5)"));
    Abrir();
    Rango(201, 201);
    EXPECT_TRUE(Generar(QStringLiteral("NumeroOrden"), QString()).cabeceras.isEmpty());
    forma->SepararPorComponentes->setChecked(false);
    EXPECT_EQ(Generar(QStringLiteral("NumeroOrden"), QString()).cabeceras, QStringList{QStringLiteral("201")});
}

TEST_F(ListadoDocumentosOF, SeparadoPorComponentesUnDocumentoPorComponente)
{
    ASSERT_EQ(Lanzar(Peticion{}), 57);
    Abrir();
    Rango(57, 57);
    // Without materials and external operations, the M A T E R I A L E S rows and operation 20
    // disappear. MESA keeps its heading, operation 10, the alternative with the same sequence and
    // a blank row.
    forma->ListarMateriales->setChecked(false);
    forma->ImprimirOperacionesExternas->setChecked(false);
    const Tablas t = Generar(QStringLiteral("NumeroOrden, CodigoComponente, CodigoArticulo"),
                             QStringLiteral("CodigoComponente, Linea, NumeroSecuencia"));
    // CodigoArticulo stays the order's article, MESA, in the document of PATA too;
    // CodigoComponente is what tells the two headers apart.
    EXPECT_EQ(t.cabeceras, (QStringList{QStringLiteral("57|MESA|MESA"), QStringLiteral("57|PATA|MESA")}));
    EXPECT_EQ(t.lineas, (QStringList{QStringLiteral("MESA|1|0"), QStringLiteral("MESA|2|10"), QStringLiteral("MESA|3|10"),
                                     QStringLiteral("MESA|4|0"), QStringLiteral("PATA|1|0"), QStringLiteral("PATA|2|30"),
                                     QStringLiteral("PATA|3|0")}));
}



// Guards against a format naming a column that the listing does not create. The scripts are
// static, so no form is opened.
TEST_F(ListadoDocumentosOF, FormatosSuministradosSoloImprimenColumnasDelListado)
{
    const QSet<QString> cabecera = ColumnasScript(TfPRODLDOF::ScriptTemporal());
    const QSet<QString> lineas = ColumnasScript(TfPRODLDOF::ScriptLTemporal());
    for (const char *tipo : {"Orden Fabricacion", "Etiqueta Adjunta OF"}) {
        const QString texto =
            Filas(nucleo->Database, QStringLiteral("SELECT Instrucciones FROM IMPRESO WHERE TipoDocumento = '%1'").arg(QLatin1String(tipo)))
                .join(QStringLiteral("\r\n"));
        // An empty text would let the loops below pass without checking a single field; the same
        // holds for the field list of the header part.
        ASSERT_FALSE(texto.isEmpty()) << tipo;
        // The body runs from the [LINEAS] marker to the next line that starts with a bracket, and
        // its fields must be line columns. What precedes the marker and what follows the body is
        // checked against the header columns.
        const QString cuerpo = texto.section(QStringLiteral("[LINEAS]"), 1).section(QStringLiteral("\r\n["), 0, 0);
        const QString resto = texto.section(QStringLiteral("[LINEAS]"), 0, 0)
            + texto.section(QStringLiteral("[LINEAS]"), 1).section(QStringLiteral("\r\n["), 1);
        ASSERT_FALSE(CamposFormato(resto).isEmpty()) << tipo;
        for (const QString &campo : CamposFormato(resto)) EXPECT_TRUE(cabecera.contains(campo)) << tipo << ": " << campo.toStdString();
        for (const QString &campo : CamposFormato(cuerpo)) EXPECT_TRUE(lineas.contains(campo)) << tipo << ": " << campo.toStdString();
    }
}


// The painter is declared after the writer, so it is destroyed first and ends the page before the
// writer closes. The file is complete when the function returns.
void CrearPdf(const QString &archivo, const QString &texto)
{
    QPdfWriter pdf(archivo);
    QPainter p(&pdf);
    p.drawText(QPointF(200, 200), texto);
}

TEST_F(ListadoDocumentosOF, ImprimeLaOrdenConElFormatoSuministradoYSusDocumentosElectronicos)
{
    ASSERT_EQ(Lanzar(Peticion{}), 57);
    // Electronic documents of orders 57, 570 (outside the range, although "570" >= "57" as a
    // text) and of a key that is not an order number.
    const QString docs = dir.filePath(QStringLiteral("docs"));
    QDir().mkpath(docs);
    CrearPdf(docs + QStringLiteral("/plano57.pdf"), QStringLiteral("Plano de la orden 57"));
    CrearPdf(docs + QStringLiteral("/plano570.pdf"), QStringLiteral("Plano de la orden 570"));
    // One of the four rows may reach the printer. Key 'x' points to the same file as order 57, so
    // printing it by mistake would show up as a second job. The last row names a file that does
    // not exist and must give neither a job nor a message. The three-argument arg() replaces in
    // one pass, so a '%' inside a path is not taken for a marker.
    Ejecutar(QStringLiteral("INSERT INTO DOCUTRON (NombreTabla, ClaveTabla, Nombre, Ubicacion) VALUES "
                            "('ORDEN', '57', 'Plano', '%1'), ('ORDEN', '570', 'Plano', '%2'), ('ORDEN', 'x', 'Otro', '%1'), "
                            "('ORDEN', '57', 'Perdido', '%3')")
                 .arg(docs + QStringLiteral("/plano57.pdf"), docs + QStringLiteral("/plano570.pdf"),
                      docs + QStringLiteral("/no-existe.pdf")));
    TIniFile(ArchivoINI).WriteString(QStringLiteral("Configuración"), QStringLiteral("ProgramaDocumentos"),
                                     QStringLiteral(KRM_PROGRAMA_DOCUMENTOS));
    const QString trabajos = dir.filePath(QStringLiteral("trabajos"));
    // Jobs sent to the printing program end up as files in this folder. The variable must be set
    // before the click and is removed after it, so later tests do not see it.
    qputenv("KRM_CARPETA_IMPRESORA_PDF", QFile::encodeName(trabajos));
    Abrir();
    Rango(57, 57);
    const QString archivo = dir.filePath(QStringLiteral("orden.pdf"));
    // The PDF: prefix followed by a path sends the order to that file, and with the preview off
    // the click prints directly.
    forma->ImpresoraIncondicional = QStringLiteral("PDF:") + archivo;
    forma->VisualizacionPrevia->setChecked(false);
    forma->pbListarClick(forma->pbListar);
    qunsetenv("KRM_CARPETA_IMPRESORA_PDF");
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    ASSERT_TRUE(QFile::exists(archivo));
    const QString texto = TextoPdf(archivo);
    for (const char *esperado : {"ORDEN DE FABRICACIÓN", "57", "MESA", "Mesa de roble", "Montaje", "Barnizado", "TACO"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << '\n' << texto.toStdString();
    const QStringList impresos = QDir(trabajos).entryList(QDir::Files);
    // The folder is read as soon as the click returns, so the documents must have been printed by
    // then.
    ASSERT_EQ(impresos.size(), 1) << impresos.join(u',').toStdString();
    EXPECT_TRUE(TextoPdf(QDir(trabajos).filePath(impresos.first())).contains(QStringLiteral("Plano de la orden 57")));
}

} // namespace
