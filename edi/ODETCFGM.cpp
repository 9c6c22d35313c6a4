// TfODETCFGM: the controls of the EDI configuration master, its defaults, keys and the
// instructions' font, import and export.
#include "edi/ODETCFGM.h"

#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/MaestroControles.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiComponentes.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "platform/db/Field.h"
#include "platform/rtl/StringList.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/FontDialog.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Builds the master form for CFGEDI records in code: key, description, message type and format on
// a grid, then a row of tool buttons and a memo with the instructions. The constructor creates the
// controls, calls IniciarMaestro for the table and afterwards adjusts keys, list items and rights,
// so its steps depend on their order. The tool buttons borrow the font and file dialogs of the
// shared data module and throw ENoDisponible when one is missing. The right to change instructions
// is read once, at creation, into m_modificarImpresos, which the import consults again.
const QString kFiltroInstrucciones = QStringLiteral("Archivos de Texto (*.TXT)|*.TXT|Todos los Archivos (*.*)|*.*");

// Spares the click handlers a null test of the module and puts the wanted service in the error.
// The dialogs are pointers of their own, so each handler still tests the one it uses.
TModuloDatos &ModuloConfiguracionEDI(const char *Servicio)
{
    if (!ModuloDatos) throw ENoDisponible(QString::fromLatin1(Servicio));
    return *ModuloDatos;
}

} // namespace

TfODETCFGM::TfODETCFGM(QObject *Owner) : TFormularioMaestro(Owner, TDisposicion::Ficha)
{
    setObjectName(QStringLiteral("fODETCFGM"));
    // Built on the form, this becomes the window's own layout, and the grid passes to it through
    // addLayout. What is added later stands lower: grid, tool row, tab, control panel.
    auto *principal = new QVBoxLayout(this);
    principal->setContentsMargins(4, 4, 4, 4);
    auto *rejilla = new QGridLayout;
    principal->addLayout(rejilla);
    TMaestroControles c(this, rejilla, DataSource1);
    EditCodigo = c.Edit(QStringLiteral("Codigo"), QStringLiteral("Código"));
    EditDescripcion = c.Edit(QStringLiteral("Descripcion"), QStringLiteral("Descripción"));
    EditTipoMensaje = c.Combo(QStringLiteral("TipoMensaje"), QStringLiteral("Tipo Mensaje"),
                              {QStringLiteral("ORDERS"), QStringLiteral("DELJIT"), QStringLiteral("DELINS"), QStringLiteral("DELFOR"),
                               QStringLiteral("ORDRSP"), QStringLiteral("VDA 4905"), QStringLiteral("AVIEXP"), QStringLiteral("DESADV"),
                               QStringLiteral("VDA 4913"), QStringLiteral("INVOIC"), QStringLiteral("X12 850 PEDIDOS"),
                               QStringLiteral("X12 856 ALBARANES"), QStringLiteral("X12 810 FACTURAS")},
                              true);
    EditFormatoMensaje = c.Combo(QStringLiteral("FormatoMensaje"), QStringLiteral("Formato"),
                                 {QStringLiteral("ODETTE"), QStringLiteral("EDIFACT"), QStringLiteral("VDA"), QStringLiteral("XML"),
                                  QStringLiteral("X12")},
                                 true);

    auto *herramientas = new TPanel(this);
    herramientas->setObjectName(QStringLiteral("PanelHerramientas"));
    auto *fila = new QHBoxLayout(herramientas);
    fila->setContentsMargins(2, 2, 2, 2);
    // Buttons appear in the row in the order of the calls. Object names are plain ASCII, while
    // texts and hints are read as UTF-8, so accented letters can be used in them.
    const auto boton = [this, fila](const char *nombre, const char *texto, const char *pista) {
        auto *b = new TSpeedButton(this);
        b->setObjectName(QString::fromLatin1(nombre));
        b->setText(QString::fromUtf8(texto));
        b->setToolTip(QString::fromUtf8(pista));
        fila->addWidget(b);
        return b;
    };
    // A picture only, as the other font buttons; the hint names it.
    pbFont = boton("pbFont", "", "Cambiar el font de las instrucciones");
    pbImportar = boton("pbImportar", "Imp", "Importar las instrucciones desde un fichero de texto (ASCII)");
    pbExportar = boton("pbExportar", "Exp", "Exportar las instrucciones a un fichero de texto (ASCII)");
    // The stretch takes the spare width, so the buttons stay together at the left.
    fila->addStretch(1);
    principal->addWidget(herramientas);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    auto *pagina = new QWidget(PageControl1);
    pagina->setObjectName(QStringLiteral("TabInstrucciones"));
    auto *disposicion = new QVBoxLayout(pagina);
    EditInstrucciones = new TDBMemo(pagina);
    EditInstrucciones->setObjectName(QStringLiteral("EditInstrucciones"));
    // The memo is bound to the current row's Instrucciones, which is why import and export work on
    // the field and leave the control to follow it.
    EditInstrucciones->SetDataSource(DataSource1);
    EditInstrucciones->SetDataField(QStringLiteral("Instrucciones"));
    EditInstrucciones->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    disposicion->addWidget(EditInstrucciones);
    PageControl1->addTab(pagina, QStringLiteral("Instrucciones"));
    // The factor 1 gives the extra height to the tab when the window grows.
    principal->addWidget(PageControl1, 1);
    principal->addWidget(PanelControl);

    CampoClave = EditCodigo;
    TextoErrorModificacion = QStringLiteral("¡Imposible modificar el registro!. Es posible que esté siendo modificado por otro usuario.");
    TextoErrorAlta = QStringLiteral("¡ El registro no ha sido grabado !");
    IniciarMaestro(QStringLiteral("Maestro de Configuración de Mensajes EDI"), QStringLiteral("CFGEDI"));

    // The key's exit is skipped when the user goes to cancel.
    EditCodigo->OnExit = [this](QObject *s) {
        // Relies on the focus having already moved when the exit runs. Without the test, leaving
        // the key for pbCancelar would still run CampoClaveExit on a code the user is about to
        // drop.
        if (pbCancelar->hasFocus()) return;
        CampoClaveExit(s);
    };
    pbFont->OnClick = [this](QObject *s) { pbFontClick(s); };
    pbImportar->OnClick = [this](QObject *s) { pbImportarClick(s); };
    pbExportar->OnClick = [this](QObject *s) { pbExportarClick(s); };
    // No duplicating add here: the keys are the form's own (Enter moves on outside the memo),
    // the menu's shortcuts act as their items.
    OnKeyDown = [this](QObject *, int &Key, Qt::KeyboardModifiers Shift) {
        // Enter inside the memo has to remain a line break, hence the test on the focused widget.
        // Enter with a modifier is left alone too.
        if ((Key == Qt::Key_Return || Key == Qt::Key_Enter) && Shift == Qt::NoModifier && IntroComoTabulador
            && !qobject_cast<TDBMemo *>(focusWidget())) {
            // A key of 0 marks the press as dealt with, so that it is not also handled as an
            // Enter.
            Key = 0;
            focusNextChild();
        }
    };
    OnKeyPress = nullptr;

    // Adds one format to the five given when the combo was created, after IniciarMaestro has run.
    EditFormatoMensaje->SetItems(EditFormatoMensaje->Items() << QStringLiteral("NexMart"));
    // Without a data module the right counts as missing, and the form becomes read-only.
    m_modificarImpresos = ModuloDatos && ModuloDatos->EsProcesoAutorizado(CodigoUsuarioActual, QStringLiteral("Modificar Impresos"));
    if (!m_modificarImpresos) {
        // The controls are read-only, and so is the table: no edit reaches the rows.
        if (fGENEINIC) fGENEINIC->ReasignaSoloLectura(this);
        Table1->SetReadOnly(true);
        ControlesSoloLectura();
    }
    PageControl1->setCurrentIndex(0);
    // The two panels are of different classes, so the conditional needs the cast to QWidget.
    // Without a navigator the control panel is centred instead. The handler is in place before the
    // window gets its size below, so that resize can already use it.
    OnResize = [this](QObject *) { PosicionarPanel(PanelNavegador ? static_cast<QWidget *>(PanelNavegador) : PanelControl, QStringLiteral("Centro")); };
    DimensionarVentana(640, 480);
}

// Both values have to be among the items of their combos, as DESADV and EDIFACT are.
void TfODETCFGM::ValoresIniciales()
{
    Table1->FieldByName(QStringLiteral("TipoMensaje"))->SetAsString(QStringLiteral("DESADV"));
    Table1->FieldByName(QStringLiteral("FormatoMensaje"))->SetAsString(QStringLiteral("EDIFACT"));
}

// The dialog starts from the memo's present font, not from the one last chosen elsewhere. The new
// font goes to the control alone: nothing is written to the record.
void TfODETCFGM::pbFontClick(QObject *)
{
    TModuloDatos &modulo = ModuloConfiguracionEDI("TModuloDatos.FontDialog1");
    if (!modulo.FontDialog1) throw ENoDisponible(QStringLiteral("TModuloDatos.FontDialog1"));
    modulo.FontDialog1->SetFont(EditInstrucciones->font());
    if (modulo.FontDialog1->Execute()) EditInstrucciones->setFont(modulo.FontDialog1->Font());
}

void TfODETCFGM::pbImportarClick(QObject *)
{
    // The instructions are replaced only while the record is edited, and only by a user who may
    // change them.
    if (!EnEdicion(Table1) || !m_modificarImpresos) return;
    TModuloDatos &modulo = ModuloConfiguracionEDI("TModuloDatos.OpenDialog1");
    if (!modulo.OpenDialog1) throw ENoDisponible(QStringLiteral("TModuloDatos.OpenDialog1"));
    // The dialog is shared, so filter and title are set at each use; otherwise those of its
    // previous use would appear.
    modulo.OpenDialog1->SetFilter(kFiltroInstrucciones);
    modulo.OpenDialog1->SetTitle(QStringLiteral("Importar desde un Archivo de Texto"));
    if (!modulo.OpenDialog1->Execute()) return;
    const QString archivo = modulo.OpenDialog1->FileName();
    // Tested before loading, so an oversized file is not read into memory. QFileInfo gives size 0
    // for a file that does not exist, so that case passes here and is left to the load.
    if (QFileInfo(archivo).size() > kTamanoMaximoInstrucciones) {
        MensajeSegunSilencio(QStringLiteral("¡ El archivo ") + archivo + QStringLiteral(" es demasiado grande para unas instrucciones !"));
        return;
    }
    TStringList lineas;
    try {
        lineas.LoadFromFile(archivo);
    } catch (const std::exception &) {
        MensajeSegunSilencio(QStringLiteral("¡ No se ha podido leer el archivo ") + archivo + QStringLiteral(" !"));
        return;
    }
    // Reached only after the whole file was read, so a failed load leaves the old instructions in
    // place. The text replaces them entirely and is not posted here: it is stored or dropped with
    // the rest of the record's edits.
    Table1->FieldByName(QStringLiteral("Instrucciones"))->SetAsString(lineas.Text());
}

// Unlike the import, this asks for neither edit state nor the right to modify, because it only
// reads the record.
void TfODETCFGM::pbExportarClick(QObject *)
{
    TModuloDatos &modulo = ModuloConfiguracionEDI("TModuloDatos.SaveDialog1");
    if (!modulo.SaveDialog1) throw ENoDisponible(QStringLiteral("TModuloDatos.SaveDialog1"));
    modulo.SaveDialog1->SetFilter(kFiltroInstrucciones);
    modulo.SaveDialog1->SetTitle(QStringLiteral("Exportar a un Archivo de Texto"));
    if (!modulo.SaveDialog1->Execute()) return;
    TStringList lineas;
    lineas.setText(Table1->FieldByName(QStringLiteral("Instrucciones"))->AsString());
    try {
        // Windows-1252 stores one byte per character, so "ñ" becomes the single byte F1.
        // Characters outside that set have no byte of their own in the file.
        lineas.SaveToFile(modulo.SaveDialog1->FileName(), TextEncoding::Windows1252);
    } catch (const std::exception &) {
        MensajeSegunSilencio(QStringLiteral("¡ No se ha podido grabar el archivo ") + modulo.SaveDialog1->FileName() + QStringLiteral(" !"));
    }
}
