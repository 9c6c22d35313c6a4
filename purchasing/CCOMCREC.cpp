// TfCCOMCREC: its controls, columns, statement, discounts and order texts, and the amount of
// each line in the base currency.
#include "purchasing/CCOMCREC.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMDataSource.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/nucleo/GeneinicTablasQueFaltan.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiFiltrosSQL.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "purchasing/CCOMRECELineasComun.h"

#include "ui_CCOMCREC.h"

#include <QRadioButton>

// Lists goods-receipt lines, pending or invoiced, on the shared query form. The constructor binds
// the controls, declares fields and columns, and gives Preparar a TDefinicion whose callbacks
// build the statement, filter and colour the rows and calculate fields. The supplier, article,
// date and order ranges go into the SQL, while the pending or invoiced choice is made row by row
// from NumeroFactura. CalcularCampos adds what the statement does not deliver: the amount in the
// base currency, the discount text and the order reference.
TfCCOMCREC::TfCCOMCREC(QObject *Owner) : TFormularioConsulta(Owner, QStringLiteral("Entrada")), ui(new Ui::TfCCOMCREC)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("fCCOMCREC"));
    DBGrid1 = ui->DBGrid1;
    pbTotales = ui->pbTotales;
    pbAplicar = ui->pbAplicar;
    pbImprimir = ui->pbImprimir;
    pbRangoGruposAnalisis = ui->pbRangoGruposAnalisis;
    pbSalir = ui->pbSalir;
    PorProveedor = ui->PorProveedor;
    // The chained assignments give one widget two names, the form's own and the inherited one.
    // Both must keep pointing to the same edit, or code using one name would read a different
    // range from code using the other.
    DesdeProveedor = EditDesdeProveedor = ui->DesdeProveedor;
    HastaProveedor = EditHastaProveedor = ui->HastaProveedor;
    DesdeArticulo = EditDesdeArticulo = ui->DesdeArticulo;
    HastaArticulo = EditHastaArticulo = ui->HastaArticulo;
    DesdeFecha = ui->DesdeFecha;
    HastaFecha = ui->HastaFecha;
    DesdePedido = ui->DesdePedido;
    HastaPedido = ui->HastaPedido;
    PorFechaEntrada = ui->PorFechaEntrada;
    PorArticulo = ui->PorArticulo;
    PorDestino = ui->PorDestino;
    Pendientes = ui->Pendientes;
    Facturados = ui->Facturados;
    pbAccederA_IntroduccionRegistrosEntrada = ui->pbAccederA_IntroduccionRegistrosEntrada;
    EditTotalCantidad = ui->EditTotalCantidad;
    EditTotalImporte = ui->EditTotalImporte;
    EditDescripcion = ui->EditDescripcion;
    EditNombreProveedor = ui->EditNombreProveedor;
    // Nine digits reach 999999999 at most, which fits a 32-bit integer; ten digits could exceed
    // it. The 30 of the article edits is the width of the CodigoArticulo field.
    DesdeProveedor->setMaxLength(9);
    HastaProveedor->setMaxLength(9);
    DesdeArticulo->setMaxLength(30);
    HastaArticulo->setMaxLength(30);

    using T = TFieldType;
    CamposQuery({{"CodigoProveedor", T::ftInteger}, {"CodigoArticulo", T::ftString, 30}, {"Descripcion", T::ftString, 40},
                 {"Destino", T::ftString, 50}, {"Cantidad", T::ftFloat}, {"Precio", T::ftFloat}, {"Dto1", T::ftFloat},
                 {"Dto2", T::ftFloat}, {"Dto3", T::ftFloat}, {"Importe", T::ftFloat}, {"CodigoMoneda", T::ftSmallint},
                 {"Fecha", T::ftDateTime}, {"NumeroAlbaran", T::ftString, 20}, {"NumeroPedido", T::ftInteger},
                 {"LineaPedido", T::ftSmallint}, {"NombreProveedor", T::ftString, 40},
                 {"PedidoLinea", T::ftString, 20, true}, {"CodigoArticulo2", T::ftString, 40, true},
                 {"NumeroRegistro", T::ftInteger}, {"Linea", T::ftSmallint}, {"Descuento", T::ftString, 20, true},
                 {"Cambio", T::ftFloat}, {"NumeroFactura", T::ftString, 60}, {"DescripcionAmpliada", T::ftString, 100},
                 {"NumeroLote", T::ftString, 20}, {"AbreviaturaMoneda", T::ftString, 5},
                 {"ImporteMonedaBase", T::ftFloat, 0, true}});

    CrearColumnas(DBGrid1, {{"CodigoProveedor", "Proveedor", 61},
                            {"CodigoArticulo2", "Artículo", 88},
                            {"NumeroLote", "N.Lote/Serie", 146},
                            {"Destino", "Destino", 80},
                            {"Cantidad", "Cantidad", 54},
                            {"Precio", "Precio", 0},
                            {"Descuento", "Descuento", 65},
                            {"Importe", "Importe", 0},
                            {"AbreviaturaMoneda", "Moneda", 50},
                            {"NumeroRegistro", "N.Registro", 69},
                            {"Fecha", "Fecha", 84},
                            {"NumeroAlbaran", "N.Albaran", 75},
                            {"PedidoLinea", "N.Pedido", 0},
                            {"NombreProveedor", "Nombre Proveedor", 192},
                            {"Descripcion", "Descripción Línea", 194},
                            {"NumeroFactura", "N.Factura", 89},
                            {"DescripcionAmpliada", "Descripcion Ampliada", 0}});
    // Column 6, counting from 0, is Descuento. It is a text field holding figures, so its
    // alignment is set by hand. A column inserted before it in the list above shifts this index.
    DBGrid1->Columns()[6]->SetAlignment(TAlignment::taRightJustify);
    EnlazarEdits({{EditDescripcion, "Descripcion"}, {EditNombreProveedor, "NombreProveedor"}});

    TDefinicion def;
    def.NombreFecha = QStringLiteral("Fecha");
    def.InicioAnio = QStringLiteral("01/01/");
    def.CodigoPrimero = true;
    def.Validaciones = {{DesdePedido, QStringLiteral("Desde N.Pedido"), TValidacion::Entero},
                        {HastaPedido, QStringLiteral("Hasta N.Pedido"), TValidacion::Entero}};
    // Each order ends in NumeroRegistro;Linea, the key of a line, so rows that tie on the leading
    // field still have a definite order: two lines of the same date go by receipt and then by
    // line.
    def.Opciones = {{PorProveedor, QStringLiteral("PorProveedor"), QStringLiteral("CodigoProveedor;NumeroFactura;NumeroRegistro;Linea")},
                    {PorFechaEntrada, QStringLiteral("PorFechaEntrada"), QStringLiteral("Fecha;NumeroRegistro;Linea")},
                    {PorArticulo, QStringLiteral("PorArticulo"), QStringLiteral("CodigoArticulo;NumeroRegistro;Linea")},
                    {PorDestino, QStringLiteral("PorDestino"), QStringLiteral("Destino;NumeroRegistro;Linea")}};
    // Pending lines have no invoice number; none ticked shows no line, without a warning.
    def.Estados = {{Pendientes, QStringLiteral("Pendiente")}, {Facturados, QStringLiteral("Facturado")}};
    // A number made only of blanks counts as pending. With both boxes ticked every line passes;
    // with only Pendientes ticked, a line with an invoice number is left out.
    def.FiltroEstados = [this](TDataSet *ds) {
        const bool facturada = !ds->FieldByName(QStringLiteral("NumeroFactura"))->AsString().trimmed().isEmpty();
        return facturada ? Facturados->isChecked() : Pendientes->isChecked();
    };
    // Uses the same test as the state filter, so the two must change together. Invoiced lines are
    // red; an invalid QColor gives a pending line no colour of its own.
    def.ColorFila = [](TDataSet *ds) {
        return ds->FieldByName(QStringLiteral("NumeroFactura"))->AsString().trimmed().isEmpty() ? QColor() : QColor(255, 0, 0);
    };
    // The amount total adds ImporteMonedaBase and not Importe, because lines of different receipts
    // may be in different currencies.
    def.Totales = {{QStringLiteral("Cantidad"), EditTotalCantidad, 1}, {QStringLiteral("ImporteMonedaBase"), EditTotalImporte, 3}};
    def.CamposClave = QStringLiteral(";NumeroRegistro;Linea");
    def.CamposFormato = {QStringLiteral("Cantidad"), QStringLiteral("Precio"), QStringLiteral("Dto1"),
                         QStringLiteral("Dto2"),     QStringLiteral("Dto3"),   QStringLiteral("Importe")};
    def.LineasConArticulo = true;
    def.PerfilGruposAnalisis = QStringLiteral("Articulo,Proveedor");
    // L is the alias of LENTRADA in SentenciaSQL, so both analysis groups are matched against the
    // codes on the line, not those on the receipt header.
    def.ConexionGruposAnalisis = QStringLiteral("ARTICULO=L.CodigoArticulo,PROVEEDR=L.CodigoProveedor");
    def.LimiteRegistros = 1000;
    def.TituloIntroduccion = QStringLiteral("Introducción de Registros de Entrada (Recepciones)");
    def.ClaseIntroduccion = QStringLiteral("TfCCOMRECE");
    def.FormaIntroduccion = QStringLiteral("fCCOMRECE");
    def.CampoDocumento = QStringLiteral("NumeroRegistro");
    def.NombreListado = QStringLiteral("C.Recepciones");
    def.Sentencia = [this](const QString &j, const QString &w) { return SentenciaSQL(j, w); };
    def.CalcularCampos = [this](TDataSet *ds) { CalcularCampos(ds); };
    // The places are positional, with nullptr for controls this form lacks. def is moved from here
    // and must not be read afterwards.
    Preparar({DBGrid1, pbTotales, pbAplicar, pbImprimir, pbAccederA_IntroduccionRegistrosEntrada, pbSalir,
              pbRangoGruposAnalisis, DesdeFecha, HastaFecha, DesdeProveedor, HastaProveedor, nullptr, nullptr, nullptr,
              nullptr, DesdeArticulo, HastaArticulo},
             std::move(def));

    DesdeProveedor->OnDblClick = [this](QObject *) { BuscarEn(DesdeProveedor, QStringLiteral("PROVEEDR")); };
    DesdeArticulo->OnDblClick = [this](QObject *) { BuscarEn(DesdeArticulo, QStringLiteral("ARTICULO")); };
    DesdeArticulo->OnExit = [this](QObject *) { CopiarAlSalir(DesdeArticulo, HastaArticulo, false); };
    DesdePedido->setText(QStringLiteral("0"));
    HastaPedido->setText(QStringLiteral("999999999"));
    // Lot numbers are shown only where they are kept.
    if (recepcion::ParametroAlmacen("ControlNumeroLote") != QLatin1String("SI")) OcultarColumnaDBGrid(QStringLiteral("NumeroLote"), DBGrid1);
    // On a new company the tables the statements read may not exist yet.
    CrearTablasQueFaltan({"LENTRADA", "ENTRADA", "PROVEEDR", "MONEDA", "OORDEN"});
    // Runs after the missing tables have been created and the lot column settled, so whatever it
    // reads or shows starts from that state.
    Create();
}

TfCCOMCREC::~TfCCOMCREC()
{
    // Frees only the structure of pointers; the widgets belong to their Qt parents.
    delete ui;
}

// Keeps nothing between calls, unlike the order query, because each row brings all that
// CalcularCampos needs.
QString TfCCOMCREC::SentenciaSQL(const QString &Join, const QString &Where) const
{
    // The inner join leaves out lines without a receipt header, while the outer joins keep a line
    // whose supplier or currency is gone, with an empty name or abbreviation. The CAST cuts the
    // long description to the 100 characters its field was declared with.
    QString s = QStringLiteral(
        "SELECT L.CodigoProveedor, L.CodigoArticulo, L.NumeroLote, L.Destino, L.Cantidad, L.Precio     , L.Dto1, L.Dto2, "
        "L.Dto3, L.Importe, L.NumeroRegistro, L.Linea     , L.NumeroPedido, L.LineaPedido, L.Descripcion, "
        "CAST(L.DescripcionAmpliada AS VARCHAR(100)) AS DescripcionAmpliada     , E.CodigoMoneda, E.Cambio, E.Fecha, "
        "E.NumeroAlbaran, L.NumeroFactura, P.Nombre AS NombreProveedor     , M.Abreviatura AS AbreviaturaMoneda FROM LENTRADA "
        "L INNER JOIN ENTRADA E ON L.NumeroRegistro = E.NumeroRegistro LEFT OUTER JOIN PROVEEDR P ON E.CodigoProveedor = "
        "P.Codigo LEFT OUTER JOIN MONEDA M ON M.Codigo = E.CodigoMoneda ");
    // Placed after the fixed joins, so the added joins may refer to L, E, P and M.
    s += Join;
    // Manufacturing-order lines pass whatever the article range: with A100 to A200, "A150" enters
    // by the first test, "OF:1234/5" by the second, and "C300" by neither. The brackets are
    // essential, since AND binds tighter than OR: without them article lines would skip the date
    // and order ranges, and OF: lines the supplier range.
    s += QStringLiteral("  WHERE ")
        + ConstruirFiltroRango(QStringLiteral("L.CodigoProveedor"), Entero(DesdeProveedor), Entero(HastaProveedor),
                               QStringLiteral("ftInteger"))
        + QStringLiteral(" AND (")
        + ConstruirFiltroRango(QStringLiteral("L.CodigoArticulo"), DesdeArticulo->text(), HastaArticulo->text(),
                               QStringLiteral("ftString"))
        + QStringLiteral(" OR ")
        + ConstruirFiltroRango(QStringLiteral("L.CodigoArticulo"), QStringLiteral("OF:"), QStringLiteral("OF:ZZZZZZ"),
                               QStringLiteral("ftString"))
        + QStringLiteral(") AND ")
        + ConstruirFiltroRango(QStringLiteral("E.Fecha"), DesdeFecha->text().trimmed(), HastaFecha->text().trimmed(),
                               QStringLiteral("ftDateTime"))
        + QStringLiteral(" AND ")
        + ConstruirFiltroRango(QStringLiteral("L.NumeroPedido"), Entero(DesdePedido), Entero(HastaPedido),
                               QStringLiteral("ftInteger"));
    // Where is joined with AND, so it must not bring its own; an empty one adds nothing.
    if (!Where.isEmpty()) s += QStringLiteral(" AND ") + Where;
    return s;
}

void TfCCOMCREC::CalcularCampos(TDataSet *DataSet)
{
    // The amount in the base currency, for the total "Importe (M.Base)".
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.ValorAlCambio"));
    // Converts with the Cambio stored on the receipt header, so the result does not follow later
    // changes of the currency's rate.
    DataSet->FieldByName(QStringLiteral("ImporteMonedaBase"))
        ->SetAsFloat(ModuloDatos->ValorAlCambio(DataSet->FieldByName(QStringLiteral("Importe"))->AsFloat(),
                                                DataSet->FieldByName(QStringLiteral("Cambio"))->AsFloat(), QString()));
    // Joins the discounts other than zero, each followed by a space: 10, 0 and 5 give "10 5 ", and
    // three zeros give an empty text. The position is lost, so 0, 10, 0 reads the same as 10, 0,
    // 0.
    QString descuento;
    for (const char *campo : {"Dto1", "Dto2", "Dto3"}) {
        const double dto = DataSet->FieldByName(QString::fromLatin1(campo))->AsFloat();
        if (dto != 0) descuento += FloatToStr(dto) + u' ';
    }
    DataSet->FieldByName(QStringLiteral("Descuento"))->SetAsString(descuento);
    TField *pedido = DataSet->FieldByName(QStringLiteral("NumeroPedido"));
    DataSet->FieldByName(QStringLiteral("PedidoLinea"))
        ->SetAsString(pedido->IsNull() ? QString()
                                       : pedido->AsString() + u'/' + DataSet->FieldByName(QStringLiteral("LineaPedido"))->AsString());
}
