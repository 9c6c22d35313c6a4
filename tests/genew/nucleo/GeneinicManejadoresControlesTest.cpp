/*
 * Exercises the kernel handlers that forms attach to their controls: filtering by a typed value,
 * formatting floats, drawing combo items, status panels and memo cells, looking up a key on
 * double-click and reacting to a resize. The fixture joins a small client data set, a data source
 * and a grid, and answers each prompt with a text the test sets beforehand. A filter test picks a
 * column, sets that answer, calls the handler with an object whose name selects the comparison,
 * and then reads both the filter text and the rows left. Drawing tests paint into an image or grab
 * the widget and look at pixels. Much of the configuration is global, so its values must be set
 * before the handler runs.
 */
#include "tests/genew/GeneinicPrueba.h"

#include "genew/dialogos/Genemens.h"
#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMDatabase.h"
#include "genew/datos/KRMTable.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/NumericFields.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/server/Server.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Form.h"
#include "platform/ui/PopupMenu.h"

#include <QFileInfo>
#include <QPainter>
#include <QTemporaryDir>

#include <limits>

namespace {

// The kernel with a grid "DBGrid1" over a client data set of articles (Codigo, Nombre,
// Importe), prompts answered with `respuesta`.
class ManejadoresControles : public NucleoGeneinic
{
protected:
    void SetUp() override
    {
        NucleoGeneinic::SetUp();
        // Prompts talk through globals: type "P" asks for a text, and MensajeRespuesta holds the
        // proposed value on entry and the user's answer on return. The proposal must therefore be
        // saved before it is overwritten. Other messages are simply accepted.
        responder = [this](TfGENEMENS &) {
            if (MensajeTipo != QLatin1String("P")) return int(TfGENEMENS::mrOk);
            propuestas << MensajeRespuesta;
            MensajeRespuesta = respuesta;
            return int(TfGENEMENS::mrOk);
        };
        ds.setObjectName(QStringLiteral("Articulos"));
        ds.FieldDefs().Add(QStringLiteral("Codigo"), TFieldType::ftInteger);
        ds.FieldDefs().Add(QStringLiteral("Nombre"), TFieldType::ftString, 20);
        ds.FieldDefs().Add(QStringLiteral("Importe"), TFieldType::ftFloat);
        ds.CreateDataSet();
        // The amounts 12.45 and 12.55 lie close on either side of 12.5 to test the tolerance of
        // float filters, and the apostrophe in O'Neil tests the quoting.
        const struct { int c; const char *n; double i; } filas[] = {
            {1, "Tornillo", 12.5}, {2, "O'Neil", 12.45}, {3, "Tuerca", 12.55}, {4, "Arandela", 20}};
        for (const auto &f : filas) {
            ds.Append();
            ds.FieldByName(QStringLiteral("Codigo"))->SetAsInteger(f.c);
            ds.FieldByName(QStringLiteral("Nombre"))->SetAsString(QString::fromUtf8(f.n));
            ds.FieldByName(QStringLiteral("Importe"))->SetAsFloat(f.i);
            ds.Post();
        }
        // Appending leaves the cursor on the last article. Going back to the first fixes what
        // prompts propose: "12,5" for Importe and "1" for Codigo.
        ds.First();
        fuente.SetDataSet(&ds);
        rejilla = new TKRMDBGrid(&form);
        rejilla->setObjectName(QStringLiteral("DBGrid1"));
        rejilla->SetDataSource(&fuente);
    }
    // The filter handler reads the kind of comparison from its sender's object name, so a bare
    // QObject can stand for the menu item. The form owns it.
    QObject *Item(const char *nombre)
    {
        auto *o = new QObject(&form);
        o->setObjectName(QString::fromLatin1(nombre));
        return o;
    }
    // Names are compared without regard to case. If no column matches, the selected one stays as
    // it was and nothing is reported.
    void Seleccionar(const char *campo)
    {
        for (int i = 0; i < rejilla->Columns().Count(); ++i)
            if (rejilla->Columns()[i]->FieldName().compare(QLatin1String(campo), Qt::CaseInsensitive) == 0)
                rejilla->SetSelectedIndex(i);
    }
    // Walks the rows that pass the current filter and leaves the cursor at the end, so a prompt
    // opened afterwards no longer proposes the first article's value.
    QStringList Codigos()
    {
        QStringList out;
        for (ds.First(); !ds.Eof(); ds.Next()) out << ds.FieldByName(QStringLiteral("Codigo"))->AsString();
        return out;
    }

    // The tests type and expect a decimal comma and a thousands point, which these settings
    // provide while the fixture lives.
    ScopedFormatSettings ajustes{SpanishFormatSettings()};
    QApplication *aplicacion = AplicacionDePrueba(); // before any widget
    QWidget form;
    TClientDataSet ds;
    TDataSource fuente;
    TKRMDBGrid *rejilla = nullptr;
    QString respuesta;
    QStringList propuestas;
};

} // namespace

TEST_F(ManejadoresControles, OnGetTextFloatUsesTheFieldsMaskOrTheStandardOneAndNeverInfinity)
{
    // Importe has no mask of its own yet, so this shared one applies and 12.5 is shown as "12,50".
    // Once the field gets "0.000", its own mask wins and the text is "12,500".
    PlantillasNumericas[0] = QStringLiteral("#,##0.00");
    TField *importe = ds.FieldByName(QStringLiteral("Importe"));
    QString texto;
    nucleo->OnGetTextFloat(importe, texto, true);
    EXPECT_EQ(texto, "12,50");
    qobject_cast<TFloatField *>(importe)->SetDisplayFormat(QStringLiteral("0.000"));
    nucleo->OnGetTextFloat(importe, texto, false);
    EXPECT_EQ(texto, "12,500");
    // A field takes a value only while its record is being edited. Cancelling after the loop
    // discards the infinity and the NaN, both of which are displayed as zero through the field's
    // mask.
    ds.Edit();
    for (double raro : {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
        importe->SetAsFloat(raro);
        nucleo->OnGetTextFloat(importe, texto, true);
        EXPECT_EQ(texto, "0,000");
    }
    ds.Cancel();
    PlantillasNumericas[0].clear();
}

TEST_F(ManejadoresControles, EqualFilterOnAFloatComparesWithinTheFieldsPrecision)
{
    Seleccionar("Importe");
    respuesta = QStringLiteral("12,5");
    ASSERT_TRUE(nucleo->FiltrarRegistrosporValorClick(Item("FiltrarRegistrosporValorIgualA"), rejilla, QString()));
    EXPECT_EQ(propuestas, QStringList{QStringLiteral("12,5")}); // the field's current text proposed
    // Floats are not compared for exact equality: the value is widened by 0.0000005 each way, so
    // 12.5 becomes the range from 12.4999995 to 12.5000005.
    EXPECT_EQ(ds.Filter(), "(Importe >= '12,4999995') AND (Importe <= '12,5000005')");
    EXPECT_TRUE(ds.Filtered());
    EXPECT_EQ(Codigos(), QStringList{QStringLiteral("1")}); // 12,45 and 12,55 are not 12,5
    EXPECT_NE(dialogos.join(u'\n').indexOf(QStringLiteral("Introduzca el valor del campo ")), -1);
}

TEST_F(ManejadoresControles, FromAndUpToFiltersAddUpWithAnd)
{
    Seleccionar("Importe");
    respuesta = QStringLiteral("12,5");
    ASSERT_TRUE(nucleo->FiltrarRegistrosporValorClick(Item("FiltrarRegistrosporValorDesde"), rejilla, QString()));
    respuesta = QStringLiteral("1.000,5"); // thousands point and decimal comma
    ASSERT_TRUE(nucleo->FiltrarRegistrosporValorClick(Item("FiltrarRegistrosporValorHasta"), rejilla, QString()));
    // The second condition is joined to the first instead of replacing it. Each bound is widened
    // outwards by the same 0.0000005, so a value equal to the bound still passes. Only 12,45 falls
    // outside, which leaves articles 1, 3 and 4.
    EXPECT_EQ(ds.Filter(), "(Importe >= '12,4999995') AND (Importe <= '1000,5000005')");
    EXPECT_EQ(Codigos(), (QStringList{QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("4")}));
}

TEST_F(ManejadoresControles, TypedTextsReachTheFilterOnlyAsQuotedLiterals)
{
    Seleccionar("Nombre");
    respuesta = QStringLiteral("O'Neil");
    ASSERT_TRUE(nucleo->FiltrarRegistrosporValorClick(Item("FiltrarRegistrosporValorIgualA"), rejilla, QString()));
    // The apostrophe is doubled inside the literal, so it belongs to the value instead of ending
    // it.
    EXPECT_EQ(ds.Filter(), "(Nombre = 'O''Neil')");
    EXPECT_EQ(Codigos(), QStringList{QStringLiteral("2")});

    // A new condition is added to the existing filter. Without this reset the second search would
    // look for "rn" among the O'Neil rows and find none.
    ds.SetFilter(QString());
    respuesta = QStringLiteral("rn");
    ASSERT_TRUE(nucleo->FiltrarRegistrosporValorClick(Item("FiltrarRegistrosporContieneA"), rejilla, QString()));
    EXPECT_EQ(ds.Filter(), "(Nombre LIKE '%rn%')");
    EXPECT_EQ(Codigos(), QStringList{QStringLiteral("1")});
}

TEST_F(ManejadoresControles, FilterRefusesSilentlyWhatItCannotDo)
{
    // contains on a number
    Seleccionar("Importe");
    respuesta = QStringLiteral("1");
    EXPECT_FALSE(nucleo->FiltrarRegistrosporValorClick(Item("FiltrarRegistrosporContieneA"), rejilla, QString()));
    // while editing
    Seleccionar("Nombre");
    ds.Edit();
    // A data set with a record being edited is not filtered, even though the column and the answer
    // would be acceptable otherwise.
    EXPECT_FALSE(nucleo->FiltrarRegistrosporValorClick(Item("FiltrarRegistrosporValorIgualA"), rejilla, QString()));
    ds.Cancel();
    // an empty answer
    respuesta.clear();
    EXPECT_FALSE(nucleo->FiltrarRegistrosporValorClick(Item("FiltrarRegistrosporValorIgualA"), rejilla, QString()));
    EXPECT_TRUE(ds.Filter().isEmpty());
    EXPECT_FALSE(ds.Filtered());
    // Recorded dialogs start with their kind, "A|" for alerts. None is expected, so a caller
    // learns of a refusal only from the false result.
    EXPECT_TRUE(dialogos.filter(QStringLiteral("A|")).isEmpty());
}

TEST_F(ManejadoresControles, TheFieldCanBeNamedInTheOptions)
{
    Seleccionar("Nombre");
    respuesta = QStringLiteral("3");
    // Campo in the options wins over the selected Nombre column, and the proposed "1" comes from
    // Codigo too. A sender name that is none of the filter items used elsewhere gives "up to"
    // here. Codigo is an integer, so its bound is not widened.
    ASSERT_TRUE(nucleo->FiltrarRegistrosporValorClick(Item("OtroNombre"), rejilla, QStringLiteral("Campo=Codigo,Otra=1")));
    EXPECT_EQ(ds.Filter(), "(Codigo <= '3')");
    EXPECT_EQ(propuestas.value(0), "1");
}

TEST_F(ManejadoresControles, AFilterTheDataSetRefusesIsReportedAndGivesFalse)
{
    Seleccionar("Codigo");
    // A letter cannot be compared with the integer Codigo. The answer is not empty, so it gets as
    // far as the data set, whose refusal becomes one alert with the reason instead of an exception
    // for the caller.
    respuesta = QStringLiteral("x");
    EXPECT_FALSE(nucleo->FiltrarRegistrosporValorClick(Item("FiltrarRegistrosporValorIgualA"), rejilla, QString()));
    ASSERT_EQ(dialogos.filter(QStringLiteral("¡No ha sido posible filtrar registros! Motivo: ")).size(), 1);
}

TEST_F(ManejadoresControles, OnAKeyedTableTheValueBecomesAQuotedLiteralOfItsStatement)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The database must exist on the server before the connection opens it by name; the temporary
    // folder serves as the server's address.
    server::Server::open(dir.path())->createDatabase(QStringLiteral("EMP1"));
    TKRMDatabase db;
    db.SetDatabaseName(QStringLiteral("EMP1"));
    db.SetServerName(dir.path());
    db.SetLoginPrompt(false);
    db.Open();
    db.Execute(QStringLiteral("CREATE TABLE ARTICULO (CODIGO VARCHAR(20) NOT NULL, NOMBRE VARCHAR(40) NULL, "
                              "PRECIO DECIMAL(12,4) NULL, CONSTRAINT ARTICULO_Clave1 PRIMARY KEY (CODIGO))"));
    db.Execute(QStringLiteral("INSERT INTO ARTICULO VALUES ('A', 'O''Neil', 12.5)"));
    db.Execute(QStringLiteral("INSERT INTO ARTICULO VALUES ('B', 'Otro', 12.4999)"));
    db.Execute(QStringLiteral("INSERT INTO ARTICULO VALUES ('C', 'Tercero', 12.6)"));
    TKRMTable tabla(&form);
    tabla.setObjectName(QStringLiteral("Table1"));
    tabla.SetConnection(&db);
    tabla.SetTableName(QStringLiteral("ARTICULO"));
    // The table is built in code and not read from a form's resource, so the step that normally
    // follows loading is called by hand before opening.
    tabla.Loaded();
    tabla.Open();
    TDataSource fuenteTabla;
    fuenteTabla.SetDataSet(&tabla);
    // The member now points to this second grid, so that Seleccionar searches the table's columns.
    // The fixture's first grid remains a child of the form.
    rejilla = new TKRMDBGrid(&form);
    rejilla->SetDataSource(&fuenteTabla);
    ASSERT_GE(rejilla->Columns().Count(), 3);

    Seleccionar("NOMBRE");
    respuesta = QStringLiteral("x') OR ('1'='1");
    ASSERT_TRUE(nucleo->FiltrarRegistrosporValorClick(Item("FiltrarRegistrosporValorIgualA"), rejilla, QString()));
    // On this kind of table the condition goes to FiltroUsuario and not to Filter. Each of the
    // four apostrophes typed is doubled, so the text from the first x to the last 1 is a single
    // literal, brackets and OR included.
    EXPECT_EQ(tabla.FiltroUsuario(), "(NOMBRE = 'x'') OR (''1''=''1')");
    EXPECT_TRUE(tabla.IsEmpty()); // the injection is only a text nobody has

    tabla.SetFiltroUsuario(QString());
    Seleccionar("NOMBRE"); // the grid starts again from its first column after the new window
    respuesta = QStringLiteral("O'Neil");
    ASSERT_TRUE(nucleo->FiltrarRegistrosporValorClick(Item("FiltrarRegistrosporValorIgualA"), rejilla, QString()));
    ASSERT_EQ(tabla.RecordCount(), 1);
    EXPECT_EQ(tabla.FieldByName(QStringLiteral("CODIGO"))->AsString(), "A");
    // The grid belongs to the form and outlives the local source and table, so it must let go of
    // them before they are destroyed.
    rejilla->SetDataSource(nullptr);
    tabla.Close();
}

TEST_F(ManejadoresControles, OnDrawItemStandardWritesTheTranslatedItem)
{
    ServiciosModuloDatos().getCamposIdioma = [](const QString &t, const QString &idioma) {
        return idioma.isEmpty() ? t.toUpper() : t;
    };
    TComboBox combo;
    combo.SetItems({QStringLiteral("uno"), QStringLiteral("dos")});
    QImage imagen(100, 20, QImage::Format_RGB32);
    imagen.fill(Qt::white);
    QPainter p(&imagen);
    // The handler paints on the canvas lent to the combo. It is taken back before the painter
    // ends, and the last call of the test relies on the combo having none.
    combo.AsignarCanvas(&p);
    nucleo->OnDrawItemStandard(&combo, 1, QRect(0, 0, 100, 20), TOwnerDrawState(TOwnerDrawStateFlag::odSelected));
    combo.AsignarCanvas(nullptr);
    // The bottom right corner lies away from the text and shows the plain background. The search
    // for letters covers just the left 40 pixels and accepts whatever differs from the highlight,
    // so it depends on no particular font.
    p.end();
    // selected: filled with the highlight colour, the text drawn over it
    EXPECT_EQ(imagen.pixelColor(99, 19), combo.palette().highlight().color());
    bool hayTexto = false;
    for (int x = 0; x < 40 && !hayTexto; ++x)
        for (int y = 0; y < 20 && !hayTexto; ++y)
            hayTexto = imagen.pixelColor(x, y) != combo.palette().highlight().color();
    EXPECT_TRUE(hayTexto);
    // other controls, or a combo outside drawing, are ignored
    nucleo->OnDrawItemStandard(&form, 0, QRect(), {});
    nucleo->OnDrawItemStandard(&combo, 0, QRect(), {});
}

TEST_F(ManejadoresControles, DoubleClickPutsTheChosenKeyOfTheAssociatedTable)
{
    QStringList claves;
    QString asociada = QStringLiteral("ARTICULO");
    // Records the control's name and answers with whatever `asociada` holds at that moment, so the
    // test can change the association without installing the service again.
    ServiciosModuloDatos().getTablaBusqueda = [&](const QString &clave) {
        claves << clave;
        return asociada;
    };
    // The search returns the key as an array. Its first element, "C7", goes into the edit, and the
    // second is not shown.
    Variant elegido = Variant::fromArray({Variant(QStringLiteral("C7")), Variant(1)});
    QStringList busquedas;
    nucleo->BuscarRegistro = [&](const QString &tabla, int indice, const QString &opciones) {
        busquedas << tabla + u'|' + QString::number(indice) + u'|' + opciones;
        return elegido;
    };
    auto *edit = new TEdit(&form);
    edit->setObjectName(QStringLiteral("EditArticulo"));
    nucleo->OnDblClick(edit);
    EXPECT_EQ(edit->text(), "C7");
    EXPECT_EQ(busquedas, QStringList{QStringLiteral("ARTICULO|0|")});
    // a cancelled search changes nothing
    elegido = Variant::null();
    nucleo->OnDblClick(edit);
    EXPECT_EQ(edit->text(), "C7");
    // "Ninguna": nothing is searched or asked
    asociada = QStringLiteral("Ninguna");
    nucleo->OnDblClick(edit);
    // The two searches are the successful one and the cancelled one; the "Ninguna" association
    // added none.
    EXPECT_EQ(busquedas.size(), 2);
    EXPECT_TRUE(dialogos.isEmpty());
    // an operator's control is associated per program
    auto *operario = new TEdit(&form);
    operario->setObjectName(QStringLiteral("EditCodigoOperario"));
    nucleo->OnDblClick(operario);
    // The expected key is built from the executable's name, so the test does not depend on what
    // its program is called. The association is still "Ninguna", so this call only has to ask for
    // the right key.
    const QString programa = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName().toUpper();
    EXPECT_EQ(claves.last(), programa + QStringLiteral(".EditCodigoOperario"));
    EXPECT_EQ(claves.first(), "EditArticulo");
}

TEST_F(ManejadoresControles, DoubleClickWithoutTheRecordSearchSaysItIsMissing)
{
    ServiciosModuloDatos().getTablaBusqueda = [](const QString &) { return QStringLiteral("ARTICULO"); };
    TEdit edit;
    // A table is associated but BuscarRegistro was never assigned, so the double-click throws
    // instead of silently doing nothing.
    EXPECT_THROW(nucleo->OnDblClick(&edit), ENoDisponible);
    // without the association service the double-click does nothing
    ServiciosModuloDatos().getTablaBusqueda = nullptr;
    nucleo->OnDblClick(&edit);
}

TEST_F(ManejadoresControles, StatusBarPanelsTakeTheGradientColourOfTheirForm)
{
    TForm f;
    QWidget barra(&f);
    QImage imagen(40, 10, QImage::Format_RGB32);
    imagen.fill(Qt::white);
    ColorGradienteFin = 0x0000FF; // red, in the low byte
    CapacidadesAplicacion = QStringLiteral("ADO");
    {
        // The painter lives in its own block so that it has finished before the pixels are read or
        // the image is filled again.
        QPainter p(&imagen);
        nucleo->OnStatusBarDrawPanel(&barra, &p, QString(), QRect(0, 0, 40, 10));
    }
    EXPECT_EQ(imagen.pixelColor(5, 5), QColor(Qt::red));
    // a styled look draws nothing
    imagen.fill(Qt::white);
    // Adding "Coat" to the list is the only change from the first half. The image was made white
    // again, so any painting would be noticed.
    CapacidadesAplicacion = QStringLiteral("ADO,Coat");
    {
        QPainter p(&imagen);
        nucleo->OnStatusBarDrawPanel(&barra, &p, QString(), QRect(0, 0, 40, 10));
    }
    EXPECT_EQ(imagen.pixelColor(5, 5), QColor(Qt::white));
}

// Pure red pixels of the grid's picture.
static int PixelesRojos(QWidget &w)
{
    // Only exact red counts. Blended shades at the edges are left out, so callers should compare
    // with zero and not with a fixed number.
    const QImage imagen = w.grab().toImage();
    int n = 0;
    for (int y = 0; y < imagen.height(); ++y)
        for (int x = 0; x < imagen.width(); ++x) n += imagen.pixelColor(x, y) == QColor(Qt::red);
    return n;
}

TEST_F(ManejadoresControles, MemoColumnsShowAMarkerRedWhenTheyHoldText)
{
    TClientDataSet notas;
    notas.FieldDefs().Add(QStringLiteral("Notas"), TFieldType::ftMemo);
    notas.CreateDataSet();
    notas.Append();
    notas.FieldByName(QStringLiteral("Notas"))->SetAsString(QStringLiteral("texto"));
    notas.Post();
    // The marker's red passes through the look's colour set.
    nucleo->ThemeColorSet = QStringList{QStringLiteral("clRed=$000000FF")};
    TDataSource fuenteNotas;
    fuenteNotas.SetDataSet(&notas);
    TKRMDBGrid g;
    g.resize(200, 80);
    g.SetDataSource(&fuenteNotas);
    // The grid does not draw the marker by itself; its cell event is passed on to the kernel's
    // handler, as a form would do.
    g.OnDrawColumnCell = [this](QObject *s, const QRect &r, int c, TColumn *col, TGridDrawState e) {
        nucleo->DBGridDrawColumnCellStandard(s, r, c, col, e);
    };
    g.show();
    EXPECT_GT(PixelesRojos(g), 0);
    notas.Edit();
    notas.FieldByName(QStringLiteral("Notas"))->SetAsString(QString());
    notas.Post();
    // Emptying the memo must remove all the red. A marker in another colour may still be there,
    // since this count would not see it.
    EXPECT_EQ(PixelesRojos(g), 0);
}

// The kernel knows nothing of this class, so FormResize has to be reachable by name through Qt's
// meta-object. That is why it needs Q_OBJECT and Q_INVOKABLE, and why the generated moc file is
// included at the end.
class FormConResize : public QWidget
{
    Q_OBJECT
public:
    // Keeps the control passed in each call; an entry is null when no control had the focus.
    QObjectList llamadas;
    Q_INVOKABLE void FormResize(QObject *Sender) { llamadas << Sender; }
};

TEST_F(ManejadoresControles, OnFormResizeCallsTheFormsOwnFormResizeWithItsActiveControl)
{
    FormConResize f;
    auto *edit = new TEdit(&f);
    f.show();
    edit->setFocus();
    nucleo->OnFormResize(&f);
    ASSERT_EQ(f.llamadas.size(), 1);
    EXPECT_TRUE(f.llamadas[0] == edit || f.llamadas[0] == nullptr); // focus depends on the platform
    // a form without its own FormResize is only repainted
    nucleo->OnFormResize(&form);
}

#include "GeneinicManejadoresControlesTest.moc"
