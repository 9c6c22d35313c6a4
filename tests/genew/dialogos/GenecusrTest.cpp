// The personal configuration: loading and applying the user's INI section, the enabling rule,
// the window-size check, the dashboard items, the restart offer and the access-key change.
#include "tests/genew/GeneinicDefinicionesPrueba.h"

#include "genew/dialogos/Genecusr.h"
#include "genew/modulo/GeneinicRutinas.h"
#include "genew/modulo/GeneinicValores.h"
#include "platform/comlib/HashClaveAcceso.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/SpeedButton.h"

#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>

namespace {

// Uses the same "Configuración " prefix as Seccion(), followed by a different user name, so it is
// a sibling section in the same INI file that applying the form must leave alone.
const QString kOtro = QStringLiteral("Configuración otro_usuario");
// The expected message texts are compared whole, after a type letter and "|", so any change of
// wording in the form has to be repeated here.
const QString kDimensiones = QStringLiteral("Tenga en cuenta que, en dimensiones críticas de la Ventana Principal, la "
                                            "visualización de ciertos elementos puede verse afectada");
const QString kReinicio = QStringLiteral("Para hacer efectivos los cambios realizados es necesario reiniciar la "
                                         "aplicación. ¿Desea hacerlo ahora?");

// Drives the configuration form without a person at the screen: answers are queued in respuestas,
// the base class's dialogos holds the messages shown, and process launches are noted instead of
// made. A test usually stores INI values with Grabar, builds the form with Abrir, changes its
// controls, saves with Aplicar and checks the file with Leer. Values must be stored before Abrir,
// because the controls are already filled when it returns.
class ConfiguracionPersonal : public BaseDatosDefiniciones
{
protected:
    void SetUp() override
    {
        BaseDatosDefiniciones::SetUp();
        // A skip or a fatal failure inside the base SetUp returns only from that function, so it
        // has to be asked for here before the kernel and the database are used.
        if (IsSkipped() || HasFatalFailure()) return;
        // The iteration count of the key hash is a global. It is lowered to 1000 to keep the many
        // hashes of the key tests quick, and TearDown puts the saved value back.
        iteraciones = IteracionesHashClaveAcceso;
        IteracionesHashClaveAcceso = 1000;
        modulo = std::make_unique<TModuloDatos>();
        // The global points to a module that the fixture owns, so TearDown must clear it once the
        // module is gone.
        ModuloDatos = modulo.get();
        modulo->ModuloDatosCreate(modulo.get());
        // Stands in for starting a process: the program and its arguments are kept as one line
        // joined by spaces, and true tells the caller that the start succeeded.
        nucleo->IniciarPrograma = [this](const QString &programa, const QStringList &argumentos, const QString &) {
            iniciados << programa + u' ' + argumentos.join(u' ');
            return true;
        };
        // Questions take the answers in order ("SI" or "NO"), prompts the typed texts; every
        // answer box is recorded as masked or not.
        responder = [this](TfGENEMENS &f) {
            // The box is recorded before the answer is typed into it, because the text it opened
            // with is part of what is checked. "oculta|" with nothing after the bar therefore
            // means masked and empty.
            if (MensajeTipo == QLatin1String("P")) {
                cajas << (f.EditRespuesta && f.EditRespuesta->echoMode() == QLineEdit::Password ? QStringLiteral("oculta|")
                                                                                                : QStringLiteral("visible|"))
                        + (f.EditRespuesta ? f.EditRespuesta->text() : QString());
                // With no answer left the prompt is accepted with an empty text. The answer goes
                // both into the global and into the edit box, so the two agree when the dialog
                // ends.
                MensajeRespuesta = respuestas.isEmpty() ? QString() : respuestas.takeFirst();
                if (f.EditRespuesta) f.EditRespuesta->setText(MensajeRespuesta);
                return int(TfGENEMENS::mrOk);
            }
            // Confirmations take their answer from the same queue as the prompts, so a test lists
            // both in the order they appear. An empty queue counts as "NO", and the emptiness test
            // comes first so that takeFirst never runs on an empty list.
            if (MensajeTipo == QLatin1String("C"))
                return respuestas.isEmpty() || respuestas.takeFirst() != QLatin1String("SI") ? int(TfGENEMENS::mrNo)
                                                                                            : int(TfGENEMENS::mrYes);
            // Messages of the other types, such as "I" and "A", are acknowledged without using up
            // an answer.
            return int(TfGENEMENS::mrOk);
        };
        // Another user of the same computer.
        TIniFile(ArchivoINI).WriteString(kOtro, QStringLiteral("AspectoAplicacion"), QStringLiteral("Basic"));
    }
    void TearDown() override
    {
        // The pointer is null if the form has already freed itself, and deleting null does
        // nothing. The form goes before the module and the global that leads to it.
        delete forma.data();
        modulo.reset();
        ModuloDatos = nullptr;
        IteracionesHashClaveAcceso = iteraciones;
        BaseDatosDefiniciones::TearDown();
    }

    // The section belongs to the system user who runs the tests, so the name is worked out on each
    // call rather than written as a constant.
    static QString Seccion() { return QStringLiteral("Configuración ") + GetNombreUsuarioWindows(); }
    static void Grabar(const QString &clave, const QString &valor)
    {
        TIniFile(ArchivoINI).WriteString(Seccion(), clave, valor);
    }
    // The stored value, or "<sin valor>" for a key that was never written.
    static QString Leer(const QString &clave)
    {
        const TIniFile ini(ArchivoINI);
        return ini.ValueExists(Seccion(), clave) ? ini.ReadString(Seccion(), clave, QString()) : QStringLiteral("<sin valor>");
    }
    // Replaces the previous form, so a reference returned by an earlier call is no longer valid
    // after this one. The recorded messages are cleared last, which leaves a test with only those
    // that follow the opening.
    TfGENECUSR &Abrir()
    {
        delete forma.data();
        forma = new TfGENECUSR();
        dialogos.clear();
        return *forma;
    }
    // Presses the apply button with a fresh queue of answers; the default "NO" declines the
    // restart offer. A form must be open. When saving succeeds the form is destroyed here, so
    // references to its controls must not be used afterwards.
    void Aplicar(const QStringList &contestaciones = {QStringLiteral("NO")})
    {
        dialogos.clear();
        respuestas = contestaciones;
        forma->pbAplicar->Click();
        // A closed form is freed through a deferred deletion, which waits for an event loop that a
        // test does not run. Delivering those events now is what makes forma null on return.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void General(const QString &sql) { nucleo->DatabaseGeneral->Execute(sql); }
    // Reads the column straight from the table, so that the tests see exactly what was stored. A
    // missing row gives an empty text.
    QString ClaveGuardada(int codigo)
    {
        return Filas(nucleo->DatabaseGeneral, QStringLiteral("SELECT ClaveAcceso FROM USUARIO WHERE Codigo = ")
                                                  + QString::number(codigo))
            .value(0);
    }
    // Checks a key through the module's own access routine, the way a start with user and key
    // parameters would. It overwrites both parameter globals, and the code that the routine hands
    // back is not used.
    bool Entrar(int codigo, const QString &clave)
    {
        ParametroUsuario = QString::number(codigo);
        ParametroClave = clave;
        int cod = 0;
        return modulo->AccesoAutorizado(cod);
    }

    std::unique_ptr<TModuloDatos> modulo;
    // Turns null by itself when the form is destroyed, which is how the tests tell a form that
    // closed from one that stayed open.
    QPointer<TfGENECUSR> forma;
    QStringList respuestas;
    QStringList cajas;
    QStringList iniciados;
    int iteraciones = 0;
};

} // namespace

// Goes the whole way round: defaults with no stored section, three edits, saving, the exact
// content of each key, and a second form that loads what the first one wrote.
TEST_F(ConfiguracionPersonal, SinValoresGrabadosMuestraLosPorDefectoYAplicarLosGraba)
{
    TfGENECUSR &f = Abrir();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Configuración Personal"));
    EXPECT_EQ(f.PageControl1->currentWidget(), f.PagGeneral);
    EXPECT_FALSE(f.EditAnularModalidadCoat->Checked());
    // Only the first two looks are fixed entries; whatever follows them depends on the style files
    // found, so the comparison stops there.
    EXPECT_EQ(f.EditAspectoAplicacion->Items().mid(0, 2), (QStringList{QStringLiteral("Windows"), QStringLiteral("Basic")}));
    // "Zadodu" has no style file here: no look is selected.
    EXPECT_EQ(f.EditAspectoAplicacion->ItemIndex(), -1);
    EXPECT_EQ(f.EditMagnificacionAplicacion->Text(), QStringLiteral("Auto"));
    EXPECT_EQ(f.EditDimensionesVentanaPrincipal->Text(), QStringLiteral("FullScreen"));
    EXPECT_EQ(f.EditModalidadInterfazOperativa->Text(), QStringLiteral("Tabulada"));
    EXPECT_EQ(f.EditSituacionInicialMiDashboard->Text(), QStringLiteral("Desactivado"));
    EXPECT_EQ(f.EditCfgMiDashboardDefault->count(), 0);
    EXPECT_TRUE(f.EditDiagnosticoConfiguracionRegistro->Checked());
    EXPECT_TRUE(f.EditDiagnosticoPswMSSQL->Checked());
    // The list starts with an empty entry, which stands for no location chosen. "Externa" is
    // therefore index 2, the position checked after reading back.
    EXPECT_EQ(f.EditTipoUbicacionCertificado->Items(),
              (QStringList{QString(), QStringLiteral("Interna"), QStringLiteral("Externa")}));
    EXPECT_EQ(f.EditTipoUbicacionCertificado->Text(), QString());

    // These three values differ from the defaults shown above, so the stored results cannot come
    // from defaults alone.
    f.EditDiagnosticoAgenteMSSQL->SetChecked(false);
    // The value starts with a single quote, ends with a double one and holds both kinds inside, so
    // a quote dropped or altered on the way to the file or back shows in the comparison.
    f.EditCertificadoFirmaElectronica->SetText(QStringLiteral("'AB 12' \"34\""));
    f.EditTipoUbicacionCertificado->SetText(QStringLiteral("Externa"));
    Aplicar();
    // "NO" to the restart only closes the form.
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("C|") + kReinicio});
    EXPECT_TRUE(forma.isNull());
    EXPECT_TRUE(iniciados.isEmpty());
    EXPECT_EQ(terminaciones, 0);

    // Every key that the form writes, with its expected text. Check boxes are stored as "SI" or
    // "NO", and an empty value means that the key is present but empty, which Leer tells apart
    // from a missing key.
    const struct
    {
        const char *clave, *valor;
    } grabados[] = {
        {"AnularModalidadCoat", "NO"}, {"AspectoAplicacion", ""}, {"MagnificacionAplicacion", "Auto"},
        {"DimensionesVentanaPrincipal", "FullScreen"}, {"ModalidadInterfazOperativa", "Tabulada"},
        {"SituacionInicialMiDashboard", "Desactivado"}, {"CfgMiDashboardDefault", ""},
        // Nothing stored reads as "NO", which differs from the empty list: the layout is reset.
        {"CfgMiDashboard", ""}, {"DiagnosticoConfiguracionRegistro", "SI"}, {"DiagnosticoComprobacionDLLs", "SI"},
        {"DiagnosticoRealizacionBackupBD", "SI"}, {"DiagnosticoAgenteMSSQL", "NO"}, {"DiagnosticoPswMSSQL", "SI"},
        {"CertificadoFirmaElectronica", "'AB 12' \"34\""}, {"CertificadoOrganismoTributario", ""},
        {"TipoUbicacionCertificado", "Externa"},
    };
    for (const auto &g : grabados) EXPECT_EQ(Leer(QString::fromLatin1(g.clave)), QString::fromUtf8(g.valor)) << g.clave;
    // The other user's section is as it was.
    EXPECT_EQ(TIniFile(ArchivoINI).ReadString(kOtro, QStringLiteral("AspectoAplicacion"), QString()), QStringLiteral("Basic"));
    // Counting the keys also catches a save that adds something to the wrong section without
    // touching the existing value.
    EXPECT_EQ(TIniFile(ArchivoINI).ReadSection(kOtro).size(), 1);

    // Read back as written.
    TfGENECUSR &g = Abrir();
    EXPECT_FALSE(g.EditDiagnosticoAgenteMSSQL->Checked());
    EXPECT_EQ(g.EditCertificadoFirmaElectronica->Text(), QStringLiteral("'AB 12' \"34\""));
    EXPECT_EQ(g.EditTipoUbicacionCertificado->ItemIndex(), 2);
}

// The list of looks is the two fixed entries plus the base name of each ".vsf" file in the Styles
// folder: two files here give four entries, and "Notas.txt" gives none.
TEST_F(ConfiguracionPersonal, LosAspectosSonLosArchivosDeEstiloYElNuevoSeMarca)
{
    ASSERT_TRUE(QDir().mkpath(CarpetaPrograma + QStringLiteral("Styles")));
    for (const char *archivo : {"Raduroza.vsf", "AzulClaro.vsf", "Notas.txt"}) {
        QFile f(CarpetaPrograma + QStringLiteral("Styles/") + QString::fromLatin1(archivo));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    Grabar(QStringLiteral("AspectoAplicacion"), QStringLiteral("Raduroza"));
    TfGENECUSR &f = Abrir();
    QStringList aspectos = f.EditAspectoAplicacion->Items();
    ASSERT_EQ(aspectos.size(), 4);
    EXPECT_EQ(aspectos.mid(0, 2), (QStringList{QStringLiteral("Windows"), QStringLiteral("Basic")}));
    // The order in which the folder's files are listed is not part of the rule, so the remaining
    // names are sorted before they are compared.
    aspectos = aspectos.mid(2);
    aspectos.sort();
    EXPECT_EQ(aspectos, (QStringList{QStringLiteral("AzulClaro"), QStringLiteral("Raduroza")}));
    EXPECT_EQ(f.EditAspectoAplicacion->Text(), QStringLiteral("Raduroza"));

    // Each item is drawn with its words apart; only the new look carries the red mark (as the
    // look's colours give red), after its text.
    nucleo->ThemeColorSet = QStringList{QStringLiteral("clRed=$000000FF")};
    // Paints one item on a white image outside the screen and returns the first column with a red
    // pixel, or -1 if there is none. White and black text both fail the colour test, the first for
    // its green and blue, the second for its red.
    const auto dibujar = [&](const QString &aspecto) {
        QImage imagen(300, 20, QImage::Format_RGB32);
        imagen.fill(Qt::white);
        QPainter lienzo(&imagen);
        // The painter is local to this function, so the combo box gets it for this single drawing
        // and must give it back before it ends.
        f.EditAspectoAplicacion->AsignarCanvas(&lienzo);
        f.EditAspectoAplicacionDrawItem(f.EditAspectoAplicacion, f.EditAspectoAplicacion->findText(aspecto), imagen.rect(), {});
        f.EditAspectoAplicacion->AsignarCanvas(nullptr);
        // Painting has to be finished before the pixels of the image are read.
        lienzo.end();
        int primeraRoja = -1;
        // The inner break leaves only the rows of one column; the outer condition is what stops
        // the search once a column has been found.
        for (int x = 0; x < imagen.width() && primeraRoja < 0; ++x)
            for (int y = 0; y < imagen.height(); ++y) {
                const QColor c = imagen.pixelColor(x, y);
                if (c.red() > 150 && c.green() < 100 && c.blue() < 100) {
                    primeraRoja = x;
                    break;
                }
            }
        return primeraRoja;
    };
    const int marca = dibujar(QStringLiteral("Raduroza"));
    // Asking for more than half the width of the name shows that the mark is not at the left edge
    // and leaves room for differences in font measurement. It also rejects -1, the result for no
    // mark.
    EXPECT_GT(marca, QFontMetrics(f.EditAspectoAplicacion->font()).horizontalAdvance(QStringLiteral("Raduroza")) / 2);
    EXPECT_EQ(dibujar(QStringLiteral("AzulClaro")), -1);
    EXPECT_EQ(dibujar(QStringLiteral("Windows")), -1);
}

// The traditional look turns off three settings but does not erase them: the stored "Basic" is
// still selected after loading. The interface mode does not depend on the check box and stays
// enabled throughout.
TEST_F(ConfiguracionPersonal, ElAspectoTradicionalDeshabilitaAspectoMagnificacionYDimensiones)
{
    Grabar(QStringLiteral("AnularModalidadCoat"), QStringLiteral("SI"));
    Grabar(QStringLiteral("AspectoAplicacion"), QStringLiteral("Basic"));
    TfGENECUSR &f = Abrir();
    EXPECT_TRUE(f.EditAnularModalidadCoat->Checked());
    EXPECT_EQ(f.EditAspectoAplicacion->Text(), QStringLiteral("Basic"));
    // The first turn repeats the loaded state, and the next two go through the change in both
    // directions.
    for (bool tradicional : {true, false, true}) {
        f.EditAnularModalidadCoat->SetChecked(tradicional);
        EXPECT_EQ(f.EditAspectoAplicacion->isEnabled(), !tradicional);
        EXPECT_EQ(f.EditMagnificacionAplicacion->isEnabled(), !tradicional);
        EXPECT_EQ(f.EditDimensionesVentanaPrincipal->isEnabled(), !tradicional);
        EXPECT_TRUE(f.EditModalidadInterfazOperativa->isEnabled());
    }
}

// Critical sizes bring up a notice but never stop the saving. The rule is first checked alone as a
// static function and then through the form.
TEST_F(ConfiguracionPersonal, LasDimensionesCriticasSoloInforman)
{
    // A size passes when both sides are large enough: 1280x720 does, while 1024x768 fails on its
    // width and 1280x700 on its height. "FullScreen" passes by name. Text from which no width and
    // height can be read, such as "Ancho 1920", "Raro axb" or an empty one, counts as critical.
    const struct
    {
        const char *dimensiones;
        bool criticas;
    } casos[] = {
        {"XGA 1024x768", true}, {"HD 1280x720", false}, {"FullScreen", false}, {"XGA1024x768", true},
        {"WXGA 1280x768", false}, {"SXGA 1280x1024", false}, {"Ancho 1920", true}, {"Raro axb", true},
        {"WXGA 1280x700", true}, {"", true},
    };
    for (const auto &c : casos)
        EXPECT_EQ(TfGENECUSR::DimensionesCriticas(QString::fromLatin1(c.dimensiones)), c.criticas) << c.dimensiones;

    for (const char *dimensiones : {"XGA 1024x768", "HD 1280x720", "XGA1024x768"}) {
        // A successful save closes the form, so each size needs a new one.
        TfGENECUSR &f = Abrir();
        f.EditDimensionesVentanaPrincipal->SetText(QString::fromLatin1(dimensiones));
        Aplicar();
        // The function was checked against fixed answers above, so it can decide here what to
        // expect. The notice comes before the restart question, and the comparison keeps that
        // order.
        const QStringList esperados = TfGENECUSR::DimensionesCriticas(QString::fromLatin1(dimensiones))
            ? QStringList{QStringLiteral("I|") + kDimensiones, QStringLiteral("C|") + kReinicio}
            : QStringList{QStringLiteral("C|") + kReinicio};
        EXPECT_EQ(dialogos, esperados) << dimensiones;
        // Saved in every case.
        EXPECT_EQ(Leer(QStringLiteral("DimensionesVentanaPrincipal")), QString::fromLatin1(dimensiones));
    }
}

// With the reset box ticked, the look settings take no value from the form while the diagnostics
// and certificates are saved as usual. Both groups are edited below to show the difference.
TEST_F(ConfiguracionPersonal, ReinicializarVaciaElAspectoYGrabaDiagnosticosYCertificados)
{
    // What the section holds besides the form's keys stays as it is.
    {
        // The section is written as raw bytes because a comment and a line without "=" cannot be
        // made through WriteString. It comes before the calls to Grabar so that their keys join
        // this section.
        QFile ini(ArchivoINI);
        ASSERT_TRUE(ini.open(QIODevice::Append));
        ini.write(("\r\n[" + Seccion() + "]\r\n; nota del usuario\r\nlinea sin igual\r\nOtraClave=valor\r\n").toUtf8());
    }
    Grabar(QStringLiteral("AnularModalidadCoat"), QStringLiteral("SI"));
    Grabar(QStringLiteral("AspectoAplicacion"), QStringLiteral("Basic"));
    Grabar(QStringLiteral("MagnificacionAplicacion"), QStringLiteral("125%"));
    TfGENECUSR &f = Abrir();
    f.ReinicializarValores->SetChecked(true);
    // This edit must not reach the file: the key had no stored value and is expected to be still
    // missing afterwards.
    f.EditDimensionesVentanaPrincipal->SetText(QStringLiteral("HD 1280x720"));
    f.EditDiagnosticoPswMSSQL->SetChecked(false);
    f.EditCertificadoOrganismoTributario->SetText(QStringLiteral("FF00"));
    Aplicar();
    // Leer gives an empty text only for a key that exists, so these three checks prove that the
    // stored values were emptied and not removed.
    EXPECT_EQ(Leer(QStringLiteral("AnularModalidadCoat")), QString());
    EXPECT_EQ(Leer(QStringLiteral("AspectoAplicacion")), QString());
    EXPECT_EQ(Leer(QStringLiteral("MagnificacionAplicacion")), QString());
    for (const char *clave : {"DimensionesVentanaPrincipal", "ModalidadInterfazOperativa", "SituacionInicialMiDashboard",
                              "CfgMiDashboardDefault", "CfgMiDashboard"})
        EXPECT_EQ(Leer(QString::fromLatin1(clave)), QStringLiteral("<sin valor>")) << clave;
    EXPECT_EQ(Leer(QStringLiteral("DiagnosticoPswMSSQL")), QStringLiteral("NO"));
    EXPECT_EQ(Leer(QStringLiteral("DiagnosticoConfiguracionRegistro")), QStringLiteral("SI"));
    EXPECT_EQ(Leer(QStringLiteral("CertificadoOrganismoTributario")), QStringLiteral("FF00"));
    EXPECT_EQ(Leer(QStringLiteral("TipoUbicacionCertificado")), QString());
    // The file is read as plain text, since reading by key would not show the comment or the line
    // without "=".
    QFile ini(ArchivoINI);
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(ini.readAll());
    EXPECT_TRUE(texto.contains(QLatin1String("; nota del usuario\r\nlinea sin igual\r\nOtraClave=valor"))) << texto.toStdString();
}

// Each item is stored as title, "|", address and a closing "·", and is shown in the list as "title
// - address". The test covers both conversions, the list buttons, and when the saved layout of the
// dashboard is kept or emptied.
TEST_F(ConfiguracionPersonal, ElementosDelDashboard)
{
    EXPECT_EQ(TfGENECUSR::LineasDashboard(QStringLiteral("Web|https://a.es·Correo|https://b.es·")),
              (QStringList{QStringLiteral("Web - https://a.es"), QStringLiteral("Correo - https://b.es")}));
    EXPECT_EQ(TfGENECUSR::LineasDashboard(QString()), QStringList());
    // An item without "|" stays as it is.
    EXPECT_EQ(TfGENECUSR::LineasDashboard(QStringLiteral("Solo·")), QStringList{QStringLiteral("Solo")});
    EXPECT_EQ(TfGENECUSR::DashboardAlmacenado({}), QString());

    Grabar(QStringLiteral("CfgMiDashboardDefault"), QStringLiteral("Uno|u1·Dos|u2·Tres|u3·"));
    // The layout only has to be a recognisable text here, because the form either keeps it or
    // empties it.
    Grabar(QStringLiteral("CfgMiDashboard"), QStringLiteral("disposición"));
    TfGENECUSR &f = Abrir();
    TListBox *lista = f.EditCfgMiDashboardDefault;
    ASSERT_EQ(lista->count(), 3);
    // Unchanged and not forced: the dashboard's layout is kept.
    Aplicar();
    EXPECT_EQ(Leer(QStringLiteral("CfgMiDashboard")), QStringLiteral("disposición"));

    TfGENECUSR &g = Abrir();
    lista = g.EditCfgMiDashboardDefault;
    // Starting from Uno, Dos, Tres with the first selected, moving up changes nothing and moving
    // down swaps it with Dos. The selection follows the item to index 1, so repeated clicks carry
    // the same item along.
    lista->SetItemIndex(0);
    g.pbSubir_Item->Click(); // the first stays first
    g.pbBajar_Item->Click();
    EXPECT_EQ(lista->Items(), (QStringList{QStringLiteral("Dos - u2"), QStringLiteral("Uno - u1"), QStringLiteral("Tres - u3")}));
    EXPECT_EQ(lista->ItemIndex(), 1);
    // Now Tres, the last, cannot go down. Moving it up gives Dos, Tres, Uno with index 1 selected.
    lista->SetItemIndex(2);
    g.pbBajar_Item->Click(); // the last stays last
    g.pbSubir_Item->Click();
    EXPECT_EQ(lista->Items(), (QStringList{QStringLiteral("Dos - u2"), QStringLiteral("Tres - u3"), QStringLiteral("Uno - u1")}));
    EXPECT_EQ(lista->ItemIndex(), 1);
    // After removing Dos the selection stays at index 0, on the item that took its place. Removing
    // Uno, the last one, leaves no item at index 1, so the selection falls back to 0.
    lista->SetItemIndex(0);
    g.pbEliminar_Item->Click();
    EXPECT_EQ(lista->ItemIndex(), 0);
    lista->SetItemIndex(1);
    g.pbEliminar_Item->Click();
    EXPECT_EQ(lista->Items(), QStringList{QStringLiteral("Tres - u3")});
    EXPECT_EQ(lista->ItemIndex(), 0);

    // A title holding " - " is stored with "|": read back, the title is "A".
    respuestas = {QStringLiteral("A - B"), QStringLiteral("https://c.es")};
    g.pbAgregar_Item->Click();
    // An unanswered title adds nothing.
    respuestas = {QString()};
    g.pbAgregar_Item->Click();
    // Adding an item asks for the title and then the address. The first click gave two boxes and
    // the second only one, because an empty title ends the process before the address is asked
    // for.
    EXPECT_EQ(cajas, (QStringList{QStringLiteral("visible|"), QStringLiteral("visible|"), QStringLiteral("visible|")}));
    EXPECT_EQ(lista->Items(), (QStringList{QStringLiteral("Tres - u3"), QStringLiteral("A - B - https://c.es")}));
    Aplicar();
    EXPECT_EQ(Leer(QStringLiteral("CfgMiDashboardDefault")), QStringLiteral("Tres|u3·A|B|https://c.es·"));
    // The items changed, so the layout made for the old ones is emptied.
    EXPECT_EQ(Leer(QStringLiteral("CfgMiDashboard")), QString());

    // Forced, the layout is reset although the items did not change; "Restablecer" drops
    // what was not saved.
    Grabar(QStringLiteral("CfgMiDashboard"), QStringLiteral("disposición"));
    TfGENECUSR &h = Abrir();
    // Two unsaved changes, one in the list and one in the initial state; the restore button must
    // undo both from the stored values.
    h.EditCfgMiDashboardDefault->clear();
    h.EditSituacionInicialMiDashboard->SetText(QStringLiteral("Oculto"));
    h.pbRestablecer_CfgMiDashboardDefault->Click();
    EXPECT_EQ(h.EditCfgMiDashboardDefault->count(), 2);
    EXPECT_EQ(h.EditSituacionInicialMiDashboard->Text(), QStringLiteral("Desactivado"));
    h.ForzarReinicioCfgMiDashboard->SetChecked(true);
    Aplicar();
    EXPECT_EQ(Leer(QStringLiteral("CfgMiDashboard")), QString());
}

// Accepting the restart starts the program again with the user's code, asks the running one to end
// and closes the form.
TEST_F(ConfiguracionPersonal, ReiniciarVuelveAArrancarSinLaClave)
{
    CodigoUsuarioActual = 1;
    // A key is present in the parameters, so its absence from the new command line is a real
    // result and not just the lack of a key to pass.
    ParametroClaveEncriptada = QStringLiteral("XYZ");
    Abrir();
    Aplicar({QStringLiteral("SI")});
    // Must hold before the entry is indexed. The comparison that follows stops at "I=" because
    // what comes after it is not checked here.
    ASSERT_EQ(iniciados.size(), 1);
    EXPECT_TRUE(iniciados[0].startsWith(QCoreApplication::applicationFilePath() + QStringLiteral(" U=1 I=")))
        << iniciados[0].toStdString();
    EXPECT_FALSE(iniciados[0].contains(QLatin1String("P="))) << iniciados[0].toStdString();
    EXPECT_EQ(terminaciones, 1);
    EXPECT_TRUE(forma.isNull());
}

// Loading works without the file, giving the defaults, but saving does not create it: one warning
// appears, the restart is not offered, and the form stays open with the user's edits.
TEST_F(ConfiguracionPersonal, UnArchivoINIQueNoExisteDaLosValoresPorDefectoYNoSeGraba)
{
    const QString archivo = ArchivoINI;
    ArchivoINI = dir.filePath(QStringLiteral("no_existe.ini"));
    TfGENECUSR &f = Abrir();
    EXPECT_EQ(f.EditMagnificacionAplicacion->Text(), QStringLiteral("Auto"));
    Aplicar();
    ASSERT_EQ(dialogos.size(), 1);
    EXPECT_TRUE(dialogos[0].startsWith(QStringLiteral("A|"))) << dialogos[0].toStdString();
    EXPECT_FALSE(forma.isNull()); // the form stays open
    EXPECT_FALSE(QFile::exists(ArchivoINI));
    // The path is a global of the program, so it is put back as it was found.
    ArchivoINI = archivo;
}

// One form serves all the steps, since changing the key does not close it. Each step queues its
// answers and compares the full sequence of questions, which shows where the process stopped.
TEST_F(ConfiguracionPersonal, CambioDeClaveDeAcceso)
{
    // The row starts with the hash of "vieja", not the key itself, so the current key typed in the
    // form has to be checked against a hash.
    General(QStringLiteral("INSERT INTO USUARIO (Codigo, Nombre, Categoria, ClaveAcceso) VALUES (5, 'Cinco', 'Normal', '")
            + CalcularHashClaveAcceso(QStringLiteral("vieja")) + QStringLiteral("')"));
    CodigoUsuarioActual = 5;
    const QString antes = ClaveGuardada(5);
    const QString pregunta = QStringLiteral("C|Este proceso cambiará su Clave de Acceso actual. ¿Desea continuar?");
    const QString actual = QStringLiteral("P|Introduzca su Clave de Acceso actual: ");
    const QString nueva = QStringLiteral("P|Introduzca su nueva Clave de Acceso: ");
    const QString sustituir = QStringLiteral("C|Su Clave de Acceso actual será sustituida por la nueva. ¿Desea continuar?");
    const QString blanco = QStringLiteral("C|Su Clave de Acceso actual quedará en blanco. ¿Desea continuar?");
    TfGENECUSR &f = Abrir();
    // The message and box records are cleared at the start of every attempt, so each expectation
    // covers that attempt alone. The handler is called directly with its button as the sender.
    const auto cambiar = [&](const QStringList &contestaciones) {
        dialogos.clear();
        cajas.clear();
        respuestas = contestaciones;
        f.pbCambiarEstado2_ClaveAccesoClick(f.pbCambiarEstado2_ClaveAcceso);
    };

    // "NO", a wrong key and a "NO" to the replacement change nothing.
    cambiar({QStringLiteral("NO")});
    EXPECT_EQ(dialogos, QStringList{pregunta});
    cambiar({QStringLiteral("SI"), QStringLiteral("otra")});
    EXPECT_EQ(dialogos, (QStringList{pregunta, actual,
                                     QStringLiteral("A|La clave intruducida no coincide con su Clave de Acceso actual")}));
    cambiar({QStringLiteral("SI"), QStringLiteral("vieja"), QStringLiteral("nueva"), QStringLiteral("NO")});
    EXPECT_EQ(dialogos, (QStringList{pregunta, actual, nueva, sustituir}));
    // Every new hash carries a fresh salt, so an identical text means that the row was not written
    // at all, not even with the same key.
    EXPECT_EQ(ClaveGuardada(5), antes);

    // Both prompts are masked and open empty; the new key is stored as its hash.
    cambiar({QStringLiteral("SI"), QStringLiteral("vieja"), QStringLiteral("nueva"), QStringLiteral("SI")});
    EXPECT_EQ(dialogos, (QStringList{pregunta, actual, nueva, sustituir}));
    EXPECT_EQ(cajas, (QStringList{QStringLiteral("oculta|"), QStringLiteral("oculta|")}));
    const QString guardada = ClaveGuardada(5);
    EXPECT_TRUE(EsHashClaveAcceso(guardada)) << guardada.toStdString();
    EXPECT_FALSE(guardada.contains(QLatin1String("nueva")));
    // The stored text can only be compared through the hash, so a real access attempt shows that
    // the new key is accepted and the old one is not.
    EXPECT_TRUE(Entrar(5, QStringLiteral("nueva")));
    EXPECT_FALSE(Entrar(5, QStringLiteral("vieja")));

    // The same key again still asks both questions and writes the row.
    CodigoUsuarioActual = 5;
    cambiar({QStringLiteral("SI"), QStringLiteral("nueva"), QStringLiteral("nueva"), QStringLiteral("SI")});
    EXPECT_EQ(dialogos, (QStringList{pregunta, actual, nueva, sustituir}));
    EXPECT_NE(ClaveGuardada(5), guardada); // a fresh salt

    // An empty key asks once more and is stored as the hash of the empty key.
    cambiar({QStringLiteral("SI"), QStringLiteral("nueva"), QString(), QStringLiteral("NO")});
    // The question about leaving the key blank comes before the usual replacement question, and a
    // "NO" there ends the process.
    EXPECT_EQ(dialogos, (QStringList{pregunta, actual, nueva, blanco}));
    cambiar({QStringLiteral("SI"), QStringLiteral("nueva"), QString(), QStringLiteral("SI"), QStringLiteral("SI")});
    // The five answers are the first consent, the current key, an empty new key and a "SI" to each
    // of the two questions that follow.
    EXPECT_EQ(dialogos, (QStringList{pregunta, actual, nueva, blanco, sustituir}));
    EXPECT_TRUE(EsHashClaveAcceso(ClaveGuardada(5)));
    // A blank key is still stored as a hash, so the column does not become empty, and the
    // comparison accepts an empty text against it.
    EXPECT_TRUE(ClaveAccesoCoincide(QString(), ClaveGuardada(5)));
}
