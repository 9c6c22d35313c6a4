// TfFACTALBA: creation, the controls' bindings, the grid's columns, the wiring of every event
// to its handler and the set-up when the form is created; the number or the series typed in the
// number edit, posting the header in a unit of work with the re-post of the lines, the deletion
// of a whole note with its packing list in one unit of work, and the totals.
#include "sales/Factalba.h"

#include "platform/ui/AjusteBotones.h"
#include "platform/ui/MainMenu.h"
#include "platform/ui/MenuItem.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMTable.h"
#include "genew/datos/TablaCamposCalculados.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicTablasQueFaltan.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "genew/rutinas/GenerutiCursorEspera.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "offers/GrabacionDocumento.h"
#include "offers/ReglasLineas.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/NumericFields.h"
#include "platform/rtl/DateTime.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Label.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "sales/Factmodu.h"
#include "warehouse/Almamodu.h"
#include "warehouse/AlmamoduSQL.h"

#include <QIcon>
#include <QList>

#include "ui_Factalba.h"

namespace {

// The header's calculated amounts, in the order of the totals record.
const char *const kImportesCabecera[] = {"ImporteDtoComercial", "ImporteDtoEspecial", "ImporteDtoPPago", "ImporteRgoFinanciacion",
                                         "Subtotal",            "BaseImponible",      "Impuestos",       "TotalAlbaran"};

// The statement that deletes the packing list of the note of that number.
QString SentenciaEliminarListaEmpaque(int Numero)
{
    return QStringLiteral("DELETE FROM LPACKING WHERE NumeroAlbaran = ") + QString::number(Numero);
}

void FormatoImportes(TDataSet *Tabla)
{
    for (TField *campo : Tabla->Fields())
        if (auto *f = dynamic_cast<TFloatField *>(campo)) f->SetDisplayFormat(QStringLiteral("#,###.##"));
}

} // namespace

TfFACTALBA::TfFACTALBA(QObject *Owner) : TFormularioDocumentoVenta(Owner), ui(new Ui::TfFACTALBA)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("fFACTALBA"));

    auto *cabeceras = new TTablaCamposCalculados(this);
    auto *lineas = new TTablaCamposCalculados(this);
    CrearTablasDocumento("ALBARAN", "LALBARAN", cabeceras, lineas);
    // The customer's reference of the order a line serves.
    lineas->AgregarCampoCalculado(QStringLiteral("SuPedido"), TFieldType::ftString, 30, QStringLiteral("LineaRegistro"));
    // The totals are worked out on the server for the current note only.
    Table1->SetAutoCalcFields(false);
    for (const char *c : kImportesCabecera)
        cabeceras->AgregarCampoCalculado(QString::fromLatin1(c), TFieldType::ftFloat, 0, QString());
    cabeceras->AgregarCampoCalculado(QStringLiteral("DescripcionFPago"), TFieldType::ftString, 40, QString());
    cabeceras->AgregarCampoCalculado(QStringLiteral("Origen"), TFieldType::ftString, 20, QString());

    Direccion = CrearTabla("Direccion", "DIRCCION");
    DSDireccion = CrearFuente("DSDireccion", Direccion);
    Agente = CrearTabla("Agente", "AGENTE");
    DSAgente = CrearFuente("DSAgente", Agente);
    FPago = CrearTabla("FPago", "FPAGO");
    DSFPago = CrearFuente("DSFPago", FPago);
    Transporte = CrearTabla("Transporte", "TRANSPRT");
    DSTransporte = CrearFuente("DSTransporte", Transporte);
    NAlmacen = CrearTabla("NAlmacen", "NALMACEN");
    DSNAlmacen = CrearFuente("DSNAlmacen", NAlmacen);
    Agrpcion = CrearTabla("Agrpcion", "AGRPCION");
    DSAgrpcion = CrearFuente("DSAgrpcion", Agrpcion);
    Moneda = CrearTabla("Moneda", "MONEDA");
    DSMoneda = CrearFuente("DSMoneda", Moneda);
    NAlmacenEntrada = CrearTabla("NAlmacenEntrada", "NALMACEN");
    DSNAlmacenEntrada = CrearFuente("DSNAlmacenEntrada", NAlmacenEntrada);
    ResponsableCuenta = CrearTabla("ResponsableCuenta", "RESPCTA");
    DSResponsableCuenta = CrearFuente("DSResponsableCuenta", ResponsableCuenta);

    EnlazarControles();
    CrearBotonEnvioPlataforma();
    CrearBotonesDocumentos();
    CrearBotonesDuplicacion();
    CrearBotonesIntercambio();
    // The toolbar's buttons in rows: the ones the units above add share places with the form's.
    DisponerBotonesEnFilas(PanelHerramientas);
    CrearPaginaStocks(ui->LayoutGeneral);
    PrepararDocumento();
    // The line menu.
    Lineas1 = new TMenuItem(this);
    Lineas1->setObjectName(QStringLiteral("Lineas1"));
    Lineas1->SetCaption(QStringLiteral("&Líneas"));
    Lineas1->SetGroupIndex(4);
    MainMenu1->Items()->Add(Lineas1);
    ImportarunaOrdendeTrabajo1 = new TMenuItem(this);
    ImportarunaOrdendeTrabajo1->setObjectName(QStringLiteral("ImportarunaOrdendeTrabajo1"));
    ImportarunaOrdendeTrabajo1->SetCaption(QStringLiteral("&Importar una Orden de Trabajo"));
    ImportarunaOrdendeTrabajo1->OnClick = [this](QObject *s) { ImportarunaOrdendeTrabajo1Click(s); };
    Lineas1->Add(ImportarunaOrdendeTrabajo1);
    CrearPaginasFacturados();
    CrearColumnas();
    ConectarEventos();
    OnCreate = [this](QObject *) { FormCreate(); };
    Create();
}

TfFACTALBA::~TfFACTALBA()
{
    delete ui;
}

void TfFACTALBA::EnlazarControles()
{
    PanelHerramientas = ui->PanelHerramientas;
    PanelCabecera = ui->PanelCabecera;
    PanelPie = ui->PanelPie;
    pbGrid_Zoom = ui->pbGrid_Zoom;
    pbGenerar_Recibos = ui->pbGenerar_Recibos;
    pbImprimir3_Facturar = ui->pbImprimir3_Facturar;
    pbImprimir5_CertificadosCalidad = ui->pbImprimir5_CertificadosCalidad;
    pbTransportar_GenerarExpedicionTransporte = ui->pbTransportar_GenerarExpedicionTransporte;
    pbDeCA = ui->pbDeCA;
    pbActivar_ComprobarInspecciones = ui->pbActivar_ComprobarInspecciones;
    pbImportar2_Pedido = ui->pbImportar2_Pedido;
    pbImportar3_AvisosSAT = ui->pbImportar3_AvisosSAT;
    pbImportar2_Pedido->OnClick = [this](QObject *s) { pbImportar2_PedidoClick(s); };
    pbImportar3_AvisosSAT->OnClick = [this](QObject *s) { pbImportar3_AvisosSATClick(s); };
    pbAgregar2_Componentes = ui->pbAgregar2_Componentes;
    pbAgregar2_Componentes->OnClick = [this](QObject *s) { pbAgregar2_ComponentesClick(s); };
    pbActivar_ComprobarInspecciones->setCheckable(true);
    LabelNumeroAlbaran = ui->LabelNumeroAlbaran;
    EditNumeroAlbaran = ui->EditNumeroAlbaran;
    EditFecha = ui->EditFecha;
    EditHora = ui->EditHora;
    EditCodigoCliente = ui->EditCodigoCliente;
    EditNombre = ui->EditNombre;
    EditSuPedido = ui->EditSuPedido;
    EditCIF = ui->EditCIF;
    EditCambio = ui->EditCambio;
    EditCodigoPais = ui->EditCodigoPais;
    EditCodigoEntidad = ui->EditCodigoEntidad;
    EditCodigoSucursal = ui->EditCodigoSucursal;
    EditDigitosControl = ui->EditDigitosControl;
    EditNumeroCuenta = ui->EditNumeroCuenta;
    EditCodigoIBAN = ui->EditCodigoIBAN;
    EditCodigoSWIFT = ui->EditCodigoSWIFT;
    EditPlazoEntrega = ui->EditPlazoEntrega;
    EditDatosEDI = ui->EditDatosEDI;
    EditCodigoFPago = ui->EditCodigoFPago;
    EditCodigoMoneda = ui->EditCodigoMoneda;
    EditSubtotal = ui->EditSubtotal;
    EditBaseImponible = ui->EditBaseImponible;
    EditImpuestos = ui->EditImpuestos;
    EditTotalAlbaran = ui->EditTotalAlbaran;
    CampoClave = EditNumeroAlbaran;
    LabelNumero = LabelNumeroAlbaran;
    BotonZoom = pbGrid_Zoom;
    PanelZoom = PanelPie;

    // Every data-aware edit is named "Edit" + its field.
    for (TDBEdit *e : findChildren<TDBEdit *>()) {
        e->SetDataSource(DataSource1);
        e->SetDataField(e->objectName().mid(4));
    }
    for (TEdit *e : findChildren<TEdit *>()) {
        if (qobject_cast<TDBEdit *>(e)) continue;
        e->SetReadOnly(true);
        e->setAlignment(Qt::AlignRight);
    }
    const auto lista = [this](TDBLookupComboBox *c, TKRMDataSource *fuente, const char *mostrado) {
        c->SetDataSource(DataSource1);
        c->SetDataField(c->objectName().mid(4));
        c->SetListSource(fuente);
        c->SetKeyField(QStringLiteral("Codigo"));
        c->SetListField(QString::fromLatin1(mostrado));
    };
    lista(EditCodigoFPago, DSFPago, "Descripcion");
    lista(EditCodigoMoneda, DSMoneda, "Descripcion");
}

void TfFACTALBA::CrearColumnas()
{
    DBGrid1->SetDataSource(DataSource2);
    struct Columna
    {
        const char *campo, *titulo;
        int ancho;
        bool soloLectura;
    };
    const Columna columnas[] = {{"CodigoAlmacenSalida", "AS", 40, false},
                                {"CodigoArticulo", "Artículo", 100, false},
                                {"Version", "Versión", 60, false},
                                {"NumeroLote", "N.Lote/Serie", 80, false},
                                {"Ubicacion", "Ubicación", 80, false},
                                {"Descripcion", "Descripción", 200, false},
                                {"DescripcionAmpliada", "...", 24, false},
                                {"Cantidad", "Cantidad", 80, false},
                                {"Cantidad2", "Cantidad (2)", 80, false},
                                {"Precio", "Precio", 80, false},
                                {"Dto1", "%Dto1", 50, false},
                                {"Dto2", "%Dto2", 50, false},
                                {"Dto3", "%Dto3", 50, false},
                                {"Importe", "Importe", 90, false},
                                {"PorcentajeIVA", "%IVA", 50, false},
                                {"PorcentajeRgo", "%Rgo", 50, false},
                                {"NumeroBultos", "N.Bultos", 60, false},
                                {"TipoComision", "Tipo Comisión", 110, false},
                                {"Comision", "Comisión", 60, false},
                                {"NumeroRegistro", "NumeroRegistro", 70, true},
                                {"LineaRegistro", "Lin.Reg", 50, true},
                                {"SuPedido", "Su Pedido", 90, true},
                                {"NumeroMovimiento", "N.Mov.Salida", 70, true},
                                {"NumeroMovimientoEntrada", "N.Mov.Entrada", 70, true},
                                {"NumeroFactura", "NumeroFactura", 70, true}};
    for (const Columna &c : columnas) {
        TColumn *col = DBGrid1->Columns().Add();
        col->SetFieldName(QString::fromLatin1(c.campo));
        col->Title().SetCaption(QString::fromUtf8(c.titulo));
        col->SetWidth(c.ancho);
        if (c.soloLectura) col->SetReadOnly(true);
        if (qstrcmp(c.campo, "TipoComision") == 0)
            col->SetPickList({QStringLiteral("Porcentaje"), QStringLiteral("Importe por Cantidad"), QStringLiteral("Importe Fijo")});
    }
    DBGrid1->SetDefaultDrawing(true);
}

void TfFACTALBA::ConectarEventos()
{
    Table1->FOldOnNewRecord = [this](TDataSet *) { Table1NewRecord(); };
    Table1->BeforeEdit = [this](TDataSet *) { Table1BeforeEdit(); };
    Table1->BeforePost = [this](TDataSet *) { Table1BeforePost(); };
    Table1->AfterPost = [this](TDataSet *) { Table1AfterPost(); };
    Table1->BeforeDelete = [this](TDataSet *) { Table1BeforeDelete(); };
    Table1->AfterScroll = [this](TDataSet *) { Table1AfterScroll(); };
    Table1->OnCalcFields = [this](TDataSet *) { Table1CalcFields(); };
    Table1->AfterOpen = [this](TDataSet *) { FormatoImportes(Table1); };
    Table2->AfterOpen = [this](TDataSet *) { FormatoImportes(Table2); };
    Table2->FOldOnNewRecord = [this](TDataSet *) { Table2NewRecord(); };
    Table2->BeforeEdit = [this](TDataSet *) { Table2BeforeEdit(); };
    Table2->AfterCancel = [this](TDataSet *) { Table2AfterCancel(); };
    Table2->BeforePost = [this](TDataSet *) { Table2BeforePost(); };
    Table2->AfterPost = [this](TDataSet *) { Table2AfterPost(); };
    Table2->OnCalcFields = [this](TDataSet *) { Table2CalcFields(); };
    Table2->BeforeDelete = [this](TDataSet *) { Table2BeforeDelete(); };
    Table2->AfterScroll = [this](TDataSet *) { MostrarStocksArticulo(); };
    // The data components keep their own after-delete work and run the form's kept in FOld….
    Table2->FOldAfterDelete = [this](TDataSet *) { Table2AfterDelete(); };
    DataSource1->FOldDataChangeEvent = [this](QObject *, TField *f) { DataSource1DataChange(f); };
    DataSource2->FOldDataChangeEvent = [this](QObject *, TField *f) { DataSource2DataChange(f); };
    // The line fields whose change the recalculation follows.
    VigilarCamposLinea(Table2,
                       {QStringLiteral("CodigoArticulo"), QStringLiteral("Cantidad"), QStringLiteral("Precio"),
                        QStringLiteral("Dto1"), QStringLiteral("Dto2"), QStringLiteral("Dto3")},
                       [this](const QString &campo) {
                           if (EnEdicion(Table2) && !CamposModificados.contains(campo)) CamposModificados << campo;
                       });
    DBGrid1->OnEnter = [this](QObject *s) { DBGrid1Enter(s); };
    DBGrid1->OnExit = [this](QObject *s) { DBGrid1Exit(s); };
    DBGrid1->OnColExit = [this](QObject *s) { DBGrid1ColExit(s); };
    DBGrid1->OnDblClick = [this](QObject *s) { DBGrid1DblClick(s); };
    DBGrid1->OnDrawColumnCell = [this](QObject *s, const QRect &r, int c, TColumn *col, TGridDrawState st) {
        DBGrid1DrawColumnCell(s, r, c, col, int(st));
    };
    QObject::connect(EditNumeroAlbaran, &QLineEdit::textEdited, this, [this] { CampoClaveChange(); });
    EditNumeroAlbaran->OnExit = [this](QObject *s) { CampoClaveExit(s); };
    EditCodigoCliente->OnExit = [this](QObject *s) { EditCodigoClienteExit(s); };
    EditCodigoMoneda->OnClick = [this](QObject *s) { EditCodigoMonedaClick(s); };
    pbImprimir3_Facturar->OnClick = [this](QObject *s) { pbImprimir3_FacturarClick(s); };
    pbImprimir5_CertificadosCalidad->OnClick = [this](QObject *s) { pbImprimir5_CertificadosCalidadClick(s); };
    pbTransportar_GenerarExpedicionTransporte->OnClick = [this](QObject *s) { pbTransportar_GenerarExpedicionTransporteClick(s); };
    pbGenerar_Recibos->OnClick = [this](QObject *s) { pbGenerar_RecibosClick(s); };
    pbDeCA->OnClick = [this](QObject *s) { pbDeCAClick(s); };
    EditPlazoEntrega->OnExit = [this](QObject *s) { EditPlazoEntregaExit(s); };
    EditDatosEDI->OnDblClick = [this](QObject *s) { EditDatosEDIDblClick(s); };
    for (TDBEdit *e : {EditCodigoEntidad, EditCodigoSucursal, EditCodigoIBAN, EditCodigoSWIFT})
        e->OnExit = [this](QObject *s) { EditBancoExit(s); };
    for (TDBEdit *e : {EditCodigoCliente, EditCodigoPais, EditCodigoEntidad, EditCodigoSucursal, EditCodigoIBAN, EditCodigoSWIFT})
        e->OnDblClick = [this](QObject *s) { BuscarDatosDBEdit(s); };
    VigilarCamposLinea(Table1, CamposEnvio(), [this](const QString &campo) { CampoEnvioCambiado(campo); });
}

void TfFACTALBA::FormCreate()
{
    setWindowTitle(QStringLiteral("Introducción de Albaranes"));
    IndiceMaestro = QStringLiteral("NumeroAlbaran");
    IndiceBusqueda = 0;
    // The tables the form reads only through its own statements exist on a new company too.
    CrearTablasQueFaltan({"CLIENTE", "DIRCCION", "MONEDA", "SERIE", "FPAGO", "LINSTALC", "DECA", "LPACKING", "MOVIMTO", "PAIS"});
    for (TDataSet *p : {MDAlmacen ? static_cast<TDataSet *>(MDAlmacen->Parametros) : nullptr,
                        MDFacturacion ? static_cast<TDataSet *>(MDFacturacion->Parametros) : nullptr})
        if (p && p->Active()) TModuloDatos::RefrescarTabla(p);
    if (fGENEINIC) fGENEINIC->SetFormDimensionStd(this, QString());
    if (fGENEINIC) fGENEINIC->AbrirTablasForm(this);

    // Columns of the stock dimensions and discounts the company does not use.
    if (ParametroAlmacen("ControlAlmacenes") != QLatin1String("SI")) OcultarColumnaDBGrid(QStringLiteral("CodigoAlmacenSalida"), DBGrid1);
    if (ParametroAlmacen("ControlVersion") != QLatin1String("SI")) OcultarColumnaDBGrid(QStringLiteral("Version"), DBGrid1);
    if (ParametroAlmacen("ControlNumeroLote") != QLatin1String("SI")) OcultarColumnaDBGrid(QStringLiteral("NumeroLote"), DBGrid1);
    if (ParametroAlmacen("ControlUbicaciones") != QLatin1String("SI")) OcultarColumnaDBGrid(QStringLiteral("Ubicacion"), DBGrid1);
    const int descuentos = almacen::ParametroGeneral("NumeroDtosLineaVenta").trimmed().toInt();
    if (descuentos < 3) OcultarColumnaDBGrid(QStringLiteral("Dto3"), DBGrid1);
    if (descuentos < 2) OcultarColumnaDBGrid(QStringLiteral("Dto2"), DBGrid1);
    if (descuentos <= 0) OcultarColumnaDBGrid(QStringLiteral("Dto1"), DBGrid1);
    if (almacen::ParametroGeneral("CantidadUdAltVenta").trimmed() != QLatin1String("SI"))
        OcultarColumnaDBGrid(QStringLiteral("Cantidad2"), DBGrid1);

    for (TKRMTable *t : {Agente, NAlmacen, FPago, Transporte})
        if (t->Active()) t->SetIndexName(TModuloDatos::IndexNameReal(t, QStringLiteral("Clave2")));
    pbGenerar_Recibos->setEnabled(ParametroFacturacion("FacturacionPorRecibos") == QLatin1String("SI"));
    if (ModuloDatos) ModuloDatos->AplicarConfiguracionGrid(objectName(), DBGrid1);
    if (Table1->Active()) Table1->Last();
    ActivarModoEdicion(false);
    DataSourceStateChange();
    elDatoHaCambiado = false;
    FormaPagoSerie = 0;
    ModalidadIVASerie.clear();
    CamposModificados.clear();
    ForzadoRecalculoLineasAlbaran.clear();
    pbSalir->setFocus();
}

void TfFACTALBA::DataSourceStateChange()
{
    TFormularioDocumento::DataSourceStateChange();
    if (Table1->State() == TDataSetState::dsBrowse) elDatoHaCambiado = false;
}

// ---- Parameters ----------------------------------------------------------------------------------

QString TfFACTALBA::ParametroFacturacion(const char *Campo)
{
    if (!MDFacturacion || !MDFacturacion->Parametros || !MDFacturacion->Parametros->Active()) return QString();
    const TField *f = MDFacturacion->Parametros->FindField(QString::fromLatin1(Campo));
    return f ? f->AsString().trimmed() : QString();
}

QString TfFACTALBA::ParametroAlmacen(const char *Campo)
{
    if (!MDAlmacen || !MDAlmacen->Parametros || !MDAlmacen->Parametros->Active()) return QString();
    const TField *f = MDAlmacen->Parametros->FindField(QString::fromLatin1(Campo));
    return f ? f->AsString().trimmed() : QString();
}

int TfFACTALBA::NumeroAlbaran() const
{
    if (!Table1 || !Table1->Active() || TModuloDatos::EsTablaVacia(Table1)) return 0;
    return EnteroCampo(Table1, QStringLiteral("NumeroAlbaran"));
}

bool TfFACTALBA::NumeracionPorSeries() const
{
    return ParametroFacturacion("Series") == QLatin1String("SI");
}

// ---- Number and series ---------------------------------------------------------------------------

int TfFACTALBA::NuevoNumeroSerie(int Serie)
{
    return MDFacturacion ? MDFacturacion->NuevoNumeroAlbaran(Serie) : -1;
}

void TfFACTALBA::CampoClaveChange()
{
    elDatoHaCambiado = Table1->State() == TDataSetState::dsEdit;
}

void TfFACTALBA::Table1NewRecord()
{
    if (ModuloDatos && Agregar->Caption() == QStringLiteral("&Agregar con Duplicación") && !PosicionRegistroDuplicacion.isEmpty())
        ModuloDatos->AgregarConDuplicacion(Table1, PosicionRegistroDuplicacion);
    Table1->FieldByName(QStringLiteral("Fecha"))->SetValue(Variant::fromDateTime(Date()));
    Table1->FieldByName(QStringLiteral("Hora"))->SetValue(Variant::fromDateTime(Time()));
    Table1->FieldByName(QStringLiteral("CodigoDireccionEnvio"))->Clear();
}

// ---- Posting ---------------------------------------------------------------------------------------

void TfFACTALBA::pbConformeClick(QObject *)
{
    if (EnEdicion(Table1)) GrabarDatos(Table1);
    if (EnEdicion(Table2)) GrabarDatos(Table2);
}

void TfFACTALBA::GrabarDatos(TDataSet *Sender)
{
    if (Sender == Table1) {
        try {
            if (Table1->State() == TDataSetState::dsEdit) {
                GrabarEdicionDocumento(Table1);
                // A post refused by another workstation's change cancels the edit: the unit of
                // work it opened ends without changes.
                if (Table1->State() == TDataSetState::dsBrowse && m_unidadPropia) ErrorEnTransaccion = true;
            } else if (Table1->State() == TDataSetState::dsInsert) {
                if (ModuloDatos) ModuloDatos->GrabarRegistroSeguro(Table1, Table1->FieldByName(QStringLiteral("NumeroAlbaran")));
                else Table1->Post();
            }
        } catch (...) {
            if (m_unidadPropia) {
                ErrorEnTransaccion = true;
                CerrarUnidadCabecera();
            }
            throw;
        }
        // A post that never reached its after-post step leaves no unit of work open.
        if (m_unidadPropia) {
            if (EnEdicion(Table1)) ErrorEnTransaccion = true;
            CerrarUnidadCabecera();
        }
        return;
    }
    if (Sender != Table2 || !EnEdicion(Table2)) return;
    const bool insercion = Table2->State() == TDataSetState::dsInsert;
    try {
        PostearLinea();
    } catch (const EAbort &) {
        // The checks refused the line and said why: it stays as it is.
        return;
    } catch (const std::exception &e) {
        const QString motivo = ExceptionMessage(e);
        if (!EsErrorClaveDuplicada(motivo) && !EsFalloAcceso(motivo)) throw;
        // Another workstation took the line's number, or changed or deleted the line: the edit
        // is given up and an open unit of work cannot be completed.
        if (EnEdicion(Table2)) Table2->Cancel();
        MensajeSegunSilencio(insercion ? QStringLiteral("¡ El registro ya existe !")
                                       : QStringLiteral("¡Imposible modificar el registro!. Es posible que esté siendo modificado "
                                                        "por otro usuario."));
        if (TransaccionEnCurso) ErrorEnTransaccion = true;
    }
    if (!insercion) return;
    // Lines are entered one after another.
    if (Table2->State() == TDataSetState::dsBrowse) Table2->Append();
    DBGrid1->setFocus();
}

void TfFACTALBA::PostearLinea()
{
    try {
        Table2->Post();
    } catch (...) {
        // A post that failed after its before-post step opened the line's unit of work leaves
        // nothing of it behind.
        CerrarUnidadLinea(false);
        throw;
    }
}

void TfFACTALBA::Table1BeforeEdit()
{
    if (!ModificandoObservaciones && MDFacturacion && MDFacturacion->EsAlbaranFacturado(NumeroAlbaran(), 0)) {
        MensajeSegunSilencio(QStringLiteral("¡El albarán ya ha sido facturado!"));
        Abort();
    }
    if (ModuloDatos) DatosAnteriores = ModuloDatos->GuardaValoresAnterioresRegistro(Table1);
}

void TfFACTALBA::Table1BeforePost()
{
    EstadoAnterior = Table1->State();
    if (!ValidacionDatosOK(nullptr)) Abort();
    if (EsImportacionPedidos || TransaccionEnCurso || ErrorEnTransaccion || !fGENEINIC) return;
    m_unidadPropia = fGENEINIC->IniciarTransaccion();
}

void TfFACTALBA::Table1AfterPost()
{
    if (EstadoAnterior == TDataSetState::dsEdit && ModuloDatos
        && ModuloDatos->HaCambiadoValorCampo(Table1, QStringLiteral("Fecha;Hora;CodigoCliente;Cambio;CodigoAlmacenEntrada"),
                                             DatosAnteriores)) {
        if (!RegrabarLineas() && TransaccionEnCurso) ErrorEnTransaccion = true;
    }
    // A new note starts without packing list: rows a note of the same number deleted before
    // left behind go with its first post.
    if (EstadoAnterior == TDataSetState::dsInsert
        && almacen::Ejecutar(SentenciaEliminarListaEmpaque(NumeroAlbaran()), QStringLiteral("Silenciosa")).fallo && TransaccionEnCurso)
        ErrorEnTransaccion = true;
    if (!EsImportacionPedidos) CerrarUnidadCabecera();
    ForzadoRecalculoLineasAlbaran.clear();
    TModuloDatos::RefrescarTabla(Table1);
    if (fGENEINIC) fGENEINIC->DataSetAfterPostStandard(Table1);
}

void TfFACTALBA::CerrarUnidadCabecera()
{
    if (!m_unidadPropia || !fGENEINIC) return;
    m_unidadPropia = false;
    if (ErrorEnTransaccion) {
        MensajeSegunSilencio(TransaccionNoCompletada);
        fGENEINIC->FinalizarTransaccionSinCambiosSinConfirmar();
        return;
    }
    fGENEINIC->FinalizarTransaccion();
    TransaccionEnCurso = false;
}

bool TfFACTALBA::RegrabarLineas()
{
    // Every ordinary line is posted again, from the first up to the generated ones, each found
    // by its key; a line that cannot be posted is passed over and the re-post fails.
    if (!Table2->Active()) return true;
    const int numero = NumeroAlbaran();
    QList<int> lineas;
    for (const QString &l : almacen::Lineas(almacen::Ejecutar(QStringLiteral("SELECT Linea FROM LALBARAN WHERE NumeroAlbaran = ")
                                                              + QString::number(numero) + QStringLiteral(" ORDER BY Linea"))
                                                .texto)) {
        const int linea = l.trimmed().toInt();
        if (linea > 8999) break;
        lineas << linea;
    }
    bool correcto = true;
    HayQueModificarLinea = true;
    DBGrid1->setUpdatesEnabled(false);
    for (int linea : lineas) {
        try {
            if (EnEdicion(Table2)) Table2->Cancel();
            if (!Table2->FindKey({Variant(numero), Variant(linea)})) continue;
            Table2->Edit();
            Table2->Post();
        } catch (const std::exception &) {
            correcto = false;
            try {
                if (EnEdicion(Table2)) Table2->Cancel();
            } catch (const std::exception &) {
            }
        }
    }
    DBGrid1->setUpdatesEnabled(true);
    HayQueModificarLinea = false;
    return correcto;
}

// ---- Deleting a note -------------------------------------------------------------------------------

void TfFACTALBA::EliminarDocumento()
{
    try {
        TModuloDatos::RefrescarTabla(Table2);
        Table1->Delete();
    } catch (const std::exception &) {
        MensajeSegunSilencio(QStringLiteral("¡ Se ha producido un error eliminando el registro !"));
    }
}

void TfFACTALBA::Table1BeforeDelete()
{
    const int numero = NumeroAlbaran();
    if (MDFacturacion && MDFacturacion->EsAlbaranFacturado(numero, 0)) {
        MensajeSegunSilencio(QStringLiteral("No se puede eliminar el albarán Nº: ") + QString::number(numero)
                             + QStringLiteral(" por estar ya facturado."));
        Abort();
    }
    CursorEspera espera;
    // The lines, the unlinked installation lines, the excise documents, the packing list and the
    // header go in one unit of work: this deletion's own, or the one already open, which then
    // answers for them.
    bool propia = false;
    bool correcto = IniciarUnidadEliminacion(propia);
    if (!correcto) Abort();
    m_eliminandoAlbaran = true;
    try {
        EliminarFilas(Table2);
        const QString nota = QString::number(numero);
        for (const QString &sentencia : {QStringLiteral("UPDATE LINSTALC SET NumeroAlbaran = 0 WHERE NumeroAlbaran = ") + nota,
                                         QStringLiteral("DELETE FROM DECA   WHERE NumeroAlbaran=") + Entrecomillar(nota),
                                         SentenciaEliminarListaEmpaque(numero)}) {
            if (almacen::Ejecutar(sentencia, QStringLiteral("Silenciosa")).fallo) correcto = false;
        }
        if (fGENEINIC) fGENEINIC->DataSetBeforeDeleteStandard(Table1);
    } catch (const EAbort &) {
        correcto = false;
    } catch (const std::exception &e) {
        correcto = false;
        QString motivo = ExceptionMessage(e);
        if (motivo.isEmpty()) motivo = QString::fromUtf8(e.what());
        MensajeSegunSilencio(QStringLiteral("Se ha producido un error eliminando el registro ") + QString::number(numero)
                             + QStringLiteral(". Motivo: ") + motivo);
    }
    m_eliminandoAlbaran = false;
    if (correcto && ErrorEnTransaccion) correcto = false;
    if (!correcto) {
        MensajeSegunSilencio(TransaccionNoCompletada);
        DeshacerUnidadEliminacion(propia);
        Abort();
    }
    CerrarUnidadConEliminacion(propia);
}

// ---- After a scroll and the calculated fields -------------------------------------------------------

void TfFACTALBA::Table1AfterScroll()
{
    if (!fGENEINIC) return;
    fGENEINIC->TablaAfterScroll(Table1);
    const bool tiene = TModuloDatos::TieneDocumentacionElectronica(QStringLiteral("ALBARAN"), QString::number(NumeroAlbaran()));
    pbDocumentacionElectronica->setIcon(QIcon(tiene ? fGENEINIC->BMPDocElectronicaON : fGENEINIC->BMPDocElectronicaOFF));
}

void TfFACTALBA::DataSource1DataChange(TField *Campo)
{
    AbrirDireccionesEnvio();
    if (!Campo || Campo->FieldName() == QLatin1String("CodigoMoneda")) TitulosMoneda();
    if (Campo) return;
    const auto mostrar = [this](TEdit *e, const char *campo) {
        const TField *f = Table1->Active() ? Table1->FindField(QString::fromLatin1(campo)) : nullptr;
        e->setText(f && !TModuloDatos::EsTablaVacia(Table1) ? f->DisplayText() : QString());
    };
    mostrar(EditSubtotal, "Subtotal");
    mostrar(EditBaseImponible, "BaseImponible");
    mostrar(EditImpuestos, "Impuestos");
    mostrar(EditTotalAlbaran, "TotalAlbaran");
}

void TfFACTALBA::Table1CalcFields()
{
    const TField *numero = Table1->FindField(QStringLiteral("NumeroAlbaran"));
    const int nota = numero ? numero->AsInteger() : 0;
    if (nota == 0 || EsImportacionPedidos || pbGrid_Zoom->isChecked()) return;
    const int formaPago = EnteroCampo(Table1, QStringLiteral("CodigoFPago"));
    Table1->FieldByName(QStringLiteral("DescripcionFPago"))
        ->SetAsString(almacen::PrimerValor(QStringLiteral("SELECT Descripcion FROM FPAGO   WHERE Codigo = ") + QString::number(formaPago)));
    const int cliente = EnteroCampo(Table1, QStringLiteral("CodigoCliente"));
    Table1->FieldByName(QStringLiteral("Origen"))
        ->SetAsString(almacen::PrimerValor(QStringLiteral("SELECT Origen FROM CLIENTE WHERE Codigo = ") + QString::number(cliente)));
    if (!MDFacturacion) return;
    TotalesAlbaran.fill(0);
    MDFacturacion->CalculaTotalesAlbaran(nota, QStringLiteral("Todo"), false, TotalesAlbaran);
    const std::pair<const char *, int> valores[] = {{"ImporteDtoComercial", taImporteDtoComercial},
                                                    {"ImporteDtoEspecial", taImporteDtoEspecial},
                                                    {"ImporteDtoPPago", taImporteDtoPPago},
                                                    {"ImporteRgoFinanciacion", taImporteRgoFinanciacion},
                                                    {"Subtotal", taSubtotal},
                                                    {"BaseImponible", taBaseImponible},
                                                    {"Impuestos", taImpuestos},
                                                    {"TotalAlbaran", taTotalAlbaran}};
    for (const auto &[campo, indice] : valores) Table1->FieldByName(QString::fromLatin1(campo))->SetAsFloat(TotalesAlbaran[indice]);
}

void TfFACTALBA::Table2CalcFields()
{
    TField *suPedido = Table2->FindField(QStringLiteral("SuPedido"));
    if (!suPedido) return;
    const int pedido = EnteroCampo(Table2, QStringLiteral("NumeroRegistro"));
    // An order import reads no order per line.
    if (pedido == 0 || EsImportacionPedidos) {
        suPedido->Clear();
        return;
    }
    suPedido->SetAsString(
        almacen::PrimerValor(QStringLiteral("SELECT SuPedido FROM PEDIDO WHERE NumeroRegistro = ") + QString::number(pedido)));
}
