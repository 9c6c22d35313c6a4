// The article master's commands: the search by any code, the warnings headers and the
// photograph (chosen, dropped, shown again, deleted).
#include "ArticulosPrueba.h"

#include "genew/nucleo/Geneinic.h"
#include "platform/db/Field.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/Image.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/Panel.h"
#include "platform/ui/PopupMenu.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

// The prompt takes its answer from respuestas, which is therefore filled before each search, and
// Textos() gives the messages shown since dialogos was last cleared. Each search must ask exactly
// once and move Table1 to the article found.
TEST_F(Articulos, BuscarPorCualquierCodigo)
{
    // The doubled apostrophe is SQL quoting, so the drawing number stored is PL'40. Both codes
    // belong to the same article, which is why two of the cases below end on TUERCA-M8.
    Ejecutar(QStringLiteral("UPDATE ARTICULO SET CodigoAlternativo = 'TN-8', NumeroPlano = 'PL''40' WHERE Codigo = 'TUERCA-M8'"));
    TfALMAARTI &f = Abrir();
    // Ctrl+B asks for the code.
    respuestas = {QStringLiteral("TUERCA-M8")};
    int tecla = Qt::Key_B;
    f.OnKeyDown(&f, tecla, Qt::ControlModifier);
    EXPECT_EQ(Texto(f.Table1, "Codigo"), QStringLiteral("TUERCA-M8"));
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("Introduzca el Código a buscar: ")});
    dialogos.clear();
    const struct
    {
        // TN-8 is found as alternative code, PL'40 as drawing number and ARANDELA-8 as the
        // article's own code. ARANDELA-8 has to stay last, because the search for an unknown code
        // afterwards expects the form to be still on it.
        const char *tecleado, *articulo;
    } casos[] = {{"8412345678905", "TORNILLO-M8"}, {"TN-8", "TUERCA-M8"}, {"PL'40", "TUERCA-M8"}, {"ARANDELA-8", "ARANDELA-8"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tecleado);
        respuestas = {QString::fromLatin1(c.tecleado)};
        f.pbBuscar_BusquedaEspecialClick(f.pbBuscar_BusquedaEspecial);
        EXPECT_EQ(Texto(f.Table1, "Codigo"), QString::fromLatin1(c.articulo));
        EXPECT_EQ(Textos(), QStringList{QStringLiteral("Introduzca el Código a buscar: ")});
        dialogos.clear();
    }
    // Unknown: the customer's codes are searched (the customer search is cancelled), then the
    // information; the article shown stays.
    respuestas = {QStringLiteral("NO-EXISTE")};
    f.pbBuscar_BusquedaEspecialClick(f.pbBuscar_BusquedaEspecial);
    EXPECT_EQ(Textos(), (QStringList{QStringLiteral("Introduzca el Código a buscar: "), QStringLiteral("¡No existe el artículo!")}));
    EXPECT_EQ(Texto(f.Table1, "Codigo"), QStringLiteral("ARANDELA-8"));
}

TEST_F(Articulos, LosAvisosNoDejanTresSaltosDeLinea)
{
    TfALMAARTI &f = Abrir();
    TMenuItem *recepcion = nullptr;
    // The item is looked up by its caption, so its position in the menu may change without
    // breaking the test.
    for (int i = 0; i < f.PopupMenuAvisos->Items()->Count(); ++i)
        if (f.PopupMenuAvisos->Items()->Items(i)->Caption() == QStringLiteral("Aviso de Recepción:"))
            recepcion = f.PopupMenuAvisos->Items()->Items(i);
    ASSERT_NE(recepcion, nullptr);
    EXPECT_EQ(f.PopupMenuAvisos->Items()->Count(), 12);
    recepcion->Click();
    // The command puts the record into edit state by itself; the test never calls Edit.
    EXPECT_EQ(f.Table1->State(), TDataSetState::dsEdit);
    EXPECT_EQ(Texto(f.Table1, "TextoAviso"), QStringLiteral("Aviso de Recepción:\r\n\r\n"));
    // The text already ends in an empty line, so the second heading follows it directly. Another
    // separator would give the run of three line breaks that is ruled out below.
    recepcion->Click();
    const QString texto = Texto(f.Table1, "TextoAviso");
    EXPECT_EQ(texto, QStringLiteral("Aviso de Recepción:\r\n\r\nAviso de Recepción:\r\n\r\n"));
    EXPECT_FALSE(texto.contains(QStringLiteral("\r\n\r\n\r\n")));
    // After text of its own: an empty line first.
    Poner(f.Table1, "TextoAviso", QStringLiteral("Entregar por la mañana"));
    // The text has no line break at its end, so two are put before the heading, and the two that
    // follow a heading come after it.
    f.InsertarAviso(QStringLiteral("Aviso de Albarán:"));
    EXPECT_EQ(Texto(f.Table1, "TextoAviso"), QStringLiteral("Entregar por la mañana\r\n\r\nAviso de Albarán:\r\n\r\n"));
    // Drops the edited warnings, which were never posted.
    f.Table1->Cancel();
}

namespace {

// A picture file of 4 × 3 pixels.
QString Imagen(const QString &carpeta, const QString &nombre)
{
    // The unusual size of 4 × 3 lets the tests recognise this picture by the size of the pixmap
    // shown.
    QImage imagen(4, 3, QImage::Format_RGB32);
    // A new QImage has undefined contents until it is filled.
    imagen.fill(Qt::blue);
    const QString path = carpeta + u'/' + nombre;
    EXPECT_TRUE(imagen.save(path, "PNG"));
    return path;
}

} // namespace

TEST_F(Articulos, LaFotografiaSeGuardaSeMuestraYSeBorra)
{
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const QString png = Imagen(carpeta.path(), QStringLiteral("tornillo.png"));
    TfALMAARTI &f = Abrir();
    ASSERT_TRUE(f.Table1->FindKey({Variant(QStringLiteral("TORNILLO-M8"))}));
    // "Examinar..." with the file chosen.
    QString titulo, filtro;
    // This function takes the place of the file dialog: it notes the title and the filter, gives
    // the file name and returns true, as if the user had accepted.
    TOpenDialog::AlEjecutar() = [&](TOpenDialog &d) {
        titulo = d.Title();
        filtro = d.Filter();
        d.SetFileName(png);
        return true;
    };
    f.Examinar1->Click();
    // The function holds references to local variables of this test, so it must be removed before
    // they go out of scope.
    TOpenDialog::AlEjecutar() = nullptr;
    EXPECT_EQ(titulo, QStringLiteral("Examinar archivos de imagen"));
    EXPECT_EQ(filtro, QStringLiteral("Archivos de Imagen (*.BMP,*.JPG,*.JPEG,*.PNG)|*.BMP;*.JPG;*.JPEG;*.PNG"));
    // The shared end of two queries: one reads the type of the stored object, the other counts the
    // rows to show that the photograph is gone.
    const QString clave = QStringLiteral("FROM BLOBTAB WHERE NombreTabla = 'ARTICULO' AND ClaveTabla = 'TORNILLO-M8' AND IdObjeto = 'Foto'");
    EXPECT_EQ(Valor(QStringLiteral("SELECT TipoObjeto ") + clave), QStringLiteral("Imagen"));
    EXPECT_FALSE(f.ImagenFoto->pixmap().isNull());
    // Another article has none; back on this one it is shown again.
    f.pbSiguienteClick(f.pbSiguiente);
    EXPECT_EQ(Texto(f.Table1, "Codigo"), QStringLiteral("TUERCA-M8"));
    EXPECT_TRUE(f.ImagenFoto->pixmap().isNull());
    // Going away and back makes the form load the picture again, so the size checked next belongs
    // to the stored photograph and not to the one left on screen.
    f.pbAnteriorClick(f.pbAnterior);
    ASSERT_EQ(Texto(f.Table1, "Codigo"), QStringLiteral("TORNILLO-M8"));
    EXPECT_EQ(f.ImagenFoto->pixmap().size(), QSize(4, 3));
    // "&Borrar la Imágen" deletes the row.
    f.BorrarlaImagen1->Click();
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) ") + clave), QStringLiteral("0"));
    EXPECT_TRUE(f.ImagenFoto->pixmap().isNull());
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(Articulos, UnArchivoSoltadoSeTomaConSuRutaEntera)
{
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    // A path well beyond 260 characters.
    QString ruta = carpeta.path();
    // Five folders of 60 letters, each with its separator, add 305 characters, and the file name
    // adds 15 more. The length is spread over several folders because file systems also limit each
    // single name.
    for (int i = 0; i < 5; ++i) ruta += u'/' + QString(60, QChar(u'a' + i));
    ASSERT_TRUE(QDir().mkpath(ruta));
    const QString png = Imagen(ruta, QStringLiteral("foto larga.png"));
    ASSERT_GT(png.size(), 300);
    TfALMAARTI &f = Abrir();
    ASSERT_TRUE(f.Table1->FindKey({Variant(QStringLiteral("TUERCA-M8"))}));
    EXPECT_TRUE(f.PanelFoto->acceptDrops());
    QMimeData datos;
    // Two files are dropped and the second one does not exist. Only the first is taken, so there
    // is one row and no error.
    datos.setUrls({QUrl::fromLocalFile(png), QUrl::fromLocalFile(carpeta.path() + QStringLiteral("/otra.png"))});
    EXPECT_TRUE(f.SoltarArchivos(&datos));
    const QString clave = QStringLiteral("FROM BLOBTAB WHERE ClaveTabla = 'TUERCA-M8' AND IdObjeto = 'Foto'");
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) ") + clave), QStringLiteral("1"));
    EXPECT_EQ(f.ImagenFoto->pixmap().size(), QSize(4, 3));

    // A file that is no picture is refused and the stored photograph stays.
    const QString texto = carpeta.path() + QStringLiteral("/nota.png");
    QFile archivo(texto);
    ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
    // The name ends in .png but the content is plain text, so it is the content that gets the file
    // refused.
    archivo.write("no es una imagen");
    // Closing writes out the buffered text, so the form reads the whole file.
    archivo.close();
    QMimeData otro;
    otro.setUrls({QUrl::fromLocalFile(texto)});
    EXPECT_THROW(f.SoltarArchivos(&otro), EInvalidGraphic);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) ") + clave), QStringLiteral("1"));
    // Nothing that is a file: nothing is taken.
    QMimeData vacio;
    vacio.setText(QStringLiteral("texto"));
    EXPECT_FALSE(f.SoltarArchivos(&vacio));
}

TEST_F(Articulos, BusquedasDeLasCasillasYListasDeUnidades)
{
    Ejecutar(QStringLiteral("INSERT INTO PROVEEDR (Codigo, Nombre) VALUES (7, 'Tornillería Norte')"));
    Ejecutar(QStringLiteral("INSERT INTO GCNTROL (Codigo, Descripcion) VALUES ('G-TORN', 'Gama de tornillos')"));
    Ejecutar(QStringLiteral("UPDATE ARTICULO SET CodigoGama = 'G1' WHERE Codigo = 'TUERCA-M8'"));
    TfALMAARTI &f = Abrir();
    ASSERT_TRUE(f.Table1->FindKey({Variant(QStringLiteral("TUERCA-M8"))}));
    // modales->buscar is the text that the simulated search uses to choose a row: Norte leads to
    // supplier 7.
    modales->buscar = QStringLiteral("Norte");
    f.BuscarDatosDBEdit(f.EditCodigoProveedor);
    EXPECT_EQ(f.Table1->State(), TDataSetState::dsEdit);
    EXPECT_EQ(f.Table1->FieldByName(QStringLiteral("CodigoProveedor"))->AsInteger(), 7);
    // A control plan chosen is added as a new line.
    modales->buscar = QStringLiteral("tornillos");
    // Unlike the supplier, which is replaced, the plan is added below the G1 already there,
    // separated by a line break.
    f.BuscarDatosDBEdit(f.EditCodigoGama);
    EXPECT_EQ(Texto(f.Table1, "CodigoGama"), QStringLiteral("G1\r\nG-TORN"));
    // A search closed without a choice changes nothing.
    modales->buscar.clear();
    f.BuscarDatosDBEdit(f.EditCodigoProveedor);
    EXPECT_EQ(f.Table1->FieldByName(QStringLiteral("CodigoProveedor"))->AsInteger(), 7);
    // Discards the supplier and the plan, so the unit lists are checked on the article as it is
    // stored.
    f.Table1->Cancel();

    // The unit lists offer the values the articles use, the article's own selected.
    f.CargarUnidades(f.EditUnidadMedida);
    QStringList unidades;
    for (int i = 0; i < f.EditUnidadMedida->count(); ++i) unidades << f.EditUnidadMedida->itemText(i);
    EXPECT_EQ(unidades, (QStringList{QStringLiteral("KG"), QStringLiteral("UD")}));
    EXPECT_EQ(f.EditUnidadMedida->currentText(), QStringLiteral("UD"));
}
