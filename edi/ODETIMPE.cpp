// TfODETIMPE: the file, its translation, the import, the order generation and the prints.
#include "edi/ODETIMPE.h"

#include "edi/ODETLDCP.h"
#include "edi/ODETLDEL.h"
#include "edi/ODETMODU.h"
#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genebusc.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicColorAdaptado.h"
#include "genew/nucleo/GeneinicRequeridos.h"
#include "genew/rutinas/GenerutiCursorEspera.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"
#include "platform/db/NumericFields.h"
#include "platform/rtl/StrConvert.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"

#include "ui_ODETIMPE.h"

#include <QPainter>
#include <QPlainTextEdit>

// Takes a customer's EDI order file through a fixed chain of steps: open, translate, import,
// generate orders, print. Each step enables the buttons of the next, and VaciarDatos withdraws
// import and generation when a file is opened or translated again. MDOdette reads and stores the
// messages, while the form keeps the resulting message numbers in MensajeImportado, which then
// drives the grid, the order generation and both listings. A file name left in
// PresetImportacionEDI before the form is created skips the open step.
QString PresetImportacionEDI;

namespace {

const QString kCRLF = QStringLiteral("\r\n");

QString CampoParametros(const char *Campo)
{
    // Without the module, the open table, a row or the field, the result is an empty string rather
    // than an exception, so a missing parameter only means that no folder is proposed. Modulo
    // below throws instead, for work that cannot go on without the module.
    if (!MDOdette || !MDOdette->Parametros) return QString();
    // Refreshed on each call, so that a parameter changed while the form is open is picked up.
    TModuloDatos::RefrescarTabla(MDOdette->Parametros);
    if (!MDOdette->Parametros->Active() || MDOdette->Parametros->IsEmpty()) return QString();
    const TField *f = MDOdette->Parametros->FindField(QString::fromLatin1(Campo));
    return f ? f->AsString() : QString();
}

TMDOdette &Modulo(const char *Operacion)
{
    if (!MDOdette) throw ENoDisponible(QStringLiteral("TMDOdette.") + QString::fromLatin1(Operacion));
    return *MDOdette;
}

// Turns a list kept as text into its non-empty lines, whichever of the two line endings it has:
// "A\r\n\r\nB\n" gives A and B. An empty text gives an empty list, which the callers test for.
QStringList LineasTexto(const QString &Texto)
{
    QStringList r;
    for (const QString &l : QString(Texto).replace(kCRLF, QStringLiteral("\n")).split(u'\n'))
        if (!l.isEmpty()) r << l;
    return r;
}

} // namespace

TfODETIMPE::TfODETIMPE(QObject *Owner) : TForm(Owner, TFormStyle::fsMDIChild), ui(new Ui::TfODETIMPE)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("fODETIMPE"));
    PanelHerramientas = ui->PanelHerramientas;
    PanelDatos = ui->PanelDatos;
    pbAbrir = ui->pbAbrir;
    pbTraducir = ui->pbTraducir;
    pbImportar = ui->pbImportar;
    pbGenerar_Pedidos = ui->pbGenerar_Pedidos;
    pbImprimir = ui->pbImprimir;
    pbImprimir2_Comparativo = ui->pbImprimir2_Comparativo;
    pbSalir = ui->pbSalir;
    EditNombreFichero = ui->EditNombreFichero;
    EditCodigoConfiguracion = ui->EditCodigoConfiguracion;
    EditNumerosMensaje = ui->EditNumerosMensaje;
    EditFechasMensaje = ui->EditFechasMensaje;
    EditFormatoMensaje = ui->EditFormatoMensaje;
    EditSuProveedorMensaje = ui->EditSuProveedorMensaje;
    EditCodigoCliente = ui->EditCodigoCliente;
    EditNombreCliente = ui->EditNombreCliente;
    DBGrid1 = ui->DBGrid1;

    // Each data source belongs to the form, which frees it; the name makes it findable as a
    // component.
    const auto fuente = [this](const char *nombre, TDataSet *d) {
        auto *f = new TKRMDataSource(this);
        f->setObjectName(QString::fromLatin1(nombre));
        f->SetDataSet(d);
        f->Loaded();
        return f;
    };
    Configuracion = new TKRMQuery(this);
    Configuracion->setObjectName(QStringLiteral("Configuracion"));
    DSConfiguracion = fuente("DSConfiguracion", Configuracion);
    LineasMensaje = new TKRMQuery(this);
    LineasMensaje->setObjectName(QStringLiteral("LineasMensaje"));
    DSLineasMensaje = fuente("DSLineasMensaje", LineasMensaje);
    EditCodigoConfiguracion->SetListSource(DSConfiguracion);
    EditCodigoConfiguracion->SetKeyField(QStringLiteral("Codigo"));
    EditCodigoConfiguracion->SetListField(QStringLiteral("Descripcion"));

    // The field names must match the columns and aliases selected in CargarLineas;
    // DescripcionArticulo, for one, exists only as an alias there. A column added here needs its
    // field in that statement too.
    const struct
    {
        const char *campo, *titulo;
        int ancho;
    } columnas[] = {{"NumeroMensaje", "Nº Mensaje", 90},       {"Linea", "Línea", 40},
                    {"CodigoDireccionEnvio", "D.Envío", 55},   {"SuPedido", "Su Pedido", 80},
                    {"CodigoAlternativo", "Cód.Alternativo", 90}, {"CodigoArticulo", "Artículo", 90},
                    {"DescripcionArticulo", "Descripción", 160}, {"UltimoAlbaran", "Últ.Albarán", 70},
                    {"FechaUltimoAlbaran", "F.Últ.Albarán", 80}, {"CantidadUltimoAlbaran", "C.Últ.Albarán", 80},
                    {"TipoEntrega", "Tipo Entrega", 80},      {"SituacionPrograma", "Situación", 80},
                    {"Cantidad", "Cantidad", 70},             {"FechaEntrega", "F.Entrega", 80},
                    {"NumeroRegistro", "Pedido", 60},         {"LineaRegistro", "Lín.Ped.", 50},
                    {"Observaciones", "Observaciones", 160}};
    for (const auto &c : columnas) {
        TColumn *col = DBGrid1->Columns().Add();
        col->SetFieldName(QString::fromLatin1(c.campo));
        col->Title().SetCaption(QString::fromUtf8(c.titulo));
        col->SetWidth(c.ancho);
    }
    DBGrid1->SetReadOnly(true);
    // Lines already turned into order lines are written in red.
    DBGrid1->OnDrawColumnCell = [this](QObject *s, const QRect &r, int c, TColumn *col, TGridDrawState st) {
        if (!col) return;
        // The grid may be painted while the query is closed, so the field is looked up only when
        // the query is active, and a missing field just leaves the normal colour.
        const TField *registro = LineasMensaje->Active() ? LineasMensaje->FindField(QStringLiteral("NumeroRegistro")) : nullptr;
        // The pen is set before the standard drawing below, which then writes the cell's text.
        if (registro && registro->AsInteger() != 0)
            if (QPainter *p = DBGrid1->Canvas()) p->setPen(ColorAdaptado(0x0000FF));
        if (fGENEINIC) fGENEINIC->DBGridDrawColumnCellStandard(s, r, c, col, st);
        else DBGrid1->DefaultDrawColumnCell(r, c, col, st);
    };

    pbAbrir->OnClick = [this](QObject *s) { pbAbrirClick(s); };
    pbTraducir->OnClick = [this](QObject *s) { pbTraducirClick(s); };
    pbImportar->OnClick = [this](QObject *s) { pbImportarClick(s); };
    pbGenerar_Pedidos->OnClick = [this](QObject *s) { pbGenerar_PedidosClick(s); };
    pbImprimir->OnClick = [this](QObject *s) { pbImprimirClick(s); };
    pbImprimir2_Comparativo->OnClick = [this](QObject *s) { pbImprimir2_ComparativoClick(s); };
    pbSalir->OnClick = [this](QObject *s) { pbSalirClick(s); };
    EditCodigoCliente->OnExit = [this](QObject *s) { EditCodigoClienteExit(s); };
    EditCodigoCliente->OnDblClick = [this](QObject *s) { EditCodigoClienteDblClick(s); };
    FijarTamanoDelDiseno();
    SetKeyPreview(true);
    OnCreate = [this](QObject *) { FormCreate(); };
    OnKeyDown = [this](QObject *s, int &k, Qt::KeyboardModifiers m) {
        if (fGENEINIC) fGENEINIC->FormKeyDownStandard(s, k, m, QString());
    };
    OnKeyPress = [this](QObject *s, QChar &k) {
        if (fGENEINIC) fGENEINIC->FormKeyPressStandard(s, k);
    };
    OnClose = [](QObject *, TCloseAction &a) { a = TCloseAction::caFree; };
    // Comes last because FormCreate uses the queries, the sources and the widget pointers set up
    // above.
    Create();
}

TfODETIMPE::~TfODETIMPE()
{
    // The drawing handler reads LineasMensaje, so it is removed before the query closes and a late
    // repaint can no longer reach it.
    DBGrid1->OnDrawColumnCell = nullptr;
    // An exception that left the destructor would end the program, so a failure to close the
    // queries is swallowed here.
    try {
        LineasMensaje->Close();
        Configuracion->Close();
    } catch (const std::exception &) {
    }
    delete ui;
}

void TfODETIMPE::FormCreate()
{
    setWindowTitle(QStringLiteral("Importación de Mensajes EDI de Pedidos de Cliente"));
    if (fGENEINIC) {
        fGENEINIC->SetFormDimensionStd(this, QString());
        fGENEINIC->AbrirTablasForm(this);
    }
    AbrirConfiguraciones(QString());
    // The grid stays detached until CargarLineas has lines to show.
    DBGrid1->SetDataSource(nullptr);
    for (TSpeedButton *b : {pbTraducir, pbImportar, pbGenerar_Pedidos, pbImprimir, pbImprimir2_Comparativo}) b->setEnabled(false);
    NormaMensaje.clear();
    MensajeImportado.clear();
    // Without a preset, the user starts from the parameters' folder and the open button.
    if (PresetImportacionEDI.isEmpty()) {
        EditNombreFichero->setText(CampoParametros("UbicacionDELINS"));
        EditNombreFichero->setFocus();
        return;
    }
    const QString fichero = PresetImportacionEDI;
    // Cleared once copied, so that the next opening of the form does not take the same file again.
    PresetImportacionEDI.clear();
    EditNombreFichero->setText(fichero);
    // No norm is passed on this path: NormaMensaje stays empty and the configuration is looked up
    // from the file alone.
    ElegirConfiguracion(Modulo("GetCodigoConfiguracionEDI")
                            .GetCodigoConfiguracionEDI(fichero, QStringLiteral("Pedidos"), QString(), QString(), QString()));
    // The form stays tied to the file it was given. Translation is enabled before it gets the
    // focus, since a disabled button cannot take it.
    pbAbrir->setEnabled(false);
    pbTraducir->setEnabled(true);
    pbTraducir->setFocus();
}

// Filtro is placed between the table name and ORDER BY, so it must be empty or begin with a space
// and WHERE. The order by Codigo decides which configuration SeleccionarPrimeraConfiguracion takes
// as the first.
void TfODETIMPE::AbrirConfiguraciones(const QString &Filtro)
{
    Configuracion->Close();
    Configuracion->SetSQLText(QStringLiteral("SELECT Codigo, Descripcion, TipoMensaje, FormatoMensaje FROM CFGEDI") + Filtro
                              + QStringLiteral(" ORDER BY Codigo"));
    TModuloDatos::EjecutarQuery(Configuracion, QStringLiteral("Open"));
    EditCodigoConfiguracion->SetListSource(DSConfiguracion);
}

void TfODETIMPE::ElegirConfiguracion(const QString &Codigo)
{
    // An empty code becomes a null value, which leaves the combo with no selection;
    // ConfiguracionElegida then returns an empty string again.
    EditCodigoConfiguracion->SetKeyValue(Codigo.isEmpty() ? QVariant() : QVariant(Codigo));
}

QString TfODETIMPE::ConfiguracionElegida() const
{
    return EditCodigoConfiguracion->KeyValue().toString();
}

// Fallback for a file whose configuration was not recognised: the list is narrowed to the order
// messages of its norm and the lowest Codigo is chosen. For VDA the filter reads WHERE
// FormatoMensaje = 'VDA' AND TipoMensaje IN ('VDA 4905'). The combo keeps the narrowed list, so
// the user can pick another of the same norm.
void TfODETIMPE::SeleccionarPrimeraConfiguracion()
{
    QStringList tipos;
    if (NormaMensaje == QLatin1String("EDIFACT"))
        tipos = {QStringLiteral("DELINS"), QStringLiteral("DELFOR"), QStringLiteral("ORDERS"), QStringLiteral("DELJIT")};
    else if (NormaMensaje == QLatin1String("VDA"))
        tipos = {QStringLiteral("VDA 4905")};
    else if (NormaMensaje == QLatin1String("XML"))
        tipos = {QStringLiteral("DELINS"), QStringLiteral("DELFOR")};
    else if (NormaMensaje == QLatin1String("X12"))
        tipos = {QStringLiteral("X12 850 PEDIDOS")};
    QString filtro = QStringLiteral(" WHERE FormatoMensaje = ") + Entrecomillar(NormaMensaje);
    // A norm without a list of types above is filtered by format alone, as an empty IN list would
    // not be valid SQL.
    if (!tipos.isEmpty()) {
        for (QString &t : tipos) t = Entrecomillar(t);
        filtro += QStringLiteral(" AND TipoMensaje IN (") + tipos.join(u',') + u')';
    }
    AbrirConfiguraciones(filtro);
    ElegirConfiguracion(Configuracion->Active() && !Configuracion->IsEmpty()
                            ? Configuracion->FieldByName(QStringLiteral("Codigo"))->AsString()
                            : QString());
}

// Drops what an earlier import left, so that its message numbers cannot be turned into orders
// under another file's name.
void TfODETIMPE::VaciarDatos()
{
    pbImportar->setEnabled(false);
    pbGenerar_Pedidos->setEnabled(false);
    DBGrid1->SetDataSource(nullptr);
    MensajeImportado.clear();
}

void TfODETIMPE::TomarFichero(const QString &Fichero)
{
    EditNombreFichero->setText(Fichero);
    // Modulo throws when the data module is missing, which is why MDOdette can be used directly
    // further down.
    NormaMensaje = Modulo("GetNormaEDIConfigClientePedidos").GetNormaEDIConfigClientePedidos(Fichero);
    if (NormaMensaje == QLatin1String("DESCONOCIDO")) {
        pbTraducir->setEnabled(false);
        MensajeSegunSilencio(QStringLiteral("El fichero del mensaje EDI no tiene un formato conocido de pedido"));
        return;
    }
    // Reopened without a filter, because an earlier file may have left the list narrowed to its
    // own norm and the code found next must be in the list to be shown.
    AbrirConfiguraciones(QString());
    const QString codigo =
        MDOdette->GetCodigoConfiguracionEDI(Fichero, QStringLiteral("Pedidos"), NormaMensaje, QString(), QString());
    if (codigo.isEmpty()) SeleccionarPrimeraConfiguracion();
    else ElegirConfiguracion(codigo);
    pbTraducir->setEnabled(true);
}

void TfODETIMPE::pbAbrirClick(QObject *)
{
    // Everything is emptied before the dialog opens, so cancelling it leaves no data of the
    // previous message on display.
    VaciarDatos();
    RelacionNumerosMensaje.clear();
    RelacionFechasMensaje.clear();
    FormatoMensaje.clear();
    SuProveedorMensaje.clear();
    CodigoCliente.clear();
    NombreCliente.clear();
    for (QPlainTextEdit *e : {EditNumerosMensaje, EditFechasMensaje}) e->clear();
    for (TEdit *e : {EditFormatoMensaje, EditSuProveedorMensaje, EditCodigoCliente, EditNombreCliente}) e->clear();
    TOpenDialog dialogo(this);
    dialogo.SetTitle(QStringLiteral("Seleccione el Archivo EDI de Pedido de Cliente"));
    dialogo.SetFilter(QStringLiteral("Todos los Archivos (*.*)|*.*"));
    dialogo.SetInitialDir(CampoParametros("UbicacionDELINS"));
    if (!dialogo.Execute() || dialogo.FileName().isEmpty()) return;
    TomarFichero(dialogo.FileName());
}

// Reads the chosen file with the chosen configuration and shows its header data. The message
// numbers and dates can be several, one to a line, which is why they pass through LineasTexto.
void TfODETIMPE::pbTraducirClick(QObject *)
{
    VaciarDatos();
    Modulo("MostrarMensaje").MostrarMensaje(ConfiguracionElegida(), EditNombreFichero->text(), RelacionNumerosMensaje,
                                            RelacionFechasMensaje, FormatoMensaje, SuProveedorMensaje, CodigoCliente,
                                            NombreCliente);
    EditNumerosMensaje->setPlainText(LineasTexto(RelacionNumerosMensaje).join(u'\n'));
    EditFechasMensaje->setPlainText(LineasTexto(RelacionFechasMensaje).join(u'\n'));
    EditFormatoMensaje->setText(FormatoMensaje);
    EditSuProveedorMensaje->setText(SuProveedorMensaje);
    EditCodigoCliente->setText(CodigoCliente);
    EditNombreCliente->setText(NombreCliente);
    // The supplier reference is not required: a message without SuProveedorMensaje can still be
    // imported, whereas a customer code without a name cannot.
    pbImportar->setEnabled(!RelacionNumerosMensaje.isEmpty() && !RelacionFechasMensaje.isEmpty() && !FormatoMensaje.isEmpty()
                           && !CodigoCliente.isEmpty() && !NombreCliente.isEmpty());
    pbSalir->setFocus();
}

void TfODETIMPE::pbImportarClick(QObject *)
{
    // Only a translation that found the numbers, dates, format and customer leads here.
    if (!pbImportar->isEnabled()) return;
    // The customer is taken from the edit and not from the CodigoCliente member, so a code
    // corrected after the translation is the one imported. The numbers returned are stored one to
    // a line, without blanks: two messages give "100\r\n101".
    MensajeImportado = LineasTexto(Modulo("ImportarMensaje")
                                       .ImportarMensaje(ConfiguracionElegida(), EditNombreFichero->text(),
                                                        EditCodigoCliente->text()))
                           .join(kCRLF);
    // Loading comes before the buttons are changed, so if the query throws they keep their state.
    CargarLineas();
    // A refused file stores nothing: there is no order to generate nor line to print.
    const bool importado = !MensajeImportado.isEmpty();
    pbGenerar_Pedidos->setEnabled(importado);
    pbImprimir->setEnabled(importado);
    pbImprimir2_Comparativo->setEnabled(importado);
    pbSalir->setFocus();
}

// Shows the lines of the imported messages. It runs after the import and again after the order
// generation, when NumeroRegistro and LineaRegistro may have been filled in.
void TfODETIMPE::CargarLineas()
{
    QStringList numeros = LineasTexto(MensajeImportado);
    for (QString &n : numeros) n = Entrecomillar(n);
    // With no message numbers the list becomes a pair of quotes, since IN () is not valid SQL.
    // Numbers 100 and 101 give IN ('100','101').
    const QString lista = numeros.isEmpty() ? QStringLiteral("''") : numeros.join(u',');
    CursorEspera espera;
    // The grid is detached while the query is closed, reopened and formatted, and attached again
    // at the end.
    DBGrid1->SetDataSource(nullptr);
    LineasMensaje->Close();
    // The left join keeps lines whose article is not in ARTICULO; they appear without a
    // description.
    LineasMensaje->SetSQLText(QStringLiteral("SELECT L.NumeroMensaje, L.Linea, L.CodigoDireccionEnvio, L.SuPedido, L.CodigoAlternativo, "
                                             "L.CodigoArticulo, L.UltimoAlbaran, L.FechaUltimoAlbaran, L.CantidadUltimoAlbaran, "
                                             "L.TipoEntrega, L.SituacionPrograma, L.Cantidad, L.FechaEntrega, L.NumeroRegistro, "
                                             "L.LineaRegistro, L.Observaciones, A.Descripcion AS DescripcionArticulo "
                                             "FROM LDELINS L LEFT JOIN ARTICULO A ON A.Codigo = L.CodigoArticulo "
                                             "WHERE L.NumeroMensaje IN (")
                              + lista + QStringLiteral(") ORDER BY L.NumeroMensaje, L.Linea"));
    try {
        if (TModuloDatos::EjecutarQuery(LineasMensaje, QStringLiteral("Open"))) {
            // The fields exist only once the query is open, so the formats are set after each
            // load.
            for (TField *f : LineasMensaje->Fields()) {
                auto *n = dynamic_cast<TNumericField *>(f);
                if (!n) continue;
                const QString nombre = f->FieldName();
                if (nombre == QLatin1String("NumeroRegistro") || nombre == QLatin1String("LineaRegistro"))
                    n->SetDisplayFormat(QStringLiteral("#"));
                else if (nombre.startsWith(QLatin1String("Cantidad")))
                    n->SetDisplayFormat(QStringLiteral("#,###.###"));
            }
        }
    } catch (...) {
        // The grid gets its source back on failure too, before the exception goes on to the
        // caller.
        DBGrid1->SetDataSource(DSLineasMensaje);
        throw;
    }
    DBGrid1->SetDataSource(DSLineasMensaje);
}

void TfODETIMPE::pbGenerar_PedidosClick(QObject *)
{
    QString respuesta;
    // "NO" is passed as the default answer, and anything other than "SI" leaves the orders
    // untouched.
    ConfirmacionSegunSilencio(QStringLiteral("¿ Está seguro de actualizar los pedidos con este mensaje EDI ?"), QStringLiteral("NO"),
                              respuesta);
    if (respuesta != QLatin1String("SI")) return;
    {
        CursorEspera espera;
        TMDOdette &odette = Modulo("GenerarPedidosDeCliente");
        // One call for each message, in the order in which the import returned them.
        for (const QString &numero : LineasTexto(MensajeImportado)) odette.GenerarPedidosDeCliente(numero);
        // Reloaded so that lines now linked to an order show its number and turn red.
        CargarLineas();
    }
    // A file is turned into orders once.
    pbTraducir->setEnabled(false);
    pbImportar->setEnabled(false);
    pbGenerar_Pedidos->setEnabled(false);
}

void TfODETIMPE::pbImprimirClick(QObject *)
{
    const QStringList numeros = LineasTexto(MensajeImportado);
    // The range runs from the first to the last number as imported, so 100, 101 and 102 give 100
    // to 102, and a single message fills both ends. On an empty list value(0) gives an empty
    // string, but last() may not be called, hence the test.
    PresetListadoMensajeEDI.DesdeMensaje = numeros.value(0);
    PresetListadoMensajeEDI.HastaMensaje = numeros.isEmpty() ? QString() : numeros.last();
    // The preset is written before the listing is opened, and the listing opens only if the
    // current user has access to that program.
    ModuloDatosRequerido("TModuloDatos.LlamarPrograma");
    if (ModuloDatos->AccesoProgramaAutorizado(CodigoUsuarioActual,
                                              QStringLiteral("Listado de Documento de Mensaje EDI de Pedido de Cliente")))
        ModuloDatos->LlamarPrograma(QStringLiteral("TfODETLDEL"), QStringLiteral("fODETLDEL"), QStringLiteral("Create"));
}

void TfODETIMPE::pbImprimir2_ComparativoClick(QObject *)
{
    // The listing takes one message date: with several messages imported, the first one's.
    const QStringList numeros = LineasTexto(MensajeImportado);
    PresetListadoComparativoEDI.DesdeMensaje = numeros.value(0);
    PresetListadoComparativoEDI.HastaMensaje = numeros.isEmpty() ? QString() : numeros.last();
    // An empty list gives date zero without a query; otherwise the date comes from the header
    // stored in DELINS under the first number.
    PresetListadoComparativoEDI.FechaMensaje =
        numeros.isEmpty() ? TDateTime(0.0)
                          : TModuloDatos::EjecutarSentenciaSQLValor(QStringLiteral("SELECT FechaMensaje FROM DELINS WHERE NumeroMensaje = ")
                                                                        + Entrecomillar(numeros.value(0)),
                                                                    QStringLiteral("Database"), QStringLiteral("Silenciosa"))
                                .toDateTime();
    ModuloDatosRequerido("TModuloDatos.LlamarPrograma");
    if (ModuloDatos->AccesoProgramaAutorizado(CodigoUsuarioActual, QStringLiteral("Listado Comparativo de Mensajes EDI con Pedidos")))
        ModuloDatos->LlamarPrograma(QStringLiteral("TfODETLDCP"), QStringLiteral("fODETLDCP"), QStringLiteral("Create"));
}

void TfODETIMPE::pbSalirClick(QObject *)
{
    Close();
}

void TfODETIMPE::EditCodigoClienteExit(QObject *)
{
    // Text that is not a number becomes 0, so only digits and a sign can reach the statement: "12"
    // looks up customer 12 and "abc" looks up 0.
    const int codigo = StrToIntDef(EditCodigoCliente->text().trimmed(), 0);
    EditNombreCliente->setText(TModuloDatos::EjecutarSentenciaSQL(
        QStringLiteral("SELECT Nombre FROM CLIENTE WHERE Codigo = ") + QString::number(codigo), QStringLiteral("Database"),
        QStringLiteral("Silenciosa")));
}

void TfODETIMPE::EditCodigoClienteDblClick(QObject *)
{
    if (!EditCodigoCliente->hasFocus()) return;
    const Variant elegido = BuscarRegistro(QStringLiteral("CLIENTE"), 0, QString());
    // The search returns an array whose first element is the customer's code; any other result
    // leaves the code as it was.
    if (elegido.isArray() && elegido.count() > 0) EditCodigoCliente->setText(elegido[0].toString());
    // Called by hand because setting the text does not make the edit lose the focus, and the name
    // would otherwise still be the previous customer's.
    EditCodigoClienteExit(EditCodigoCliente);
}
