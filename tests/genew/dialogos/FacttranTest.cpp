// The carriers master: the web-service configuration edited (known keys first, other keys
// kept, an empty "[Plantilla]" added, lines without "[Configuracion]" dropped), its access key
// never shown nor stored in clear, the instructions kept to their one line, the local label
// printer per Windows user, the notification channel's texts, the contact persons of the carrier
// on screen, and the contacts that go with a carrier deleted or a new one cancelled.
#include "tests/genew/EmpresaActivaPrueba.h"
#include "tests/support/CapturaPrueba.h"
#include "tests/support/TecladoPrueba.h"

#include "genew/dialogos/Facttran.h"
#include "genew/dialogos/FacttranServicioWeb.h"
#include "genew/dialogos/Genecont.h"
#include "genew/dialogos/Genemens.h"
#include "genew/dialogos/Generini.h"
#include "genew/modulo/GeneinicRutinas.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/SecretosLineas.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/comlib/CifradoSecretos.h"
#include "platform/db/Field.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/Printers.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/StringGrid.h"

#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextCursor>

#include <functional>

namespace {

// Fixture with a single carrier, code 3, and its own key and INI files in dir. Editors opened by
// the form are answered by the modal hook set in SetUp: a test puts in alEditar what the user
// would do, then checks the form's field with Cfg and the stored row with Valor.
class MaestroTransportistas : public EmpresaActiva
{
protected:
    void SetUp() override
    {
        EmpresaActiva::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone, so it has to
        // be checked here before nucleo is used.
        if (IsSkipped() || HasFatalFailure()) return;
        // The tables are opened through nucleo before the SQL below and the form use them; a
        // failure ends the set-up and names the table.
        for (const char *t : {"TRANSPRT", "CONTACTO", "IMPRESO"}) {
            TKRMTable tabla;
            tabla.SetTableName(QString::fromLatin1(t));
            ASSERT_TRUE(nucleo->AperturaTablaOK(&tabla)) << t;
        }
        // The carriers must be known exactly: with 3 as the sole code, a new carrier gets 4 and
        // deleting it leaves a count of 0.
        Ejecutar(QStringLiteral("DELETE FROM TRANSPRT"));
        // The doubled apostrophe is SQL escaping; the stored name is Rápidos O'Neil, so each test
        // that opens this carrier also loads a name with a quote in it.
        Ejecutar(QStringLiteral("INSERT INTO TRANSPRT (Codigo, Nombre) VALUES (3, 'Rápidos O''Neil')"));
        ArchivoClaveSecretos = dir.filePath(QStringLiteral("secretos.key"));
        // ArchivoINI outlives the fixture, so its value is kept here before it is replaced and
        // TearDown puts it back.
        archivoAnterior = ArchivoINI;
        ArchivoINI = dir.filePath(QStringLiteral("KRMVEX.INI"));
        QFile ini(ArchivoINI);
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        // The entry has the same key the form uses for carrier 3 but sits in another user's
        // section; the local printer test checks that it stays as written here.
        ini.write("[Configuración otro]\r\nImpresoraEtiquetasTransportista_3=Zebra del almacén\r\n");
        ini.close();
        // Called for a form about to be shown modally. The lambda captures this, so it must not
        // outlive the fixture, and a test that assigns its own hook replaces this one entirely.
        TForm::AlMostrarModal() = [this](TForm &f) {
            if (auto *editor = qobject_cast<TfGENERINI *>(&f)) {
                ++editores;
                titulos << editor->Caption();
                // alEditar is read at each opening, so a test can change the behaviour between two
                // openings. The check is needed because calling an empty std::function throws.
                if (alEditar) alEditar(*editor);
                // A result set by alEditar, as when it accepts, is kept. Otherwise the editor is
                // cancelled, so that no test waits for a user; a lambda that just reads the rows
                // therefore changes nothing.
                if (editor->ModalResult() == TModalResult::mrNone) editor->SetModalResult(TModalResult::mrCancel);
            }
        };
    }
    void TearDown() override
    {
        // Removed first, since the hook refers to this fixture or to locals of a test body that
        // has already ended.
        TForm::AlMostrarModal() = nullptr;
        // The form goes before the base class closes what it works on. The pointer is null if the
        // test opened no form or deleted it, and deleting null does nothing.
        delete forma.data();
        ArchivoClaveSecretos.clear();
        ArchivoINI = archivoAnterior;
        EmpresaActiva::TearDown();
    }
    // Opens the form on the first carrier. Rows changed by SQL must be written before this call
    // for the form to load them.
    TfFACTTRAN &Abrir()
    {
        forma = new TfFACTTRAN();
        forma->Table1->First();
        // Messages raised while opening are dropped, so a test that checks dialogos sees those of
        // its own actions.
        dialogos.clear();
        return *forma;
    }
    // Gives the first value of the query, or an empty string when there are no rows, as value(0)
    // does not fail on an empty list.
    QString Valor(const QString &sql) { return Filas(nucleo->Database, sql).value(0); }
    // Writes straight to the row of carrier 3, past the form and its encryption; this is how the
    // tests plant a credential in clear. The text is quoted because some of the configurations
    // contain apostrophes.
    void Configuracion(const QString &texto)
    {
        Ejecutar(QStringLiteral("UPDATE TRANSPRT SET CfgServicioWeb = ") + Entrecomillar(texto) + QStringLiteral(" WHERE Codigo = 3"));
    }
    // The editor's rows, "name=value" each.
    static QStringList FilasEditor(TfGENERINI &e)
    {
        QStringList filas;
        // Cells takes the column first: 0 is the name, 1 the value.
        for (int i = 0; i < e.StringGrid->RowCount(); ++i) filas << e.StringGrid->Cells(0, i) + u'=' + e.StringGrid->Cells(1, i);
        return filas;
    }
    // Changes the value of the rows with that name. A name that is not listed is ignored without
    // notice, so an unknown key has to be in the configuration before the editor opens.
    static void Poner(TfGENERINI &e, const QString &nombre, const QString &valor)
    {
        for (int i = 0; i < e.StringGrid->RowCount(); ++i)
            if (e.StringGrid->Cells(0, i) == nombre) e.StringGrid->SetCells(1, i, valor);
    }
    // The field as the form holds it, with changes not yet saved; Valor reads what the database
    // has.
    static QString Cfg(TfFACTTRAN &f) { return f.Table1->FieldByName(QStringLiteral("CfgServicioWeb"))->AsString(); }

    // Becomes null by itself when the form is destroyed, so a test may delete the form early and
    // TearDown can still delete through it.
    QPointer<TfFACTTRAN> forma;
    QString archivoAnterior;
    std::function<void(TfGENERINI &)> alEditar;
    int editores = 0;
    QStringList titulos;
};

TEST_F(MaestroTransportistas, LaConfiguracionDelServicioWeb)
{
    struct Caso
    {
        const char *guardada, *resultado;
    };
    // Both results start with the same nine known keys in a fixed order, empty where the
    // configuration had none. In the first case URL keeps its value and TipoEtiqueta moves from
    // the first place to the tenth.
    const Caso casos[] = {
        // Another key follows the known ones; the template loses its empty lines.
        {"[Configuracion]\r\nTipoEtiqueta=ZPL\r\nURL=https://api\r\n[Plantilla]\r\nPeso=1\r\n\r\nBultos=2",
         "[Configuracion]\r\nProveedorServicio=\r\nURL=https://api\r\nUsuario=\r\nClaveAcceso=\r\nImpresora=\r\nCopias=\r\n"
         "HoraTransporte=\r\nLogActivado=\r\nValidarTipoServicio=\r\nTipoEtiqueta=ZPL\r\n[Plantilla]\r\nPeso=1\r\nBultos=2"},
        // Without "[Plantilla]" an empty one comes back; lines without "[Configuracion]" go.
        {"URL=https://suelta",
         "[Configuracion]\r\nProveedorServicio=\r\nURL=\r\nUsuario=\r\nClaveAcceso=\r\nImpresora=\r\nCopias=\r\n"
         "HoraTransporte=\r\nLogActivado=\r\nValidarTipoServicio=\r\n[Plantilla]\r\n"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.guardada);
        Configuracion(QString::fromUtf8(c.guardada));
        TfFACTTRAN &f = Abrir();
        // Accepts without touching a row, so every difference between the two texts comes from the
        // editor's own reading and writing.
        alEditar = [](TfGENERINI &e) { e.pbAceptarClick(e.pbAceptar); };
        f.EditCfgServicioWebDblClick(f.EditCfgServicioWeb);
        EXPECT_EQ(titulos.value(0), QStringLiteral("Configuración del servicio web"));
        EXPECT_EQ(Cfg(f), QString::fromUtf8(c.resultado));
        // Accepting the editor changes the field but does not save: the record stays in edit until
        // pbConformeClick, which is why the database is checked after it.
        EXPECT_EQ(f.Table1->State(), TDataSetState::dsEdit);
        f.pbConformeClick(f.pbConforme);
        EXPECT_EQ(Valor(QStringLiteral("SELECT CfgServicioWeb FROM TRANSPRT WHERE Codigo = 3")), QString::fromUtf8(c.resultado));
        // Without this, titulos.value(0) in the second case would still be the title from the
        // first.
        titulos.clear();
    }
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(MaestroTransportistas, LaClaveDeAccesoNuncaSeVeNiSeGuardaEnClaro)
{
    // A clear key stored before still works and is encrypted at the next save.
    Configuracion(QStringLiteral("[Configuracion]\r\nUsuario=ana\r\nClaveAcceso=s3creta'1\r\n[Plantilla]\r\n"));
    TfFACTTRAN &f = Abrir();
    // Read from the field before any save, when the key is still in clear; the apostrophe must
    // come through as well.
    EXPECT_EQ(ClaveAccesoServicioWeb(Cfg(f)), QStringLiteral("s3creta'1"));
    EXPECT_FALSE(f.EditCfgServicioWeb->toPlainText().contains(QStringLiteral("s3creta")));
    EXPECT_TRUE(f.EditCfgServicioWeb->toPlainText().contains(QStringLiteral("ClaveAcceso=") + kMascaraSecreto));
    QStringList vistas;
    // Keeps the rows as they were on opening, before accepting, to show that the editor receives
    // the mask and not the key.
    alEditar = [&vistas](TfGENERINI &e) {
        vistas = FilasEditor(e);
        e.pbAceptarClick(e.pbAceptar);
    };
    f.EditCfgServicioWebDblClick(f.EditCfgServicioWeb);
    EXPECT_TRUE(vistas.contains(QStringLiteral("ClaveAcceso=") + kMascaraSecreto)) << vistas.join(u',').toStdString();
    f.pbConformeClick(f.pbConforme);
    QString guardada = Valor(QStringLiteral("SELECT CfgServicioWeb FROM TRANSPRT WHERE Codigo = 3"));
    // Looks for a fragment without the apostrophe, so a different escaping of the quote could not
    // hide a key left in clear.
    EXPECT_FALSE(guardada.contains(QStringLiteral("s3creta")));
    EXPECT_EQ(ClaveAccesoServicioWeb(guardada), QStringLiteral("s3creta'1"));

    // A key typed in the editor is stored encrypted and reads back as typed.
    alEditar = [](TfGENERINI &e) {
        Poner(e, QStringLiteral("ClaveAcceso"), QStringLiteral("nueva|clave"));
        e.pbAceptarClick(e.pbAceptar);
    };
    f.EditCfgServicioWebDblClick(f.EditCfgServicioWeb);
    f.pbConformeClick(f.pbConforme);
    guardada = Valor(QStringLiteral("SELECT CfgServicioWeb FROM TRANSPRT WHERE Codigo = 3"));
    EXPECT_FALSE(guardada.contains(QStringLiteral("nueva")));
    EXPECT_EQ(ClaveAccesoServicioWeb(guardada), QStringLiteral("nueva|clave"));
    EXPECT_FALSE(f.EditCfgServicioWeb->toPlainText().contains(QStringLiteral("nueva")));
    // Typing into the memo with the mask untouched keeps the key.
    f.EditCfgServicioWeb->setPlainText(f.EditCfgServicioWeb->toPlainText().replace(QStringLiteral("Usuario=ana"),
                                                                                   QStringLiteral("Usuario=eva")));
    // The memo's text now has the mask where the key was. Saving must take the mask as "unchanged"
    // and keep the stored key, not encrypt the mask as a new one.
    f.pbConformeClick(f.pbConforme);
    guardada = Valor(QStringLiteral("SELECT CfgServicioWeb FROM TRANSPRT WHERE Codigo = 3"));
    EXPECT_TRUE(guardada.contains(QStringLiteral("Usuario=eva")));
    EXPECT_EQ(ClaveAccesoServicioWeb(guardada), QStringLiteral("nueva|clave"));
}

// Every credential of the account is a secret: the cancellations' account and the OAuth client
// secret are encrypted and masked as the access key is.
TEST_F(MaestroTransportistas, LasCredencialesNuncaSeVenNiSeGuardanEnClaro)
{
    // A clear value stored before still reads as it is.
    Configuracion(QStringLiteral("[Configuracion]\r\nProveedorServicio=SEUR\r\nClientSecret=antiguo'0\r\n[Plantilla]\r\n"));
    TfFACTTRAN &f = Abrir();
    // The same reading rule as for the access key, here through the general function that takes
    // the key's name.
    EXPECT_EQ(ValorSecretoLineas(QStringLiteral("ClientSecret"), Cfg(f)), QStringLiteral("antiguo'0"));
    EXPECT_FALSE(f.EditCfgServicioWeb->toPlainText().contains(QStringLiteral("antiguo")));
    // Sets three credentials at once; ClientSecret replaces the clear value stored before, which
    // must not survive in the saved text.
    alEditar = [](TfGENERINI &e) {
        Poner(e, QStringLiteral("ClaveAcceso"), QStringLiteral("k1"));
        Poner(e, QStringLiteral("ClaveAnulacion"), QStringLiteral("anula-s3cr3t"));
        Poner(e, QStringLiteral("ClientSecret"), QStringLiteral("cs'9"));
        e.pbAceptarClick(e.pbAceptar);
    };
    // "ClaveAnulacion" is not a known key: typed into the memo first, it is listed after them.
    f.EditCfgServicioWeb->setPlainText(f.EditCfgServicioWeb->toPlainText().replace(
        QStringLiteral("ProveedorServicio=SEUR"), QStringLiteral("ProveedorServicio=SEUR\nClaveAnulacion=")));
    // The editor now lists ClaveAnulacion from the memo's text; without that row Poner would have
    // had nothing to fill in.
    f.EditCfgServicioWebDblClick(f.EditCfgServicioWeb);
    f.pbConformeClick(f.pbConforme);
    // Run after each of the three saves. It checks both sides: the stored text has no clear value
    // yet gives back the three credentials, and the memo shows a mask for each.
    const auto comprobar = [this, &f](const char *cuando) {
        SCOPED_TRACE(cuando);
        const QString guardada = Valor(QStringLiteral("SELECT CfgServicioWeb FROM TRANSPRT WHERE Codigo = 3"));
        // The equals sign is part of the first text because two characters alone could turn up by
        // chance in an encrypted value.
        for (const char *claro : {"=k1", "anula-s3cr3t", "cs'9", "antiguo"})
            EXPECT_FALSE(guardada.contains(QString::fromLatin1(claro))) << claro << " en " << guardada.toStdString();
        const QString seccion = SeccionConfiguracionServicioWeb(guardada);
        EXPECT_EQ(ValorSecretoLineas(QStringLiteral("ClaveAcceso"), seccion), QStringLiteral("k1"));
        EXPECT_EQ(ValorSecretoLineas(QStringLiteral("ClaveAnulacion"), seccion), QStringLiteral("anula-s3cr3t"));
        EXPECT_EQ(ValorSecretoLineas(QStringLiteral("ClientSecret"), seccion), QStringLiteral("cs'9"));
        const QString memo = f.EditCfgServicioWeb->toPlainText();
        for (const char *clave : {"ClaveAcceso=", "ClaveAnulacion=", "ClientSecret="})
            EXPECT_TRUE(memo.contains(QString::fromLatin1(clave) + kMascaraSecreto)) << clave << " en " << memo.toStdString();
    };
    comprobar("tecleadas");

    // The editor shows the masks; accepted untouched, they keep the values.
    QStringList vistas;
    // Replaces the lambda that typed the values; left in place, it would enter them again and hide
    // a loss.
    alEditar = [&vistas](TfGENERINI &e) {
        vistas = FilasEditor(e);
        e.pbAceptarClick(e.pbAceptar);
    };
    f.EditCfgServicioWebDblClick(f.EditCfgServicioWeb);
    for (const char *clave : {"ClaveAcceso=", "ClaveAnulacion=", "ClientSecret="})
        EXPECT_TRUE(vistas.contains(QString::fromLatin1(clave) + kMascaraSecreto)) << clave << " en " << vistas.join(u',').toStdString();
    f.pbConformeClick(f.pbConforme);
    comprobar("editor sin cambios");

    // Typing elsewhere in the memo keeps them too.
    f.EditCfgServicioWeb->setPlainText(f.EditCfgServicioWeb->toPlainText().replace(QStringLiteral("Usuario="), QStringLiteral("Usuario=eva")));
    // The memo was rewritten with its three masks in place, so this save has to recover three
    // stored values, not one.
    f.pbConformeClick(f.pbConforme);
    comprobar("memo");
    EXPECT_TRUE(Valor(QStringLiteral("SELECT CfgServicioWeb FROM TRANSPRT WHERE Codigo = 3")).contains(QStringLiteral("Usuario=eva")));
}

// Typed key by key into the memo, a credential stays as typed while the memo has the focus
// (the cursor where the user left it), is stored encrypted at once, and is masked when the
// memo loses the focus.
TEST_F(MaestroTransportistas, UnaCredencialTecleadaEnLaMemoSeEscribeEnteraYSeOcultaAlSalir)
{
    Configuracion(QStringLiteral("[Configuracion]\r\nProveedorServicio=SEUR\r\n[Plantilla]\r\n"));
    TfFACTTRAN &f = Abrir();
    QTextCursor cursor = f.EditCfgServicioWeb->textCursor();
    const QString sitio = QStringLiteral("ProveedorServicio=SEUR");
    // The end of the provider's line: with "[Configuracion]" and its line break before it, the
    // text is found at 16 and is 22 long, giving position 38. The cast is there because
    // setPosition takes an int.
    cursor.setPosition(int(f.EditCfgServicioWeb->toPlainText().indexOf(sitio) + sitio.size()));
    // textCursor() returns a copy, so moving it has no effect on the memo until it is set back.
    f.EditCfgServicioWeb->setTextCursor(cursor);
    Tecla(f.EditCfgServicioWeb, Qt::Key_Return, QStringLiteral("\r"));
    Teclear(f.EditCfgServicioWeb, QStringLiteral("ClientSecret=cs'9"));
    Tecla(f.EditCfgServicioWeb, Qt::Key_Return, QStringLiteral("\r"));
    // No Return follows this line: the typing began at the end of an existing line, whose own line
    // break now closes this one. That is the last "\n" in the text expected below.
    Teclear(f.EditCfgServicioWeb, QStringLiteral("ClaveAnulacion=anula-s3cr3t"));
    EXPECT_TRUE(f.EditCfgServicioWeb->toPlainText().contains(
        QStringLiteral("SEUR\nClientSecret=cs'9\nClaveAnulacion=anula-s3cr3t\n")))
        << f.EditCfgServicioWeb->toPlainText().toStdString();
    // The field is checked while the memo still shows the clear text: encryption follows the
    // typing and waits neither for the focus to leave nor for the save.
    for (const char *claro : {"cs'9", "anula-s3cr3t"})
        EXPECT_FALSE(Cfg(f).contains(QString::fromLatin1(claro))) << Cfg(f).toStdString();
    EXPECT_EQ(ValorSecretoLineas(QStringLiteral("ClientSecret"), Cfg(f)), QStringLiteral("cs'9"));

    QFocusEvent salida(QEvent::FocusOut, Qt::TabFocusReason);
    // Sent straight to the memo, so the test does not depend on the window being active. sendEvent
    // returns once the event is handled and does not take ownership, so a local event will do.
    QApplication::sendEvent(f.EditCfgServicioWeb, &salida);
    const QString memo = f.EditCfgServicioWeb->toPlainText();
    for (const char *clave : {"ClientSecret=", "ClaveAnulacion="})
        EXPECT_TRUE(memo.contains(QString::fromLatin1(clave) + kMascaraSecreto)) << clave << " en " << memo.toStdString();
    f.pbConformeClick(f.pbConforme);
    const QString guardada = Valor(QStringLiteral("SELECT CfgServicioWeb FROM TRANSPRT WHERE Codigo = 3"));
    EXPECT_FALSE(guardada.contains(QStringLiteral("anula-s3cr3t"))) << guardada.toStdString();
    EXPECT_EQ(ValorSecretoLineas(QStringLiteral("ClaveAnulacion"), SeccionConfiguracionServicioWeb(guardada)),
              QStringLiteral("anula-s3cr3t"));
}

TEST_F(MaestroTransportistas, LasInstruccionesSeQuedanEnSuLinea)
{
    // Stores two lines joined by CR and LF. Accepting the editor unchanged must leave the
    // ImpresoEtiquetaEnvio line and drop "Otra=1".
    Ejecutar(QStringLiteral("UPDATE TRANSPRT SET Instrucciones = 'Otra=1' + CHAR(13) + CHAR(10) + "
                            "'ImpresoEtiquetaEnvio=ETQ' WHERE Codigo = 3"));
    TfFACTTRAN &f = Abrir();
    alEditar = [](TfGENERINI &e) { e.pbAceptarClick(e.pbAceptar); };
    f.EditInstruccionesDblClick(f.EditInstrucciones);
    EXPECT_EQ(titulos, QStringList{QStringLiteral("Instrucciones")});
    EXPECT_EQ(f.Table1->FieldByName(QStringLiteral("Instrucciones"))->AsString(), QStringLiteral("ImpresoEtiquetaEnvio=ETQ"));
}

TEST_F(MaestroTransportistas, LaImpresoraLocalEsDeCadaUsuario)
{
    TfFACTTRAN &f = Abrir();
    // SetUp gives the carrier no configuration, so the form warns and opens no editor.
    f.AsignarImpresoraLocal1Click(f.AsignarImpresoraLocal1);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|No hay datos del Servicio Web en este registro.")});
    EXPECT_EQ(editores, 0);
    // The next Abrir overwrites the pointer, so this form is deleted now; f must not be used from
    // here on.
    delete forma.data();

    // The general printer is given a value of its own, so the checks below can tell it from the
    // local one.
    Configuracion(QStringLiteral("[Configuracion]\r\nImpresora=General\r\n[Plantilla]\r\n"));
    TfFACTTRAN &g = Abrir();
    alEditar = [](TfGENERINI &e) {
        Poner(e, QStringLiteral("Impresora"), QStringLiteral("Etiquetas del muelle"));
        e.pbAceptarClick(e.pbAceptar);
    };
    g.AsignarImpresoraLocal1Click(g.AsignarImpresoraLocal1);
    EXPECT_EQ(titulos, QStringList{QStringLiteral("Configuración de la impresora local")});
    // The section carries the Windows user's name and the key ends in the carrier's code, 3 here,
    // so users and carriers do not share an entry.
    const QString seccion = QStringLiteral("Configuración ") + GetNombreUsuarioWindows();
    EXPECT_EQ(TModuloDatos::LeerValorArchivoINI(ArchivoINI, seccion, QStringLiteral("ImpresoraEtiquetasTransportista_3"), QString()),
              QStringLiteral("Etiquetas del muelle"));
    // Another user of the workstation keeps his own printer for the carrier.
    EXPECT_EQ(TModuloDatos::LeerValorArchivoINI(ArchivoINI, QStringLiteral("Configuración otro"),
                                                QStringLiteral("ImpresoraEtiquetasTransportista_3"), QString()),
              QStringLiteral("Zebra del almacén"));
    // The editor starts from the value stored.
    QStringList vistas;
    // Reads the rows without accepting, so the hook cancels the editor and the stored printer is
    // not written again.
    alEditar = [&vistas](TfGENERINI &e) { vistas = FilasEditor(e); };
    g.AsignarImpresoraLocal1Click(g.AsignarImpresoraLocal1);
    // One row, with the local printer and not the "General" of the carrier's configuration.
    EXPECT_EQ(vistas, QStringList{QStringLiteral("Impresora=Etiquetas del muelle")});
}

TEST_F(MaestroTransportistas, ElCanalDeNotificacion)
{
    // The last two cases are values with no channel, an unlisted code and an empty one; both must
    // give an empty text.
    const struct
    {
        const char *valor, *texto;
    } casos[] = {{"0", "Email"}, {"1", "SMS"}, {"2", "WhatsApp"}, {"7", ""}, {"", ""}};
    for (const auto &c : casos)
        EXPECT_EQ(TfFACTTRAN::TextoCanalNotificacion(QLatin1String(c.valor)), QLatin1String(c.texto)) << c.valor;
    TfFACTTRAN &f = Abrir();
    // The list holds the stored codes; their texts come from TextoCanalNotificacion.
    EXPECT_EQ(f.EditCanalNotificacion->Items(), (QStringList{"0", "1", "2"}));
}

TEST_F(MaestroTransportistas, LosContactosSeVanConElTransportista)
{
    // Counts by owner table and code, the code compared as text. It reads the database, so it does
    // not depend on the form's own contacts table.
    const auto contactos = [this](const char *clave) {
        return Valor(QStringLiteral("SELECT COUNT(*) FROM CONTACTO WHERE NombreTabla = 'TRANSPRT' AND CodigoTabla = '")
                     + QLatin1String(clave) + u'\'');
    };
    TfFACTTRAN &f = Abrir();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Maestro de Transportistas"));
    // A new carrier takes the next code; a contact entered for it goes when it is cancelled.
    f.AgregarClick(f.pbAgregar);
    // Carrier 3 is the only one, so the next code is 4. The contact inserted below needs this
    // number to belong to the carrier not yet saved.
    EXPECT_EQ(f.Table1->FieldByName(QStringLiteral("Codigo"))->AsString(), "4");
    Ejecutar(QStringLiteral("INSERT INTO CONTACTO (NombreTabla, CodigoTabla, CodigoContacto, Nombre) "
                            "VALUES ('TRANSPRT', '4', 'C1', 'Luis')"));
    f.pbSalir->setFocus();
    f.pbCancelarClick(f.pbCancelar);
    EXPECT_EQ(contactos("4"), "0");

    // Deleting a carrier deletes its contacts, and only its.
    Ejecutar(QStringLiteral("INSERT INTO CONTACTO (NombreTabla, CodigoTabla, CodigoContacto, Nombre) VALUES "
                            "('TRANSPRT', '3', 'C1', 'Ana'), ('PROVEEDR', '3', 'C1', 'Eva')"));
    // The contacts were inserted by SQL behind the form's back, so its table must be read again.
    TModuloDatos::RefrescarTabla(f.Contacto);
    f.Table1->First();
    // Two contacts were inserted with code 3, but one belongs to PROVEEDR; the carrier's grid must
    // show just the other.
    EXPECT_EQ(f.Contacto->RecordCount(), 1);
    CapturarWidget(f, QStringLiteral("fFACTTRAN"));
    // Answers yes to the question asked on deleting, so the deletion goes ahead without a user.
    responder = [](TfGENEMENS &) { return int(TfGENEMENS::mrYes); };
    f.Eliminar1Click(f.pbEliminar);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM TRANSPRT")), "0");
    EXPECT_EQ(contactos("3"), "0");
    // The supplier's contact has the same code, 3, so a deletion by code alone would have taken it
    // too.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM CONTACTO WHERE NombreTabla = 'PROVEEDR'")), "1");
}

TEST_F(MaestroTransportistas, OtrasPersonasDeContactoSonLasDelTransportistaEnPantalla)
{
    Ejecutar(QStringLiteral("INSERT INTO TRANSPRT (Codigo, Nombre) VALUES (5, 'Envíos del Sur')"));
    // One contact matches both table and code; each of the others matches just one of them, so a
    // filter missing either condition would show a second name.
    Ejecutar(QStringLiteral("INSERT INTO CONTACTO (NombreTabla, CodigoTabla, CodigoContacto, Nombre, Codigo) VALUES "
                            "('TRANSPRT', '5', 'C1', 'Ana', 1), ('TRANSPRT', '3', 'C1', 'Luis', 2), "
                            "('PROVEEDR', '5', 'C1', 'Eva', 3)"));
    TfFACTTRAN &f = Abrir();
    f.Table1->Last();
    // The rest of the test depends on being on carrier 5, so it stops here if it is not.
    ASSERT_EQ(f.Table1->FieldByName(QStringLiteral("Codigo"))->AsString(), "5");
    EXPECT_EQ(f.Contacto->RecordCount(), 1);

    QString tabla, clave;
    QStringList nombres;
    int mostrados = 0;
    // Takes the place of the fixture's hook for this test. It captures locals by reference, which
    // is valid as long as the forms are shown within this body.
    TForm::AlMostrarModal() = [&](TForm &forma) {
        auto *contactos = qobject_cast<TfGENECONT *>(&forma);
        if (!contactos) return;
        ++mostrados;
        tabla = contactos->TablaPropietario();
        // Read while the window is open, to see the owner's code that the window is working with.
        clave = ClaveContactos;
        for (contactos->Table1->First(); !contactos->Table1->Eof(); contactos->Table1->Next())
            nombres << contactos->Table1->FieldByName(QStringLiteral("Nombre"))->AsString();
        // A contact added meanwhile is in the carrier's grid once the window closes.
        Ejecutar(QStringLiteral("INSERT INTO CONTACTO (NombreTabla, CodigoTabla, CodigoContacto, Nombre, Codigo) "
                                "VALUES ('TRANSPRT', '5', 'C2', 'Marta', 4)"));
        // Closed by cancelling, so the check on the grid afterwards shows that the contacts are
        // read again whatever the window's result.
        contactos->SetModalResult(TModalResult::mrCancel);
    };
    f.pbUsuarios_OtrasPersonasContacto->Click();
    EXPECT_EQ(mostrados, 1);
    EXPECT_EQ(tabla, "TRANSPRT");
    EXPECT_EQ(clave, "5");
    EXPECT_EQ(nombres, QStringList{"Ana"});
    // Ana plus Marta, who was added by SQL while the window was open.
    EXPECT_EQ(f.Contacto->RecordCount(), 2);
    // Reading the contacts again must not move the form off its carrier; a return to the first
    // would give 3.
    EXPECT_EQ(f.Table1->FieldByName(QStringLiteral("Codigo"))->AsString(), "5");
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

// With no carrier on screen there is no owner: the contact persons do not open, as their
// contacts would be stored without one.
TEST_F(MaestroTransportistas, SinTransportistaEnPantallaNoSeAbrenLosContactos)
{
    // Removes the carrier that SetUp inserted, before the form opens, so the form starts with
    // nothing on screen.
    Ejecutar(QStringLiteral("DELETE FROM TRANSPRT"));
    TfFACTTRAN &f = Abrir();
    ASSERT_TRUE(f.Table1->IsEmpty());
    int mostrados = 0;
    // Counts a form of any type, not just the contacts window, and cancels it so that the test
    // ends even if one opens.
    TForm::AlMostrarModal() = [&](TForm &forma) {
        ++mostrados;
        forma.SetModalResult(TModalResult::mrCancel);
    };
    EXPECT_NO_THROW(f.pbUsuarios_OtrasPersonasContacto->Click());
    EXPECT_EQ(mostrados, 0);
    // The button does nothing at all here: no window, no exception and no message either.
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

} // namespace
