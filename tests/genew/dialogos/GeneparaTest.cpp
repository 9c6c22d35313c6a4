// The global parameters editor: its pages over the company's row, saving (the PDF resolution
// check, the standard mask, the main window's menu, the restart question), cancelling, the
// numeric templates, the margins by mode, the settings editors with their offered values and
// their secrets never in clear, the record held by another workstation, and the AI context.
#include "tests/genew/EmpresaActivaPrueba.h"
#include "tests/support/CapturaPrueba.h"
#include "tests/support/CertificadoPrueba.h"
#include "tests/support/ServidorHttpPrueba.h"
#include "tests/support/ServidorSmtpPrueba.h"

#include "genew/dialogos/Genemens.h"
#include "genew/dialogos/Genepara.h"
#include "genew/dialogos/Generini.h"
#include "genew/ia/OpenAIClient.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiHooks.h"
#include "genew/rutinas/GenerutiParametros.h"
#include "platform/comlib/CifradoSecretos.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/FontDialog.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/StringGrid.h"

#include <QFile>
#include <QGuiApplication>
#include <QPointer>
#include <QTabWidget>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace {

// The main window as far as saving is concerned: its published "SetOpcionesMenu".
class VentanaPrincipalPrueba : public QWidget
{
    Q_OBJECT
public:
    // Invokable, so it can be called by name through the meta-object without the caller knowing
    // this class. It only counts the calls, and the tests compare the count before and after
    // saving.
    Q_INVOKABLE void SetOpcionesMenu() { ++reconstrucciones; }
    int reconstrucciones = 0;
};

const QString kCRLF = QStringLiteral("\r\n");

// Opens the parameters form over the company's shared table and replaces what would wait for a
// user: modal forms are handled by a hook, questions by the responder. The globals it changes are
// put back in TearDown.
class ParametrosGlobales : public EmpresaActiva
{
protected:
    void SetUp() override
    {
        EmpresaActiva::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(trabajo.isValid());
        // The key file lives in the temporary folder, so the tests use a key of their own. It has
        // to be set before the first secret is encrypted.
        ArchivoClaveSecretos = trabajo.filePath(QStringLiteral("secretos.key"));
        principal = std::make_unique<VentanaPrincipalPrueba>();
        // The hook reads principal when it is called. The cast makes the lambda return a plain
        // QWidget pointer.
        HooksGeneruti().formularioPrincipal = [this] { return static_cast<QWidget *>(principal.get()); };
        // Called for modal forms as they are shown. A settings editor is counted and handed to the
        // test's alEditar, which can read it, fill it in and accept it.
        TForm::AlMostrarModal() = [this](TForm &f) {
            if (auto *editor = qobject_cast<TfGENERINI *>(&f)) {
                ++editores;
                if (alEditar) alEditar(*editor);
            }
            // A form that nobody answered is cancelled, so that no test waits for a user. An
            // editor accepted in alEditar already has its result and keeps it.
            if (f.ModalResult() == TModalResult::mrNone) f.SetModalResult(TModalResult::mrCancel);
        };
        mascaraAnterior = PlantillasNumericas[0];
    }
    void TearDown() override
    {
        // The hooks capture this fixture, so they are removed before the objects they reach are
        // destroyed.
        TForm::AlMostrarModal() = nullptr;
        delete forma.data();
        // Runs deletions still pending while the company is open, before the base class takes it
        // down.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        HooksGeneruti().formularioPrincipal = nullptr;
        principal.reset();
        ArchivoClaveSecretos.clear();
        // The mask is a global that saving the form rewrites, so the value found in SetUp is
        // restored for later tests.
        PlantillasNumericas[0] = mascaraAnterior;
        EmpresaActiva::TearDown();
    }
    TfGENEPARA &Abrir()
    {
        // The application object owns the form and forma only watches it, so TearDown deletes it
        // when a test leaves it open.
        forma = new TfGENEPARA(QCoreApplication::instance());
        forma->setObjectName(QStringLiteral("fGENEPARA"));
        dialogos.clear();
        return *forma;
    }
    // The form edits this shared table rather than one of its own, so the tests see its pending
    // changes here, before anything is saved.
    static TKRMTable *Parametros() { return ModuloDatos->ParamGenerales; }
    static TField *Campo(const char *nombre) { return Parametros()->FieldByName(QString::fromLatin1(nombre)); }
    // Asks the database itself, so it sees what was written and not the edit still pending in the
    // shared table. Comparing it with Campo tells the two apart.
    QString Valor(const QString &sql) { return Filas(nucleo->Database, sql).value(0); }
    static void Poner(const char *campo, const QString &valor)
    {
        // Edit is called only from browse state, so several calls in a row add to one pending
        // edit.
        if (Parametros()->State() == TDataSetState::dsBrowse) Parametros()->Edit();
        Campo(campo)->SetAsString(valor);
    }
    // "Grabar", then the deferred deletion of a closed form.
    void Grabar(TfGENEPARA &f)
    {
        f.pbGrabarClick(f.pbGrabar);
        // After this f may refer to a destroyed form, so the tests look at forma before using it
        // again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The editor's rows, "name=value" each.
    static QStringList FilasEditor(TfGENERINI &e)
    {
        QStringList filas;
        for (int i = 0; i < e.StringGrid->RowCount(); ++i) filas << e.StringGrid->Cells(0, i) + u'=' + e.StringGrid->Cells(1, i);
        return filas;
    }
    // Matches the whole name in column 0, so "ClienteSMTP" does not find "ClienteSMTP(Masivo)".
    // Returns -1 when no row has it.
    static int FilaEditor(TfGENERINI &e, const QString &nombre)
    {
        for (int i = 0; i < e.StringGrid->RowCount(); ++i)
            if (e.StringGrid->Cells(0, i) == nombre) return i;
        return -1;
    }
    // Answers the questions in turn with the texts given.
    void ResponderPreguntas(QStringList textos)
    {
        // The lambda is mutable because it uses up its own copy of the answers, one per question.
        responder = [this, textos](TfGENEMENS &) mutable {
            // MensajeRespuesta carries the proposal in and the answer out, so the proposal is
            // noted before it is overwritten. When the answers run out, the proposal itself is
            // accepted.
            propuestas << MensajeRespuesta;
            if (!textos.isEmpty()) MensajeRespuesta = textos.takeFirst();
            return int(TfGENEMENS::mrOk);
        };
    }

    QTemporaryDir trabajo;
    std::unique_ptr<VentanaPrincipalPrueba> principal;
    QPointer<TfGENEPARA> forma;
    std::function<void(TfGENERINI &)> alEditar;
    // Stays at 0 when no settings editor was opened, which is how a refused editor is detected.
    int editores = 0;
    QStringList propuestas;
    QString mascaraAnterior;
};

TEST_F(ParametrosGlobales, LasPaginasSobreLaFilaDeLaEmpresa)
{
    // A mail configuration whose password was stored encrypted.
    const QString cfg = QStringLiteral("ClienteSMTP=Indy\r\nServidorSMTP=smtp.empresa.test\r\nCodigoUsuarioSMTP=ventas@empresa.test\r\n"
                                       "ClaveAccesoSMTP=") + CifrarSecreto(QStringLiteral("guardada")) +
                        QStringLiteral("\r\nPuertoSSL=587\r\nNivelSeguridad=TLSv1.2\r\nClienteSMTP(Masivo)=Indy");
    Ejecutar(QStringLiteral("UPDATE PARAGENE SET CfgCorreoElectronico = '") + cfg + u'\'');
    // The row was changed by SQL behind the shared table's back, so the table is read again before
    // the form shows it.
    TModuloDatos::RefrescarTabla(Parametros());
    TfGENEPARA &f = Abrir();
    // The memo shows eight asterisks in place of the password, whatever its length, and neither
    // the encrypted nor the clear text.
    EXPECT_TRUE(f.EditCfgCorreoElectronico->toPlainText().contains(QStringLiteral("ClaveAccesoSMTP=********")));
    EXPECT_FALSE(f.EditCfgCorreoElectronico->toPlainText().contains(QStringLiteral("guardada")));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Parámetros Globales"));
    QStringList paginas;
    for (int i = 0; i < f.PageControl1->count(); ++i) paginas << f.PageControl1->tabText(i);
    EXPECT_EQ(paginas, QStringList({"General", "Empresa", "Tipos IVA", "Impresoras", "Ventas", "Compras", "Internacional",
                                    "Intrastat", "G.Análisis", "Plantillas", "E-Mail", "Certificados", "Web", "Márgenes",
                                    "IAG"}));
    EXPECT_EQ(f.PageControl1->currentWidget(), f.TabSheetGeneral);
    // The row the company's activation wrote, shown.
    EXPECT_EQ(qobject_cast<TDBEdit *>(f.Control(QStringLiteral("CaracterSeparadorASCII")))->text(), QStringLiteral("@"));
    EXPECT_EQ(f.EditPlantillaNumericaStd->currentText(), QStringLiteral("#,###.##"));
    EXPECT_EQ(f.EditModoMargenBeneficio->currentText(), QStringLiteral("Simple"));
    EXPECT_EQ(qobject_cast<TDBComboBox *>(f.Control(QStringLiteral("ModoAplicHuellaDigital")))->count(), 15);
    EXPECT_EQ(qobject_cast<TDBComboBox *>(f.Control(QStringLiteral("ModoAplicHuellaDigital")))->itemText(14),
              QStringLiteral("Factura,Nomina,Factura-E,TBAI"));
    EXPECT_EQ(f.EditOrganismoTributario->count(), 9);
    EXPECT_FALSE(f.EditOrganismoTributario->isEnabled());
    EXPECT_EQ(f.size(), f.minimumSize()); // of fixed size
    EXPECT_EQ(f.size(), f.maximumSize());
    // While the form is open the shared table locks its row as soon as an edit begins, so two
    // workstations cannot both be changing it.
    EXPECT_EQ(Parametros()->LockType(), TLockType::ltPessimistic);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_FALSE(CapturarWidget(f, QStringLiteral("fGENEPARA_General")).isNull());
    f.PageControl1->setCurrentWidget(f.TabSheetEMail);
    EXPECT_FALSE(CapturarWidget(f, QStringLiteral("fGENEPARA_EMail")).isNull());
    delete forma.data();
    // The lock type it found comes back.
    EXPECT_EQ(Parametros()->LockType(), TLockType::ltOptimistic);
}

TEST_F(ParametrosGlobales, UnaTablaVaciadaRecibeLaFilaPorDefectoAlAbrir)
{
    Ejecutar(QStringLiteral("DELETE FROM PARAGENE"));
    TModuloDatos::RefrescarTabla(Parametros());
    TfGENEPARA &f = Abrir();
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM PARAGENE")), QStringLiteral("1"));
    // Joins three columns into one value: 1, @ and Simple give "1@Simple". The number is cast
    // first because + between a number and text would be taken as a sum.
    EXPECT_EQ(Valor(QStringLiteral("SELECT CAST(IdRegistro AS VARCHAR(3)) + CaracterSeparadorASCII + ModoMargenBeneficio FROM PARAGENE")),
              QStringLiteral("1@Simple"));
    EXPECT_EQ(f.EditTipoLetraListados->currentText(), QStringLiteral("Por Defecto"));
}

TEST_F(ParametrosGlobales, LaResolucionPDFSeCompruebaAlGrabar)
{
    // The limit is tried on both sides: 71 is refused and 72 accepted. Empty and 0 pass as no
    // resolution given, although 0 is below 72.
    const struct
    {
        const char *resolucion;
        bool aceptada;
    } casos[] = {{"71", false}, {"1", false}, {"", true}, {"0", true}, {"72", true}, {"600", true}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.resolucion);
        TfGENEPARA &f = Abrir();
        // A second field changed in the same edit shows whether the row as a whole was written or
        // held back.
        Poner("RazonSocial", QStringLiteral("Nueva Razón"));
        if (*c.resolucion) Poner("ResolucionImpresosPDF", QString::fromLatin1(c.resolucion));
        else Campo("ResolucionImpresosPDF")->Clear();
        // The counters keep growing from one case to the next, so each case compares with its own
        // starting value.
        const int antes = principal->reconstrucciones;
        const int terminacionesAntes = terminaciones;
        Grabar(f);
        // A refused save leaves the form open, the edit pending and the menu as it was. The cancel
        // that follows closes the form, so the next case opens a new one.
        if (!c.aceptada) {
            EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡La Resolución de Impresos en PDF no puede ser menor que 72!")});
            EXPECT_EQ(Parametros()->State(), TDataSetState::dsEdit);
            EXPECT_FALSE(forma.isNull());
            EXPECT_EQ(principal->reconstrucciones, antes);
            f.pbCancelarClick(f.pbCancelar);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_TRUE(forma.isNull());
            EXPECT_EQ(Valor(QStringLiteral("SELECT ISNULL(RazonSocial, '') FROM PARAGENE")), QString()); // nothing lost, nothing written
        } else {
            ASSERT_EQ(dialogos.size(), 1);
            EXPECT_TRUE(dialogos.first().contains(QStringLiteral("¿Desea hacerlo ahora?"))) << dialogos.first().toStdString();
            EXPECT_EQ(principal->reconstrucciones, antes + 1);
            EXPECT_TRUE(forma.isNull()); // "NO" to the restart: the form closed
            EXPECT_EQ(terminaciones, terminacionesAntes);
            EXPECT_EQ(Valor(QStringLiteral("SELECT RazonSocial FROM PARAGENE")), QStringLiteral("Nueva Razón"));
            // An empty resolution is stored as the column's empty value.
            const QString guardada = Valor(QStringLiteral("SELECT ISNULL(CAST(ResolucionImpresosPDF AS VARCHAR(9)), '') FROM PARAGENE"));
            // A typed value must come back as it was: "72" gives "72". For an empty one either
            // nothing or "0" is accepted, depending on how the column keeps it.
            EXPECT_EQ(guardada, *c.resolucion ? QString::fromLatin1(c.resolucion) : guardada.isEmpty() ? QString() : QStringLiteral("0"));
            // Takes the name out again, so that the next accepted case has to write it itself, and
            // refreshes the shared table to match.
            Ejecutar(QStringLiteral("UPDATE PARAGENE SET RazonSocial = NULL"));
            TModuloDatos::RefrescarTabla(Parametros());
        }
    }
}

TEST_F(ParametrosGlobales, LaMascaraEstandarAlGrabar)
{
    // "Ninguna" means no mask at all, while an empty template falls back to "#,###.##". Other
    // templates are used as they are.
    const struct
    {
        const char *plantilla;
        const char *mascara;
    } casos[] = {{"Ninguna", ""}, {"", "#,###.##"}, {"0.##", "0.##"}, {"#,###.##", "#,###.##"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.plantilla);
        // No case expects this value, so a save that left the mask alone would fail the
        // comparison.
        PlantillasNumericas[0] = QStringLiteral("otra");
        TfGENEPARA &f = Abrir();
        Poner("PlantillaNumericaStd", QString::fromLatin1(c.plantilla));
        Grabar(f);
        EXPECT_TRUE(forma.isNull());
        EXPECT_EQ(PlantillasNumericas[0], QString::fromLatin1(c.mascara));
    }
}

TEST_F(ParametrosGlobales, LasPlantillasNumericas)
{
    TfGENEPARA &f = Abrir();
    // An unrelated pending change, checked again at the end: the template commands must work
    // inside this edit without saving or dropping it.
    Poner("RazonSocial", QStringLiteral("Sin grabar"));
    Campo("PlantillaNumericaExt")->SetAsString(QStringLiteral("PlantillaNumerica2=0.0 Otra"));
    // The template answered with blanks: removed, mask and words separated by one blank.
    ResponderPreguntas({QStringLiteral("# ,##0.00"), QStringLiteral("Precio , Tarifa")});
    f.ConfigurarPlantillaNumrica21->Click();
    // The stored line is split at its blank, so the first question proposes "0.0" and the second
    // "Otra".
    EXPECT_EQ(propuestas, QStringList({QStringLiteral("0.0"), QStringLiteral("Otra")}));
    EXPECT_EQ(dialogos, QStringList({QStringLiteral("P|Introduzca el formato de la plantilla número 2"),
                                     QStringLiteral("P|Introduzca los nombres de los campos para la plantilla número 2 separados por comas")}));
    // "# ,##0.00" becomes "#,##0.00" and "Precio , Tarifa" becomes "Precio,Tarifa". The blank
    // between mask and names is the separator, so none may remain inside either part.
    EXPECT_EQ(Campo("PlantillaNumericaExt")->AsString(), QStringLiteral("PlantillaNumerica2=#,##0.00 Precio,Tarifa") + kCRLF);
    // An empty answer (or a cancelled question) changes nothing.
    ResponderPreguntas({QStringLiteral("  "), QStringLiteral("Precio")});
    // The mask answered here is only blanks, which counts as empty, so the names that follow are
    // not used either.
    f.ConfigurarPlantillaNumrica21->Click();
    ResponderPreguntas({QStringLiteral("0.00"), QString()});
    // Now the mask is good and the names are empty. Both parts are needed, so the new mask is not
    // stored on its own.
    f.ConfigurarPlantillaNumrica21->Click();
    EXPECT_EQ(Campo("PlantillaNumericaExt")->AsString(), QStringLiteral("PlantillaNumerica2=#,##0.00 Precio,Tarifa") + kCRLF);
    // The defaults restore the five lines and nothing else.
    EXPECT_EQ(f.AsignarlasPlantillasporDefecto1->Caption(), QStringLiteral("Asignar las Plantillas por Defecto"));
    f.AsignarlasPlantillasporDefecto1->Click();
    const QStringList lineas = Campo("PlantillaNumericaExt")->AsString().split(kCRLF, Qt::SkipEmptyParts);
    EXPECT_EQ(lineas, QStringList({
                          "PlantillaNumerica1=#,###.## Cantidad,Peso,Volumen,Stock,PuntoPedido,LoteMinimo,LoteOptimo,Masa,"
                          "Plazo,Tiempo,Horas,Dias,Bultos,Piezas,Disponible",
                          "PlantillaNumerica2=#,###.## Precio,Tarifa",
                          "PlantillaNumerica3=#,###.## Importe,Seguros,Fletes,Comision,Portes,Riesgo,Base,Valor,Coste,Costo,"
                          "Saldo,Beneficio,Presupuesto,Impuesto",
                          "PlantillaNumerica4=#,###.## Porcentaje,Dto,Descuento,Rgo,Recargo",
                          "PlantillaNumerica5=#,###.## Coeficiente,Factor,Redondeo,Cambio"}));
    EXPECT_EQ(Campo("RazonSocial")->AsString(), QStringLiteral("Sin grabar"));
    EXPECT_EQ(Campo("CaracterSeparadorASCII")->AsString(), QStringLiteral("@"));
    QStringList titulos;
    for (TMenuItem *m : {f.ConfigurarPlantillaNumrica11, f.ConfigurarPlantillaNumrica31, f.ConfigurarPlantillaNumrica51})
        titulos << m->Caption();
    EXPECT_EQ(titulos, QStringList({"Configurar Plantilla Numérica 1 (Cantidades)", "Configurar Plantilla Numérica 3 (Importes)",
                                    "Configurar Plantilla Numérica 5 (Coeficientes)"}));
    // "Cancelar" drops it all.
    f.pbCancelarClick(f.pbCancelar);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(forma.isNull());
    // The whole session was one pending edit, so cancelling leaves the database row without the
    // name typed at the start.
    EXPECT_EQ(Valor(QStringLiteral("SELECT ISNULL(RazonSocial, '') FROM PARAGENE")), QString());
    EXPECT_TRUE(Valor(QStringLiteral("SELECT PlantillaNumericaExt FROM PARAGENE")).startsWith(QStringLiteral("PlantillaNumerica1=")));
}

TEST_F(ParametrosGlobales, LosMargenesSoloEnModoSimple)
{
    TfGENEPARA &f = Abrir();
    const auto habilitados = [&f] {
        return QList<bool>{f.EditMargenBeneficioManoObra->isEnabled(), f.EditMargenBeneficioMaterial->isEnabled(),
                           f.EditMargenBeneficioExternos->isEnabled()};
    };
    EXPECT_EQ(habilitados(), QList<bool>({true, true, true}));
    for (const char *modo : {"Tabla", "", "Simple"}) {
        const int i = f.EditModoMargenBeneficio->findText(QString::fromLatin1(modo));
        // The list must contain the empty mode as an entry of its own, since findText returns -1
        // for a missing text.
        ASSERT_GE(i, 0) << modo;
        f.EditModoMargenBeneficio->setCurrentIndex(i);
        // Qt emits activated only when the user picks an entry, not when the index is set from
        // code, so the signal is raised by hand.
        emit f.EditModoMargenBeneficio->activated(i);
        EXPECT_EQ(Campo("ModoMargenBeneficio")->AsString(), QString::fromLatin1(modo));
        // Only "Simple" enables the three margins: with "Tabla" and with no mode they are all
        // disabled, and returning to "Simple" enables them again.
        const bool simple = qstrcmp(modo, "Simple") == 0;
        EXPECT_EQ(habilitados(), QList<bool>({simple, simple, simple})) << modo;
    }
}

TEST_F(ParametrosGlobales, LosAjustesDeCorreoConSusValoresYLaClaveCifrada)
{
    TfGENEPARA &f = Abrir();
    // The rows are copied out inside the hook because the editor can only be inspected while it is
    // being shown.
    QStringList filas;
    QStringList clientes, niveles, confirmacion;
    alEditar = [&](TfGENERINI &e) {
        filas = FilasEditor(e);
        clientes = e.ListaValores(FilaEditor(e, QStringLiteral("ClienteSMTP")));
        niveles = e.ListaValores(FilaEditor(e, QStringLiteral("NivelSeguridad(Masivo)")));
        confirmacion = e.ListaValores(FilaEditor(e, QStringLiteral("SolicitarConfirmacionLectura")));
        e.StringGrid->SetCells(1, FilaEditor(e, QStringLiteral("ServidorSMTP")), QStringLiteral("127.0.0.1"));
        e.StringGrid->SetCells(1, FilaEditor(e, QStringLiteral("ClaveAccesoSMTP")), QStringLiteral("muy-secreta"));
        // Accepting inside the hook sets the modal result, so the fixture does not cancel the
        // editor afterwards.
        e.pbAceptarClick(e.pbAceptar);
    };
    // Runs the editor modally and comes back when it has ended, so what the hook collected can be
    // checked right away.
    f.BuscarDatosDBEdit(f.EditCfgCorreoElectronico);
    ASSERT_EQ(editores, 1);
    EXPECT_EQ(filas.value(0), QStringLiteral("ClienteSMTP=Por Defecto"));
    EXPECT_TRUE(filas.contains(QStringLiteral("SolicitarConfirmacionEntrega=NO")));
    EXPECT_TRUE(filas.contains(QStringLiteral("ClienteSMTP(Masivo)=Indy")));
    EXPECT_EQ(filas.size(), 18);
    EXPECT_EQ(clientes, QStringList({"Por Defecto", "Indy", "Outlook"}));
    EXPECT_EQ(niveles, QStringList({"Auto", "SSLv2.0", "SSLv2.3", "SSLv3.0", "TLSv1.0", "TLSv1.1", "TLSv1.2", "Ninguno"}));
    EXPECT_EQ(confirmacion, QStringList({"NO", "SI"}));
    // Stored encrypted, shown masked.
    const QString guardado = Campo("CfgCorreoElectronico")->AsString();
    EXPECT_FALSE(guardado.contains(QStringLiteral("muy-secreta")));
    // The field's own text is read here, not the masked text of the memo: it must be unreadable as
    // stored and give back the typed password when decrypted.
    EXPECT_EQ(DescifrarSecreto(ObtenerValorParametro(QStringLiteral("ClaveAccesoSMTP"), guardado)), QStringLiteral("muy-secreta"));
    EXPECT_TRUE(f.EditCfgCorreoElectronico->toPlainText().contains(QStringLiteral("ClaveAccesoSMTP=********")));
    EXPECT_FALSE(f.EditCfgCorreoElectronico->toPlainText().contains(QStringLiteral("muy-secreta")));
    // The editor opened again shows the mask; accepted untouched, the stored value stays.
    alEditar = [&](TfGENERINI &e) {
        filas = FilasEditor(e);
        e.pbAceptarClick(e.pbAceptar);
    };
    f.BuscarDatosDBEdit(f.EditCfgCorreoElectronico);
    // Accepting the editor sends the asterisks back with the other rows. They have to be taken as
    // "unchanged", or the mask itself would be encrypted over the password.
    EXPECT_TRUE(filas.contains(QStringLiteral("ClaveAccesoSMTP=********")));
    EXPECT_EQ(DescifrarSecreto(ObtenerValorParametro(QStringLiteral("ClaveAccesoSMTP"), Campo("CfgCorreoElectronico")->AsString())),
              QStringLiteral("muy-secreta"));
    // A clear value typed into the memo is encrypted on "Grabar".
    f.EditCfgCorreoElectronico->setPlainText(f.EditCfgCorreoElectronico->toPlainText().replace(
        QStringLiteral("ClaveAccesoSMTP(Masivo)="), QStringLiteral("ClaveAccesoSMTP(Masivo)=masiva")));
    // The memo now holds a mask for one password and clear text for the other. Saving keeps the
    // stored value of the first and encrypts the second.
    Grabar(f);
    const QString enTabla = Valor(QStringLiteral("SELECT CfgCorreoElectronico FROM PARAGENE"));
    EXPECT_FALSE(enTabla.contains(QStringLiteral("muy-secreta")));
    EXPECT_FALSE(enTabla.contains(QStringLiteral("masiva")));
    EXPECT_EQ(DescifrarSecreto(ObtenerValorParametro(QStringLiteral("ClaveAccesoSMTP(Masivo)"), enTabla)), QStringLiteral("masiva"));
    EXPECT_EQ(DescifrarSecreto(ObtenerValorParametro(QStringLiteral("ClaveAccesoSMTP"), enTabla)), QStringLiteral("muy-secreta"));
    // Closed, the field shows its stored text again.
    EXPECT_TRUE(forma.isNull());
    // The field belongs to the shared table and outlives the form, so a display handler left on it
    // would be called after its form was gone.
    EXPECT_FALSE(Campo("CfgCorreoElectronico")->OnGetText);
}

TEST_F(ParametrosGlobales, LaClaveEscritaAutenticaAnteElServidorDePrueba)
{
    const CertificadoPrueba cert = CrearCertificadoPrueba(trabajo.path(), QStringLiteral("localhost"));
    const QString anteriorINI = ArchivoINI;
    // The INI file is replaced by one that names the test certificate as the authority for mail,
    // so that the TLS connection to the local server can be verified.
    ArchivoINI = trabajo.filePath(QStringLiteral("KRMVEX.INI"));
    {
        // The braces close the file, and so flush it, before anything reads it.
        QFile ini(ArchivoINI);
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Configuración]\r\nArchivoCACorreoElectronico=" + cert.archivoCertificado.toUtf8() + "\r\n");
    }
    ServidorSmtpPrueba servidor(cert.archivoClave, cert.archivoCertificado, true);
    TfGENEPARA &f = Abrir();
    alEditar = [&](TfGENERINI &e) {
        const auto poner = [&e](const char *nombre, const QString &valor) {
            e.StringGrid->SetCells(1, FilaEditor(e, QString::fromLatin1(nombre)), valor);
        };
        poner("ClienteSMTP", QStringLiteral("Indy"));
        poner("ServidorSMTP", QStringLiteral("127.0.0.1"));
        poner("CodigoUsuarioSMTP", QStringLiteral("ventas@compras.test"));
        poner("ClaveAccesoSMTP", QStringLiteral("tecleada"));
        // The server chooses its port, so the settings take it from there.
        poner("PuertoSSL", QString::number(servidor.puerto()));
        poner("NivelSeguridad", QStringLiteral("TLSv1.2"));
        e.pbAceptarClick(e.pbAceptar);
    };
    f.BuscarDatosDBEdit(f.EditCfgCorreoElectronico);
    Grabar(f);
    // The mail is sent with the settings as the table stores them, so the sending code has to
    // decrypt the password by itself.
    const QString cfg = Valor(QStringLiteral("SELECT CfgCorreoElectronico FROM PARAGENE"));
    EXPECT_FALSE(cfg.contains(QStringLiteral("tecleada")));
    QString error;
    EXPECT_TRUE(nucleo->EnviarEMail(cfg, QStringLiteral("a@cliente.test"), QStringLiteral("Asunto"), QStringLiteral("Texto"),
                                    QString(), error, QString(), QString()))
        << error.toStdString();
    const auto recibidos = servidor.mensajes();
    ASSERT_EQ(recibidos.size(), 1);
    EXPECT_EQ(recibidos.first().usuario, QStringLiteral("ventas@compras.test"));
    // The server received the password as it was typed, which proves the whole way from the editor
    // through the encrypted row to the login.
    EXPECT_EQ(recibidos.first().clave, QStringLiteral("tecleada"));
    ArchivoINI = anteriorINI;
}

TEST_F(ParametrosGlobales, ElServicioIAConSuClaveYSuModelo)
{
    TfGENEPARA &f = Abrir();
    QStringList filas, modelos;
    alEditar = [&](TfGENERINI &e) {
        filas = FilasEditor(e);
        modelos = e.ListaValores(FilaEditor(e, QStringLiteral("LangModel")));
        e.StringGrid->SetCells(1, FilaEditor(e, QStringLiteral("ChatGPTAPIKey")), QStringLiteral("sk-prueba"));
        e.pbAceptarClick(e.pbAceptar);
    };
    f.BuscarDatosDBEdit(f.EditCfgIAG);
    EXPECT_EQ(filas, QStringList({"ChatGPTAPIKey=", "LangModel=gpt-6-luna", "URLBaseIA="}));
    EXPECT_EQ(modelos, QStringList({"gpt-5.6-luna", "gpt-5.6-terra", "gpt-5.6-sol", "gpt-6-luna", "gpt-6-sol", "gpt-6-astra"}));
    const QString guardado = Campo("CfgIAG")->AsString();
    EXPECT_FALSE(guardado.contains(QStringLiteral("sk-prueba")));
    EXPECT_EQ(f.EditCfgIAG->toPlainText().split(u'\n'), QStringList({"ChatGPTAPIKey=********", "LangModel=gpt-6-luna", "URLBaseIA="}));

    // Clearing the conversations: "NO" ends it; "SI" clears the service the settings name.
    QStringList peticiones;
    // A local service that records method, path and authorization. The GET lists one file and says
    // there are no more, so one listing is enough; other methods get an empty object.
    ServidorHttpPrueba servicio([&](const PeticionHttpRecibida &p) {
        RespuestaHttpPrueba r;
        r.tipo = "application/json";
        peticiones << QString::fromUtf8(p.metodo + ' ' + p.ruta + ' ' + p.Cabecera("authorization"));
        r.cuerpo = p.metodo == "GET" ? QByteArray("{\"data\":[{\"id\":\"file-1\"}],\"has_more\":false}") : QByteArray("{}");
        return r;
    });
    TOpenAIClient::EstablecerCarpetaCache(trabajo.filePath(QStringLiteral("cacheIA")));
    // The settings are only pending in the field, not saved, and the key is in clear. The requests
    // below carry it, so clearing works from the field's current text.
    Poner("CfgIAG", QStringLiteral("ChatGPTAPIKey=sk-limpieza\r\nLangModel=m\r\nURLBaseIA=") + servicio.Direccion(QString()));
    responder = [](TfGENEMENS &) { return int(TfGENEMENS::mrNo); };
    dialogos.clear();
    f.pbLimpiar_ContextoClick(f.pbLimpiar_Contexto);
    EXPECT_EQ(dialogos.value(0), QStringLiteral("C|Esta acción limpiará todo el contexto de conversaciones de la IA. ¿Desea continuar?"));
    // Answering "NO" must stop before the service is contacted at all, not only before the
    // deletion.
    EXPECT_TRUE(peticiones.isEmpty());
    responder = [](TfGENEMENS &) { return int(TfGENEMENS::mrYes); };
    f.pbLimpiar_ContextoClick(f.pbLimpiar_Contexto);
    // The files are listed first and then deleted one by one by the identifier received, here
    // file-1, each request with the key from the settings.
    EXPECT_EQ(peticiones, (QStringList{QStringLiteral("GET /v1/files?limit=100 Bearer sk-limpieza"),
                                       QStringLiteral("DELETE /v1/files/file-1 Bearer sk-limpieza")}));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr); // the cursor came back
    // A failure is shown with its text.
    Poner("CfgIAG", QStringLiteral("ChatGPTAPIKey=sk-limpieza\r\nLangModel=m\r\nURLBaseIA="));
    dialogos.clear();
    f.pbLimpiar_ContextoClick(f.pbLimpiar_Contexto);
    // Entry 0 is the confirmation question, still answered "SI", so the failure is the second
    // dialog.
    EXPECT_EQ(dialogos.value(1), QStringLiteral("A|No se ha configurado la dirección del servicio de IA."));
    // The cache folder is static and would stay set for later tests, while the temporary folder
    // goes with this one.
    TOpenAIClient::EstablecerCarpetaCache(QString());
    // The wait cursor must also be taken off when the clearing fails.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(ParametrosGlobales, ConLaFilaEnManosDeOtroPuestoLosEditoresNoHacenNada)
{
    TfGENEPARA &f = Abrir();
    // A second table on the same row plays the other workstation.
    TKRMTable otro;
    otro.SetTableName(QStringLiteral("PARAGENE"));
    ASSERT_TRUE(nucleo->AperturaTablaOK(&otro));
    // With pessimistic locking the Edit below takes the row at once, instead of waiting for the
    // moment of saving.
    otro.SetLockType(TLockType::ltPessimistic);
    otro.First();
    otro.Edit();
    // Without the lock really held, the checks that follow would prove nothing.
    ASSERT_TRUE(otro.TieneBloqueoRegistro());
    const QString antes = Campo("CfgCorreoElectronico")->AsString();
    // Accepts an editor if one should open, so a missing lock check would show both in the count
    // and in the field.
    alEditar = [](TfGENERINI &e) { e.pbAceptarClick(e.pbAceptar); };
    f.BuscarDatosDBEdit(f.EditCfgCorreoElectronico);
    f.BuscarDatosDBEdit(f.EditCfgIAG);
    f.EditTipoLetraListadosDblClick(f.EditTipoLetraListados);
    f.AsignarlasPlantillasporDefecto1->Click();
    EXPECT_EQ(editores, 0);
    EXPECT_EQ(Parametros()->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(Campo("CfgCorreoElectronico")->AsString(), antes);
    // Releases the row, so the same double click that did nothing before can now start the edit.
    otro.Cancel();
    // Free again, the font dialog names the list font.
    bool mostrado = false;
    // Replaces the system font dialog. Returning true stands for accepting it, with only the
    // family changed in the font it was given.
    TFontDialog::AlEjecutar() = [&mostrado](TFontDialog &d) {
        mostrado = true;
        QFont fuente = d.Font();
        fuente.setFamily(QStringLiteral("Liberation Serif"));
        d.SetFont(fuente);
        return true;
    };
    f.EditTipoLetraListadosDblClick(f.EditTipoLetraListados);
    // Removed before mostrado goes out of scope, since the hook refers to it.
    TFontDialog::AlEjecutar() = nullptr;
    EXPECT_TRUE(mostrado);
    EXPECT_EQ(Campo("TipoLetraListados")->AsString(), QStringLiteral("Liberation Serif"));
    // The chosen font is only placed in the field: the edit stays pending until the form is saved
    // or cancelled.
    EXPECT_EQ(Parametros()->State(), TDataSetState::dsEdit);
}

} // namespace

#include "GeneparaTest.moc"
