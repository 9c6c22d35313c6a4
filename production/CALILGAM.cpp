// TfCALILGAM: the controls, the presets, the format list, the operation memo and the listing
// run.
#include "production/CALILGAM.h"

#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genebusc.h"
#include "genew/dialogos/Genelimp.h"
#include "genew/dialogos/ListadoDocumentoComun.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicTablasQueFaltan.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/StatusBar.h"
#include "warehouse/AlmamoduSQL.h"

#include "ui_CALILGAM.h"

#include <QEvent>
#include <QPlainTextEdit>

// Lets the user choose control plans and hands the listing to the print engine. FormCreate loads
// the formats and takes over the presets in these two globals, which a caller must therefore set
// before creating the form. pbListarClick passes on two table scripts, one for headers and one for
// lines, and a callback to GenerarTemporal, which fills both. Listando blocks closing while a run
// is in progress.
QString GamaDesdeListado;
QString GamaHastaListado;

namespace {

// A double click on a widget runs the action.
class TDobleClic : public QObject
{
public:
    // Parent owns the filter, so Qt deletes it with the form and the action may keep a pointer to
    // that form.
    TDobleClic(QObject *Parent, std::function<void()> Accion) : QObject(Parent), m_accion(std::move(Accion)) {}

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        // Returning false lets the other events go on to the widget; the double click is consumed,
        // so the memo does not also select a word.
        if (e->type() != QEvent::MouseButtonDblClick) return false;
        m_accion();
        return true;
    }

private:
    std::function<void()> m_accion;
};

} // namespace

QString TfCALILGAM::TituloPrograma()
{
    return QStringLiteral("Listado de Gamas de Control");
}

TfCALILGAM::TfCALILGAM(QObject *Owner) : TForm(Owner, TFormStyle::fsMDIChild), ui(new Ui::TfCALILGAM)
{
    ui->setupUi(this);
    EditFormatoImpreso = ui->EditFormatoImpreso;
    DesdeGama = ui->DesdeGama;
    HastaGama = ui->HastaGama;
    DesdeArticulo = ui->DesdeArticulo;
    HastaArticulo = ui->HastaArticulo;
    IncorporarDescripcionAmpliada = ui->IncorporarDescripcionAmpliada;
    pbAgruparPorArticulo = ui->pbAgruparPorArticulo;
    pbImprimirGamasDocumentos = ui->pbImprimirGamasDocumentos;
    NumerosDocumento = ui->NumerosDocumento;
    VisualizacionPrevia = ui->VisualizacionPrevia;
    PanelControl = ui->PanelControl;
    pbListar = ui->pbListar;
    pbSalir = ui->pbSalir;
    StatusBar1 = ui->StatusBar1;
    StatusBar1->SetSimplePanel(true);

    Impreso = listado_documento::CrearFormatosImpreso(this, EditFormatoImpreso, QStringLiteral("DSImpreso"), DSImpreso);
    DesdeGama->setText(QString());
    HastaGama->setText(QString(20, u'z'));
    IncorporarDescripcionAmpliada->setChecked(true);
    pbAgruparPorArticulo->setChecked(true);
    pbImprimirGamasDocumentos->setChecked(false);
    // Set by hand to match the unticked box, because setChecked does not emit clicked and the
    // handler would not run.
    NumerosDocumento->setEnabled(false);
    VisualizacionPrevia->setChecked(true);

    pbListar->OnClick = [this](QObject *s) { pbListarClick(s); };
    pbSalir->OnClick = [this](QObject *s) { pbSalirClick(s); };
    connect(pbImprimirGamasDocumentos, &QCheckBox::clicked, this, [this] { pbImprimirGamasDocumentosClick(pbImprimirGamasDocumentos); });
    // Installed on the viewport because a QPlainTextEdit is a scroll area and receives its mouse
    // events there.
    NumerosDocumento->viewport()->installEventFilter(new TDobleClic(this, [this] { NumerosDocumentoDblClick(NumerosDocumento); }));
    FijarTamanoDelDiseno();
    SetKeyPreview(true);
    OnCreate = [this](QObject *s) { FormCreate(s); };
    OnActivate = [this](QObject *) { update(); };
    // Refused during a run, whose callback works on this form.
    OnCloseQuery = [this](QObject *, bool &puede) { puede = !Listando; };
    OnClose = [this](QObject *, TCloseAction &a) { listado_documento::CerrarListado(Listando, a); };
    OnKeyDown = listado_documento::TeclaAbajoEstandar;
    OnKeyPress = [this](QObject *, QChar &k) {
        if (!IntroComoTabulador || k != QChar(u'\r')) return;
        k = QChar();
        focusNextChild();
    };
    // Last, so that FormCreate finds the handlers and defaults set and can put the presets over
    // them.
    Create();
}

TfCALILGAM::~TfCALILGAM()
{
    delete ui;
}

void TfCALILGAM::FormCreate(QObject *)
{
    CrearTablasQueFaltan({"IMPRESO", "GCNTROL", "LGCNTROL", "HGCNTROL"});
    if (fGENEINIC) fGENEINIC->AbrirTablasForm(this);
    const QString filtro = QStringLiteral("   WHERE TipoDocumento = ") + almacen::Literal(QStringLiteral("Gama Control"));
    listado_documento::CargarFormatosImpreso(Impreso, EditFormatoImpreso, filtro, filtro, QString());
    // Either preset replaces both fields, so a caller that wants a single plan sets both to its
    // code.
    if (!GamaDesdeListado.isEmpty() || !GamaHastaListado.isEmpty()) {
        DesdeGama->setText(GamaDesdeListado);
        HastaGama->setText(GamaHastaListado);
        GamaDesdeListado.clear();
        GamaHastaListado.clear();
    }
    Listando = false;
}

void TfCALILGAM::pbSalirClick(QObject *)
{
    Close();
}

void TfCALILGAM::pbImprimirGamasDocumentosClick(QObject *)
{
    NumerosDocumento->setEnabled(pbImprimirGamasDocumentos->isChecked());
}

void TfCALILGAM::NumerosDocumentoDblClick(QObject *)
{
    // The memo takes operations only while its option is ticked.
    if (!pbImprimirGamasDocumentos->isChecked()) return;
    try {
        // The search offers only orders whose SituacionOrden is 'Abierta'.
        const Variant elegido = BuscarRegistroConFiltro(QStringLiteral("OORDEN"), 0,
                                                        QStringLiteral("SituacionOrden = ") + almacen::Literal(QStringLiteral("Abierta")),
                                                        QString());
        // Two values are needed to form a line; any other result, such as no choice, leaves the
        // memo unchanged.
        if (!elegido.isArray() || elegido.count() < 2) return;
        // Values 120 and 10 give the line "120/10".
        const QString linea = ConvertirVariantEnCadena(elegido[0]) + u'/' + ConvertirVariantEnCadena(elegido[1]);
        if (!NumerosDocumento->toPlainText().isEmpty()) NumerosDocumento->appendPlainText(linea);
        else NumerosDocumento->setPlainText(linea);
    } catch (const std::exception &) {
        // The memo stays as it was.
    }
}

void TfCALILGAM::pbListarClick(QObject *)
{
    listado_documento::TListado listado(VisualizacionPrevia, EditFormatoImpreso, ImpresoraIncondicional);
    // Only the format is checked before listing; the ranges are text and need no number check.
    listado.Validar = [this] { return listado_documento::FormatoImpresoDefinido(EditFormatoImpreso); };
    listado.ScriptTemporal = ScriptTemporal();
    // Adds the second table, with its key columns and then Prefijo, the column that ties the lines
    // to their header.
    listado.Lineas(ScriptLTemporal(), QStringLiteral("Prefijo;Linea;LineaMemo"), QStringLiteral("Prefijo"));
    listado.Rellenar = [this](TfGENELIMP &Motor) { GenerarTemporal(Motor); };
    listado_documento::Listar(this, StatusBar1, Listando, listado);
}
