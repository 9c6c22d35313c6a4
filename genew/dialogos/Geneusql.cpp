// TfGENEUSQL: making the tool, opening a saved statement (with the interface-language step)
// and the variables panel built for it.
#include "genew/dialogos/Geneusql.h"

#include "ui_Geneusql.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMQuery.h"
#include "genew/dialogos/GestionExcepcionesDialogo.h"
#include "genew/dialogos/ResultadoSQL.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicAspecto.h"
#include "genew/rutinas/GenerutiCaracteres.h"
#include "genew/rutinas/GenerutiComponentes.h"
#include "genew/rutinas/GenerutiFiltrosSQL.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/DataSetProvider.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Label.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/Panel.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/StatusBar.h"

#include <QApplication>
#include <QLayout>

TfGENEUSQL *fGENEUSQL = nullptr;

namespace {

// The caption name of a variable token: without its marks and line breaks.
QString GeneusqlNombreVariable(const QString &Variable)
{
    // The result is both the caption's source and the box's object name. A repeat keeps its
    // suffix, "#Importe_2" giving "Importe_2", so its name differs from the first one's.
    QString nombre = Variable;
    for (QChar c : {u'$', u'#', u'&', u'\r', u'\n'}) nombre.remove(c);
    return nombre;
}

} // namespace

TfGENEUSQL::TfGENEUSQL(QObject *Owner) : TForm(Owner, TFormStyle::fsMDIChild), ui(new Ui::TfGENEUSQL)
{
    ui->setupUi(this);
    PanelParametros = ui->PanelParametros;
    PanelParametrosInterno = ui->PanelParametrosInterno;
    LBPanelParametros = ui->LBPanelParametros;
    Separador = ui->Separador;
    PanelGrid = ui->PanelGrid;
    PanelBotones = ui->PanelBotones;
    DBGrid1 = ui->DBGrid1;
    StatusBar1 = ui->StatusBar1;
    pbAplicar = ui->pbAplicar;
    pbEditar = ui->pbEditar;
    pbEjecutar = ui->pbEjecutar;
    pbImprimir = ui->pbImprimir;
    pbImprimir2_Apaisado = ui->pbImprimir2_Apaisado;
    pbExportar = ui->pbExportar;
    pbImportar = ui->pbImportar;
    pbExcel_Exportar = ui->pbExcel_Exportar;
    pbGuardar_Cambios = ui->pbGuardar_Cambios;
    pbFont = ui->pbFont;
    pbSalir = ui->pbSalir;

    QryConsultasSQL = new TKRMQuery(this);
    QryConsultasSQL->setObjectName(QStringLiteral("QryConsultasSQL"));
    DataSetProvider1 = new TDataSetProvider(this);
    DataSetProvider1->SetName(QStringLiteral("DataSetProvider1"));
    // The query feeds the provider, the provider feeds the client data set by name, and the data
    // source shows the latter in the grid. The name set on the provider and the one the client
    // data set asks for must stay equal.
    DataSetProvider1->SetDataSet(QryConsultasSQL);
    ClientDataSet1 = new TClientDataSet(this);
    ClientDataSet1->setObjectName(QStringLiteral("ClientDataSet1"));
    ClientDataSet1->SetProviderName(QStringLiteral("DataSetProvider1"));
    ClientDataSet1->SetReadOnly(true);
    DataSource1 = new TKRMDataSource(this);
    DataSource1->setObjectName(QStringLiteral("DataSource1"));
    DataSource1->SetDataSet(ClientDataSet1);
    DBGrid1->SetReadOnly(true);
    DBGrid1->SetDataSource(DataSource1);
    DBGrid1->OnDrawColumnCell = [this](QObject *, const QRect &r, int, TColumn *c, TGridDrawState) {
        DibujarCeldaMemoSQL(DBGrid1, r, c);
    };

    PopUpGrid = new TPopupMenu(this);
    PopUpGrid->setObjectName(QStringLiteral("PopUpGrid"));
    // Makes a menu entry whose click runs a method of the form inside ConGestionExcepciones. The
    // method pointer is captured by value because the entry outlives this constructor. The sender
    // is passed on, as the three value filters share one handler and nothing else in the call
    // tells them apart.
    const auto item = [this](const char *nombre, const QString &titulo, void (TfGENEUSQL::*clic)(QObject *)) {
        return PopUpGrid->AddItem(this, QString::fromLatin1(nombre), titulo,
                                  [this, clic](QObject *s) { ConGestionExcepciones(s, [&] { (this->*clic)(s); }); });
    };
    FiltrarRegistrosporValorIgualA = item("FiltrarRegistrosporValorIgualA", QStringLiteral("Filtrar Registros por Valor &Igual a..."),
                                          &TfGENEUSQL::FiltrarRegistrosporValorClick);
    FiltrarRegistrosporValorDesde = item("FiltrarRegistrosporValorDesde", QStringLiteral("Filtrar Registros por Valor &Desde..."),
                                         &TfGENEUSQL::FiltrarRegistrosporValorClick);
    FiltrarRegistrosporValorHasta = item("FiltrarRegistrosporValorHasta", QStringLiteral("Filtrar Registros por Valor &Hasta..."),
                                         &TfGENEUSQL::FiltrarRegistrosporValorClick);
    CancelarFiltros1 = item("CancelarFiltros1", QStringLiteral("&Cancelar Filtros"), &TfGENEUSQL::CancelarFiltros1Click);
    DBGrid1->SetPopupMenu(PopUpGrid);

    // From here on eventFilter receives the panel's events; it uses both panels, so they must have
    // been taken from ui before.
    PanelParametros->installEventFilter(this);
    // The tool bar shows the buttons' pictures; their hints say what they do.
    for (TSpeedButton *b : PanelBotones->findChildren<TSpeedButton *>()) b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    pbEditar->setCheckable(true);
    // Wraps a button's click in ConGestionExcepciones and hands the sender to the handler. That
    // matters for pbAplicar and pbEjecutar, which share pbEjecutarClick, and for the two print
    // buttons, which share pbImprimirClick.
    const auto enlazar = [](TSpeedButton *b, auto clic) {
        b->OnClick = [b, clic](QObject *s) { ConGestionExcepciones(b, [&] { clic(s); }); };
    };
    enlazar(pbAplicar, [this](QObject *s) { pbEjecutarClick(s); });
    enlazar(pbEjecutar, [this](QObject *s) { pbEjecutarClick(s); });
    enlazar(pbEditar, [this](QObject *s) { pbEditarClick(s); });
    enlazar(pbGuardar_Cambios, [this](QObject *s) { pbGuardar_CambiosClick(s); });
    enlazar(pbFont, [this](QObject *s) { pbFontClick(s); });
    enlazar(pbExportar, [this](QObject *s) { pbExportarClick(s); });
    enlazar(pbImportar, [this](QObject *s) { pbImportarClick(s); });
    enlazar(pbExcel_Exportar, [this](QObject *s) { pbExcel_ExportarClick(s); });
    enlazar(pbImprimir, [this](QObject *s) { pbImprimirClick(s); });
    enlazar(pbImprimir2_Apaisado, [this](QObject *s) { pbImprimirClick(s); });
    enlazar(pbSalir, [this](QObject *s) { pbSalirClick(s); });
    for (TSpeedButton *b : {pbExportar, pbImportar, pbExcel_Exportar, pbGuardar_Cambios, pbImprimir, pbImprimir2_Apaisado})
        b->setEnabled(false);

    SetKeyPreview(true);
    OnCreate = [this](QObject *s) { FormCreate(s); };
    OnShow = [this](QObject *s) { FormShow(s); };
    OnActivate = [this](QObject *) { update(); };
    OnClose = [this](QObject *s, TCloseAction &a) { FormClose(s, a); };
    OnKeyDown = [this](QObject *s, int &k, Qt::KeyboardModifiers m) { FormKeyDown(s, k, m); };
    OnKeyPress = [this](QObject *s, QChar &k) { FormKeyPress(s, k); };
    // Last on purpose: FormCreate hides panels and changes the window's state, so the widgets and
    // handlers above have to be ready.
    Create();
}

TfGENEUSQL::~TfGENEUSQL()
{
    // FormClose asks for the form to be freed, so the global pointer is cleared here, unless it
    // already refers to another instance.
    if (fGENEUSQL == this) fGENEUSQL = nullptr;
    delete ui;
}

bool TfGENEUSQL::eventFilter(QObject *Watched, QEvent *Event)
{
    // The values' panel stays centred across the form's width.
    if (Watched == PanelParametros && Event->type() == QEvent::Resize)
        PanelParametrosInterno->move((PanelParametros->width() - PanelParametrosInterno->width()) / 2, PanelParametrosInterno->y());
    // The event is only observed: it goes on to the base class, so the panel still handles its own
    // resize.
    return TForm::eventFilter(Watched, Event);
}

int TfGENEUSQL::Escala(int Valor) const
{
    return fGENEINIC ? fGENEINIC->ScaleValue(Valor) : Valor;
}

void TfGENEUSQL::FormCreate(QObject *)
{
    if (fGENEINIC) {
        fGENEINIC->AbrirTablasForm(this);
        fGENEINIC->SetFormDimensionStd(this, QString());
    }
    // The values' panel and the separator stay hidden unless the statement has variables;
    // EjecutarConsultaInteractiva shows them.
    PanelParametros->hide();
    Separador->hide();
    EsPrimeraConsulta = true;
    // The form starts minimized, and EjecutarConsultaInteractiva takes the flag off once the panel
    // is built and the form has its size.
    setWindowState(windowState() | Qt::WindowMinimized);
}

void TfGENEUSQL::FormShow(QObject *)
{
    if (fGENEINIC) fGENEINIC->SetInternacionalizacion(this, QString());
}

void TfGENEUSQL::FormClose(QObject *, TCloseAction &Action)
{
    // The boxes are children of the inner panel, and deleting them here also removes them from it,
    // so they are not freed twice.
    qDeleteAll(lbParametros);
    qDeleteAll(edParametros);
    lbParametros.clear();
    edParametros.clear();
    Action = TCloseAction::caFree;
}

void TfGENEUSQL::FormKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift)
{
    if (fGENEINIC) fGENEINIC->FormKeyDownStandard(Sender, Key, Shift);
}

void TfGENEUSQL::FormKeyPress(QObject *Sender, QChar &Key)
{
    if (fGENEINIC) fGENEINIC->FormKeyPressStandard(Sender, Key);
}

// Tells statements that return rows from those that only carry out a process. Case and leading
// blanks or line breaks do not matter, so a "select" after an empty line counts as a query; an
// empty text does not.
bool TfGENEUSQL::EsConsulta(const QString &Sentencia)
{
    QString texto = Sentencia;
    texto.replace(u'\r', u' ');
    texto.replace(u'\n', u' ');
    texto = texto.trimmed().toUpper();
    return texto.startsWith(QLatin1String("SELECT")) || texto.startsWith(QLatin1String("WITH"));
}

void TfGENEUSQL::EjecutarConsultaSQL(const QString &Descripcion)
{
    // 1.
    SetCaption(Descripcion);
    // The caption keeps the text as received; only this copy is turned into the key used for the
    // lookups.
    QString descripcion = Descripcion;
    // 2. A translated caption goes back to its key text.
    if (!ParametroIdioma.isEmpty()) descripcion = DescripcionFiltroTraducida(QStringLiteral("SQL"), descripcion);
    // 3, 4.
    SentenciaSQL = CampoFiltroGuardado(QStringLiteral("SQL"), QStringLiteral("Filtro"), descripcion);
    // With no stored statement nothing is run, and the form is not closed here.
    if (SentenciaSQL.isEmpty()) return;
    Instrucciones = CampoFiltroGuardado(QStringLiteral("SQL"), QStringLiteral("Instrucciones"), descripcion);
    // 5.
    EsConsultaInteractiva = !VariablesSentenciaSQL(SentenciaSQL).isEmpty();
    // A statement with variables is not run yet: the panel is prepared and the run waits for
    // pbAplicar or pbEjecutar.
    if (EsConsultaInteractiva) {
        EjecutarConsultaInteractiva(SentenciaSQL, Instrucciones);
        return;
    }
    QString salida;
    EjecutarConsulta(SentenciaSQL, Instrucciones, salida);
    // The window stays open only for a query that left no text in salida. Any other statement has
    // no rows to show, so the form closes after running it.
    if (!salida.isEmpty() || !EsConsulta(SentenciaSQL)) Close();
}

void TfGENEUSQL::EjecutarConsultaInteractiva(const QString &Sentencia, const QString &)
{
    // A second call starts from empty lists; otherwise the old boxes would stay on the panel and
    // shift the positions of the new ones.
    qDeleteAll(lbParametros);
    qDeleteAll(edParametros);
    lbParametros.clear();
    edParametros.clear();
    // 1, 2.
    const QStringList variables = VariablesSentenciaSQL(Sentencia);
    // Repeats have hidden boxes, so only first occurrences count for the panel's size.
    int distintas = 0;
    for (const QString &v : variables)
        if (!v.contains(u'_')) ++distintas;
    // 3.
    PanelParametrosInterno->setFrameShape(QFrame::NoFrame);
    // Boxes go two to a row, the right one ending at 249 + 104 + 140 = 493. An even count ends on
    // the right, so 573 leaves 80 for pbAplicar beside it. An odd count ends on the left, where
    // the button fits within 494. A single box ends at 245 and 325 again leaves 80.
    const int ancho = distintas == 1 ? 325 : (distintas % 2 ? 494 : 573);
    // Half the count rounded up gives the rows: 3 or 4 variables need two, 24 * 2 + 2 = 50.
    const int alto = 24 * ((distintas + 1) / 2) + 2;
    // resize never goes below a widget's minimum size, so the minimum is lifted first to let the
    // panel shrink.
    PanelParametrosInterno->setMinimumSize(0, 0);
    PanelParametrosInterno->resize(Escala(ancho), alto);
    PanelParametros->setFixedHeight(alto + Escala(30));
    // 4.
    int r = -1;
    TEdit *ultima = nullptr;
    for (int q = 0; q < variables.size(); ++q) {
        const QString &variable = variables[q];
        const bool repetida = variable.contains(u'_');
        // r numbers the visible boxes from 0. A repeat leaves it alone and its hidden box falls on
        // the current cell, so no gap appears.
        if (!repetida) ++r;
        // Keeps the cell valid if the list began with a repeat, when r would still be -1.
        const int fila = qMax(r, 0);
        const QString nombre = GeneusqlNombreVariable(variable);
        auto *etiqueta = new TLabel(PanelParametrosInterno);
        etiqueta->SetCaption(SepararPalabras(nombre));
        QPalette paleta = etiqueta->palette();
        paleta.setColor(QPalette::WindowText, QColorDeColor(fGENEINIC ? fGENEINIC->GetBetterColor(0x800000) : 0x800000));
        etiqueta->setPalette(paleta);
        // Even cells go to the left column and odd ones to the right: cell 3 is at x 249 and, with
        // 3 / 2 = 1, at y 1 + 24 + 4 = 29, before scaling.
        const int izquierda = Escala(fila % 2 ? 249 : 1);
        const int arriba = Escala(1 + 24 * (fila / 2) + 4);
        etiqueta->setGeometry(izquierda, arriba, Escala(100), Escala(13));
        auto *caja = new TEdit(PanelParametrosInterno);
        caja->setObjectName(nombre);
        // Starting 4 above the label centres a box 21 high on a label 13 high.
        caja->setGeometry(izquierda + Escala(104), arriba - Escala(4), Escala(140), Escala(21));
        // A repeat takes the default of its first occurrence: "#Importe_2" is looked up as
        // "#Importe".
        QString valor = ValorPorDefectoVariableSQL(Sentencia, repetida ? variable.left(variable.indexOf(u'_')) : variable);
        if (valor == QLatin1String("DiaActual")) valor = DateToStr(Date());
        // Numbers and dates without a default start with a value of their type; other variables
        // start empty.
        if (valor.isEmpty()) {
            if (variable.startsWith(u'#')) valor = QStringLiteral("0");
            else if (variable.startsWith(u'&')) valor = QStringLiteral("1/1/1900");
        }
        caja->SetText(valor);
        // The repeat's box is hidden but still goes into the lists, which keeps box i matched to
        // variable i.
        if (repetida) {
            etiqueta->hide();
            caja->hide();
            caja->setFocusPolicy(Qt::NoFocus);
        } else {
            etiqueta->show();
            caja->show();
            ultima = caja;
        }
        lbParametros << etiqueta;
        edParametros << caja;
    }
    // pbAplicar goes right after the last visible box, at least as wide as its size hint. The
    // position is the box's own within its panel, so the button must share that parent. With no
    // visible box it keeps its place.
    if (ultima)
        pbAplicar->setGeometry(ultima->x() + ultima->width() + Escala(4), ultima->y(),
                               qMax(pbAplicar->width(), pbAplicar->sizeHint().width()), ultima->height());
    // Widgets created later lie above earlier siblings, so the button is brought back over the new
    // boxes.
    pbAplicar->raise();
    // 5.
    PanelParametros->show();
    Separador->show();
    // Applies the new panel height at once, so that the centring works with final sizes.
    if (layout()) layout()->activate();
    PosicionarPanel(PanelParametrosInterno, QStringLiteral("Centro"));
    // Places the inner panel 8 pixels below the centre. The event filter later recomputes only x,
    // so this offset survives a resize.
    PanelParametrosInterno->move(PanelParametrosInterno->x(), PanelParametrosInterno->y() + 8);
    if (EsConsulta(Sentencia)) {
        LBPanelParametros->SetCaption(QStringLiteral("Introduzca los valores para la consulta"));
    } else {
        LBPanelParametros->SetCaption(QStringLiteral("Introduzca los datos para realizar el proceso"));
        // A statement that is not a query fills no grid, so the font and edit buttons are turned
        // off and the grid is hidden.
        pbFont->setEnabled(false);
        pbEditar->setEnabled(false);
        // The height to give back is measured while both are still shown. The form then shrinks by
        // it, but never below what the values' panel and the status bar need.
        const int menos = PanelGrid->height() + Separador->height();
        PanelGrid->hide();
        Separador->hide();
        resize(width(), qMax(height() - menos, PanelParametros->height() + StatusBar1->height()));
    }
    // 6.
    PosicionarPanel(this, QStringLiteral("Centro"));
    // Removes the minimized flag set in FormCreate and leaves the other state flags as they are.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    // Focus goes to the first box that is not a repeat. isVisibleTo(this) looks only at hiding
    // inside the form, so it also works while the form itself is not yet on screen.
    for (TEdit *e : std::as_const(edParametros))
        if (e->isVisibleTo(this)) {
            e->setFocus();
            break;
        }
}
