// The classic search form: its keys and stored choice, the search statement by key values, the
// rows found and their popup filters, and the key values given back.
#include "genew/dialogos/Genebusq.h"
#include "genew/dialogos/TiposCampo.h"

#include "ui_Genebusq.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMDatabase.h"
#include "genew/datos/KRMQuery.h"
#include "genew/dialogos/ColorLegible.h"
#include "genew/dialogos/GestionExcepcionesDialogo.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiCaracteres.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiFiltrosSQL.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "genew/rutinas/GenerutiValidacion.h"
#include "platform/db/DateTimeFields.h"
#include "platform/db/Field.h"
#include "platform/db/NumericFields.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrConvert.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/DBNavigator.h"
#include "platform/ui/Edit.h"
#include "platform/ui/FontDialog.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/Panel.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/StatusBar.h"

#include <QCursor>
#include <QApplication>
#include <QFont>
#include <QGuiApplication>
#include <QHeaderView>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

// Runs a dialog that searches one table and gives back the primary key of the chosen row.
// NombreTabla and Filtro are its input; FormShow loads the possible keys and may search at once.
// pbBuscarClick opens the statement from SentenciaBusqueda in Query1, and PrepararCampos then sets
// up the columns. The popup filters narrow the open rows through m_filtroManual without a new
// statement. pbConformeClick has to read the key into Resultado before it closes Query1, and
// FormClose clears Filtro but leaves Resultado for the caller.
TfGENEBUSQ *fGENEBUSQ = nullptr;

namespace {

// One user item holds the choices for all tables, separated by commas: table, ":", key, then marks
// in brackets, as in "Clientes:Codigo(A)(O)".
const QString kVariable = QStringLiteral("DatosBusqueda");

} // namespace

TfGENEBUSQ::TfGENEBUSQ(QObject *Owner) : TForm(Owner), ui(new Ui::TfGENEBUSQ)
{
    ui->setupUi(this);
    // These members are copies of the pointers in `ui`, so setupUi has to run before them.
    PanelBuscar = ui->PanelBuscar;
    StatusBar1 = ui->StatusBar1;
    DatoABuscar = ui->DatoABuscar;
    pbConfigurar_PersonalizarBusqueda = ui->pbConfigurar_PersonalizarBusqueda;
    PanelPersonalizarBusqueda = ui->PanelPersonalizarBusqueda;
    ListaCamposBusqueda = ui->ListaCamposBusqueda;
    NumeroMaximoRegistros = ui->NumeroMaximoRegistros;
    ResultadosOrdenados = ui->ResultadosOrdenados;
    MostrarCamposMemo = ui->MostrarCamposMemo;
    BusquedaAproximada = ui->BusquedaAproximada;
    BusquedaFonetica = ui->BusquedaFonetica;
    BusquedaParcial = ui->BusquedaParcial;
    DBGrid1 = ui->DBGrid1;
    DBNavigator1 = ui->DBNavigator1;
    pbConforme = ui->pbConforme;
    pbCancelar = ui->pbCancelar;
    StatusBar1->SetSimplePanel(true);
    PanelPersonalizarBusqueda->setVisible(false);
    // FormShow selects "100" by its position, 2, so the order of these items matters.
    NumeroMaximoRegistros->SetItems({QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("100"), QStringLiteral("1000"),
                                     QStringLiteral("Ilimitado")});

    Query1 = new TKRMQuery(this);
    Query1->setObjectName(QStringLiteral("Query1"));
    DataSource1 = new TKRMDataSource(this);
    DataSource1->setObjectName(QStringLiteral("DataSource1"));
    DataSource1->SetDataSet(Query1);
    DBGrid1->SetDataSource(DataSource1);
    DBGrid1->SetReadOnly(true);
    DBNavigator1->SetDataSource(DataSource1);

    PopupMenu1 = new TPopupMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    const auto item = [this](const char *nombre, const QString &titulo, std::function<void(QObject *)> clic) {
        return PopupMenu1->AddItem(this, QString::fromLatin1(nombre), titulo, std::move(clic));
    };
    // One handler serves the three comparisons. The operator is captured by value because the
    // returned function outlives this call.
    const auto filtro = [this](const QString &operador) {
        return [this, operador](QObject *) { FiltrarRegistrosporValorClick(operador); };
    };
    LetraPequena = item("LetraPequena", QStringLiteral("&Letra Pequeña"), [this](QObject *s) { LetraPequenaClick(s); });
    item(nullptr, QStringLiteral("-"), nullptr);
    FiltrarRegistrosporValorIguala =
        item("FiltrarRegistrosporValorIguala", QStringLiteral("Filtrar Registros por Valor &Igual a..."), filtro(QStringLiteral("=")));
    FiltrarRegistrosporValorDesde =
        item("FiltrarRegistrosporValorDesde", QStringLiteral("Filtrar Registros por Valor &Desde..."), filtro(QStringLiteral(">=")));
    FiltrarRegistrosporValorHasta =
        item("FiltrarRegistrosporValorHasta", QStringLiteral("Filtrar Registros por Valor &Hasta..."), filtro(QStringLiteral("<=")));
    FiltrarRegistrosporValoresDesdeHasta1 =
        item("FiltrarRegistrosporValoresDesdeHasta1", QStringLiteral("&Filtrar Registros por Valores Desde-Hasta..."),
             [this](QObject *s) { FiltrarRegistrosporValoresDesdeHasta1Click(s); });
    item(nullptr, QStringLiteral("-"), nullptr);
    CancelarFiltros1 = item("CancelarFiltros1", QStringLiteral("Cancelar Filtros"), [this](QObject *s) { CancelarFiltros1Click(s); });
    item(nullptr, QStringLiteral("-"), nullptr);
    ListadoProgramable1 = item("ListadoProgramable1", QStringLiteral("Listado &Programable..."), [this](QObject *s) {
        ConGestionExcepciones(s, [&] { ListadoProgramable1Click(s); });
    });
    DBGrid1->SetPopupMenu(PopupMenu1);
    // This handler paints memo cells; for other cells it returns without drawing.
    DBGrid1->OnDrawColumnCell = [this](QObject *s, const QRect &r, int c, TColumn *col, QFlags<TGridDrawStateFlag> e) {
        DBGrid1DrawColumnCell(s, r, c, col, e);
    };

    pbConfigurar_PersonalizarBusqueda->OnClick = [this](QObject *s) { pbConfigurar_PersonalizarBusquedaClick(s); };
    connect(pbConforme, &QPushButton::clicked, this, [this] { pbConformeClick(pbConforme); });
    connect(pbCancelar, &QPushButton::clicked, this, [this] { SetModalResult(TModalResult::mrCancel); });
    connect(DatoABuscar, &QLineEdit::returnPressed, this, [this] {
        // Enter in the text field marks the search as the user's own, which lets pbBuscarClick
        // report that nothing was found.
        m_buscadoPorUsuario = true;
        pbBuscarClick(DatoABuscar);
    });
    for (QRadioButton *r : {BusquedaAproximada, BusquedaFonetica, BusquedaParcial})
        connect(r, &QRadioButton::toggled, this, [this, r](bool on) {
            // A change of mode fires `toggled` twice, for the button going off and for the one
            // going on; only the latter counts.
            if (on) ModoBusquedaClick(r);
        });
    // These signals also fire while the controls are being filled; m_esInicializacionControles
    // keeps the status bar from being rewritten each time.
    connect(ListaCamposBusqueda, &QComboBox::currentIndexChanged, this, [this] { ActualizarBarraEstado(); });
    connect(NumeroMaximoRegistros, &QComboBox::currentIndexChanged, this, [this] { ActualizarBarraEstado(); });
    connect(ResultadosOrdenados, &QCheckBox::toggled, this, [this] { ActualizarBarraEstado(); });
    // `clicked` is not emitted by setChecked, so restoring the stored choice does not bring up the
    // message of MostrarCamposMemoClick.
    connect(MostrarCamposMemo, &QCheckBox::clicked, this, [this] { MostrarCamposMemoClick(MostrarCamposMemo); });
    DBGrid1->OnDblClick = [this](QObject *s) { pbConformeClick(s); };
    // The form has to see the keys before the focused control does, or FormKeyDown would miss its
    // shortcuts.
    SetKeyPreview(true);
    OnShow = [this](QObject *s) { FormShow(s); };
    OnClose = [this](QObject *s, TCloseAction &a) { FormClose(s, a); };
    OnKeyDown = [this](QObject *s, int &k, Qt::KeyboardModifiers m) { FormKeyDown(s, k, m); };
    Create();
    if (fGENEINIC) fGENEINIC->ConfigurarForm(this);
}

TfGENEBUSQ::~TfGENEBUSQ()
{
    // Only the instance the global points to clears it; destroying another one leaves the global
    // as it is.
    if (fGENEBUSQ == this) fGENEBUSQ = nullptr;
    delete ui;
}

QString TfGENEBUSQ::Modo() const
{
    // Aproximada is also the answer when no button is checked.
    if (BusquedaParcial->isChecked()) return QStringLiteral("Parcial");
    if (BusquedaFonetica->isChecked()) return QStringLiteral("Fonética");
    return QStringLiteral("Aproximada");
}

QStringList TfGENEBUSQ::Claves() const
{
    return ListaCamposBusqueda->Items();
}

void TfGENEBUSQ::FormShow(QObject *)
{
    // 1, 2, 3.
    m_filtroManual.clear();
    // From here on the table goes by the name returned here; the title, the key list, the
    // statement and the stored choice all use it.
    NombreTabla = TModuloDatos::NombreTablaOriginal(NombreTabla);
    NumeroMaximoRegistros->setEnabled(true);
    Query1->Close();
    Query1->SetFilter(QString());
    const QString titulo = ModuloDatos ? ModuloDatos->GetMsgIdioma(QStringLiteral("Buscar en la tabla"))
                                       : QStringLiteral("Buscar en la tabla");
    setWindowTitle(titulo + u' ' + NombreTabla);
    // General tables are read from their own database, and GrabarEleccion stores no choice for
    // them.
    const bool general = EsTablaGeneral(NombreTabla);
    if (fGENEINIC)
        Query1->SetDatabaseName(general ? fGENEINIC->DatabaseGeneral->DatabaseName() : fGENEINIC->Database->DatabaseName());
    // 4.
    SetActiveControl(DatoABuscar);
    DatoABuscar->selectAll();
    // Emptying the list makes the call below load the keys again; with items left in it, the
    // previous table's keys would stay.
    ListaCamposBusqueda->SetItems({});
    NumeroMaximoRegistros->SetItemIndex(2);
    // 5.
    pbConfigurar_PersonalizarBusquedaClick(this);
    // 6.
    if (general || !Filtro.isEmpty()) {
        // This search is not the user's, so an empty result brings no message.
        m_buscadoPorUsuario = false;
        pbBuscarClick(this);
        // pbBuscarClick may have moved the focus to the grid, so it is put back on the text field.
        SetActiveControl(DatoABuscar);
    }
    // 7.
    if (fGENEINIC) fGENEINIC->SetInternacionalizacion(this, QString());
}

void TfGENEBUSQ::pbConfigurar_PersonalizarBusquedaClick(QObject *Sender)
{
    // FormShow passes the form itself as Sender, which loads the list without touching the panel.
    if (Sender == pbConfigurar_PersonalizarBusqueda)
        PanelPersonalizarBusqueda->setVisible(pbConfigurar_PersonalizarBusqueda->isChecked());
    if (ListaCamposBusqueda->Items().isEmpty() && ModuloDatos) {
        m_esInicializacionControles = true;
        QStringList claves;
        // The primary key goes in first, so it is the fallback when no stored choice fits.
        const QString primaria = ModuloDatos->NombreCamposIndice(NombreTabla, QString());
        if (!primaria.isEmpty()) claves << primaria;
        // The numbered indexes are taken from Clave2 up to Clave9 and end at the first one
        // missing.
        for (int n = 2; n <= 9; ++n) {
            const QString indice = ModuloDatos->NombreCamposIndice(NombreTabla, QStringLiteral("Clave%1").arg(n));
            if (indice.isEmpty()) break;
            if (!claves.contains(indice)) claves << indice;
        }
        // Single columns follow the indexes. One that is already listed as a one-field index is
        // not repeated.
        for (const QString &campo : ModuloDatos->NombreCamposTabla(NombreTabla, QString()).split(u';', Qt::SkipEmptyParts))
            if (!claves.contains(campo)) claves << campo;
        ListaCamposBusqueda->SetItems(claves);
        // The stored choice: key, then the marks of mode and options.
        QString eleccion;
        // There is no break, so the last entry for the table wins.
        for (const QString &item : ModuloDatos->LeerConfiguracionUsuario(CodigoUsuarioActual, kVariable).split(u',')) {
            if (item.section(u':', 0, 0).compare(NombreTabla, Qt::CaseInsensitive) == 0) eleccion = item.section(u':', 1);
        }
        if (eleccion.contains(QLatin1String("(F)"))) BusquedaFonetica->setChecked(true);
        else if (eleccion.contains(QLatin1String("(P)"))) BusquedaParcial->setChecked(true);
        else BusquedaAproximada->setChecked(true);
        // This has to follow the mode: checking BusquedaFonetica runs ModoBusquedaClick, which
        // unchecks the order and would undo a stored "(O)". With nothing stored, results are
        // ordered.
        ResultadosOrdenados->setChecked(eleccion.contains(QLatin1String("(O)")) || eleccion.isEmpty());
        MostrarCamposMemo->setChecked(eleccion.contains(QLatin1String("(M)")));
        // Without its marks the text can be compared with the list: "Codigo;Linea(A)(O)" becomes
        // "Codigo;Linea".
        for (const char *marca : {"(F)", "(P)", "(A)", "(O)", "(M)"}) eleccion.remove(QLatin1String(marca));
        const int i = int(claves.indexOf(eleccion));
        // A stored key that is no longer listed falls back to the first item, and an empty list to
        // no selection.
        ListaCamposBusqueda->SetItemIndex(i >= 0 ? i : (claves.isEmpty() ? -1 : 0));
        m_esInicializacionControles = false;
    }
    ActualizarBarraEstado();
}

void TfGENEBUSQ::ActualizarBarraEstado()
{
    if (m_esInicializacionControles || !fGENEINIC) return;
    const QString campos = ListaCamposBusqueda->Text();
    const QString traducidos = ModuloDatos ? TModuloDatos::GetCamposIdioma(campos) : campos;
    QString texto = QStringLiteral("Búsqueda ") + Modo() + QStringLiteral(" por $Campos");
    // The translation puts the values in; without one the captions go in here.
    texto = ModuloDatos ? TModuloDatos::GetMsgIdioma(texto, QStringLiteral("Campos=") + traducidos) : texto;
    texto.replace(QLatin1String("$Campos"), traducidos);
    fGENEINIC->MensajeStatusBar(StatusBar1, texto, {}, QStringLiteral("SinTraducir"));
}

void TfGENEBUSQ::ModoBusquedaClick(QObject *Sender)
{
    // Choosing this mode turns the order off; the user can turn it on again afterwards.
    if (Sender == BusquedaFonetica) ResultadosOrdenados->setChecked(false);
    ActualizarBarraEstado();
    if (isVisible()) SetActiveControl(DatoABuscar);
}

void TfGENEBUSQ::MostrarCamposMemoClick(QObject *)
{
    if (MostrarCamposMemo->isChecked())
        MensajeInformacionSegunSilencio(
            QStringLiteral("Para hacer efectiva esta opción debe escoger algún registro y volver a realizar la búsqueda"));
    ActualizarBarraEstado();
}

// One bad part refuses the whole key, and an empty list is the sign of refusal. `Rechazado` may be
// null and is written only then. "Codigo;;Linea" is refused for its empty middle part, and without
// ModuloDatos no column is known, so every key is refused.
QStringList TfGENEBUSQ::CamposClave(QString *Rechazado) const
{
    // Each part of the key, blanks around it ignored, must be a column of the table; the
    // table's own spelling goes into the statement, never the text typed.
    const QStringList columnas = ModuloDatos ? ModuloDatos->NombreCamposTabla(NombreTabla, QString()).split(u';', Qt::SkipEmptyParts)
                                             : QStringList();
    QStringList campos;
    for (const QString &parte : ListaCamposBusqueda->Text().split(u';')) {
        const QString nombre = parte.trimmed();
        const auto columna = std::find_if(columnas.cbegin(), columnas.cend(), [&](const QString &c) {
            return c.compare(nombre, Qt::CaseInsensitive) == 0;
        });
        if (nombre.isEmpty() || columna == columnas.cend() || !EsIdentificadorSQL(*columna)) {
            if (Rechazado) *Rechazado = nombre;
            return {};
        }
        campos << *columna;
    }
    return campos;
}

// Besides building text this changes the form: it can switch the mode, rewrites the typed text and
// fills CamposVisibles. An empty or refused key gives an empty statement.
QString TfGENEBUSQ::SentenciaBusqueda()
{
    if (ListaCamposBusqueda->Text().isEmpty()) return QString();
    const QStringList campos = CamposClave(nullptr);
    if (campos.isEmpty()) return QString();
    // With nothing typed there are no values and hence no conditions; only Filtro and the row
    // limit restrict the rows.
    if (DatoABuscar->text().isEmpty()) BusquedaAproximada->setChecked(true);
    DatoABuscar->setText(QString(DatoABuscar->text()).replace(u',', u';'));
    const QStringList valores = DatoABuscar->text().isEmpty() ? QStringList() : DatoABuscar->text().split(u';');
    const bool aproximada = BusquedaAproximada->isChecked();
    // Fields and values pair up by position and the surplus on either side is ignored: the key
    // "Serie;Numero" with "A" gives one condition, on Serie.
    const int pares = int(qMin(campos.size(), valores.size()));
    // In Aproximada every field but the last must be equal and the last is a lower bound:
    // "Serie;Numero" with "A;100" gives (Serie = 'A') AND (Numero >= '100'). Parcial looks for
    // values that begin with the text, Fonética for the text anywhere in the value.
    QStringList condiciones;
    for (int i = 0; i < pares; ++i) {
        const QString &campo = campos[i];
        QString valor = valores[i];
        TDateTime fecha = 0;
        // Dates are converted only in Aproximada; the LIKE modes compare the text as typed. A
        // value dated 1 January 1890 or earlier is not taken as a date here.
        if (aproximada && TryStrToDate(valor, fecha) && fecha > EncodeDate(1890, 1, 1)) {
            valor = ConvertirVariantEnTexto(Variant::fromDateTime(fecha), QStringLiteral("Desentrecomillar")).section(u' ', 0, 0);
        } else if (campo.contains(QLatin1String("Hora")) && TryStrToTime(valor, fecha)) {
            valor = ConvertirVariantEnTexto(Variant::fromDateTime(fecha), QStringLiteral("Desentrecomillar"));
        }
        // Each condition is written whole, its value one quoted literal.
        if (BusquedaParcial->isChecked())
            condiciones << QStringLiteral(" (") + campo + QStringLiteral(" LIKE ") + Entrecomillar(LiteralLike(valor) + u'%') + u')';
        else if (BusquedaFonetica->isChecked())
            condiciones << QStringLiteral(" (") + campo + QStringLiteral(" LIKE ")
                    + Entrecomillar(u'%' + LiteralLike(valor) + u'%') + u')';
        else
            condiciones << QStringLiteral(" (") + campo + (i + 1 < pares ? QStringLiteral(" = ") : QStringLiteral(" >= "))
                    + Entrecomillar(valor) + u')';
    }
    const QString condicion = condiciones.join(QStringLiteral(" AND "));
    QString restriccion;
    // The brackets round Filtro keep an OR inside it from loosening the key conditions.
    if (!condicion.isEmpty() && !Filtro.isEmpty()) restriccion = QStringLiteral(" WHERE ") + condicion + QStringLiteral(" AND (") + Filtro + u')';
    else if (!condicion.isEmpty()) restriccion = QStringLiteral(" WHERE ") + condicion;
    else if (!Filtro.isEmpty()) restriccion = QStringLiteral(" WHERE ") + Filtro;
    const QString orden = ResultadosOrdenados->isChecked() ? QStringLiteral(" ORDER BY ") + campos.join(u',') : QString();
    // The list is built only while it is empty and is then kept. While it holds something, the
    // memo option does not change the statement.
    if (CamposVisibles.isEmpty()) {
        if (MostrarCamposMemo->isChecked() || !ModuloDatos) CamposVisibles = QStringLiteral("*");
        else CamposVisibles = ModuloDatos->NombreCamposTabla(NombreTabla, QStringLiteral("SinMemos")).split(u';', Qt::SkipEmptyParts).join(u',');
        if (CamposVisibles.isEmpty()) CamposVisibles = QStringLiteral("*");
    }
    QString sentencia = QStringLiteral("SELECT ") + CamposVisibles + QStringLiteral(" FROM ") + NombreTabla
        + QStringLiteral(" WITH(NOLOCK) ") + restriccion + orden;
    if (NumeroMaximoRegistros->Text() != QLatin1String("Ilimitado")) {
        const int maximo = NumeroMaximoRegistros->Text().toInt();
        // The six characters replaced are the leading "SELECT". A limit that is zero or not a
        // number becomes TOP 1.
        sentencia.replace(0, 6, QStringLiteral("SELECT TOP ") + QString::number(maximo > 0 ? maximo : 1));
    }
    return sentencia;
}

void TfGENEBUSQ::pbBuscarClick(QObject *Sender)
{
    if (ListaCamposBusqueda->Text().isEmpty()) return;
    QString rechazado;
    // The key is tested before Query1 is touched, so rows from an earlier search stay open when it
    // is refused.
    if (CamposClave(&rechazado).isEmpty()) {
        // A key that is not made of the table's fields: nothing is searched.
        const auto corto = [](const QString &t) { return t.size() > 60 ? t.left(60) + QStringLiteral("...") : t; };
        // `corto` limits both quoted texts to 60 characters and dots, so a long entry cannot swell
        // the message.
        MensajeSegunSilencio(QStringLiteral("¡La búsqueda por \"") + corto(ListaCamposBusqueda->Text())
                             + QStringLiteral("\" no es válida: \"") + corto(rechazado)
                             + QStringLiteral("\" no es un campo de la tabla ") + NombreTabla + QStringLiteral("!"));
        m_buscadoPorUsuario = false;
        return;
    }
    if (Sender == DatoABuscar || Sender == pbConforme) m_buscadoPorUsuario = true;
    // Override cursors belong to QGuiApplication; under a plain QCoreApplication there is none to
    // set.
    const bool conCursor = qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr;
    if (conCursor) QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    const QString sentencia = SentenciaBusqueda();
    // The query is closed, and the filter on the old rows taken off, before the new statement goes
    // in.
    Query1->Close();
    Query1->SetFilter(QString());
    Query1->SetSQLText(sentencia);
    // If opening fails, neither branch below runs: this method shows no message of its own and
    // leaves the focus where it was.
    const bool abierta = TModuloDatos::EjecutarQuery(Query1, QStringLiteral("Open,Silencio"));
    if (abierta) {
        Query1->First();
        PrepararCampos();
    }
    // Override cursors stack, so this has to match the one set above.
    if (conCursor) QGuiApplication::restoreOverrideCursor();
    if (abierta && !Query1->IsEmpty()) {
        if (isVisible()) SetActiveControl(DBGrid1);
    } else if (abierta) {
        // Only a search started by the user reports an empty result; the automatic one on showing
        // stays quiet.
        if (m_buscadoPorUsuario)
            MensajeInformacionSegunSilencio(QStringLiteral("No hay datos que coincidan con el criterio de búsqueda"));
        if (isVisible()) SetActiveControl(DatoABuscar);
    }
    // The flag holds for one search only and is cleared whatever the outcome.
    m_buscadoPorUsuario = false;
    if (fGENEINIC) fGENEINIC->SetInternacionalizacion(this, QString());
}

void TfGENEBUSQ::PrepararCampos()
{
    OcultarCamposNoVisiblesUsuario(this);
    for (int i = 0; i < DBGrid1->Columns().Count(); ++i) {
        TColumn *columna = DBGrid1->Columns()[i];
        columna->Title().SetCaption(AbreviarNombre(columna->Title().Caption(), 1));
        const bool memo = EsCampoMemo(columna->Field());
        columna->setProperty("ButtonStyle", memo ? QStringLiteral("cbsEllipsis") : QStringLiteral("cbsAuto"));
        if (memo) columna->SetWidth(200);
    }
    for (TField *f : Query1->Fields()) {
        // The display format goes to real-valued fields alone and is looked up by field name;
        // integer fields keep theirs.
        if (auto *real = qobject_cast<TNumericField *>(f); real && EsCampoReal(f) && fGENEINIC) {
            real->SetDisplayFormat(fGENEINIC->ReasignaPlantilla(f->FieldName()));
        } else if (auto *fecha = qobject_cast<TDateTimeField *>(f); fecha && f->DataType() == TFieldType::ftDateTime) {
            f->SetDisplayWidth(10);
            if (!ModuloDatos) continue;
            // The name is compared in capitals, so "Hora" and "HORA" both count. These fields show
            // the time and the other ftDateTime fields the date.
            if (f->FieldName().toUpper().contains(QLatin1String("HORA"))) {
                fecha->SetDisplayFormat(QStringLiteral("HH:MM:SS"));
                f->SetEditMask(QString());
                f->OnGetText = [](TField *c, QString &t, bool d) {
                    // The handler tests ModuloDatos again because it runs later, each time a cell
                    // asks for its text.
                    if (ModuloDatos) ModuloDatos->GetTextHora(c, t, d);
                };
            } else {
                f->OnGetText = [](TField *c, QString &t, bool d) {
                    if (ModuloDatos) ModuloDatos->GetTextFecha(c, t, d);
                };
            }
        }
    }
}

void TfGENEBUSQ::pbConformeClick(QObject *)
{
    // Cleared first, so that leaving without a row does not return an earlier result.
    Resultado.clear();
    QStringList lineas;
    if (Query1->Active() && !Query1->IsEmpty() && ModuloDatos) {
        const QStringList clave = ModuloDatos->NombreCamposIndice(NombreTabla, QString()).split(u';', Qt::SkipEmptyParts);
        for (int i = 0; i < clave.size(); ++i) {
            // The key is read from the result set, so a key field that is not among the selected
            // columns gives no line.
            const TField *f = Query1->FindField(clave[i]);
            if (!f) continue;
            const QString valor = f->AsString();
            // Only the last key field is written as NULL when empty; an earlier one gives an empty
            // line. The key "Serie;Numero" with "A" and no number gives "A" and "NULL".
            lineas << (i + 1 == clave.size() && valor.isEmpty() ? QStringLiteral("NULL") : valor);
        }
    }
    Resultado = lineas.join(QStringLiteral("\r\n"));
    if (!Resultado.isEmpty() || !lineas.isEmpty()) GrabarEleccion();
    // The fields belong to the open query, so it is closed only after their values have been
    // copied.
    Query1->Close();
    Query1->SetFilter(QString());
    // The count of lines decides, not the text, so a key of empty values is still accepted; no
    // open row means cancel.
    SetModalResult(lineas.isEmpty() ? TModalResult::mrCancel : TModalResult::mrYes);
}

void TfGENEBUSQ::GrabarEleccion()
{
    if (!ModuloDatos || DesactivarIndicesPorUsuarioEnBusquedas == QLatin1String("SI") || EsTablaGeneral(NombreTabla)) return;
    // The key as the table spells its fields: what is stored never holds the list's separators.
    QString item = CamposClave(nullptr).join(u';');
    if (item.isEmpty()) return;
    // One mode mark is always written, then the options, for example "Codigo(P)(M)". The loading
    // code looks for these same marks, so both must change together.
    item += BusquedaFonetica->isChecked() ? QStringLiteral("(F)") : BusquedaParcial->isChecked() ? QStringLiteral("(P)") : QStringLiteral("(A)");
    if (ResultadosOrdenados->isChecked()) item += QStringLiteral("(O)");
    if (MostrarCamposMemo->isChecked()) item += QStringLiteral("(M)");
    QStringList lineas = ModuloDatos->LeerConfiguracionUsuario(CodigoUsuarioActual, kVariable).split(u',', Qt::SkipEmptyParts);
    bool encontrada = false;
    for (QString &linea : lineas) {
        if (linea.section(u':', 0, 0).compare(NombreTabla, Qt::CaseInsensitive) != 0) continue;
        // An unchanged choice ends here without a write.
        if (linea.section(u':', 1) == item) return;
        linea = NombreTabla + u':' + item;
        encontrada = true;
    }
    if (!encontrada) lineas << NombreTabla + u':' + item;
    // The whole item is written back, so the entries of the other tables have to be in `lineas`
    // too.
    ModuloDatos->GrabarConfiguracionUsuario(CodigoUsuarioActual, kVariable, lineas.join(u','));
}

void TfGENEBUSQ::FiltrarRegistrosporValorClick(const QString &Operador)
{
    TField *campo = DBGrid1->SelectedField();
    // Calculated fields cannot be filtered here, nor can a query that is closed or not in browse
    // state.
    if (!Query1->Active() || !campo || campo->Calculated() || Query1->State() != TDataSetState::dsBrowse) return;
    const QString nombre = AbreviarNombre(campo->FieldName(), 1);
    const QString pregunta = Operador == QLatin1String(">=") ? QStringLiteral("Introduzca el valor Desde ") + nombre
        : Operador == QLatin1String("<=")                    ? QStringLiteral("Introduzca el valor Hasta ") + nombre
                                                             : QStringLiteral("Introduzca el valor del campo ") + nombre;
    // The text of the current cell is offered as the answer; an empty answer leaves the filters
    // alone.
    QString valor = campo->DisplayText();
    PreguntaSegunSilencio(pregunta, valor);
    if (valor.isEmpty()) return;
    // Kept so that a condition the dataset refuses can be taken back without losing the earlier
    // ones.
    const QString anterior = m_filtroManual;
    if (!m_filtroManual.isEmpty()) m_filtroManual += QStringLiteral(" AND ");
    // Conditions add up: 10 for Desde and then 20 for Hasta on Codigo give (Codigo >= '10') AND
    // (Codigo <= '20').
    m_filtroManual += u'(' + campo->FieldName() + u' ' + Operador + u' ' + Entrecomillar(valor) + u')';
    try {
        Query1->SetFilter(m_filtroManual);
        Query1->SetFiltered(true);
    } catch (const std::exception &) {
        // Text, filter and active state all return to the last accepted condition; with none
        // before, filtering is switched off.
        m_filtroManual = anterior;
        Query1->SetFilter(anterior);
        Query1->SetFiltered(!anterior.isEmpty());
        MensajeSegunSilencio(QStringLiteral("¡No ha sido posible filtrar registros!"));
    }
}

void TfGENEBUSQ::FiltrarRegistrosporValoresDesdeHasta1Click(QObject *)
{
    // The two questions are independent: leaving the first empty still asks the second. The second
    // offers the value of the row that is current after the first filter.
    FiltrarRegistrosporValorClick(QStringLiteral(">="));
    FiltrarRegistrosporValorClick(QStringLiteral("<="));
}

void TfGENEBUSQ::CancelarFiltros1Click(QObject *)
{
    // The collected text has to go too, or the next filter would be joined to the cancelled ones.
    m_filtroManual.clear();
    Query1->SetFilter(QString());
    Query1->SetFiltered(false);
}

void TfGENEBUSQ::ListadoProgramable1Click(QObject *)
{
    if (ModuloDatos)
        ModuloDatos->ListadoProgramableDataSet(Query1, QStringLiteral("L.Tabla"), QStringLiteral("Listado de la tabla ") + NombreTabla);
}

void TfGENEBUSQ::LetraPequenaClick(QObject *)
{
    LetraPequena->SetChecked(!LetraPequena->Checked());
    QFont letra = FuenteAplicacion;
    // pointSize() is -1 for a font sized in pixels; the application font's size is used then.
    int puntos = letra.pointSize() > 0 ? letra.pointSize() : QApplication::font().pointSize();
    puntos -= 2;
    if (fGENEINIC) puntos = fGENEINIC->ScaleValue(puntos);
    letra.setPointSize(qMax(1, puntos));
    DBGrid1->setFont(letra);
    QFont titulos = DBGrid1->horizontalHeader()->font();
    titulos.setFamily(letra.family());
    titulos.setPointSize(letra.pointSize());
    DBGrid1->horizontalHeader()->setFont(titulos);
    if (!Query1->Active()) return;
    const bool pequena = LetraPequena->Checked();
    // Widths are halved when the mark goes on and doubled when it goes off. Rounding makes 15 into
    // 8 and then 16, and no width falls below 1.
    for (TField *f : Query1->Fields())
        f->SetDisplayWidth(qMax(1, int(qRound(pequena ? f->DisplayWidth() / 2.0 : f->DisplayWidth() * 2.0))));
}

void TfGENEBUSQ::ElegirFuenteRejilla()
{
    TFontDialog dialogo(this);
    dialogo.SetFont(DBGrid1->font());
    // Cancelling leaves both the cells and the header as they were.
    if (!dialogo.Execute()) return;
    DBGrid1->setFont(dialogo.Font());
    QHeaderView *titulos = DBGrid1->horizontalHeader();
    titulos->setFont(dialogo.Font());
    QPalette paleta = titulos->palette();
    paleta.setColor(QPalette::ButtonText, ColorLegible(clNavy));
    paleta.setColor(QPalette::WindowText, ColorLegible(clNavy));
    titulos->setPalette(paleta);
}

QString TfGENEBUSQ::TextoCeldaMemo(TColumn *Column) const
{
    const TField *campo = Column ? Column->Field() : nullptr;
    // The result has two kinds of nothing: a null string means this is no memo cell, an empty one
    // a memo without text. DBGrid1DrawColumnCell depends on the difference.
    if (!campo || campo->DisplayText() != QLatin1String("(MEMO)")) return QString();
    QString texto = campo->AsString();
    // The pair goes first, so a Windows line break becomes one blank and not two.
    texto.replace(QLatin1String("\r\n"), QLatin1String(" ")).replace(u'\n', u' ').replace(u'\r', u' ');
    return texto.isNull() ? QStringLiteral("") : texto;
}

void TfGENEBUSQ::DBGrid1DrawColumnCell(QObject *, const QRect &Rect, int, TColumn *Column, QFlags<TGridDrawStateFlag>)
{
    QPainter *lienzo = DBGrid1->Canvas();
    const QString texto = TextoCeldaMemo(Column);
    // An empty memo passes this test and is still painted, so its cell does not keep the "(MEMO)"
    // word.
    if (!lienzo || texto.isNull()) return;
    // The cell is filled with the brush already set on the canvas, then the text goes on top with
    // a margin of two pixels on each side.
    lienzo->fillRect(Rect, lienzo->brush());
    const QRect interior = Rect.adjusted(2, 0, -2, 0);
    lienzo->drawText(interior, Qt::AlignLeft | Qt::AlignVCenter,
                     lienzo->fontMetrics().elidedText(texto, Qt::ElideRight, interior.width()));
}

void TfGENEBUSQ::FormKeyDown(QObject *, int &Key, Qt::KeyboardModifiers Shift)
{
    const bool ctrl = Shift.testFlag(Qt::ControlModifier);
    if (Key == Qt::Key_Escape) {
        SetModalResult(TModalResult::mrCancel);
    } else if (ctrl && Key >= Qt::Key_1 && Key <= Qt::Key_9) {
        // Ctrl+1 picks the first key and Ctrl+9 the ninth; a number beyond the list changes
        // nothing but is still consumed.
        const int i = Key - Qt::Key_1;
        if (i < ListaCamposBusqueda->count()) ListaCamposBusqueda->SetItemIndex(i);
    } else if (Key == Qt::Key_F2) {
        // F2 goes to the second key when there is one and switches to Fonética in any case.
        if (ListaCamposBusqueda->count() > 1) ListaCamposBusqueda->SetItemIndex(1);
        BusquedaFonetica->setChecked(true);
    } else if (Key == Qt::Key_F3) {
        // F3 goes round: Aproximada, Fonética, Parcial and back to Aproximada.
        if (BusquedaAproximada->isChecked()) BusquedaFonetica->setChecked(true);
        else if (BusquedaFonetica->isChecked()) BusquedaParcial->setChecked(true);
        else BusquedaAproximada->setChecked(true);
    } else if (Key == Qt::Key_F4) {
        pbConfigurar_PersonalizarBusqueda->setChecked(!pbConfigurar_PersonalizarBusqueda->isChecked());
        // The button is passed as Sender because only then does the method show or hide the panel.
        pbConfigurar_PersonalizarBusquedaClick(pbConfigurar_PersonalizarBusqueda);
    } else if (ctrl && Key == Qt::Key_L) {
        ElegirFuenteRejilla();
    } else if (Key == Qt::Key_Tab && ActiveControl() == DBGrid1) {
        SetActiveControl(pbConforme);
    } else if ((Key == Qt::Key_Return || Key == Qt::Key_Enter) && DBGrid1->hasFocus()) {
        // With no rows Enter does nothing, yet the key is still consumed.
        if (Query1->Active() && !Query1->IsEmpty()) pbConformeClick(DBGrid1);
    } else {
        // Returning here leaves Key untouched, so keys not handled above go on to the focused
        // control.
        return;
    }
    // Zero tells the form that the key has been dealt with.
    Key = 0;
}

void TfGENEBUSQ::FormClose(QObject *, TCloseAction &)
{
    Query1->Close();
    Query1->SetFilter(QString());
    DatoABuscar->clear();
    // The restriction holds for one showing only; a form shown again starts without it unless the
    // caller sets a new one.
    Filtro.clear();
}
