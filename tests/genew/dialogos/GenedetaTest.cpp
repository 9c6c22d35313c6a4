/*
 * Drives the detail viewer through the functions that open it and checks what it shows, prints and
 * saves. An answer has to be registered with Contestar, and the print or save dialog hooks set,
 * before the call that opens the window, because the answer runs while the window is up and is
 * what closes it. Ver wraps that sequence and returns a snapshot of the window; tests that open it
 * through the data module or the kernel register their own answer. The hooks, policy rules and
 * printer services outlive a test, so TearDown resets them.
 */
#include "tests/genew/DialogosPrueba.h"

#include "genew/dialogos/Genedeta.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/PrintDialog.h"
#include "platform/ui/Printers.h"
#include "platform/ui/SpeedButton.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBrowser>

#include <memory>

namespace {

class VisorDetalle : public DialogosPrueba
{
protected:
    void SetUp() override
    {
        // A skip raised in the base SetUp does not stop this function, so the flag is tested
        // before the viewer is created. TearDown still runs after a skip; deleting a null pointer
        // there is harmless.
        DialogosPrueba::SetUp();
        if (IsSkipped()) return;
        fGENEDETA = new TfGENEDETA();
    }
    void TearDown() override
    {
        delete fGENEDETA;
        fGENEDETA = nullptr;
        PolicyRules.clear();
        // The hooks and printer services can hold lambdas that capture a test's locals by
        // reference. Left in place, they would refer to dead variables in the next test.
        TPrintDialog::AlEjecutar() = nullptr;
        TSaveDialog::AlEjecutar() = nullptr;
        ServiciosImpresoras() = TServiciosImpresoras{};
        DialogosPrueba::TearDown();
    }

    // What the viewer showed: its caption, its size, the visible control and its text.
    struct Vista
    {
        QString caption;
        QSize tamano;
        bool web = false;
        QString texto;
        QString html;
    };
    // The lambda fills v by reference while VisualizarDetalle is running, so the snapshot is
    // complete when that call returns. If no window opens, v keeps its defaults. The optional
    // callback ademas works on the open window, after the snapshot and before the click that
    // closes it.
    Vista Ver(const QString &texto, const QString &titulo, const QString &opciones,
              std::function<void(TfGENEDETA &)> ademas = nullptr)
    {
        Vista v;
        Contestar<TfGENEDETA>([&](TfGENEDETA &d) {
            v.caption = d.Caption();
            v.tamano = d.size();
            // Visibility has to be read here: once the window closes, both controls would report
            // false.
            v.web = d.WebBrowserDetalle->isVisible();
            EXPECT_NE(v.web, d.MemoDetalle->isVisible()) << "one control at a time";
            v.texto = v.web ? d.WebBrowserDetalle->toPlainText() : d.TextoMemo();
            v.html = d.WebBrowserDetalle->toHtml();
            if (ademas) ademas(d);
            d.pbConforme->Click();
        });
        VisualizarDetalle(texto, titulo, opciones);
        return v;
    }
    // Saves a picture of the viewer in the build folder.
    static void Captura(TfGENEDETA &d, const QString &nombre)
    {
        // Pictures go beside the test executable rather than in the temporary folder, which is
        // deleted with the fixture. mkpath also succeeds when the folder already exists.
        const QString carpeta = QCoreApplication::applicationDirPath() + QStringLiteral("/capturas");
        QDir().mkpath(carpeta);
        const QImage imagen = d.grab().toImage();
        EXPECT_TRUE(imagen.save(carpeta + u'/' + nombre));
        EXPECT_GT(imagen.width(), 100);
    }

    QTemporaryDir dir;
};

TEST_F(VisorDetalle, ABlankTextOpensNoWindow)
{
    // Both a null string and one made of nothing but spaces, tabs and line breaks count as blank.
    for (const QString &texto : {QString(), QStringLiteral("  \r\n\t ")})
        VisualizarDetalle(texto, QStringLiteral("Nada"), QString());
    EXPECT_EQ(mostrados, 0);
}

TEST_F(VisorDetalle, PlainTextInTheMemoSizedByFormato)
{
    const QString texto = QStringLiteral("Línea 1\r\nLínea 2");
    // Width and height are read separately: in "ancho,300" the width is not a number and becomes
    // 464, while the height of 300 is kept. With no Formato, both sides are 480 passed through
    // ScaleValue.
    const struct { QString opciones; QSize tamano; } casos[] = {
        {QStringLiteral("Formato=500,400"), {500, 400}},
        {QStringLiteral("Fuente=Arial,x\r\nFormato=ancho,300"), {464, 300}},
        {QString(), {nucleo->ScaleValue(480), nucleo->ScaleValue(480)}},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.opciones.toStdString());
        const Vista v = Ver(texto, QStringLiteral("Incidencias"), caso.opciones);
        EXPECT_EQ(v.caption, QStringLiteral("Incidencias"));
        EXPECT_EQ(v.tamano, caso.tamano);
        EXPECT_FALSE(v.web);
        EXPECT_EQ(v.texto, texto);
    }
}

TEST_F(VisorDetalle, HtmlInTheWebViewOrAsPlainTextWhenThePolicyForbidsIt)
{
    const QString html = QStringLiteral("<b>Respuesta</b> del servicio<hr>Fin<br><br>Pie");
    Vista v = Ver(html, QStringLiteral("Servicio"), QStringLiteral("Interprete=HTML\r\nFormato=500,400"));
    EXPECT_TRUE(v.web);
    EXPECT_TRUE(v.texto.contains(QStringLiteral("Respuesta del servicio")));
    EXPECT_EQ(v.tamano, QSize(500, 400));

    // The rule is placed second to show that it is found inside a comma-separated list, not just
    // when it is the whole text.
    PolicyRules = QStringLiteral("Otra,IgnoreTEdgeBrowser");
    v = Ver(html, QStringLiteral("Servicio"), QStringLiteral("Interprete=HTML"));
    EXPECT_FALSE(v.web);
    EXPECT_FALSE(v.texto.contains(u'<')) << v.texto.toStdString();
    EXPECT_TRUE(v.texto.contains(QStringLiteral("Respuesta del servicio")));
    // The rule: 125 hyphens and a line break.
    EXPECT_TRUE(v.texto.contains(QString(125, u'-') + QStringLiteral("\r\nFin"))) << v.texto.toStdString();
    // A longer run would also contain 125 hyphens, so this check sets the upper limit and the two
    // together fix the exact length.
    EXPECT_FALSE(v.texto.contains(QString(126, u'-')));
}

TEST_F(VisorDetalle, APrintedTextBeginsWithTheCaptionInCapitalsAndAnEmptyLine)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
    std::unique_ptr<QPrinter> dispositivo;
    const QString archivo = dir.filePath(QStringLiteral("detalle.pdf"));
    // The printer is created when the viewer asks for a device, and dispositivo keeps ownership;
    // the viewer gets a bare pointer. A null dispositivo therefore shows that no device was
    // requested, which the cancelled case relies on.
    ServiciosImpresoras().dispositivoTrabajo = [&](const QString &) {
        dispositivo = std::make_unique<QPrinter>(QPrinter::ScreenResolution);
        dispositivo->setOutputFormat(QPrinter::PdfFormat);
        dispositivo->setOutputFileName(archivo);
        return dispositivo.get();
    };
    TPrintDialog::AlEjecutar() = [](TPrintDialog &) { return true; };
    Ver(QStringLiteral("Primera línea\r\nSegunda línea"), QStringLiteral("Incidencias de la importación"), QString(),
        [](TfGENEDETA &d) { d.pbImprimir->Click(); });
    QProcess proceso;
    // The final "-" sends the extracted text to standard output, and -layout keeps the printed
    // line arrangement that the checks by index need.
    proceso.start(pdftotext, {QStringLiteral("-layout"), archivo, QStringLiteral("-")});
    ASSERT_TRUE(proceso.waitForFinished());
    const QStringList lineas = QString::fromUtf8(proceso.readAllStandardOutput()).split(u'\n');
    ASSERT_GE(lineas.size(), 4);
    EXPECT_EQ(lineas[0].trimmed(), QStringLiteral("INCIDENCIAS DE LA IMPORTACIÓN"));
    EXPECT_EQ(lineas[1].trimmed(), QString());
    EXPECT_EQ(lineas[2].trimmed(), QStringLiteral("Primera línea"));
    EXPECT_EQ(lineas[3].trimmed(), QStringLiteral("Segunda línea"));

    // A cancelled print dialog prints nothing.
    dispositivo.reset();
    TPrintDialog::AlEjecutar() = [](TPrintDialog &) { return false; };
    Ver(QStringLiteral("Texto"), QStringLiteral("T"), QString(), [](TfGENEDETA &d) { d.pbImprimir->Click(); });
    EXPECT_EQ(dispositivo, nullptr);
}

TEST_F(VisorDetalle, ATextBeyondTheControlsIsOfferedForSaving)
{
    // 20 * 1024 * 1024 is 20,971,520 letters, plus one "ñ": 20,971,521 characters.
    const QString texto = QString(20 * 1024 * 1024, u'x') + QStringLiteral("ñ");
    QString propuesto;
    const QString archivo = dir.filePath(QStringLiteral("detalle.txt"));
    TSaveDialog::AlEjecutar() = [&](TSaveDialog &d) {
        // The proposed name is copied before SetFileName replaces it with the temporary path.
        propuesto = d.FileName();
        d.SetFileName(archivo);
        return true;
    };
    responder = [](TfGENEMENS &) { return int(TfGENEMENS::mrYes); };
    VisualizarDetalle(texto, QStringLiteral("Respuesta"), QString());
    EXPECT_EQ(mostrados, 0);
    ASSERT_EQ(dialogos.size(), 1);
    EXPECT_EQ(dialogos[0], QStringLiteral("C|Esta información excede la capacidad de visualización. "
                                          "¿Desea guardar esta información en un archivo? "));
    EXPECT_EQ(propuesto, QStringLiteral("Respuesta.TXT"));
    QFile f(archivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Bytes are compared with characters, so "ñ" must take one byte and no byte order mark may be
    // added. In UTF-8 the file would have 20,971,522 bytes.
    EXPECT_EQ(f.size(), texto.size());
    f.close();

    // Answered "NO", nothing is saved.
    QFile::remove(archivo);
    // The save hook is still installed and would accept, so a file would reappear if the "NO" were
    // ignored.
    responder = [](TfGENEMENS &) { return int(TfGENEMENS::mrNo); };
    VisualizarDetalle(texto, QStringLiteral("Respuesta"), QString());
    EXPECT_FALSE(QFile::exists(archivo));
}

TEST_F(VisorDetalle, EscapeClosesTheViewer)
{
    bool abierto = false;
    Contestar<TfGENEDETA>([&](TfGENEDETA &d) {
        int tecla = Qt::Key_Escape;
        d.FormKeyDown(&d, tecla, Qt::NoModifier);
        abierto = d.isVisible();
        // If Escape left the window open, this closes it so that the test fails on abierto instead
        // of waiting in the modal loop.
        if (d.ModalResult() == TModalResult::mrNone) d.SetModalResult(TModalResult::mrCancel);
    });
    VisualizarDetalle(QStringLiteral("x"), QStringLiteral("t"));
    EXPECT_FALSE(abierto);
}

TEST_F(VisorDetalle, TheDataModulesNoticesAndTheListDialogReachTheViewer)
{
    TModuloDatos modulo;
    Vista v;
    Contestar<TfGENEDETA>([&](TfGENEDETA &d) {
        v.caption = d.Caption();
        v.texto = d.TextoMemo();
        Captura(d, QStringLiteral("Genedeta_Aviso.png"));
        d.pbConforme->Click();
    });
    // The first argument picks the section of the text to show: the lines after that heading and
    // before "Observaciones de Ventas:". The caption loses the heading's colon, and the text loses
    // its last line break.
    modulo.MostrarAviso(QStringLiteral("Aviso de Compras:"),
                        QStringLiteral("Aviso de Compras:\r\nPedir con una semana de antelación.\r\nSolo por la mañana.\r\n"
                                       "Observaciones de Ventas:\r\nNada"));
    EXPECT_EQ(v.caption, QStringLiteral("Aviso de Compras"));
    EXPECT_EQ(v.texto, QStringLiteral("Pedir con una semana de antelación.\r\nSolo por la mañana."));
}

TEST_F(VisorDetalle, TheKernelsErrorListShowsErrorsInRedAndWarningsInOrange)
{
    Vista v;
    Contestar<TfGENEDETA>([&](TfGENEDETA &d) {
        v.caption = d.Caption();
        v.web = d.WebBrowserDetalle->isVisible();
        v.tamano = d.size();
        v.texto = d.WebBrowserDetalle->toPlainText();
        v.html = d.WebBrowserDetalle->toHtml();
        Captura(d, QStringLiteral("Genedeta_ListaErrores.png"));
        d.pbConforme->Click();
    });
    // The input mixes the order on purpose: the warning comes second and the last error fifth, yet
    // the report must list errors first. It also holds a repeated error and a line with no mark,
    // which must be dropped.
    nucleo->VerDetalleListaErrores(QStringLiteral("$Error$ Falta el proveedor\r\n$Warning$ Precio a cero\r\n"
                                                  "Línea sin marca\r\n$Error$ Falta el proveedor\r\n"
                                                  "$Error$ Fecha de entrega pasada"),
                                   QStringLiteral("Validación de la oferta"));
    EXPECT_EQ(v.caption, QStringLiteral("Validación de la oferta"));
    EXPECT_TRUE(v.web);
    EXPECT_EQ(v.tamano, QSize(640, 480));
    EXPECT_EQ(v.texto.count(QStringLiteral("Falta el proveedor")), 1) << "repeated lines once";
    for (const char *parte : {"Validación de la oferta", "Los siguientes errores deben subsanarse antes de continuar con el proceso:",
                              "Fecha de entrega pasada", "Precio a cero",
                              "Los siguientes avisos puede que deban tenerse en cuenta antes de continuar con el proceso:"})
        EXPECT_TRUE(v.texto.contains(QString::fromUtf8(parte))) << parte;
    EXPECT_FALSE(v.texto.contains(QStringLiteral("Línea sin marca")));
    EXPECT_FALSE(v.texto.contains(u'$'));
    EXPECT_LT(v.texto.indexOf(QStringLiteral("Fecha de entrega")), v.texto.indexOf(QStringLiteral("Precio a cero")));
    EXPECT_TRUE(v.html.contains(QStringLiteral("#ff0000"))) << "errors in red";
    EXPECT_TRUE(v.html.contains(QStringLiteral("#ffa500"))) << "warnings in orange";

    // Neither errors nor warnings: nothing is shown.
    const int antes = mostrados;
    // mostrados already counts the window opened above, so the check compares it with the earlier
    // value instead of zero.
    nucleo->VerDetalleListaErrores(QStringLiteral("Información\r\n"), QStringLiteral("Nada"));
    EXPECT_EQ(mostrados, antes);
}

} // namespace
