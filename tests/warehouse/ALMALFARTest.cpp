// The article sheet listing: the header and line rows it writes for the print engine (every
// article of the default range, two line rows per technical data row), the article codes as quoted
// literals, the missing format, and a preset run into a PDF file read back with pdftotext.
#include "AlmamoduPrueba.h"

#include "warehouse/ALMALFAR.h"

#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genelimp.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/nucleo/GeneinicImpresosPorDefecto.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/SpeedButton.h"
#include "tests/support/CamposFormatoPrueba.h"
#include "tests/support/CapturaPrueba.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QProcess>

#include <memory>

namespace {

// A minimal print format that Formato() stores in IMPRESO.Instrucciones. The [CABECERA] fields
// name columns of the header table that Cabeceras() reads, and the [LINEAS] fields name columns of
// the line table that Lineas() reads, so a column renamed in either script has to be renamed here
// too.
const char *const kFormato = "[SISTEMA]\r\nInicioLineas=60\r\nFinLineas=250\r\nAlturaLinea=6\r\n"
                             "[CABECERA]\r\nFont=Arial;10;Negro;\r\n"
                             "Camp=10;10;60;Codigo\r\nCamp=10;20;100;Descripcion\r\nCamp=120;20;30;UnidadMedida\r\n"
                             "[LINEAS]\r\nCamp=10;0;40;CodigoEspecificacion\r\nCamp=60;0;80;Descripcion\r\nCamp=150;0;40;Valor\r\n";

// There are two ways through this fixture. Abrir() followed by Generar() runs only the generation
// and leaves the rows in the engine's two temporary tables, where Cabeceras() and Lineas() read
// them. Abrir() followed by pbListarClick runs the whole listing and leaves a PDF file, and then
// motor stays empty.
class FichasArticulos : public ModuloAlmacen
{
protected:
    void SetUp() override
    {
        ModuloAlmacen::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function, so it has
        // to be tested here before nucleo is used.
        if (IsSkipped() || HasFatalFailure()) return;
        for (const char *tabla : {"IMPRESO", "SPECTECD", "RESPDOC", "CTRLIMPR", "DOCUTRON"}) {
            TKRMTable t;
            t.SetTableName(QString::fromLatin1(tabla));
            ASSERT_TRUE(nucleo->AperturaTablaOK(&t)) << tabla;
        }
        // Setting the path does not create the folder, so it is made here before any listing runs.
        CarpetaTemporal = dir.filePath(QStringLiteral("temporal"));
        QDir().mkpath(CarpetaTemporal);
        // Two formats of different document types: FA1 is the one the form must preselect. FP1 is
        // the decoy, and it is still there when a test deletes the 'Ficha Articulo' formats.
        Formato("FA1", "Ficha Articulo");
        Formato("FP1", "Factura Proveedor");
        // Each text packs code, description and unit, so the third one splits into O'BRIEN, Pieza
        // O'Brien and KG. Its apostrophes go through Entrecomillar before they reach the SQL.
        for (const char *a : {"TORNILLO-M8|Tornillo M8 x 40|UD", "TUERCA-M8|Tuerca M8|UD", "O'BRIEN|Pieza O'Brien|KG"}) {
            const QStringList c = QString::fromUtf8(a).split(u'|');
            Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion, UnidadMedida) VALUES (%1, %2, %3)")
                         .arg(Entrecomillar(c[0]), Entrecomillar(c[1]), Entrecomillar(c[2])));
        }
        // Out of order on purpose: the sheet lines follow the technical data's line numbers.
        Especificacion("TORNILLO-M8", 30, "ROSCA", "Rosca", "Métrica 8");
        Especificacion("TORNILLO-M8", 10, "LONG", "Longitud", "40 mm");
        Especificacion("TORNILLO-M8", 20, "MAT", "Material", "Acero inoxidable");
        Especificacion("O'BRIEN", 1, "PESO", "Peso", "2 kg");
        // A technical data row of another table with the same key is not the article's.
        Ejecutar(QStringLiteral("INSERT INTO SPECTECD (NombreTabla, ClaveTabla, Linea, CodigoEspecificacion) "
                                "VALUES ('PROVEEDR', 'TORNILLO-M8', 1, 'AJENA')"));
        // The form reads these variables when it is built, so a range or a direct print request
        // left by another test would change what Abrir() gives.
        FichasDesdeArticulo.clear();
        FichasHastaArticulo.clear();
        ImprimirDirectamente = false;
        dialogos.clear();
    }

    void TearDown() override
    {
        // The form may already have deleted itself after a direct print. The QPointer is then
        // null, and deleting null does nothing.
        delete forma.data();
        motor.reset();
        FichasDesdeArticulo.clear();
        FichasHastaArticulo.clear();
        ModuloAlmacen::TearDown();
    }

    void Formato(const char *codigo, const char *tipo)
    {
        // The code fills both places marked %1, so FA1 gets the description 'Formato FA1'. The
        // instructions are appended after arg() has run, so nothing in them can be taken for a
        // placeholder. The code and the type go between plain quotes and must not contain an
        // apostrophe.
        Ejecutar(QStringLiteral("INSERT INTO IMPRESO (Codigo, Descripcion, TipoDocumento, Formato, Instrucciones) VALUES "
                                "('%1', 'Formato %1', '%2', 'A4', ")
                     .arg(QLatin1String(codigo), QLatin1String(tipo))
                 + Entrecomillar(QString::fromUtf8(kFormato)) + u')');
    }

    void Especificacion(const char *articulo, int linea, const char *codigo, const char *descripcion, const char *valor)
    {
        // The article, the description and the value are quoted by Entrecomillar and may contain
        // apostrophes. The code goes between plain quotes and may not. Each arg() call fills the
        // lowest placeholders left: first the article, then the line, then the other three
        // together.
        Ejecutar(QStringLiteral("INSERT INTO SPECTECD (NombreTabla, ClaveTabla, Linea, CodigoEspecificacion, Descripcion, "
                                "Valor) VALUES ('ARTICULO', %1, %2, '%3', %4, %5)")
                     .arg(Entrecomillar(QString::fromUtf8(articulo)))
                     .arg(linea)
                     .arg(QLatin1String(codigo), Entrecomillar(QString::fromUtf8(descripcion)),
                          Entrecomillar(QString::fromUtf8(valor))));
    }

    TfALMALFAR &Abrir()
    {
        forma = new TfALMALFAR(QCoreApplication::instance());
        // Messages shown while the form is being built are dropped, so the tests see only what
        // follows. A test that needs those messages has to create the form itself.
        dialogos.clear();
        return *forma;
    }

    // Abrir() must come first, since the form is used without a check. Each call starts with a new
    // engine and empty tables, so a test can generate several ranges in a row without rows piling
    // up.
    TfGENELIMP &Generar()
    {
        // The old engine is destroyed before the new one is built. With the assignment alone, both
        // would exist for a moment.
        motor.reset();
        motor = std::make_unique<TfGENELIMP>();
        // EXPECT and not ASSERT, because the fatal macros can only be used in functions that
        // return void.
        EXPECT_TRUE(nucleo->CreacionTablaOK(motor->Temporal, TfALMALFAR::ScriptTemporal(), -1));
        EXPECT_TRUE(nucleo->CreacionTablaOK(motor->LTemporal, TfALMALFAR::ScriptLTemporal(), -1));
        // Lineas() keeps the order in which it finds the rows, so the order it reports comes from
        // this index.
        motor->LTemporal->SetIndexFieldNames(QStringLiteral("CodigoArticulo;Linea;LineaMemo"));
        forma->GenerarFichas(*motor);
        return *motor;
    }

    QStringList Cabeceras()
    {
        QStringList filas;
        TKRMTable *t = motor->Temporal;
        for (t->First(); !t->Eof(); t->Next())
            filas << t->FieldByName(QStringLiteral("Codigo"))->AsString() + u'|' + t->FieldByName(QStringLiteral("Descripcion"))->AsString()
                         + u'|' + t->FieldByName(QStringLiteral("UnidadMedida"))->AsString();
        // No index is set on the header table, so the rows are sorted here and the expected lists
        // do not depend on the order of generation. The apostrophe of O'BRIEN plays no part, as O
        // already sorts before T.
        filas.sort();
        return filas;
    }

    QStringList Lineas(const QString &articulo)
    {
        QStringList filas;
        TKRMTable *l = motor->LTemporal;
        for (l->First(); !l->Eof(); l->Next()) {
            // The line table holds the rows of all the articles generated, so those of the others
            // are passed over.
            if (l->FieldByName(QStringLiteral("CodigoArticulo"))->AsString() != articulo) continue;
            filas << l->FieldByName(QStringLiteral("Linea"))->AsString() + u'|'
                         + l->FieldByName(QStringLiteral("CodigoEspecificacion"))->AsString() + u'|'
                         + l->FieldByName(QStringLiteral("Descripcion"))->AsString() + u'|'
                         + l->FieldByName(QStringLiteral("Valor"))->AsString();
        }
        return filas;
    }

    QString ArchivoPDF() const { return dir.filePath(QStringLiteral("fichas.pdf")); }

    // A QPointer becomes null when the form is destroyed by itself, which TearDown and the direct
    // print test rely on.
    QPointer<TfALMALFAR> forma;
    std::unique_ptr<TfGENELIMP> motor;
};

TEST_F(FichasArticulos, ElRangoPorDefectoListaTodosLosArticulosConSusEspecificaciones)
{
    TfALMALFAR &f = Abrir();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Listado de Fichas de Artículos"));
    EXPECT_TRUE(f.EditDesdeArticulo->Text().isEmpty());
    // The lower limit is empty and the upper one is thirty z, which sorts after the three codes,
    // so the untouched range takes them all.
    EXPECT_EQ(f.EditHastaArticulo->Text(), QString(30, u'z'));
    EXPECT_TRUE(f.VisualizacionPrevia->Checked());
    // Only the formats of the article sheet are offered.
    EXPECT_EQ(f.EditFormatoImpreso->KeyValue().toString(), QStringLiteral("FA1"));
    Generar();
    EXPECT_EQ(Cabeceras(), (QStringList{QStringLiteral("O'BRIEN|Pieza O'Brien|KG"), QStringLiteral("TORNILLO-M8|Tornillo M8 x 40|UD"),
                                        QStringLiteral("TUERCA-M8|Tuerca M8|UD")}));
    // Three technical data rows: six rows, the even ones empty.
    EXPECT_EQ(Lineas(QStringLiteral("TORNILLO-M8")),
              (QStringList{QStringLiteral("1|LONG|Longitud|40 mm"), QStringLiteral("2|||"), QStringLiteral("3|MAT|Material|Acero inoxidable"),
                           QStringLiteral("4|||"), QStringLiteral("5|ROSCA|Rosca|Métrica 8"), QStringLiteral("6|||")}));
    EXPECT_EQ(Lineas(QStringLiteral("O'BRIEN")), (QStringList{QStringLiteral("1|PESO|Peso|2 kg"), QStringLiteral("2|||")}));
    // An article without technical data still has its header row, checked above, but no line rows.
    EXPECT_TRUE(Lineas(QStringLiteral("TUERCA-M8")).isEmpty());
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(FichasArticulos, RangosDeCodigosConComillas)
{
    // The range T to TU takes TORNILLO-M8 because O sorts before U, but leaves out TUERCA-M8,
    // which begins with TU and is longer, so it sorts after the limit. The third case must be
    // compared as plain text, which no code matches; if its apostrophes closed the literal, the
    // condition would hold for every article. The last range is reversed and gives nothing.
    const struct
    {
        const char *desde, *hasta;
        QStringList codigos;
    } casos[] = {
        {"O'BRIEN", "O'BRIEN", {QStringLiteral("O'BRIEN")}},
        {"T", "TU", {QStringLiteral("TORNILLO-M8")}},
        {"' OR '1'='1", "' OR '1'='1", {}},
        {"Z", "A", {}},
    };
    TfALMALFAR &f = Abrir();
    for (const auto &c : casos) {
        SCOPED_TRACE(c.desde);
        f.EditDesdeArticulo->SetText(QString::fromUtf8(c.desde));
        f.EditHastaArticulo->SetText(QString::fromUtf8(c.hasta));
        Generar();
        QStringList codigos;
        // Only the code, the part before the first bar, is compared.
        for (const QString &fila : Cabeceras()) codigos << fila.section(u'|', 0, 0);
        EXPECT_EQ(codigos, c.codigos);
    }
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(FichasArticulos, SinFormatoDeFichaArticuloAvisaYNoLista)
{
    Ejecutar(QStringLiteral("DELETE FROM IMPRESO WHERE TipoDocumento = 'Ficha Articulo'"));
    TfALMALFAR &f = Abrir();
    // No selection may show as an invalid value or as an empty text, and both are accepted.
    EXPECT_FALSE(f.EditFormatoImpreso->KeyValue().isValid() && !f.EditFormatoImpreso->KeyValue().toString().isEmpty());
    // With a PDF destination, a listing that went ahead by mistake would leave a file, which is
    // looked for below.
    f.ImpresoraIncondicional = QStringLiteral("PDF:") + ArchivoPDF();
    f.pbListarClick(f.pbListar);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡Debe definir el Formato del Impreso")});
    EXPECT_FALSE(QFile::exists(ArchivoPDF()));
    // Listando has to be false again after the early exit as well as after a full listing.
    EXPECT_FALSE(f.Listando);
}

TEST_F(FichasArticulos, FichaDelArticuloPreseleccionadoEnPDF)
{
    // The range is set before the form is opened, because the form copies it into its two boxes
    // while it is being built.
    FichasDesdeArticulo = FichasHastaArticulo = QStringLiteral("TORNILLO-M8");
    TfALMALFAR &f = Abrir();
    EXPECT_EQ(f.EditDesdeArticulo->Text() + u'|' + f.EditHastaArticulo->Text(), QStringLiteral("TORNILLO-M8|TORNILLO-M8"));
    CapturarWidget(f, QStringLiteral("listado_fichas_articulos"));
    f.ImpresoraIncondicional = QStringLiteral("PDF:") + ArchivoPDF();
    // The preview is checked by default, so it is turned off to send the sheet straight to the
    // file.
    f.VisualizacionPrevia->SetChecked(false);
    f.pbListarClick(f.pbListar);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_FALSE(f.Listando);
    ASSERT_TRUE(QFile::exists(ArchivoPDF()));
    QProcess p;
    // The final dash makes pdftotext write to standard output, and the encoding asked for is the
    // one fromUtf8 expects below. If the program cannot be started the text is empty, and the
    // searches that follow fail.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), QStringLiteral("-layout"), ArchivoPDF(),
                                          QStringLiteral("-")});
    p.waitForFinished();
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    for (const char *esperado : {"TORNILLO-M8", "Tornillo M8 x 40", "LONG", "40 mm", "Acero inoxidable", "Métrica 8"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << '\n' << texto.toStdString();
    for (const char *ajeno : {"TUERCA-M8", "AJENA", "O'BRIEN"})
        EXPECT_FALSE(texto.contains(QString::fromUtf8(ajeno))) << ajeno;
    // The printed sheet beside the pictures of the forms, when they are kept.
    if (const QString carpeta = qEnvironmentVariable("KRM_CAPTURAS"); !carpeta.isEmpty()) {
        QDir().mkpath(carpeta);
        // With -singlefile, pdftoppm writes one page and adds only the extension to the name
        // given. The result is not checked, since the picture is just for looking at.
        QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("70"),
                                                       QStringLiteral("-singlefile"), ArchivoPDF(),
                                                       carpeta + QStringLiteral("/ficha_articulo_pdf")});
    }
}

} // namespace

namespace {

// Asked to print directly, the listing runs at once without preview and closes, clearing the
// request; here without a format, so that it only warns (no printer is needed).
TEST_F(FichasArticulos, ImpresionDirectaSeEjecutaYSeCierra)
{
    Ejecutar(QStringLiteral("DELETE FROM IMPRESO WHERE TipoDocumento = 'Ficha Articulo'"));
    FichasDesdeArticulo = FichasHastaArticulo = QStringLiteral("TUERCA-M8");
    ImprimirDirectamente = true;
    // The form is created here and not through Abrir(), which would clear the warning that appears
    // during construction.
    forma = new TfALMALFAR(QCoreApplication::instance());
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡Debe definir el Formato del Impreso")});
    // A deferred deletion waits for the event loop, which does not run in this test, so it is
    // delivered by hand before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(forma.isNull());
    EXPECT_FALSE(ImprimirDirectamente);
    EXPECT_TRUE(FichasDesdeArticulo.isEmpty() && FichasHastaArticulo.isEmpty());
}

} // namespace

namespace {

// The shipped article sheet: a fresh company gets it, its header prints only ARTICULO columns
// and its lines only columns of the technical-data table, and an article with two
// technical data rows prints whole into a PDF file.
TEST_F(FichasArticulos, FormatoDeFabricaDeLaFicha)
{
    // The fixture's own FA1 and FP1 go too, so the default formats are created in an empty table,
    // as in a fresh company.
    Ejecutar(QStringLiteral("DELETE FROM IMPRESO"));
    CrearImpresosPorDefecto(*nucleo);
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT Codigo FROM IMPRESO WHERE TipoDocumento = 'Ficha Articulo'")),
              QStringList{QStringLiteral("FICHART")});
    const QString formato =
        Filas(nucleo->Database, QStringLiteral("SELECT Instrucciones FROM IMPRESO WHERE Codigo = 'FICHART'")).join(QStringLiteral("\r\n"));
    ASSERT_FALSE(TfALMALFAR::ScriptTemporal().isEmpty());
    const CamposFormato revision = RevisarCamposFormato(formato, TfALMALFAR::ScriptTemporal(), TfALMALFAR::ScriptLTemporal());
    EXPECT_TRUE(revision.ajenos.isEmpty()) << revision.ajenos.join(u'\n').toStdString();
    // A format with no fields at all would have no foreign ones either, so a minimum count shows
    // that the review really read something.
    EXPECT_GE(revision.campos, 20);
    // A field of the lines table in the header (or the reverse) is found.
    EXPECT_EQ(RevisarCamposFormato(QStringLiteral("[CABECERA]\r\nCamp=1;1;1;Valor\r\n[LINEAS]\r\nCamp=1;0;1;UnidadMedida"),
                                   TfALMALFAR::ScriptTemporal(), TfALMALFAR::ScriptLTemporal())
                  .ajenos.size(),
              2);

    // The stock and the price are chosen to show their decimals on paper: 250 must print as 250,00
    // and 0.125 as 0,1250.
    Ejecutar(QStringLiteral("UPDATE ARTICULO SET DescripcionAmpliada = 'Tuerca hexagonal DIN 934', CodigoAlternativo = 'TM8-ALT', "
                            "CodigoEAN = '8412345000017', Ubicacion = 'P3-E2', StockMinimo = 250, PrecioStandard = 0.125 "
                            "WHERE Codigo = 'TUERCA-M8'"));
    Especificacion("TUERCA-M8", 2, "ACAB", "Acabado", "Zincado blanco");
    Especificacion("TUERCA-M8", 1, "PASO", "Paso de rosca", "1,25 mm");
    FichasDesdeArticulo = FichasHastaArticulo = QStringLiteral("TUERCA-M8");
    TfALMALFAR &f = Abrir();
    EXPECT_EQ(f.EditFormatoImpreso->KeyValue().toString(), QStringLiteral("FICHART"));
    f.ImpresoraIncondicional = QStringLiteral("PDF:") + ArchivoPDF();
    f.VisualizacionPrevia->SetChecked(false);
    f.pbListarClick(f.pbListar);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    ASSERT_TRUE(QFile::exists(ArchivoPDF()));
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), QStringLiteral("-layout"), ArchivoPDF(),
                                          QStringLiteral("-")});
    p.waitForFinished();
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    for (const char *esperado : {"FICHA DE ARTÍCULO", "TUERCA-M8", "Tuerca M8", "Tuerca hexagonal DIN 934", "UD", "TM8-ALT",
                                 "8412345000017", "P3-E2", "250,00", "0,1250", "ESPECIFICACIONES TÉCNICAS", "PASO",
                                 "Paso de rosca", "1,25 mm", "ACAB", "Acabado", "Zincado blanco"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << '\n' << texto.toStdString();
    // The technical data in their line order; no other article's.
    EXPECT_LT(texto.indexOf(QStringLiteral("PASO")), texto.indexOf(QStringLiteral("ACAB")));
    for (const char *ajeno : {"TORNILLO-M8", "LONG", "O'BRIEN"})
        EXPECT_FALSE(texto.contains(QString::fromUtf8(ajeno))) << ajeno;
    // The printed sheet beside the pictures of the forms, when they are kept.
    if (const QString carpeta = qEnvironmentVariable("KRM_CAPTURAS"); !carpeta.isEmpty()) {
        QDir().mkpath(carpeta);
        QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("70"),
                                                       QStringLiteral("-singlefile"), ArchivoPDF(),
                                                       carpeta + QStringLiteral("/ficha_articulo_de_fabrica_pdf")});
    }
}

} // namespace
