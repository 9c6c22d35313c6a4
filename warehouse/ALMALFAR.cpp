// TfALMALFAR: the controls, the presets and the listing run.
#include "warehouse/ALMALFAR.h"

#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genelimp.h"
#include "genew/dialogos/ListadoDocumentoComun.h"
#include "genew/modulo/GeneinicRutinas.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "platform/db/Field.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/StatusBar.h"

#include "ui_ALMALFAR.h"

// Runs the form that prints article sheets for a code range. The constructor wires the controls
// and FormCreate then loads the formats, takes over the range a caller left in the two globals
// and, when ImprimirDirectamente is set, prints and closes at once. pbListarClick hands the shared
// listing routine the table scripts and a callback to GenerarFichas, which fills the print tables.
// Listando is shared with that routine and blocks closing while it is true.
QString FichasDesdeArticulo;
QString FichasHastaArticulo;

TfALMALFAR::TfALMALFAR(QObject *Owner) : TForm(Owner, TFormStyle::fsMDIChild), ui(new Ui::TfALMALFAR)
{
    ui->setupUi(this);
    EditFormatoImpreso = ui->EditFormatoImpreso;
    EditDesdeArticulo = ui->EditDesdeArticulo;
    EditHastaArticulo = ui->EditHastaArticulo;
    VisualizacionPrevia = ui->VisualizacionPrevia;
    PanelControl = ui->PanelControl;
    pbListar = ui->pbListar;
    pbSalir = ui->pbSalir;
    StatusBar1 = ui->StatusBar1;
    StatusBar1->SetSimplePanel(true);

    Impreso = new TKRMTable(this);
    Impreso->setObjectName(QStringLiteral("Impreso"));
    Impreso->SetTableName(QStringLiteral("IMPRESO"));
    DSImpreso = new TKRMDataSource(this);
    DSImpreso->setObjectName(QStringLiteral("DSImpreso"));
    DSImpreso->SetDataSet(Impreso);
    EditFormatoImpreso->SetListSource(DSImpreso);
    EditFormatoImpreso->SetKeyField(QStringLiteral("Codigo"));
    EditFormatoImpreso->SetListField(QStringLiteral("Descripcion"));

    // Thirty characters is the width of CodigoArticulo in the lines script, so the untouched upper
    // limit fills a whole code.
    EditHastaArticulo->SetText(QString(30, u'z'));
    VisualizacionPrevia->SetChecked(true);

    pbListar->OnClick = [this](QObject *s) { pbListarClick(s); };
    pbSalir->OnClick = [this](QObject *s) { pbSalirClick(s); };
    FijarTamanoDelDiseno();
    SetKeyPreview(true);
    OnCreate = [this](QObject *s) { FormCreate(s); };
    // Closing is refused during a listing, because GenerarFichas still uses the form's edits. A
    // completed close also clears ImprimirDirectamente, so that the next opening does not print by
    // itself.
    OnClose = [this](QObject *, TCloseAction &a) {
        if (Listando) {
            a = TCloseAction::caNone;
            return;
        }
        a = TCloseAction::caFree;
        ImprimirDirectamente = false;
    };
    OnKeyDown = [](QObject *s, int &k, Qt::KeyboardModifiers m) {
        if (fGENEINIC) fGENEINIC->FormKeyDownStandard(s, k, m);
    };
    OnKeyPress = [](QObject *s, QChar &k) {
        if (fGENEINIC) fGENEINIC->FormKeyPressStandard(s, k);
    };
    Create();
}

TfALMALFAR::~TfALMALFAR()
{
    delete ui;
}

void TfALMALFAR::FormCreate(QObject *)
{
    resize(width(), StatusBar1->geometry().bottom() + 1 + AlturaExtraVentana);
    if (fGENEINIC) fGENEINIC->AbrirTablasForm(this);
    try {
        if (!Impreso->Active() && fGENEINIC) fGENEINIC->AperturaTablaOK(Impreso);
        if (Impreso->Active()) {
            // The table is closed to change its index: SetRange works on the columns of the active
            // index, and the range here is on the document type.
            Impreso->Close();
            Impreso->SetIndexName(TModuloDatos::IndexNameReal(Impreso, QStringLiteral("Clave2")));
            Impreso->Open();
            const QString tipo = QStringLiteral("Ficha Articulo");
            Impreso->SetRange({TVarRec(tipo)}, {TVarRec(tipo)});
            Impreso->First();
            // The first format of the type is preselected; with none, the key stays null.
            EditFormatoImpreso->SetKeyValue(Impreso->Eof() ? QVariant()
                                                           : QVariant(Impreso->FieldByName(QStringLiteral("Codigo"))->AsString()));
        }
    } catch (const std::exception &) {
        EditFormatoImpreso->SetKeyValue(QVariant());
    }
    // Both edits are overwritten even when one preset is empty, so a caller has to fill both ends.
    if (!FichasDesdeArticulo.isEmpty() || !FichasHastaArticulo.isEmpty()) {
        EditDesdeArticulo->SetText(FichasDesdeArticulo);
        EditHastaArticulo->SetText(FichasHastaArticulo);
        // Taken once: a later opening from the menu lists the default range.
        FichasDesdeArticulo.clear();
        FichasHastaArticulo.clear();
    }
    Listando = false;
    if (ImprimirDirectamente) {
        VisualizacionPrevia->SetChecked(false);
        pbListarClick(pbListar);
        // Listando must be false again by now, or OnClose would refuse to close the form.
        Close();
    }
}

void TfALMALFAR::pbSalirClick(QObject *)
{
    Close();
}

void TfALMALFAR::pbListarClick(QObject *)
{
    listado_documento::TListado listado(VisualizacionPrevia, EditFormatoImpreso, ImpresoraIncondicional);
    listado.Validar = [this] { return listado_documento::FormatoImpresoDefinido(EditFormatoImpreso); };
    listado.ScriptTemporal = ScriptTemporal();
    // The lines table is ordered by article and line, and is tied to the header through its
    // Codigo.
    listado.Lineas(ScriptLTemporal(), QStringLiteral("CodigoArticulo;Linea;LineaMemo"), QStringLiteral("Codigo"));
    listado.Rellenar = [this](TfGENELIMP &Motor) { GenerarFichas(Motor); };
    listado_documento::Listar(this, StatusBar1, Listando, listado);
}
