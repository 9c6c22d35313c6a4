// The general search form: opening on a table, view or function, the modes of the typed text,
// the checks and the search itself, the grid of rows found, sorting by title and the lines
// given back. The conditions are built by GenebusgCondiciones; the per-user configuration is
// in GenebusgConfiguracion.cpp.
#include "genew/dialogos/Genebusg.h"
#include "genew/dialogos/TiposCampo.h"

#include "ui_Genebusg.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMDataSource.h"
#include "genew/dialogos/ColorLegible.h"
#include "genew/dialogos/GenebusgCeldas.h"
#include "genew/dialogos/GenebusgCondiciones.h"
#include "genew/dialogos/Genevmem.h"
#include "genew/dialogos/GestionExcepcionesDialogo.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/GenemoduInterno.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiCaracteres.h"
#include "genew/rutinas/GenerutiCursorEspera.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/BookmarkList.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/DataSetProvider.h"
#include "platform/db/Field.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/DBNavigator.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"

#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include "platform/rtl/Crlf.h"

// Null until a form is assigned to it; BusquedaGeneral throws ENoDisponible while it is null.
TfGENEBUSG *fGENEBUSG = nullptr;

using genemodu::ValorOpcion;

namespace {

// A limited search is written in the box itself as "Buscar en NOMBRE>> words", so the code
// recognises the mode by this prefix.
const QString kBuscarEn = QStringLiteral("Buscar en ");

} // namespace

TfGENEBUSG::TfGENEBUSG(QObject *Owner) : TForm(Owner), ui(new Ui::TfGENEBUSG)
{
    ui->setupUi(this);
    PanelToolBar = ui->PanelToolBar;
    pbConfigurar = ui->pbConfigurar;
    pbImprimir = ui->pbImprimir;
    pbLimpiar = ui->pbLimpiar;
    pb_ConmutarBusqueda = ui->pb_ConmutarBusqueda;
    lbTipoBusqueda = ui->lbTipoBusqueda;
    pbAyuda_BusquedaGeneral = ui->pbAyuda_BusquedaGeneral;
    PanelBuscar = ui->PanelBuscar;
    TextoABuscar = ui->TextoABuscar;
    pbFiltrar = ui->pbFiltrar;
    pbBuscar = ui->pbBuscar;
    DBGrid1 = ui->DBGrid1;
    DBNavigator1 = ui->DBNavigator1;
    pbAceptar = ui->pbAceptar;
    pbCancelar = ui->pbCancelar;
    for (TSpeedButton *b : {pbConfigurar, pbImprimir, pbLimpiar, pb_ConmutarBusqueda, pbAyuda_BusquedaGeneral}) b->SetFlat(true);

    // Rows travel from Query1 through the provider into ClientDataSet1, which the grid and the
    // navigator show. The client data set holds its own copy in memory, so Query1 can be closed
    // after the load and the rows can be indexed anew without asking the server.
    Query1 = new TADOQuery(this);
    Query1->setObjectName(QStringLiteral("Query1"));
    DataSetProvider1 = new TDataSetProvider(this);
    DataSetProvider1->setObjectName(QStringLiteral("DataSetProvider1"));
    DataSetProvider1->SetDataSet(Query1);
    ClientDataSet1 = new TClientDataSet(this);
    ClientDataSet1->setObjectName(QStringLiteral("ClientDataSet1"));
    ClientDataSet1->SetProvider(DataSetProvider1);
    DataSource1 = new TKRMDataSource(this);
    DataSource1->setObjectName(QStringLiteral("DataSource1"));
    DataSource1->SetDataSet(ClientDataSet1);
    DBGrid1->SetDataSource(DataSource1);
    DBGrid1->SetReadOnly(true);
    DBGrid1->SetOptions(DBGrid1->Options() | TDBGridOption::dgTitleClick | TDBGridOption::dgTitleHotTrack);
    DBNavigator1->SetDataSource(DataSource1);
    // The form sees keys before the focused control; FormKeyDown and FormKeyPress depend on it to
    // catch Enter and F2.
    SetKeyPreview(true);

    pbConfigurar->OnClick = [this](QObject *s) { ConGestionExcepciones(s, [&] { pbConfigurarClick(s); }); };
    pbImprimir->OnClick = [this](QObject *s) { ConGestionExcepciones(s, [&] { pbImprimirClick(s); }); };
    pbLimpiar->OnClick = [this](QObject *s) { pbLimpiarClick(s); };
    pb_ConmutarBusqueda->OnClick = [this](QObject *s) { pb_ConmutarBusquedaClick(s); };
    pbAyuda_BusquedaGeneral->OnClick = [this](QObject *s) { pbAyuda_BusquedaGeneralClick(s); };
    connect(pbFiltrar, &QPushButton::clicked, this, [this] { ConGestionExcepciones(pbFiltrar, [&] { pbFiltrarClick(pbFiltrar); }); });
    connect(pbBuscar, &QPushButton::clicked, this, [this] { pbBuscarClick(pbBuscar); });
    connect(pbAceptar, &QPushButton::clicked, this, [this] { pbAceptarClick(pbAceptar); });
    connect(pbCancelar, &QPushButton::clicked, this, [this] { SetModalResult(TModalResult::mrCancel); });
    // textChanged also fires for setText(), which is why code that writes the box itself blocks
    // its signals first where the mode must not be recalculated.
    connect(TextoABuscar, &QLineEdit::textChanged, this, [this] { TextoABuscarChange(TextoABuscar); });
    DBGrid1->OnDblClick = [this](QObject *s) { DBGrid1DblClick(s); };
    DBGrid1->OnKeyDown = [this](QObject *s, int &k, Qt::KeyboardModifiers m) { DBGrid1KeyDown(s, k, m); };
    DBGrid1->OnDrawColumnCell = [this](QObject *s, const QRect &r, int c, TColumn *col, QFlags<TGridDrawStateFlag> e) {
        DBGrid1DrawColumnCell(s, r, c, col, e);
    };
    DBGrid1->OnColumnMoved = [this](QObject *s, int desde, int hasta) { DBGrid1ColumnMoved(s, desde, hasta); };
    DBGrid1->OnTitleClick = [this](TColumn *c) {
        if (c) DBGrid1TitleClick(c->FieldName());
    };
    OnShow = [this](QObject *s) { FormShow(s); };
    OnClose = [this](QObject *s, TCloseAction &a) { FormClose(s, a); };
    OnKeyDown = [this](QObject *s, int &k, Qt::KeyboardModifiers m) { FormKeyDown(s, k, m); };
    OnKeyPress = [this](QObject *s, QChar &k) { FormKeyPress(s, k); };
    Create();
    if (fGENEINIC) fGENEINIC->ConfigurarForm(this);
}

TfGENEBUSG::~TfGENEBUSG()
{
    // Just the registered form clears the global; destroying another instance leaves it valid.
    if (fGENEBUSG == this) fGENEBUSG = nullptr;
    delete ui;
}

QString TfGENEBUSG::ValorConfiguracion(const QString &Nombre) const
{
    return m_configuracion.Values(Nombre);
}

bool TfGENEBUSG::EsDirecta() const
{
    return TextoABuscar->text().startsWith(u'*');
}

// Prepares the reused form for one table and runs it modally. The configuration is read once the
// table name is known, and ShowModal comes last because FormShow uses that configuration, the
// restriction and the filters. Returns the chosen lines, or an empty text when cancelled.
QString TfGENEBUSG::Abrir(const QString &Tabla, const QString &Restriccion, const QString &OpcionesBusqueda)
{
    // 1, 2.
    m_tipoObjeto = ModuloDatos ? ModuloDatos->TipoObjetoSQLServer(Tabla, QStringLiteral("Database")) : QString();
    const bool simplificada = OpcionesBusqueda.contains(QLatin1String("Simplificada"));
    PanelToolBar->setVisible(!simplificada);
    PanelBuscar->setVisible(!simplificada);
    TDBGridOptions opciones = DBGrid1->Options();
    // Both options are set or removed on each opening, because the form keeps what the previous
    // search left in the grid.
    if (OpcionesBusqueda.contains(QLatin1String("Multiseleccion")))
        opciones |= TDBGridOptions(TDBGridOption::dgRowSelect) | TDBGridOption::dgMultiSelect;
    else
        opciones &= ~(TDBGridOptions(TDBGridOption::dgRowSelect) | TDBGridOption::dgMultiSelect);
    DBGrid1->SetOptions(opciones);
    // 3, 4.
    m_opciones = OpcionesBusqueda;
    ClientDataSet1->Close();
    Query1->Close();
    m_nombreTabla = TModuloDatos::NombreTablaOriginal(Tabla);
    // Either the name received or the original one may mark the table as general, which moves the
    // query to the general database.
    const bool general = EsTablaGeneral(Tabla) || EsTablaGeneral(m_nombreTabla);
    if (fGENEINIC) Query1->SetConnectionString(fGENEINIC->GetADOConnectionString(general ? AliasBaseDatosGeneral : QString()));
    // 5.
    const QString titulo = ValorOpcion(OpcionesBusqueda, QStringLiteral("Titulo="));
    setWindowTitle(titulo.isEmpty() ? QStringLiteral("Búsqueda General en la tabla ") + m_nombreTabla : titulo);
    // 6.
    m_listaCampos.Clear();
    for (const QString &linea : (ModuloDatos ? ModuloDatos->ListaCamposTabla(m_nombreTabla, QStringLiteral("CfgExtendida")) : QString())
                                    .split(kCRLF, Qt::SkipEmptyParts)) {
        // Fields hidden from this user are left out of m_listaCampos, from which the word
        // conditions and the field choice of F2 take their columns.
        if (ModuloDatos && ModuloDatos->EsCampoNoVisibleUsuarioActual(ObtenerElemento(0, linea, QStringLiteral(","))))
            continue;
        m_listaCampos.Add(linea);
    }
    // Clearing must not run TextoABuscarChange, which could change the mode with the previous
    // table's configuration still loaded.
    TextoABuscar->blockSignals(true);
    TextoABuscar->clear();
    TextoABuscar->blockSignals(false);
    // Signals are on again here, so a value such as a text with a leading asterisk passes through
    // TextoABuscarChange. FormShow later sets the configured mode and replaces the prefix.
    if (OpcionesBusqueda.contains(QLatin1String("DatoABuscar=")))
        TextoABuscar->setText(ValorOpcion(OpcionesBusqueda, QStringLiteral("DatoABuscar=")));
    m_filtroCampos.Clear();
    m_filtroRestrictivo = Restriccion;
    // 7.
    LeerConfiguracionBusqueda();
    // 8.
    m_filtroCamposInicial.Clear();
    // One empty filter per column: CODIGO and NOMBRE give "CODIGO=" and "NOMBRE=". pbLimpiarClick
    // and the direct search go back to this state, and its names serve as the column list.
    for (const QString &campo :
         (ModuloDatos ? ModuloDatos->ListaCamposTabla(m_nombreTabla, QString()) : QString()).split(kCRLF, Qt::SkipEmptyParts))
        m_filtroCamposInicial.Add(campo + u'=');
    m_filtroCampos.AddStrings(m_filtroCamposInicial);
    // 9.
    return ShowModal() == TModalResult::mrOk ? LineasResultado() : QString();
}

void TfGENEBUSG::FormShow(QObject *)
{
    if (fGENEINIC) fGENEINIC->SetInternacionalizacion(this, QString());
    const QString modalidad = ValorConfiguracion(QStringLiteral("Modalidad de Búsqueda por Defecto"));
    // With "Auto" the last mode used decides; the value stored is a word such as "Directa".
    // "Filtrado", an empty value and unknown words end in the comprehensive search.
    const QString modo = modalidad == QLatin1String("Auto") ? m_cfgModalidadBusqueda : modalidad;
    if (modo == QLatin1String("Directa")) ConmutarATipoBusqueda(QStringLiteral("D"));
    else if (modo == QLatin1String("Restrictiva")) ConmutarATipoBusqueda(QStringLiteral("R"));
    else if (modo == QLatin1String("Limitada")) ConmutarATipoBusqueda(QStringLiteral("L>>") + m_cfgBusquedaLimitada);
    else ConmutarATipoBusqueda(QStringLiteral("C"));
    // Without a restriction and without the option to show results at once, opening does not query
    // the table: the user types first, or fills the filters with "Filtrado".
    if (m_filtroRestrictivo.isEmpty() && ValorConfiguracion(QStringLiteral("Mostrar Resultados Siempre")) != QLatin1String("SI")) {
        if (modalidad == QLatin1String("Filtrado")) ConGestionExcepciones(this, [&] { pbFiltrarClick(this); });
        SetActiveControl(TextoABuscar);
        TextoABuscar->setCursorPosition(int(TextoABuscar->text().size()));
        return;
    }
    pbBuscarClick(this);
    // Up to ten rows can be picked straight away, so the focus goes to the grid; more rows, or a
    // failed search, leave it in the box to refine the text.
    if (ClientDataSet1->Active() && ClientDataSet1->RecordCount() <= 10) SetActiveControl(DBGrid1);
    else SetActiveControl(TextoABuscar);
}

void TfGENEBUSG::ConmutarATipoBusqueda(const QString &Tipo)
{
    QString texto = TextoABuscar->text();
    // The old prefix goes first so that prefixes do not pile up: "*ABC" changed to "R" becomes
    // "&ABC", not "&*ABC".
    if (texto.startsWith(u'*') || texto.startsWith(u'&')) texto.remove(0, 1);
    pb_ConmutarBusqueda->setText(Tipo.left(1));
    QString titulo = QStringLiteral("Búsqueda Comprehensiva");
    if (Tipo == QLatin1String("D")) {
        // Coming from a limited search the whole text is dropped: "Buscar en NOMBRE>> ABC" becomes
        // just "*".
        texto = texto.startsWith(kBuscarEn) ? QStringLiteral("*") : u'*' + texto;
        titulo = QStringLiteral("Búsqueda Directa");
    } else if (Tipo == QLatin1String("R")) {
        texto = texto.startsWith(kBuscarEn) ? QStringLiteral("&") : u'&' + texto;
        titulo = QStringLiteral("Búsqueda Restrictiva");
    } else if (Tipo.startsWith(u'L')) {
        // "L>>NOMBRE" carries the column and gives "NOMBRE"; a bare "L" gives an empty text, and
        // the column then comes from the index "Clave2".
        m_cfgBusquedaLimitada = Tipo.section(QStringLiteral(">>"), 1);
        if (m_cfgBusquedaLimitada.isEmpty() && ModuloDatos)
            m_cfgBusquedaLimitada = ModuloDatos->NombreCamposIndice(m_nombreTabla, QStringLiteral("Clave2"));
        if (!m_cfgBusquedaLimitada.isEmpty()) {
            texto = kBuscarEn + m_cfgBusquedaLimitada + QStringLiteral(">> ");
            titulo = QStringLiteral("Búsqueda Limitada");
        } else {
            // With no column to limit by, the button shows "C" and the heading stays that of the
            // comprehensive search.
            pb_ConmutarBusqueda->setText(QStringLiteral("C"));
        }
    }
    // Keeps the second word of the heading, "Directa" from "Búsqueda Directa", which is the form
    // FormShow compares with. Thus the headings are also data: changing their wording breaks the
    // remembered mode.
    if (ValorConfiguracion(QStringLiteral("Modalidad de Búsqueda por Defecto")) == QLatin1String("Auto"))
        m_cfgModalidadBusqueda = titulo.section(u' ', 1, 1);
    lbTipoBusqueda->setText(titulo);
    if (isActiveWindow()) SetActiveControl(TextoABuscar);
    // Otherwise setText would run TextoABuscarChange, which calls this method again.
    TextoABuscar->blockSignals(true);
    TextoABuscar->setText(texto);
    TextoABuscar->blockSignals(false);
    TextoABuscar->setCursorPosition(int(texto.size()));
}

void TfGENEBUSG::pb_ConmutarBusquedaClick(QObject *)
{
    // The letter on the button holds the state; the next one follows it in the order D, C, R, L,
    // D.
    const QString letra = pb_ConmutarBusqueda->text();
    if (letra == QLatin1String("D")) ConmutarATipoBusqueda(QStringLiteral("C"));
    else if (letra == QLatin1String("C")) ConmutarATipoBusqueda(QStringLiteral("R"));
    else if (letra == QLatin1String("R")) ConmutarATipoBusqueda(QStringLiteral("L"));
    else ConmutarATipoBusqueda(QStringLiteral("D"));
}

void TfGENEBUSG::TextoABuscarChange(QObject *)
{
    const QChar modo = genebusg::ModoTexto(TextoABuscar->text());
    // Typing within one mode ends here, so the text is rewritten just when its first characters
    // change the mode.
    if (pb_ConmutarBusqueda->text() == QString(modo)) return;
    if (modo != u'L') {
        ConmutarATipoBusqueda(QString(modo));
        return;
    }
    // A limited text typed or pasted keeps its words: only the mode follows it.
    pb_ConmutarBusqueda->setText(QStringLiteral("L"));
    lbTipoBusqueda->setText(QStringLiteral("Búsqueda Limitada"));
    m_cfgBusquedaLimitada = ExtraerEntre(TextoABuscar->text(), kBuscarEn, QStringLiteral(">>"));
    if (ValorConfiguracion(QStringLiteral("Modalidad de Búsqueda por Defecto")) == QLatin1String("Auto"))
        m_cfgModalidadBusqueda = QStringLiteral("Limitada");
}

void TfGENEBUSG::pbLimpiarClick(QObject *)
{
    m_filtroCampos.Clear();
    m_filtroCampos.AddStrings(m_filtroCamposInicial);
    TextoABuscar->blockSignals(true);
    TextoABuscar->clear();
    TextoABuscar->blockSignals(false);
    // Also resets the button and the heading, which the blocked signals left untouched.
    ConmutarATipoBusqueda(QStringLiteral("C"));
}

bool TfGENEBUSG::ComprobarBusqueda()
{
    const QString texto = TextoABuscar->text();
    // Index columns come joined with semicolons, so a semicolon before ">>" means an index of
    // several columns: "Buscar en EMPRESA;CODIGO>> 1" is refused because a limited search works on
    // one.
    if (texto.startsWith(kBuscarEn) && ExtraerEntre(texto, kBuscarEn, QStringLiteral(">>")).contains(u';')) {
        MensajeSegunSilencio(QStringLiteral("No es posible utilizar la Búsqueda Limitada en esta tabla. Cambie a otra modalidad."));
        return false;
    }
    // A direct text is turned into field filters, which replace those in m_filtroCampos;
    // pbBuscarClick and the failure branch below put the initial empty ones back.
    if (texto.startsWith(u'*')) {
        QStringList campos;
        for (int i = 0; i < m_filtroCamposInicial.Count(); ++i) campos << m_filtroCamposInicial.Names(i);
        m_filtroCampos.Clear();
        m_filtroCampos.AddStrings(genebusg::FiltrosDirectos(texto, campos));
    }
    if (genebusg::ValidarFiltros(m_filtroCampos.toQStringList(), genebusg::LeerListaCampos(m_listaCampos.Text()))) return true;
    // Key values typed that do not suit their fields do not stay behind as filters.
    if (texto.startsWith(u'*')) {
        m_filtroCampos.Clear();
        m_filtroCampos.AddStrings(m_filtroCamposInicial);
    }
    return false;
}

void TfGENEBUSG::pbBuscarClick(QObject *)
{
    // The checks also fill m_filtroCampos for a direct text, so they must run before
    // CondicionFiltros reads it.
    if (!ComprobarBusqueda()) return;
    const QString texto = TextoABuscar->text();
    const QList<genebusg::CampoBusqueda> campos = genebusg::LeerListaCampos(m_listaCampos.Text());
    const QString palabras = genebusg::CondicionPalabras(texto, campos);
    const QString filtros = genebusg::CondicionFiltros(m_filtroCampos.toQStringList(), campos);
    // Kept in a member because LineasResultado uses the same columns to give back the key of the
    // chosen rows.
    m_camposIndice = ModuloDatos ? ModuloDatos->NombreCamposIndice(m_nombreTabla, QString()) : QString();
    bool numero = false;
    int espera = ValorConfiguracion(QStringLiteral("Tiempo de Espera Máximo")).toInt(&numero);
    // "Ilimitado" and an empty value are not numbers and become 0, passed on as "TimeOut=0".
    if (!numero) espera = 0;
    m_ultimaSentencia = genebusg::SentenciaBusqueda(m_nombreTabla, CamposVisibles,
                                                    ValorConfiguracion(QStringLiteral("Número Máximo de Registros a Mostrar")),
                                                    m_filtroRestrictivo, filtros, palabras, m_camposIndice);
    {
        CursorEspera cursor;
        // Detached so that the grid does not follow the closing and reopening; it is attached
        // again after failures too, and PrepararRejilla works on the columns it then has.
        DBGrid1->SetDataSource(nullptr);
        ClientDataSet1->Close();
        // The index is deselected before it is deleted, and deleted so that PrepararRejilla can
        // add one of the same name.
        ClientDataSet1->SetIndexName(QString());
        if (!m_nombreIndice.isEmpty()) {
            ClientDataSet1->DeleteIndex(m_nombreIndice);
            m_nombreIndice.clear();
        }
        Query1->SetSQLText(m_ultimaSentencia);
        if (TModuloDatos::EjecutarQuery(Query1, QStringLiteral("TimeOut=") + QString::number(espera))) {
            try {
                ClientDataSet1->Open();
            } catch (const std::exception &e) {
                MensajeSegunSilencio(QStringLiteral("¡Error! Motivo: ") + TextoExcepcion(e));
            }
        } else {
            MensajeSegunSilencio(QStringLiteral("No ha sido posible realizar la búsqueda"));
        }
        Query1->Close();
        DBGrid1->SetDataSource(DataSource1);
        PrepararRejilla();
    }
    // Filters made from a direct text last for this search; left in place they would also restrict
    // a later search in another mode.
    if (texto.startsWith(u'*')) {
        m_filtroCampos.Clear();
        m_filtroCampos.AddStrings(m_filtroCamposInicial);
    }
    // Marks the current row, so accepting without marking anything gives back that row instead of
    // nothing.
    if (m_opciones.contains(QLatin1String("Multiseleccion")) && ClientDataSet1->Active() && !ClientDataSet1->IsEmpty())
        DBGrid1->SelectedRows().SetCurrentRowSelected(true);
}

void TfGENEBUSG::PrepararRejilla()
{
    OcultarCamposNoVisiblesUsuario(this);
    const QList<genebusg::CampoBusqueda> campos = genebusg::LeerListaCampos(m_listaCampos.Text());
    for (int i = 0; i < DBGrid1->Columns().Count(); ++i) {
        TColumn *columna = DBGrid1->Columns()[i];
        columna->Title().SetCaption(AbreviarNombre(columna->Title().Caption(), 1));
        const bool memo = EsCampoMemo(columna->Field());
        columna->setProperty("ButtonStyle", memo ? QStringLiteral("cbsEllipsis") : QStringLiteral("cbsAuto"));
        // A memo may be very long, so its column gets a fixed width instead of following the text.
        if (memo) columna->SetWidth(fGENEINIC ? fGENEINIC->ScaleValue(250) : 250);
    }
    AplicarFormatoRejilla();
    if (fGENEINIC) fGENEINIC->SetInternacionalizacion(this, QString());
    if (isVisible()) SetActiveControl(DBGrid1);
    // A result of one column gets no index; m_nombreIndice then stays empty, and DBGrid1TitleClick
    // uses that to refuse sorting.
    if (ClientDataSet1->Active() && ClientDataSet1->Fields().size() > 1) {
        const QString campo = ClientDataSet1->Fields().first()->FieldName();
        m_nombreIndice = QStringLiteral("Por") + campo;
        ClientDataSet1->AddIndex(m_nombreIndice, campo);
        ClientDataSet1->SetIndexName(m_nombreIndice);
        ClientDataSet1->First();
    }
    // The rows start in ascending order of the first column, so the first click on a title sorts
    // downwards.
    m_proximaOrdenacion = QStringLiteral("Descendente");
    Q_UNUSED(campos);
}

void TfGENEBUSG::DBGrid1TitleClick(const QString &Campo)
{
    if (m_nombreIndice.isEmpty() || !ClientDataSet1->Active() || EsCampoMemo(ClientDataSet1->FindField(Campo))) return;
    CursorEspera cursor;
    ClientDataSet1->SetIndexName(QString());
    ClientDataSet1->DeleteIndex(m_nombreIndice);
    const bool descendente = m_proximaOrdenacion == QLatin1String("Descendente");
    m_nombreIndice = Campo + (descendente ? QStringLiteral("Descendente") : QStringLiteral("Ascendente"));
    ClientDataSet1->AddIndex(m_nombreIndice, Campo, descendente ? TIndexOptions(TIndexOption::ixDescending) : TIndexOptions());
    ClientDataSet1->SetIndexName(m_nombreIndice);
    // The direction alternates by click, not by column: after a search, a click on NOMBRE sorts it
    // descending and a following click on CODIGO sorts that ascending.
    m_proximaOrdenacion = descendente ? QStringLiteral("Ascendente") : QStringLiteral("Descendente");
    ClientDataSet1->First();
}

void TfGENEBUSG::pbFiltrarClick(QObject *)
{
    // A direct search builds its own filters from the text, and ComprobarBusqueda would overwrite
    // those entered here.
    if (EsDirecta()) {
        MensajeInformacionSegunSilencio(QStringLiteral("No es posible filtrar registros en una búsqueda directa"));
        return;
    }
    if (TextoABuscar->text().startsWith(kBuscarEn)) {
        MensajeInformacionSegunSilencio(QStringLiteral("No es posible filtrar registros en una búsqueda limitada por campo"));
        return;
    }
    GrabarConfiguracionBusqueda();
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.EditarRegistroINI"));
    // The fields offered: the result's columns in the grid's order, else the stored layout's,
    // else every column of the table; each with an empty default.
    QStringList columnasTabla;
    for (const genebusg::CampoBusqueda &c : genebusg::LeerListaCampos(m_listaCampos.Text())) columnasTabla << c.nombre;
    QStringList campos;
    if (ClientDataSet1->Active()) {
        for (int i = 0; i < DBGrid1->Columns().Count(); ++i) {
            const TField *f = DBGrid1->Columns()[i]->Field();
            if (f && columnasTabla.contains(f->FieldName(), Qt::CaseInsensitive)) campos << f->FieldName();
        }
    } else if (ValorConfiguracion(QStringLiteral("Formato de Rejilla")) == QLatin1String("Personalizado")) {
        // A stored layout line begins with the field name, up to the first blank.
        for (int i = 0; i < m_cfgDBGridColumns.Count(); ++i) campos << m_cfgDBGridColumns[i].section(u' ', 0, 0);
    }
    if (campos.isEmpty()) campos = columnasTabla;
    QString defecto;
    for (const QString &campo : campos) defecto += campo + QStringLiteral("=\r\n");
    // Taken before the loop, so cancelling after several refused attempts restores the filters
    // from before the first one.
    const QString anteriores = m_filtroCampos.Text();
    // Filters that fail the check reopen the editor with the values just entered; a valid set or a
    // cancellation ends the loop.
    for (;;) {
        const QString respuesta = ModuloDatos->EditarRegistroINI(defecto, m_filtroCampos.Text(), QStringLiteral("Filtrado por campos"),
                                                                 QStringLiteral("Campo;Valor"), QString(),
                                                                 QStringLiteral("Accion=CancelacionEfectiva"));
        if (respuesta.startsWith(QLatin1String("Cancelada"))) {
            m_filtroCampos.setText(anteriores);
            return;
        }
        m_filtroCampos.setText(respuesta);
        if (ComprobarBusqueda()) break;
    }
    pbBuscarClick(this);
}

void TfGENEBUSG::pbConfigurarClick(QObject *)
{
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.EditarRegistroINI"));
    const QString respuesta = ModuloDatos->EditarRegistroINI(
        ConfiguracionInicial(), m_configuracion.Text(), QStringLiteral("Configuración de la búsqueda"),
        QStringLiteral("Parámetro;Valor"),
        QStringLiteral("Número Máximo de Registros a Mostrar=100,1000,10000,Todos\r\nTiempo de Espera Máximo=1,5,15,30,Ilimitado\r\n"
                       "Modalidad de Búsqueda por Defecto=Auto,Directa,Comprehensiva,Restrictiva,Limitada,Filtrado\r\n"
                       "Mostrar Resultados Siempre=SI,NO\r\nFormato de Rejilla=Auto,Personalizado"),
        QStringLiteral("Accion=CancelacionEfectiva\r\nFormato=0,0,350,0"));
    // Cancelling leaves the configuration and the mode as they were and saves nothing.
    if (respuesta.startsWith(QLatin1String("Cancelada"))) return;
    m_configuracion.setText(respuesta);
    // With the grid's format back to "Auto" the next search shows the natural order and widths.
    if (ValorConfiguracion(QStringLiteral("Formato de Rejilla")) == QLatin1String("Auto")) m_cfgDBGridColumns.Clear();
    GrabarConfiguracionBusqueda();
    // The new mode takes effect at once. "Filtrado" matches no branch and leaves the box as it is,
    // since it matters when the form opens.
    QString modalidad = ValorConfiguracion(QStringLiteral("Modalidad de Búsqueda por Defecto"));
    if (modalidad == QLatin1String("Auto")) modalidad = m_cfgModalidadBusqueda;
    if (modalidad == QLatin1String("Directa")) ConmutarATipoBusqueda(QStringLiteral("D"));
    else if (modalidad == QLatin1String("Restrictiva")) ConmutarATipoBusqueda(QStringLiteral("R"));
    else if (modalidad == QLatin1String("Comprehensiva")) ConmutarATipoBusqueda(QStringLiteral("C"));
    else if (modalidad == QLatin1String("Limitada")) {
        const QString texto = TextoABuscar->text();
        // A column already typed in the box wins over the remembered one.
        if (texto.startsWith(kBuscarEn)) m_cfgBusquedaLimitada = ExtraerEntre(texto, kBuscarEn, QStringLiteral(">>"));
        ConmutarATipoBusqueda(QStringLiteral("L>>") + m_cfgBusquedaLimitada);
    }
}

void TfGENEBUSG::pbImprimirClick(QObject *)
{
    if (!ClientDataSet1->Active()) {
        MensajeInformacionSegunSilencio(QStringLiteral("Debe hacer efectiva la búsqueda previamente"));
        return;
    }
    if (ModuloDatos)
        ModuloDatos->ListadoProgramableDataSet(ClientDataSet1, QStringLiteral("L.Tabla"),
                                               QStringLiteral("Listado de la tabla ") + m_nombreTabla);
}

void TfGENEBUSG::pbAyuda_BusquedaGeneralClick(QObject *Sender)
{
    if (fGENEINIC) ConGestionExcepciones(Sender, [&] { fGENEINIC->MostrarVideoAyuda(Sender); });
}

// Shared by the button, the double click and Enter in the grid, so these three ways of choosing
// follow the same rule.
void TfGENEBUSG::pbAceptarClick(QObject *)
{
    // Choosing without rows found is no choice.
    SetModalResult(ClientDataSet1->Active() && !ClientDataSet1->IsEmpty() ? TModalResult::mrOk : TModalResult::mrCancel);
}

void TfGENEBUSG::DBGrid1DblClick(QObject *Sender)
{
    pbAceptarClick(Sender);
}

void TfGENEBUSG::DBGrid1ColumnMoved(QObject *, int, int)
{
    m_dbGrid1Modificado = true;
}

void TfGENEBUSG::BuscarDatosDBEdit(QObject *) {}

void TfGENEBUSG::FormKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift)
{
    if ((Key == Qt::Key_Return || Key == Qt::Key_Enter) && DBGrid1->hasFocus()) {
        // Ctrl+Enter is the grid's own: the ellipsis of a memo cell.
        if (Shift.testFlag(Qt::ControlModifier)) return;
        // Zero marks the key as used, so it goes no further.
        Key = 0;
        pbAceptarClick(DBGrid1);
        return;
    }
    if (Key == Qt::Key_F2) {
        Key = 0;
        QString campo;
        const QString clave2 = ModuloDatos ? ModuloDatos->NombreCamposIndice(m_nombreTabla, QStringLiteral("Clave2")) : QString();
        // The first F2 takes the column of the index "Clave2". With no such index, or with a
        // limited text already in the box, the user chooses the column from a list; cancelling
        // there changes nothing.
        if (clave2.isEmpty() || TextoABuscar->text().startsWith(kBuscarEn)) {
            if (!fGENEINIC) return;
            QStringList nombres;
            for (const genebusg::CampoBusqueda &c : genebusg::LeerListaCampos(m_listaCampos.Text())) nombres << c.nombre;
            campo = fGENEINIC->SeleccionOpciones(QStringLiteral("Titulo=Seleccione el campo para el filtro\r\nFormato=0,0,300,0"),
                                                 nombres.join(kCRLF));
            if (campo.isEmpty()) return;
        }
        // Clearing first drops filters and words, so the new limited search starts without old
        // conditions. ConmutarATipoBusqueda must follow, since clearing sets the mode to "C".
        pbLimpiarClick(this);
        ConmutarATipoBusqueda(QStringLiteral("L>>") + (campo.isEmpty() ? clave2 : campo));
        return;
    }
    if (fGENEINIC) fGENEINIC->FormKeyDownStandard(Sender, Key, Shift);
}

void TfGENEBUSG::FormKeyPress(QObject *Sender, QChar &Key)
{
    if (Key == u'\r') {
        if (ActiveControl() == TextoABuscar) {
            Key = QChar();
            pbBuscarClick(TextoABuscar);
            return;
        }
        // Enter in the grid chooses the row (FormKeyDown).
        if (ActiveControl() == DBGrid1) return;
    }
    if (fGENEINIC) fGENEINIC->FormKeyPressStandard(Sender, Key);
}

void TfGENEBUSG::DBGrid1KeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift)
{
    // FormKeyDown lets Ctrl+Enter through untouched for this handler; on a field that is not a
    // memo nothing happens here.
    if ((Key == Qt::Key_Return || Key == Qt::Key_Enter) && Shift.testFlag(Qt::ControlModifier)
        && EsCampoMemo(DBGrid1->SelectedField())) {
        Key = 0;
        ConGestionExcepciones(Sender, [&] { DBGrid1EditButtonClick(Sender); });
    }
}

void TfGENEBUSG::DBGrid1EditButtonClick(QObject *)
{
    // The whole text, read-only.
    const TField *campo = DBGrid1->SelectedField();
    if (!campo || !EsCampoMemo(campo)) return;
    VisualizarCampoTexto(ClientDataSet1, QStringLiteral("Búsqueda General; Campo ") + campo->FieldName(),
                         campo->FieldName());
}

// Decides colour and text without drawing, and leaves the painting to DBGrid1DrawColumnCell. An
// invalid colour and textoPropio false together mean the cell needs nothing special.
TfGENEBUSG::TAspectoCelda TfGENEBUSG::AspectoCelda(TColumn *Column) const
{
    TAspectoCelda aspecto;
    const TField *campo = Column ? Column->Field() : nullptr;
    if (!campo) return aspecto;
    const QString texto = TextoABuscar->text();
    const QString nombre = campo->FieldName();
    // 1. The colour.
    QStringList campos;
    for (int i = 0; i < m_filtroCamposInicial.Count(); ++i) campos << m_filtroCamposInicial.Names(i);
    // The field highlight wins over the match in the cell, so a highlighted column stays fuchsia
    // even where the text matches.
    const QStringList resaltados = genebusg::CamposResaltados(texto, m_filtroCampos.toQStringList(), campos);
    // CeldaCoincide gets the numeric value besides the text for real fields, and nullopt for the
    // others.
    const bool real = EsCampoReal(campo);
    if (resaltados.contains(nombre, Qt::CaseInsensitive))
        aspecto.color = ColorLegible(clFuchsia);
    else if (!campo->IsNull()
             && genebusg::CeldaCoincide(texto, campo->AsString(), real ? std::optional<double>(campo->AsFloat()) : std::nullopt))
        aspecto.color = ColorLegible(clRed);
    // 2. The content.
    if (real) {
        aspecto.textoPropio = true;
        aspecto.derecha = true;
        // A mask defined for the field name wins; without one the field's own display text is
        // used, and a null shows as blank.
        const QString mascara = fGENEINIC ? fGENEINIC->ReasignaPlantilla(nombre) : QString();
        aspecto.texto = campo->IsNull() ? QString()
            : mascara.isEmpty()          ? campo->DisplayText()
                                         : FormatFloat(mascara, campo->AsFloat());
    } else if (EsCampoMemo(campo)) {
        aspecto.textoPropio = true;
        aspecto.texto = genebusg::TextoMemoCelda(campo->AsString());
    } else if ((campo->DataType() == TFieldType::ftDateTime || campo->DataType() == TFieldType::ftTime)
               && nombre.contains(QLatin1String("Hora"))) {
        // Reached just when the field name contains "Hora" with that capital; other date fields
        // keep the grid's text. In this format nn stands for minutes, as mm is the month.
        aspecto.textoPropio = true;
        aspecto.texto = campo->IsNull() ? QString() : FormatDateTime(QStringLiteral("hh:nn:ss"), campo->AsDateTime());
    }
    return aspecto;
}

void TfGENEBUSG::DBGrid1DrawColumnCell(QObject *, const QRect &Rect, int DataCol, TColumn *Column,
                                       QFlags<TGridDrawStateFlag> State)
{
    QPainter *lienzo = DBGrid1->Canvas();
    if (!lienzo || !Column) return;
    const TAspectoCelda aspecto = AspectoCelda(Column);
    // With neither a colour nor its own text, the cell is left to the grid.
    if (!aspecto.color.isValid() && !aspecto.textoPropio) return;
    if (aspecto.color.isValid()) lienzo->setPen(aspecto.color);
    if (!aspecto.textoPropio) {
        DBGrid1->DefaultDrawColumnCell(Rect, DataCol, Column, State);
        return;
    }
    // Erases the cell with the current brush, so the new text does not land on top of one already
    // drawn.
    lienzo->fillRect(Rect, lienzo->brush());
    // Two pixels stay free on either side: a cell 100 wide leaves 96 for the text, and longer text
    // ends in an ellipsis.
    const QRect interior = Rect.adjusted(2, 0, -2, 0);
    const int alineacion = int(aspecto.derecha ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    lienzo->drawText(interior, alineacion, lienzo->fontMetrics().elidedText(aspecto.texto, Qt::ElideRight, interior.width()));
}

void TfGENEBUSG::FormClose(QObject *, TCloseAction &)
{
    PanelToolBar->setVisible(true);
    PanelBuscar->setVisible(true);
    if (ValorConfiguracion(QStringLiteral("Formato de Rejilla")) != QLatin1String("Personalizado") && m_dbGrid1Modificado) {
        QString respuesta;
        ConfirmacionSegunSilencio(QStringLiteral("Ha cambiado el orden de las columnas de la rejilla. ¿Desea que las búsquedas en la "
                                                 "tabla actual mantengan estos cambios?"),
                                  QStringLiteral("NO"), respuesta);
        if (respuesta == QLatin1String("SI")) {
            // Set before GrabarConfiguracionBusqueda below, which runs at every closing, cancelled
            // or not.
            m_configuracion.setValue(QStringLiteral("Formato de Rejilla"), QStringLiteral("Personalizado"));
            MensajeInformacionSegunSilencio(QStringLiteral("Si desea volver al formato original, cambie el Formato de Rejilla al "
                                                           "modo Auto en la configuración de la búsqueda"));
        }
    }
    GrabarConfiguracionBusqueda();
}

QString TfGENEBUSG::LineasResultado()
{
    if (!ClientDataSet1->Active()) return QString();
    const QStringList clave = m_camposIndice.split(u';', Qt::SkipEmptyParts);
    // Empty values and missing fields are written as "NULL"; Arreglo in the record search turns
    // the mark back into an empty text.
    const auto valor = [this](const QString &campo) {
        const TField *f = ClientDataSet1->FindField(campo);
        const QString v = f ? f->AsString() : QString();
        return v.isEmpty() ? QStringLiteral("NULL") : v;
    };
    QStringList lineas;
    // One line per marked row, for instance "1|NULL" for the key EMPRESA;CODIGO with an empty
    // CODIGO. This format applies to views too, and no marked rows give an empty text.
    if (m_opciones.contains(QLatin1String("Multiseleccion"))) {
        TBookmarkList &seleccion = DBGrid1->SelectedRows();
        for (int i = 0; i < seleccion.Count(); ++i) {
            // Reading a row means moving to it, so the data set ends on the last marked one.
            ClientDataSet1->GotoBookmark(seleccion.Items(i));
            QStringList valores;
            for (const QString &campo : clave) valores << valor(campo);
            lineas << valores.join(u'|');
        }
    } else if (m_tipoObjeto == QLatin1String("Table")) {
        // Without known index columns the first field serves as the key; the loop below then adds
        // nothing.
        if (clave.isEmpty() && !ClientDataSet1->Fields().isEmpty()) lineas << valor(ClientDataSet1->Fields().first()->FieldName());
        for (const QString &campo : clave) lineas << valor(campo);
    } else {
        for (const TField *f : ClientDataSet1->Fields()) {
            // CR LF separates the columns in the answer, so a break inside a value is replaced by
            // a dot.
            const QString v = QString(f->AsString()).replace(kCRLF, QStringLiteral("·"));
            lineas << f->FieldName() + u'=' + (v.isEmpty() ? QStringLiteral("NULL") : v);
        }
    }
    return lineas.join(kCRLF);
}

QString BusquedaGeneral(const QString &Tabla, const QString &Restriccion, const QString &Opciones)
{
    if (!fGENEBUSG) throw ENoDisponible(QStringLiteral("TfGENEBUSG"));
    // The form keeps its modal result after the return, and the caller reads it to tell a choice
    // from a cancellation.
    return fGENEBUSG->Abrir(Tabla, Restriccion, Opciones);
}
