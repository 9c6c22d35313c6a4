// TfGENEUINF: making the form, reading the stored report and the input panel built for its
// placeholders.
#include "genew/dialogos/Geneuinf.h"

#include "ui_Geneuinf.h"

#include "genew/datos/KRMQuery.h"
#include "genew/dialogos/GestionExcepcionesDialogo.h"
#include "genew/dialogos/ResultadoSQL.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicAspecto.h"
#include "genew/rutinas/GenerutiCaracteres.h"
#include "genew/rutinas/GenerutiComponentes.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/DataSetProvider.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/StatusBar.h"

#include <QLayout>
#include <QPushButton>
#include <QMdiSubWindow>
#include <QResizeEvent>

TfGENEUINF *fGENEUINF = nullptr;

namespace {

const QString kNombreTablaInformes = QStringLiteral("GeneradorInformes");

// The display name of a placeholder occurrence: without its marks and line breaks.
QString GeneuinfNombreRestriccion(const QString &Ocurrencia)
{
    QString nombre = Ocurrencia;
    // The repeat's suffix stays: "#Importe_2" gives "Importe_2". The object names made from this
    // result therefore tell a repeat's box from the first one, which ValidarRestricciones relies
    // on when it looks a box up by name.
    for (QChar c : {u'$', u'#', u'&', u'*', u'\r', u'\n'}) nombre.remove(c);
    return nombre;
}

} // namespace

TfGENEUINF::TfGENEUINF(QObject *Owner) : TForm(Owner, TFormStyle::fsMDIChild), ui(new Ui::TfGENEUINF)
{
    ui->setupUi(this);
    PanelParametros = ui->PanelParametros;
    PanelParametrosInterno = ui->PanelParametrosInterno;
    LBPanelParametros = ui->LBPanelParametros;
    LBSinRestricciones = ui->LBSinRestricciones;
    PanelOtrasOpciones = ui->PanelOtrasOpciones;
    ListarSoloTotales = ui->ListarSoloTotales;
    PanelVisualizacionPrevia = ui->PanelVisualizacionPrevia;
    VisualizacionPrevia = ui->VisualizacionPrevia;
    PanelControl = ui->PanelControl;
    StatusBar1 = ui->StatusBar1;
    pbListar = ui->pbListar;
    pbSalir = ui->pbSalir;

    QryConsultasSQL = new TKRMQuery(this);
    QryConsultasSQL->setObjectName(QStringLiteral("QryConsultasSQL"));
    DataSetProvider1 = new TDataSetProvider(this);
    DataSetProvider1->SetName(QStringLiteral("DataSetProvider1"));
    // Rows travel from the query to the provider and from there to the client data set, which
    // refers to its provider by name. The text given to SetName and the one given to
    // SetProviderName must stay equal.
    DataSetProvider1->SetDataSet(QryConsultasSQL);
    ClientDataSet1 = new TClientDataSet(this);
    ClientDataSet1->setObjectName(QStringLiteral("ClientDataSet1"));
    ClientDataSet1->SetProviderName(QStringLiteral("DataSetProvider1"));
    ClientDataSet1->SetReadOnly(true);

    // Listing runs inside ConGestionExcepciones because it reaches the database and the report;
    // leaving the form just closes it.
    connect(pbListar, &QPushButton::clicked, this,
            [this] { ConGestionExcepciones(pbListar, [this] { pbListarClick(pbListar); }); });
    connect(pbSalir, &QPushButton::clicked, this, [this] { pbSalirClick(pbSalir); });

    SetKeyPreview(true);
    OnCreate = [this](QObject *s) { FormCreate(s); };
    OnShow = [this](QObject *s) { FormShow(s); };
    OnActivate = [this](QObject *) {
        update();
        PosicionarPanel(PanelParametrosInterno, QStringLiteral("Centro"));
    };
    OnClose = [this](QObject *s, TCloseAction &a) { FormClose(s, a); };
    OnKeyDown = [this](QObject *s, int &k, Qt::KeyboardModifiers m) { FormKeyDown(s, k, m); };
    OnKeyPress = [this](QObject *s, QChar &k) { FormKeyPress(s, k); };
    // Create comes after everything else: FormCreate may build the boxes at once, and for that it
    // needs the panels taken from ui and the handlers set above.
    Create();
}

TfGENEUINF::~TfGENEUINF()
{
    // The form is freed when it closes (FormClose asks for caFree), so the global pointer must not
    // outlive it. The comparison keeps the pointer when it refers to another instance.
    if (fGENEUINF == this) fGENEUINF = nullptr;
    delete ui;
}

int TfGENEUINF::Escala(int Valor) const
{
    // Without a kernel the design value is used unscaled, so the form can still be laid out.
    return fGENEINIC ? fGENEINIC->ScaleValue(Valor) : Valor;
}

void TfGENEUINF::resizeEvent(QResizeEvent *Event)
{
    TForm::resizeEvent(Event);
    // The member is null until the constructor has taken the panel from ui; a resize that arrives
    // earlier only goes to the base class.
    if (PanelParametrosInterno) PosicionarPanel(PanelParametrosInterno, QStringLiteral("Centro"));
}

void TfGENEUINF::FormCreate(QObject *)
{
    if (fGENEINIC) fGENEINIC->AbrirTablasForm(this);
    TraducirNombreInforme();
    // An empty statement means that TraducirNombreInforme has already told the user and asked the
    // form to close, so there is no panel to build.
    if (SentenciaSQL.isEmpty()) return;
    ConstruirPanelRestricciones();
}

void TfGENEUINF::FormShow(QObject *)
{
    if (fGENEINIC) fGENEINIC->SetInternacionalizacion(this, QString());
    SetBorderStyle(TFormBorderStyle::bsSingle);
}

void TfGENEUINF::FormClose(QObject *, TCloseAction &Action)
{
    // Deleting a child widget also takes it out of its parent, so the inner panel will not delete
    // it a second time. The lists are cleared straight after, as their pointers no longer lead
    // anywhere.
    qDeleteAll(lbParametros);
    qDeleteAll(edParametros);
    lbParametros.clear();
    edParametros.clear();
    Action = TCloseAction::caFree;
}

void TfGENEUINF::FormKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift)
{
    if (fGENEINIC) fGENEINIC->FormKeyDownStandard(Sender, Key, Shift);
}

void TfGENEUINF::FormKeyPress(QObject *Sender, QChar &Key)
{
    if (fGENEINIC) fGENEINIC->FormKeyPressStandard(Sender, Key);
}

void TfGENEUINF::pbSalirClick(QObject *)
{
    Close();
}

void TfGENEUINF::TraducirNombreInforme()
{
    QString nombre = fGENEINIC ? fGENEINIC->InformeUsuarioSolicitado : QString();
    SetCaption(nombre);
    // With an interface language set, the requested name may be a translation, while the rows are
    // looked up by their key text. The name has to be turned back before both reads below.
    if (!ParametroIdioma.isEmpty()) nombre = DescripcionFiltroTraducida(kNombreTablaInformes, nombre);
    // No name skips the lookup. A missing name, a missing row and a row with an empty statement
    // all end in the same message.
    SentenciaSQL = nombre.isEmpty() ? QString() : CampoFiltroGuardado(kNombreTablaInformes, QStringLiteral("Filtro"), nombre);
    if (SentenciaSQL.isEmpty()) {
        MensajeSegunSilencio(QStringLiteral("¡El informe no está disponible!"));
        Close();
        return;
    }
    Instrucciones = CampoFiltroGuardado(kNombreTablaInformes, QStringLiteral("Instrucciones"), nombre);
    SetCaption(nombre);
}

// Builds one label and one box for each occurrence, repeats included, so that position i in both
// lists is occurrence i of the statement. ValidarRestricciones and EjecutarInforme pair values
// with placeholders by that position; leaving a repeat out would shift all the values after it.
void TfGENEUINF::ConstruirPanelRestricciones()
{
    qDeleteAll(lbParametros);
    qDeleteAll(edParametros);
    lbParametros.clear();
    edParametros.clear();
    const QStringList ocurrencias = VariablesSentenciaSQL(SentenciaSQL);
    int visibles = 0;
    TEdit *primera = nullptr;
    QFont negrita = font();
    negrita.setBold(true);
    for (int i = 0; i < ocurrencias.size(); ++i) {
        const QString &ocurrencia = ocurrencias[i];
        const QString nombre = GeneuinfNombreRestriccion(ocurrencia);
        const bool repeticion = ocurrencia.contains(u'_');
        // Rows are 24 pixels apart and only visible ones count: the first label is at 24 * 1 + 5 =
        // 29, the second at 53. A hidden repeat takes up no row.
        const int arriba = 24 * (visibles + 1) + 5;
        auto *etiqueta = new TLabel(PanelParametrosInterno);
        etiqueta->SetCaption(SepararPalabras(nombre));
        etiqueta->setFont(negrita);
        QPalette paleta = etiqueta->palette();
        paleta.setColor(QPalette::WindowText, QColorDeColor(fGENEINIC ? fGENEINIC->GetBetterColor(0x800000) : 0x800000));
        etiqueta->setPalette(paleta);
        etiqueta->setGeometry(Escala(47), arriba, Escala(120), Escala(13));
        auto *caja = new TEdit(PanelParametrosInterno);
        caja->setObjectName(QStringLiteral("ed") + nombre);
        // The box is 21 high and the label 13, so starting 4 higher puts both on the same middle
        // line.
        caja->setGeometry(etiqueta->x() + etiqueta->width() + 8, arriba - 4, Escala(150), Escala(21));
        // The written default of the occurrence (a repeat has none of its own unless written).
        QString valor = ValorPorDefectoVariableSQL(SentenciaSQL, ocurrencia);
        // "DiaActual" is a written default that stands for today, worked out each time the panel
        // is built.
        if (valor == QLatin1String("DiaActual")) valor = DateToStr(Date());
        // With no default, a numeric box starts at 0 and a date box at 1/1/1900, so that an
        // untouched box already holds a value of its type. Text and list boxes stay empty.
        if (valor.isEmpty()) {
            if (ocurrencia.startsWith(u'#')) valor = QStringLiteral("0");
            else if (ocurrencia.startsWith(u'&')) valor = QStringLiteral("1/1/1900");
        }
        caja->SetText(valor);
        // A repeat's box exists only to keep its position in the list. Without NoFocus it could
        // still be a target for the focus.
        if (repeticion) {
            etiqueta->hide();
            caja->hide();
            caja->setFocusPolicy(Qt::NoFocus);
        } else {
            ++visibles;
            etiqueta->show();
            caja->show();
            if (!primera) primera = caja;
        }
        lbParametros << etiqueta;
        edParametros << caja;
    }
    // The boxes in the order of the occurrences.
    for (int i = 1; i < edParametros.size(); ++i) setTabOrder(edParametros[i - 1], edParametros[i]);
    LBSinRestricciones->setVisible(ocurrencias.isEmpty());
    // Two rows more than are shown: three boxes give 24 * (3 + 2) = 120. With no placeholder one
    // row is still counted, 24 * (1 + 2) = 72, which leaves room for LBSinRestricciones.
    const int altoInterno = 24 * (qMax(visibles, ocurrencias.isEmpty() ? 1 : 0) + 2);
    PanelParametrosInterno->setFixedHeight(altoInterno);
    // Margin, label, gap, box and margin: 47 + 120 + 8 + 150 + 47 = 372 at design scale. The 8 is
    // left unscaled because the boxes are placed with the same unscaled gap.
    PanelParametrosInterno->setFixedWidth(Escala(47) + Escala(120) + 8 + Escala(150) + Escala(47));
    // Centred in its panel, the inner panel stays below the panel's heading.
    PanelParametros->setFixedHeight(altoInterno + 48);
    // The width only grows, so a form already wide enough keeps it; the height is set to the sum
    // of the parts and may shrink.
    resize(qMax(width(), PanelParametrosInterno->width() + 32),
           34 + 24 + altoInterno + PanelOtrasOpciones->height()
               + PanelVisualizacionPrevia->height() + PanelControl->height());
    // The layout is applied now instead of at the next event, so that the centring below measures
    // the panels at their new sizes.
    if (layout()) layout()->activate();
    PosicionarPanel(PanelParametrosInterno, QStringLiteral("Centro"));
    // Inside the main window, the form's window takes the form's new size and is the one
    // centred: moving the form itself would shift it inside its frame.
    FijarTamanoDelDiseno();
    PosicionarPanel(SubWindow() ? static_cast<QWidget *>(SubWindow()) : static_cast<QWidget *>(this),
                    QStringLiteral("Centro"));
    // There is no first box when the statement has no placeholders.
    if (primera) primera->setFocus();
}
