// TfPEDIDPED: its controls, columns, statement, extended state, totals, delivery-note detail and
// the finishing of selected lines.
#include "sales/PEDIDPED.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/nucleo/GeneinicTablasQueFaltan.h"
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/GenemoduInterno.h"
#include "genew/rutinas/GenerutiCursorEspera.h"
#include "genew/rutinas/GenerutiFiltrosSQL.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/BookmarkList.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/Edit.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/Panel.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/SpeedButton.h"
#include "sales/Pedimodu.h"
#include "warehouse/Almamodu.h"

#include "ui_PEDIDPED.h"

#include <QPainter>
#include <QRadioButton>

namespace {

const QString kCursadoProveedor = QStringLiteral("Cursado a Proveedor");

// The first row of a statement on the company database exists (a failure counts as none).
bool PedidpedHayFila(const QString &Sentencia)
{
    const QString r = TModuloDatos::EjecutarSentenciaSQL(Sentencia, QStringLiteral("Database"), QStringLiteral("Silenciosa"));
    return !genemodu::EsTextoError(r) && !r.trimmed().isEmpty();
}

} // namespace

TfPEDIDPED::TfPEDIDPED(QObject *Owner) : TFormularioConsulta(Owner, QStringLiteral("LPedido")), ui(new Ui::TfPEDIDPED)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("fPEDIDPED"));
    DBGrid1 = ui->DBGrid1;
    pbTotales = ui->pbTotales;
    pbAplicar = ui->pbAplicar;
    pbImprimir = ui->pbImprimir;
    pbRangoGruposAnalisis = ui->pbRangoGruposAnalisis;
    pbSalir = ui->pbSalir;
    EditDesdeFEntrega = ui->EditDesdeFEntrega;
    EditHastaFEntrega = ui->EditHastaFEntrega;
    EditDesdeArticulo = ui->EditDesdeArticulo;
    EditHastaArticulo = ui->EditHastaArticulo;
    EditDesdeFecha = ui->EditDesdeFecha;
    EditHastaFecha = ui->EditHastaFecha;
    EditDesdeCliente = ui->EditDesdeCliente;
    EditHastaCliente = ui->EditHastaCliente;
    PorCliente = ui->PorCliente;
    PorFechaEntrega = ui->PorFechaEntrega;
    PorArticulo = ui->PorArticulo;
    PorOF = ui->PorOF;
    Previstos = ui->Previstos;
    Pendientes = ui->Pendientes;
    Terminados = ui->Terminados;
    Anulados = ui->Anulados;
    ValoracionEnMonedaBase = ui->ValoracionEnMonedaBase;
    pbAccederA_PedidosClientes = ui->pbAccederA_PedidosClientes;
    pbCancelar_DarPorTerminadas = ui->pbCancelar_DarPorTerminadas;
    EditTotalCantidad = ui->EditTotalCantidad;
    EditTotalCantidadEnviada = ui->EditTotalCantidadEnviada;
    EditTotalCantidadPendiente = ui->EditTotalCantidadPendiente;
    EditTotalImportePendiente = ui->EditTotalImportePendiente;
    EditDescripcion = ui->EditDescripcion;
    EditDesdeArticulo->setMaxLength(30);
    EditHastaArticulo->setMaxLength(30);
    EditDesdeCliente->setMaxLength(9);
    EditHastaCliente->setMaxLength(9);

    using T = TFieldType;
    CamposQuery({{"NumeroRegistro", T::ftInteger}, {"Linea", T::ftSmallint}, {"Fecha", T::ftDateTime},
                 {"CodigoCliente", T::ftInteger}, {"CodigoArticulo", T::ftString, 30}, {"Descripcion", T::ftString, 40},
                 {"DescripcionAmpliada", T::ftMemo}, {"Cantidad", T::ftFloat}, {"Precio", T::ftFloat},
                 {"Importe", T::ftFloat}, {"Dto1", T::ftFloat}, {"Dto2", T::ftFloat}, {"Dto3", T::ftFloat},
                 {"PorcentajeIVA", T::ftFloat}, {"PorcentajeRgo", T::ftFloat}, {"FechaEntrega", T::ftDateTime},
                 {"Estado", T::ftString, 10}, {"NumeroOrden", T::ftInteger}, {"Version", T::ftString, 20},
                 {"CantidadEnviada", T::ftFloat}, {"CantidadPendiente", T::ftFloat}, {"ImportePendiente", T::ftFloat},
                 {"NumeroOferta", T::ftInteger}, {"LineaOferta", T::ftSmallint}, {"NombreCliente", T::ftString, 40},
                 {"SuPedido", T::ftString, 30}, {"SuLineaPedido", T::ftString, 20}, {"FechaEntregaJIT", T::ftDateTime},
                 {"Observaciones", T::ftString, 40}, {"EstadoExtendido", T::ftString, 20, true},
                 {"TipoComision", T::ftString, 20}, {"Comision", T::ftFloat}, {"Nombre", T::ftString, 40}});

    CrearColumnas(DBGrid1, {{"FechaEntrega", "F.Entrega", 63},
                            {"CodigoArticulo", "Artículo", 95},
                            {"CodigoCliente", "Cliente", 65},
                            {"NumeroRegistro", "N.Registro", 62},
                            {"Estado", "Estado", 60},
                            {"Cantidad", "C.Pedida", 65},
                            {"CantidadEnviada", "C.Enviada", 0},
                            {"CantidadPendiente", "C.Pendiente", 0},
                            {"ImportePendiente", "Importe Pte.", 75},
                            {"SuPedido", "Su Pedido", 0},
                            {"SuLineaPedido", "Su L.Pedido", 77},
                            {"NumeroOrden", "N.Orden", 0},
                            {"Version", "Versión", 0},
                            {"Descripcion", "Descripción Línea", 200},
                            {"NumeroOferta", "N.Oferta", 0},
                            {"LineaOferta", "L.Oferta", 49},
                            {"NombreCliente", "Nombre Cliente", 0},
                            {"FechaEntregaJIT", "F.Entrega JIT", 78},
                            {"Observaciones", "Observaciones", 204},
                            {"Precio", "Precio", 0},
                            {"Dto1", "Dto1", 32},
                            {"Dto2", "Dto2", 32},
                            {"Dto3", "Dto3", 32},
                            {"Importe", "Importe", 0},
                            {"Fecha", "Fecha Pedido", 70},
                            {"TipoComision", "Tipo Comisión", 100},
                            {"Comision", "Comisión", 55},
                            {"Nombre", "Nombre", 0}});
    EnlazarEdits({{EditDescripcion, "Descripcion"}, {ui->EditNombreCliente, "NombreCliente"}});

    TDefinicion def;
    def.NombreFecha = QStringLiteral("Fecha");
    def.NombreFecha2 = QStringLiteral("Fecha Entrega");
    def.Fecha2Primero = true;
    def.NombreCodigo = QStringLiteral("Cliente");
    def.CodigoPrimero = true;
    def.HastaFecha2Inicial = QStringLiteral("31/12/9940");
    def.Opciones = {{PorCliente, QStringLiteral("PorCliente"), QStringLiteral("CodigoCliente;Fecha;NumeroRegistro;Linea")},
                    {PorFechaEntrega, QStringLiteral("PorFechaEntrega"), QStringLiteral("FechaEntrega;NumeroRegistro;Linea")},
                    {PorArticulo, QStringLiteral("PorArticulo"), QStringLiteral("CodigoArticulo;NumeroRegistro;Linea")},
                    {PorOF, QStringLiteral("PorOF"), QStringLiteral("NumeroOrden;NumeroRegistro;Linea")}};
    def.CampoEstado = QStringLiteral("Estado");
    def.Estados = {{Previstos, QStringLiteral("Previsto")}, {Pendientes, QStringLiteral("Pendiente")},
                   {Terminados, QStringLiteral("Terminado")}, {Anulados, QStringLiteral("Anulado")}};
    def.AvisoEstados = QStringLiteral("¡Debe seleccionar al menos una Situación!");
    def.ColorFila = [](TDataSet *ds) {
        const QString estado = ds->FieldByName(QStringLiteral("EstadoExtendido"))->AsString().trimmed();
        if (estado == QLatin1String("Previsto")) return QColor(0x00, 0x80, 0x00);
        if (estado == kCursadoProveedor) return QColor(0x00, 0x00, 0xFF);
        if (estado == QLatin1String("Terminado")) return QColor(0xFF, 0x00, 0x00);
        return QColor();
    };
    def.Totales = {{QStringLiteral("Cantidad"), EditTotalCantidad, 1},
                   {QStringLiteral("CantidadEnviada"), EditTotalCantidadEnviada, 1},
                   {QStringLiteral("CantidadPendiente"), EditTotalCantidadPendiente, 1},
                   {QStringLiteral("ImportePendiente"), EditTotalImportePendiente, 3}};
    def.CuentaEnTotales = [this](TDataSet *ds) { return CuentaEnTotales(ds); };
    def.CamposClave = QStringLiteral(";NumeroRegistro;Linea");
    def.CamposFormato = {QStringLiteral("Cantidad"),          QStringLiteral("Precio"),           QStringLiteral("Importe"),
                         QStringLiteral("CantidadEnviada"),   QStringLiteral("CantidadPendiente"), QStringLiteral("ImportePendiente"),
                         QStringLiteral("Comision")};
    def.PerfilGruposAnalisis = QStringLiteral("Articulo,Cliente");
    def.ConexionGruposAnalisis = QStringLiteral("ARTICULO=L.CodigoArticulo,CLIENTE=P.CodigoCliente");
    def.LimiteRegistros = 1000;
    def.SinCancelarFiltros = true;
    def.TituloIntroduccion = QStringLiteral("Introducción de Pedidos de Cliente");
    def.ClaseIntroduccion = QStringLiteral("TfPEDIPEDI");
    def.FormaIntroduccion = QStringLiteral("fPEDIPEDI");
    def.CampoDocumento = QStringLiteral("NumeroRegistro");
    def.NombreListado = QStringLiteral("C.D.Pedidos");
    def.TituloListado = QStringLiteral("Consulta de Detalle de Pedidos");
    def.Sentencia = [this](const QString &j, const QString &w) { return SentenciaSQL(j, w); };
    def.CalcularCampos = [this](TDataSet *ds) { CalcularCampos(ds); };
    Preparar({DBGrid1, pbTotales, pbAplicar, pbImprimir, pbAccederA_PedidosClientes, pbSalir, pbRangoGruposAnalisis,
              EditDesdeFecha, EditHastaFecha, EditDesdeCliente, EditHastaCliente, EditDesdeFEntrega, EditHastaFEntrega, nullptr,
              nullptr, EditDesdeArticulo, EditHastaArticulo},
             std::move(def));

    VerDetalledeCantidadEnviada1 =
        AnadirItemDetalle("VerDetalledeCantidadEnviada1", QStringLiteral("&Ver Detalle de Cantidad Enviada"),
                          [this](QObject *s) { VerDetalledeCantidadEnviada1Click(s); });
    const auto anadir = [this](const char *nombre, const QString &titulo) {
        auto *m = new TMenuItem(this);
        m->setObjectName(QString::fromLatin1(nombre));
        m->SetCaption(titulo);
        PopupMenu1->Items()->Add(m);
        return m;
    };
    anadir("N3", QStringLiteral("-"));
    SeleccionMultiple = anadir("SeleccionMultiple", QStringLiteral("&Selección Múltiple"));
    SeleccionMultiple->OnClick = [this](QObject *s) { SeleccionMultipleClick(s); };
    TerminarLineasPedido = anadir("TerminarLineasPedido", QStringLiteral("Dar por &Terminadas las líneas seleccionadaas"));
    TerminarLineasPedido->OnClick = [this](QObject *s) { TerminarLineasPedidoClick(s); };
    TerminarLineasPedido->SetEnabled(false);
    pbCancelar_DarPorTerminadas->setEnabled(false);
    pbCancelar_DarPorTerminadas->OnClick = [this](QObject *s) { TerminarLineasPedidoClick(s); };

    // Where versions are controlled, the article cell also names the line's version.
    auto dibujoConsulta = DBGrid1->OnDrawColumnCell;
    DBGrid1->OnDrawColumnCell = [this, dibujoConsulta](QObject *s, const QRect &r, int dc, TColumn *col, TGridDrawState st) {
        if (dibujoConsulta) dibujoConsulta(s, r, dc, col, st);
        if (!col || col->FieldName() != QLatin1String("CodigoArticulo")) return;
        const QString texto = TextoArticuloConVersion();
        QPainter *lienzo = DBGrid1->Canvas();
        if (texto.isEmpty() || !lienzo) return;
        lienzo->fillRect(r, lienzo->brush());
        lienzo->drawText(r.adjusted(2, 2, -2, 0), Qt::AlignLeft | Qt::AlignTop, texto);
    };
    EditDesdeArticulo->OnDblClick = [this](QObject *) { BuscarEn(EditDesdeArticulo, QStringLiteral("ARTICULO")); };
    EditDesdeArticulo->OnExit = [this](QObject *) { CopiarAlSalir(EditDesdeArticulo, EditHastaArticulo, false); };
    connect(ValoracionEnMonedaBase, &QCheckBox::clicked, this, [this] { EjecutarConsulta(); });
    // On a new company the tables the statements read may not exist yet.
    CrearTablasQueFaltan({"LPEDIDO", "PEDIDO", "CLIENTE", "MONEDA", "LPEDIDOC", "LALBARAN", "ALBARAN"});
    Create();
    EditDesdeFecha->setText(QStringLiteral("01/01/1990"));
    EditHastaFecha->setText(QStringLiteral("31/12/9940"));
    EditDesdeCliente->setFocus();
}

TfPEDIDPED::~TfPEDIDPED()
{
    delete ui;
}

QString TfPEDIDPED::SentenciaSQL(const QString &Join, const QString &Where) const
{
    // Without the base-currency valuation the pending amount is in the order's own currency.
    const QString opciones = ValoracionEnMonedaBase->isChecked() ? QString() : QStringLiteral("MonedaOriginal");
    QString s = QStringLiteral("SELECT L.*, C.Nombre as NombreCliente, P.SuPedido, P.Cambio, P.Nombre,        P.CodigoMoneda, "
                               "M.Decimales, dbo.fnPralix_CantidadPteEnviarPedido(L.NumeroRegistro, L.Linea) as "
                               "CantidadPendiente, dbo.fnPralix_CantidadEnviadaPedido(L.NumeroRegistro, L.Linea) as "
                               "CantidadEnviada, dbo.fnPralix_ImportePteEnviarPedido(L.NumeroRegistro, L.Linea, ")
        + Entrecomillar(opciones) + QStringLiteral(") as ImportePendiente ");
    s += QStringLiteral("FROM LPEDIDO L     JOIN CLIENTE C ON L.CodigoCliente=C.Codigo      JOIN PEDIDO P ON "
                        "L.NumeroRegistro=P.NumeroRegistro      JOIN MONEDA M ON P.CodigoMoneda=M.Codigo ");
    s += Join;
    const QStringList condiciones = {
        QStringLiteral("WHERE L.NumeroOrden >= ") + QString::number(DesdeOrden),
        QStringLiteral("L.NumeroOrden <= ") + QString::number(HastaOrden),
        QStringLiteral("L.CodigoCliente >= ") + Entero(EditDesdeCliente),
        QStringLiteral("L.CodigoCliente <= ") + Entero(EditHastaCliente),
        ConstruirFiltroRango(QStringLiteral("L.CodigoArticulo"), EditDesdeArticulo->text(), EditHastaArticulo->text(),
                             QStringLiteral("ftString")),
        QStringLiteral("L.Fecha >= ") + Fecha(EditDesdeFecha),
        QStringLiteral("L.Fecha <= ") + Fecha(EditHastaFecha),
        CondicionFecha2(QStringLiteral("L.FechaEntrega")),
    };
    s += condiciones.join(QStringLiteral(" AND "));
    if (!Where.isEmpty()) s += QStringLiteral(" AND ") + Where;
    return s;
}

void TfPEDIDPED::CalcularCampos(TDataSet *DataSet)
{
    const QString estado = DataSet->FieldByName(QStringLiteral("Estado"))->AsString().trimmed();
    QString extendido = estado;
    // A pending line that a purchase-order line is destined to has been placed with a supplier.
    if (estado == QLatin1String("Pendiente")) {
        const QString destino = QStringLiteral("PC:") + QString::number(DataSet->FieldByName(QStringLiteral("NumeroRegistro"))->AsInteger())
            + u'/' + QString::number(DataSet->FieldByName(QStringLiteral("Linea"))->AsInteger());
        if (PedidpedHayFila(QStringLiteral("SELECT Destino FROM LPEDIDOC   WHERE Destino = ") + Entrecomillar(destino)))
            extendido = kCursadoProveedor;
    }
    DataSet->FieldByName(QStringLiteral("EstadoExtendido"))->SetAsString(extendido);
}

bool TfPEDIDPED::CuentaEnTotales(TDataSet *DataSet) const
{
    // An earlier forecast line of the same article in the same order already counts for it.
    if (!Previstos->isChecked()) return true;
    if (DataSet->FieldByName(QStringLiteral("Estado"))->AsString().trimmed() == QLatin1String("Previsto")) return true;
    return !PedidpedHayFila(QStringLiteral("SELECT Linea FROM LPEDIDO  WHERE NumeroRegistro = ")
                            + QString::number(DataSet->FieldByName(QStringLiteral("NumeroRegistro"))->AsInteger())
                            + QStringLiteral("    AND CodigoArticulo = ")
                            + Entrecomillar(DataSet->FieldByName(QStringLiteral("CodigoArticulo"))->AsString())
                            + QStringLiteral("    AND Linea < ")
                            + QString::number(DataSet->FieldByName(QStringLiteral("Linea"))->AsInteger())
                            + QStringLiteral("    AND Estado = 'Previsto'"));
}

QString TfPEDIDPED::TextoArticuloConVersion() const
{
    if (!HayFilasCargadas() || ClientDataSet1->IsEmpty()) return QString();
    const QString version = ClientDataSet1->FieldByName(QStringLiteral("Version"))->AsString().trimmed();
    if (version.isEmpty()) return QString();
    const TField *control = MDAlmacen && MDAlmacen->Parametros && MDAlmacen->Parametros->Active()
        ? MDAlmacen->Parametros->FindField(QStringLiteral("ControlVersion"))
        : nullptr;
    if (!control || control->AsString().trimmed() != QLatin1String("SI")) return QString();
    return ClientDataSet1->FieldByName(QStringLiteral("CodigoArticulo"))->AsString() + QStringLiteral(" - ") + version;
}

void TfPEDIDPED::VerDetalledeCantidadEnviada1Click(QObject *)
{
    if (!HayFilasCargadas() || ClientDataSet1->IsEmpty()) return;
    const int numero = ClientDataSet1->FieldByName(QStringLiteral("NumeroRegistro"))->AsInteger();
    const int linea = ClientDataSet1->FieldByName(QStringLiteral("Linea"))->AsInteger();
    QString sql = QStringLiteral("SELECT T1.NumeroAlbaran, T1.Linea, T2.Fecha, T1.CodigoAlmacenSalida, T1.Cantidad, "
                                 "T1.NumeroLote, T1.NumeroFactura, T1.Version FROM LALBARAN T1 JOIN ALBARAN T2 ON "
                                 "T1.NumeroAlbaran = T2.NumeroAlbaran WHERE T1.NumeroRegistro = ")
        + QString::number(numero);
    // A forecast line shows the delivery-note lines of its whole order.
    if (ClientDataSet1->FieldByName(QStringLiteral("Estado"))->AsString().trimmed() != QLatin1String("Previsto"))
        sql += QStringLiteral(" AND T1.LineaRegistro = ") + QString::number(linea);
    MostrarDetalle(QStringLiteral("Detalle de Albaranes del Registro/Línea: ") + QString::number(numero) + u'/'
                       + QString::number(linea),
                   {{"NumeroAlbaran", "N.Albarán", 53},
                    {"Linea", "Línea", 33},
                    {"Fecha", "Fecha", 53},
                    {"CodigoAlmacenSalida", "AL", 17},
                    {"Cantidad", "Cantidad", 47},
                    {"NumeroLote", "Lote", 77},
                    {"NumeroFactura", "N.Factura", 51},
                    {"Version", "Versión", 40}},
                   sql, false);
}

void TfPEDIDPED::SeleccionMultipleClick(QObject *)
{
    DBGrid1->SelectedRows().Clear();
    const bool marcada = !SeleccionMultiple->Checked();
    SeleccionMultiple->SetChecked(marcada);
    TDBGridOptions opciones = DBGrid1->Options();
    if (marcada) {
        opciones |= TDBGridOption::dgRowSelect;
        opciones |= TDBGridOption::dgMultiSelect;
        opciones &= ~TDBGridOptions(TDBGridOption::dgEditing);
    } else {
        opciones &= ~TDBGridOptions(TDBGridOption::dgRowSelect);
        opciones &= ~TDBGridOptions(TDBGridOption::dgMultiSelect);
        opciones |= TDBGridOption::dgEditing;
    }
    DBGrid1->SetOptions(opciones);
    // Edits stay in the loaded rows: the query is closed once they are loaded.
    DBGrid1->SetReadOnly(marcada);
    ClientDataSet1->SetReadOnly(marcada);
    TerminarLineasPedido->SetEnabled(marcada);
    pbCancelar_DarPorTerminadas->setEnabled(marcada);
}

void TfPEDIDPED::TerminarLineasPedidoClick(QObject *)
{
    TBookmarkList &seleccion = DBGrid1->SelectedRows();
    if (!HayFilasCargadas() || seleccion.Count() == 0) return;
    QString respuesta;
    ConfirmacionSegunSilencio(QStringLiteral("¿Está seguro de dar por Terminadas las líneas de pedido seleccionadas?"),
                              QStringLiteral("NO"), respuesta);
    if (respuesta != QLatin1String("SI")) return;
    if (!MDPedidos) throw ENoDisponible(QStringLiteral("TMDPedidos.AsignaEstadoPedido"));
    {
        CursorEspera reloj;
        // The rows are read first: the bookmarks belong to the rows loaded now.
        struct Fila
        {
            int numero, linea;
            bool enviada;
        };
        QList<Fila> filas;
        for (int i = 0; i < seleccion.Count(); ++i) {
            try {
                ClientDataSet1->GotoBookmark(seleccion.Items(i));
            } catch (const std::exception &) {
                continue;
            }
            filas << Fila{ClientDataSet1->FieldByName(QStringLiteral("NumeroRegistro"))->AsInteger(),
                          ClientDataSet1->FieldByName(QStringLiteral("Linea"))->AsInteger(),
                          ClientDataSet1->FieldByName(QStringLiteral("CantidadEnviada"))->AsFloat() != 0};
        }
        for (const Fila &f : filas) {
            const QString estado = f.enviada ? QStringLiteral("Terminado") : QStringLiteral("Anulado");
            // A failing statement is reported by the service; the next line follows.
            TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("UPDATE LPEDIDO SET Estado = ") + Entrecomillar(estado)
                                                   + QStringLiteral(", Observaciones = 'Anulación automática de pedido'")
                                                   + QStringLiteral(" WHERE NumeroRegistro = ") + QString::number(f.numero)
                                                   + QStringLiteral("   AND Linea = ") + QString::number(f.linea),
                                               QStringLiteral("Database"), QString());
            MDPedidos->AsignaEstadoPedido(f.numero);
        }
    }
    seleccion.Clear();
    EjecutarConsulta();
}
