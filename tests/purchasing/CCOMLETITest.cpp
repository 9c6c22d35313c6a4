// The goods-receipt label listing: the copies of a label, the article limits compared by
// character codes, the rows of one range and of a stored list of ranges, the order by article,
// the alternative codes with their DataMatrix pictures, the sale price, the document
// responsibility and the inspection report, the checks of the selection, the presets, and
// whole runs into PDF files read back with pdfinfo, pdftotext and dmtxread.
#include "EntradasPrueba.h"

#include "purchasing/CCOMLETI.h"

#include "genew/dialogos/Genelimp.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/GenemoduHooks.h"
#include "genew/nucleo/GeneinicImpresosPorDefecto.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"
#include "platform/rtl/Crlf.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/SpeedButton.h"
#include "tests/support/CamposFormatoPrueba.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPalette>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>

#include <cmath>
#include <memory>

namespace {

// Runs a command-line tool to its end, waiting up to one minute, and returns its standard output
// read as UTF-8. A tool that cannot start yields an empty text, so the caller sees a failed
// comparison and no separate error.
QString EjecutarHerramientaEtiquetas(const QString &programa, const QStringList &argumentos, int *codigo = nullptr)
{
    QProcess p;
    p.start(programa, argumentos);
    p.waitForFinished(60000);
    if (codigo) *codigo = p.exitCode();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// A label: the article, the receipt and line, and the DataMatrix of the article code.
const char *const kFormatoEtiqueta = "[SISTEMA]\r\n[CABECERA]\r\nFont=Arial;10;Negro;\r\nText=5;5;0;ETIQUETA\r\n"
                             "Camp=5;12;50;CodigoArticulo\r\nCamp=5;20;20;NumeroRegistro\r\nCamp=30;20;20;LineaRegistro\r\n"
                             "Graf=60;8;95;43;Camp:Datamatrix\r\n";

// Fixture with two ways into the form. Generar fills the engine's table and stops there, so that
// Filas, Fila and Bytes can read single values; Listar presses the form's own button and so takes
// in the checks, the printing and the PDF file. Both work on the form that Abrir made last.
class Etiquetas : public ServiciosEntradas
{
protected:
    // The base's own tables have to stay in the list: SetUp fills receipt lines and articles as
    // well as the tables added here.
    QStringList TablasMas() const override
    {
        return ServiciosEntradas::TablasMas() + QStringList{QStringLiteral("IMPRESO"), QStringLiteral("PROVARTI"),
                                                            QStringLiteral("TARIFA"), QStringLiteral("INSPECC"),
                                                            QStringLiteral("RESPDOC"), QStringLiteral("OPERARIO"),
                                                            QStringLiteral("CTRLIMPR"), QStringLiteral("DOCUTRON")};
    }
    void SetUp() override
    {
        ServiciosEntradas::SetUp();
        // Returning from the base SetUp after a skip or a fatal failure does not end this one, and
        // everything below needs the database.
        if (IsSkipped() || HasFatalFailure()) return;
        // The stored list of ranges is kept beside the definition files: a copy of them in the
        // test's folder, so that the list starts empty and the project's folder stays as it is.
        pathAnterior = PathBaseDatosGeneral;
        const QString esquema = dir.filePath(QStringLiteral("esquema"));
        QDir().mkpath(esquema);
        // Copies plain files only, without subfolders. The definitions must be in place before the
        // path is switched to the copy.
        for (const QString &archivo : QDir(pathAnterior).entryList(QDir::Files))
            QFile::copy(QDir(pathAnterior).filePath(archivo), QDir(esquema).filePath(archivo));
        // A list of ranges lying in the project's folder would be copied along with the
        // definitions. The form would then open with the order by article ticked and print those
        // ranges.
        QFile::remove(QDir(esquema).filePath(QStringLiteral("ETIQRECE.TXT")));
        PathBaseDatosGeneral = esquema;
        // The list in memory is a global beside the stored one, so both have to be emptied for a
        // clean start.
        EtiquetasListaRangos.clear();
        // Plain looks: the palette's red is red.
        capacidadesAnteriores = CapacidadesAplicacion;
        CapacidadesAplicacion.remove(QStringLiteral("Coat"));
        CarpetaTemporal = dir.filePath(QStringLiteral("temporal"));
        QDir().mkpath(CarpetaTemporal);
        // The format prints the word ETIQUETA once per label, which lets a test count labels in
        // the PDF text. It goes through Entrecomillar because it becomes a literal inside the SQL.
        Ejecutar(QStringLiteral("INSERT INTO IMPRESO (Codigo, Descripcion, TipoDocumento, Formato, Instrucciones) VALUES ('ET1', "
                                "'Etiqueta', 'Etiqueta Recepcion', '100x70', ")
                 + Entrecomillar(QString::fromUtf8(kFormatoEtiqueta)) + u')');
        // The articles differ in what they lack: TORN has an alternative code and an EAN, ARAN an
        // alternative code only, and TUER neither.
        Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion, CodigoAlternativo, CodigoEAN) VALUES "
                                "('TORN', 'Tornillo M8', 'T-ALT', '8412345678905'), ('ARAN', 'Arandela', 'A-ALT', NULL), "
                                "('TUER', 'Tuerca', NULL, NULL)"));
        // Supplier 7, the one on every receipt line here, has a code of its own for TORN, which
        // must win over T-ALT.
        Ejecutar(QStringLiteral("INSERT INTO PROVARTI (CodigoProveedor, CodigoArticulo, CodigoAlternativo) VALUES (7, 'TORN', "
                                "'PROV-T8')"));
        Linea(1, 1, "TORN", 12, 3);
        Linea(1, 2, "ARAN", 5, 0);
        Linea(2, 1, "ARAN", 2, 0);
        Linea(2, 2, "TUER", 1, 0);
        dialogos.clear();
    }

    void TearDown() override
    {
        // A QPointer is null once its form has gone and deleting null does nothing, so this also
        // works after a test in which the form closed itself.
        delete forma.data();
        motor.reset();
        EtiquetasListaRangos.clear();
        // The saved path is still empty if SetUp stopped early. The global was not changed in that
        // case, and writing the empty text would lose it.
        if (!pathAnterior.isEmpty()) PathBaseDatosGeneral = pathAnterior;
        CapacidadesAplicacion = capacidadesAnteriores;
        // A test's hook captures that test's local variables by reference, so it must not survive
        // into the next test.
        HooksGenemodu().mantenimientoLista = nullptr;
        ServiciosEntradas::TearDown();
    }

    void Linea(int registro, int linea, const char *articulo, double cantidad, double cantidad2)
    {
        Ejecutar(QStringLiteral("INSERT INTO LENTRADA (NumeroRegistro, Linea, CodigoProveedor, CodigoArticulo, Descripcion, "
                                "Cantidad, Cantidad2, Precio, Importe) VALUES (%1, %2, 7, '%3', 'Línea %1/%2', %4, %5, 1, %4)")
                     .arg(registro)
                     .arg(linea)
                     .arg(QLatin1String(articulo))
                     .arg(cantidad)
                     .arg(cantidad2));
    }

    // Replaces the current form, so a reference returned by an earlier call is dangling from here
    // on. Read what is needed from the old form before calling this again.
    TfCCOMLETI &Abrir()
    {
        delete forma.data();
        forma = new TfCCOMLETI(QCoreApplication::instance());
        // Unticked so that the button goes on to the PDF file instead of a preview.
        forma->VisualizacionPrevia->SetChecked(false);
        // Clears what was logged up to the end of opening, so that dialogos afterwards holds only
        // what the test itself causes.
        dialogos.clear();
        return *forma;
    }

    // The rows the form writes for the engine.
    TfGENELIMP &Generar()
    {
        // The old engine is destroyed before the new one is built; the assignment alone would have
        // two alive for a moment. References to the earlier engine or its tables end here.
        motor.reset();
        motor = std::make_unique<TfGENELIMP>();
        // The table takes its columns and index from the form's own script, so the test reads the
        // same layout that the form writes to.
        EXPECT_TRUE(nucleo->CreacionTablaOK(motor->Temporal, TfCCOMLETI::ScriptTemporal(), -1));
        // Goes past the button, so neither the checks of the selection nor the printing run. A
        // form must have been opened first.
        forma->GenerarEtiquetas(*motor);
        return *motor;
    }

    // Each row's columns joined by "|", rows in the table's order.
    QStringList Filas(const char *columnas)
    {
        QStringList filas;
        TKRMTable *t = motor->Temporal;
        // Walks the table in its index order, so the comparisons check the order of the rows as
        // well as their contents.
        for (t->First(); !t->Eof(); t->Next()) {
            QStringList valores;
            for (const QString &c : QString::fromLatin1(columnas).split(u';')) valores << t->FieldByName(c)->AsString();
            filas << valores.join(u'|');
        }
        return filas;
    }

    // Gives the first row with that receipt and line. A missing row returns a text of its own and
    // not an empty one, so expecting an empty value also proves that the row exists.
    QString Fila(int registro, int linea, const char *columna)
    {
        TKRMTable *t = motor->Temporal;
        for (t->First(); !t->Eof(); t->Next())
            if (t->FieldByName(QStringLiteral("NumeroRegistro"))->AsInteger() == registro
                && t->FieldByName(QStringLiteral("Linea"))->AsInteger() == linea)
                return t->FieldByName(QString::fromLatin1(columna))->AsString();
        return QStringLiteral("<sin fila>");
    }

    // A missing row and an empty picture both give an empty array, so a test that expects no
    // picture has to establish by other means that the row is there.
    QByteArray Bytes(int registro, int linea, const char *columna)
    {
        TKRMTable *t = motor->Temporal;
        for (t->First(); !t->Eof(); t->Next())
            if (t->FieldByName(QStringLiteral("NumeroRegistro"))->AsInteger() == registro
                && t->FieldByName(QStringLiteral("Linea"))->AsInteger() == linea)
                return t->FieldByName(QString::fromLatin1(columna))->AsBytes();
        return {};
    }

    // Empties the stored list and then adds the lines one by one. Each line holds seven fields
    // between bars: receipt from and to, line from and to, article from and to, and copies. The
    // form reads the list when it opens, so this has to come before Abrir.
    void Rangos(const QStringList &lineas)
    {
        ModuloDatos->GestionSeleccionRangos(QStringLiteral("Etiqueta Recepcion"), QStringLiteral("Inicializar"), QString());
        for (const QString &l : lineas)
            ModuloDatos->GestionSeleccionRangos(QStringLiteral("Etiqueta Recepcion"), QStringLiteral("Agregar"), l);
    }

    // Lists into the PDF file; its page count.
    int Listar(TfCCOMLETI &f)
    {
        // Removing the file of an earlier run makes its existence afterwards a proof that this run
        // wrote it.
        QFile::remove(ArchivoPDF());
        f.ImpresoraIncondicional = QStringLiteral("PDF:") + ArchivoPDF();
        f.pbListarClick(f.pbListar);
        // A refused or empty listing leaves no file, and 0 pages is how the tests recognise it.
        if (!QFile::exists(ArchivoPDF())) return 0;
        const QString info = EjecutarHerramientaEtiquetas(QStringLiteral("pdfinfo"), {ArchivoPDF()});
        // If pdfinfo gives no page count the capture is empty and the result is 0 as well, so a
        // missing tool shows up as a wrong count.
        return QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info).captured(1).toInt();
    }

    // The "-" sends the text to standard output, and -layout keeps fields of one printed line on
    // one line of text.
    QString TextoPDF()
    {
        return EjecutarHerramientaEtiquetas(QStringLiteral("pdftotext"),
                                {QStringLiteral("-enc"), QStringLiteral("UTF-8"), QStringLiteral("-layout"), ArchivoPDF(), QStringLiteral("-")});
    }

    // The DataMatrix symbols found on the first page of the PDF file (the search stops after
    // the number of symbols expected), one per line.
    QString DataMatrixPDF(int Simbolos)
    {
        // With -singlefile the picture is named just pagina.png, without a page number. It stays
        // in the test's folder, and the test of the shipped format copies it from there.
        const QString base = dir.filePath(QStringLiteral("pagina"));
        EjecutarHerramientaEtiquetas(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("200"), QStringLiteral("-f"), QStringLiteral("1"),
                                                      QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-singlefile"),
                                                      QStringLiteral("-png"), ArchivoPDF(), base});
        // Simbolos should be the number really on the page: a larger one keeps the search going
        // until its limit of 30000 milliseconds, a smaller one may stop before the wanted symbol
        // is found.
        return EjecutarHerramientaEtiquetas(QStringLiteral("dmtxread"), {QStringLiteral("-n"), QStringLiteral("-N"), QString::number(Simbolos), QStringLiteral("-m"),
                                                                 QStringLiteral("30000"), base + QStringLiteral(".png")});
    }

    QString ArchivoPDF() const { return dir.filePath(QStringLiteral("etiquetas.pdf")); }

    // A QPointer because the form can delete itself when it closes; the test of closing reads from
    // it whether the form is still alive.
    QPointer<TfCCOMLETI> forma;
    std::unique_ptr<TfGENELIMP> motor;
    // The values of two globals from before the test, put back in TearDown.
    QString pathAnterior, capacidadesAnteriores;
};

// "Por Cantidad Unitaria" takes the second quantity as it stands and does not divide: 36 with 3
// gives 3 labels, not 12. Whatever yields no usable count, such as "abc", an empty text, a
// thousand million or NaN, falls back to one label.
TEST(EtiquetasRecepcion, CopiesOfALine)
{
    const struct
    {
        const char *copias;
        double cantidad, cantidad2;
        int esperadas;
    } casos[] = {
        {"Por Cantidad", 12, 3, 12},
        {"Por Cantidad", 2.5, 0, 3},            // a whole number, half away from zero
        {"Por Cantidad Unitaria", 36, 3, 3},    // the quantity in the alternative unit
        {"Por Cantidad Unitaria", 5, 0, 5},     // without one, the received quantity
        {"4", 12, 3, 4},                        // a typed number whatever the quantity
        {"abc", 12, 3, 1},                      // nothing countable: one label
        {"", 12, 3, 1},
        {"Por Cantidad", 1e9, 0, 1},            // too many for a label row's count
        {"Por Cantidad", NAN, 0, 1},
    };
    for (const auto &c : casos)
        EXPECT_EQ(TfCCOMLETI::CopiasLinea(QString::fromLatin1(c.copias), c.cantidad, c.cantidad2), c.esperadas)
            << c.copias << ' ' << c.cantidad << ' ' << c.cantidad2;
}

// Both limits belong to the range and the comparison goes character by character. "10" lies below
// "9" because '1' comes before '9', and "TORN1" lies above "TORN" because it goes on after an
// equal beginning. An empty lower limit lets every code here through, while upper limits made of z
// admit upper case as well as lower case.
TEST(EtiquetasRecepcion, ArticleLimitsCompareCharacterCodes)
{
    const struct
    {
        const char *codigo, *desde, *hasta;
        bool dentro;
    } casos[] = {
        {"TORN", "", "zzzzzzzzzzzzzzzzzzzzzzzzzzzzzz", true},
        {"TORN", "TORN", "TORN", true},   // both limits included
        {"TORN1", "TORN", "TORN", false}, // longer than the upper limit
        {"torn", "A", "ZZZ", false},      // lower case comes after upper case
        {"TORN", "a", "zzz", false},
        {"10", "9", "99", false},         // codes are texts: "10" < "9"
        {"", "", "Z", true},
        {"O'NEIL", "' OR 1=1 --", "Z", true}, // quotes are characters like any other
    };
    for (const auto &c : casos)
        EXPECT_EQ(TfCCOMLETI::ArticuloEnRango(QString::fromLatin1(c.codigo), QString::fromLatin1(c.desde), QString::fromLatin1(c.hasta)),
                  c.dentro)
            << c.codigo << ' ' << c.desde << ' ' << c.hasta;
}

TEST_F(Etiquetas, FormDefaultsAndTheStoredListTickTheOrderByArticle)
{
    // Tariff 3 appears twice and before tariff 1, so the list "1", "3" shows that the numbers are
    // offered once each and sorted.
    Ejecutar(QStringLiteral("INSERT INTO TARIFA (CodigoArticulo, NumeroTarifa, Precio) VALUES ('TORN', 3, 1.5), ('ARAN', 1, 0.2), "
                            "('TUER', 3, 0.7)"));
    TfCCOMLETI &f = Abrir();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Listado de Etiquetas de Registros de Entrada"));
    EXPECT_EQ(f.EditFormatoImpreso->KeyValue().toString(), QStringLiteral("ET1"));
    // The upper article limit opens as thirty z, which lies above codes in digits and capitals, so
    // the default range takes in all the articles set up here.
    EXPECT_EQ(f.DesdeRegistro->Text() + u'|' + f.HastaRegistro->Text() + u'|' + f.DesdeLinea->Text() + u'|' + f.HastaLinea->Text()
                  + u'|' + f.DesdeArticulo->Text() + u'|' + f.HastaArticulo->Text(),
              QStringLiteral("0|999999999|0|9999||") + QString(30, u'z'));
    EXPECT_EQ(f.NumeroCopias->Text(), QStringLiteral("1"));
    EXPECT_EQ(f.NumeroCopias->Items(), (QStringList{QStringLiteral("1"), QStringLiteral("Por Cantidad"), QStringLiteral("Por Cantidad Unitaria")}));
    EXPECT_EQ(f.NumeroTarifa->Items(), (QStringList{QStringLiteral("1"), QStringLiteral("3")}));
    EXPECT_EQ(f.NumeroTarifa->Text(), QStringLiteral("1"));
    EXPECT_FALSE(f.ClasificadoPorArticulo->Checked());
    // Taken while no list is stored, and before the next Abrir deletes this form.
    const QColor normal = f.pbSeleccionar_PorRangos->palette().color(QPalette::ButtonText);
    // A stored list: the order by article is ticked and the range button warns.
    Rangos({QStringLiteral("1|1|0|9999||zzz|")});
    TfCCOMLETI &g = Abrir();
    EXPECT_TRUE(g.ClasificadoPorArticulo->Checked());
    // Opening the form is what loads the stored list into the global. Each range ends with a line
    // break there, the last one too.
    EXPECT_EQ(EtiquetasListaRangos, QStringLiteral("1|1|0|9999||zzz|") + kCRLF);
    EXPECT_EQ(g.pbSeleccionar_PorRangos->palette().color(QPalette::ButtonText), QColor(Qt::red));
    EXPECT_NE(normal, QColor(Qt::red));
}

TEST_F(Etiquetas, PresetsApplyOnceAndAreEmptied)
{
    EtiquetasDesdeRegistro = QStringLiteral("2");
    EtiquetasHastaRegistro = QStringLiteral("2");
    EtiquetasDesdeLinea = QStringLiteral("2");
    EtiquetasHastaLinea = QStringLiteral("2");
    EtiquetasDesdeArticulo = QStringLiteral("TUER");
    EtiquetasHastaArticulo = QStringLiteral("TUER");
    TfCCOMLETI &f = Abrir();
    EXPECT_EQ(f.DesdeRegistro->Text() + u'|' + f.HastaRegistro->Text() + u'|' + f.DesdeLinea->Text() + u'|' + f.HastaLinea->Text()
                  + u'|' + f.DesdeArticulo->Text() + u'|' + f.HastaArticulo->Text(),
              QStringLiteral("2|2|2|2|TUER|TUER"));
    for (const QString *p : {&EtiquetasDesdeRegistro, &EtiquetasHastaRegistro, &EtiquetasDesdeLinea, &EtiquetasHastaLinea,
                             &EtiquetasDesdeArticulo, &EtiquetasHastaArticulo})
        EXPECT_TRUE(p->isEmpty());
    // Shows that the presets work as a real selection and are not just displayed in the boxes.
    Generar();
    EXPECT_EQ(Filas("NumeroRegistro;Linea;CodigoArticulo"), QStringList{QStringLiteral("2|2|TUER")});
    // The next form opens with its own defaults.
    EXPECT_EQ(Abrir().DesdeRegistro->Text(), QStringLiteral("0"));
}

TEST_F(Etiquetas, RowsOfOneRangeWithCopiesCodesAndPrice)
{
    Ejecutar(QStringLiteral("INSERT INTO TARIFA (CodigoArticulo, NumeroTarifa, Precio) VALUES ('TORN', 3, 1.5), ('ARAN', 1, 0.2)"));
    TfCCOMLETI &f = Abrir();
    // Index 1 is tariff 3 because the list is "1", "3". ARAN has a price only in tariff 1, so its
    // label gets 0 rather than the price of another tariff.
    f.NumeroTarifa->SetItemIndex(1); // tariff 3: the washer has no price in it
    f.NumeroCopias->SetText(QStringLiteral("Por Cantidad"));
    // The lower limit stays at 0, so this leaves the two lines of receipt 1.
    f.HastaRegistro->SetText(QStringLiteral("1"));
    Generar();
    // Without the order by article the column Prefijo holds the same literal word in every row,
    // which leaves the order to receipt and line. With "Por Cantidad" the copies equal the
    // quantities, 12 and 5.
    EXPECT_EQ(Filas("Prefijo;NumeroRegistro;Linea;LineaRegistro;NumeroCopias;CodigoArticulo;Descripcion;CodigoEAN;Cantidad;"
                    "CodigoProveedor;PrecioVenta"),
              (QStringList{QStringLiteral("Prefijo|1|1|1|12|TORN|Línea 1/1|8412345678905|12|7|1,5"),
                           QStringLiteral("Prefijo|1|2|2|5|ARAN|Línea 1/2||5|7|0")}));
    // The supplier's code first, else the article's own; each with its DataMatrix picture.
    EXPECT_EQ(Fila(1, 1, "CodigoAlternativo"), QStringLiteral("PROV-T8"));
    EXPECT_EQ(Fila(1, 2, "CodigoAlternativo"), QStringLiteral("A-ALT"));
    for (const auto &[linea, columna] : {std::pair{1, "Datamatrix"}, {1, "DatamatrixAlt"}, {2, "Datamatrix"}, {2, "DatamatrixAlt"}}) {
        const QByteArray bmp = Bytes(1, linea, columna);
        // A BMP file starts with the letters BM. The next check decodes the whole picture, so a
        // right signature with broken contents would still fail.
        EXPECT_TRUE(bmp.startsWith("BM")) << linea << ' ' << columna;
        EXPECT_FALSE(QImage::fromData(bmp, "BMP").isNull()) << linea << ' ' << columna;
    }
    // Comparing whole pictures shows which text was encoded: here the article code, and in the
    // next check the supplier's code and not the article's own T-ALT.
    EXPECT_EQ(Bytes(1, 1, "Datamatrix"), TfCCOMLETI::DataMatrixBMP(QStringLiteral("TORN")));
    EXPECT_EQ(Bytes(1, 1, "DatamatrixAlt"), TfCCOMLETI::DataMatrixBMP(QStringLiteral("PROV-T8")));
    // "Por Cantidad Unitaria": the quantity in the alternative unit.
    f.NumeroCopias->SetText(QStringLiteral("Por Cantidad Unitaria"));
    // The same form writes again into a new engine. TORN now takes its second quantity, 3, while
    // ARAN has none and keeps its quantity, 5.
    Generar();
    EXPECT_EQ(Filas("NumeroRegistro;Linea;NumeroCopias"), (QStringList{QStringLiteral("1|1|3"), QStringLiteral("1|2|5")}));
}

TEST_F(Etiquetas, NeitherAlternativeCodeNorTariffLeavesThemEmpty)
{
    // An article without codes, and one missing from the article master.
    Linea(3, 1, "FANTASMA", 2, 0);
    TfCCOMLETI &f = Abrir();
    // With no tariff stored the box has nothing to offer, and the price in the rows below comes
    // out as 0.
    EXPECT_TRUE(f.NumeroTarifa->Items().isEmpty());
    // By character codes F leaves out ARAN but lets in FANTASMA, which begins with F and goes on.
    // TORN would fit as well, but its line belongs to receipt 1, below the limit set next.
    f.DesdeArticulo->SetText(QStringLiteral("F"));
    f.HastaArticulo->SetText(QStringLiteral("TUER"));
    f.DesdeRegistro->SetText(QStringLiteral("2"));
    f.DesdeLinea->SetText(QStringLiteral("1"));
    Generar();
    // Both rows are present although FANTASMA has no article record: the label comes from the
    // receipt line, and only the looked-up columns stay empty.
    EXPECT_EQ(Filas("NumeroRegistro;Linea;CodigoEAN;CodigoAlternativo;PrecioVenta;NumeroCopias"),
              (QStringList{QStringLiteral("2|2|||0|1"), QStringLiteral("3|1|||0|1")}));
    for (const int registro : {2, 3}) {
        const int linea = registro == 2 ? 2 : 1;
        // The main picture needs just the article code of the line, so it exists even for the
        // unknown article. Without an alternative code there is no second picture.
        EXPECT_FALSE(Bytes(registro, linea, "Datamatrix").isEmpty()) << registro;
        EXPECT_TRUE(Bytes(registro, linea, "DatamatrixAlt").isEmpty()) << registro;
    }
}

TEST_F(Etiquetas, LineAndArticleLimitsAndTheOrderByArticle)
{
    // The lower-case code tells apart two comparisons: the limits go by character codes, whereas
    // the table's index sorts "torn" beside "TORN" and before "TUER".
    Linea(2, 3, "torn", 1, 0);
    const struct
    {
        const char *desdeLinea, *hastaLinea, *desdeArticulo, *hastaArticulo;
        // When set, Prefijo carries the article code and so leads the order; otherwise it is the
        // same word in every row.
        bool porArticulo;
        QStringList esperadas;
    } casos[] = {
        {"0", "9999", "", "zzz", false, {"Prefijo|1|1", "Prefijo|1|2", "Prefijo|2|1", "Prefijo|2|2", "Prefijo|2|3"}},
        // The article first, in the order of the table's index, then receipt and line.
        {"0", "9999", "", "zzz", true, {"ARAN|1|2", "ARAN|2|1", "TORN|1|1", "torn|2|3", "TUER|2|2"}},
        {"2", "2", "", "zzz", false, {"Prefijo|1|2", "Prefijo|2|2"}},
        {"0", "9999", "A", "TORN", false, {"Prefijo|1|1", "Prefijo|1|2", "Prefijo|2|1"}},
        {"0", "9999", "TORN", "ZZZ", false, {"Prefijo|1|1", "Prefijo|2|2"}}, // "torn" lies after "ZZZ"
    };
    // Each case opens a new form, so the limits and the tick of one case cannot carry over to the
    // next.
    for (const auto &c : casos) {
        TfCCOMLETI &f = Abrir();
        f.DesdeLinea->SetText(QString::fromLatin1(c.desdeLinea));
        f.HastaLinea->SetText(QString::fromLatin1(c.hastaLinea));
        f.DesdeArticulo->SetText(QString::fromLatin1(c.desdeArticulo));
        f.HastaArticulo->SetText(QString::fromLatin1(c.hastaArticulo));
        f.ClasificadoPorArticulo->SetChecked(c.porArticulo);
        Generar();
        EXPECT_EQ(Filas("Prefijo;NumeroRegistro;Linea"), c.esperadas) << c.desdeLinea << ' ' << c.desdeArticulo << ' ' << c.porArticulo;
    }
}

TEST_F(Etiquetas, StoredListPrintsEveryRangeWithItsOwnOrTheFormsCopies)
{
    // The seventh field holds the copies of a range. The first range has 2, the second leaves the
    // field empty and the third holds "abc", so both of those fall back to the form's choice.
    Rangos({QStringLiteral("1|1|1|1||zzz|2"), QStringLiteral("2|2|0|9999|TUER|TUER|"), QStringLiteral("2|2|1|1||zzz|abc"),
            QStringLiteral("x|2|0|9999||zzz|5"), QStringLiteral("1|2|0|9999|||")});
    TfCCOMLETI &f = Abrir();
    f.NumeroCopias->SetText(QStringLiteral("Por Cantidad"));
    // Opening with a stored list ticks this box. It is cleared so that the rows come out by
    // receipt and line.
    f.ClasificadoPorArticulo->SetChecked(false);
    Generar();
    // Range 1 its own 2 copies; range 2 and 3 the form's "Por Cantidad"; range 4 has no valid
    // receipt limit and range 5 an empty upper article limit: they label nothing.
    EXPECT_EQ(Filas("NumeroRegistro;Linea;CodigoArticulo;NumeroCopias"),
              (QStringList{QStringLiteral("1|1|TORN|2"), QStringLiteral("2|1|ARAN|2"), QStringLiteral("2|2|TUER|1")}));
}

TEST_F(Etiquetas, ResponsibilityInspectionAndALongInvoiceNumber)
{
    Ejecutar(QStringLiteral("INSERT INTO OPERARIO (Codigo, Nombre) VALUES (3, 'Ana Pérez'), (4, 'Luis Gómez')"));
    // ClaveTabla is the receipt number as text, so the entry belongs to the receipt and not to one
    // of its lines.
    Ejecutar(QStringLiteral("INSERT INTO RESPDOC (NombreTabla, ClaveTabla, RealizadoPor, FechaRealizacion, AprobadoPor) VALUES "
                            "('ENTRADA', '1', 3, '2026-03-15', 4)"));
    Ejecutar(QStringLiteral("INSERT INTO INSPECC (NumeroInforme, NumeroDocumento) VALUES (71, '1'), (70, '1'), (80, '2/2')"));
    // Sixty characters with a distinct ending, so a column too short for them would lose the "-9"
    // and fail the comparison.
    const QString factura = QString(58, u'F') + QStringLiteral("-9");
    Ejecutar(QStringLiteral("UPDATE LENTRADA SET NumeroFactura = '%1' WHERE NumeroRegistro = 1 AND Linea = 1").arg(factura));
    Abrir();
    Generar();
    EXPECT_EQ(Fila(1, 1, "NombreRealizadoPor") + u'|' + Fila(1, 1, "NombreAprobadoPor") + u'|' + Fila(1, 1, "RealizadoPor"),
              QStringLiteral("Ana Pérez|Luis Gómez|3"));
    // Only the beginning is compared, which leaves open whether a time follows the date.
    EXPECT_TRUE(Fila(1, 1, "FechaRealizacion").startsWith(QStringLiteral("15/03/2026"))) << Fila(1, 1, "FechaRealizacion").toStdString();
    // The receipt's report (the lowest), else the line's.
    EXPECT_EQ(Fila(1, 2, "NumeroInformeInspeccion"), QStringLiteral("70"));
    EXPECT_EQ(Fila(2, 2, "NumeroInformeInspeccion"), QStringLiteral("80"));
    EXPECT_EQ(Fila(2, 1, "NumeroInformeInspeccion"), QStringLiteral("0"));
    // The empty text means two things here: the row was written, and receipt 2 without a
    // responsibility entry did not keep the names of receipt 1.
    EXPECT_EQ(Fila(2, 1, "NombreRealizadoPor"), QString());
    EXPECT_EQ(Fila(1, 1, "NumeroFactura"), factura);
}

TEST_F(Etiquetas, WrongSelectionWarnsAndPrintsNothing)
{
    const struct
    {
        // control is the object name of the box to spoil. The second text for the copies differs
        // from a valid choice only in its small c, so those words are matched with their case.
        const char *control, *valor, *mensaje;
    } casos[] = {
        {"DesdeRegistro", "abc", "A|¡El valor de Desde Registro es incorrecto! Repita por favor."},
        {"HastaRegistro", "1;DELETE", "A|¡El valor de Hasta Registro es incorrecto! Repita por favor."},
        {"DesdeLinea", "", "A|¡El valor de Desde Línea es incorrecto! Repita por favor."},
        {"HastaLinea", "9x", "A|¡El valor de Hasta Línea es incorrecto! Repita por favor."},
        {"NumeroCopias", "abc", "A|¡El valor de Numero Copias es incorrecto! Repita por favor."},
        {"NumeroCopias", "Por cantidad", "A|¡El valor de Numero Copias es incorrecto! Repita por favor."},
    };
    for (const auto &c : casos) {
        TfCCOMLETI &f = Abrir();
        QObject *control = f.findChild<QObject *>(QString::fromLatin1(c.control));
        // Fatal because the lines below use the pointer; a renamed control would otherwise end in
        // a crash instead of a message.
        ASSERT_TRUE(control) << c.control;
        // The copies are in a combo box and the other limits in edit boxes, hence the two casts.
        if (auto *e = qobject_cast<TEdit *>(control)) e->SetText(QString::fromLatin1(c.valor));
        else qobject_cast<TComboBox *>(control)->SetText(QString::fromLatin1(c.valor));
        EXPECT_EQ(Listar(f), 0) << c.control;
        // One box is wrong per form, so exactly one message is expected. Abrir has cleared the
        // list before the button is pressed.
        EXPECT_EQ(dialogos, QStringList{QString::fromUtf8(c.mensaje)}) << c.control;
        EXPECT_FALSE(f.Listando);
    }
    // Without any format of labels.
    Ejecutar(QStringLiteral("DELETE FROM IMPRESO"));
    // Opened after the deletion, so that the box of formats has nothing to select.
    TfCCOMLETI &f = Abrir();
    EXPECT_EQ(Listar(f), 0);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡Debe definir el Formato del Impreso")});
}

TEST_F(Etiquetas, WhileListingNothingElseStartsAndTheFormStays)
{
    TfCCOMLETI &f = Abrir();
    // Set by hand to imitate a run in progress. The button must then do nothing, which Listar
    // reports as 0 pages because no file appears.
    f.Listando = true;
    EXPECT_EQ(Listar(f), 0);
    f.Close();
    // Closing frees the form through a deferred deletion. No event loop runs in the test, so the
    // pending deletions are delivered here explicitly; without this the form would look alive in
    // either case.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Fatal because f refers to this form and is used again right below.
    ASSERT_FALSE(forma.isNull());
    f.Listando = false;
    f.Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(forma.isNull());
}

TEST_F(Etiquetas, EachLabelRowPrintsWithItsCopies)
{
    // A PDF file holds each document once; the count of labels travels in the row.
    TfCCOMLETI &f = Abrir();
    f.NumeroCopias->SetText(QStringLiteral("Por Cantidad"));
    f.HastaRegistro->SetText(QStringLiteral("1"));
    // Two pages for two rows, although the copies add up to 17 labels (12 and 5).
    EXPECT_EQ(Listar(f), 2);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    const QString texto = TextoPDF();
    EXPECT_EQ(texto.count(QStringLiteral("ETIQUETA")), 2) << texto.toStdString();
    for (const char *t : {"TORN", "ARAN"}) EXPECT_TRUE(texto.contains(QLatin1String(t))) << t;
    // Reads the counts from the rows themselves, since the PDF file cannot show them.
    Generar();
    EXPECT_EQ(Filas("CodigoArticulo;NumeroCopias"), (QStringList{QStringLiteral("TORN|12"), QStringLiteral("ARAN|5")}));
}

TEST_F(Etiquetas, PrintedDataMatrixDecodesToTheArticleCode)
{
    TfCCOMLETI &f = Abrir();
    // Equal limits leave the single TORN line, hence one page with one symbol on it.
    f.DesdeArticulo->SetText(QStringLiteral("TORN"));
    f.HastaArticulo->SetText(QStringLiteral("TORN"));
    ASSERT_EQ(Listar(f), 1);
    // The whole way is tested: picture in the row, printed page, page turned into an image, symbol
    // decoded. Trimming removes the line break that the reader adds.
    EXPECT_EQ(DataMatrixPDF(1).trimmed(), QStringLiteral("TORN"));
}

TEST_F(Etiquetas, RangeButtonEditsTheStoredList)
{
    QString parametros, datos;
    // Takes the place of the list editor: it receives the description of the fields and the
    // current list, and what it returns becomes the new list. The variables it captures belong to
    // this test.
    HooksGenemodu().mantenimientoLista = [&](const QString &p, const QString &d) {
        parametros = p;
        datos = d;
        return QStringLiteral("1|2|0|9999||zzz|3") + kCRLF;
    };
    // Stored before the form opens, so that the editor has a list to start from and the order by
    // article is ticked.
    Rangos({QStringLiteral("1|1|0|9999|||")});
    TfCCOMLETI &f = Abrir();
    f.pbSeleccionar_PorRangosClick(f.pbSeleccionar_PorRangos);
    // The fields are described in the order in which a stored range holds them, so changing one
    // without the other would put values under the wrong field.
    EXPECT_EQ(parametros, QStringLiteral("Titulo=Seleccion de Rangos de Etiquetas de Recepción\r\nNumeroCampos=7\r\nFormato=0,0,540,0\r\n"
                                         "DefinicionCampos=DesdeRegistro,ftInteger,0;HastaRegistro,ftInteger,0;DesdeLinea,ftInteger,0;"
                                         "HastaLinea,ftInteger,0;DesdeArticulo,ftString,30;HastaArticulo,ftString,30;"
                                         "NumeroCopias,ftInteger,0;\r\n"));
    // The editor gets the list without the final line break that the global and the stored text
    // carry.
    EXPECT_EQ(datos, QStringLiteral("1|1|0|9999|||"));
    EXPECT_EQ(EtiquetasListaRangos, QStringLiteral("1|2|0|9999||zzz|3") + kCRLF);
    // The edited list must reach both places: the global that this form prints from, and the
    // stored list that a later form reads.
    EXPECT_EQ(ModuloDatos->GestionSeleccionRangos(QStringLiteral("Etiqueta Recepcion"), QStringLiteral("Leer"), QString()),
              QStringLiteral("1|2|0|9999||zzz|3") + kCRLF);
    // A stored list orders the labels by article.
    Generar();
    // The order is ARAN, ARAN, TORN, TUER, with receipt and line deciding between the two ARAN
    // rows. The range's own 3 copies apply to each row.
    EXPECT_EQ(Filas("NumeroRegistro;Linea;NumeroCopias"),
              (QStringList{QStringLiteral("1|2|3"), QStringLiteral("2|1|3"), QStringLiteral("1|1|3"), QStringLiteral("2|2|3")}));
    // Emptied in the editor: the button loses its warning colour.
    EXPECT_EQ(f.pbSeleccionar_PorRangos->palette().color(QPalette::ButtonText), QColor(Qt::red));
    // An empty answer from the editor is taken as an emptied list and not as a cancelled edit: the
    // earlier range disappears.
    HooksGenemodu().mantenimientoLista = [](const QString &, const QString &) { return QString(); };
    f.pbSeleccionar_PorRangosClick(f.pbSeleccionar_PorRangos);
    EXPECT_TRUE(EtiquetasListaRangos.isEmpty());
    EXPECT_NE(f.pbSeleccionar_PorRangos->palette().color(QPalette::ButtonText), QColor(Qt::red));
}

TEST_F(Etiquetas, ShippedFormatNamesTheListingsColumnsAndPrintsBothCodes)
{
    // Removes the fixture's own format first, so that the formats created next are the only ones
    // and the form has to select the shipped one.
    Ejecutar(QStringLiteral("DELETE FROM IMPRESO"));
    CrearImpresosPorDefecto(*nucleo);
    const QString formato = Valor(QStringLiteral("SELECT Instrucciones FROM IMPRESO WHERE TipoDocumento = 'Etiqueta Recepcion'"));
    // Every field the format prints or draws is a column of the listing's table.
    const CamposFormato revision = RevisarCamposFormato(formato, TfCCOMLETI::ScriptTemporal(), QString());
    EXPECT_TRUE(revision.ajenos.isEmpty()) << revision.ajenos.join(u'\n').toStdString();
    // A format that was missing or could not be read would have no foreign fields either and pass
    // the check above, so a minimum number of fields is required as well.
    EXPECT_GT(revision.campos, 15);
    Ejecutar(QStringLiteral("INSERT INTO OPERARIO (Codigo, Nombre) VALUES (3, 'Ana Pérez')"));
    Ejecutar(QStringLiteral("INSERT INTO RESPDOC (NombreTabla, ClaveTabla, RealizadoPor) VALUES ('ENTRADA', '1', 3)"));
    TfCCOMLETI &f = Abrir();
    EXPECT_EQ(f.EditFormatoImpreso->KeyValue().toString(), QStringLiteral("ETIRECE"));
    f.HastaRegistro->SetText(QStringLiteral("1"));
    f.HastaLinea->SetText(QStringLiteral("1"));
    ASSERT_EQ(Listar(f), 1);
    const QString texto = TextoPDF();
    // The quantity 12 is printed with two decimals here, unlike the plain 12 that the rows hold.
    // The texts have accents and are therefore read as UTF-8.
    for (const char *t : {"Registro:", "TORN", "Línea 1/1", "12,00", "8412345678905", "PROV-T8", "Ana Pérez"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << '\n' << texto.toStdString();
    // The reader may find the two symbols in either order, so the checks ask whether each is
    // contained and not where.
    const QStringList simbolos = DataMatrixPDF(2).split(u'\n', Qt::SkipEmptyParts);
    EXPECT_TRUE(simbolos.contains(QStringLiteral("TORN"))) << simbolos.join(u',').toStdString();
    EXPECT_TRUE(simbolos.contains(QStringLiteral("PROV-T8"))) << simbolos.join(u',').toStdString();
    // The form as the user sees it, with a stored list waiting.
    Ejecutar(QStringLiteral("INSERT INTO TARIFA (CodigoArticulo, NumeroTarifa, Precio) VALUES ('TORN', 1, 1.5)"));
    Rangos({QStringLiteral("1|1|0|9999|||")});
    TfCCOMLETI &g = Abrir();
    EXPECT_FALSE(g.grab().isNull());
    // The pictures are kept only when this variable names a folder; an ordinary run leaves nothing
    // behind outside the test's folder.
    if (const QString capturas = qEnvironmentVariable("KRM_CAPTURAS"); !capturas.isEmpty())
    {
        EXPECT_TRUE(g.grab().save(capturas + QStringLiteral("/fCCOMLETI.png")));
        // QFile::copy does not overwrite, so the picture of an earlier run has to go first. The
        // one copied next is the page that DataMatrixPDF rendered above.
        QFile::remove(capturas + QStringLiteral("/EtiquetaRecepcion.png"));
        EXPECT_TRUE(QFile::copy(dir.filePath(QStringLiteral("pagina.png")), capturas + QStringLiteral("/EtiquetaRecepcion.png")));
    }
}

} // namespace
