// TfPRODORDA: the controls, the initial data, the customer-order lines typed or imported, the
// lot reservation, the searches and the launch with what follows it.
#include "production/PRODORDA.h"

#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genebusc.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicUnidadTrabajo.h"
#include "genew/rutinas/GenerutiConfirmacion.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiCursorEspera.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"
#include "platform/rtl/Crlf.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/StrConvert.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "production/CALILINS.h"
#include "production/CALIMODU.h"
#include "production/PRODLANZ.h"
#include "production/PRODLDOF.h"
#include "production/ProduccionSQL.h"
#include "production/Prodmodu.h"
#include "warehouse/Almamodu.h"
#include "warehouse/AlmamoduSQL.h"

#include "ui_PRODORDA.h"

#include <QPlainTextEdit>

#include <cmath>

// Collects the data of a manufacturing order in a dialog and passes it to fPRODLANZ inside one
// unit of work. FormCreate enables the boxes that the parameter tables allow, opens the lookups
// and calls InicializarDatos, which runs again after a successful launch. Leaving a checked box
// calls ValidacionDatosOK with that box as Sender, while pbConformeClick calls it with null for
// the complete check, which also sets the FechaEntrega handed to the launch.
// ListaNumerosLoteReservados, NumeroReservaPropia and EsImportacionPedido carry state from one
// handler to the next. Listando is true while a launch runs and blocks both a second launch and
// the closing of the form.
TfPRODORDA *fPRODORDA = nullptr;

namespace {

// Returns the parameter table held by the matching data module, or null when that module does not
// exist or the name is none of the three, so callers must test the result.
TKRMTable *TablaParametros(const char *Tabla)
{
    // Wrapped in a QByteArray so that == compares the characters; comparing the const char
    // pointers would compare addresses.
    const QByteArray t(Tabla);
    if (t == "PARAPROD") return MDProduccion ? MDProduccion->Parametros : nullptr;
    if (t == "PARAALMA") return MDAlmacen ? MDAlmacen->Parametros : nullptr;
    if (t == "PARACALI") return MDCalidad ? MDCalidad->Parametros : nullptr;
    return nullptr;
}

// Enables or disables a box and repaints its background to match: a lightened window colour when
// it can be used, the button colour when it cannot.
void Habilitar(QWidget *Control, bool Habilitado)
{
    Control->setEnabled(Habilitado);
    QPalette p = Control->palette();
    p.setColor(QPalette::Base, Habilitado ? p.color(QPalette::Window).lighter(200) : p.color(QPalette::Button));
    Control->setPalette(p);
}

} // namespace

QString TfPRODORDA::TituloPrograma()
{
    return QStringLiteral("Lanzamiento de Ordenes de Fabricación");
}

// Binds the public pointers to the controls of the generated ui, builds the two lookup sources and
// attaches the handlers. The queries get no SQL here; FormCreate sets it and opens them. Create()
// comes last, once OnCreate and the other handlers are assigned.
TfPRODORDA::TfPRODORDA(QObject *Owner) : TForm(Owner), ui(new Ui::TfPRODORDA)
{
    ui->setupUi(this);
    EditNumeroOrden = ui->EditNumeroOrden;
    EditTipoLanzamiento = ui->EditTipoLanzamiento;
    EditDescripcion = ui->EditDescripcion;
    EditCodigoArticulo = ui->EditCodigoArticulo;
    DescripcionArticulo = ui->DescripcionArticulo;
    EditCodigoCliente = ui->EditCodigoCliente;
    NombreCliente = ui->NombreCliente;
    EditCantidad = ui->EditCantidad;
    EditNumeroPedido = ui->EditNumeroPedido;
    EditFecha = ui->EditFecha;
    EditFechaEntrega = ui->EditFechaEntrega;
    EditFechaInicioPrevista = ui->EditFechaInicioPrevista;
    EditCodRuta = ui->EditCodRuta;
    EditVersion = ui->EditVersion;
    EditSituacion = ui->EditSituacion;
    EditTipoOrden = ui->EditTipoOrden;
    EditNumeroLote = ui->EditNumeroLote;
    EditObservaciones = ui->EditObservaciones;
    EditCodigoAlmacen = ui->EditCodigoAlmacen;
    EditSerie = ui->EditSerie;
    LabelSerie = ui->LabelSerie;
    IncluirEstructurasVar = ui->IncluirEstructurasVar;
    ComprobacionDisponibilidadComponentes = ui->ComprobacionDisponibilidadComponentes;
    OptimizarComponentes = ui->OptimizarComponentes;
    CopiarDocEletronica = ui->CopiarDocEletronica;
    pbImportar_Pedido = ui->pbImportar_Pedido;
    pbNumerosLoteReservados = ui->pbNumerosLoteReservados;
    pbConforme = ui->pbConforme;
    pbSalir = ui->pbSalir;
    PanelControl = ui->PanelControl;

    EditTipoLanzamiento->SetItems({QStringLiteral("Nivel Inmediato"), QStringLiteral("Todos los Niveles"),
                                   QStringLiteral("Ordenes Independientes")});
    EditSituacion->SetItems({QStringLiteral("Abierta"), QStringLiteral("Reservada")});

    NAlmacen = new TKRMQuery(this);
    NAlmacen->setObjectName(QStringLiteral("NAlmacen"));
    DSAlmacen = new TKRMDataSource(this);
    DSAlmacen->setObjectName(QStringLiteral("DSAlmacen"));
    DSAlmacen->SetDataSet(NAlmacen);
    // The combo shows Nombre but its KeyValue is Codigo, which is what the launch and the
    // availability check receive.
    EditCodigoAlmacen->SetListSource(DSAlmacen);
    EditCodigoAlmacen->SetKeyField(QStringLiteral("Codigo"));
    EditCodigoAlmacen->SetListField(QStringLiteral("Nombre"));
    Serie = new TKRMQuery(this);
    Serie->setObjectName(QStringLiteral("Serie"));
    DSSerie = new TKRMDataSource(this);
    DSSerie->setObjectName(QStringLiteral("DSSerie"));
    DSSerie->SetDataSet(Serie);
    EditSerie->SetListSource(DSSerie);
    EditSerie->SetKeyField(QStringLiteral("Codigo"));
    EditSerie->SetListField(QStringLiteral("Descripcion"));
    // Set once per dialog: InicializarDatos does not touch this box, so the user's choice holds
    // for the following launches.
    CopiarDocEletronica->setChecked(true);

    pbConforme->OnClick = [this](QObject *s) { pbConformeClick(s); };
    pbSalir->OnClick = [this](QObject *s) { pbSalirClick(s); };
    pbImportar_Pedido->OnClick = [this](QObject *s) { pbImportar_PedidoClick(s); };
    pbNumerosLoteReservados->OnClick = [this](QObject *s) { pbNumerosLoteReservadosClick(s); };
    // The members are declared as QLineEdit, so the static_cast relies on the form design creating
    // them as TEdit. A control of another class here would be undefined behaviour.
    for (QLineEdit *e : {EditNumeroOrden, EditCodigoCliente, EditCantidad, EditNumeroLote})
        static_cast<TEdit *>(e)->OnExit = [this, e](QObject *) { SalidaValidada(e); };
    static_cast<TEdit *>(EditCodigoArticulo)->OnExit = [this](QObject *) {
        // Leaving the article box ends the import state before the check runs, so that
        // ValidarArticulo fills in the article's own customer again instead of keeping the one
        // from the order line.
        EsImportacionPedido = false;
        SalidaValidada(EditCodigoArticulo);
    };
    static_cast<TEdit *>(EditNumeroPedido)->OnExit = [this](QObject *s) { EditNumeroPedidoExit(s); };
    for (QLineEdit *e : {EditCodigoArticulo, EditCodigoCliente, EditNumeroPedido})
        static_cast<TEdit *>(e)->OnDblClick = [this, e](QObject *) { BuscarDatosDBEdit(e); };
    // Choosing a series replaces the order number with a new one for that series. It also reacts
    // when InicializarDatos selects the default series, if that changes the index, so the number
    // from the general counter is then overwritten. A key that is not an integer, such as no
    // selection, leaves the number as it is.
    connect(EditSerie, &QComboBox::currentIndexChanged, this, [this] {
        bool ok = false;
        const int codigo = EditSerie->KeyValue().toInt(&ok);
        if (ok && MDProduccion) EditNumeroOrden->setText(QString::number(MDProduccion->NuevoNumeroOF(codigo)));
    });
    // These combos are checked through their inner line edit, whose editingFinished comes on Enter
    // or on loss of focus. They must stay editable, because lineEdit() is null otherwise.
    for (TComboBox *c : {EditCodRuta, EditVersion})
        connect(c->lineEdit(), &QLineEdit::editingFinished, this, [this, c] { SalidaValidada(c); });
    FijarTamanoDelDiseno();
    SetKeyPreview(true);
    OnCreate = [this](QObject *s) { FormCreate(s); };
    OnActivate = [this](QObject *) { update(); };
    // While a launch is running the form can neither be closed nor freed, since pbConformeClick is
    // still using its boxes.
    OnCloseQuery = [this](QObject *, bool &puede) { puede = !Listando; };
    OnClose = [this](QObject *, TCloseAction &a) { a = Listando ? TCloseAction::caNone : TCloseAction::caFree; };
    // Makes Enter move to the next control when IntroComoTabulador is set. The key is blanked so
    // that it is not processed a second time, and a QPlainTextEdit is left out because Enter has
    // to start a new line there.
    OnKeyPress = [this](QObject *, QChar &k) {
        if (!IntroComoTabulador || k != QChar(u'\r') || qobject_cast<QPlainTextEdit *>(focusWidget())) return;
        k = QChar();
        focusNextChild();
    };
    Create();
}

TfPRODORDA::~TfPRODORDA()
{
    // The global is cleared only if it still points to this form; a later instance may have put
    // itself there in FormCreate.
    if (fPRODORDA == this) fPRODORDA = nullptr;
    delete ui;
}

// Reads a field of the table's current record as text. A missing module, a closed or empty table
// and an unknown field all give an empty string, so a test for "SI" fails and a test for not "SI"
// succeeds. Without PARAPROD, for example, the series box is disabled but the route box is
// enabled.
QString TfPRODORDA::Parametro(const char *Tabla, const char *Campo) const
{
    const TKRMTable *t = TablaParametros(Tabla);
    if (!t || !t->Active() || t->IsEmpty()) return QString();
    const TField *f = t->FindField(QString::fromLatin1(Campo));
    return f ? f->AsString() : QString();
}

// Prepares the form in an order that matters: the boxes are enabled first because InicializarDatos
// writes "Auto" in the lot box only if it is enabled, and the lookups are opened before a
// warehouse or series key is selected in them.
void TfPRODORDA::FormCreate(QObject *)
{
    fPRODORDA = this;
    if (fGENEINIC) fGENEINIC->AbrirTablasForm(this);
    resize(width(), PanelControl->y() + PanelControl->height() + 27);
    EsImportacionPedido = false;
    Habilitar(EditVersion, Parametro("PARAALMA", "ControlVersion") == QLatin1String("SI"));
    Habilitar(EditNumeroLote, Parametro("PARAALMA", "ControlNumeroLote") == QLatin1String("SI"));
    Habilitar(EditCodRuta, Parametro("PARAPROD", "UtilizarSoloRutaStd") != QLatin1String("SI"));
    Habilitar(EditCodigoAlmacen, Parametro("PARAALMA", "ControlAlmacenes") == QLatin1String("SI"));
    const bool series = Parametro("PARAPROD", "Series") == QLatin1String("SI");
    LabelSerie->setEnabled(series);
    Habilitar(EditSerie, series);
    NAlmacen->SetSQLText(QStringLiteral("SELECT Codigo, Nombre FROM NALMACEN ORDER BY Codigo"));
    TModuloDatos::EjecutarQuery(NAlmacen, QStringLiteral("Open,Silencio"));
    Serie->SetSQLText(QStringLiteral("SELECT Codigo, Descripcion FROM SERIE ORDER BY Codigo"));
    TModuloDatos::EjecutarQuery(Serie, QStringLiteral("Open,Silencio"));
    ListaNumerosLoteReservados.clear();
    // The production warehouse is proposed here and not in InicializarDatos, so a warehouse the
    // user picks stays selected for the next order.
    if (const QString almacen = Parametro("PARAALMA", "AlmacenProduccion"); !almacen.isEmpty()) EditCodigoAlmacen->SetKeyValue(almacen);
    InicializarDatos();
    Listando = false;
    // A caller that wants an unattended launch has to set this after FormCreate has run, because
    // it is reset here.
    LanzamientoSilencioso = false;
}

// Returns the boxes to the proposal for a new order: next number, default launch type and series,
// situation "Abierta", quantity 1 and today's dates. It also drops the reserved lots and the
// reservation that was taken over, so nothing from the previous order reaches the next one.
void TfPRODORDA::InicializarDatos()
{
    // Clears the plain edits found on the form. Line edits that live inside a combo box are
    // skipped, which keeps the selected warehouse; the combos that must be emptied are listed in
    // the next loop.
    for (QLineEdit *e : findChildren<QLineEdit *>())
        if (!qobject_cast<QComboBox *>(e->parentWidget())) e->clear();
    for (TComboBox *c : {EditTipoLanzamiento, EditCodRuta, EditVersion, EditSituacion, EditTipoOrden}) c->SetText(QString());
    EditObservaciones->clear();
    if (ModuloDatos) EditNumeroOrden->setText(QString::number(ModuloDatos->ContadorLinea(QStringLiteral("ORDEN"), 1)));
    EditTipoLanzamiento->SetText(Parametro("PARAPROD", "TipoLanzamiento"));
    IncluirEstructurasVar->setChecked(Parametro("PARAPROD", "SolicitarEstructurasVar") == QLatin1String("SI"));
    const QString serie = Parametro("PARAPROD", "SerieOFPorDefecto");
    // An empty or "0" default means that no series is preselected, and the number taken from the
    // counter above stays.
    if (Parametro("PARAPROD", "Series") == QLatin1String("SI") && !serie.isEmpty() && serie != QLatin1String("0"))
        EditSerie->SetKeyValue(serie.toInt());
    EditSituacion->SetText(QStringLiteral("Abierta"));
    EditCantidad->setText(QStringLiteral("1"));
    const QString hoy = DateToStr(Date());
    EditFecha->setText(hoy);
    EditFechaEntrega->setText(hoy);
    EditFechaInicioPrevista->setText(hoy);
    if (EditNumeroLote->isEnabled()) EditNumeroLote->setText(QStringLiteral("Auto"));
    ListaNumerosLoteReservados.clear();
    // With 0 here, a reserved number typed later counts as somebody else's until CargarReserva
    // loads its data.
    NumeroReservaPropia = 0;
    EditNumeroOrden->setFocus();
}

void TfPRODORDA::SalidaValidada(QWidget *Box)
{
    // When the focus has gone to the exit button the check is skipped; otherwise a wrong value
    // would pull the focus back and the user could not leave.
    if (focusWidget() == pbSalir) return;
    if (!ValidacionDatosOK(Box)) Box->setFocus();
}

void TfPRODORDA::pbSalirClick(QObject *)
{
    ListaNumerosLoteReservados.clear();
    Close();
}

// Turns the list of order lines into a quantity by adding what is still to be sent for each valid
// one. With "12/1, 12/2" and 30 and 20 units pending, the quantity box becomes 50. A total of 0
// leaves the typed quantity alone.
void TfPRODORDA::EditNumeroPedidoExit(QObject *)
{
    if (focusWidget() == pbSalir) return;
    double total = 0;
    for (const QString &r : EditNumeroPedido->text().split(u',')) {
        const QString referencia = r.trimmed();
        // An empty entry ends the list, so "12/1,,13/2" counts only 12/1. ValidarLineasPedido
        // reads the text in the same way.
        if (referencia.isEmpty()) break;
        int registro = 0;
        int linea = 0;
        const bool numeros = produccion::EnteroDe(referencia.section(u'/', 0, 0), registro)
            && produccion::EnteroDe(referencia.section(u'/', 1, 1), linea);
        if (!numeros
            || almacen::PrimerValor(QStringLiteral("SELECT Linea FROM LPEDIDO WHERE NumeroRegistro = ") + QString::number(registro)
                                    + QStringLiteral(" AND Linea = ") + QString::number(linea))
                   .isEmpty()) {
            MensajeInformacionSegunSilencio(QStringLiteral("¡No existe la línea de pedido ") + referencia + QStringLiteral("!"));
            EditNumeroPedido->setFocus();
            // An unknown line brings the focus back but does not stop the loop; the remaining
            // references are still checked and added.
            continue;
        }
        if (MDAlmacen) total += MDAlmacen->CantidadPteEnviarPedido(registro, linea);
    }
    if (total != 0) EditCantidad->setText(FloatToStr(total));
}

// Opens the search that belongs to the box and writes the chosen key into it. A search may return
// a single value or an array whose first element is the key, hence the two readings; an empty
// result changes nothing.
void TfPRODORDA::BuscarDatosDBEdit(QObject *Sender)
{
    Variant r;
    if (Sender == EditCodigoArticulo) {
        r = BuscarRegistro(QStringLiteral("ARTICULO"), 0, QString());
        if (!r.isNullOrEmpty()) EditCodigoArticulo->setText(r.isArray() ? r[0].toString() : r.toString());
    } else if (Sender == EditCodigoCliente) {
        r = BuscarRegistro(QStringLiteral("CLIENTE"), 1, QString());
        if (!r.isNullOrEmpty()) EditCodigoCliente->setText(r.isArray() ? r[0].toString() : r.toString());
    } else if (Sender == EditNumeroPedido) {
        QString filtro = QStringLiteral("Estado = ") + almacen::Literal(QStringLiteral("Pendiente"));
        // If an article is already entered, the search offers only its pending lines.
        if (!EditCodigoArticulo->text().isEmpty())
            filtro += QStringLiteral(" AND CodigoArticulo = ") + almacen::Literal(EditCodigoArticulo->text());
        r = BuscarRegistroConFiltro(QStringLiteral("LPEDIDO"), 0, filtro, QString());
        if (r.isArray() && r.count() >= 2) {
            const QString referencia = r[0].toString() + u'/' + r[1].toString();
            // A second choice is appended: "12/1" followed by 13/2 gives "12/1,13/2", the comma
            // and slash format that EditNumeroPedidoExit and ValidarLineasPedido take apart.
            EditNumeroPedido->setText(EditNumeroPedido->text().isEmpty() ? referencia : EditNumeroPedido->text() + u',' + referencia);
        }
    } else if (Sender == EditCodRuta) {
        r = BuscarRegistro(QStringLiteral("RUTA"), 0, QString());
        // Builds a text such as "Generica:R1;02" from the two keys. ValidarVersion and ValidarRuta
        // recognise the prefix and then skip their lookup in RUTA.
        if (r.isArray() && r.count() >= 2) EditCodRuta->SetText(QStringLiteral("Generica:") + r[0].toString() + u';' + r[1].toString());
    }
}

// Fills the dialog from a pending customer-order line picked by the user. The row is read again by
// its key, and the boxes are written before the final check, so a failed check leaves the imported
// data visible for correction.
void TfPRODORDA::pbImportar_PedidoClick(QObject *)
{
    const Variant r = BuscarRegistroConFiltro(QStringLiteral("LPEDIDO"), 0,
                                              QStringLiteral("Estado = ") + almacen::Literal(QStringLiteral("Pendiente")), QString());
    if (!r.isArray() || r.count() < 2) return;
    auto l = produccion::Consulta(QStringLiteral("SELECT * FROM LPEDIDO WHERE NumeroRegistro = ")
                                      + QString::number(r[0].toInt()) + QStringLiteral(" AND Linea = ") + QString::number(r[1].toInt()),
                                  QStringLiteral("Open,Silencio"));
    if (!l || l->Eof()) return;
    const QString registro = produccion::TextoCampo(l.get(), "NumeroRegistro");
    const QString linea = produccion::TextoCampo(l.get(), "Linea");
    const QString articulo = produccion::TextoCampo(l.get(), "CodigoArticulo");
    const QString version = produccion::TextoCampo(l.get(), "Version");
    double cantidad = produccion::NumeroCampo(l.get(), "Cantidad");
    // Tested on the row just read and before any box is written, so a finished line leaves the
    // dialog unchanged.
    if (produccion::TextoCampo(l.get(), "Estado") == QLatin1String("Terminado")) {
        MensajeSegunSilencio(QStringLiteral("¡La línea del pedido ya está servida (Terminada)!"));
        return;
    }
    // Has to be set before the check at the end: ValidarArticulo would otherwise replace the
    // line's customer with the article's default one.
    EsImportacionPedido = true;
    const QString referencia = registro + u'/' + linea;
    // Answering no does not cancel the import; the new reference then replaces the ones already in
    // the box.
    if (!EditNumeroPedido->text().isEmpty()
        && ConfirmadoSegunSilencio(QStringLiteral("¿Desea agregar el pedido y la cantidad a los datos a lanzar?"))) {
        EditNumeroPedido->setText(EditNumeroPedido->text() + u',' + referencia);
        cantidad += ConvertirTextoEnReal(EditCantidad->text(), QString());
    } else {
        EditNumeroPedido->setText(referencia);
    }
    if (MDAlmacen && MDAlmacen->TieneUnidadAlternativa(articulo, QStringLiteral("Venta"))
        && almacen::ParametroGeneral("UdAltVentaEnPedido") != QLatin1String("NO"))
        cantidad = MDAlmacen->ConvertirCantidad(cantidad, articulo, QStringLiteral("VentaAMedida"));
    EditCantidad->setText(FloatToStr(cantidad));
    EditCodigoArticulo->setText(articulo);
    EditCodigoCliente->setText(produccion::TextoCampo(l.get(), "CodigoCliente"));
    EditFechaEntrega->setText(l->FieldByName(QStringLiteral("FechaEntrega"))->DisplayText());
    EditVersion->SetText(version);
    EditDescripcion->setText(produccion::TextoCampo(l.get(), "Descripcion"));
    QString observaciones = QStringLiteral("Su Pedido N. ")
        + almacen::PrimerValor(QStringLiteral("SELECT SuPedido FROM PEDIDO WHERE NumeroRegistro = ") + registro) + u'/'
        + produccion::TextoCampo(l.get(), "SuLineaPedido");
    // The line's own remarks take precedence; only when it has none are those of the article's
    // route for that version used. They follow a first line that carries the customer's order and
    // line, such as "Su Pedido N. A77/3".
    if (const QString propias = produccion::TextoCampo(l.get(), "Observaciones"); !propias.isEmpty())
        observaciones += kCRLF + propias;
    else
        observaciones += kCRLF
            + almacen::PrimerValor(QStringLiteral("SELECT Observaciones FROM RUTA WHERE CodigoArticulo = ") + almacen::Literal(articulo)
                                   + QStringLiteral(" AND Version = ") + almacen::Literal(version));
    EditObservaciones->setPlainText(QuitarCRLFFinal(observaciones));
    // With the import button as Sender the article check runs but keeps the version taken from the
    // line.
    if (!ValidacionDatosOK(pbImportar_Pedido)) EditCodigoArticulo->setFocus();
}

// Proposes lots for the components of the route when none are reserved yet, then lets the user
// edit the list. An existing list is shown as it stands and not calculated again, even if the
// quantity has changed since.
void TfPRODORDA::pbNumerosLoteReservadosClick(QObject *)
{
    const QString articulo = EditCodigoArticulo->text();
    if (articulo.isEmpty()) return;
    if (!MDAlmacen) throw ENoDisponible(QStringLiteral("TMDAlmacen.ListaNumerosLote"));
    // With warehouse control off, the lots are requested with an empty warehouse code.
    const QString almacenLotes =
        Parametro("PARAALMA", "ControlAlmacenes") == QLatin1String("SI") ? Parametro("PARAALMA", "AlmacenProduccion") : QString();
    if (ListaNumerosLoteReservados.isEmpty()) {
        const double cantidad = ConvertirTextoEnReal(EditCantidad->text(), QString());
        auto c = produccion::Consulta(QStringLiteral("SELECT CodigoComponente, Cantidad FROM COMPONEN WHERE CodigoArticulo = ")
                                          + almacen::Literal(articulo) + QStringLiteral(" AND CodigoRuta = ")
                                          + almacen::Literal(EditCodRuta->Text()) + QStringLiteral(" ORDER BY NumeroSecuencia"),
                                      QStringLiteral("Open,Silencio"));
        for (; c && !c->Eof(); c->Next()) {
            const QString componente = produccion::TextoCampo(c.get(), "CodigoComponente");
            // Need per component: 2 units in COMPONEN for an order of 50 give 100. A result that
            // is not finite is turned into 0, and a component with no need is skipped.
            double necesidad = produccion::NumeroCampo(c.get(), "Cantidad") * cantidad;
            if (!std::isfinite(necesidad)) necesidad = 0;
            if (necesidad == 0) continue;
            const QString lotes = MDAlmacen->ListaNumerosLote(almacenLotes, componente, QString(), necesidad, QStringLiteral("Venta"));
            for (const QString &lineaLote : almacen::Lineas(lotes)) {
                const QString lote = lineaLote.section(u';', 0, 0);
                // A returned line with an empty lot field reports a shortage; the user is told,
                // while the lots that were found stay in the list.
                if (lote.isEmpty()) MensajeSegunSilencio(QStringLiteral("¡El componente ") + componente + QStringLiteral(" no tiene lotes suficientes!"));
                else ListaNumerosLoteReservados << componente + u';' + lote;
            }
        }
    }
    if (ListaNumerosLoteReservados.isEmpty()) return;
    QStringList lineas;
    // The stored form "C1;L5" becomes "C1|L5" for the list editor, which works here with two
    // fields per line, and is turned back afterwards. Entries without a component are left out.
    for (const QString &l : ListaNumerosLoteReservados)
        if (!l.section(u';', 0, 0).isEmpty()) lineas << QString(l).replace(u';', u'|');
    if (!fGENEINIC) throw ENoDisponible(QStringLiteral("TfGENEINIC.MantenimientoLista"));
    const QString resultado = fGENEINIC->MantenimientoLista(
        QStringLiteral("Titulo=Números de Lote/Serie a Reservar\r\nNumeroCampos=2\r\n"
                       "DefinicionCampos=CodigoArticulo,ftString,30;NumeroLote,ftString,20;"),
        lineas.join(kCRLF));
    // The edited list replaces the old one completely. If no lines come back the list stays empty,
    // and the next click calculates a new proposal.
    ListaNumerosLoteReservados.clear();
    for (const QString &l : almacen::Lineas(resultado)) ListaNumerosLoteReservados << QString(l).replace(u'|', u';');
}

// Copies the route's document links and stored objects to the order with INSERT ... SELECT. A
// route is keyed as article|route, for example 'A1|01', and an order by its number as text. It
// reads the article and route boxes, so it must run before InicializarDatos clears them.
void TfPRODORDA::CopiarDocumentacionRuta(int Numero)
{
    const QString claveRuta = almacen::Literal(EditCodigoArticulo->text() + u'|' + EditCodRuta->Text());
    const QString clave = almacen::Literal(QString::number(Numero));
    almacen::Ejecutar(QStringLiteral("INSERT INTO DOCUTRON (NombreTabla, ClaveTabla, Nombre, Ubicacion) SELECT 'ORDEN', ") + clave
                          + QStringLiteral(", Nombre, Ubicacion FROM DOCUTRON WHERE NombreTabla = 'RUTA' AND ClaveTabla = ") + claveRuta,
                      QStringLiteral("Silenciosa"));
    almacen::Ejecutar(QStringLiteral("INSERT INTO BLOBTAB (NombreTabla, ClaveTabla, IdObjeto, Objeto, TipoObjeto, Nombre, Descripcion, "
                                     "FechaCreacion, HoraCreacion) SELECT 'ORDEN', ")
                          + clave + QStringLiteral(", IdObjeto, Objeto, TipoObjeto, Nombre, Descripcion, ")
                          + almacen::LiteralFecha(Date()) + QStringLiteral(", ") + almacen::LiteralFecha(Now() - Date())
                          + QStringLiteral(" FROM BLOBTAB WHERE NombreTabla = 'RUTA' AND ClaveTabla = ") + claveRuta,
                      QStringLiteral("Silenciosa"));
}

// Offers the printed order and, if PARACALI asks for it, the inspection reports. The listing
// program takes its range from the two globals, both set to this order; they go back to 0 if the
// user is not authorised to run it.
void TfPRODORDA::OfrecerListados(int Numero)
{
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.LlamarPrograma"));
    if (ConfirmadoSegunSilencio(QStringLiteral("¿Desea emitir el documento de la Orden de Fabricación ahora?"))) {
        OrdenDesdeListado = Numero;
        OrdenHastaListado = Numero;
        if (ModuloDatos->AccesoProgramaAutorizado(CodigoUsuarioActual, TfPRODLDOF::TituloPrograma()))
            ModuloDatos->LlamarPrograma(QStringLiteral("TfPRODLDOF"), QStringLiteral("fPRODLDOF"), QStringLiteral("Create"));
        else
            OrdenDesdeListado = OrdenHastaListado = 0;
    }
    if (Parametro("PARACALI", "GenerarInfInspOF") == QLatin1String("SI")
        && ConfirmadoSegunSilencio(QStringLiteral("¿Desea emitir los Informes de Inspección de la orden ahora?")))
        TfCALILINS::ListarInformesDocumento(QStringLiteral("OF:") + QString::number(Numero), QStringLiteral("OF"));
}

// Launches the order: complete check, removal of the dialog's own reservation, launch, document
// copy, and only then the commit. A failure reported by any step except the document copy undoes
// the work and keeps the boxes filled for another attempt.
void TfPRODORDA::pbConformeClick(QObject *)
{
    if (fGENEINIC && !fGENEINIC->CheckHayTransaccionActivaNOK()) return;
    if (Listando || !ValidacionDatosOK(nullptr)) return;
    if (!fPRODLANZ) throw ENoDisponible(QStringLiteral("TfPRODLANZ.LanzamientoOrden"));
    Listando = true;
    // Resets Listando on each way out, including the early returns and an exception; a flag left
    // at true would keep the form from closing or launching again.
    struct Fin
    {
        TfPRODORDA *f;
        ~Fin() { f->Listando = false; }
    } fin{this};
    CursorEspera reloj;
    const int numero = EditNumeroOrden->text().trimmed().toInt();
    if (EditCodigoCliente->text().trimmed().isEmpty()) EditCodigoCliente->setText(QStringLiteral("0"));
    // Set to 0 first, so a caller that reads it after a failed launch does not find the number of
    // an earlier order.
    NuevoNumeroOrdenLanzado = 0;
    // The reservation this dialog took over is replaced by the launch, in one unit of work: a
    // launch that writes nothing keeps it.
    UnidadTrabajoServicio unidad;
    // If reservation 120 was loaded and the box still says 120, its rows are deleted and the
    // launch reuses the number. If the box now says 121, reservation 120 is left alone. The detail
    // tables go before ORDEN.
    if (NumeroReservaPropia == numero && numero != 0) {
        const QString n = QString::number(numero);
        for (const QString &sql : {QStringLiteral("DELETE FROM OORDALT WHERE NumeroOrden = ") + n,
                                   QStringLiteral("DELETE FROM OORDEN WHERE NumeroOrden = ") + n,
                                   QStringLiteral("DELETE FROM CORDEN WHERE NumeroOrden = ") + n,
                                   QStringLiteral("DELETE FROM ORDEN WHERE Numero = ") + n + QStringLiteral(" AND Situacion = 'Reservada'")})
            if (almacen::EsFallo(almacen::Ejecutar(sql, QStringLiteral("Silenciosa")))) {
                unidad.Deshacer();
                MensajeInformacionSegunSilencio(QStringLiteral("¡ No se ha podido lanzar la orden !"));
                return;
            }
    }
    int nuevo = 0;
    // The two StrToDate calls rely on ValidarFechas having accepted those texts. FechaEntrega
    // comes from the same check and is 0 when the delivery date was left empty.
    const bool lanzada = fPRODLANZ->LanzamientoOrden(
        QStringLiteral("Lanzamiento Ordenes"), numero, EditTipoLanzamiento->Text(), EditTipoOrden->Text(), EditDescripcion->text(),
        EditCodigoArticulo->text(), EditCodigoCliente->text().trimmed().toInt(), ConvertirTextoEnReal(EditCantidad->text(), QString()),
        EditNumeroPedido->text(), StrToDate(EditFecha->text()), FechaEntrega, StrToDate(EditFechaInicioPrevista->text()),
        EditCodRuta->Text(), EditVersion->Text(), EditNumeroLote->text(), ListaNumerosLoteReservados.join(kCRLF),
        IncluirEstructurasVar->isChecked(), OptimizarComponentes->isChecked(), EditSituacion->Text(),
        EditCodigoAlmacen->KeyValue().toString(), AdjustLineBreaks(EditObservaciones->toPlainText()), nuevo);
    // The launch counts only if it reports success and also returns a number. Undoing here brings
    // back the reservation deleted above.
    if (!lanzada || nuevo == 0) {
        unidad.Deshacer();
        MensajeInformacionSegunSilencio(QStringLiteral("¡ No se ha podido lanzar la orden !"));
        return;
    }
    // Done before the commit so that the copied documents belong to the same unit of work as the
    // order.
    if (CopiarDocEletronica->isChecked()) CopiarDocumentacionRuta(nuevo);
    if (!unidad.Terminar(true)) {
        MensajeInformacionSegunSilencio(QStringLiteral("¡ No se ha podido lanzar la orden !"));
        return;
    }
    // Published only after the commit, so a non-zero value means that the order has been stored.
    NuevoNumeroOrdenLanzado = nuevo;
    if (!LanzamientoSilencioso) OfrecerListados(nuevo);
    InicializarDatos();
}
