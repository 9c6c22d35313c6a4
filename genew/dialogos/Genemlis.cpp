#include "genew/dialogos/Genemlis.h"

#include <algorithm>

#include "ui_Genemlis.h"

#include "genew/dialogos/Genedeta.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicServiciosModulo.h"
#include "genew/nucleo/GeneinicDefiniciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/Generuti.h"
#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMTable.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/NumericFields.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/PopupMenu.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

TFormatoVentanaLista FormatoVentanaLista;

namespace {

const QString kLinea = QStringLiteral("GENEMLISLinea");
const QString kEstiloLinea = QStringLiteral("EstiloLinea");
const QString kValorDesde = QStringLiteral("ValorDesde");
const QString kValorHasta = QStringLiteral("ValorHasta");

bool EsCampoRealLista(const TField *f)
{
    const TFieldType t = f->DataType();
    return t == TFieldType::ftFloat || t == TFieldType::ftBCD || t == TFieldType::ftFMTBcd
        || t == TFieldType::ftCurrency;
}

bool EsCampoMemoLista(const TField *f)
{
    const TFieldType t = f->DataType();
    return t == TFieldType::ftMemo || t == TFieldType::ftWideMemo || t == TFieldType::ftFmtMemo;
}

// A colour of the system's integers (red in the low byte) as a Qt colour.
QColor ColorDeEntero(int color)
{
    const int rgb = generuti::ResolverColor(color);
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

// A colour of the row look, adjusted to the active look when the kernel offers it.
QColor ColorDeEstilo(const QString &nombre)
{
    int color = ObtenerColor(nombre);
    if (fGENEINIC) color = fGENEINIC->GetBetterColor(color);
    return ColorDeEntero(color);
}

// A number written for an expression: plain digits with "." as the decimal point.
QString NumeroParaExpresion(double valor)
{
    return QString::number(valor, 'g', 15);
}

} // namespace

TfGENEMLIS::TfGENEMLIS(QObject *Owner) : TForm(Owner), ui(new Ui::TfGENEMLIS)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("fGENEMLIS"));
    DBGrid1 = ui->DBGrid1;
    PanelTotales = ui->PanelTotales;
    LBTextoTotales = ui->LBTextoTotales;
    LBTotales = ui->LBTotales;
    PanelBotones = ui->PanelBotones;
    pbAceptar = ui->pbAceptar;
    pbRestablecer = ui->pbRestablecer;
    pbCancelar = ui->pbCancelar;
    pbCancelar->setShortcut(QKeySequence(Qt::Key_Escape));

    Temporal = new TKRMTable(this);
    Temporal->setObjectName(QStringLiteral("Temporal"));
    DataSource1 = new TKRMDataSource(this);
    DataSource1->setObjectName(QStringLiteral("DataSource1"));
    DataSource1->SetDataSet(Temporal);

    PopupMenu1 = new TPopupMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    const auto item = [this](const char *nombre, const QString &titulo, void (TfGENEMLIS::*clic)(QObject *)) {
        std::function<void(QObject *)> alPulsar;
        if (clic) alPulsar = [this, clic](QObject *s) { (this->*clic)(s); };
        return PopupMenu1->AddItem(this, QString::fromLatin1(nombre), titulo, std::move(alPulsar));
    };
    FiltrarRegistrosporValorIgualA = item("FiltrarRegistrosporValorIgualA", QStringLiteral("Filtrar Registros por Valor &Igual a..."),
                                          &TfGENEMLIS::FiltrarRegistrosporValorClick);
    FiltrarRegistrosporValorDesde = item("FiltrarRegistrosporValorDesde", QStringLiteral("Filtrar Registros por Valor &Desde..."),
                                         &TfGENEMLIS::FiltrarRegistrosporValorClick);
    FiltrarRegistrosporValorHasta = item("FiltrarRegistrosporValorHasta", QStringLiteral("Filtrar Registros por Valor &Hasta..."),
                                         &TfGENEMLIS::FiltrarRegistrosporValorClick);
    FiltrarRegistrosporValoresDesdeHasta =
        item("FiltrarRegistrosporValoresDesdeHasta", QStringLiteral("&Filtrar Registros por Valores Desde-Hasta..."),
             &TfGENEMLIS::FiltrarRegistrosporValoresDesdeHastaClick);
    CancelarFiltros = item("CancelarFiltros", QStringLiteral("&Cancelar Filtros"), &TfGENEMLIS::CancelarFiltrosClick);
    item(nullptr, QStringLiteral("-"), nullptr);
    VerDetalle1 = item("VerDetalle1", QStringLiteral("&Ver Detalle"), &TfGENEMLIS::VerDetalle1Click);
    item(nullptr, QStringLiteral("-"), nullptr);
    ListadoProgramable1 = item("ListadoProgramable1", QStringLiteral("Listado Programable..."),
                               &TfGENEMLIS::ListadoProgramable1Click);

    // The grid: editing, titles, indicator, column resizing, lines, tabs, cancel on exit.
    DBGrid1->SetOptions(TDBGridOption::dgEditing | TDBGridOption::dgTitles | TDBGridOption::dgIndicator
                        | TDBGridOption::dgColumnResize | TDBGridOption::dgColLines | TDBGridOption::dgRowLines
                        | TDBGridOption::dgTabs | TDBGridOption::dgCancelOnExit);
    DBGrid1->SetDataSource(DataSource1);
    DBGrid1->SetPopupMenu(PopupMenu1);
    DBGrid1->OnDblClick = [this](QObject *s) { DBGrid1DblClick(s); };
    DBGrid1->OnColExit = [this](QObject *s) { DBGrid1ColExit(s); };
    DBGrid1->OnExit = [this](QObject *s) { DBGrid1Exit(s); };
    DBGrid1->OnDrawColumnCell = [this](QObject *s, const QRect &r, int c, TColumn *col, TGridDrawState e) {
        DBGrid1DrawColumnCell(s, r, c, col, e);
    };

    Temporal->BeforeInsert = [this](TDataSet *ds) { TemporalBeforeInsert(ds); };
    Temporal->BeforePost = [this](TDataSet *ds) { TemporalBeforePost(ds); };
    Temporal->AfterDelete = [this](TDataSet *ds) { TemporalAfterDelete(ds); };
    Temporal->OnNewRecord = [this](TDataSet *ds) { TemporalNewRecord(ds); };
    Temporal->Loaded();
    DataSource1->Loaded();
    DBGrid1->Loaded();

    connect(pbAceptar, &QPushButton::clicked, this, [this] { SetModalResult(TModalResult::mrOk); });
    connect(pbCancelar, &QPushButton::clicked, this, [this] { SetModalResult(TModalResult::mrCancel); });
    connect(pbRestablecer, &QPushButton::clicked, this, [this] { pbRestablecerClick(pbRestablecer); });

    SetKeyPreview(true);
    OnShow = [this](QObject *s) { FormShow(s); };
    OnResize = [this](QObject *s) { FormResize(s); };
    OnClose = [this](QObject *s, TCloseAction &) { FormClose(s); };
    OnKeyDown = [](QObject *s, int &k, Qt::KeyboardModifiers m) {
        if (fGENEINIC) fGENEINIC->FormKeyDownStandard(s, k, m);
    };
    OnKeyPress = [](QObject *s, QChar &k) {
        if (fGENEINIC) fGENEINIC->FormKeyPressStandard(s, k);
    };
    OnCreate = [this](QObject *s) { FormCreate(s); };
    Create();
}

TfGENEMLIS::~TfGENEMLIS()
{
    OnShow = nullptr;
    OnResize = nullptr;
    OnClose = nullptr;
    delete ui;
}

bool TfGENEMLIS::ModoRango() const
{
    return TipoInterfaz == QLatin1String("SeleccionDesdeHasta");
}

// ---------------------------------------------------------------- creation, showing, closing

void TfGENEMLIS::FormCreate(QObject *)
{
    const TFormatoVentanaLista f = FormatoVentanaLista;
    if (f.Left != 0 || f.Top != 0) {
        SetBounds(f.Left, f.Top, Width(), Height());
    } else {
        QWidget *principal = generuti::FormularioPrincipal();
        const QRect zona = principal ? principal->geometry()
                                     : (QApplication::primaryScreen() ? QApplication::primaryScreen()->availableGeometry()
                                                                      : QRect(0, 0, Width(), Height()));
        SetBounds(zona.x() + (zona.width() - Width()) / 2, zona.y() + (zona.height() - Height()) / 2, Width(), Height());
    }
    if (f.Width != 0) SetWidth(f.Width);
    if (f.Height != 0) SetHeight(f.Height);
    DatosOriginales.clear();
    ListaReglasCalculo.clear();
    ListaTablasConexion.clear();
    ListaValoresLimite.clear();
    ListaCampos.clear();
    PermitirInsercion = true;
    PrevFormLeft = Left();
    PrevFormTop = Top();
    PrevFormHeight = Height();
    PrevFormWidth = Width();
    if (fGENEINIC) fGENEINIC->ConfigurarForm(this);
    FormatoVentanaLista = TFormatoVentanaLista{Left(), Top(), Height(), Width()};
}

void TfGENEMLIS::FormShow(QObject *)
{
    if (DBGrid1->ReadOnly())
        DBGrid1->setStyleSheet(QStringLiteral("QTableView { background-color: #F0F0F0; }"));
    if (ModoRango()) {
        PanelTotales->setVisible(false);
        DBGrid1->SetPopupMenu(nullptr);
    } else {
        PanelTotales->setVisible(!CamposTotalizadores.isEmpty());
    }
    AjustarColumnas();
    for (int i = 0; i < DBGrid1->Columns().Count(); ++i) {
        TColumn *columna = DBGrid1->Columns()[i];
        TField *campo = columna->Field();
        if (!campo) continue;
        columna->Title().SetCaption(AbreviarNombre(campo->FieldName(), 1));
        if (EsCampoRealLista(campo) && fGENEINIC)
            if (auto *numerico = dynamic_cast<TNumericField *>(campo))
                numerico->SetDisplayFormat(fGENEINIC->ReasignaPlantilla(campo->FieldName()));
    }
    QString configuracion;
    if (ModuloDatos) {
        try {
            configuracion = ModuloDatos->GetConfiguracionGrid(DBGrid1);
        } catch (const std::exception &) {
        }
    }
    // The rows as shown now, for "Restablecer".
    DatosOriginales.clear();
    if (Temporal->Active()) {
        Temporal->DisableControls();
        try {
            for (Temporal->First(); !Temporal->Eof(); Temporal->Next()) DatosOriginales << TextoFila();
            Temporal->First();
        } catch (const std::exception &) {
        }
        Temporal->EnableControls();
    }
    if (fGENEINIC) fGENEINIC->ConfigurarAspecto(this);
    SetActiveControl(pbAceptar);
    pbAceptar->setFocus();
    CalculaTotales();
    if (ModuloDatos && !configuracion.isEmpty()) {
        try {
            ModuloDatos->SetConfiguracionGrid(DBGrid1, configuracion);
        } catch (const std::exception &) {
        }
    }
    if (fGENEINIC) fGENEINIC->SetInternacionalizacion(this, QString());
}

void TfGENEMLIS::FormResize(QObject *)
{
    const int ancho = pbAceptar->width();
    const int y = pbAceptar->y();
    if (pbRestablecer->isVisibleTo(this)) {
        const int x = (PanelBotones->width() - 3 * ancho - 4) / 2;
        pbAceptar->move(x, y);
        pbRestablecer->move(x + ancho + 2, y);
        pbCancelar->move(x + 2 * (ancho + 2), y);
    } else {
        const int x = (PanelBotones->width() - 2 * ancho - 2) / 2;
        pbAceptar->move(x, y);
        pbCancelar->move(x + ancho + 2, y);
    }
    if (!OpcionNoRedimensionarDBGrid) AjustarColumnas();
}

void TfGENEMLIS::FormClose(QObject *)
{
    const auto guardar = [this](int actual, int &guardado, int previo) {
        if (actual == guardado) guardado = previo;
        else guardado = fGENEINIC ? fGENEINIC->UnscaleValue(actual) : actual;
    };
    guardar(Left(), FormatoVentanaLista.Left, PrevFormLeft);
    guardar(Top(), FormatoVentanaLista.Top, PrevFormTop);
    guardar(Height(), FormatoVentanaLista.Height, PrevFormHeight);
    guardar(Width(), FormatoVentanaLista.Width, PrevFormWidth);
}

void TfGENEMLIS::AjustarColumnas()
{
    if (OpcionNoRedimensionarDBGrid) {
        const QFontMetrics medidas(DBGrid1->font());
        for (int i = 0; i < DBGrid1->Columns().Count(); ++i) {
            TColumn *columna = DBGrid1->Columns()[i];
            if (!columna->Visible() || !columna->Field()) continue;
            columna->SetWidth(medidas.horizontalAdvance(QString(CalcularAnchoCampo(columna->Field()), u'Z')));
        }
        return;
    }
    if (const auto &redimensionar = ServiciosModuloDatos().redimensionarDBGrid) {
        try {
            redimensionar(DBGrid1);
        } catch (const std::exception &) {
        }
    }
}

// The text of every grid column of the current row, in grid order, each followed by "|".
QString TfGENEMLIS::TextoFila() const
{
    QString texto;
    for (int i = 0; i < DBGrid1->Columns().Count(); ++i) {
        const TField *campo = DBGrid1->Columns()[i]->Field();
        texto += (campo ? campo->AsString() : QString()) + u'|';
    }
    return texto;
}

// ---------------------------------------------------------------- the row check

bool TfGENEMLIS::RegistroActualOK()
{
    if (!EnEdicion(Temporal)) return true;
    bool correcto = true;
    const TField *seleccionado = DBGrid1->SelectedField();
    const QString columna = seleccionado ? seleccionado->FieldName() : QString();
    AplicarReglasCalculo(columna);
    if (!ComprobarTablasConexion(columna)) correcto = false;
    if (ModoRango()) {
        if (columna == kValorDesde && Temporal->State() == TDataSetState::dsEdit)
            Temporal->FieldByName(kValorHasta)->SetAsString(Temporal->FieldByName(kValorDesde)->AsString());
        if ((columna == kValorDesde || columna == kValorHasta) && !ComprobarValorRango(columna)) correcto = false;
    }
    return correcto;
}

void TfGENEMLIS::AplicarReglasCalculo(const QString &columna)
{
    if (columna.isEmpty()) return;
    for (const QString &regla : std::as_const(ListaReglasCalculo)) {
        if (ObtenerElemento(0, regla, QStringLiteral(":")) != columna) continue;
        QString resto = ObtenerElemento(1, regla, QStringLiteral(":"));
        resto.replace(QStringLiteral("->"), QStringLiteral(">"));
        const QString destino = ObtenerElemento(0, resto, QStringLiteral(">"));
        QString expresion = ObtenerElemento(1, resto, QStringLiteral(">"));
        TField *campoDestino = Temporal->FindField(destino);
        if (!campoDestino) continue;
        try {
            if (expresion == QLatin1String("Copiar")) {
                campoDestino->SetAsString(Temporal->FieldByName(columna)->AsString());
                continue;
            }
            // The operands: the expression cut at its operators, parentheses removed.
            QString copia = expresion;
            copia.remove(u'(').remove(u')');
            for (const QChar operador : {u'+', u'-', u'*', u'/', u'#'}) copia.replace(operador, u'\n');
            QStringList operandos = copia.split(u'\n');
            // Longer names first, so that a name inside another is not replaced in it.
            std::sort(operandos.begin(), operandos.end(),
                      [](const QString &a, const QString &b) { return a.trimmed().size() > b.trimmed().size(); });
            for (const QString &bruto : std::as_const(operandos)) {
                const QString operando = bruto.trimmed();
                if (operando.isEmpty()) continue;
                QString numero = operando;
                numero.replace(u',', u'.');
                bool esNumero = false;
                // Invariant: a literal of the formula, either decimal mark already turned into the point.
                numero.toDouble(&esNumero);
                if (esNumero) continue;
                const TField *campo = Temporal->FindField(operando);
                double valor = 0;
                try {
                    valor = campo ? campo->AsFloat() : 0;
                } catch (const std::exception &) {
                    valor = 0;
                }
                expresion.replace(operando, NumeroParaExpresion(valor));
            }
            campoDestino->SetAsFloat(EvaluarExpresion(expresion, QString()));
        } catch (const std::exception &) {
            // a value the target does not take is left as it was
        }
    }
}

bool TfGENEMLIS::ComprobarTablasConexion(const QString &columna)
{
    bool correcto = true;
    for (const QString &linea : std::as_const(ListaTablasConexion)) {
        if (columna.isEmpty() || ObtenerElemento(1, linea, QStringLiteral(">")) != columna) continue;
        const QString valor = Temporal->FieldByName(columna)->AsString();
        if (valor.isEmpty() || !ModuloDatos) continue;
        if (!ModuloDatos->ExisteRegistroSinTabla(ObtenerElemento(0, linea, QStringLiteral(">")), valor,
                                                 QStringLiteral("ClaveParcial"))) {
            MensajeSegunSilencio(QStringLiteral("¡No existe el registro!"));
            correcto = false;
        }
    }
    return correcto;
}

// The definition line of the field of the current row (range mode).
QString TfGENEMLIS::DefinicionCampoFila() const
{
    const TField *linea = Temporal->FindField(kLinea);
    const int indice = linea ? linea->AsInteger() - 1 : -1;
    return indice >= 0 && indice < ListaCampos.size() ? ListaCampos.at(indice) : QString();
}

bool TfGENEMLIS::ComprobarValorRango(const QString &columna)
{
    const QString definicion = DefinicionCampoFila();
    const QString nombre = ObtenerElemento(0, definicion, QStringLiteral(","));
    const QString tipo = ObtenerElemento(1, definicion, QStringLiteral(","));
    if (tipo == QLatin1String("ftString")) return true;
    TField *campo = Temporal->FieldByName(columna);
    const QString valor = campo->AsString();
    if (valor.isEmpty()) {
        Temporal->FieldByName(kValorDesde)->SetAsString(QString());
        Temporal->FieldByName(kValorHasta)->SetAsString(QString());
        return true;
    }
    const QString etiqueta = AbreviarNombre(columna, 1) + u' ' + nombre;
    if (tipo == QLatin1String("ftInteger") || tipo.compare(QLatin1String("ftSmallint"), Qt::CaseInsensitive) == 0)
        return ValidarEntero(valor, etiqueta);
    if (tipo == QLatin1String("ftDateTime")) {
        if (nombre.contains(QLatin1String("Hora"))) return ValidarHora(valor, etiqueta);
        if (!ValidarFecha(valor, etiqueta)) return false;
        campo->SetAsString(FormatDateTime(QStringLiteral("ddddd"), ConvertirTextoEnRealSimple(valor)));
        return true;
    }
    if (tipo == QLatin1String("ftFloat") || tipo == QLatin1String("ftBCD")) return ValidarReal(valor, etiqueta);
    return true;
}

void TfGENEMLIS::DBGrid1ColExit(QObject *)
{
    // The grid reports the column change from inside the window system's event handling,
    // where it cannot be refused: the row is checked and calculated here, and a row that
    // fails the check is refused when it is posted.
    RegistroActualOK();
}

void TfGENEMLIS::DBGrid1Exit(QObject *)
{
    if (!EnEdicion(Temporal)) return;
    if (!RegistroActualOK()) return;
    // Called from the window system's focus handling: a post that fails leaves the row in
    // edit for the user to correct.
    try {
        Temporal->Post();
    } catch (const std::exception &) {
    }
}

void TfGENEMLIS::TemporalBeforePost(TDataSet *)
{
    if (!RegistroActualOK()) throw EAbort();
}

void TfGENEMLIS::TemporalBeforeInsert(TDataSet *)
{
    if (!PermitirInsercion) throw EAbort();
    // New rows are numbered by the module's line counter (the table drops what the new-record
    // handler raises, so its absence is told here).
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("ContadorLinea"));
}

void TfGENEMLIS::TemporalNewRecord(TDataSet *)
{
    if (!PermitirInsercion) throw EAbort();
    // The table's only key is the line: the next one after the highest stored.
    if (ModuloDatos) Temporal->FieldByName(kLinea)->SetAsInteger(ModuloDatos->ContadorLinea(Temporal, 1, -1, -1));
}

void TfGENEMLIS::TemporalAfterDelete(TDataSet *)
{
    CalculaTotales();
}

// ---------------------------------------------------------------- double click

QString TfGENEMLIS::ValorTablaConexion(const QString &tabla, const QString &columna, bool busqueda)
{
    if (!fGENEINIC) return QString();
    if (busqueda) {
        if (!fGENEINIC->BuscarRegistro) return QString();
        const Variant elegido = fGENEINIC->BuscarRegistro(tabla, 1, QString());
        if (elegido.isNullOrEmpty()) return QString();
        return elegido.isArray() ? (elegido.items().isEmpty() ? QString() : elegido.items().first().toString())
                                 : elegido.toString();
    }
    // The values stored in the linked table for the column, in order, without repeats.
    if (!definiciones::EsNombreObjetoSQLValido(tabla) || !definiciones::EsNombreObjetoSQLValido(columna)) return QString();
    const QString valores = TModuloDatos::EjecutarSentenciaSQL(
        QStringLiteral("SELECT DISTINCT ") + definiciones::NombreSQL(columna) + QStringLiteral(" FROM ")
            + definiciones::NombreSQL(tabla) + QStringLiteral(" ORDER BY ") + definiciones::NombreSQL(columna),
        QString(), QStringLiteral("Silenciosa"));
    if (valores.startsWith(QLatin1String("Error"))) return QString();
    return fGENEINIC->SeleccionOpciones(QStringLiteral("Titulo=Selección de ") + SepararPalabras(columna)
                                            + QStringLiteral("\r\nModo=Normal"),
                                        valores);
}

void TfGENEMLIS::DBGrid1DblClick(QObject *)
{
    if (DBGrid1->ReadOnly()) {
        SetModalResult(TModalResult::mrOk);
        return;
    }
    try {
        QString columna;
        if (ModoRango()) {
            columna = ObtenerElemento(0, DefinicionCampoFila(), QStringLiteral(","));
        } else if (const TField *f = DBGrid1->SelectedField()) {
            columna = f->FieldName();
        }
        TField *destino = DBGrid1->SelectedField();
        if (columna.isEmpty() || !destino) return;
        for (const QString &linea : std::as_const(ListaTablasConexion)) {
            if (ObtenerElemento(1, linea, QStringLiteral(">")) != columna) continue;
            Temporal->Edit();
            const bool busqueda = ObtenerElemento(2, linea, QStringLiteral(">")) == QLatin1String("?");
            const QString valor = ValorTablaConexion(ObtenerElemento(0, linea, QStringLiteral(">")), columna, busqueda);
            if (!valor.isEmpty()) destino->SetAsString(QuitarCRLFFinal(valor));
        }
    } catch (const std::exception &) {
        // a value that cannot be chosen or stored leaves the row as it was
    }
}

// ---------------------------------------------------------------- drawing

void TfGENEMLIS::DBGrid1DrawColumnCell(QObject *, const QRect &Rect, int DataCol, TColumn *Column,
                                       QFlags<TGridDrawStateFlag> State)
{
    QPainter *lienzo = DBGrid1->Canvas();
    const TField *estilo = Temporal->FindField(kEstiloLinea);
    if (!lienzo || !estilo) return;
    const QString texto = estilo->AsString();
    const QString fuente = ObtenerElemento(0, texto, QStringLiteral(","));
    const QString forma = ObtenerElemento(1, texto, QStringLiteral(","));
    const QString fondo = ObtenerElemento(2, texto, QStringLiteral(","));
    if (fuente.isEmpty() && forma.isEmpty() && fondo.isEmpty()) return;
    if (!fuente.isEmpty()) lienzo->setPen(ColorDeEstilo(fuente));
    if (!fondo.isEmpty()) lienzo->setBrush(ColorDeEstilo(fondo));
    if (!forma.isEmpty()) {
        QFont letra = lienzo->font();
        switch (ObtenerEstiloFuente(forma)) {
        case 0: letra.setBold(true); break;
        case 1: letra.setItalic(true); break;
        case 2: letra.setUnderline(true); break;
        case 3: letra.setStrikeOut(true); break;
        default: break; // an unknown style name changes nothing
        }
        lienzo->setFont(letra);
    }
    DBGrid1->DefaultDrawColumnCell(Rect, DataCol, Column, State);
}

// ---------------------------------------------------------------- totals

void TfGENEMLIS::CalculaTotales()
{
    if (!PanelTotales->isVisibleTo(this) || CamposTotalizadores.isEmpty()) return;
    const int altura = 15 * ContarOcurrencias(QStringLiteral(";"), CamposTotalizadores) + 15;
    PanelTotales->setMinimumHeight(altura);
    PanelTotales->setMaximumHeight(altura);
    PanelTotales->resize(PanelTotales->width(), altura);
    QString nombres;
    QString importes;
    if (!Temporal->Active()) return;
    Temporal->DisableControls();
    try {
        for (int i = 0;; ++i) {
            const QString columna = ObtenerElemento(i, CamposTotalizadores, QStringLiteral(";"));
            if (columna.isEmpty()) break;
            double suma = 0;
            const TField *campo = Temporal->FindField(columna);
            for (Temporal->First(); !Temporal->Eof(); Temporal->Next()) {
                try {
                    if (campo) suma += campo->AsFloat();
                } catch (const std::exception &) {
                }
            }
            nombres += QStringLiteral("Total ") + SepararPalabras(columna) + QStringLiteral(": ") + u'\n';
            importes += FormatFloat(QStringLiteral("#,##0.00"), suma) + QStringLiteral("       ") + u'\n';
        }
        Temporal->First();
    } catch (const std::exception &) {
    }
    Temporal->EnableControls();
    LBTextoTotales->setText(nombres);
    LBTotales->setText(importes);
}

void TfGENEMLIS::ActualizarTotales()
{
    CalculaTotales();
}

// ---------------------------------------------------------------- restore

void TfGENEMLIS::CargarFilas(const QStringList &filas)
{
    MostrarProgreso(QStringLiteral("ON"), QStringLiteral("Carga de datos"), QStringLiteral("Cargando..."), QString());
    PermitirInsercion = true;
    // The rows go one by one, so that the fields keep their looks and flags.
    try {
        for (int resto = Temporal->RecordCount(); resto > 0 && !Temporal->IsEmpty(); --resto) {
            Temporal->First();
            Temporal->Delete();
        }
    } catch (const std::exception &) {
    }
    const int total = int(filas.size());
    for (int n = 0; n < total; ++n) {
        MostrarProgreso(QString(), QStringLiteral("Carga de datos"),
                        QStringLiteral("Cargando...") + QString::number(n + 1) + u'/' + QString::number(total), QString());
        try {
            Temporal->Append();
            for (int i = 0; i < DBGrid1->Columns().Count(); ++i) {
                TField *campo = DBGrid1->Columns()[i]->Field();
                if (!campo) continue;
                const bool soloLectura = campo->ReadOnly();
                campo->SetReadOnly(false);
                try {
                    campo->SetAsString(ObtenerElemento(i, filas.at(n), QStringLiteral("|")));
                } catch (...) {
                    campo->SetReadOnly(soloLectura);
                    throw;
                }
                campo->SetReadOnly(soloLectura);
            }
            Temporal->Post();
        } catch (const std::exception &) {
            try {
                Temporal->Cancel();
            } catch (const std::exception &) {
            }
        }
    }
    PermitirInsercion = false;
    Temporal->First();
    CalculaTotales();
    MostrarProgreso(QStringLiteral("OFF"), QString(), QString(), QString());
}

void TfGENEMLIS::pbRestablecerClick(QObject *)
{
    QStringList filas = DatosOriginales;
    if (ModoRango()) {
        QString respuesta;
        ConfirmacionSegunSilencio(QStringLiteral("¿Desea restablecer los datos a sus valores límite?"), QStringLiteral("NO"),
                                  respuesta);
        if (respuesta == QLatin1String("SI")) {
            MostrarProgreso(QStringLiteral("ON"), QStringLiteral("Carga de datos"), QStringLiteral("Restableciendo..."), QString());
            // Each row: its line, its field and the field's two limits, in the grid's order.
            filas.clear();
            for (Temporal->First(); !Temporal->Eof(); Temporal->Next()) {
                const QString linea = Temporal->FieldByName(kLinea)->AsString();
                const int n = linea.toInt();
                const QString limites = n >= 1 && n <= ListaValoresLimite.size() ? ListaValoresLimite.at(n - 1) : QString();
                QStringList valores;
                for (int i = 0; i < DBGrid1->Columns().Count(); ++i) {
                    const QString nombre = DBGrid1->Columns()[i]->FieldName();
                    if (nombre == kLinea) valores << linea;
                    else if (nombre == QLatin1String("Campo")) valores << Temporal->FieldByName(nombre)->AsString();
                    else if (nombre == kValorDesde) valores << ObtenerElemento(0, limites, QStringLiteral("|"));
                    else if (nombre == kValorHasta) valores << ObtenerElemento(1, limites, QStringLiteral("|"));
                    else valores << QString();
                }
                filas << valores.join(u'|');
            }
            MostrarProgreso(QStringLiteral("OFF"), QString(), QString(), QString());
        }
    }
    CargarFilas(filas);
}

// ---------------------------------------------------------------- popup items

void TfGENEMLIS::FiltrarRegistrosporValorClick(QObject *Sender)
{
    if (fGENEINIC && fGENEINIC->FiltrarRegistrosporValorClick(Sender, DBGrid1, QString())) CalculaTotales();
}

void TfGENEMLIS::FiltrarRegistrosporValoresDesdeHastaClick(QObject *)
{
    if (!fGENEINIC) return;
    QString campo;
    if (DBGrid1->Options().testFlag(TDBGridOption::dgRowSelect)) {
        QString nombres;
        for (int i = 0; i < DBGrid1->Columns().Count(); ++i) {
            const QString nombre = DBGrid1->Columns()[i]->FieldName();
            if (nombre != kLinea) nombres += nombre + QStringLiteral("\r\n");
        }
        campo = QuitarCRLFFinal(
            fGENEINIC->SeleccionOpciones(QStringLiteral("Titulo=Seleccione el campo\r\nFormato=0,0,400,0"), nombres));
        if (campo.isEmpty()) return;
    }
    const QString opciones = campo.isEmpty() ? QString() : QStringLiteral("Campo=") + campo;
    if (fGENEINIC->FiltrarRegistrosporValorClick(FiltrarRegistrosporValorDesde, DBGrid1, opciones)) CalculaTotales();
    if (fGENEINIC->FiltrarRegistrosporValorClick(FiltrarRegistrosporValorHasta, DBGrid1, opciones)) CalculaTotales();
}

void TfGENEMLIS::CancelarFiltrosClick(QObject *)
{
    try {
        Temporal->SetFiltroUsuario(QString());
        Temporal->SetFilter(QString());
        Temporal->SetFiltered(false);
    } catch (const std::exception &) {
    }
    CalculaTotales();
}

void TfGENEMLIS::VerDetalle1Click(QObject *)
{
    const TField *campo = DBGrid1->SelectedField();
    if (!campo || !EsCampoMemoLista(campo)) return;
    VisualizarDetalle(campo->AsString(), QStringLiteral("Detalle del campo ") + SepararPalabras(campo->FieldName()));
}

void TfGENEMLIS::ListadoProgramable1Click(QObject *)
{
    if (ModuloDatos && DBGrid1->DataSource())
        ModuloDatos->ListadoProgramableDataSet(DBGrid1->DataSource()->DataSet(), objectName(), windowTitle());
}
