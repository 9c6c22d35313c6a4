// The documentation form of a record: loading its two lists, adding references, notes and
// stored objects (titles, locations, numbering), removing, transferring, opening, downloading,
// e-mailing through the test's SMTP server, the record navigation, the PDF preview, and the
// kernel opening the form as an MDI child for users with the right.
#include "tests/genew/CorreoPrueba.h"

#include "genew/dialogos/Genedoce.h"
#include "genew/dialogos/GenedocePdf.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/RegistroFormularios.h"
#include "genew/nucleo/GeneinicDialogos.h"
#include "platform/rtl/DateTime.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/Panel.h"
#include "platform/ui/PrintDialog.h"
#include "platform/ui/SpeedButton.h"

#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTreeWidget>

#include <optional>

namespace {

TEST(DocumentacionFunciones, PrefijosNumeracionYTitulos)
{
    // The types come in capitals, as they are stored. A type without a family of its own, and also
    // the empty one, takes "Archivo".
    const std::pair<const char *, const char *> prefijos[] = {
        {"DOC", "Word"}, {"DOCX", "Word"},  {"XLSX", "Excel"}, {"PPT", "PowerPoint"}, {"PDF", "Pdf"},
        {"JPEG", "Img"}, {"TIFF", "Img"},   {"WAV", "Archivo"}, {"ZIP", "Archivo"},   {"", "Archivo"},
    };
    for (const auto &[tipo, prefijo] : prefijos)
        EXPECT_EQ(TfGENEDOCE::PrefijoObjeto(QString::fromLatin1(tipo)), QString::fromLatin1(prefijo)) << tipo;

    struct Caso
    {
        const char *prefijo;
        QStringList existentes;
        const char *siguiente;
    };
    // The next number is the highest in use plus one, wherever it stands in the list: with 41 and
    // 7 the result is 42, and the gaps are not filled. Four digits are the minimum width, not a
    // limit.
    const Caso casos[] = {
        {"Pdf", {}, "Pdf0001"},
        {"Img", {QStringLiteral("Img0009")}, "Img0010"},
        {"Pdf", {QStringLiteral("Pdf0041"), QStringLiteral("Pdf0007")}, "Pdf0042"},
        // Past 9999 the numbers are compared as numbers, not as texts.
        {"Pdf", {QStringLiteral("Pdf9999"), QStringLiteral("Pdf0500")}, "Pdf10000"},
        {"Pdf", {QStringLiteral("Pdf10000"), QStringLiteral("Pdf9999")}, "Pdf10001"},
        // Identifiers that are not the prefix and a number do not count.
        {"Img", {QStringLiteral("ImgX"), QStringLiteral("Img12a")}, "Img0001"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(TfGENEDOCE::SiguienteIdObjeto(QString::fromLatin1(c.prefijo), c.existentes),
                  QString::fromLatin1(c.siguiente));

    // The folder is removed first, with either kind of slash, and then the extension. A name such
    // as ".oculto" is all extension, so no title is left.
    const std::pair<const char *, const char *> titulos[] = {
        {"/datos/a.pdf.pdf", "a.pdf"}, {"/datos/informe.PDF", "informe"}, {"C:\\docs\\plano.dwg", "plano"},
        {"/datos/sin", "sin"},         {"/datos/.oculto", ""},
    };
    for (const auto &[archivo, titulo] : titulos)
        EXPECT_EQ(TfGENEDOCE::TituloPropuesto(QString::fromLatin1(archivo)), QString::fromLatin1(titulo)) << archivo;

    // Only the last part of the path is kept, again with either slash. When that part is empty or
    // "..", the identifier given as second argument takes its place.
    const std::pair<const char *, const char *> nombres[] = {
        {"factura.pdf", "factura.pdf"}, {"../../etc/passwd", "passwd"}, {"..\\..\\x.txt", "x.txt"},
        {"..", "Pdf0001"},              {"dir/", "Pdf0001"},             {"", "Pdf0001"},
    };
    for (const auto &[nombre, seguro] : nombres)
        EXPECT_EQ(TfGENEDOCE::NombreArchivoSeguro(QString::fromLatin1(nombre), QStringLiteral("Pdf0001")),
                  QString::fromLatin1(seguro))
            << nombre;
}

TEST(DocumentacionFunciones, FechasYHorasDeCreacion)
{
    EXPECT_EQ(TfGENEDOCE::TextoFechaCreacion(Variant::null()), QString());
    // Date values count days from 30 December 1899, so 0.5 is noon on day zero: a time without a
    // date, which gives no text here. In the same way 0.75 of a day is 18:00 for the time
    // function.
    EXPECT_EQ(TfGENEDOCE::TextoFechaCreacion(Variant::fromDateTime(0.5)), QString());
    EXPECT_EQ(TfGENEDOCE::TextoFechaCreacion(Variant::fromDateTime(EncodeDate(2026, 3, 4))), QStringLiteral("04/03/2026"));
    // A time on the empty date is the time of day.
    EXPECT_EQ(TfGENEDOCE::TextoHoraCreacion(Variant::fromDateTime(0.75)), QStringLiteral("18:00:00"));
    EXPECT_EQ(TfGENEDOCE::TextoHoraCreacion(Variant::null()), QString());
}

// Lets the form run without a user: messages, file and folder dialogs and the text editor are
// answered from members that each test fills in before the click. The form is created last, on a
// record of ARTICULO, and its handlers are called directly.
class Documentacion : public CorreoPrueba
{
protected:
    void SetUp() override
    {
        CorreoPrueba::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablaSegunDefinicion(*nucleo->Database, QStringLiteral("DOCUTRON"));
        CrearTablaSegunDefinicion(*nucleo->Database, QStringLiteral("BLOBTAB"));
        // Answers by type of message: "P" asks for a text, "C" for a yes or no, and the rest are
        // just accepted.
        responder = [this](TfGENEMENS &) {
            // A null text keeps the proposed answer.
            if (MensajeTipo == QLatin1String("P")) {
                // Each question uses up one text. With the queue empty the text is null and the
                // proposal stays, as it does when a null text was queued on purpose; an empty text
                // that is not null would replace it.
                const QString texto = textos.isEmpty() ? QString() : textos.takeFirst();
                if (!texto.isNull()) MensajeRespuesta = texto;
                return int(TfGENEMENS::mrOk);
            }
            // The queue is tested first, since takeFirst needs a list with elements. Without an
            // answer waiting, the reply is no.
            if (MensajeTipo == QLatin1String("C"))
                return !respuestas.isEmpty() && respuestas.takeFirst() == QLatin1String("SI") ? int(TfGENEMENS::mrYes)
                                                                                             : int(TfGENEMENS::mrNo);
            return int(TfGENEMENS::mrOk);
        };
        // Stands for the dialog of the whole program. An empty archivoElegido plays the user who
        // cancels.
        TOpenDialog::AlEjecutar() = [this](TOpenDialog &d) {
            if (archivoElegido.isEmpty()) return false;
            d.SetFileName(archivoElegido);
            return true;
        };
        // An empty carpetaElegida means that no folder was chosen.
        nucleo->ResponderDlgAbrirArchivo = [this](QFileDialog &) -> std::optional<QString> {
            if (carpetaElegida.isEmpty()) return std::nullopt;
            return carpetaElegida;
        };
        editorAnterior = DialogosNucleo().editarTexto;
        DialogosNucleo().editarTexto = [this](TfGENEINIC &, const QString &p, const QString &t) {
            // Keeps the parameters the editor was opened with and, unless the test set a text,
            // gives back the one received, as if the user had changed nothing.
            editores << p;
            return textoEditado.isNull() ? t : textoEditado;
        };
        form = new TfGENEDOCE(nullptr);
        form->NombreTabla = QStringLiteral("ARTICULO");
        form->ClaveTabla = QStringLiteral("1|C001");
        // What was shown during the preparation is dropped, so the tests can compare the whole
        // list or count by position.
        dialogos.clear();
    }
    void TearDown() override
    {
        // The form goes first, while the kernel and the hooks it may use are still there. If the
        // test already destroyed it, the pointer is null and deleting it does nothing.
        delete form.data();
        // This hook is static and its lambda holds the fixture, so it would outlive the object it
        // points to.
        TOpenDialog::AlEjecutar() = nullptr;
        // The kernel may not exist if SetUp was cut short.
        if (nucleo) nucleo->ResponderDlgAbrirArchivo = nullptr;
        DialogosNucleo().editarTexto = editorAnterior;
        CorreoPrueba::TearDown();
    }

    // Inserts the row directly, without the form. An empty ubicacion makes a note, and each value
    // is quoted because titles and keys in these tests contain apostrophes.
    void Referencia(const QString &titulo, const QString &ubicacion, const QString &clave = QStringLiteral("1|C001"),
                    const QString &descripcion = QString())
    {
        Ejecutar(QStringLiteral("INSERT INTO DOCUTRON (NombreTabla, ClaveTabla, Nombre, Ubicacion, Descripcion) VALUES "
                                "('ARTICULO', ")
                 + Entrecomillar(clave) + u',' + Entrecomillar(titulo) + u',' + Entrecomillar(ubicacion) + u','
                 + Entrecomillar(descripcion) + u')');
    }
    // Stores through the data module, which reads the content from a file; that is why the bytes
    // are written to disk first. The assertion returns only from this helper, not from the test
    // that calls it.
    void Objeto(const QString &id, const QString &nombre, const QString &tipo, const QByteArray &bytes,
                const QString &clave = QStringLiteral("1|C001"))
    {
        const QString ruta = Documento(QStringLiteral("origen.") + tipo.toLower(), bytes);
        ASSERT_TRUE(modulo->SetArchivoEnBLOBTAB(QStringLiteral("ARTICULO"), clave, id, tipo, ruta, nombre, QString()));
    }
    // One text per row with the cells joined by a bar, so that a whole list is compared at once.
    QStringList Filas(QTreeWidget *lista, int columnas = 2)
    {
        QStringList filas;
        for (int i = 0; i < lista->topLevelItemCount(); ++i) {
            QStringList celdas;
            for (int c = 0; c < columnas; ++c) celdas << lista->topLevelItem(i)->text(c);
            filas << celdas.join(u'|');
        }
        return filas;
    }
    QString Pestana(QWidget *pagina) { return form->PageControl1->tabText(form->PageControl1->indexOf(pagina)); }
    // Brings the page of the list to the front before choosing the row, because the buttons act on
    // the page in view: pbAgregarClick, for instance, adds a reference on one page and stores an
    // object on the other.
    void Seleccionar(QTreeWidget *lista, int fila)
    {
        form->PageControl1->setCurrentWidget(lista == form->ListView1 ? form->PaginaDocumentacionElectronica
                                                                      : form->PaginaDocumentacionAdjunta);
        lista->setCurrentItem(lista->topLevelItem(fila));
    }
    // The row of the list whose first column is the text.
    void Seleccionar(QTreeWidget *lista, const QString &texto)
    {
        const QList<QTreeWidgetItem *> filas = lista->findItems(texto, Qt::MatchExactly, 0);
        // Stops here when the title is missing or repeated; the next line takes the first match
        // and needs one to exist.
        ASSERT_EQ(filas.size(), 1) << texto.toStdString();
        Seleccionar(lista, lista->indexOfTopLevelItem(filas.first()));
    }
    // A PDF of the given pages, each with its number written large.
    QString Pdf(const QString &nombre, int paginas)
    {
        const QString ruta = trabajo.filePath(nombre);
        QPdfWriter pdf(ruta);
        QPainter p(&pdf);
        QFont letra = p.font();
        letra.setPointSize(72);
        p.setFont(letra);
        for (int n = 1; n <= paginas; ++n) {
            // The writer starts with its first page already open, so a new one is asked for only
            // from the second on.
            if (n > 1) pdf.newPage();
            p.drawText(QRect(0, 0, pdf.width(), pdf.height()), Qt::AlignCenter, QStringLiteral("Página %1").arg(n));
        }
        // Ending the painter completes the document, which has to be whole on disk before the path
        // is given back to be opened.
        p.end();
        return ruta;
    }

    // Becomes null by itself when the form is destroyed, which lets TearDown delete it without
    // knowing what the test did.
    QPointer<TfGENEDOCE> form;
    QStringList textos;
    QString archivoElegido, carpetaElegida;
    // Null and empty differ: while it is null the editor gives back the text it received.
    QString textoEditado;
    QStringList editores;
    std::function<QString(TfGENEINIC &, const QString &, const QString &)> editorAnterior;
    // Answer of the access service in the MDI test, read at each query, so changing it takes
    // effect at the next opening.
    bool permitido = false;
};

TEST_F(Documentacion, LaPaginaInicialYLosContadores)
{
    // Neither kind: the electronic page, both counts at 0.
    form->MostrarListaDocumentos();
    EXPECT_EQ(form->PageControl1->currentWidget(), form->PaginaDocumentacionElectronica);
    EXPECT_EQ(Pestana(form->PaginaDocumentacionElectronica), QStringLiteral("Documentación Electrónica (0)"));
    EXPECT_EQ(Pestana(form->PaginaDocumentacionAdjunta), QStringLiteral("Documentación Adjunta (0)"));
    // The two buttons follow the page in view: web addresses belong to the electronic page and
    // downloads to the attached one. The second half of the test checks the reverse.
    EXPECT_TRUE(form->pbWeb->isEnabled());
    EXPECT_FALSE(form->pbDownload->isEnabled());

    // Attached objects only: the attached page, its first row's description shown.
    Objeto(QStringLiteral("Pdf0001"), QStringLiteral("Plano"), QStringLiteral("PDF"), "%PDF-1.4");
    // The doubled apostrophes reach the table as single ones. The time is stored on the zero date,
    // so the list must show only 10:20:30.
    Ejecutar(QStringLiteral("UPDATE BLOBTAB SET Descripcion = 'Plano de ''planta''', HoraCreacion = '1899-12-30 10:20:30'"));
    form->MostrarListaDocumentos();
    EXPECT_EQ(form->PageControl1->currentWidget(), form->PaginaDocumentacionAdjunta);
    EXPECT_EQ(Pestana(form->PaginaDocumentacionAdjunta), QStringLiteral("Documentación Adjunta (1)"));
    // Compares the first two of the five cells. With an empty list value(0) gives an empty text,
    // so the check fails without reading outside the list.
    EXPECT_EQ(Filas(form->ListView2, 5).value(0).section(u'|', 0, 1), QStringLiteral("Pdf0001|Plano"));
    EXPECT_EQ(form->ListView2->topLevelItem(0)->text(3), QStringLiteral("10:20:30"));
    EXPECT_EQ(form->MemoDescripcion2->toPlainText(), QStringLiteral("Plano de 'planta'"));
    EXPECT_FALSE(form->pbWeb->isEnabled());
    EXPECT_TRUE(form->pbDownload->isEnabled());
    // The bars that separate the parts of the key are shown as " / ".
    EXPECT_EQ(form->pnClave->findChild<QLabel *>()->text(), QStringLiteral("ARTICULO - 1 / C001"));
}

TEST_F(Documentacion, UnaPrimeraReferenciaPdfNoSeSeleccionaLasDemasSeMuestran)
{
    Referencia(QStringLiteral("Catálogo"), Pdf(QStringLiteral("catalogo.pdf"), 1), QStringLiteral("1|C001"),
               QStringLiteral("uno"));
    form->MostrarListaDocumentos();
    // The row has the description "uno", yet nothing is shown: a PDF in first place is left
    // unselected, so its viewer is not created just by loading the record.
    EXPECT_TRUE(form->ListView1->selectedItems().isEmpty());
    EXPECT_EQ(form->FCtrl, nullptr);
    EXPECT_TRUE(form->MemoDescripcion->toPlainText().isEmpty());

    Ejecutar(QStringLiteral("DELETE FROM DOCUTRON"));
    // Without a location it is a note, and that one is selected on loading. The text has a CRLF,
    // which the memo gives back as a line feed, and a bar, which must not cut it.
    Referencia(QStringLiteral("Nota"), QString(), QStringLiteral("1|C001"), QStringLiteral("línea 1\r\nlínea | 2"));
    form->MostrarListaDocumentos();
    ASSERT_EQ(form->ListView1->selectedItems().size(), 1);
    EXPECT_EQ(form->MemoDescripcion->toPlainText(), QStringLiteral("línea 1\nlínea | 2"));
}

TEST_F(Documentacion, AgregarArchivosTitulosYUbicaciones)
{
    form->MostrarListaDocumentos();
    // The proposed title drops the first occurrence of the extension; 31 characters are cut to 30.
    archivoElegido = Documento(QStringLiteral("a.pdf.pdf"));
    // A null text accepts the proposed title, so the row below shows what TituloPropuesto gives
    // for this file.
    textos = {QString()};
    form->pbAgregarClick(form->pbAgregar);
    EXPECT_TRUE(dialogos.value(0).startsWith(QStringLiteral("P|Introduzca el Nombre del Documento:")));
    EXPECT_EQ(MensajeRespuesta, QStringLiteral("a.pdf"));
    EXPECT_EQ(Filas(form->ListView1), QStringList{QStringLiteral("a.pdf|") + archivoElegido});

    const QString largo = QStringLiteral("T").repeated(31);
    textos = {largo};
    archivoElegido = Documento(QStringLiteral("b.txt"));
    form->pbAgregarClick(form->pbAgregar);
    EXPECT_EQ(Columna(QStringLiteral("SELECT Nombre FROM DOCUTRON WHERE Ubicacion LIKE '%b.txt'")),
              QStringList{largo.left(30)});
    EXPECT_EQ(Pestana(form->PaginaDocumentacionElectronica), QStringLiteral("Documentación Electrónica (2)"));

    // A location of 255 characters is accepted, one of 256 refused.
    for (int longitud : {255, 256}) {
        QDir().mkpath(trabajo.path() + u'/' + QStringLiteral("d").repeated(100));
        const QString carpeta = trabajo.path() + u'/' + QStringLiteral("d").repeated(100);
        // The 5 are the slash and the four characters of ".txt". With a folder of 120 characters
        // and a length of 255, the name gets 130 letters: 120 + 1 + 130 + 4 = 255. The folder of
        // 100 letters shares out the length, so that no single name is too long for the file
        // system.
        const QString nombre = QStringLiteral("f").repeated(longitud - carpeta.size() - 5) + QStringLiteral(".txt");
        archivoElegido = carpeta + u'/' + nombre;
        // Makes sure the limit is really tested at the character, whatever the length of the
        // temporary folder.
        ASSERT_EQ(archivoElegido.size(), longitud);
        EscribirArchivo(archivoElegido, "x");
        textos = {QStringLiteral("Largo %1").arg(longitud)};
        dialogos.clear();
        form->pbAgregarClick(form->pbAgregar);
        // One message, the question for the title. The refusal of the longer path comes second, so
        // the length is looked at after the title has been asked.
        if (longitud == 255) {
            EXPECT_EQ(dialogos.size(), 1);
        } else {
            EXPECT_EQ(dialogos.value(1), QStringLiteral("A|¡La ubicación del documento supera los 255 caracteres!"));
        }
    }
    EXPECT_EQ(Columna(QStringLiteral("SELECT Nombre FROM DOCUTRON WHERE Nombre LIKE 'Largo%'")),
              QStringList{QStringLiteral("Largo 255")});

    // The same title twice breaks the row's key: the warning, and no second row.
    archivoElegido = Documento(QStringLiteral("c.txt"));
    // Another file with the title already used in this same record: the title, not the location,
    // is what collides.
    textos = {QStringLiteral("Largo 255")};
    dialogos.clear();
    form->pbAgregarClick(form->pbAgregar);
    EXPECT_EQ(dialogos.value(1), QStringLiteral("A|¡No ha sido posible registrar el Documento!"));
    // Three rows stay: "a.pdf", the title cut to 30 and "Largo 255".
    EXPECT_EQ(Pestana(form->PaginaDocumentacionElectronica), QStringLiteral("Documentación Electrónica (3)"));
    // Cancelling the file dialog or the name adds nothing.
    archivoElegido.clear();
    form->pbAgregarClick(form->pbAgregar);
    EXPECT_EQ(form->ListView1->topLevelItemCount(), 3);
}

TEST_F(Documentacion, CarpetasPaginasWebYNotasConTextosDificiles)
{
    // The key itself has an apostrophe and one bar more than usual, so each statement of the form
    // has to quote it and take it whole.
    form->ClaveTabla = QStringLiteral("1|C'0|01");
    form->MostrarListaDocumentos();
    carpetaElegida = trabajo.path();
    textos = {QStringLiteral("Carpeta 'de' trabajo")};
    form->pbAgregar2_CarpetaClick(nullptr);
    // Two questions follow each other, the address and then the title. The null text accepts the
    // proposed title, which is the address cut to 30 characters: 21 up to the slash after the host
    // and 9 more, ending in the first apostrophe.
    textos = {QStringLiteral("https://ejemplo.test/a?b=1&c='2'"), QString()};
    form->pbWebClick(nullptr);
    // 21 characters and 300 more make 321, over the limit of 255. Only the address is queued, as
    // the refusal is the last message.
    textos = {QStringLiteral("https://ejemplo.test/") + QStringLiteral("x").repeated(300)};
    form->pbWebClick(nullptr);
    EXPECT_EQ(dialogos.last(), QStringLiteral("A|¡La url de la página web supera los 255 caracteres!"));

    // A note: a title and a text with quotes, "|" and line breaks, stored whole.
    form->ListView1->clearSelection();
    textos = {QStringLiteral("Nota \"1\"")};
    textoEditado = QStringLiteral("Dijo 'sí' | \"no\"\r\nsegunda línea");
    // With no row selected this creates a note, asking for its title and opening the editor for
    // its text; with a row selected, as further down, it changes that row's description.
    form->pbEditar_DescripcionClick(nullptr);
    EXPECT_EQ(editores.last(), QStringLiteral("Titulo=Descripción"));
    EXPECT_EQ(Columna(QStringLiteral("SELECT Nombre FROM DOCUTRON WHERE ClaveTabla = '1|C''0|01' ORDER BY Nombre")),
              (QStringList{QStringLiteral("Carpeta 'de' trabajo"), QStringLiteral("https://ejemplo.test/a?b=1&c='"),
                           QStringLiteral("Nota \"1\"")}));
    EXPECT_EQ(Columna(QStringLiteral("SELECT Descripcion FROM DOCUTRON WHERE Nombre = 'Nota \"1\"'")),
              QStringList{textoEditado});
    EXPECT_EQ(Pestana(form->PaginaDocumentacionElectronica), QStringLiteral("Documentación Electrónica (3)"));
    // A note whose row cannot be stored says so and adds nothing.
    form->ListView1->clearSelection();
    // The title repeats the note already stored in this record, so the insertion fails.
    textos = {QStringLiteral("Nota \"1\"")};
    dialogos.clear();
    form->pbEditar_DescripcionClick(nullptr);
    EXPECT_EQ(dialogos.last(), QStringLiteral("A|¡No ha sido posible registrar el Documento!"));
    EXPECT_EQ(form->ListView1->topLevelItemCount(), 3);

    // Editing the selected row's description.
    Seleccionar(form->ListView1, 0);
    textoEditado = QStringLiteral("otra\r\ncosa");
    form->pbEditar_DescripcionClick(nullptr);
    // The text lands in the row that was selected, the folder, which comes first because the list
    // is in order of title.
    EXPECT_EQ(Columna(QStringLiteral("SELECT Descripcion FROM DOCUTRON WHERE Nombre = 'Carpeta ''de'' trabajo'")),
              QStringList{textoEditado});

    // Reloading shows the same rows.
    form->MostrarListaDocumentos();
    EXPECT_EQ(form->ListView1->topLevelItemCount(), 3);
}

TEST_F(Documentacion, LosObjetosSeNumeranSinReemplazarNinguno)
{
    Objeto(QStringLiteral("Img0009"), QStringLiteral("foto"), QStringLiteral("PNG"), "a");
    Objeto(QStringLiteral("Pdf9999"), QStringLiteral("viejo"), QStringLiteral("PDF"), "b");
    form->MostrarListaDocumentos();
    // The loop depends on this page being in front: on the other one the same button would add
    // references.
    ASSERT_EQ(form->PageControl1->currentWidget(), form->PaginaDocumentacionAdjunta);
    struct Caso
    {
        const char *archivo, *id;
    };
    // Each prefix has its own count. The second PDF follows the first one just added, so the
    // numbers are taken from the table each time, and prefixes not yet used begin at 1.
    for (const Caso &c : {Caso{"nueva.png", "Img0010"}, Caso{"nuevo.pdf", "Pdf10000"}, Caso{"otro.pdf", "Pdf10001"},
                          Caso{"libro.xlsx", "Excel0001"}, Caso{"voz.wav", "Archivo0001"}}) {
        archivoElegido = Documento(QString::fromLatin1(c.archivo), c.archivo);
        textos = {QString()};
        form->pbAgregarClick(form->pbAgregar);
        // The object just stored is left selected, which is how its identifier is read here.
        EXPECT_EQ(form->ListView2->selectedItems().value(0)->text(0), QString::fromLatin1(c.id));
    }
    // The two prepared at the start and the five of the loop: none took the place of another.
    EXPECT_EQ(Columna(QStringLiteral("SELECT COUNT(*) FROM BLOBTAB")), QStringList{QStringLiteral("7")});
    EXPECT_EQ(Pestana(form->PaginaDocumentacionAdjunta), QStringLiteral("Documentación Adjunta (7)"));
    // Pdf9999 still has its first title, so the numbering past it did not write over it.
    EXPECT_EQ(Columna(QStringLiteral("SELECT Nombre FROM BLOBTAB WHERE IdObjeto = 'Pdf9999'")),
              QStringList{QStringLiteral("viejo")});

    // Removing an object lowers the count; its description box follows the selection.
    Seleccionar(form->ListView2, 0);
    form->pbEliminarClick(nullptr);
    EXPECT_EQ(Pestana(form->PaginaDocumentacionAdjunta), QStringLiteral("Documentación Adjunta (6)"));
}

TEST_F(Documentacion, NavegacionPorLosRegistrosConDocumentos)
{
    Referencia(QStringLiteral("a"), QStringLiteral("https://a.test"), QStringLiteral("1|C001"));
    // The second record has only a stored object, while the first has only a reference: the
    // navigation has to go through the keys of both tables. The apostrophe checks that the key is
    // quoted on the way.
    Objeto(QStringLiteral("Pdf0001"), QStringLiteral("b"), QStringLiteral("PDF"), "x", QStringLiteral("2|O'Brien"));
    form->MostrarListaDocumentos();
    form->pbSiguienteClick(nullptr);
    EXPECT_EQ(form->ClaveTabla, QStringLiteral("2|O'Brien"));
    // The page is chosen again for each record, according to what it has.
    EXPECT_EQ(form->PageControl1->currentWidget(), form->PaginaDocumentacionAdjunta);
    dialogos.clear();
    form->pbSiguienteClick(nullptr);
    // At the end the key stays where it was and a message tells the user; the same happens at the
    // beginning.
    EXPECT_EQ(form->ClaveTabla, QStringLiteral("2|O'Brien"));
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("I|Está Vd. en el último registro")});
    form->pbPrimeroClick(nullptr);
    EXPECT_EQ(form->ClaveTabla, QStringLiteral("1|C001"));
    dialogos.clear();
    form->pbAnteriorClick(nullptr);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("I|Esta Vd. en el primer registro")});
    form->pbUltimoClick(nullptr);
    EXPECT_EQ(form->ClaveTabla, QStringLiteral("2|O'Brien"));

    // A table without documents: the key empties and both lists are empty.
    form->NombreTabla = QStringLiteral("FAMILIA");
    form->pbPrimeroClick(nullptr);
    // The key of the former table must not stay, since it would point to a record the new table
    // does not have.
    EXPECT_TRUE(form->ClaveTabla.isEmpty());
    EXPECT_EQ(form->ListView1->topLevelItemCount(), 0);
    EXPECT_EQ(form->ListView2->topLevelItemCount(), 0);
}

TEST_F(Documentacion, TraspasoAperturaYDescargaDeDocumentos)
{
    const QString archivo = Documento(QStringLiteral("oferta.pdf"), "%PDF-1.4 oferta");
    Referencia(QStringLiteral("Oferta"), archivo);
    Referencia(QStringLiteral("Nota"), QString());
    Referencia(QStringLiteral("Web"), QStringLiteral("https://ejemplo.test"));
    form->MostrarListaDocumentos();

    // A note can be neither transferred nor opened; nor can a web page be transferred.
    for (const char *titulo : {"Nota", "Web"}) {
        Seleccionar(form->ListView1, QString::fromLatin1(titulo));
        dialogos.clear();
        form->TraspasarDocumentoClick(nullptr);
        EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡No se puede traspasar este tipo de documento electrónico!")});
    }
    Seleccionar(form->ListView1, QStringLiteral("Nota"));
    dialogos.clear();
    form->pbEjecutarClick(nullptr);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡Imposible ejecutar la aplicación!")});
    // A note has no location, so nothing may reach the system's opener; aperturas keeps the
    // addresses that do.
    EXPECT_TRUE(aperturas.isEmpty());

    // The web page opens in the user's browser.
    Seleccionar(form->ListView1, QStringLiteral("Web"));
    form->pbEjecutarClick(nullptr);
    EXPECT_EQ(aperturas.value(0), QUrl(QStringLiteral("https://ejemplo.test")));

    // The file moves to the attached page; its reference goes.
    Seleccionar(form->ListView1, QStringLiteral("Oferta"));
    form->TraspasarDocumentoClick(nullptr);
    // Only the transferred reference is gone; the other two keep their order by title.
    EXPECT_EQ(Filas(form->ListView1), (QStringList{QStringLiteral("Nota|"), QStringLiteral("Web|https://ejemplo.test")}));
    // The object's title is "oferta", proposed from the file name, and not the "Oferta" of the
    // reference it came from.
    EXPECT_EQ(Filas(form->ListView2, 5).value(0).section(u'|', 0, 1), QStringLiteral("Pdf0001|oferta"));
    EXPECT_EQ(Pestana(form->PaginaDocumentacionElectronica), QStringLiteral("Documentación Electrónica (2)"));
    EXPECT_EQ(Pestana(form->PaginaDocumentacionAdjunta), QStringLiteral("Documentación Adjunta (1)"));
    // The transfer copies the content into the database and removes the reference, but leaves the
    // user's file on disk.
    EXPECT_TRUE(QFile::exists(archivo));

    // Opening the object: the extracted copy goes to the user's program and stays until the
    // form closes.
    Seleccionar(form->ListView2, 0);
    aperturas.clear();
    form->pbEjecutarClick(nullptr);
    ASSERT_EQ(aperturas.size(), 1);
    const QString copia = aperturas.first().toLocalFile();
    EXPECT_TRUE(copia.startsWith(CarpetaTemporal));
    // The copy is read back while the form is still open, since closing it removes the file, as
    // the end of the test checks.
    EXPECT_EQ(LeerArchivo(copia), QByteArray("%PDF-1.4 oferta"));

    // Downloading writes the same bytes, under the object's name, inside the chosen folder.
    Ejecutar(QStringLiteral("UPDATE BLOBTAB SET Nombre = '../fuera'"));
    form->MostrarListaDocumentos();
    // Loading the record again rebuilds the list, so the row has to be selected once more.
    Seleccionar(form->ListView2, 0);
    QDir(trabajo.path()).mkdir(QStringLiteral("destino"));
    carpetaElegida = trabajo.filePath(QStringLiteral("destino"));
    dialogos.clear();
    form->pbDownloadClick(nullptr);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("I|Documento adjunto guardado correctamente")});
    // The object was renamed "../fuera": the folder part is dropped, the type is added in small
    // letters as the extension, and the file stays inside "destino". The next line checks that
    // nothing was written one level up.
    EXPECT_EQ(LeerArchivo(trabajo.filePath(QStringLiteral("destino/fuera.pdf"))), QByteArray("%PDF-1.4 oferta"));
    EXPECT_FALSE(QFile::exists(trabajo.filePath(QStringLiteral("fuera.pdf"))));
    // A folder that cannot be written: the failure message.
    carpetaElegida = trabajo.filePath(QStringLiteral("no/existe"));
    dialogos.clear();
    form->pbDownloadClick(nullptr);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|No se ha podido guardar el documento adjunto")});

    form->close();
    // Temporary copies last as long as the form, because the program that opened them may still be
    // reading them until then.
    EXPECT_FALSE(QFile::exists(copia));
}

TEST_F(Documentacion, EnviarDocumentosPorCorreo)
{
    ServidorSmtpPrueba servidor(cert.archivoClave, cert.archivoCertificado, true);
    // The mail settings point to the test's server, so what is sent can be read back from it.
    ConfiguracionEmpresa(ConfiguracionSMTP(servidor));
    Referencia(QStringLiteral("Nota"), QString());
    Referencia(QStringLiteral("Web"), QStringLiteral("https://ejemplo.test"));
    Objeto(QStringLiteral("Pdf0001"), QStringLiteral("Oferta 7"), QStringLiteral("PDF"), "%PDF-1.4 siete");
    form->MostrarListaDocumentos();

    // A web reference or a note alone cannot be sent; nothing selected asks for a selection.
    for (const char *titulo : {"Web", "Nota"}) {
        Seleccionar(form->ListView1, QString::fromLatin1(titulo));
        dialogos.clear();
        form->EnviarDocumentoClick(form->EnviarDocumento1);
        EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡No se puede enviar este tipo de documento!")});
    }
    // Both the selected row and the list of chosen documents can supply something to send, so both
    // are emptied.
    form->ListView1->clearSelection();
    form->ListaDocumentosSeleccionados.Clear();
    dialogos.clear();
    form->pbMailing_EnviarEMailClick(nullptr);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡Debe seleccionar algún documento!")});
    EXPECT_TRUE(servidor.mensajes().isEmpty());

    // One attached document from the toolbar: extracted under its name and type, sent, gone.
    Seleccionar(form->ListView2, 0);
    textos = {QStringLiteral("cliente@destino.test")};
    dialogos.clear();
    form->pbMailing_EnviarEMailClick(nullptr);
    EXPECT_EQ(dialogos.value(0).section(u'|', 0, 1),
              QStringLiteral("P|Introduzca la dirección de correo electrónica del destinatario:"));
    const auto mensajes = servidor.mensajes();
    ASSERT_EQ(mensajes.size(), 1);
    EXPECT_TRUE(mensajes.first().destinatarios.contains(QStringLiteral("cliente@destino.test")));
    // The attachment's name is the title, a dot and the type as stored, in capitals; a download
    // writes the extension in small letters.
    EXPECT_TRUE(mensajes.first().datos.contains("Oferta 7.PDF")) << mensajes.first().datos.left(2000).toStdString();
    // A successful sending empties the list, so the same document does not go out again with the
    // next one.
    EXPECT_TRUE(form->ListaDocumentosAdjuntosSeleccionados.IsEmpty());
    // The copy extracted for the message is removed once sent, without waiting for the form to
    // close.
    EXPECT_FALSE(QFile::exists(QDir(CarpetaTemporal).filePath(QStringLiteral("Oferta 7.PDF"))));

    // An empty recipient sends nothing and keeps the list.
    form->AgregarAListaClick(form->AgregarALista2);
    // Replaces the fixture's answers: the question for the address is accepted, but with an empty
    // text.
    responder = [this](TfGENEMENS &) {
        if (MensajeTipo == QLatin1String("P")) MensajeRespuesta.clear();
        return int(TfGENEMENS::mrOk);
    };
    form->EnviarListaClick(form->EnviarLista2);
    // Still the message sent before. The document stays in the list, so the user can try again
    // without choosing it again.
    EXPECT_EQ(servidor.mensajes().size(), 1);
    EXPECT_EQ(form->ListaDocumentosAdjuntosSeleccionados.Count(), 1);
}

TEST_F(Documentacion, ElDestinatarioDeUnClienteSeBuscaPorSuClaveEntrecomillada)
{
    ServidorSmtpPrueba servidor(cert.archivoClave, cert.archivoCertificado, true);
    ConfiguracionEmpresa(ConfiguracionSMTP(servidor));
    Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre, DirecCorreoElectronico) VALUES (5, 'Uno', 'uno@cliente.test')"));
    const QString archivo = Documento(QStringLiteral("pedido.txt"), "pedido");
    struct Caso
    {
        QString clave, propuesto;
    };
    // The second key must be looked for as one literal text. No client has it, so the general
    // prompt is proposed; if its apostrophes ended the literal, the condition would be true for
    // every client and the address of client 5 would appear.
    const Caso casos[] = {
        {QStringLiteral("5"), QStringLiteral("uno@cliente.test")},
        {QStringLiteral("5' OR '1'='1"), QStringLiteral("Introduzca aquí la dirección de correo del destinatario...")},
    };
    for (const Caso &c : casos) {
        // Written out here because Referencia always inserts for ARTICULO.
        Ejecutar(QStringLiteral("INSERT INTO DOCUTRON (NombreTabla, ClaveTabla, Nombre, Ubicacion) VALUES ('CLIENTE', ")
                 + Entrecomillar(c.clave) + QStringLiteral(", 'Pedido', ") + Entrecomillar(archivo) + u')');
        form->NombreTabla = QStringLiteral("CLIENTE");
        form->ClaveTabla = c.clave;
        form->MostrarListaDocumentos();
        Seleccionar(form->ListView1, QStringLiteral("Pedido"));
        QString propuesto;
        responder = [&propuesto](TfGENEMENS &) {
            // The proposal is read before it is replaced, since the same variable carries both the
            // suggestion and the reply.
            propuesto = MensajeRespuesta;
            MensajeRespuesta = QStringLiteral("destino@cliente.test");
            return int(TfGENEMENS::mrOk);
        };
        dialogos.clear();
        form->pbMailing_EnviarEMailClick(nullptr);
        EXPECT_EQ(propuesto, c.propuesto);
        // The question for the address is the only message: a failed search or sending would add
        // another.
        EXPECT_EQ(dialogos.size(), 1) << dialogos.join(u'\n').toStdString();
    }
    EXPECT_EQ(servidor.mensajes().size(), 2);
}

TEST_F(Documentacion, ListasDeSeleccion)
{
    Referencia(QStringLiteral("B"), QStringLiteral("https://b.test"));
    Referencia(QStringLiteral("A"), QStringLiteral("https://a.test"));
    form->MostrarListaDocumentos();
    // The first row is added twice, yet the list ends with two lines: a document already chosen is
    // not repeated. The order is by title, A before B, although B was inserted first.
    for (int fila : {0, 1, 0}) {
        Seleccionar(form->ListView1, fila);
        form->AgregarAListaClick(form->AgregarALista1);
    }
    EXPECT_EQ(form->ListaDocumentosSeleccionados.Lineas(),
              (QStringList{QStringLiteral("A|https://a.test"), QStringLiteral("B|https://b.test")}));
    // This is the menu of the attached list, so the electronic one must keep its two lines.
    form->InicializarListaClick(form->InicializarLista2);
    EXPECT_EQ(form->ListaDocumentosSeleccionados.Count(), 2);
    form->InicializarListaClick(form->InicializarLista1);
    EXPECT_TRUE(form->ListaDocumentosSeleccionados.IsEmpty());
    // Reloading the record empties the lists.
    Seleccionar(form->ListView1, 0);
    form->AgregarAListaClick(form->AgregarALista1);
    form->MostrarListaDocumentos();
    EXPECT_TRUE(form->ListaDocumentosSeleccionados.IsEmpty());
}

TEST_F(Documentacion, VistaPreviaDePdfImagenYTexto)
{
    const QString pdf = Pdf(QStringLiteral("dos.pdf"), 2);
    const QString roto = Documento(QStringLiteral("roto.pdf"), "%PDF-1.4 esto no es un pdf");
    const QString texto = Documento(QStringLiteral("nota.txt"), "hola 'mundo'");
    // The titles begin with a digit so that the rows have a known order and can be chosen by
    // number.
    Referencia(QStringLiteral("1 Texto"), texto);
    Referencia(QStringLiteral("2 Dos páginas"), pdf);
    Referencia(QStringLiteral("3 Roto"), roto);
    Referencia(QStringLiteral("4 Imagen rota"), Documento(QStringLiteral("foto.png"), "no es png"));
    form->MostrarListaDocumentos();
    ASSERT_NE(form->WebBrowser, nullptr);
    // The first row is a text, so it is selected on loading and its content shown at once, quotes
    // included.
    EXPECT_EQ(form->WebBrowser->toPlainText(), QStringLiteral("hola 'mundo'"));

    Seleccionar(form->ListView1, 1);
    ASSERT_NE(form->FCtrl, nullptr);
    EXPECT_FALSE(form->ToolbarPDF->isHidden());
    EXPECT_EQ(form->ContadorPaginas, 2);
    EXPECT_EQ(form->LabelContadorPagina->text(), QStringLiteral("/2"));
    form->pbSiguiente_PaginaClick(nullptr);
    // The box counts pages from 1 and the viewer from 0, so page 2 of the box is page 1 of the
    // viewer.
    EXPECT_EQ(form->SpinEditPagina->value(), 2);
    EXPECT_EQ(form->FCtrl->Pagina(), 1);
    // Already on the last page: another click must not go beyond it.
    form->pbSiguiente_PaginaClick(nullptr);
    EXPECT_EQ(form->FCtrl->Pagina(), 1);
    // The box also works in the other direction: writing a number in it moves the viewer.
    form->SpinEditPagina->setValue(1);
    EXPECT_EQ(form->FCtrl->Pagina(), 0);
    // Writing a zoom puts the viewer in the fixed scale, leaving any adjustment to the window.
    form->SpinEditZoom->setValue(50);
    EXPECT_EQ(form->FCtrl->Zoom(), 50);
    EXPECT_EQ(form->FCtrl->Escala(), TVisorPdf::TEscala::Zoom);
    form->pbAjustar2_ZoomToWidthClick(nullptr);
    // The box shows the zoom that was calculated for the width. The next check makes sure that
    // refreshing the box did not itself count as a zoom written by the user, which would end the
    // adjustment.
    EXPECT_EQ(form->SpinEditZoom->value(), form->FCtrl->Zoom());
    EXPECT_EQ(form->FCtrl->Escala(), TVisorPdf::TEscala::AjustarAncho);

    // The whole first page, as the user sees it.
    form->pbAjustar_ZoomToFitClick(nullptr);
    // Drawing the form settles its layout, and a fitted page may then change its zoom, so the box
    // is compared with the viewer after the capture.
    const QImage captura = form->grab().toImage();
    EXPECT_EQ(form->SpinEditZoom->value(), form->FCtrl->Zoom());
    EXPECT_EQ(captura.size(), form->size());
    // The picture is saved only when the environment variable gives a path; a normal run writes no
    // file.
    if (const QByteArray destino = qgetenv("KRM_CAPTURA_GENEDOCE"); !destino.isEmpty())
        captura.save(QString::fromLocal8Bit(destino));

    // Printing every page: one job of two pages on the print dialog's printer.
    int aceptados = 0;
    // The hook counts the call and returns false, as when the user cancels, so what is checked is
    // that the dialog opens once. It holds a local variable and is static, so it is removed right
    // after the click.
    TPrintDialog::AlEjecutar() = [&](TPrintDialog &) {
        ++aceptados;
        return false;
    };
    form->pbImprimir_DocumentoClick(nullptr);
    TPrintDialog::AlEjecutar() = nullptr;
    EXPECT_EQ(aceptados, 1);

    // A PDF poppler cannot open: the bar with no pages, nothing else.
    Seleccionar(form->ListView1, 2);
    // The viewer exists even without pages, so the buttons of the bar have an object to work on;
    // the click on the next page below must do nothing.
    ASSERT_NE(form->FCtrl, nullptr);
    EXPECT_EQ(form->ContadorPaginas, 0);
    EXPECT_EQ(form->LabelContadorPagina->text(), QStringLiteral("/0"));
    EXPECT_FALSE(form->SpinEditPagina->isEnabled());
    form->pbSiguiente_PaginaClick(nullptr);

    // A damaged picture leaves the picture box empty.
    Seleccionar(form->ListView1, 3);
    EXPECT_EQ(form->FCtrl, nullptr);
    EXPECT_FALSE(form->ScrollBoxImagen->isHidden());
}

TEST_F(Documentacion, ElNucleoAbreElFormularioComoHijoMDI)
{
    QMdiArea area;
    // The area is a local variable and the form class keeps only a pointer to it, so it is cleared
    // at the end, before the area is destroyed.
    TForm::SetMDIArea(&area);
    QStringList programas;
    // The query is answered with the current value of permitido, and the names asked for are kept
    // to show that the right was consulted.
    ServiciosModuloDatos().accesoProgramaAutorizado = [&](const QString &, const QString &t, const QString &) {
        programas << t;
        return permitido;
    };
    Referencia(QStringLiteral("Web"), QStringLiteral("https://a.test"), QStringLiteral("1|C002"));
    nucleo->TratamientoDocumentacionElectronica(QStringLiteral("dbo.ARTICULO"), QStringLiteral("1|C002"));
    EXPECT_EQ(programas, QStringList{QStringLiteral("Documentación Electrónica")});
    // Without the right no window is created, not even an empty one.
    EXPECT_TRUE(area.subWindowList().isEmpty());

    permitido = true;
    nucleo->TratamientoDocumentacionElectronica(QStringLiteral("dbo.ARTICULO"), QStringLiteral("1|C002"));
    ASSERT_EQ(area.subWindowList().size(), 1);
    auto *abierto = qobject_cast<TfGENEDOCE *>(area.subWindowList().first()->widget());
    ASSERT_NE(abierto, nullptr);
    EXPECT_EQ(abierto->objectName(), QStringLiteral("fGENEDOCE"));
    // The owner in front of the table name is removed, because the documents are stored under the
    // bare name.
    EXPECT_EQ(abierto->NombreTabla, QStringLiteral("ARTICULO"));
    EXPECT_EQ(abierto->ListView1->topLevelItemCount(), 1);

    // Another record: the same form, loaded again.
    nucleo->TratamientoDocumentacionElectronica(QStringLiteral("ARTICULO"), QStringLiteral("1|C001"));
    // The open form is used again for the other record, so the pointer obtained above stays good
    // for the checks that follow.
    EXPECT_EQ(area.subWindowList().size(), 1);
    EXPECT_EQ(abierto->ClaveTabla, QStringLiteral("1|C001"));
    EXPECT_EQ(abierto->ListView1->topLevelItemCount(), 0);
    // The data module's service reaches the same place.
    modulo->DocumentacionElectronica(QStringLiteral("ARTICULO"), QStringLiteral("1|C002"));
    EXPECT_EQ(abierto->ClaveTabla, QStringLiteral("1|C002"));
    // The form is inside a window of the area, so it is deleted while the area still exists.
    delete abierto;
    TForm::SetMDIArea(nullptr);
}

} // namespace
