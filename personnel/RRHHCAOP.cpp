// TfRRHHCAOP: creation and the host program's layout, the spins, personalising a day and the
// affiliation file of the shown operator and month.
#include "personnel/RRHHCAOP.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMHelpers.h"
#include "genew/datos/KRMTable.h"
#include "genew/datos/TablaCamposCalculados.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiFechas.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiProcesos.h"
#include "personnel/NOMIMAFI.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Label.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/Panel.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/StringGrid.h"

#include "ui_RRHHCAOP.h"

#include <QApplication>
#include <QHeaderView>
#include <QToolButton>

// Starting values for the form, read once by FormCreate, so they must be set before the form is
// built and changing them later does not move an open one. Zero means "not given": the operator is
// then looked up and the month becomes today's. CodigoOperarioMaestro only chooses the table for
// that lookup.
int CodigoOperarioInicial = 0, CodigoOperarioMaestro = 0, AnoInicial = 0, MesInicial = 0, CodigoCalendarioInicial = 0;

namespace {

// Pairs the full text of a situation, which is what gets stored in the day's record, with its
// short form. Both point to UTF-8 literals and are read with fromUtf8.
struct Situacion
{
    const char *texto, *abreviatura;
};

// The texts are both the entries of the combo and the search key of AbreviaturaSituacion. Records
// already stored hold the old text, so rewording one here leaves them without an abbreviation.
const Situacion kSituaciones[] = {{"Alta", "Alta"},
                                  {"Huelga Total", "H.T."},
                                  {"Huelga Parcial", "H.P."},
                                  {"No Retribuido Cotizable", "N.R.C."},
                                  {"No Retribuido No Cotizable", "N.R.N.C."},
                                  {"Regulacion Empleo", "R.E."},
                                  {"Regulacion Empleo Parcial", "R.E.P."},
                                  {"Suspension ERE y Huelga Parcial", "E+HP"},
                                  {"Enfermedad", "Enf."},
                                  {"Accidente Trabajo", "A.T."},
                                  {"Maternidad", "Mat."},
                                  {"Mat.Parcial", "M.P."},
                                  {"Enfermedad + Mat.Parcial", "Enf.+MP"},
                                  {"Accidente Trabajo + Mat.Parcial", "A.T.+MP"},
                                  {"Enfermedad + REP", "Enf.+REP"},
                                  {"Accidente Trabajo + REP", "A.T.+REP"},
                                  {"Maternidad + REP", "Mat.+REP"},
                                  {"Mat.Parcial + REP", "M.P.+REP"}};

// The index is the grid column, so Monday must stay first. The accented names need fromUtf8 when
// they are read.
const char *const kDias[] = {"Lunes", "Martes", "Miércoles", "Jueves", "Viernes", "Sábado", "Domingo"};

} // namespace

QStringList TfRRHHCAOP::Situaciones()
{
    QStringList lista;
    for (const Situacion &s : kSituaciones) lista << QString::fromUtf8(s.texto);
    // The last entry is blank, so a day can be saved without a situation.
    lista << QString();
    return lista;
}

QString TfRRHHCAOP::AbreviaturaSituacion(const QString &Situacion)
{
    // The match is exact, case included: "Huelga Total" gives "H.T.", and a blank or unknown text
    // gives an empty string. The parameter hides the struct of the same name inside this method,
    // which is why the loop uses auto.
    for (const auto &s : kSituaciones)
        if (Situacion == QString::fromUtf8(s.texto)) return QString::fromUtf8(s.abreviatura);
    return QString();
}

// Builds the tables, takes over the designed widgets, connects the handlers and calls Create last.
// The order matters: FormCreate uses the tables, the grid and the buttons, so all of them must
// exist by then.
TfRRHHCAOP::TfRRHHCAOP(QObject *Owner) : TForm(Owner, TFormStyle::fsMDIChild), ui(new Ui::TfRRHHCAOP)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("fRRHHCAOP"));
    // Creates a table owned by the form. Name and table name are set before Loaded is called.
    const auto tabla = [this](const char *nombre, const char *nombreTabla) {
        auto *t = new TKRMTable(this);
        t->setObjectName(QString::fromLatin1(nombre));
        t->SetTableName(QString::fromLatin1(nombreTabla));
        t->Loaded();
        return t;
    };
    Calendario = tabla("Calendario", "CALENOPE");
    CalendarioEmpresa = tabla("CalendarioEmpresa", "CALENDAR");
    Horario = tabla("Horario", "HORARIO");
    DSHorario = new TKRMDataSource(this);
    DSHorario->setObjectName(QStringLiteral("DSHorario"));
    DSHorario->SetDataSet(Horario);

    // From here on the code works through these members rather than through ui. They are plain
    // copies of the pointers, so they are not to be deleted one by one.
    P1 = ui->P1;
    P4 = ui->P4;
    EditOperario = ui->EditOperario;
    EditEjercicio = ui->EditEjercicio;
    EditMes = ui->EditMes;
    EditNombreOperario = ui->EditNombreOperario;
    SpinOperarioUp = ui->SpinOperarioUp;
    SpinOperarioDown = ui->SpinOperarioDown;
    SpinEjercicioUp = ui->SpinEjercicioUp;
    SpinEjercicioDown = ui->SpinEjercicioDown;
    SpinMesUp = ui->SpinMesUp;
    SpinMesDown = ui->SpinMesDown;
    SGrid = ui->SGrid;
    pbEditar = ui->pbEditar;
    pb_Trabajados = ui->pb_Trabajados;
    pb_Laborables = ui->pb_Laborables;
    pb_Festivos = ui->pb_Festivos;
    pb_Vacaciones = ui->pb_Vacaciones;
    pb_Puente = ui->pb_Puente;
    pb_Permiso = ui->pb_Permiso;
    pbGenerar_Calendario = ui->pbGenerar_Calendario;
    pbTGSS_FicheroAFI = ui->pbTGSS_FicheroAFI;
    pbEliminar_AnoActual = ui->pbEliminar_AnoActual;
    pbEliminar_MesActual = ui->pbEliminar_MesActual;
    pbZoom = ui->pbZoom;
    pbSalir = ui->pbSalir;
    LabelSituacion = ui->LabelSituacion;
    LabelHorario = ui->LabelHorario;
    EditSituacion = ui->EditSituacion;
    EditNumeroHorario = ui->EditNumeroHorario;
    DBGrid1 = ui->DBGrid1;
    StatusBar1 = ui->StatusBar1;
    StatusBar1->SetSimplePanel(true);

    EditSituacion->addItems(Situaciones());
    // Must match an entry of Situaciones, since this text is what a clicked day stores until the
    // user picks another.
    EditSituacion->SetText(QStringLiteral("Alta"));
    EditNumeroHorario->SetListSource(DSHorario);
    EditNumeroHorario->SetKeyField(QStringLiteral("Numero"));
    EditNumeroHorario->SetListField(QStringLiteral("Descripcion"));

    // The month grid: 7 columns of 87 pixels, 7 rows of 35, row 0 the day names.
    SGrid->SetColCount(7);
    SGrid->SetRowCount(7);
    SGrid->horizontalHeader()->hide();
    SGrid->verticalHeader()->hide();
    SGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int c = 0; c < 7; ++c) SGrid->setColumnWidth(c, 87);
    for (int r = 0; r < 7; ++r) SGrid->setRowHeight(r, 35);
    SGrid->OnDrawCell = [this](QObject *, int c, int r, const QRect &rect, TGridDrawState) { SGridDrawCell(c, r, rect); };
    // Qt reports the row first, while SGridSelectCell takes the column first, hence the swap.
    QObject::connect(SGrid, &QTableWidget::cellClicked, this, [this](int r, int c) { SGridSelectCell(c, r); });
    PopupMenu1 = new TPopupMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Eliminardia = new TMenuItem(this);
    Eliminardia->setObjectName(QStringLiteral("Eliminardia"));
    Eliminardia->SetCaption(QStringLiteral("Despersonalizar el día actual"));
    Eliminardia->OnClick = [this](QObject *s) { EliminardiaClick(s); };
    PopupMenu1->Items()->Add(Eliminardia);
    SGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(SGrid, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        // The point arrives in viewport coordinates, so it is the viewport, not the grid with its
        // frame, that converts it to a screen position.
        const QPoint global = SGrid->viewport()->mapToGlobal(p);
        PopupMenu1->Popup(global.x(), global.y());
    });

    CrearIncidencias();

    // Connects a tool button to a handler of this class and passes the button itself as Sender, as
    // the OnClick handlers below receive theirs.
    const auto enlazar = [this](QToolButton *b, void (TfRRHHCAOP::*h)(QObject *)) {
        QObject::connect(b, &QToolButton::clicked, this, [this, b, h] { (this->*h)(b); });
    };
    enlazar(SpinOperarioUp, &TfRRHHCAOP::SpinOperarioUpClick);
    enlazar(SpinOperarioDown, &TfRRHHCAOP::SpinOperarioDownClick);
    enlazar(SpinEjercicioUp, &TfRRHHCAOP::SpinEjercicioUpClick);
    enlazar(SpinEjercicioDown, &TfRRHHCAOP::SpinEjercicioDownClick);
    enlazar(SpinMesUp, &TfRRHHCAOP::SpinMesUpClick);
    enlazar(SpinMesDown, &TfRRHHCAOP::SpinMesDownClick);
    // The three buttons share one handler, which needs the sender to know which of them was
    // pressed.
    for (TSpeedButton *b : {pb_Vacaciones, pb_Puente, pb_Permiso}) b->OnClick = [this](QObject *s) { pbMarcasClick(s); };
    pbEliminar_MesActual->OnClick = [this](QObject *s) { pbEliminarClick(s); };
    pbEliminar_AnoActual->OnClick = [this](QObject *s) { pbEliminarEjercicioClick(s); };
    pbGenerar_Calendario->OnClick = [this](QObject *s) { pbGenerar_CalendarioClick(s); };
    pbZoom->OnClick = [this](QObject *s) { pbZoomClick(s); };
    pbTGSS_FicheroAFI->OnClick = [this](QObject *s) { pbTGSS_FicheroAFIClick(s); };
    pbSalir->OnClick = [this](QObject *s) { pbSalirClick(s); };

    SetKeyPreview(true);
    OnKeyDown = [this](QObject *s, int &k, Qt::KeyboardModifiers m) {
        // Without fGENEINIC no key is handled here, and that includes the F2 search below.
        if (!fGENEINIC) return;
        fGENEINIC->FormKeyDownStandard(s, k, m);
        // F2 on a column of the incidences grid that is not numeric searches as a double click.
        if (k == Qt::Key_F2 && DBGrid1->hasFocus()) {
            const TField *campo = DBGrid1->SelectedField();
            static const QList<TFieldType> numericos = {TFieldType::ftSmallint, TFieldType::ftInteger, TFieldType::ftWord,
                                                        TFieldType::ftFloat, TFieldType::ftCurrency, TFieldType::ftBCD};
            if (campo && !numericos.contains(campo->DataType())) BuscarDatosDBEdit(DBGrid1);
        }
    };
    // Makes Enter move on like Tab when IntroComoTabulador is set. In a data grid the key is
    // changed into a tab and left for the grid to handle; elsewhere it is cleared, so the control
    // doesn't see it, and the focus moves to the next child.
    OnKeyPress = [this](QObject *, QChar &k) {
        if (!IntroComoTabulador || k != QChar(u'\r')) return;
        if (qobject_cast<TKRMDBGrid *>(QApplication::focusWidget())) {
            k = QChar(u'\t');
            return;
        }
        k = QChar();
        focusNextChild();
    };
    OnActivate = [this](QObject *) { repaint(); };
    OnCreate = [this](QObject *) { FormCreate(); };
    // Closing frees the form instead of hiding it, so pointers to it must not be used after Close.
    OnClose = [](QObject *, TCloseAction &a) { a = TCloseAction::caFree; };
    Create();
}

// Only ui needs deleting by hand; the tables, the data source and the menu were created with this
// form as their owner.
TfRRHHCAOP::~TfRRHHCAOP()
{
    delete ui;
}

// GetBetterColor works on an integer with red in the low byte, so the colour is packed that way
// and unpacked again: Qt::red travels as 255 and Qt::blue as 16711680. Without fGENEINIC the
// colour comes back unchanged.
QColor TfRRHHCAOP::Mejor(Qt::GlobalColor Color) const
{
    const QColor c(Color);
    const int valor = c.red() | (c.green() << 8) | (c.blue() << 16);
    const int mejor = fGENEINIC ? fGENEINIC->GetBetterColor(valor) : valor;
    return QColor(mejor & 0xFF, (mejor >> 8) & 0xFF, (mejor >> 16) & 0xFF);
}

// Settles operator, year and month first, because everything after it relies on them, and shows
// the month last, when the host program's flags, the buttons and the colours are set.
void TfRRHHCAOP::FormCreate()
{
    if (fGENEINIC) fGENEINIC->AbrirTablasForm(this);
    CodigoOperario = CodigoOperarioInicial;
    CodigoCalendario = CodigoCalendarioInicial;
    AnoCalendario = AnoInicial;
    MesCalendario = MesInicial;
    // Without the opener's values: today's month and the first operator.
    if (AnoCalendario < 1 || AnoCalendario > 9999 || MesCalendario < 1 || MesCalendario > 12) {
        int d = 0;
        DecodeDate(Date(), AnoCalendario, MesCalendario, d);
    }
    if (CodigoOperario == 0) {
        const QString primero = CodigoOperarioMaestro != 0
                                    ? QStringLiteral("SELECT MIN(Codigo) FROM OPERARIO")
                                    : QStringLiteral("SELECT MIN(CodigoOperario) FROM PERSONAL");
        // The query result comes as text with one row per line, so only the first line is
        // converted. No rows, or text that is not a number, converts to 0, and qBound raises that
        // to operator 1.
        CodigoOperario = qBound(1, TModuloDatos::EjecutarSentenciaSQL(primero, QStringLiteral("Database"),
                                                                       QStringLiteral("Silenciosa"))
                                       .section(QStringLiteral("\r\n"), 0, 0)
                                       .trimmed()
                                       .toInt(),
                                9999);
    }
    EditOperario->setText(QString::number(CodigoOperario));
    MostrarEjercicioYMes();
    for (int c = 0; c < 7; ++c) SGrid->SetCells(c, 0, TModuloDatos::GetMsgIdioma(QString::fromUtf8(kDias[c])));
    AplicarPrograma();
    // With these defaults a click on a day stores it as worked and not a holiday, with no holiday,
    // bridge or leave mark.
    pb_Trabajados->setChecked(true);
    pb_Laborables->setChecked(true);
    for (TSpeedButton *b : {pb_Festivos, pb_Vacaciones, pb_Puente, pb_Permiso}) b->setChecked(false);
    ColorCalendarioEmpresa = Mejor(Qt::white);
    ColorCalendarioOperario = QColor(255, 255, 210);
    pbZoom->setChecked(true);
    MostrarMesCalendario(EncodeDate(AnoCalendario, MesCalendario, 1));
}

// Sets the four host flags, which SGridSelectCell uses later to decide what to write, and arranges
// the controls to suit. The four blocks are independent: if several programs are running, each
// applies its changes over those of the block before. If none is, only the affiliation button is
// touched.
void TfRRHHCAOP::AplicarPrograma()
{
    m_nominas = EsProgramaEnEjecucion(QStringLiteral("PELTORN.EXE"));
    m_recursosHumanos = EsProgramaEnEjecucion(QStringLiteral("MORDELY.EXE"));
    m_presencia = EsProgramaEnEjecucion(QStringLiteral("HUSKAVE.EXE"));
    m_personal = EsProgramaEnEjecucion(QStringLiteral("SANDOVIR.EXE"));
    const QList<TSpeedButton *> marcas = {pb_Trabajados, pb_Laborables, pb_Festivos, pb_Vacaciones, pb_Puente, pb_Permiso};
    const auto marcasActivas = [&marcas](bool activas) {
        for (TSpeedButton *b : marcas) b->setEnabled(activas);
    };
    // Hides every grid column whose field name contains "Color", with that capital letter.
    const auto ocultarColumnasColor = [this] {
        for (int i = 0; i < DBGrid1->Columns().Count(); ++i)
            if (DBGrid1->Columns()[i]->FieldName().contains(QLatin1String("Color"))) DBGrid1->Columns()[i]->SetVisible(false);
    };
    // Preselects the first schedule, so that a click on a day has one to store. With the table
    // closed or empty the selection stays as it was.
    const auto horarioPrimero = [this] {
        if (!Horario->Active()) return;
        Horario->First();
        if (!Horario->IsEmpty()) EditNumeroHorario->SetKeyValue(Horario->FieldByName(QStringLiteral("Numero"))->AsInteger());
    };
    // Hides the situation and gives its line to the schedule label. Used by two of the hosts; each
    // sets its own buttons and label text around it.
    const auto comoRecursosHumanos = [&] {
        LabelSituacion->setVisible(false);
        EditSituacion->setVisible(false);
        LabelHorario->move(LabelHorario->x(), LabelSituacion->y());
        EditNumeroHorario->setVisible(true);
        pbTGSS_FicheroAFI->setVisible(false);
        horarioPrimero();
    };
    // The design layout: the affiliation button hidden.
    pbTGSS_FicheroAFI->setVisible(false);
    if (m_nominas) {
        marcasActivas(true);
        pbGenerar_Calendario->setVisible(true);
        LabelHorario->setVisible(false);
        EditSituacion->setVisible(true);
        EditNumeroHorario->setVisible(false);
        pbTGSS_FicheroAFI->setVisible(true);
        ocultarColumnasColor();
    }
    if (m_recursosHumanos) {
        marcasActivas(true);
        pbGenerar_Calendario->setVisible(false);
        LabelHorario->setText(TModuloDatos::GetMsgIdioma(QStringLiteral("Horario:")));
        comoRecursosHumanos();
        ocultarColumnasColor();
    }
    if (m_presencia) {
        // In this host the marks can't be changed and the calendar button stays in view but
        // disabled, in contrast to the block above, which hides it.
        marcasActivas(false);
        pbGenerar_Calendario->setEnabled(false);
        LabelSituacion->setVisible(false);
        LabelHorario->setText(TModuloDatos::GetMsgIdioma(QStringLiteral("Horario:")));
        comoRecursosHumanos();
    }
    if (m_personal) {
        marcasActivas(true);
        pbTGSS_FicheroAFI->setVisible(true);
        pbGenerar_Calendario->setVisible(true);
        // Equal minimum and maximum fix the panel at 66 pixels, which makes room for a second line
        // at 36, where the schedule goes while the situation keeps its own place.
        P1->setMinimumHeight(66);
        P1->setMaximumHeight(66);
        LabelSituacion->setVisible(true);
        EditSituacion->setVisible(true);
        // Both horizontal positions derive from the situation controls. With the situation box at
        // x = 500 and 150 wide, the schedule box starts at 500 - 150 - 4 = 346.
        LabelHorario->move(LabelSituacion->x() - LabelHorario->width() - EditSituacion->width(), 36);
        EditNumeroHorario->setGeometry(EditSituacion->x() - EditSituacion->width() - 4, 36, EditSituacion->width(),
                                       EditNumeroHorario->height());
        LabelHorario->setVisible(true);
        EditNumeroHorario->setVisible(true);
        horarioPrimero();
        ocultarColumnasColor();
    }
}

void TfRRHHCAOP::MostrarEjercicioYMes()
{
    EditEjercicio->setText(QString::number(AnoCalendario));
    EditMes->setText(TModuloDatos::GetMsgIdioma(ObtenerNombreMes(MesCalendario)));
}

// The down arrow moves forward in time and the up arrow backward; month and operator follow the
// same rule. The year stops at 9999, and the month is then simply shown again.
void TfRRHHCAOP::SpinEjercicioDownClick(QObject *)
{
    if (AnoCalendario < 9999) ++AnoCalendario;
    EditEjercicio->setText(QString::number(AnoCalendario));
    MostrarMesCalendario(EncodeDate(AnoCalendario, MesCalendario, 1));
}

void TfRRHHCAOP::SpinEjercicioUpClick(QObject *)
{
    if (AnoCalendario > 1) --AnoCalendario;
    EditEjercicio->setText(QString::number(AnoCalendario));
    MostrarMesCalendario(EncodeDate(AnoCalendario, MesCalendario, 1));
}

void TfRRHHCAOP::SpinMesDownClick(QObject *)
{
    // December passes to January of the next year. In December 9999 neither branch applies, so the
    // date stays where it is instead of leaving the valid range.
    if (MesCalendario < 12) {
        ++MesCalendario;
    } else if (AnoCalendario < 9999) {
        MesCalendario = 1;
        ++AnoCalendario;
    }
    MostrarEjercicioYMes();
    MostrarMesCalendario(EncodeDate(AnoCalendario, MesCalendario, 1));
}

void TfRRHHCAOP::SpinMesUpClick(QObject *)
{
    // The mirror case: January goes back to December of the year before, and January of year 1
    // stays put.
    if (MesCalendario > 1) {
        --MesCalendario;
    } else if (AnoCalendario > 1) {
        MesCalendario = 12;
        --AnoCalendario;
    }
    MostrarEjercicioYMes();
    MostrarMesCalendario(EncodeDate(AnoCalendario, MesCalendario, 1));
}

// Steps through the codes one by one up to 9999 without checking that an operator has the new
// code.
void TfRRHHCAOP::SpinOperarioDownClick(QObject *)
{
    if (CodigoOperario < 9999) ++CodigoOperario;
    EditOperario->setText(QString::number(CodigoOperario));
    MostrarMesCalendario(EncodeDate(AnoCalendario, MesCalendario, 1));
}

void TfRRHHCAOP::SpinOperarioUpClick(QObject *)
{
    if (CodigoOperario > 1) --CodigoOperario;
    EditOperario->setText(QString::number(CodigoOperario));
    MostrarMesCalendario(EncodeDate(AnoCalendario, MesCalendario, 1));
}

// Makes the three marks exclusive while still letting all of them be off: releasing a button
// returns early and changes nothing else. Pressing pb_Puente with pb_Vacaciones down raises the
// latter.
void TfRRHHCAOP::pbMarcasClick(QObject *Sender)
{
    auto *pulsado = qobject_cast<TSpeedButton *>(Sender);
    if (!pulsado || !pulsado->isChecked()) return;
    for (TSpeedButton *b : {pb_Vacaciones, pb_Puente, pb_Permiso})
        if (b != pulsado) b->setChecked(false);
    // Marks the day as a working one, so SGridSelectCell will store EsDiaFestivo as "NO" beside
    // the chosen mark. pb_Trabajados is left as the user had it.
    pb_Laborables->setChecked(true);
    pb_Festivos->setChecked(false);
}

// Writes the clicked day to the operator's calendar, but only in edit mode. Row 0 holds the day
// names and a cell whose date is 0 belongs to no day, so both are ignored. Which fields are
// written depends on the host flags set by AplicarPrograma.
void TfRRHHCAOP::SGridSelectCell(int ACol, int ARow)
{
    if (!pbEditar->isChecked() || ARow < 1 || ARow > 6) return;
    const TDateTime fecha = FechaCelda(ACol, ARow);
    if (fecha == 0 || !Calendario->Active()) return;
    const auto campo = [this](const char *nombre) { return Calendario->FieldByName(QString::fromLatin1(nombre)); };
    // Looks for operator and date together: an existing day is edited and a new one appended, so
    // clicking the same day twice doesn't add a second record.
    if (Calendario->FindKey({Variant(CodigoOperario), Variant::fromDateTime(fecha)})) {
        Calendario->Edit();
    } else {
        Calendario->Append();
        campo("CodigoOperario")->SetAsInteger(CodigoOperario);
        campo("Fecha")->SetAsDateTime(fecha);
    }
    if (m_nominas || m_personal || m_recursosHumanos) {
        if (m_recursosHumanos || m_personal) {
            const QVariant horario = EditNumeroHorario->KeyValue();
            if (horario.isValid()) campo("NumeroHorario")->SetAsInteger(horario.toInt());
        }
        // If the record still has no schedule, the one of the company calendar for that date is
        // used. A schedule chosen in the combo or stored earlier is therefore kept.
        if ((m_nominas || m_personal) && campo("NumeroHorario")->IsNull() && CalendarioEmpresa->Active()
            && CalendarioEmpresa->FindKey({Variant(CodigoCalendario), Variant::fromDateTime(fecha)}))
            campo("NumeroHorario")->SetAsInteger(CalendarioEmpresa->FieldByName(QStringLiteral("NumeroHorario"))->AsInteger());
        const QString si = QStringLiteral("SI"), no = QStringLiteral("NO");
        // All marks are first set to "NO", so those left from an earlier click don't survive; the
        // pressed buttons then set theirs to "SI".
        for (const char *c : {"EsDiaTrabajado", "EsDiaFestivo", "EsDiaVacaciones", "EsDiaPuente", "EsDiaPermiso"})
            campo(c)->SetAsString(no);
        if (pb_Trabajados->isChecked()) campo("EsDiaTrabajado")->SetAsString(si);
        // pb_Laborables wins over pb_Festivos. With neither pressed the field is left blank, which
        // is different from "NO".
        campo("EsDiaFestivo")->SetAsString(pb_Laborables->isChecked() ? no : pb_Festivos->isChecked() ? si : QString());
        if (pb_Vacaciones->isChecked()) campo("EsDiaVacaciones")->SetAsString(si);
        if (pb_Puente->isChecked()) campo("EsDiaPuente")->SetAsString(si);
        if (pb_Permiso->isChecked()) campo("EsDiaPermiso")->SetAsString(si);
    }
    if (m_nominas || m_personal) campo("Situacion")->SetAsString(EditSituacion->Text());
    if (m_presencia) {
        // This host doesn't write the marks, so they are the ones already stored in the record. A
        // new record has none and counts as a day that can take a schedule.
        const bool libre = campo("EsDiaVacaciones")->AsString() == QLatin1String("SI")
                           || campo("EsDiaPuente")->AsString() == QLatin1String("SI")
                           || campo("EsDiaFestivo")->AsString() == QLatin1String("SI");
        if (!libre) {
            // The number comes from the current record of Horario, or is 0 when the table is
            // closed or empty.
            campo("NumeroHorario")->SetAsInteger(Horario->Active() && !Horario->IsEmpty()
                                                     ? Horario->FieldByName(QStringLiteral("Numero"))->AsInteger()
                                                     : 0);
        } else {
            // The day is still saved, with schedule 0; the message only explains why none was
            // assigned.
            campo("NumeroHorario")->SetAsInteger(0);
            MensajeSegunSilencio(QStringLiteral("¡ No se puede asignar horario por ser dia festivo, puente o vacaciones !"));
        }
    }
    try {
        Calendario->Post();
    } catch (const std::exception &) {
        MensajeSegunSilencio(QStringLiteral("¡ Calendario no actualizado !"));
        // Leaves without reading the month again, so the grid keeps showing the days as last
        // loaded.
        return;
    }
    // The month is reloaded before repainting, so that the grid shows the day just stored.
    LeerDiasMes();
    SGrid->viewport()->update();
}

void TfRRHHCAOP::pbTGSS_FicheroAFIClick(QObject *)
{
    if (CodigoOperario == 0) {
        MensajeSegunSilencio(QStringLiteral("¡No existe el operario!"));
        return;
    }
    const TDateTime primero = EncodeDate(AnoCalendario, MesCalendario, 1);
    // The limits are handed over in these variables, so they must be set before the form is
    // opened. They cover the month on screen, from its first day to its last, and a single
    // operator, given as both ends of the range.
    FechaDesdeAFI = primero;
    FechaHastaAFI = ObtenerFinDeMes(primero);
    OperarioDesdeAFI = OperarioHastaAFI = CodigoOperario;
    AbrirFormularioAFI(QCoreApplication::instance());
}

void TfRRHHCAOP::pbSalirClick(QObject *)
{
    Close();
}
