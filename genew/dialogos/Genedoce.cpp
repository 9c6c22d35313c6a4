// The documentation form: its creation, loading a record's two lists, the page captions with
// their counts, the toolbar's state per page, the keys and the navigation through the table's
// records that have documents.
//
// Every value of the record (table name, key, title, identifier, description) reaches SQL as
// a quoted literal, and rows are read through a query's fields, so quotes, "|" and line
// breaks in them are kept as they are.
#include "genew/dialogos/Genedoce.h"

#include "genew/dialogos/GenedocePdf.h"
#include "genew/datos/KRMQuery.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiProcesos.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/Image.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/Panel.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/SpeedButton.h"

#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTreeWidget>

#include "ui_Genedoce.h"

#include <algorithm>

namespace {

// Key values are joined with this bar in ClaveTabla. MostrarListaDocumentos swaps it for " / " in
// the visible label only, so the key used in SQL keeps its bars.
const QString kBarra = QStringLiteral("|");

// The rows of a statement on the company database, each as its fields' values; empty when it
// fails.
QList<QList<Variant>> Filas(QObject *Propietario, const QString &Sentencia)
{
    // A failed statement and one without rows give the same empty list, so a caller that must tell
    // them apart cannot rely on this helper. The "Silencio" option goes with the opening of the
    // query.
    QList<QList<Variant>> filas;
    TKRMQuery query(Propietario);
    query.SetSQLText(Sentencia);
    if (!TModuloDatos::EjecutarQuery(&query, QStringLiteral("Open,Silencio"))) return filas;
    for (query.First(); !query.Eof(); query.Next()) {
        QList<Variant> fila;
        // Values are taken in the order of the SELECT's columns. Callers address them by position,
        // so changing a column list means changing the indexes used with it.
        for (TField *campo : query.Fields()) fila << campo->Value();
        filas << fila;
    }
    return filas;
}

QString Texto(const QList<Variant> &Fila, int Columna)
{
    // A column beyond the row's end and a null value both become an empty text, so list cells and
    // memos can be filled without further checks.
    return Columna < Fila.size() && !Fila[Columna].isNullOrEmpty() ? Fila[Columna].toString() : QString();
}

} // namespace

bool TListaSeleccion::Add(const QString &Texto)
{
    // The binary search relies on m_lineas being sorted, which holds because lines enter the list
    // only here. With "a" and "c" stored, adding "b" finds the position of "c" and inserts before
    // it; adding "c" finds an equal text and answers false. QString's comparison is
    // case-sensitive, so "A" and "a" are two entries.
    const auto posicion = std::lower_bound(m_lineas.begin(), m_lineas.end(), Texto);
    if (posicion != m_lineas.end() && *posicion == Texto) return false;
    m_lineas.insert(posicion, Texto);
    return true;
}

void TListaSeleccion::SetText(const QString &Texto)
{
    m_lineas.clear();
    // Works on a copy, since the line breaks are replaced in place. Blank lines are dropped and
    // Add does the sorting and the duplicate check: "b", "a", "b" ends as "a", "b".
    QString texto = Texto;
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (const QString &linea : texto.split(u'\n', Qt::SkipEmptyParts)) Add(linea);
}

QString TListaSeleccion::Text() const
{
    QString texto;
    // The last line also gets its CR LF. SetText skips the empty part this leaves at the end, so a
    // text produced here can be read back without gaining a line.
    for (const QString &linea : m_lineas) texto += linea + QStringLiteral("\r\n");
    return texto;
}

TfGENEDOCE::TfGENEDOCE(QObject *Owner) : TForm(Owner, TFormStyle::fsMDIChild), ui(new Ui::TfGENEDOCE)
{
    ui->setupUi(this);
    // The form's public members point at the widgets built by setupUi, so they are valid only
    // after it. Everything below, the menus and connections included, works through these members.
    PanelBotones = ui->PanelBotones;
    pbAgregar = ui->pbAgregar;
    pbEliminar = ui->pbEliminar;
    pbAgregar2_Carpeta = ui->pbAgregar2_Carpeta;
    pbWeb = ui->pbWeb;
    pbDownload = ui->pbDownload;
    pbMailing_EnviarEMail = ui->pbMailing_EnviarEMail;
    pbRecord_Audio = ui->pbRecord_Audio;
    pbEjecutar = ui->pbEjecutar;
    pnClave = ui->pnClave;
    pbPrimero = ui->pbPrimero;
    pbAnterior = ui->pbAnterior;
    pbSiguiente = ui->pbSiguiente;
    pbUltimo = ui->pbUltimo;
    PageControl1 = ui->PageControl1;
    PaginaDocumentacionElectronica = ui->PaginaDocumentacionElectronica;
    PaginaDocumentacionAdjunta = ui->PaginaDocumentacionAdjunta;
    ListView1 = ui->ListView1;
    ListView2 = ui->ListView2;
    MemoDescripcion = ui->MemoDescripcion;
    MemoDescripcion2 = ui->MemoDescripcion2;
    pbEditar_Descripcion = ui->pbEditar_Descripcion;
    pbEditar_Descripcion2 = ui->pbEditar_Descripcion2;
    Panel5 = ui->Panel5;
    pbMaximizar_Stretch = ui->pbMaximizar_Stretch;
    ToolbarPDF = ui->ToolbarPDF;
    SpinEditPagina = ui->SpinEditPagina;
    SpinEditZoom = ui->SpinEditZoom;
    LabelContadorPagina = ui->LabelContadorPagina;
    pbAnterior_Pagina = ui->pbAnterior_Pagina;
    pbSiguiente_Pagina = ui->pbSiguiente_Pagina;
    pbAjustar2_ZoomToWidth = ui->pbAjustar2_ZoomToWidth;
    pbAjustar_ZoomToFit = ui->pbAjustar_ZoomToFit;
    pbImprimir_Documento = ui->pbImprimir_Documento;
    pbImprimir2_Pagina = ui->pbImprimir2_Pagina;
    ScrollBoxImagen = ui->ScrollBoxImagen;
    Imagen = ui->Imagen;

    OpenDialog1 = new TOpenDialog(this);
    OpenDialog1->setObjectName(QStringLiteral("OpenDialog1"));
    CrearMenus();

    // One width for each column in order: title and location for the references; identifier,
    // title, date, time and type for the stored objects. AgregarFila's callers supply their texts
    // in the same order.
    const std::pair<QTreeWidget *, QList<int>> anchos[] = {{ListView1, {300, 605}}, {ListView2, {80, 580, 80, 80, 90}}};
    for (const auto &[lista, columnas] : anchos)
        for (int i = 0; i < columnas.size(); ++i) lista->setColumnWidth(i, columnas[i]);

    const std::pair<TSpeedButton *, void (TfGENEDOCE::*)(QObject *)> botones[] = {
        {pbAgregar, &TfGENEDOCE::pbAgregarClick},
        {pbEliminar, &TfGENEDOCE::pbEliminarClick},
        {pbAgregar2_Carpeta, &TfGENEDOCE::pbAgregar2_CarpetaClick},
        {pbWeb, &TfGENEDOCE::pbWebClick},
        {pbDownload, &TfGENEDOCE::pbDownloadClick},
        {pbMailing_EnviarEMail, &TfGENEDOCE::pbMailing_EnviarEMailClick},
        {pbRecord_Audio, &TfGENEDOCE::pbRecord_AudioClick},
        {pbEjecutar, &TfGENEDOCE::pbEjecutarClick},
        {pbPrimero, &TfGENEDOCE::pbPrimeroClick},
        {pbAnterior, &TfGENEDOCE::pbAnteriorClick},
        {pbSiguiente, &TfGENEDOCE::pbSiguienteClick},
        {pbUltimo, &TfGENEDOCE::pbUltimoClick},
        {pbEditar_Descripcion, &TfGENEDOCE::pbEditar_DescripcionClick},
        {pbEditar_Descripcion2, &TfGENEDOCE::pbEditar_Descripcion2Click},
        {pbMaximizar_Stretch, &TfGENEDOCE::pbMaximizar_StretchClick},
        {pbAnterior_Pagina, &TfGENEDOCE::pbAnterior_PaginaClick},
        {pbSiguiente_Pagina, &TfGENEDOCE::pbSiguiente_PaginaClick},
        {pbAjustar2_ZoomToWidth, &TfGENEDOCE::pbAjustar2_ZoomToWidthClick},
        {pbAjustar_ZoomToFit, &TfGENEDOCE::pbAjustar_ZoomToFitClick},
        {pbImprimir_Documento, &TfGENEDOCE::pbImprimir_DocumentoClick},
        {pbImprimir2_Pagina, &TfGENEDOCE::pbImprimir2_PaginaClick},
    };
    // The handler pointer is captured by value because the table is local to the constructor and
    // gone by the time a button is clicked.
    for (const auto &[boton, clic] : botones) boton->OnClick = [this, clic](QObject *s) { (this->*clic)(s); };

    // The selection signal also fires when code selects a row. MostrarListaDocumentos relies on
    // this to show the first document, and blocks the signal where it must stay quiet.
    connect(ListView1, &QTreeWidget::itemSelectionChanged, this, [this] { ListView1SelectItem(ListView1); });
    connect(ListView2, &QTreeWidget::itemSelectionChanged, this, [this] { ListView2SelectItem(ListView2); });
    connect(ListView1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) {
                // For a scrolling widget Qt gives the position relative to the viewport, not to
                // the whole list. Mapping it through the list itself would shift the menu by the
                // height of the header.
                const QPoint g = ListView1->viewport()->mapToGlobal(p);
                PopupMenu1->Popup(g.x(), g.y());
            });
    connect(ListView2, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) {
                const QPoint g = ListView2->viewport()->mapToGlobal(p);
                PopupMenu2->Popup(g.x(), g.y());
            });
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { PageControl1Change(PageControl1); });
    connect(SpinEditPagina, &QSpinBox::valueChanged, this, [this] { SpinEditPaginaChange(SpinEditPagina); });
    connect(SpinEditZoom, &QSpinBox::valueChanged, this, [this] { SpinEditZoomChange(SpinEditZoom); });

    SetKeyPreview(true);
    // The events are assigned before Create, so that they are in place when the form's creation
    // runs. FormCreate in turn needs the members, menus and connections set above.
    OnCreate = [this](QObject *s) { FormCreate(s); };
    OnShow = [this](QObject *s) { FormShow(s); };
    OnActivate = [this](QObject *s) { FormActivate(s); };
    OnClose = [this](QObject *s, TCloseAction &a) { FormClose(s, a); };
    OnKeyDown = [this](QObject *s, int &k, Qt::KeyboardModifiers m) { FormKeyDown(s, k, m); };
    OnKeyPress = [this](QObject *s, QChar &k) { FormKeyPress(s, k); };
    Create();
}

TfGENEDOCE::~TfGENEDOCE()
{
    // Repeats the clean-up done in FormClose, for a form that is destroyed without having been
    // closed. The ui object holds just pointers; the widgets belong to the form and go with it.
    BorrarExtraidos();
    delete ui;
}

void TfGENEDOCE::CrearMenus()
{
    const auto menu = [this](const char *nombre) {
        auto *m = new TPopupMenu(this);
        m->setObjectName(QString::fromLatin1(nombre));
        return m;
    };
    const auto item = [this](TPopupMenu *m, const char *nombre, const char *titulo,
                             void (TfGENEDOCE::*clic)(QObject *)) {
        // Without a handler the function stays empty, as for the "-" separators. Titles are
        // decoded as UTF-8 because they contain accented letters; the object names are plain Latin
        // text.
        std::function<void(QObject *)> alPulsar;
        if (clic) alPulsar = [this, clic](QObject *s) { (this->*clic)(s); };
        return m->AddItem(this, QString::fromLatin1(nombre), QString::fromUtf8(titulo), std::move(alPulsar));
    };
    PopupMenu1 = menu("PopupMenu1");
    PopupMenu2 = menu("PopupMenu2");
    // Builds the five items both menus share. The item pointers are passed by reference so that
    // each call fills its own set of members, and the suffix gives the object names their ending:
    // "VerLista" with "2" becomes "VerLista2". Both sets call the same handlers, which receive the
    // item as Sender.
    const auto comunes = [&](TPopupMenu *m, const char *sufijo, TMenuItem *&inicializar, TMenuItem *&agregar,
                             TMenuItem *&ver, TMenuItem *&enviarLista, TMenuItem *&enviarDocumento) {
        // The returned byte array is a temporary that lives until the end of the full statement,
        // so its constData stays valid while item runs. Keeping that pointer in a variable for
        // later use would leave it dangling.
        const auto nombre = [sufijo](const char *base) { return QByteArray(base) + sufijo; };
        inicializar = item(m, nombre("InicializarLista").constData(), "Inicializar la lista de documentos seleccionados",
                           &TfGENEDOCE::InicializarListaClick);
        agregar = item(m, nombre("AgregarALista").constData(), "Agregar a la lista de documentos seleccionados",
                       &TfGENEDOCE::AgregarAListaClick);
        ver = item(m, nombre("VerLista").constData(), "Ver la lista de documentos seleccionados",
                   &TfGENEDOCE::VerListaClick);
        item(m, nullptr, "-", nullptr);
        enviarLista = item(m, nombre("EnviarLista").constData(),
                           "Enviar la lista de documentos seleccionados por correo electrónico",
                           &TfGENEDOCE::EnviarListaClick);
        enviarDocumento = item(m, nombre("EnviarDocumento").constData(),
                               "Enviar el documento seleccionado por correo electrónico", &TfGENEDOCE::EnviarDocumentoClick);
    };
    comunes(PopupMenu1, "1", InicializarLista1, AgregarALista1, VerLista1, EnviarLista1, EnviarDocumento1);
    comunes(PopupMenu2, "2", InicializarLista2, AgregarALista2, VerLista2, EnviarLista2, EnviarDocumento2);
    item(PopupMenu1, nullptr, "-", nullptr);
    TraspasarDocumento1 = item(PopupMenu1, "TraspasarDocumento1", "Traspasar el documento seleccionado a Documentación Adjunta",
                               &TfGENEDOCE::TraspasarDocumentoClick);
}

void TfGENEDOCE::FormCreate(QObject *)
{
    if (fGENEINIC) {
        // The "Fit" option is passed when either of these two programs is running; otherwise the
        // options are empty.
        const bool ajustar =
            EsProgramaEnEjecucion(QStringLiteral("VESKLAN.EXE")) || EsProgramaEnEjecucion(QStringLiteral("BRUNTEL.EXE"));
        fGENEINIC->SetFormDimensionStd(this, ajustar ? QStringLiteral("Fit") : QString());
        fGENEINIC->AbrirTablasForm(this);
    }
    ListaDocumentosSeleccionados.Clear();
    ListaDocumentosAdjuntosSeleccionados.Clear();
    if (fGENEINIC) fGENEINIC->SetActiveTab(PageControl1, PaginaDocumentacionElectronica);
    // The caption stems must be set before TitularPagina, which builds the tab texts from them.
    TituloPaginaDocumentacionElectronica = QStringLiteral("Documentación Electrónica");
    TituloPaginaDocumentacionAdjunta = QStringLiteral("Documentación Adjunta");
    TitularPagina(PaginaDocumentacionElectronica, 0);
    TitularPagina(PaginaDocumentacionAdjunta, 0);
    ActivarBotonesPagina();
    ToolbarPDF->hide();
    pbMaximizar_Stretch->hide();
    SelectItemON = true;
}

void TfGENEDOCE::FormShow(QObject *)
{
    if (fGENEINIC) fGENEINIC->SetInternacionalizacion(this, QString());
}

void TfGENEDOCE::FormActivate(QObject *)
{
    update();
}

void TfGENEDOCE::FormClose(QObject *, TCloseAction &Action)
{
    delete WebBrowser;
    // The pointers are reset after deletion, so that code run between closing and destruction
    // finds no view instead of a deleted one. caFree then asks for the form itself to be released.
    WebBrowser = nullptr;
    delete FCtrl;
    FCtrl = nullptr;
    BorrarExtraidos();
    Action = TCloseAction::caFree;
}

void TfGENEDOCE::FormKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift)
{
    if (fGENEINIC) fGENEINIC->FormKeyDownStandard(Sender, Key, Shift, QString(), QString());
}

void TfGENEDOCE::FormKeyPress(QObject *Sender, QChar &Key)
{
    if (fGENEINIC) fGENEINIC->FormKeyPressStandard(Sender, Key, QString(), QString());
}

void TfGENEDOCE::BuscarDatosDBEdit(QObject *) {}

QString TfGENEDOCE::CondicionRegistro() const
{
    // Starts with spaces so that it can follow a table name directly, and callers may append
    // further "AND" conditions or an ORDER BY. Both values come from the current members, so the
    // statement concerns whichever record is loaded at that moment.
    return QStringLiteral("   WHERE NombreTabla = ") + Entrecomillar(NombreTabla) + QStringLiteral("    AND ClaveTabla = ")
        + Entrecomillar(ClaveTabla);
}

QString TfGENEDOCE::Ejecutar(const QString &Sentencia, const QString &Opciones)
{
    const QString r = TModuloDatos::EjecutarSentenciaSQL(Sentencia, QStringLiteral("Database"), Opciones);
    // Success is an empty answer: any result not starting with "Error" is discarded. The
    // comparison is case-sensitive.
    return r.startsWith(QLatin1String("Error")) ? r : QString();
}

bool TfGENEDOCE::EnPaginaElectronica() const
{
    // Phrased as "not the attached page", so that a tab control with no current page also counts
    // as electronic.
    return PageControl1->currentWidget() != PaginaDocumentacionAdjunta;
}

QTreeWidget *TfGENEDOCE::ListaActiva() const
{
    return EnPaginaElectronica() ? ListView1 : ListView2;
}

TListaSeleccion &TfGENEDOCE::SeleccionActiva()
{
    return EnPaginaElectronica() ? ListaDocumentosSeleccionados : ListaDocumentosAdjuntosSeleccionados;
}

void TfGENEDOCE::TitularPagina(QWidget *Pagina, int Numero)
{
    const QString &tronco =
        Pagina == PaginaDocumentacionAdjunta ? TituloPaginaDocumentacionAdjunta : TituloPaginaDocumentacionElectronica;
    // The tab is located through its page widget, so the order of the tabs does not matter. The
    // whole caption is rebuilt each time, for example "Documentación Adjunta (3)".
    PageControl1->setTabText(PageControl1->indexOf(Pagina), tronco + QStringLiteral(" (") + QString::number(Numero) + u')');
}

void TfGENEDOCE::CambiarContador(QWidget *Pagina, int Incremento)
{
    const QString titulo = PageControl1->tabText(PageControl1->indexOf(Pagina));
    // The count is kept nowhere but in the caption, and is read back from between the parentheses:
    // "(3)" with an increment of -1 becomes "(2)". The stems set in FormCreate contain no
    // parentheses of their own, which this reading depends on. A text that is no number counts as
    // 0.
    TitularPagina(Pagina, ExtraerEntre(titulo, QStringLiteral("("), QStringLiteral(")")).toInt() + Incremento);
}

QTreeWidgetItem *TfGENEDOCE::AgregarFila(QTreeWidget *Lista, const QStringList &Textos)
{
    // Passing the list as parent both inserts the row and gives the list its ownership, so
    // clearing the list deletes it.
    auto *fila = new QTreeWidgetItem(Lista, Textos);
    return fila;
}

void TfGENEDOCE::MostrarListaDocumentos()
{
    // A copy, because replace changes the text in place and ClaveTabla must keep its bars for the
    // queries below. The key "12|A" is shown as "12 / A".
    QString clave = ClaveTabla;
    ui->LabelClave->setText(NombreTabla + QStringLiteral(" - ") + clave.replace(kBarra, QStringLiteral(" / ")));
    {
        // Emptying the lists would otherwise raise selection signals and run the handlers in the
        // middle of the load.
        const QSignalBlocker b1(ListView1), b2(ListView2);
        ListView1->clear();
        ListView2->clear();
    }

    const QList<QList<Variant>> documentos =
        Filas(this, QStringLiteral("SELECT Nombre, Ubicacion, Descripcion FROM DOCUTRON") + CondicionRegistro());
    TitularPagina(PaginaDocumentacionElectronica, documentos.size());
    {
        const QSignalBlocker bloqueo(ListView1);
        for (const QList<Variant> &d : documentos) AgregarFila(ListView1, {Texto(d, 0), Texto(d, 1)});
    }
    if (ListView1->topLevelItemCount() > 0) {
        // A PDF in first place is not opened on loading: no row is selected, and the old preview
        // and description are cleared by hand. Any other first document is selected, which leads
        // through ListView1SelectItem to its preview. The upper-casing lets "informe.pdf" match
        // too.
        if (ListView1->topLevelItem(0)->text(1).toUpper().endsWith(QLatin1String(".PDF"))) {
            LimpiarVista();
            MemoDescripcion->clear();
        } else {
            ListView1->setCurrentItem(ListView1->topLevelItem(0));
        }
    } else {
        MemoDescripcion->clear();
        LimpiarVista();
    }

    const QList<QList<Variant>> adjuntos =
        Filas(this, QStringLiteral("SELECT IdObjeto, Nombre, Descripcion, FechaCreacion, HoraCreacion, TipoObjeto FROM BLOBTAB")
                        + CondicionRegistro());
    TitularPagina(PaginaDocumentacionAdjunta, adjuntos.size());
    {
        const QSignalBlocker bloqueo(ListView2);
        // The identifier must stay in the first column, where ListView2SelectItem looks it up. The
        // description, column 2 of the query, is not put in the row; that handler reads it again
        // from the database.
        for (const QList<Variant> &a : adjuntos)
            AgregarFila(ListView2, {Texto(a, 0), Texto(a, 1), TextoFechaCreacion(a.value(3)),
                                    TextoHoraCreacion(a.value(4)), Texto(a, 5)});
    }
    // Selecting the first row fills the description through the selection signal. With no rows no
    // such signal comes, so the memo is cleared here.
    if (ListView2->topLevelItemCount() > 0)
        ListView2->setCurrentItem(ListView2->topLevelItem(0));
    else
        MemoDescripcion2->clear();

    // The attached page opens only when it alone has something to show: 0 references and 3 objects
    // choose it, while 2 and 3, or 0 and 0, choose the electronic page.
    QWidget *pagina = ListView1->topLevelItemCount() == 0 && ListView2->topLevelItemCount() > 0
        ? PaginaDocumentacionAdjunta
        : PaginaDocumentacionElectronica;
    if (fGENEINIC)
        fGENEINIC->SetActiveTab(PageControl1, pagina);
    else
        PageControl1->setCurrentWidget(pagina);
    // Called explicitly because currentChanged is not emitted when the chosen page was already the
    // current one.
    ActivarBotonesPagina();
    // The e-mail selections belong to the record being left, so each load empties them, even a
    // reload of the same record.
    ListaDocumentosSeleccionados.Clear();
    ListaDocumentosAdjuntosSeleccionados.Clear();
}

QString TfGENEDOCE::TextoFechaCreacion(const Variant &Valor)
{
    if (Valor.isNullOrEmpty()) return QString();
    const TDateTime fecha = Valor.toDateTime();
    // The whole part of a TDateTime counts days and the fraction is the time. A value of 0.5 is
    // noon with no real date and gives an empty text; 45000.5 gives its date.
    if (fecha < 1) return QString();
    return DateToStr(fecha);
}

QString TfGENEDOCE::TextoHoraCreacion(const Variant &Valor)
{
    if (Valor.isNullOrEmpty()) return QString();
    const TDateTime hora = Valor.toDateTime();
    // 0.75 is shown as 18:00 alone, and exactly 0 as midnight. 45000.75 carries a real day, so
    // date and time are shown together; negative values take that path too.
    if (hora < 1 && hora >= 0) return TimeToStr(hora);
    return DateTimeToStr(hora);
}

void TfGENEDOCE::ActivarBotonesPagina()
{
    const bool electronica = EnPaginaElectronica();
    // Web pages and folders can only be added as references, and downloading applies to objects
    // stored in the database, so these buttons switch over with the page.
    pbWeb->setEnabled(electronica);
    pbAgregar2_Carpeta->setEnabled(electronica);
    pbDownload->setEnabled(!electronica);
}

void TfGENEDOCE::PageControl1Change(QObject *)
{
    ActivarBotonesPagina();
}

void TfGENEDOCE::ListView1SelectItem(QObject *)
{
    // SelectItemON lets code change the selection without starting a preview. An emptied selection
    // also ends here and leaves the last preview in place.
    if (!SelectItemON || ListView1->selectedItems().isEmpty()) return;
    PageControl1->setCurrentWidget(PaginaDocumentacionElectronica);
    // Nothing may escape from this handler: it runs from a Qt signal, and Qt does not support
    // exceptions passing through its event delivery.
    try {
        MostrarDocumentoSeleccionado();
    } catch (...) {
        // A preview that fails stays as far as it got.
    }
}

void TfGENEDOCE::ListView2SelectItem(QObject *)
{
    const QList<QTreeWidgetItem *> filas = ListView2->selectedItems();
    if (filas.isEmpty()) return;
    // The description is read at each selection, so it reflects what is stored now and not what
    // was there when the list was loaded. If the row is gone or the query fails, the memo is
    // emptied.
    const QList<QList<Variant>> r =
        Filas(this, QStringLiteral("SELECT Descripcion FROM BLOBTAB") + CondicionRegistro()
                        + QStringLiteral("    AND IdObjeto = ") + Entrecomillar(filas.first()->text(0))
                        + QStringLiteral("  ORDER BY NombreTabla, ClaveTabla DESC"));
    MemoDescripcion2->setPlainText(r.isEmpty() ? QString() : Texto(r.first(), 0));
}

void TfGENEDOCE::WebBrowserNavigationCompleted(QObject *)
{
    // Returns the focus to the list, so that the arrow keys go on moving through the documents
    // after a page has loaded.
    ListView1->setFocus();
    ListView1->update();
}

void TfGENEDOCE::IrARegistro(const QString &Condicion, const QString &Orden, const QString &MensajeSinRegistro)
{
    // UNION merges both tables and drops duplicates, so a record with references as well as stored
    // objects counts once. Condicion is appended after the table's name and must bring its own
    // leading spaces and "AND"; Orden decides which row TOP 1 keeps.
    const QString sentencia =
        QStringLiteral("WITH Documentos(NombreTabla, ClaveTabla) AS (   SELECT NombreTabla, ClaveTabla FROM DOCUTRON   "
                       "UNION   SELECT NombreTabla, ClaveTabla FROM BLOBTAB ) SELECT TOP 1 ClaveTabla FROM Documentos   "
                       "WHERE NombreTabla = ")
        + Entrecomillar(NombreTabla) + Condicion + Orden;
    const QList<QList<Variant>> r = Filas(this, sentencia);
    if (r.isEmpty()) {
        // First and last pass no message: finding nothing there leaves no record to stay on, so
        // the key is cleared and the form reloaded. Next and previous do pass one, and the current
        // record stays on screen.
        if (MensajeSinRegistro.isEmpty()) {
            ClaveTabla.clear();
            MostrarListaDocumentos();
        } else {
            MensajeInformacionSegunSilencio(MensajeSinRegistro);
        }
        return;
    }
    ClaveTabla = Texto(r.first(), 0);
    MostrarListaDocumentos();
}

void TfGENEDOCE::pbPrimeroClick(QObject *)
{
    IrARegistro(QString(), QStringLiteral("  ORDER BY NombreTabla, ClaveTabla"), QString());
}

void TfGENEDOCE::pbUltimoClick(QObject *)
{
    IrARegistro(QString(), QStringLiteral("  ORDER BY NombreTabla, ClaveTabla DESC"), QString());
}

void TfGENEDOCE::pbSiguienteClick(QObject *)
{
    // Keys are compared as text, so "10" comes before "9". With records "A", "B" and "C" and "B"
    // loaded, the keys above it in ascending order give "C".
    IrARegistro(QStringLiteral("    AND ClaveTabla > ") + Entrecomillar(ClaveTabla),
                QStringLiteral("  ORDER BY NombreTabla, ClaveTabla"), QStringLiteral("Está Vd. en el último registro"));
}

void TfGENEDOCE::pbAnteriorClick(QObject *)
{
    // The descending order is what makes this the nearest lower key: from "C" it finds "B",
    // whereas ascending order would jump to "A".
    IrARegistro(QStringLiteral("    AND ClaveTabla < ") + Entrecomillar(ClaveTabla),
                QStringLiteral("  ORDER BY NombreTabla, ClaveTabla DESC"), QStringLiteral("Esta Vd. en el primer registro"));
}
