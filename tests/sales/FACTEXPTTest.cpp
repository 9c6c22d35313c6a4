// The expedition dialog: the label configuration built from the carrier's template, the
// checks before booking, a carrier without web service, and a carrier module's answers.
#include "VentasPrueba.h"

#include "tests/platform/server/ChildProcess.h"
#include "tests/support/OtroPuestoBloqueoPrueba.h"

#include "sales/FACTEXPT.h"
#include "sales/Factleen.h"
#include "web_services/SWEBMODU.h"

#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genemens.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/GenemoduHooks.h"
#include "genew/modulo/RegistroFormularios.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/Field.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Printers.h"
#include "tests/support/AplicacionPrueba.h"
#include "tests/support/ServidorHttpPrueba.h"
#include "tests/support/TransportistasSoapPrueba.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTemporaryDir>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

namespace {

// A carrier module that answers as a carrier would, recording what it was asked and printed.
class ServiciosWebPrueba : public TMDServiciosWeb
{
public:
    using TMDServiciosWeb::TMDServiciosWeb;
    // The tests set the carrier's answer before clicking. Its prefix matters: "Error:" stands for
    // a refused booking, and an answer with another start, "Advertencia:" included, counts here as
    // a booking made.
    QString respuestaGenerar, respuestaEliminar;
    QString idEnvio = QStringLiteral("X1");
    // One entry per call, in order: "Generar|" plus the configuration received, or "Eliminar|"
    // plus the shipment number. An empty list proves that the dialog stopped before reaching the
    // carrier.
    QStringList llamadas;
    // Starts at a value no note's total takes in these tests, so a total that was never passed
    // cannot look like a real one.
    double total = -1;
    QString GenerarExpedicion(int NumeroAlbaran, int, const QString &Cfg, double Total) override
    {
        llamadas << QStringLiteral("Generar|") + Cfg;
        total = Total;
        // Writes the booking straight to the note's row, behind the dialog's back, so the dialog
        // has to read the row again to show it. After an "Error:" answer the row stays as it was,
        // and marking it "Incorrecta" is left to the dialog.
        if (!respuestaGenerar.startsWith(QLatin1String("Error:")))
            TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("UPDATE ALBARAN SET SituacionEnvio = 'Correcta', IdEnvio = '%1' "
                                                              "WHERE NumeroAlbaran = %2")
                                                   .arg(idEnvio)
                                                   .arg(NumeroAlbaran),
                                               QString(), QString());
        return respuestaGenerar;
    }
    // Leaves the ALBARAN row alone: it just records the number it was given and hands back the
    // prepared answer.
    QString EliminarExpedicion(int, int, const QString &IdEnvio) override
    {
        llamadas << QStringLiteral("Eliminar|") + IdEnvio;
        return respuestaEliminar;
    }
};

// Fixture with one dialog, a choice of carriers and recorders for the plain labels. The dialog
// works through process-wide objects (MDServiciosWeb, the printer services, the registered form
// classes), so whatever a test puts there has to be taken back in TearDown.
class Expedicion : public Ventas
{
protected:
    void SetUp() override
    {
        Ventas::SetUp();
        // A skip or a fatal failure in the base SetUp returns from that function alone, so it must
        // be asked about here before tables and rows are made.
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablas({QStringLiteral("TRANSPRT"), QStringLiteral("BLOBTAB"), QStringLiteral("IMPRESO")});
        // Kept for the suite's later cases, which find them made.
        GuardarDatos();
        // Client 5 brings its own transport types in Instrucciones, "01,A"; client 6, which Nota
        // uses by default, has none.
        Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre, Instrucciones) VALUES (5, 'O''Brien', 'TipoServicioTransporte=01,A')"));
        Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre) VALUES (6, 'Pérez')"));
        // Three ways to configure a carrier: 3 books without a web service; 4 has a provider,
        // insists on a service type and names the printer "Etiquetas"; 7 does not insist on the
        // service type. The tests pick one through Nota's second argument.
        Ejecutar(QStringLiteral("INSERT INTO TRANSPRT (Codigo, Nombre, CfgServicioWeb) VALUES (3, 'Sin servicio', ''), "
                                "(4, 'Con servicio', '[Configuracion]\r\nProveedorServicio=SEUR\r\nValidarTipoServicio=SI\r\n"
                                "Impresora=Etiquetas\r\n[Plantilla]\r\nTipoServicio=01(Urgente),02(Normal)\r\nTipoEtiqueta=PDF'), "
                                "(7, 'Sin validar', '[Configuracion]\r\nValidarTipoServicio=NO\r\n[Plantilla]\r\nTipoServicio=\r\n')"));
        dialogos.clear();
    }

    void TearDown() override
    {
        // The pointers tracked here become null when their object dies elsewhere, and deleting
        // null does nothing, so a test may delete its dialog itself.
        delete forma.data();
        for (const QPointer<QWidget> &w : listados) delete w.data();
        delete MDServiciosWeb;
        // The printer functions a test installs capture its local variables by reference, and
        // those are gone by now. Resetting the whole structure keeps later tests from calling
        // them.
        ServiciosImpresoras() = TServiciosImpresoras{};
        // The registered factory captures this fixture, which is destroyed after the test, so an
        // empty one replaces it.
        RegistrarClaseFormulario(QStringLiteral("TfFACTLEEN"), TFabricaFormulario());
        Ventas::TearDown();
    }

    // QString::arg fills the lowest-numbered marker left, so the values go in as note, carrier,
    // client although %3 stands before %2 in the text. Nota(74, 4, 5) gives note 74 of client 5
    // with carrier 4. The name's quote is doubled for SQL.
    void Nota(int numero, int transporte, int cliente = 6)
    {
        Ejecutar(QStringLiteral("INSERT INTO ALBARAN (NumeroAlbaran, Fecha, CodigoCliente, Nombre, NumeroBultos, CodigoTransporte) "
                                "VALUES (%1, '2026-03-02', %3, 'O''Brien', 2, %2)")
                     .arg(numero)
                     .arg(transporte)
                     .arg(cliente));
    }

    // Opens the dialog on a note without showing it. The number has to be set before
    // InizializaDatos. A second call does not delete the dialog opened before; forma simply
    // follows the newest.
    TfFACTEXPT &Abrir(int numero)
    {
        forma = new TfFACTEXPT(QCoreApplication::instance());
        forma->NumeroAlbaran = numero;
        forma->InizializaDatos();
        // Drops whatever was said while opening, so that the tests can count from the first
        // message of their own click.
        dialogos.clear();
        return *forma;
    }

    // The plain labels the dialog asks for: the presets the listing would take.
    QStringList RegistrarEtiquetasSencillas()
    {
        // Stands in for the label listing. The range and the print mode are read from the globals
        // at the moment the form is created, which is when the listing would find them; note 70
        // printed directly is recorded as "70-70|directo".
        RegistrarClaseFormulario(QStringLiteral("TfFACTLEEN"), [this](QObject *) -> QWidget * {
            etiquetasSencillas << QStringLiteral("%1-%2|%3").arg(DesdeAlbaranEtiquetasEnvio).arg(HastaAlbaranEtiquetasEnvio)
                                      .arg(ImprimirDirectamente ? QStringLiteral("directo") : QStringLiteral("previo"));
            auto *w = new QWidget;
            // The widget may delete itself on closing, which is why listados holds guarded
            // pointers and not plain ones.
            w->setAttribute(Qt::WA_DeleteOnClose);
            listados << w;
            return w;
        });
        return {};
    }

    QPointer<TfFACTEXPT> forma;
    QStringList etiquetasSencillas;
    QList<QPointer<QWidget>> listados;
};

} // namespace

// Fixes how a template becomes a configuration: of the choices separated by commas the first is
// taken, and its explanation in brackets is dropped.
TEST(ConfiguracionExpedicion, DesdePlantilla)
{
    const struct
    {
        // Names joined with "+" are paired with values joined the same way:
        // "TipoServicio+TipoEnvio=01+A(Urgente),02+B" keeps "01+A" and gives the lines
        // TipoServicio=01 and TipoEnvio=A. Blank lines and lines without a name vanish, and a
        // bracket that is never closed still ends the value, so "01(Urgente,02" gives 01.
        const char *plantilla, *esperada;
    } casos[] = {
        {"TipoServicio=01(Urgente),02(Normal)", "TipoServicio=01"},
        {"TipoServicio+TipoEnvio=01+A(Urgente),02+B", "TipoServicio=01\r\nTipoEnvio=A"},
        {"TipoServicio+TipoEnvio=03+C", "TipoServicio=03\r\nTipoEnvio=C"},
        {"TipoEtiqueta=PDF\r\n=sin nombre\r\n\r\nTipoServicio=7", "TipoEtiqueta=PDF\r\nTipoServicio=7"},
        {"TipoServicio=01(Urgente,02", "TipoServicio=01"},
        {"", ""},
    };
    for (const auto &c : casos)
        EXPECT_EQ(TfFACTEXPT::ConfiguracionDesdePlantilla(QString::fromUtf8(c.plantilla)), QString::fromUtf8(c.esperada))
            << c.plantilla;
}

// Goes through the whole life of a note whose carrier has no web service: book, print again,
// delete. No module is created, so the labels come from the plain listing and the note ends up
// "Indefinida" and not "Correcta".
TEST_F(Expedicion, SinServicioWebIndefinidaImprimeYElimina)
{
    Nota(70, 3);
    RegistrarEtiquetasSencillas();
    TfFACTEXPT &f = Abrir(70);
    EXPECT_TRUE(f.pbEnviar->isEnabled());
    EXPECT_FALSE(f.pbImprimir->isEnabled());
    EXPECT_FALSE(f.pbEliminar->isEnabled());
    EXPECT_EQ(f.EditNombreTransporte->Text(), QStringLiteral("Sin servicio"));
    f.pbEnviarClick(nullptr);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT SituacionEnvio FROM ALBARAN WHERE NumeroAlbaran = 70")), QStringLiteral("Indefinida"));
    EXPECT_EQ(etiquetasSencillas, QStringList{QStringLiteral("70-70|directo")});
    // The print mode is a global shared with other listings, so the dialog must put it back after
    // printing directly.
    EXPECT_FALSE(ImprimirDirectamente);
    EXPECT_FALSE(f.pbEnviar->isEnabled());
    EXPECT_TRUE(f.pbImprimir->isEnabled());
    EXPECT_TRUE(f.pbEliminar->isEnabled());

    f.pbImprimirClick(nullptr);
    EXPECT_EQ(etiquetasSencillas.size(), 2);

    // A new dialog has to learn the state from the stored note, not from what the first one
    // remembers.
    TfFACTEXPT &g = Abrir(70);
    // Deleting asks for confirmation first; the prepared "yes" has to be in place before the
    // click.
    responder = [this](TfGENEMENS &) { return int(TfGENEMENS::mrYes); };
    g.pbEliminarClick(nullptr);
    // An entry of dialogos is a kind, a bar and the text, as in "A|Ya hay...". Taking the sections
    // from 1 on leaves the text alone.
    EXPECT_EQ(dialogos.value(0).section(u'|', 1), QStringLiteral("¿Está seguro de querer eliminar la expedición?"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT SituacionEnvio FROM ALBARAN WHERE NumeroAlbaran = 70")), QString());
    EXPECT_TRUE(g.pbEnviar->isEnabled());
}

// Each dialog below breaks one precondition of a booking, and the module in place would accept any
// request, so a refusal can come from the dialog alone. The last one shows that the service type
// may be missing when the carrier does not ask for it.
TEST_F(Expedicion, ComprobacionesAntesDeEnviar)
{
    Nota(71, 4);
    // The shipment number is set without touching SituacionEnvio: the number is enough for the
    // dialog to refuse a second booking.
    Ejecutar(QStringLiteral("UPDATE ALBARAN SET IdEnvio = 'Y9' WHERE NumeroAlbaran = 71"));
    Nota(72, 4);
    Nota(73, 7);
    RegistrarEtiquetasSencillas();
    MDServiciosWeb = new ServiciosWebPrueba(QCoreApplication::instance());
    auto *web = static_cast<ServiciosWebPrueba *>(MDServiciosWeb);
    web->respuestaGenerar = QStringLiteral("OK");

    TfFACTEXPT &f = Abrir(71);
    f.pbEnviarClick(nullptr);
    EXPECT_EQ(dialogos.value(0).section(u'|', 1), QStringLiteral("Ya hay una expedición para este registro. Elimínela para crear una nueva."));

    TfFACTEXPT &g = Abrir(72);
    g.Table1->Edit();
    // Day zero of TDateTime counts as a date not filled in. It is posted first, so the check meets
    // a stored value and not a pending edit.
    g.Table1->FieldByName(QStringLiteral("FechaTransporte"))->SetValue(Variant::fromDateTime(TDateTime(0)));
    g.Table1->Post();
    g.pbEnviarClick(nullptr);
    EXPECT_EQ(dialogos.value(0).section(u'|', 1), QStringLiteral("Es necesario rellenar la Fecha/Hora de transporte."));

    TfFACTEXPT &h = Abrir(72);
    h.EditTipoServicio->SetText(QString());
    h.pbEnviarClick(nullptr);
    EXPECT_EQ(dialogos.value(0).section(u'|', 1), QStringLiteral("Es necesario rellenar el Tipo de Servicio."));
    // None of the three refusals got as far as the carrier, so the single call counted at the end
    // belongs to note 73.
    EXPECT_TRUE(web->llamadas.isEmpty());

    TfFACTEXPT &i = Abrir(73);
    EXPECT_EQ(i.ValidarTipoServicio, QStringLiteral("NO"));
    i.pbEnviarClick(nullptr);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(web->llamadas.size(), 1);
}

// The fields are filled from two sources on opening: the carrier's template and the client's
// instructions.
TEST_F(Expedicion, PlantillaYClienteRellenanTipos)
{
    Nota(74, 4, 5);
    TfFACTEXPT &f = Abrir(74);
    // Opening alone stores the template's result in the note, with no click. It holds no
    // TipoEnvio, because carrier 4's template does not name one.
    EXPECT_EQ(Valor(QStringLiteral("SELECT CfgEtiquetaServicioWeb FROM ALBARAN WHERE NumeroAlbaran = 74")),
              QStringLiteral("TipoServicio=01\r\nTipoEtiqueta=PDF"));
    EXPECT_EQ(f.EditTipoServicio->Text(), QStringLiteral("01"));
    // The "A" comes from client 5's "01,A": the first part is the service type, the second the
    // shipment type.
    EXPECT_EQ(f.EditTipoEnvio->Text(), QStringLiteral("A"));
    EXPECT_EQ(f.EditTipoEtiqueta->Text(), QStringLiteral("PDF"));
    f.EditTipoServicio->SetText(QStringLiteral("02"));
    // Setting the text does not by itself run the handler for leaving the field. It is called by
    // hand, and it is what carries the new type into the configuration field.
    f.EditTipoServicioExit(nullptr);
    EXPECT_TRUE(f.Table1->FieldByName(QStringLiteral("CfgEtiquetaServicioWeb"))->AsString().contains(QStringLiteral("TipoServicio=02")));
}

// Takes one dialog through a refusal, a successful retry, a reprint of stored labels and a
// deletion, so each step also depends on the state the one before left behind.
TEST_F(Expedicion, ModuloDelTransportista)
{
    Nota(75, 4);
    RegistrarEtiquetasSencillas();
    MDServiciosWeb = new ServiciosWebPrueba(QCoreApplication::instance());
    auto *web = static_cast<ServiciosWebPrueba *>(MDServiciosWeb);
    web->respuestaGenerar = QStringLiteral("Error: código postal desconocido");
    TfFACTEXPT &f = Abrir(75);
    f.pbEnviarClick(nullptr);
    EXPECT_EQ(Valor(QStringLiteral("SELECT SituacionEnvio FROM ALBARAN WHERE NumeroAlbaran = 75")), QStringLiteral("Incorrecta"));
    EXPECT_EQ(f.MemoMensajes->toPlainText(), QStringLiteral("Error: código postal desconocido"));
    EXPECT_EQ(f.PageControl1->currentWidget(), f.TabSheetMensajes);
    // A refused booking must leave the button usable, since the user corrects the data and tries
    // again in the same dialog, as happens next.
    EXPECT_TRUE(f.pbEnviar->isEnabled());

    web->respuestaGenerar = QStringLiteral("OK");
    f.pbEnviarClick(nullptr);
    EXPECT_EQ(Valor(QStringLiteral("SELECT SituacionEnvio FROM ALBARAN WHERE NumeroAlbaran = 75")), QStringLiteral("Correcta"));
    EXPECT_FALSE(f.pbEnviar->isEnabled());

    // The stored labels print again: the PDF as a PDF job, the printer's own text raw.
    QTemporaryDir dir;
    QFile pdf(dir.filePath(QStringLiteral("e.pdf")));
    {
        // Two labels on one sheet: an upright one and a landscape one.
        QPdfWriter escritor(pdf.fileName());
        escritor.setPageSize(QPageSize(QPageSize::A6));
        // The painter is declared after the writer and so is destroyed first. Both end with this
        // block, which finishes the PDF before it is stored below.
        QPainter pintor(&escritor);
        pintor.drawRect(100, 100, 100, 50);
        // A change of orientation applies from the next page, so it must come before newPage.
        escritor.setPageOrientation(QPageLayout::Landscape);
        escritor.newPage();
        pintor.drawRect(100, 100, 200, 50);
    }
    QFile zpl(dir.filePath(QStringLiteral("e.zpl")));
    ASSERT_TRUE(zpl.open(QIODevice::WriteOnly));
    zpl.write("^XA^FDO'Brien^XZ");
    // Closing writes out the buffered text; the file is read again through its path below.
    zpl.close();
    // Two attachments are labels, "Etiqueta-1" and "Etiqueta-2", and the third, "Factura", is a
    // PDF that must not go to the label printer. The types are written "pdf" and "ZPL", so the
    // case of the letters must not matter for the first.
    ASSERT_TRUE(ModuloDatos->SetArchivoEnBLOBTAB(QStringLiteral("ALBARAN"), QStringLiteral("75"), QStringLiteral("1"), QStringLiteral("pdf"),
                                                 pdf.fileName(), QStringLiteral("Etiqueta-1"), QString()));
    ASSERT_TRUE(ModuloDatos->SetArchivoEnBLOBTAB(QStringLiteral("ALBARAN"), QStringLiteral("75"), QStringLiteral("2"), QStringLiteral("ZPL"),
                                                 zpl.fileName(), QStringLiteral("Etiqueta-2"), QString()));
    ASSERT_TRUE(ModuloDatos->SetArchivoEnBLOBTAB(QStringLiteral("ALBARAN"), QStringLiteral("75"), QStringLiteral("3"), QStringLiteral("PDF"),
                                                 pdf.fileName(), QStringLiteral("Factura"), QString()));
    QStringList trabajos;
    // The same name as in carrier 4's Impresora line, so that the configured printer is found
    // among the installed ones.
    ServiciosImpresoras().nombres = [] { return QStringList{QStringLiteral("Etiquetas")}; };
    ServiciosImpresoras().trabajoPDF = [&](const QString &i, const QString &, const QByteArray &d) {
        // One page per job; the landscape page turned upright.
        QPDF documento;
        documento.processMemoryFile("e.pdf", d.constData(), size_t(d.size()));
        auto paginas = QPDFPageDocumentHelper(documento).getAllPages();
        // The page's rotation may be missing, and then the result is not an integer and the job
        // counts as upright. Just a rotation of 90 adds "|girada".
        QPDFObjectHandle giro = paginas.front().getAttribute("/Rotate", false);
        trabajos << QStringLiteral("PDF|") + i + u'|' + QString::number(paginas.size())
                        + (giro.isInteger() && giro.getIntValue() == 90 ? QStringLiteral("|girada") : QString());
        return QString();
    };
    ServiciosImpresoras().trabajoCrudo = [&](const QString &i, const QString &, const QByteArray &d) {
        trabajos << QStringLiteral("RAW|") + i + u'|' + QString::fromLatin1(d);
        return QString();
    };
    f.pbImprimirClick(nullptr);
    // Sorted because the test does not fix the order of the jobs. Two pages give two PDF jobs and
    // the ZPL one raw job; a fourth entry would mean that the "Factura" was printed too.
    trabajos.sort();
    EXPECT_EQ(trabajos, (QStringList{QStringLiteral("PDF|Etiquetas|1"), QStringLiteral("PDF|Etiquetas|1|girada"),
                                     QStringLiteral("RAW|Etiquetas|^XA^FDO'Brien^XZ")}));

    web->respuestaEliminar = QStringLiteral("Advertencia: elimínela también en el programa del transportista");
    responder = [](TfGENEMENS &) { return int(TfGENEMENS::mrYes); };
    f.pbEliminarClick(nullptr);
    // X1 was written to the row by the module during the booking, so getting it back here shows
    // that the dialog took the number from the stored note.
    EXPECT_EQ(web->llamadas.last(), QStringLiteral("Eliminar|X1"));
    // The confirmation question comes first, so the carrier's warning is the last message. It is
    // shown without its "Advertencia:" prefix.
    EXPECT_EQ(dialogos.last().section(u'|', 1), QStringLiteral("elimínela también en el programa del transportista"));
}

TEST_F(Expedicion, ReservaConAdvertenciaQuedaCorrecta)
{
    // Booked, but its labels could not be kept: the note stays booked and the user is told.
    Nota(77, 4);
    MDServiciosWeb = new ServiciosWebPrueba(QCoreApplication::instance());
    auto *web = static_cast<ServiciosWebPrueba *>(MDServiciosWeb);
    web->respuestaGenerar = QStringLiteral("Advertencia: No se ha podido guardar la etiqueta.");
    TfFACTEXPT &f = Abrir(77);
    f.EditTipoServicio->SetText(QStringLiteral("01"));
    f.EditTipoServicioExit(nullptr);
    // Leaving the field may have had something to say; from here on, the one message expected is
    // the booking's warning.
    dialogos.clear();
    f.pbEnviarClick(nullptr);
    // Valor joins the columns of a row with a bar, so one comparison covers state and shipment
    // number.
    EXPECT_EQ(Valor(QStringLiteral("SELECT SituacionEnvio, IdEnvio FROM ALBARAN WHERE NumeroAlbaran = 77")), QStringLiteral("Correcta|X1"));
    ASSERT_EQ(dialogos.size(), 1);
    EXPECT_EQ(dialogos[0].section(u'|', 1), QStringLiteral("No se ha podido guardar la etiqueta."));
    EXPECT_FALSE(f.pbEnviar->isEnabled());
}

TEST_F(Expedicion, ReservaConAdvertenciaSeMuestra)
{
    // Booked, but its labels failed: the note stays booked and the user reads why.
    Nota(77, 4);
    MDServiciosWeb = new ServiciosWebPrueba(QCoreApplication::instance());
    auto *web = static_cast<ServiciosWebPrueba *>(MDServiciosWeb);
    web->respuestaGenerar = QStringLiteral("Advertencia: La expedición X1 está registrada pero sus etiquetas no: sin conexión");
    TfFACTEXPT &f = Abrir(77);
    f.pbEnviarClick(nullptr);
    EXPECT_EQ(Valor(QStringLiteral("SELECT SituacionEnvio FROM ALBARAN WHERE NumeroAlbaran = 77")), QStringLiteral("Correcta"));
    ASSERT_FALSE(dialogos.isEmpty());
    EXPECT_EQ(dialogos.last().section(u'|', 1), QStringLiteral("La expedición X1 está registrada pero sus etiquetas no: sin conexión"));
    // A warning goes to a message box and leaves the memo alone, unlike an "Error:" answer, whose
    // text is put in the memo.
    EXPECT_TRUE(f.MemoMensajes->toPlainText().isEmpty());
}

TEST_F(Expedicion, ReservaRechazadaMarcaIncorrecta)
{
    // A booking the carrier's routine refuses (Argitrans RDA's folder does not exist): the note
    // is marked "Incorrecta" with the reason.
    Ejecutar(QStringLiteral("UPDATE TRANSPRT SET CfgServicioWeb = '[Configuracion]\r\nProveedorServicio=ARGITRANSRDA\r\n"
                            "URL=%1\r\nValidarTipoServicio=SI\r\n[Plantilla]\r\nTipoServicio=01(Urgente)' WHERE Codigo = 4")
                 .arg(dir.filePath(QStringLiteral("no-existe"))));
    Nota(76, 4);
    // The real module, not the recording one: the refusal has to come from the carrier's own
    // routine and reach the note through the dialog.
    MDServiciosWeb = new TMDServiciosWeb(QCoreApplication::instance());
    TfFACTEXPT &f = Abrir(76);
    f.EditTipoServicio->SetText(QStringLiteral("01"));
    f.EditTipoServicioExit(nullptr);
    f.pbEnviarClick(nullptr);
    EXPECT_EQ(Valor(QStringLiteral("SELECT SituacionEnvio FROM ALBARAN WHERE NumeroAlbaran = 76")), QStringLiteral("Incorrecta"));
    EXPECT_TRUE(f.MemoMensajes->toPlainText().contains(QStringLiteral("La carpeta ") + dir.filePath(QStringLiteral("no-existe"))
                                                       + QStringLiteral(" no existe.")))
        << f.MemoMensajes->toPlainText().toStdString();
}

// The dialog adds calculated fields to the note. They are compared with what MDFacturacion works
// out for the same note, so this checks that both agree, not the arithmetic itself.
TEST_F(Expedicion, TotalesCalculadosDelAlbaran)
{
    CrearTablas({QStringLiteral("FPAGO")});
    Ejecutar(QStringLiteral("INSERT INTO FPAGO (Codigo, Descripcion) VALUES (2, 'Recibo 30 días')"));
    Nota(80, 4);
    Ejecutar(QStringLiteral("UPDATE ALBARAN SET CodigoFPago = 2, DtoComercial = 2.5, DtoPPago = 1.5 WHERE NumeroAlbaran = 80"));
    // 12.5 units at 14.52 make 181.50, and the credit line takes off 12.50, so the lines add up to
    // 169.00 before discounts and VAT. The negative line makes sure that credits are counted.
    Ejecutar(QStringLiteral("INSERT INTO LALBARAN (NumeroAlbaran, Linea, CodigoArticulo, Descripcion, Cantidad, Precio, Importe, PorcentajeIVA) "
                            "VALUES (80, 1, 'A', 'Tornillo', 12.5, 14.52, 181.50, 21), (80, 2, 'B', 'Abono', -1, 12.5, -12.5, 21)"));
    TTotalesAlbaran esperados{};
    MDFacturacion->CalculaTotalesAlbaran(80, QStringLiteral("Todo"), false, esperados);
    // Without these two checks, totals that were all zero on both sides would agree and prove
    // nothing.
    ASSERT_GT(esperados[taTotalAlbaran], 0.0);
    ASSERT_GT(esperados[taImporteDtoComercial], 0.0);

    TfFACTEXPT &f = Abrir(80);
    EXPECT_EQ(f.Table1->FieldByName(QStringLiteral("DescripcionFPago"))->AsString(), QStringLiteral("Recibo 30 días"));
    // The names must come in the order of the positions in TTotalesAlbaran, because the loop pairs
    // them by index.
    const QStringList nombres = TfFACTEXPT::NombresTotalesCalculados();
    ASSERT_EQ(nombres.size(), 8);
    for (int i = 0; i < nombres.size(); ++i)
        EXPECT_DOUBLE_EQ(f.Table1->FieldByName(nombres[i])->AsFloat(), esperados[size_t(i)]) << nombres[i].toStdString();

    // The carrier is given the note's total.
    auto *web = new ServiciosWebPrueba(QCoreApplication::instance());
    // Set after the dialog was opened: the module is looked up at the click, not kept from the
    // opening.
    MDServiciosWeb = web;
    web->respuestaGenerar = QStringLiteral("OK");
    f.EditTipoServicio->SetText(QStringLiteral("01"));
    f.EditTipoServicioExit(nullptr);
    f.pbEnviarClick(nullptr);
    EXPECT_DOUBLE_EQ(web->total, esperados[taTotalAlbaran]);
}

TEST_F(Expedicion, TransportistasSoapReservanYAnulan)
{
    prueba::AsegurarAplicacion();
    const QHash<QString, QByteArray> respuestas = prueba::RespuestasTransportistasSoap();
    // The handler keeps a reference to respuestas, which is declared before the server and
    // therefore outlives it.
    ServidorHttpPrueba servidor([&](const PeticionHttpRecibida &p) { return prueba::ResponderTransportistaSoap(p, respuestas); });
    prueba::ImpresoraEtiquetasPrueba impresora;
    MDServiciosWeb = new TMDServiciosWeb(QCoreApplication::instance());
    MDServiciosWeb->EsperaBorradoEtiquetas = 0;
    MDServiciosWeb->EsperaEtiquetaXPO = 0;
    Ejecutar(QStringLiteral("INSERT INTO MONEDA (Codigo, Abreviatura) VALUES (1, 'EUR')"));
    int numero = 80;
    for (const auto &c : prueba::TransportistasSoapPrueba) {
        // Raised before use, so the first carrier gets 81. The same number serves as carrier code
        // and note number, which keeps the rounds apart in the tables.
        ++numero;
        const QString cfg = prueba::ConfiguracionTransportistaSoap(c, servidor.Direccion(QStringLiteral("/ws")));
        // The configuration is inserted last, so a percent sign followed by a digit inside it is
        // not taken for a marker.
        Ejecutar(QStringLiteral("INSERT INTO TRANSPRT (Codigo, Nombre, CfgServicioWeb) VALUES (%1, 'T', '%2')").arg(numero).arg(cfg));
        Nota(numero, numero);
        // The time is stored as a full date on 1899-12-30, day zero of TDateTime, so only its
        // 09:30 carries meaning.
        Ejecutar(QStringLiteral("UPDATE ALBARAN SET CodigoMoneda = 1, FechaTransporte = '2026-03-04', HoraTransporte = "
                                "'1899-12-30 09:30:00' WHERE NumeroAlbaran = %1").arg(numero));
        // The recorder is shared by all rounds; emptying it lets the check below expect exactly
        // this carrier's single job.
        impresora.trabajos.clear();
        TfFACTEXPT &f = Abrir(numero);
        f.pbEnviarClick(nullptr);
        EXPECT_EQ(Valor(QStringLiteral("SELECT IdEnvio, SituacionEnvio FROM ALBARAN WHERE NumeroAlbaran = %1").arg(numero)),
                  QLatin1String(c.id) + QStringLiteral("|Correcta"))
            << c.proveedor << " " << f.MemoMensajes->toPlainText().toStdString();
        EXPECT_EQ(impresora.trabajos, QStringList{QLatin1String(c.trabajo)}) << c.proveedor;
        responder = [](TfGENEMENS &) { return int(TfGENEMENS::mrYes); };
        f.pbEliminarClick(nullptr);
        // Just the bar is left when both columns are empty, so deletion must clear the number as
        // well as the state.
        EXPECT_EQ(Valor(QStringLiteral("SELECT IdEnvio, SituacionEnvio FROM ALBARAN WHERE NumeroAlbaran = %1").arg(numero)),
                  QStringLiteral("|"))
            << c.proveedor;
        // The labels stored with the booking are filed under the note's number and have to go with
        // it.
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM BLOBTAB WHERE ClaveTabla = '%1'").arg(numero)), QStringLiteral("0"))
            << c.proveedor;
        // Ends this round's dialog before the next is opened. forma becomes null, so TearDown has
        // nothing left to delete twice.
        delete forma.data();
    }
}

// Two workstations open the dialog on the same note: the first books it; the second, whose
// dialog still shows the note as it was read, is told the note has a shipment and makes no
// booking, also after changing the pick-up date. Two notes book each their own.
TEST_F(Expedicion, DosDialogosReservanElAlbaranUnaSolaVez)
{
    Nota(77, 4);
    Nota(78, 4);
    Ejecutar(QStringLiteral("UPDATE ALBARAN SET CfgEtiquetaServicioWeb = 'TipoServicio=01' WHERE NumeroAlbaran IN (77, 78)"));
    auto *web = new ServiciosWebPrueba(QCoreApplication::instance());
    MDServiciosWeb = web;
    web->respuestaGenerar = QStringLiteral("");
    for (const bool cambiaFecha : {false, true}) {
        // Takes the note back to unbooked for the second round; otherwise the first dialog would
        // be refused as well.
        Ejecutar(QStringLiteral("UPDATE ALBARAN SET IdEnvio = '', SituacionEnvio = '' WHERE NumeroAlbaran = 77"));
        web->llamadas.clear();
        TfFACTEXPT &primero = Abrir(77);
        // Owned here and not through forma, which holds the first dialog. It must load the note
        // before the first one books, so that what it shows is out of date at its click.
        auto segundo = std::make_unique<TfFACTEXPT>(QCoreApplication::instance());
        segundo->NumeroAlbaran = 77;
        segundo->InizializaDatos();
        web->idEnvio = QStringLiteral("ENVIO1");
        primero.pbEnviarClick(nullptr);
        ASSERT_EQ(Valor(QStringLiteral("SELECT IdEnvio, SituacionEnvio FROM ALBARAN WHERE NumeroAlbaran = 77")),
                  QStringLiteral("ENVIO1|Correcta"));
        if (cambiaFecha) {
            // The edit is left unposted on purpose: the click then finds a pending change on a row
            // that has changed in the database, and must neither throw nor write over the booking.
            segundo->Table1->Edit();
            segundo->Table1->FieldByName(QStringLiteral("FechaTransporte"))->SetValue(Variant::fromDateTime(Date() + 1));
        }
        // A different number for the second attempt, so that a booking that slipped through would
        // show as ENVIO2 in the row.
        web->idEnvio = QStringLiteral("ENVIO2");
        dialogos.clear();
        EXPECT_NO_THROW(segundo->pbEnviarClick(nullptr));
        EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|Ya hay una expedición para este registro. Elimínela para crear una nueva.")})
            << cambiaFecha;
        EXPECT_EQ(web->llamadas.size(), 1) << cambiaFecha;
        EXPECT_EQ(Valor(QStringLiteral("SELECT IdEnvio, SituacionEnvio FROM ALBARAN WHERE NumeroAlbaran = 77")),
                  QStringLiteral("ENVIO1|Correcta"))
            << cambiaFecha;
        // The second dialog shows the stored booking.
        EXPECT_EQ(segundo->EditIdEnvio->text(), QStringLiteral("ENVIO1"));
        EXPECT_FALSE(segundo->pbEnviar->isEnabled());
        EXPECT_TRUE(segundo->pbEliminar->isEnabled());
    }
    // No clash: the other note books too.
    TfFACTEXPT &otra = Abrir(78);
    otra.pbEnviarClick(nullptr);
    // The list was emptied at the start of the last round, so these are the first dialog's call
    // for note 77 and this one for note 78.
    EXPECT_EQ(web->llamadas.size(), 2);
    EXPECT_EQ(Valor(QStringLiteral("SELECT IdEnvio, SituacionEnvio FROM ALBARAN WHERE NumeroAlbaran = 78")),
              QStringLiteral("ENVIO2|Correcta"));
}

// The other workstation of the test below: on a connection of its own it takes the booking lock
// of note 77, waits for the word, records its shipment ENVIO1 and lets the lock go.
TEST(OtroPuestoExpedicion, ReservaBajoElBloqueo)
{
    // The parent test starts this program again with the role set; in an ordinary run the role is
    // missing and the test skips itself.
    if (childRole() != "expedicion-77") GTEST_SKIP() << "runs only as a child of the two-workstation expedition test";
    // The lock's name comes from the dialog's own function, so both processes compete for the same
    // lock even if the naming changes.
    TrabajarBajoBloqueoComoOtroPuesto(TfFACTEXPT::NombreBloqueoExpedicion(77), "RESERVADO", [](TADOConnection &ado) {
        ado.Execute(QStringLiteral("UPDATE ALBARAN SET IdEnvio = 'ENVIO1', SituacionEnvio = 'Correcta' WHERE NumeroAlbaran = 77"));
    });
}

// Two workstations book note 77 at the same moment: this one clicks "&Enviar" while the other
// holds the note's lock in the middle of its booking. Once the lock is this one's, the note
// has the other's shipment: no second booking at the carrier.
TEST_F(Expedicion, OtroPuestoReservandoBloqueaLaSegundaReserva)
{
    Nota(77, 4);
    Ejecutar(QStringLiteral("UPDATE ALBARAN SET CfgEtiquetaServicioWeb = 'TipoServicio=01' WHERE NumeroAlbaran = 77"));
    auto *web = new ServiciosWebPrueba(QCoreApplication::instance());
    MDServiciosWeb = web;
    web->respuestaGenerar = QStringLiteral("");
    web->idEnvio = QStringLiteral("ENVIO2");
    // Opened before the other workstation starts, so the dialog has read the note without a
    // shipment.
    TfFACTEXPT &f = Abrir(77);
    ChildProcess otro(QStringLiteral("OtroPuestoExpedicion.*"),
                      {{"KRM_CHILD_ROLE", "expedicion-77"},
                       {"KRM_CHILD_CONNECTION", nucleo->ADOConnection->ConnectionString().toUtf8()},
                       {"KRM_CHILD_FOLDER", datos.toUtf8()}});
    ASSERT_TRUE(otro.started());
    // Waits until the other process really holds the lock. Clicking earlier could let this side
    // win and the test would prove nothing.
    ASSERT_EQ(otro.waitFor("BLOQUEADO"), QByteArray("si"));
    GenemoduHooks &hooks = HooksGenemodu();
    const auto conexion = hooks.conexionADO;
    ASSERT_TRUE(conexion);
    bool avisado = false;
    // The click waits for the lock on this very thread, so the other process has to be released
    // from inside it. The dialog's first request for its connection serves as the signal; avisado
    // keeps later requests from releasing again.
    hooks.conexionADO = [&]() {
        if (!avisado) otro.release();
        avisado = true;
        return conexion();
    };
    f.pbEnviarClick(nullptr);
    // The replacement refers to local variables of this test, so the original goes back as soon as
    // the click returns.
    hooks.conexionADO = conexion;
    // A dialog that never asked for the lock would leave the other workstation waiting.
    if (!avisado) otro.release();
    EXPECT_TRUE(avisado);
    EXPECT_TRUE(web->llamadas.isEmpty()) << web->llamadas.join(u' ').toStdString();
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|Ya hay una expedición para este registro. Elimínela para crear una nueva.")});
    EXPECT_EQ(Valor(QStringLiteral("SELECT IdEnvio, SituacionEnvio FROM ALBARAN WHERE NumeroAlbaran = 77")),
              QStringLiteral("ENVIO1|Correcta"));
    EXPECT_EQ(otro.waitFor("RESERVADO"), QByteArray("si"));
    // The child's exit code is part of the check: zero means that its own test passed too.
    EXPECT_EQ(otro.finish(), 0);
}
