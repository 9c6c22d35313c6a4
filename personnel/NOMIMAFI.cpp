// TfNOMIMAFI: creation and presets, the choices and their linked boxes, the validation, the
// save dialog and the file written in Windows-1252 with CR LF line ends.
#include "personnel/NOMIMAFI.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMHelpers.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/RegistroFormularios.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiCursorEspera.h"
#include "genew/rutinas/GenerutiFechas.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiParametros.h"
#include "genew/rutinas/GenerutiValidacion.h"
#include "personnel/NOMIMAFIRegistros.h"
#include "personnel/Nomimodu.h"
#include "platform/db/Field.h"
#include "platform/rtl/Cp1252.h"
#include "platform/rtl/Crlf.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/StrConvert.h"
#include "platform/ui/AperturaExterna.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/StatusBar.h"

#include "ui_NOMIMAFI.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QRadioButton>
#include <QSaveFile>

// Runs the window that produces an affiliation file for a range of dates and employees. Callers
// may leave presets in these variables before AbrirFormularioAFI; FormCreate reads them while the
// form is being built and AplicarModo turns the mode into choices. The radio buttons and the
// action box then keep the linked boxes and panels in step. On accepting, ValidarDatosAFI cuts the
// chosen texts into the code variables, GenerarFicheroAFI gathers everything and fills
// ListaFichero, and GuardarFichero writes those lines, so the three must run in that order.
TDateTime FechaDesdeAFI = 0, FechaHastaAFI = 0;
int OperarioDesdeAFI = 0, OperarioHastaAFI = 0;
QString ModoAFI;
QString CodigoAccionAFI, CodigoSituacionAFI, CodigoInactividadAFI, CodigoInactividad2AFI, CodigoSituacionAdicionalAFI;

namespace {

// These texts serve both as list entries and as the values the handlers compare with, so the whole
// text counts, blanks included. The code sits at the start, padded to a fixed width: three
// characters for an action, as in "MA ", and two for a situation or an inactivity type.
const QString kAccionMA = QStringLiteral("MA -Alta sucesiva");
const QString kAccionMB = QStringLiteral("MB -Baja");
const QString kAccionMC = QStringLiteral("MC -Cambio de contrato (tipo/coeficiente)");
const QString kAccionASA = QStringLiteral("ASA-Anotación de periodos de situaciones adicionales de afiliación");
const QString kAccionMIN = QStringLiteral("MIN-Mecanización de Inactividad");
const QString kSituacionAlta = QStringLiteral("01-Alta");
const QString kSituacionERE = QStringLiteral("69-Baja por suspensión temporal ERE");
const QString kHuelgaTotal = QStringLiteral("2 -Huelga total");
const QString kHuelgaParcial = QStringLiteral("3 -Huelga parcial");
const QString kERETotal = QStringLiteral("E -Suspensión total ERE");
const QString kEREParcial = QStringLiteral("F -Suspensión parcial ERE");
const QString kReduccion439 = QStringLiteral("439-Reducción Cuotas Contribuciones Empresariales. Ley 12/22");
const QString kSinDatos = QStringLiteral("¡No existen datos para guardar!");

// ValidarDatosAFI keeps the first three characters of the entry, so a new action needs its dash in
// the fourth position.
QStringList ListaAcciones()
{
    return {kAccionMA,
            kAccionMB,
            QStringLiteral("MG -Cambio de grupo de cotización"),
            QStringLiteral("ME -Eliminación de movimientos previos"),
            kAccionMC,
            QStringLiteral("MT -Cambio de epígrafe de A.T."),
            QStringLiteral("MD -Eliminación de altas consolidadas"),
            QStringLiteral("MR -Eliminación de bajas consolidadas"),
            QStringLiteral("CP -Consulta de movimientos previos de un afiliado"),
            QStringLiteral("CH -Consulta de situación delafiliado en la empresa"),
            QStringLiteral("CE -Informe de Situación I.T. por Contigencias Comunes"),
            QStringLiteral("CD -Duplicados de TA2"),
            kAccionASA,
            QStringLiteral("MSA-Modificación de periodos de situaciones adicionales de afiliación"),
            QStringLiteral("ESA-Eliminación de periodos de situaciones adicionales de afiliación"),
            kAccionMIN,
            QStringLiteral("MOC-Modificación de Ocupación")};
}

// The first two characters are the code that ValidarDatosAFI keeps. The empty first entry stands
// for no situation, which that method turns into two blanks.
QStringList ListaSituaciones()
{
    return {QString(),
            kSituacionAlta,
            QStringLiteral("51-Baja voluntaria/Dimisión  "),
            QStringLiteral("53-Baja despido disciplinario individual"),
            QStringLiteral("54-Baja no voluntaria por otras causas"),
            QStringLiteral("55-Baja por fusión-absorción empresa"),
            QStringLiteral("56-Baja por fallecimiento "),
            QStringLiteral("58-Baja por pase a la situación de pensionista "),
            QStringLiteral("63-Baja por excedencia voluntaria/forzosa"),
            QStringLiteral("65-Baja por agotamiento I.T."),
            QStringLiteral("67-Baja por paro estacional"),
            QStringLiteral("68-Baja por excedencia maternal/cuidado de hijos"),
            kSituacionERE,
            QStringLiteral("73-Baja por cuidado de familiares"),
            QStringLiteral("74-Baja por otras causas de suspensión"),
            QStringLiteral("76-Baja por excedencia violencia de género"),
            QStringLiteral("77-Baja por despido colectivo"),
            QStringLiteral("80-Suspensión por violencia de género"),
            QStringLiteral("85-Baja por no superar el período de prueba"),
            QStringLiteral("91-Baja por despido por causas objetivas empresa"),
            QStringLiteral("92-Baja por despido por causas objetivas trabajador"),
            QStringLiteral("93-Baja por fin contrato temporal o de duración determinada"),
            QStringLiteral("94-Baja por pase a inactividad fijos discontinuos"),
            QStringLiteral("99-Otras causas de baja")};
}

// The inactivity types: each code, "-" and its description where the list gives one.
QStringList ListaInactividad()
{
    // Codes are two characters wide, one-character ones padded with a blank, so that the prefix
    // test below cannot confuse "1 " with "11".
    QStringList codigos = {"1 ", "2 ", "3 ", "4 ", "5 ", "6 ", "7 ", "8 ", "9 ", "11", "12", "13", "15", "16", "18", "A ",
                           "E ", "F ", "G ", "H ", "I ", "J ", "K ", "R ", "S ", "T ", "U ", "V ", "W ", "X ", "Y ", "Z "};
    // Adds A1 to A9 and likewise for B to F, but stops at G6 and M4.
    for (QChar letra : QStringLiteral("ABCDEFGM"))
        for (int n = 1; n <= (letra == u'G' ? 6 : letra == u'M' ? 4 : 9); ++n) codigos << QString(letra) + QString::number(n);
    const QStringList conTexto = {QStringLiteral("1 -Periodo de inactividad"), kHuelgaTotal, kHuelgaParcial, kERETotal,
                                  kEREParcial, QStringLiteral("T -Salarios de Tramitación"),
                                  QStringLiteral("Z - Inactividad no cotización/permanencias")};
    QStringList items = {QString()};
    // Each code becomes an entry of its own, "11-" for instance, unless a described text begins
    // with the same two characters; "2 " is thus replaced by the total strike text. The order of
    // the codes is kept.
    for (const QString &c : codigos) {
        QString item = c + u'-';
        for (const QString &t : conTexto)
            if (t.startsWith(c)) item = t;
        items << item;
    }
    return items;
}

// Positions matter here: the empty entry is 0, A1 to A9 take 1 to 9 and B1 to B9 take 10 to 18.
// The two described entries are therefore put over A1 at 1 and B9 at 18, and a change to the loops
// must move these indexes too.
QStringList ListaInactividad2()
{
    QStringList items = {QString()};
    for (QChar letra : QStringLiteral("AB"))
        for (int n = 1; n <= 9; ++n) items << QString(letra) + QString::number(n) + u'-';
    items[1] = QStringLiteral("A1-SUSPENSIO.ERTE ETOP23 RDL8/20NO 30062020");
    items[18] = QStringLiteral("B9-T.SUS.PAR.PR.B6/B7ERTE FM N.RE.RDL24/20");
    return items;
}

// The code is the first three characters, as ValidarDatosAFI cuts them; the empty entry becomes
// three blanks there.
QStringList ListaSituacionAdicional()
{
    return {QString(), QStringLiteral("001-Vacaciones retribuidas y no disfrutadas"),
            QStringLiteral("002-Situación Cotización Efectos Ley 01/04"),
            QStringLiteral("406-Bonificación Regulación Temporal de Empleo"), kReduccion439};
}

// Marks a radio button and runs its click behaviour even when it was marked already.
void Marcar(QRadioButton *Boton, const std::function<void()> &Click)
{
    // The button's signals stay blocked until this function returns, Click included, so nothing
    // connected to them reacts to the change. Setting the mark from code does not emit clicked in
    // Qt, which is why the behaviour has to be called by hand.
    const QSignalBlocker bloqueo(Boton);
    Boton->setChecked(true);
    Click();
}

} // namespace

// Presets must be in the global variables before this call, because the constructor already
// applies them. If the form is active, nothing is created and the presets are not read. A class
// that cannot be created, or that is no TForm, ends in ENoDisponible.
void AbrirFormularioAFI(QObject *Owner)
{
    if (ModuloDatos && ModuloDatos->FormActivado(QStringLiteral("fNOMIMAFI"))) return;
    auto *forma = qobject_cast<TForm *>(CrearFormularioPorClase(QStringLiteral("TfNOMIMAFI"), Owner));
    if (!forma) throw ENoDisponible(QStringLiteral("TfNOMIMAFI"));
    forma->Show();
}

// Every entry opens with a three-character code, the part that EditPeculiaridadesClick copies into
// the edit; the rest is there for the user to read.
QStringList TfNOMIMAFI::Peculiaridades()
{
    return {QStringLiteral("015 - Exoneración E.R.E. Fuerza mayor. Tiempo parcial"),
            QStringLiteral("017 - Aportación no obligatoria - Suspensión Regulación Empleo"),
            QStringLiteral("018 - Aportación no obligatoria - Suspensión Regulación Empleo Parcial"),
            QStringLiteral("037 - Exoneración E.R.E. Fuerza mayor. Tiempo completo"),
            QStringLiteral("063 – Comunicación renuncia expresa a expediente de regulación de empleo"),
            QStringLiteral("064 – Comunicación renuncia expresa a exenciones en la cotización"),
            QStringLiteral("083 - ERTE POR IMPEDIMENTOS ART 2 RDL 18/2021"),
            QStringLiteral("084 - ERTE POR LIMITACIONES ART 2 RDL 18/2021"),
            QStringLiteral("087 – ERTE ETOP ARTICULO 47 ESTATUTO TRABAJADORES"),
            QStringLiteral("088 – ERTE FUERZA MAYOR ARTICULO 47 ESTATUTO TRABAJADORES")};
}

// Order matters: the controls and tables must exist before the lists and handlers use them, and
// OnCreate must be assigned before the closing Create(), since FormCreate works with all of them.
TfNOMIMAFI::TfNOMIMAFI(QObject *Owner) : TForm(Owner, TFormStyle::fsMDIChild), ui(new Ui::TfNOMIMAFI)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("fNOMIMAFI"));
    // Pairs the address of each table member with its object name and its database table, so one
    // loop creates them all. The form is passed as owner, and the names are set before Loaded() is
    // called.
    struct
    {
        TKRMTable **t;
        const char *nombre, *tabla;
    } tablas[] = {{&Epigrafe, "Epigrafe", "EPIGRAFE"},
                  {&Personal, "Personal", "PERSONAL"},
                  {&HContrato, "HContrato", "HCONTRAT"},
                  {&Nomina, "Nomina", "NOMINA"},
                  {&HBonificacion, "HBonificacion", "HBONIFIC"}};
    for (auto &x : tablas) {
        *x.t = new TKRMTable(this);
        (*x.t)->setObjectName(QString::fromLatin1(x.nombre));
        (*x.t)->SetTableName(QString::fromLatin1(x.tabla));
        (*x.t)->Loaded();
    }
    DesdeFecha = ui->DesdeFecha;
    HastaFecha = ui->HastaFecha;
    DesdeOperario = ui->DesdeOperario;
    HastaOperario = ui->HastaOperario;
    FechaPresentacion = ui->FechaPresentacion;
    HoraPresentacion = ui->HoraPresentacion;
    EditPeculiaridades = ui->EditPeculiaridades;
    EditNumeroConcepto = ui->EditNumeroConcepto;
    EditEntidadGestora = ui->EditEntidadGestora;
    PorcentajeActividad = ui->PorcentajeActividad;
    IndicadorImpresion = ui->IndicadorImpresion;
    IndicadorPrueba = ui->IndicadorPrueba;
    EditAccion = ui->EditAccion;
    EditSituacion = ui->EditSituacion;
    EditTipoInactividad = ui->EditTipoInactividad;
    EditTipoInactividad2 = ui->EditTipoInactividad2;
    EditSituacionAdicional = ui->EditSituacionAdicional;
    TipoContratoNormal = ui->TipoContratoNormal;
    TipoContratoAprendizaje = ui->TipoContratoAprendizaje;
    TipoContratoParcial = ui->TipoContratoParcial;
    rbNinguna = ui->rbNinguna;
    rbERE = ui->rbERE;
    rbHuelga = ui->rbHuelga;
    rbReduccionCuotas = ui->rbReduccionCuotas;
    rbTotal = ui->rbTotal;
    rbParcial = ui->rbParcial;
    rbInicio = ui->rbInicio;
    rbFin = ui->rbFin;
    PanelControl = ui->PanelControl;
    PanelTotal = ui->PanelTotal;
    PanelInicio = ui->PanelInicio;
    PanelPorcentaje = ui->PanelPorcentaje;
    LabelNumeroConcepto = ui->LabelNumeroConcepto;
    LabelEntidadGestora = ui->LabelEntidadGestora;
    pbConforme = ui->pbConforme;
    pbSalir = ui->pbSalir;
    StatusBar1 = ui->StatusBar1;
    StatusBar1->SetSimplePanel(true);

    IndicadorImpresion->addItems({QString(), QStringLiteral("S-Impresión resolución"),
                                  QStringLiteral("C-Impresión resolución + IDC"), QStringLiteral("I-IDC")});
    IndicadorPrueba->addItems({QString(), QStringLiteral("P")});
    EditAccion->addItems(ListaAcciones());
    EditSituacion->addItems(ListaSituaciones());
    EditTipoInactividad->addItems(ListaInactividad());
    EditTipoInactividad2->addItems(ListaInactividad2());
    EditSituacionAdicional->addItems(ListaSituacionAdicional());
    // Filling a combo box can select its first entry, so the selection is removed and the boxes
    // start without a choice.
    for (TComboBox *c : {EditAccion, EditSituacion, EditTipoInactividad, EditTipoInactividad2, EditSituacionAdicional})
        c->setCurrentIndex(-1);
    // Limits what the user types; EditPeculiaridadesClick raises the limit when it appends a code
    // itself.
    EditPeculiaridades->setMaxLength(10);

    pbConforme->OnClick = [this](QObject *s) { pbConformeClick(s); };
    pbSalir->OnClick = [this](QObject *s) { pbSalirClick(s); };
    // The clicked signal comes from the user's click and not from setChecked, so code that marks a
    // button must also run its handler, as Marcar does.
    const auto alMarcar = [this](QRadioButton *b, void (TfNOMIMAFI::*h)()) {
        QObject::connect(b, &QRadioButton::clicked, this, [this, h] { (this->*h)(); });
    };
    alMarcar(rbNinguna, &TfNOMIMAFI::rbNingunaClick);
    alMarcar(rbERE, &TfNOMIMAFI::rbEREClick);
    alMarcar(rbHuelga, &TfNOMIMAFI::rbHuelgaClick);
    alMarcar(rbReduccionCuotas, &TfNOMIMAFI::rbReduccionCuotasClick);
    alMarcar(rbTotal, &TfNOMIMAFI::rbTotalClick);
    alMarcar(rbParcial, &TfNOMIMAFI::rbParcialClick);
    QObject::connect(rbInicio, &QRadioButton::clicked, this, [this] { PanelPorcentaje->setVisible(true); });
    QObject::connect(rbFin, &QRadioButton::clicked, this, [this] { PanelPorcentaje->setVisible(false); });
    EditAccion->OnChange = [this](QObject *) { EditAccionChange(); };
    // The edits' mouse events are watched through eventFilter, which opens the selection list when
    // a button is released.
    for (TEdit *e : {EditPeculiaridades, EditNumeroConcepto, EditEntidadGestora}) e->installEventFilter(this);

    SetKeyPreview(true);
    OnKeyDown = [](QObject *s, int &k, Qt::KeyboardModifiers m) {
        if (fGENEINIC) fGENEINIC->FormKeyDownStandard(s, k, m);
    };
    OnKeyPress = [this](QObject *, QChar &k) {
        // With the option on, Enter acts as Tab. A focused grid receives a tab character, so that
        // it can move between its own cells; elsewhere the key is cleared and the focus goes to
        // the next control. Other keys pass unchanged.
        if (!IntroComoTabulador || k != QChar(u'\r')) return;
        QWidget *activo = QApplication::focusWidget();
        if (activo && qobject_cast<TKRMDBGrid *>(activo)) {
            k = QChar(u'\t');
            return;
        }
        k = QChar();
        focusNextChild();
    };
    OnCreate = [this](QObject *) { FormCreate(); };
    // Closing frees the form, so a pointer to it must not be used after that.
    OnClose = [](QObject *, TCloseAction &a) { a = TCloseAction::caFree; };
    Create();
}

TfNOMIMAFI::~TfNOMIMAFI()
{
    // This frees just the structure of pointers; the widgets and the tables are children of the
    // form and go with it.
    delete ui;
}

// Runs during construction. The tables are opened before the presets are applied, because the mode
// may need the employee's row.
void TfNOMIMAFI::FormCreate()
{
    // The height follows the lower edge of PanelControl, so it adapts to the layout; the width
    // stays as it is.
    resize(width(), PanelControl->geometry().bottom() + AlturaExtraVentana);
    for (QWidget *w : std::initializer_list<QWidget *>{PanelTotal, PanelInicio, PanelPorcentaje}) w->setVisible(false);
    MostrarConceptoYEntidad(false);
    if (fGENEINIC) fGENEINIC->AbrirTablasForm(this);
    // One employee number other than 0 is enough for the presets to apply, dates included.
    // Otherwise the range is the current month: on 15 March it runs from the 1st to the 31st, and
    // the employee boxes are not touched.
    if (OperarioDesdeAFI != 0 || OperarioHastaAFI != 0) {
        DesdeFecha->setText(DateToStr(FechaDesdeAFI));
        HastaFecha->setText(DateToStr(FechaHastaAFI));
        DesdeOperario->setText(QString::number(OperarioDesdeAFI));
        HastaOperario->setText(QString::number(OperarioHastaAFI));
    } else {
        DesdeFecha->setText(DateToStr(ObtenerPrimerDiaMes(Date())));
        HastaFecha->setText(DateToStr(ObtenerFinDeMes(Date())));
    }
    // Date and time come from a single reading of the clock, so they still belong together when
    // midnight passes between the two lines.
    const TDateTime ahora = Now();
    FechaPresentacion->setText(DateToStr(ahora));
    HoraPresentacion->setText(TimeToStr(ahora));
    // When both ends of the range name the same employee, Personal is placed on that row.
    // AplicarModo reads the Instrucciones field from it, so this must come first.
    if (DesdeOperario->text() == HastaOperario->text() && Personal->Active())
        Personal->FindKey({Variant(ConvertirTextoEnEntero(DesdeOperario->text()))});
    AplicarModo(ModoAFI);
    IndicadorImpresion->SetText(QStringLiteral("S-Impresión resolución"));
    ListaFichero.clear();
    // The mode is used up here, so a later opening does not repeat it. The dates and employee
    // numbers keep their values.
    ModoAFI.clear();
}

// Translates the caller's mode into the choices a user would make by hand. The comparison is
// exact, and an empty or unknown mode leaves the boxes as they are. In each branch the action goes
// in before the situation, because EditAccionChange rewrites the situation when it runs.
void TfNOMIMAFI::AplicarModo(const QString &Modo)
{
    if (Modo == QLatin1String("Inicio Contrato")) {
        EditAccion->SetText(kAccionMA);
        EditSituacion->SetText(kSituacionAlta);
        EditTipoInactividad->SetText(QStringLiteral(" "));
    } else if (Modo == QLatin1String("Fin Contrato")) {
        EditAccion->SetText(kAccionMB);
        EditSituacion->SetText(QStringLiteral("54-Baja no voluntaria Despido."));
        EditTipoInactividad->SetText(QStringLiteral(" "));
    } else if (Modo == QLatin1String("Inicio Huelga") || Modo == QLatin1String("Fin Huelga")) {
        // The click handler comes first because it fills the action, the situation and the
        // inactivity type with its own defaults; the lines below then replace them with what the
        // mode asks for.
        Marcar(rbHuelga, [this] { rbHuelgaClick(); });
        EditAccion->SetText(kAccionMIN);
        if (Modo == QLatin1String("Inicio Huelga")) {
            const QString instrucciones =
                Personal->Active() ? Personal->FieldByName(QStringLiteral("Instrucciones"))->AsString() : QString();
            // A %Huelga parameter in the employee's instructions means a partial strike, type 3;
            // without it, or when Personal is closed, the strike is taken as total, type 2.
            EditTipoInactividad->SetText(ObtenerValorParametro(QStringLiteral("%Huelga"), instrucciones).isEmpty()
                                             ? QStringLiteral("2")
                                             : QStringLiteral("3"));
        } else {
            EditTipoInactividad->SetText(QStringLiteral(" "));
            rbInicio->setChecked(false);
            Marcar(rbFin, [this] { PanelPorcentaje->setVisible(false); });
        }
        EditSituacion->SetText(QString());
    } else if (Modo == QLatin1String("Comunicacion Reduccion")) {
        EditAccion->SetText(kAccionASA);
        EditSituacion->SetText(kSituacionAlta);
        EditTipoInactividad->SetText(QStringLiteral(" "));
        EditSituacionAdicional->SetText(kReduccion439);
        // The boxes were already filled above, so the button needs no more than the concept and
        // entity fields that go with this choice.
        Marcar(rbReduccionCuotas, [this] { MostrarConceptoYEntidad(true); });
    }
}

void TfNOMIMAFI::MostrarConceptoYEntidad(bool Mostrar)
{
    for (QWidget *w : std::initializer_list<QWidget *>{LabelNumeroConcepto, LabelEntidadGestora, EditNumeroConcepto,
                                                        EditEntidadGestora})
        w->setVisible(Mostrar);
}

void TfNOMIMAFI::rbNingunaClick()
{
    for (QWidget *w : std::initializer_list<QWidget *>{PanelTotal, PanelInicio, PanelPorcentaje}) w->setVisible(false);
    // The action is the first to be emptied: EditAccionChange also writes the situation, and a
    // later clearing leaves it empty in any case.
    for (TComboBox *c : {EditAccion, EditSituacion, EditTipoInactividad, EditSituacionAdicional}) c->SetText(QString());
    MostrarConceptoYEntidad(false);
}

void TfNOMIMAFI::rbEREClick()
{
    PanelTotal->setVisible(true);
    PanelInicio->setVisible(true);
    // The action must precede the situation. For this action EditAccionChange sets an empty
    // situation, which would wipe the 69 text if the two lines were swapped.
    EditAccion->SetText(kAccionMC);
    EditSituacion->SetText(kSituacionERE);
    EditTipoInactividad->SetText(kERETotal);
    MostrarConceptoYEntidad(false);
}

void TfNOMIMAFI::rbHuelgaClick()
{
    PanelTotal->setVisible(true);
    PanelInicio->setVisible(true);
    EditAccion->SetText(kAccionMIN);
    EditSituacion->SetText(QString());
    // The type follows the button marked at this moment; if rbTotal is not marked, the partial
    // type is taken. A later click on rbTotal or rbParcial corrects it through their own handlers.
    EditTipoInactividad->SetText(rbTotal->isChecked() ? kHuelgaTotal : kHuelgaParcial);
    MostrarConceptoYEntidad(false);
}

// This choice has no total or partial variant and no start or end, so those panels are hidden,
// while the concept and entity fields appear.
void TfNOMIMAFI::rbReduccionCuotasClick()
{
    for (QWidget *w : std::initializer_list<QWidget *>{PanelTotal, PanelInicio, PanelPorcentaje}) w->setVisible(false);
    EditAccion->SetText(kAccionASA);
    EditSituacion->SetText(kSituacionAlta);
    EditTipoInactividad->SetText(QStringLiteral(" "));
    EditSituacionAdicional->SetText(kReduccion439);
    MostrarConceptoYEntidad(true);
}

// Strike and ERE share this button, and the boxes tell them apart: the MIN action means a strike,
// situation 69 an ERE. If both hold, the ERE text is written last and stays. With neither, the
// inactivity type is left alone.
void TfNOMIMAFI::rbTotalClick()
{
    PanelInicio->setVisible(false);
    PanelPorcentaje->setVisible(false);
    if (EditAccion->Text() == kAccionMIN) EditTipoInactividad->SetText(kHuelgaTotal);
    if (EditSituacion->Text() == kSituacionERE) EditTipoInactividad->SetText(kERETotal);
}

void TfNOMIMAFI::rbParcialClick()
{
    PanelInicio->setVisible(true);
    PanelPorcentaje->setVisible(true);
    // The same tests as in rbTotalClick, with the partial texts: MIN gives type 3, and situation
    // 69 gives type F.
    if (EditAccion->Text() == kAccionMIN) EditTipoInactividad->SetText(kHuelgaParcial);
    if (EditSituacion->Text() == kSituacionERE) EditTipoInactividad->SetText(kEREParcial);
}

// Each change of action replaces the situation, even one picked by hand: 01 for MA and ASA, 54 for
// MB, and empty for the others. Code that sets both boxes must therefore write the situation last.
void TfNOMIMAFI::EditAccionChange()
{
    const QString accion = EditAccion->Text();
    EditSituacion->SetText(accion == kAccionMA || accion == kAccionASA ? kSituacionAlta : QString());
    if (accion == kAccionMB) EditSituacion->SetText(QStringLiteral("54-Baja no voluntaria"));
}

bool TfNOMIMAFI::eventFilter(QObject *Objeto, QEvent *Evento)
{
    if (Evento->type() == QEvent::MouseButtonRelease &&
        (Objeto == EditPeculiaridades || Objeto == EditNumeroConcepto || Objeto == EditEntidadGestora))
        EditPeculiaridadesClick();
    // The release still goes to the base class, whose answer is returned, so the edit handles the
    // event as usual once the list has closed.
    return TForm::eventFilter(Objeto, Evento);
}

void TfNOMIMAFI::EditPeculiaridadesClick()
{
    if (!fGENEINIC) throw ENoDisponible(QStringLiteral("TfGENEINIC.SeleccionOpciones"));
    // The options travel as one text with a line for each, and the answer comes back as text. An
    // empty answer leaves the edit untouched.
    const QString elegida = fGENEINIC->SeleccionOpciones(
        QStringLiteral("Titulo=Selección de indicador de Peculiaridad de Cotización\r\nFormato=0,0,400,0\r\nModo=Normal"),
        Peculiaridades().join(kCRLF));
    if (elegida.isEmpty()) return;
    QString texto = EditPeculiaridades->text();
    if (!texto.isEmpty()) texto += u',';
    // Appended by the program: the typing limit does not cut it.
    EditPeculiaridades->setMaxLength(32767);
    // Codes pile up separated by commas: with 015 in the edit, choosing the entry that starts with
    // 037 leaves 015,037. The first code gets no comma.
    EditPeculiaridades->setText(texto + elegida.left(3));
}

// Checks the typed values and, pass or fail, refreshes the code variables that GenerarFicheroAFI
// reads. The checks are chained, so the first failure skips the remaining ones and the result is
// false.
bool TfNOMIMAFI::ValidarDatosAFI()
{
    const bool valido = ValidarFecha(DesdeFecha->text(), QStringLiteral("Desde Fecha")) &&
                        ValidarFecha(HastaFecha->text(), QStringLiteral("Hasta Fecha")) &&
                        ValidarEntero(DesdeOperario->text(), QStringLiteral("Desde Operario")) &&
                        ValidarEntero(HastaOperario->text(), QStringLiteral("Hasta Operario")) &&
                        ValidarFecha(FechaPresentacion->text(), QStringLiteral("Fecha Presentacion"));
    CodigoAccionAFI = EditAccion->Text().left(3);
    // An empty situation becomes two blanks and, further down, an empty additional situation
    // becomes three, so both codes keep their width. A chosen entry such as 01-Alta gives 01.
    CodigoSituacionAFI = EditSituacion->Text().isEmpty() ? QStringLiteral("  ") : EditSituacion->Text().left(2);
    CodigoInactividadAFI = EditTipoInactividad->Text().left(2);
    CodigoInactividad2AFI = EditTipoInactividad2->Text().left(2);
    CodigoSituacionAdicionalAFI =
        EditSituacionAdicional->Text().isEmpty() ? QStringLiteral("   ") : EditSituacionAdicional->Text().left(3);
    return valido;
}

// Makes the name end in a single .AFI: MARZO and MARZO.AFI both give MARZO.AFI. The folder is the
// chosen text up to the file name, separator included, so it is kept exactly as written.
QString TfNOMIMAFI::NombreFicheroAFI(const QString &Elegido)
{
    const QFileInfo info(Elegido);
    QString nombre = info.fileName();
    nombre.remove(QStringLiteral(".AFI"));
    const QString carpeta = Elegido.left(Elegido.size() - info.fileName().size());
    return carpeta + nombre + QStringLiteral(".AFI");
}

void TfNOMIMAFI::MostrarEstado(const QString &Texto)
{
    // The repaint and the handling of pending events make the text visible while a long generation
    // holds the thread. Errors are swallowed, because a status message must not interrupt the work
    // it reports on.
    try {
        StatusBar1->SetSimpleText(Texto);
        StatusBar1->repaint();
        QCoreApplication::processEvents();
    } catch (...) {
    }
}

// Expects ValidarDatosAFI to have run just before: the dates are converted from the checked texts
// and the codes come from the variables it filled.
void TfNOMIMAFI::GenerarFicheroAFI(const QString &NombreFichero)
{
    TDatosAFI d;
    d.DesdeFecha = StrToDate(DesdeFecha->text());
    d.HastaFecha = StrToDate(HastaFecha->text());
    d.FechaPresentacion = StrToDate(FechaPresentacion->text());
    d.HoraPresentacion = StrToTime(HoraPresentacion->text());
    d.DesdeOperario = DesdeOperario->text();
    d.HastaOperario = HastaOperario->text();
    d.NombreFichero = NombreFichero;
    d.IndicadorPrueba = IndicadorPrueba->Text();
    d.Peculiaridades = EditPeculiaridades->text();
    d.NumeroConcepto = EditNumeroConcepto->text();
    // The normal contract is the fallback when neither of the other two buttons is marked.
    d.TipoContrato = TipoContratoAprendizaje->isChecked() ? TTipoContratoAFI::Aprendizaje
                     : TipoContratoParcial->isChecked()   ? TTipoContratoAFI::Parcial
                                                          : TTipoContratoAFI::Normal;
    // A reference into d, not a copy: what is set through e is what the generator receives.
    TEleccionAFI &e = d.Eleccion;
    e.CodigoAccion = CodigoAccionAFI;
    e.CodigoSituacion = CodigoSituacionAFI;
    e.CodigoInactividad = CodigoInactividadAFI;
    e.CodigoInactividad2 = CodigoInactividad2AFI;
    e.CodigoSituacionAdicional = CodigoSituacionAdicionalAFI;
    e.TextoAccion = EditAccion->Text();
    e.IndicadorImpresion = IndicadorImpresion->Text();
    e.PorcentajeActividad = PorcentajeActividad->text();
    e.EntidadGestora = EditEntidadGestora->text();
    if (!MDNominas || !MDNominas->Parametros) throw ENoDisponible(QStringLiteral("TMDNominas.Parametros"));
    e.ConvenioColectivo = MDNominas->Parametros->FieldByName(QStringLiteral("CodigoConvenioColectivo"))->AsString();
    e.Huelga = rbHuelga->isChecked();
    e.ERE = rbERE->isChecked();
    e.Parcial = rbParcial->isChecked();
    e.ReduccionCuotas = rbReduccionCuotas->isChecked();
    // Emptied before generating, so that an exception leaves no lines from an earlier run behind.
    ListaFichero.clear();
    // The leading :: calls the free function; without it the method of the same name would hide
    // it. The callback lets the generator show its progress in the status bar.
    const TFicheroAFI f = ::GenerarFicheroAFI(d, {Personal, HContrato, HBonificacion, Nomina},
                                              [this](const QString &t) { MostrarEstado(t); });
    ListaFichero = f.Lineas;
    // Since e refers to d, these lines take the two codes as they stand after the generator has
    // run.
    CodigoSituacionAFI = e.CodigoSituacion;
    CodigoInactividadAFI = e.CodigoInactividad;
}

void TfNOMIMAFI::GuardarFichero(const QString &NombreFichero) const
{
    QString texto;
    // The last line also gets its CR LF. With no lines the text is empty and so is the file.
    for (const QString &l : ListaFichero) texto += l + kCRLF;
    const QByteArray bytes = Cp1252::encode(texto);
    // Written under a temporary name and renamed: a failure leaves no partial file.
    QSaveFile archivo(NombreFichero);
    // The steps are chained: the commit, which puts the file under its final name, is reached only
    // when all the encoded bytes were accepted. Otherwise QSaveFile discards the temporary file
    // and an exception reports the failure to the caller.
    if (!(archivo.open(QIODevice::WriteOnly) && archivo.write(bytes) == bytes.size() && archivo.commit()))
        throw std::runtime_error("no se pudo escribir el fichero");
}

// Drives the whole run: validate, ask for a file name, generate, save and offer to open the
// result. Data that does not pass validation ends it before the dialog appears.
void TfNOMIMAFI::pbConformeClick(QObject *)
{
    if (!ValidarDatosAFI()) return;
    MostrarEstado(QStringLiteral("Procesando..."));
    CursorEspera espera;
    if (!ModuloDatos || !ModuloDatos->SaveDialog1) throw ENoDisponible(QStringLiteral("TModuloDatos.SaveDialog1"));
    TSaveDialog *d = ModuloDatos->SaveDialog1;
    // The dialog belongs to ModuloDatos and not to this form, so its filter is kept and put back
    // on both ways out, the exception included.
    const QString filtroAnterior = d->Filter();
    d->SetFileName(QDir::home().filePath(QStringLiteral("PRUEBA.AFI")));
    d->SetFilter(QStringLiteral("Archivos de Afiliacion (*.AFI)|*.AFI|Todos los Archivos (*.*)|*.*"));
    bool elegido = false;
    try {
        elegido = d->Execute();
    } catch (...) {
        d->SetFilter(filtroAnterior);
        throw;
    }
    d->SetFilter(filtroAnterior);
    if (elegido) {
        try {
            // Generation comes before saving because GuardarFichero writes what is in
            // ListaFichero. The corrected name is stored in the dialog in between, so the save and
            // the later opening use the same one.
            GenerarFicheroAFI(d->FileName());
            d->SetFileName(NombreFicheroAFI(d->FileName()));
            GuardarFichero(d->FileName());
        } catch (const ERegistroAFI &e) {
            MensajeSegunSilencio(e.Message());
        } catch (const std::exception &) {
            MensajeSegunSilencio(kSinDatos);
        }
    }
    QString respuesta;
    ConfirmacionSegunSilencio(QStringLiteral("¿Desea abrir el Fichero de afiliación AFI y visualizar su contenido?"),
                              QStringLiteral("NO"), respuesta);
    // Opening is tried only after an explicit SI, and the message appears only if that attempt
    // fails.
    if (respuesta == QLatin1String("SI") && !AbrirConProgramaDelUsuario(d->FileName()))
        MensajeSegunSilencio(QStringLiteral("¡No se puede abrir el archivo con el Block de Notas!. Verifique que existe y "
                                            "que tiene instalado Notepad."));
    MostrarEstado(QString());
}

void TfNOMIMAFI::pbSalirClick(QObject *)
{
    Close();
}
