// TfFACTLALB: the controls, the presets, the format list, the checks of the selection, the
// selection of the notes and the listing run.
#include "sales/Factlalb.h"

#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMQuery.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/GeneinicTablasQueFaltan.h"
#include "platform/rtl/DateTime.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/StatusBar.h"

#include "ui_Factlalb.h"

#include <QEvent>
#include <QPlainTextEdit>

int ListadoAlbaranesDesdeAlbaran = 0;
int ListadoAlbaranesHastaAlbaran = 0;
int ListadoAlbaranesDesdeCliente = 0;
int ListadoAlbaranesHastaCliente = 0;
TDateTime ListadoAlbaranesDesdeFecha = Date();
TDateTime ListadoAlbaranesHastaFecha = Date();
QString ListadoAlbaranesCodigoImpreso;
QString ListadoAlbaranesTipoDocumento;
QString ListadoAlbaranesImpresora;
bool ListadoAlbaranesFormatoAduana = false;

TfFACTLALB *fFACTLALB = nullptr;

namespace {
const QString kCopiasPorClienteAlbaranes = QStringLiteral("Por Cliente");
}

void InicializarSeleccionListadoAlbaranes()
{
    ListadoAlbaranesDesdeAlbaran = 0;
    ListadoAlbaranesHastaAlbaran = 0;
    ListadoAlbaranesDesdeCliente = 0;
    ListadoAlbaranesHastaCliente = 0;
    ListadoAlbaranesDesdeFecha = Date();
    ListadoAlbaranesHastaFecha = Date();
    ListadoAlbaranesCodigoImpreso.clear();
    ListadoAlbaranesTipoDocumento.clear();
    ListadoAlbaranesImpresora.clear();
    ListadoAlbaranesFormatoAduana = false;
    ImprimirDirectamente = false;
}

QString TfFACTLALB::TituloPrograma()
{
    return QStringLiteral("Listado de Albaranes");
}

TfFACTLALB *TfFACTLALB::AbrirListado()
{
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.LlamarPrograma"));
    if (!ModuloDatos->AccesoProgramaAutorizado(CodigoUsuarioActual, TituloPrograma())) {
        InicializarSeleccionListadoAlbaranes();
        return nullptr;
    }
    return qobject_cast<TfFACTLALB *>(
        ModuloDatos->LlamarPrograma(QStringLiteral("TfFACTLALB"), QStringLiteral("fFACTLALB"), QStringLiteral("Create")));
}

TfFACTLALB::TfFACTLALB(QObject *Owner) : TForm(Owner, TFormStyle::fsMDIChild), ui(new Ui::TfFACTLALB)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("fFACTLALB"));
    fFACTLALB = this;
    EditFormatoImpreso = ui->EditFormatoImpreso;
    DesdeAlbaran = ui->DesdeAlbaran;
    HastaAlbaran = ui->HastaAlbaran;
    DesdeCliente = ui->DesdeCliente;
    HastaCliente = ui->HastaCliente;
    DesdeFecha = ui->DesdeFecha;
    HastaFecha = ui->HastaFecha;
    NumeroCopias = ui->NumeroCopias;
    MemoAlbaranes = ui->MemoAlbaranes;
    ListarAlbaranesValorados = ui->ListarAlbaranesValorados;
    ListarAlbaranesValoradosDependiendoCliente = ui->ListarAlbaranesValoradosDependiendoCliente;
    AgruparArticulosConDistintoLote = ui->AgruparArticulosConDistintoLote;
    ListarAlbaranesFacturados = ui->ListarAlbaranesFacturados;
    ListarAlbaranesNoFacturados = ui->ListarAlbaranesNoFacturados;
    VisualizacionPrevia = ui->VisualizacionPrevia;
    PanelControl = ui->PanelControl;
    pbListar = ui->pbListar;
    pbSalir = ui->pbSalir;
    StatusBar1 = ui->StatusBar1;
    StatusBar1->SetSimplePanel(true);

    // The form reads the company's tables through its own statements: on a new company they
    // may not exist yet.
    CrearTablasQueFaltan({"IMPRESO", "ALBARAN", "LALBARAN", "CLIENTE", "ARTICULO", "AGENTE", "FPAGO", "MONEDA",
                          "TRANSPRT", "PEDIDO", "PARAFACT", "PARAALMA"});
    const auto consulta = [this](const char *nombre) {
        auto *q = new TKRMQuery(this);
        q->setObjectName(QString::fromLatin1(nombre));
        return q;
    };
    Impreso = consulta("Impreso");
    QueryAlbaran = consulta("QueryAlbaran");
    QueryLAlbaran = consulta("QueryLAlbaran");
    DSImpreso = new TKRMDataSource(this);
    DSImpreso->setObjectName(QStringLiteral("DSImpreso"));
    DSImpreso->SetDataSet(Impreso);
    EditFormatoImpreso->SetListSource(DSImpreso);
    EditFormatoImpreso->SetKeyField(QStringLiteral("Codigo"));
    EditFormatoImpreso->SetListField(QStringLiteral("Descripcion"));

    const struct
    {
        TEdit *edit;
        const char *valor;
    } iniciales[] = {{DesdeAlbaran, "0"}, {HastaAlbaran, "999999999"}, {DesdeCliente, "0"}, {HastaCliente, "999999999"}};
    for (const auto &i : iniciales) i.edit->SetText(QString::fromLatin1(i.valor));
    NumeroCopias->SetStyle(TComboBoxStyle::csDropDown);
    NumeroCopias->SetItems({kCopiasPorClienteAlbaranes});
    NumeroCopias->SetText(kCopiasPorClienteAlbaranes);
    for (TCheckBox *c : {ListarAlbaranesValorados, ListarAlbaranesValoradosDependiendoCliente, ListarAlbaranesFacturados,
                         ListarAlbaranesNoFacturados, VisualizacionPrevia})
        c->SetChecked(true);
    MemoAlbaranes->viewport()->installEventFilter(this);

    pbListar->OnClick = [this](QObject *s) { pbListarClick(s); };
    pbSalir->OnClick = [this](QObject *s) { pbSalirClick(s); };
    ListarAlbaranesValorados->OnClick = [this](QObject *s) { ListarAlbaranesValoradosClick(s); };
    FijarTamanoDelDiseno();
    SetKeyPreview(true);
    OnCreate = [this](QObject *s) { FormCreate(s); };
    OnActivate = [this](QObject *s) { FormActivate(s); };
    OnClose = [this](QObject *s, TCloseAction &a) { FormClose(s, a); };
    OnKeyDown = [this](QObject *s, int &k, Qt::KeyboardModifiers m) { FormKeyDown(s, k, m); };
    OnKeyPress = [this](QObject *s, QChar &k) { FormKeyPress(s, k); };
    Create();
}

TfFACTLALB::~TfFACTLALB()
{
    if (fFACTLALB == this) fFACTLALB = nullptr;
    delete ui;
}

bool TfFACTLALB::eventFilter(QObject *Objeto, QEvent *Evento)
{
    if (MemoAlbaranes && Objeto == MemoAlbaranes->viewport() && Evento->type() == QEvent::MouseButtonDblClick) {
        MemoAlbaranesDblClick(MemoAlbaranes);
        return true;
    }
    return TForm::eventFilter(Objeto, Evento);
}

void TfFACTLALB::CargarFormatos() { throw ENoDisponible(QStringLiteral("TfFACTLALB.CargarFormatos")); }
void TfFACTLALB::FormCreate(QObject *) {}
void TfFACTLALB::FormActivate(QObject *) { update(); }
void TfFACTLALB::FormClose(QObject *, TCloseAction &Action) { Action = TCloseAction::caFree; }
void TfFACTLALB::FormKeyDown(QObject *, int &, Qt::KeyboardModifiers) {}
void TfFACTLALB::FormKeyPress(QObject *, QChar &) {}
void TfFACTLALB::pbListarClick(QObject *) { throw ENoDisponible(QStringLiteral("TfFACTLALB.pbListarClick")); }
void TfFACTLALB::pbSalirClick(QObject *) { Close(); }
void TfFACTLALB::MemoAlbaranesDblClick(QObject *) { throw ENoDisponible(QStringLiteral("TfFACTLALB.MemoAlbaranesDblClick")); }
void TfFACTLALB::ListarAlbaranesValoradosClick(QObject *) {}
bool TfFACTLALB::ValidacionSeleccionOK() { throw ENoDisponible(QStringLiteral("TfFACTLALB.ValidacionSeleccionOK")); }
void TfFACTLALB::Listado() { throw ENoDisponible(QStringLiteral("TfFACTLALB.Listado")); }
void TfFACTLALB::CrearTablasImpresionAlbaranes() { throw ENoDisponible(QStringLiteral("TfFACTLALB.CrearTablasImpresionAlbaranes")); }
bool TfFACTLALB::CrearTablaTemporalAlbaranes() { throw ENoDisponible(QStringLiteral("TfFACTLALB.CrearTablaTemporalAlbaranes")); }
bool TfFACTLALB::CrearTablaTemporalLineas() { throw ENoDisponible(QStringLiteral("TfFACTLALB.CrearTablaTemporalLineas")); }
void TfFACTLALB::MostrarEstado(const QString &) {}
bool TfFACTLALB::NumerosListaImpresion(QList<int> &) const { throw ENoDisponible(QStringLiteral("TfFACTLALB.NumerosListaImpresion")); }
