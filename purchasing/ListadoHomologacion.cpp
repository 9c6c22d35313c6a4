// TListadoHomologacion: the controls, the creation, the common checks and the run of a listing
// through the print engine.
#include "purchasing/ListadoHomologacion.h"

#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genelimp.h"
#include "genew/dialogos/ListadoDocumentoComun.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "platform/db/Field.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/StatusBar.h"

// Runs the part that the approval listings have in common, from binding the controls to printing.
// A derived form loads its .ui, calls EnlazarControles and then PrepararListado, which needs the
// controls already bound. A click on pbListar gathers the derived form's scripts, check and row
// writer into a local listing object and hands it to the shared Listar routine. Listando is passed
// along with it, and FormClose reads that flag to decide whether the form may go.
TListadoHomologacion::TListadoHomologacion(QObject *Owner) : TForm(Owner, TFormStyle::fsMDIChild)
{
    // Created in code rather than taken from the .ui, and owned by the form.
    Impreso = new TKRMTable(this);
    Impreso->setObjectName(QStringLiteral("Impreso"));
    Impreso->SetTableName(QStringLiteral("IMPRESO"));
    DSImpreso = new TKRMDataSource(this);
    DSImpreso->setObjectName(QStringLiteral("DSImpreso"));
    DSImpreso->SetDataSet(Impreso);
}

TListadoHomologacion::~TListadoHomologacion() = default;

void TListadoHomologacion::EnlazarControles()
{
    // The type to look for is deduced from the member pointer, so a control is found only if both
    // its name and its class match the .ui. The assertion catches a mismatch in debug builds; the
    // pointers are used without further checks below.
    const auto control = [this](auto *&destino, const char *nombre) {
        destino = findChild<std::remove_reference_t<decltype(*destino)> *>(QString::fromLatin1(nombre));
        Q_ASSERT(destino);
    };
    control(EditFormatoImpreso, "EditFormatoImpreso");
    control(DesdeProveedor, "DesdeProveedor");
    control(HastaProveedor, "HastaProveedor");
    control(Homologados, "Homologados");
    control(NoHomologados, "NoHomologados");
    control(VisualizacionPrevia, "VisualizacionPrevia");
    control(PanelBotones, "PanelBotones");
    control(pbListar, "pbListar");
    control(pbSalir, "pbSalir");
    control(StatusBar1, "StatusBar1");

    // The combo shows Descripcion but its key value is Codigo, which is what FormatoYOpcionesOK
    // tests and PrepararListado sets.
    EditFormatoImpreso->SetListSource(DSImpreso);
    EditFormatoImpreso->SetKeyField(QStringLiteral("Codigo"));
    EditFormatoImpreso->SetListField(QStringLiteral("Descripcion"));
    StatusBar1->SetSimplePanel(true);
    pbListar->OnClick = [this](QObject *s) { pbListarClick(s); };
    pbSalir->OnClick = [this](QObject *s) { pbSalirClick(s); };
    FijarTamanoDelDiseno();
    // Key preview lets the form's own key handlers, set below, receive the keys pressed in its
    // controls.
    SetKeyPreview(true);
    OnActivate = [this](QObject *s) { FormActivate(s); };
    OnClose = [this](QObject *s, TCloseAction &a) { FormClose(s, a); };
    OnKeyDown = [this](QObject *s, int &k, Qt::KeyboardModifiers m) { FormKeyDown(s, k, m); };
    OnKeyPress = [this](QObject *s, QChar &k) { FormKeyPress(s, k); };
}

void TListadoHomologacion::PrepararListado(const QString &TipoDocumento)
{
    // The height ends just under the button panel. QRect::bottom() is top + height - 1, hence the
    // + 1: a panel at 200 with height 40 has bottom 239 and ends at 240.
    resize(width(), PanelBotones->geometry().bottom() + 1 + AlturaExtraVentana);
    if (fGENEINIC) fGENEINIC->AbrirTablasForm(this);
    // If the table did not open no format is preselected, and the listing is then stopped by the
    // format check.
    if (Impreso->Active()) {
        // The index goes first because the range is applied to the fields of the current index.
        Impreso->SetIndexName(TModuloDatos::IndexNameReal(Impreso, QStringLiteral("Clave2")));
        // Equal lower and upper bounds leave only the formats of this document type.
        Impreso->SetRange({TVarRec(TipoDocumento)}, {TVarRec(TipoDocumento)});
        Impreso->First();
        // Proposes the first format in index order; with none for the type the combo stays without
        // a choice.
        if (!Impreso->Eof()) EditFormatoImpreso->SetKeyValue(Impreso->FieldByName(QStringLiteral("Codigo"))->AsString());
    }
    ImpresoraIncondicional.clear();
    Listando = false;
}

// ---- Checks ----------------------------------------------------------------------------------------

bool TListadoHomologacion::FormatoYOpcionesOK()
{
    // There is no early return, so a user who lacks both the format and a box sees both warnings
    // at once.
    bool correcto = true;
    if (EditFormatoImpreso->KeyValue().toString().isEmpty()) {
        MensajeSegunSilencio(QStringLiteral("¡Debe definir el Formato del Impreso"));
        correcto = false;
    }
    if (!Homologados->Checked() && !NoHomologados->Checked()) {
        MensajeSegunSilencio(QStringLiteral("¡Debe de seleccionar alguna de las opciones!"));
        correcto = false;
    }
    return correcto;
}

QString TListadoHomologacion::CondicionHomologacion(const QString &Columna) const
{
    // Equal boxes mean no filter. FormatoYOpcionesOK refuses the case with neither, so in a
    // checked listing this is the case with both.
    if (Homologados->Checked() == NoHomologados->Checked()) return QString();
    // For column "Homologado" and only NoHomologados checked: " AND Homologado <> 'SI'". The
    // leading AND requires a WHERE condition before it, and the column name is inserted as given.
    return QStringLiteral(" AND ") + Columna + (Homologados->Checked() ? QStringLiteral(" = ") : QStringLiteral(" <> "))
           + QStringLiteral("'SI'");
}

int TListadoHomologacion::ProveedorDesde() const
{
    return ConvertirTextoEnEntero(DesdeProveedor->Text().trimmed());
}

int TListadoHomologacion::ProveedorHasta() const
{
    return ConvertirTextoEnEntero(HastaProveedor->Text().trimmed());
}

QString TListadoHomologacion::ResultadoSilencioso(const QString &Sentencia, const QString &Opciones)
{
    const QString r = TModuloDatos::EjecutarSentenciaSQL(Sentencia, QStringLiteral("Database"),
                                                         QStringLiteral("Silenciosa,") + Opciones);
    // The caller cannot tell a failure from an answer with no rows: both are an empty text.
    return r.startsWith(QLatin1String("Error")) ? QString() : r;
}

// ---- The listing -----------------------------------------------------------------------------------

void TListadoHomologacion::pbListarClick(QObject *)
{
    // The object and its callbacks live only during this method and refer to its locals, so Listar
    // must have finished with them when it returns.
    listado_documento::TListado listado(VisualizacionPrevia, EditFormatoImpreso, ImpresoraIncondicional);
    listado.Validar = [this] { return DatosListadoOK(); };
    listado.SinDialogos = false;
    listado.ScriptTemporal = ScriptCabecera();
    listado.Lineas(ScriptLineas(), IndiceLineas(), CamposMaestros());
    // Starts as false and is set only after the rows have been written, so nothing is printed if
    // filling does not get that far.
    bool hayDatos = false;
    listado.Rellenar = [this, &hayDatos](TfGENELIMP &Motor) {
        GenerarFilas(Motor);
        hayDatos = !SinDatos(Motor);
        if (!hayDatos) MensajeSegunSilencio(QStringLiteral("¡No hay datos para listar!"));
    };
    // Captured by reference: a copy would keep the false of this moment and the listing would
    // never print.
    listado.Imprimir = [&hayDatos] { return hayDatos; };
    listado_documento::Listar(this, StatusBar1, Listando, listado);
}

void TListadoHomologacion::pbSalirClick(QObject *)
{
    // Goes through FormClose like any other way of closing, so it is refused too while a listing
    // runs.
    Close();
}

void TListadoHomologacion::FormActivate(QObject *)
{
    update();
}

void TListadoHomologacion::FormClose(QObject *, TCloseAction &Action)
{
    // The running listing holds callbacks and references into this form, so freeing it halfway
    // would leave them dangling. Otherwise closing also destroys the form.
    Action = Listando ? TCloseAction::caNone : TCloseAction::caFree;
}

void TListadoHomologacion::FormKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift)
{
    // Key is passed by reference, so the standard handler can change or consume it.
    if (fGENEINIC) fGENEINIC->FormKeyDownStandard(Sender, Key, Shift);
}

void TListadoHomologacion::FormKeyPress(QObject *Sender, QChar &Key)
{
    if (fGENEINIC) fGENEINIC->FormKeyPressStandard(Sender, Key);
}
