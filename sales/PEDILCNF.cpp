// TfPEDILCNF: the controls, the presets, the format list, the checks of the selection and the
// listing run.
#include "sales/PEDILCNF.h"

#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genelimp.h"
#include "genew/dialogos/ListadoDocumentoComun.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicTablasQueFaltan.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "genew/rutinas/GenerutiValidacion.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/StrConvert.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/StatusBar.h"

#include "ui_PEDILCNF.h"

// Turns a selection of orders, customers and dates into the confirmation listing. Callers leave
// presets in the global below; FormCreate takes them over the default ranges, clears the order
// numbers and may list at once. A run goes through pbListarClick, which hands the shared print
// routine the checks, the two table definitions and the callback that fills the rows. The edits
// and check boxes are the state a run reads: SentenciaPedidos and SentenciaLineas build their SQL
// from them when called, so the checks have to come first.
TSeleccionListadoPedido SeleccionListadoPedido;

namespace {

// The formats offered when no document type is preset.
QString FormatosDePedido()
{
    // The condition brings its own WHERE, so the statement it is joined to must not have one.
    // CargarFormatos passes it when TipoDocumento is empty and again as a separate argument in
    // either case.
    return QStringLiteral("  WHERE TipoDocumento = ") + Entrecomillar(QStringLiteral("Pedido Cliente"))
           + QStringLiteral("     OR TipoDocumento = ") + Entrecomillar(QStringLiteral("Pedido E-Mail"));
}

// QString::toInt gives 0 for text that is empty, not a number or too large for an int. An
// unreadable upper bound would therefore select up to 0 instead of failing, which is why
// ValidacionSeleccionOK has to run before the statements are built.
int Entero(const QLineEdit *e)
{
    return e->text().trimmed().toInt();
}

// A checked date edit as an SQL literal.
QString FechaSQL(const QLineEdit *e)
{
    return ConvertirVariantEnTexto(Variant::fromDateTime(StrToDate(e->text().trimmed())), QString());
}

} // namespace

// ImprimirPedido passes this text to AccesoProgramaAutorizado as the name of the right, so
// rewording the title also changes which right is asked for.
QString TfPEDILCNF::TituloPrograma()
{
    return QStringLiteral("Listado de Confirmación de Pedidos");
}

TfPEDILCNF::TfPEDILCNF(QObject *Owner) : TForm(Owner, TFormStyle::fsMDIChild), ui(new Ui::TfPEDILCNF)
{
    ui->setupUi(this);
    EditFormatoImpreso = ui->EditFormatoImpreso;
    DesdeRegistro = ui->DesdeRegistro;
    HastaRegistro = ui->HastaRegistro;
    DesdeCliente = ui->DesdeCliente;
    HastaCliente = ui->HastaCliente;
    DesdeFecha = ui->DesdeFecha;
    HastaFecha = ui->HastaFecha;
    ListarConfirmacionesValoradas = ui->ListarConfirmacionesValoradas;
    ListarSoloArticulosPdtes = ui->ListarSoloArticulosPdtes;
    ExcluirLineasAnuladas = ui->ExcluirLineasAnuladas;
    VisualizacionPrevia = ui->VisualizacionPrevia;
    PanelControl = ui->PanelControl;
    pbListar = ui->pbListar;
    pbSalir = ui->pbSalir;
    StatusBar1 = ui->StatusBar1;
    StatusBar1->SetSimplePanel(true);

    Impreso = listado_documento::CrearFormatosImpreso(this, EditFormatoImpreso, QStringLiteral("DataSourceImpreso"),
                                                      DataSourceImpreso);

    // These wide bounds stand when no preset arrives. The date edits are still blank here;
    // FormCreate fills them with the current year.
    DesdeRegistro->setText(QStringLiteral("0"));
    HastaRegistro->setText(QStringLiteral("999999999"));
    DesdeCliente->setText(QStringLiteral("0"));
    HastaCliente->setText(QStringLiteral("999999999"));
    ListarConfirmacionesValoradas->setChecked(true);
    ListarSoloArticulosPdtes->setChecked(false);
    ExcluirLineasAnuladas->setChecked(true);
    VisualizacionPrevia->setChecked(true);

    pbListar->OnClick = [this](QObject *s) { pbListarClick(s); };
    pbSalir->OnClick = [this](QObject *s) { pbSalirClick(s); };
    FijarTamanoDelDiseno();
    SetKeyPreview(true);
    OnCreate = [this](QObject *s) { FormCreate(s); };
    OnActivate = [this](QObject *) { update(); };
    // GenerarDocumentos processes pending events between orders, so a click on the close button
    // can arrive in the middle of a run. Refusing while Listando is set keeps the form and its
    // controls alive until the run ends.
    OnCloseQuery = [this](QObject *, bool &puede) { puede = !Listando; };
    OnClose = [this](QObject *, TCloseAction &a) { listado_documento::CerrarListado(Listando, a); };
    OnKeyDown = listado_documento::TeclaAbajoEstandar;
    // With IntroComoTabulador on, Enter moves to the next control. Clearing the character marks
    // the key as consumed; any other key passes through untouched.
    OnKeyPress = [this](QObject *, QChar &k) {
        if (!IntroComoTabulador || k != QChar(u'\r')) return;
        k = QChar();
        focusNextChild();
    };
    // Comes last, once the controls, their defaults and the handlers, OnCreate among them, are in
    // place.
    Create();
}

TfPEDILCNF::~TfPEDILCNF()
{
    delete ui;
}

void TfPEDILCNF::ImprimirPedido(int NumeroRegistro, int CodigoCliente, TDateTime Fecha, bool Directamente)
{
    // Setting both ends of each range to the same value narrows the run to one order: with order
    // 1234, NumeroRegistro must be >= 1234 and <= 1234, and customer and date must match as well.
    SeleccionListadoPedido.DesdeRegistro = SeleccionListadoPedido.HastaRegistro = NumeroRegistro;
    SeleccionListadoPedido.DesdeCliente = SeleccionListadoPedido.HastaCliente = CodigoCliente;
    SeleccionListadoPedido.DesdeFecha = SeleccionListadoPedido.HastaFecha = Fecha;
    ImprimirDirectamente = Directamente;
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.LlamarPrograma"));
    if (!ModuloDatos->AccesoProgramaAutorizado(CodigoUsuarioActual, TituloPrograma())) {
        // Presets not taken would be taken by the next opening.
        SeleccionListadoPedido.DesdeRegistro = SeleccionListadoPedido.HastaRegistro = 0;
        // The flag is global like the presets; left on, it would make the next opening of a
        // listing print by itself.
        ImprimirDirectamente = false;
        return;
    }
    ModuloDatos->LlamarPrograma(QStringLiteral("TfPEDILCNF"), QStringLiteral("fPEDILCNF"), QStringLiteral("Create"));
}

void TfPEDILCNF::CargarFormatos()
{
    // A preset type replaces the two default types instead of adding to them. CodigoImpreso goes
    // along as the format to preselect.
    const QString tipo = SeleccionListadoPedido.TipoDocumento;
    listado_documento::CargarFormatosImpreso(
        Impreso, EditFormatoImpreso,
        tipo.isEmpty() ? FormatosDePedido() : QStringLiteral("  WHERE TipoDocumento = ") + Entrecomillar(tipo),
        FormatosDePedido(), SeleccionListadoPedido.CodigoImpreso);
}

void TfPEDILCNF::FormCreate(QObject *)
{
    // 1.
    resize(width(), PanelControl->y() + PanelControl->height() + AlturaExtraVentana + StatusBar1->height());
    // Has to precede CargarFormatos, which loads the formats, and any run, whose statements select
    // from PEDIDO and LPEDIDO.
    CrearTablasQueFaltan({"IMPRESO", "PEDIDO", "LPEDIDO", "CLIENTE", "ARTICULO"});
    if (fGENEINIC) fGENEINIC->AbrirTablasForm(this);
    // 2, 3.
    CargarFormatos();
    // 4.
    const int anio = YearOf(Date());
    // Default range is the whole current year, for example 1 January to 31 December 2024 for any
    // day of 2024. A preset overwrites it just below.
    DesdeFecha->setText(DateToStr(EncodeDate(anio, 1, 1)));
    HastaFecha->setText(DateToStr(EncodeDate(anio, 12, 31)));
    TSeleccionListadoPedido &s = SeleccionListadoPedido;
    // The order numbers alone decide whether a preset exists: 1234 and 1234 is taken, while 0 and
    // 0 leaves the defaults even if customers or dates were set.
    if (s.DesdeRegistro != 0 || s.HastaRegistro != 0) {
        DesdeRegistro->setText(QString::number(s.DesdeRegistro));
        HastaRegistro->setText(QString::number(s.HastaRegistro));
        DesdeCliente->setText(QString::number(s.DesdeCliente));
        HastaCliente->setText(QString::number(s.HastaCliente));
        DesdeFecha->setText(DateToStr(s.DesdeFecha));
        HastaFecha->setText(DateToStr(s.HastaFecha));
        // Clearing the numbers is enough to spend the preset, because customers and dates are read
        // only when a number is not 0. The format code and document type stay for later openings.
        s.DesdeRegistro = s.HastaRegistro = 0;
    }
    // 5.
    ImpresoraIncondicional.clear();
    // The line above empties the output device, so a device assigned before this point is lost; a
    // caller has to assign it after FormCreate has run.
    Listando = false;
    // 6.
    listado_documento::ListarDirectamenteAlCrear(this, VisualizacionPrevia, [this] { pbListarClick(pbListar); });
}

void TfPEDILCNF::pbSalirClick(QObject *)
{
    Close();
}

bool TfPEDILCNF::ValidacionSeleccionOK()
{
    return listado_documento::ValidarSeleccion(EditFormatoImpreso,
                                               {{DesdeRegistro, "Desde Pedido"},
                                                {HastaRegistro, "Hasta Pedido"},
                                                {DesdeCliente, "Desde Cliente"},
                                                {HastaCliente, "Hasta Cliente"}},
                                               {{DesdeFecha, "Desde Fecha"}, {HastaFecha, "Hasta Fecha"}});
}

QString TfPEDILCNF::SentenciaPedidos() const
{
    // Both ends of each range are included. Numbers pass through Entero and dates through
    // FechaSQL, so typed text never enters the statement as it was written.
    QString sql = QStringLiteral("SELECT * FROM PEDIDO WHERE NumeroRegistro >= ") + QString::number(Entero(DesdeRegistro))
                  + QStringLiteral(" AND NumeroRegistro <= ") + QString::number(Entero(HastaRegistro))
                  + QStringLiteral(" AND CodigoCliente >= ") + QString::number(Entero(DesdeCliente))
                  + QStringLiteral(" AND CodigoCliente <= ") + QString::number(Entero(HastaCliente))
                  + QStringLiteral(" AND Fecha >= ") + FechaSQL(DesdeFecha) + QStringLiteral(" AND Fecha <= ")
                  + FechaSQL(HastaFecha);
    // Here the option tests the order's own Estado; SentenciaLineas applies it again to each line.
    // A line is therefore listed only when both the order and the line are 'Pendiente'.
    if (ListarSoloArticulosPdtes->isChecked())
        sql += QStringLiteral(" AND Estado = ") + Entrecomillar(QStringLiteral("Pendiente"));
    return sql + QStringLiteral(" ORDER BY NumeroRegistro");
}

QString TfPEDILCNF::SentenciaLineas(int NumeroRegistro) const
{
    QString sql = QStringLiteral("SELECT * FROM LPEDIDO   WHERE NumeroRegistro = ") + QString::number(NumeroRegistro);
    if (ListarSoloArticulosPdtes->isChecked())
        sql += QStringLiteral(" AND Estado = ") + Entrecomillar(QStringLiteral("Pendiente"));
    // With the pending option also on, this condition removes nothing more, since 'Pendiente'
    // already rules out 'Anulado'. In SQL a null Estado satisfies neither comparison, so such a
    // line is left out whenever either option is on.
    if (ExcluirLineasAnuladas->isChecked()) sql += QStringLiteral(" AND Estado <> 'Anulado'");
    return sql + QStringLiteral(" ORDER BY Linea");
}

void TfPEDILCNF::pbListarClick(QObject *)
{
    // The object only gathers what the run needs; Listar at the end does the work. Its callbacks
    // use this form, which is why Listando is handed over too: the form refuses to close while it
    // is set.
    listado_documento::TListado listado(VisualizacionPrevia, EditFormatoImpreso, ImpresoraIncondicional);
    listado.Validar = [this] { return ValidacionSeleccionOK(); };
    listado.ScriptTemporal = ScriptTemporal();
    // NumeroRegistro, the primary key of the header table, also leads the key of the lines, which
    // ties each line to its order; Linea and LineaMemo tell apart the rows within one order.
    listado.Lineas(ScriptLTemporal(), QStringLiteral("NumeroRegistro;Linea;LineaMemo"), QStringLiteral("NumeroRegistro"));
    listado.Rellenar = [this](TfGENELIMP &Motor) { GenerarDocumentos(Motor); };
    listado_documento::Listar(this, StatusBar1, Listando, listado);
}
