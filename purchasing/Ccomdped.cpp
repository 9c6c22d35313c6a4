// TfCCOMDPED: its controls, columns, statement, calculated fields, totals and the receipts of a
// line.
#include "purchasing/Ccomdped.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiFiltrosSQL.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/Edit.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "purchasing/CCommodu.h"

#include "ui_Ccomdped.h"

#include <QRadioButton>

// The constructor gathers the controls, declares the fields and columns, fills the definition that
// the base form works from, hands it over with Preparar and only then adds its own handlers and
// calls Create.
TfCCOMDPED::TfCCOMDPED(QObject *Owner) : TFormularioConsulta(Owner, QStringLiteral("LPedidoC")), ui(new Ui::TfCCOMDPED)
{
    ui->setupUi(this);
    // The base form takes the controls it shares with its other queries; those assigned below
    // belong to this form.
    TomarControles(ui);
    setObjectName(QStringLiteral("fCCOMDPED"));
    EditDesdeFEntrega = ui->EditDesdeFEntrega;
    EditHastaFEntrega = ui->EditHastaFEntrega;
    EditDesdeFecha = ui->EditDesdeFecha;
    EditHastaFecha = ui->EditHastaFecha;
    PorFechaEntrega = ui->PorFechaEntrega;
    PorArticulo = ui->PorArticulo;
    PorDestino = ui->PorDestino;
    Pendientes = ui->Pendientes;
    Terminados = ui->Terminados;
    Previstos = ui->Previstos;
    Anulados = ui->Anulados;
    pbAccederA_InformeInspeccion = ui->pbAccederA_InformeInspeccion;
    EditTotalCantidadPedida = ui->EditTotalCantidadPedida;
    EditTotalCantidadRecibida = ui->EditTotalCantidadRecibida;
    EditTotalCantidadPendiente = ui->EditTotalCantidadPendiente;
    EditTotalImportePendiente = ui->EditTotalImportePendiente;

    using T = TFieldType;
    // CantidadPendiente, CantidadRecibida and ImportePendiente carry the aliases that SentenciaSQL
    // gives to its function columns, so a name changed in one place must change in the other.
    // NombreProveedor does not come from the order line: CalcularCampos fills it row by row.
    CamposQuery({{"NumeroPedido", T::ftInteger}, {"Linea", T::ftSmallint}, {"Fecha", T::ftDateTime},
                 {"CodigoProveedor", T::ftInteger}, {"CodigoArticulo", T::ftString, 30}, {"Descripcion", T::ftString, 40},
                 {"DescripcionAmpliada", T::ftMemo}, {"Cantidad", T::ftFloat}, {"Precio", T::ftFloat}, {"Dto1", T::ftFloat},
                 {"Dto2", T::ftFloat}, {"Dto3", T::ftFloat}, {"Importe", T::ftFloat}, {"PorcentajeIVA", T::ftFloat},
                 {"PorcentajeRgo", T::ftFloat}, {"FechaEntrega", T::ftDateTime}, {"Estado", T::ftString, 10},
                 {"Destino", T::ftString, 50}, {"CantidadRecibida", T::ftFloat}, {"CantidadPendiente", T::ftFloat},
                 {"ImportePendiente", T::ftFloat}, {"NombreProveedor", T::ftString, 40, true},
                 {"ArticuloOF", T::ftString, 30, true}, {"CodigoArticulo2", T::ftString, 30, true}});

    // The article column shows CodigoArticulo2 and not CodigoArticulo, so that a line of a
    // manufacturing operation appears under its component.
    CrearColumnas(DBGrid1, {{"FechaEntrega", "F.Entrega", 76},
                            {"CodigoArticulo2", "Artículo", 130},
                            {"Destino", "Destino", 90},
                            {"CodigoProveedor", "Proveedor", 60},
                            {"NumeroPedido", "N.Pedido", 60},
                            {"Cantidad", "C.Pedida", 64},
                            {"CantidadRecibida", "C.Recibida", 64},
                            {"CantidadPendiente", "C.Pendte", 64},
                            {"Estado", "Estado", 72},
                            {"Precio", "Precio", 64},
                            {"Dto1", "Dto.1", 40},
                            {"Dto2", "Dto.2", 40},
                            {"Dto3", "Dto.3", 40},
                            {"ImportePendiente", "Importe Pte.", 78},
                            {"NombreProveedor", "Nombre Proveedor", 220},
                            {"Descripcion", "Descripción", 220},
                            {"Fecha", "Fecha Pedido", 70}});
    TomarControlesLineas(ui);

    // The definition must be complete before Preparar, which receives it by move; def is not to be
    // used after that call.
    TDefinicion def;
    // The order date is the first date and the delivery date the second; SentenciaSQL filters the
    // first with ConstruirFiltroRango and the second with CondicionFecha2.
    def.NombreFecha = QStringLiteral("Fecha");
    def.NombreFecha2 = QStringLiteral("Fecha Entrega");
    def.Fecha2Primero = true;
    def.InicioAnio = QStringLiteral("01/01/");
    def.HastaFecha2Inicial = QStringLiteral("31/12/9940");
    // Each option joins a radio button to its sort fields. All of them end in NumeroPedido;Linea,
    // so lines that share a supplier, date, destination or article still come out in a fixed
    // order.
    def.Opciones = {{PorProveedor, QStringLiteral("PorProveedor"), QStringLiteral("CodigoProveedor;NumeroPedido;Linea")},
                    {PorFechaEntrega, QStringLiteral("PorFechaEntrega"), QStringLiteral("FechaEntrega;NumeroPedido;Linea")},
                    {PorDestino, QStringLiteral("PorDestino"), QStringLiteral("Destino;FechaEntrega;NumeroPedido;Linea")},
                    {PorArticulo, QStringLiteral("PorArticulo"), QStringLiteral("CodigoArticulo;FechaEntrega;NumeroPedido;Linea")}};
    def.CampoEstado = QStringLiteral("Estado");
    // Each check box is paired with the state text as the order line stores it. CuentaEnTotales
    // and the receipts detail compare with the same "Previsto", so a change of text has to reach
    // them too.
    def.Estados = {{Previstos, QStringLiteral("Previsto")}, {Pendientes, QStringLiteral("Pendiente")},
                   {Terminados, QStringLiteral("Terminado")}, {Anulados, QStringLiteral("Anulado")}};
    def.AvisoEstados = QStringLiteral("¡Debe seleccionar al menos una Situación!");
    def.EstadosEnSentencia = true;
    def.EstadosSoloEjecutan = true;
    // Four columns are summed into their panels, and CuentaEnTotales decides line by line which
    // rows take part.
    def.Totales = {{QStringLiteral("Cantidad"), EditTotalCantidadPedida, 1},
                   {QStringLiteral("CantidadRecibida"), EditTotalCantidadRecibida, 1},
                   {QStringLiteral("CantidadPendiente"), EditTotalCantidadPendiente, 1},
                   {QStringLiteral("ImportePendiente"), EditTotalImportePendiente, 3}};
    def.CuentaEnTotales = [this](TDataSet *ds) { return CuentaEnTotales(ds); };
    def.CamposClave = QStringLiteral(";NumeroPedido;Linea");
    def.CamposFormato = {QStringLiteral("Cantidad"),         QStringLiteral("Precio"),           QStringLiteral("Importe"),
                         QStringLiteral("CantidadRecibida"), QStringLiteral("CantidadPendiente"), QStringLiteral("ImportePendiente")};
    // "Pendiente" has no entry, so pending lines get no colour of their own from this list.
    def.ColoresEstado = {{QStringLiteral("Previsto"), QColor(0x00, 0x80, 0x00)},
                         {QStringLiteral("Terminado"), QColor(255, 0, 0)},
                         {QStringLiteral("Anulado"), QColor(0x80, 0x80, 0x80)}};
    def.LineasConArticulo = true;
    def.ComponentesExactos = true;
    def.PerfilGruposAnalisis = QStringLiteral("Articulo,Proveedor");
    // The links use the alias LP, which has to stay the one SentenciaSQL gives to LPEDIDOC.
    def.ConexionGruposAnalisis = QStringLiteral("ARTICULO=LP.CodigoArticulo,PROVEEDR=LP.CodigoProveedor");
    def.LimiteRegistros = 1000;
    def.SinCancelarFiltros = true;
    def.TituloIntroduccion = QStringLiteral("Introducción de Pedidos a Proveedor");
    def.ClaseIntroduccion = QStringLiteral("TfCCOMPEDI");
    def.FormaIntroduccion = QStringLiteral("fCCOMPEDI");
    def.CampoDocumento = QStringLiteral("NumeroPedido");
    def.NombreListado = QStringLiteral("C.D.Pedidos P.");
    def.TituloListado = QStringLiteral("Consulta de Detalle de Pedidos a Proveedor");
    // The callbacks capture this form and run later, when a load asks for the statement or for the
    // calculated fields of a row.
    def.Sentencia = [this](const QString &j, const QString &w) { return SentenciaSQL(j, w); };
    def.CalcularCampos = [this](TDataSet *ds) { CalcularCampos(ds); };
    // The analysis groups chosen load the query again (below).
    Preparar({DBGrid1, pbTotales, pbAplicar, pbImprimir, pbAccederA_InformeInspeccion, pbSalir, nullptr, EditDesdeFecha,
              EditHastaFecha, EditDesdeProveedor, EditHastaProveedor, EditDesdeFEntrega, EditHastaFEntrega, nullptr, nullptr,
              EditDesdeArticulo, EditHastaArticulo},
             std::move(def));
    VerDetalledeCantidadRecibida1 =
        AnadirItemDetalle("VerDetalledeCantidadRecibida1", QStringLiteral("&Ver Detalle de Cantidad Recibida"),
                          [this](QObject *s) { VerDetalledeCantidadRecibida1Click(s); });

    // Choosing the analysis groups runs the query at once. The handler is assigned after Preparar
    // so that this is the one that stands.
    pbRangoGruposAnalisis->OnClick = [this](QObject *s) {
        pbRangoGruposAnalisisClick(s);
        EjecutarConsulta();
    };
    // A double click on the lower limit opens the search in the matching table, suppliers here and
    // articles in the next line.
    EditDesdeProveedor->OnDblClick = [this](QObject *) { BuscarEn(EditDesdeProveedor, QStringLiteral("PROVEEDR")); };
    EditDesdeArticulo->OnDblClick = [this](QObject *) { BuscarEn(EditDesdeArticulo, QStringLiteral("ARTICULO")); };
    EditDesdeArticulo->OnExit = [this](QObject *) { CopiarAlSalir(EditDesdeArticulo, EditHastaArticulo, false); };
    // The kernel's own resize handling calls FormResize.
    OnResize = [this](QObject *s) { FormResize(s); };
    // Called last, when the controls, the definition and the handlers that it may use are in
    // place.
    Create();
    // Unbound until the first load.
    DBGrid1->SetDataSource(nullptr);
}

TfCCOMDPED::~TfCCOMDPED()
{
    // Only the structure of pointers is freed here; the widgets are children of the form and Qt
    // destroys them with it.
    delete ui;
}

// Builds the statement for one load: the line columns, three database functions worked out for
// each line, then the conditions from the edits and check boxes. Join and Where are the pieces
// supplied by the caller.
QString TfCCOMDPED::SentenciaSQL(const QString &Join, const QString &Where)
{
    // A new statement means a new load, so the remembered names are dropped and a supplier renamed
    // meanwhile shows its new name.
    m_nombresProveedor.clear();
    // Three more columns are appended straight after this text, so it has to end where another
    // column can follow. The functions take NumeroPedido and Linea without the alias, so a table
    // added through Join with columns of the same names would make them ambiguous.
    QString s = SeleccionLineasConComponente(QStringLiteral("LP"))
        + QStringLiteral("      dbo.fnPralix_CantidadPteRecibirPedido(NumeroPedido, Linea) as CantidadPendiente,        "
                         "dbo.fnPralix_CantidadRecibidaPedido(NumeroPedido, Linea) as CantidadRecibida,        "
                         "dbo.fnPralix_ImportePteRecibirPedido(NumeroPedido, Linea) as ImportePendiente  FROM LPEDIDOC LP ")
        + Join;
    // The article condition opens the WHERE and everything after it is joined with AND. Each
    // helper must therefore return a condition even for empty edits, since an empty text would
    // leave two ANDs together.
    s += QStringLiteral("WHERE ") + CondicionArticulo(QStringLiteral("LP.CodigoArticulo")) + QStringLiteral(" ")
        + QStringLiteral("  AND ")
        + ConstruirFiltroRango(QStringLiteral("LP.CodigoProveedor"), EditDesdeProveedor->text().trimmed(),
                               EditHastaProveedor->text().trimmed(), QStringLiteral("ftInteger"))
        + QStringLiteral("  AND ")
        + ConstruirFiltroRango(QStringLiteral("LP.Fecha"), EditDesdeFecha->text().trimmed(), EditHastaFecha->text().trimmed(),
                               QStringLiteral("ftDateTime"));
    s += QStringLiteral("  AND ") + CondicionFecha2(QStringLiteral("LP.FechaEntrega"));
    // At least one state has to be ticked, because an empty list would give "IN ()", which is not
    // valid SQL; the message in AvisoEstados asks the user for one.
    s += QStringLiteral("  AND Estado IN (") + EstadosMarcados() + u')';
    // The extra condition comes with no AND of its own, and an empty one must add nothing.
    if (!Where.isEmpty()) s += QStringLiteral(" AND ") + Where;
    return s;
}

// Runs for each row that needs its calculated fields. The two fields are remembered in members
// between calls, and the name itself comes from the cache in NombreProveedor.
void TfCCOMDPED::CalcularCampos(TDataSet *DataSet)
{
    TField *nombre = CampoRecordadoExistente(m_nombreProveedor, DataSet, QStringLiteral("NombreProveedor"));
    nombre->SetAsString(
        NombreProveedor(CampoRecordadoExistente(m_codigoProveedor, DataSet, QStringLiteral("CodigoProveedor"))->AsInteger()));
}

// Looks in the names of this load first, so a hundred lines of one supplier cost a single reading
// of PROVEEDR.
QString TfCCOMDPED::NombreProveedor(int Codigo)
{
    const auto hallado = m_nombresProveedor.constFind(Codigo);
    if (hallado != m_nombresProveedor.constEnd()) return *hallado;
    // Reached only when the name is not remembered, so the data module is not needed for suppliers
    // already read.
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.MirarRegistroSinTabla"));
    QString nombre;
    const Variant fila = ModuloDatos->MirarRegistroSinTabla(QStringLiteral("PROVEEDR"), QString::number(Codigo), QStringLiteral("Nombre"));
    // A supplier that is not found keeps an empty name, and that too is stored below so that it is
    // not looked up again for the next line.
    if (fila.isArray() && fila.count() > 0) nombre = fila[0].toString();
    m_nombresProveedor.insert(Codigo, nombre);
    return nombre;
}

// Lines in any state but planned count straight away; only a planned one is put to the purchasing
// module, by order and line number.
bool TfCCOMDPED::CuentaEnTotales(TDataSet *DataSet) const
{
    // The state compared without making a trimmed copy of it.
    const QString estado = CampoRecordadoExistente(m_estado, DataSet, QStringLiteral("Estado"))->AsString();
    // Spaces around the stored state do not matter: "Previsto  " is still taken as planned.
    if (QStringView(estado).trimmed() != QLatin1String("Previsto")) return true;
    // Without the module the question cannot be answered, and the exception avoids showing a total
    // that might be wrong.
    if (!MDCompras) throw ENoDisponible(QStringLiteral("TMDCompras.EsPedidoPrevistoComputable"));
    return MDCompras->EsPedidoPrevistoComputable(
        CampoRecordadoExistente(m_numeroPedido, DataSet, QStringLiteral("NumeroPedido"))->AsInteger(),
        CampoRecordadoExistente(m_linea, DataSet, QStringLiteral("Linea"))->AsInteger());
}

// Builds the receipts query from the current line and opens it in the detail viewer.
void TfCCOMDPED::VerDetalledeCantidadRecibida1Click(QObject *)
{
    // Before the first load the grid is unbound and there is no current line to read, so the menu
    // item does nothing.
    if (!HayFilasCargadas() || ClientDataSet1->IsEmpty()) return;
    // Both numbers are read as integers, so only digits are joined to the statement.
    const QString pedido = QString::number(ClientDataSet1->FieldByName(QStringLiteral("NumeroPedido"))->AsInteger());
    const QString linea = QString::number(ClientDataSet1->FieldByName(QStringLiteral("Linea"))->AsInteger());
    QString sentencia = QStringLiteral("SELECT T1.NumeroRegistro, T1.Linea, T2.Fecha, T2.NumeroAlbaran, T1.CodigoAlmacenEntrada, "
                                       "T1.Cantidad, T1.NumeroLote, T1.NumeroFactura, T1.Version, T1.Destino FROM LENTRADA T1 "
                                       "LEFT OUTER JOIN ENTRADA T2 ON T1.NumeroRegistro = T2.NumeroRegistro WHERE "
                                       "T1.NumeroPedido = ")
        + pedido;
    // A planned line shows every receipt of its order.
    if (ClientDataSet1->FieldByName(QStringLiteral("Estado"))->AsString().trimmed() != QLatin1String("Previsto"))
        sentencia += QStringLiteral(" AND T1.LineaPedido = ") + linea;
    // The first name in each entry is a column of the statement above and the second its heading,
    // so the two lists have to change together.
    MostrarDetalle(QStringLiteral("Detalle de Entradas del Pedido/Línea: ") + pedido + u'/' + linea,
                   {{"NumeroRegistro", "R.Entrada", 0},
                    {"Linea", "Línea", 0},
                    {"Fecha", "Fecha", 0},
                    {"Numeroalbaran", "Albarán", 0},
                    {"CodigoAlmacenEntrada", "AL", 0},
                    {"Cantidad", "Cantidad", 0},
                    {"NumeroLote", "Lote", 0},
                    {"NumeroFactura", "N.Factura", 0},
                    {"Version", "Versión", 0},
                    {"Destino", "Destino", 0}},
                   sentencia, false);
}

// With a form 1000 wide, a button of 75 moves to x = 917, and a name edit that starts at x = 300
// becomes 692 wide.
void TfCCOMDPED::FormResize(QObject *)
{
    // The panels span the form's width; their own widths follow only when the layout runs.
    pbSalir->move(width() - pbSalir->width() - 8, pbSalir->y());
    // The width is worked out from the edit's own left edge, so moving it in the design needs no
    // change here.
    EditNombreProveedor->resize(width() - EditNombreProveedor->x() - 8, EditNombreProveedor->height());
}
