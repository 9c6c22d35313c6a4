// TfCCOMCPED: its controls, columns, statement and calculated amounts, and the order detail.
#include "purchasing/CCOMCPED.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMQuery.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "purchasing/CCommodu.h"

#include "ui_CCOMCPED.h"

#include <QRadioButton>

// Builds the purchase-order query on the shared query form. The constructor describes fields,
// columns, filters, orders and totals in a TDefinicion and hands it to Preparar, with SentenciaSQL
// and CalcularCampos as callbacks. SentenciaSQL notes the valuation and the FROM and WHERE of the
// load and drops the totals kept from the previous one; CalcularCampos then values the rows from
// those notes. A statement must therefore be built before its rows are calculated, and both steps
// share m_enMonedaBase, m_origen and m_totales.
TfCCOMCPED::TfCCOMCPED(QObject *Owner) : TFormularioConsulta(Owner, QStringLiteral("Pedido")), ui(new Ui::TfCCOMCPED)
{
    ui->setupUi(this);
    // The common controls used below, such as DBGrid1, pbAplicar and EditDesdeProveedor, are not
    // assigned in this constructor, so this call has to follow setupUi and precede their first
    // use.
    TomarControles(ui);
    setObjectName(QStringLiteral("fCCOMCPED"));
    EditDesdeFPedido = ui->EditDesdeFPedido;
    EditHastaFPedido = ui->EditHastaFPedido;
    EditDesdePedido = ui->EditDesdePedido;
    EditHastaPedido = ui->EditHastaPedido;
    PorFechaPedido = ui->PorFechaPedido;
    PorNumeroPedido = ui->PorNumeroPedido;
    Pendientes = ui->Pendientes;
    Terminados = ui->Terminados;
    Anulados = ui->Anulados;
    ValoracionEnMonedaBase = ui->ValoracionEnMonedaBase;
    pbAccederA_IntroduccionPedido = ui->pbAccederA_IntroduccionPedido;
    EditTotalBaseImponible = ui->EditTotalBaseImponible;
    EditTotalTotalPedido = ui->EditTotalTotalPedido;

    using T = TFieldType;
    // The three fields ending in true are the ones CalcularCampos writes; the others come from the
    // columns of SELECT P.*.
    CamposQuery({{"NumeroPedido", T::ftInteger}, {"Fecha", T::ftDateTime}, {"CodigoProveedor", T::ftInteger},
                 {"Nombre", T::ftString, 40}, {"CodigoMoneda", T::ftSmallint}, {"NuestroPedido", T::ftString, 30},
                 {"Estado", T::ftString, 20}, {"AbreviaturaMoneda", T::ftString, 10, true},
                 {"BaseImponible", T::ftFloat, 0, true}, {"TotalPedido", T::ftFloat, 0, true}});

    CrearColumnas(DBGrid1, {{"NumeroPedido", "Nº Pedido", 68},
                            {"Fecha", "Fecha", 61},
                            {"CodigoProveedor", "Proveedor", 65},
                            {"Nombre", "Nombre", 272},
                            {"AbreviaturaMoneda", "Mon", 30},
                            {"BaseImponible", "B.Imponible", 78},
                            {"TotalPedido", "Total Pedido", 77},
                            {"NuestroPedido", "Nuestro Pedido", 109},
                            {"Estado", "Estado", 83}});

    TDefinicion def;
    def.NombreFecha = QStringLiteral("Fecha Pedido");
    def.InicioAnio = QStringLiteral("01/01/");
    def.Validaciones = {{EditDesdePedido, QStringLiteral("Desde Nº Pedido"), TValidacion::Entero},
                        {EditHastaPedido, QStringLiteral("Hasta Nº Pedido"), TValidacion::Entero}};
    def.Opciones = {{PorProveedor, QStringLiteral("PorProveedor"), QStringLiteral("CodigoProveedor;Fecha;NumeroPedido")},
                    {PorFechaPedido, QStringLiteral("PorFechaPedido"), QStringLiteral("Fecha;NumeroPedido")},
                    {PorNumeroPedido, QStringLiteral("PorNumeroPedido"), QStringLiteral("NumeroPedido")}};
    def.CampoEstado = QStringLiteral("Estado");
    def.Estados = {{Pendientes, QStringLiteral("Pendiente")}, {Terminados, QStringLiteral("Terminado")},
                   {Anulados, QStringLiteral("Anulado")}};
    def.AvisoEstados = QStringLiteral("¡Debe seleccionar al menos una Situación!");
    // The ticked states go into the statement as Estado IN (...). An empty list is not valid SQL,
    // so at least one state has to be ticked.
    def.EstadosEnSentencia = true;
    def.EstadosSoloEjecutan = true;
    def.Totales = {{QStringLiteral("BaseImponible"), EditTotalBaseImponible, 3},
                   {QStringLiteral("TotalPedido"), EditTotalTotalPedido, 3}};
    def.CamposClave = QStringLiteral(";NumeroPedido");
    def.CamposFormato = {QStringLiteral("BaseImponible"), QStringLiteral("TotalPedido")};
    def.ColoresEstado = {{QStringLiteral("Previsto"), QColor(0x00, 0x80, 0x00)},
                         {QStringLiteral("Terminado"), QColor(255, 0, 0)},
                         {QStringLiteral("Anulado"), QColor(0x80, 0x80, 0x80)}};
    def.PerfilGruposAnalisis = QStringLiteral("Proveedor");
    // P is the alias SentenciaSQL gives PEDIDOC. It is also used in the key passed to
    // CalculaTotalesPedidos, so the three places must change together.
    def.ConexionGruposAnalisis = QStringLiteral("PROVEEDR=P.CodigoProveedor");
    def.LimiteRegistros = 1000;
    def.TituloIntroduccion = QStringLiteral("Introducción de Pedidos a Proveedor");
    def.ClaseIntroduccion = QStringLiteral("TfCCOMPEDI");
    def.FormaIntroduccion = QStringLiteral("fCCOMPEDI");
    def.CampoDocumento = QStringLiteral("NumeroPedido");
    def.NombreListado = QStringLiteral("C.Pedidos P.");
    def.TituloListado = QStringLiteral("Consulta de Pedidos a Proveedor");
    def.Sentencia = [this](const QString &j, const QString &w) { return SentenciaSQL(j, w); };
    def.CalcularCampos = [this](TDataSet *ds) { CalcularCampos(ds); };
    // Works from the valuation of the rows loaded, not from the check box. With each order in its
    // own currency a sum may mix them: 100 in one and 100 in another do not make 200 of either.
    def.TotalesMostrables = [this] { return TotalesEnUnaMoneda(m_enMonedaBase); };
    // The list is positional: each nullptr holds the place of a control this form lacks. The last
    // two are the article range, which the receipt query does fill. def is moved from here, so
    // nothing may read it afterwards.
    Preparar({DBGrid1, pbTotales, pbAplicar, pbImprimir, pbAccederA_IntroduccionPedido, pbSalir, pbRangoGruposAnalisis,
              EditDesdeFPedido, EditHastaFPedido, EditDesdeProveedor, EditHastaProveedor, nullptr, nullptr, nullptr, nullptr,
              nullptr, nullptr},
             std::move(def));

    CancelarFiltros1->SetCaption(QStringLiteral("Cancelar Filtros"));
    VerDetalledePedido1 = AnadirItemDetalle("VerDetalledePedido1", QStringLiteral("&Ver Detalle de Pedido"),
                                            [this](QObject *s) { VerDetalledePedido1Click(s); });

    EditDesdeProveedor->OnDblClick = [this](QObject *) { BuscarEn(EditDesdeProveedor, QStringLiteral("PROVEEDR")); };
    // Amounts are fixed when the rows are calculated, so a change of valuation needs a new load.
    // Qt emits clicked on a user's click but not on setChecked, so setting the box from code does
    // not run the query.
    connect(ValoracionEnMonedaBase, &QCheckBox::clicked, this, [this] { EjecutarConsulta(); });
    EditDesdePedido->setText(QStringLiteral("0"));
    EditHastaPedido->setText(QStringLiteral("999999999"));
    // Comes last, once the controls, the callbacks and the default texts are in place.
    Create();
}

TfCCOMCPED::~TfCCOMCPED()
{
    delete ui;
}

QString TfCCOMCPED::SentenciaSQL(const QString &Join, const QString &Where)
{
    // Taken once per statement, so that all rows of a load are valued alike even if the box
    // changes while they are on screen.
    m_enMonedaBase = ValoracionEnMonedaBase->isChecked();
    QString origen = QStringLiteral(" FROM PEDIDOC P") + Join;
    origen += QStringLiteral(" WHERE NumeroPedido >= ") + Entero(EditDesdePedido) + QStringLiteral("   AND NumeroPedido <= ")
        + Entero(EditHastaPedido) + QStringLiteral("   AND CodigoProveedor >= ") + Entero(EditDesdeProveedor)
        + QStringLiteral("   AND CodigoProveedor <= ") + Entero(EditHastaProveedor) + QStringLiteral("   AND Fecha >= ")
        + Fecha(EditDesdeFPedido) + QStringLiteral("   AND Fecha <= ") + Fecha(EditHastaFPedido)
        + QStringLiteral("   AND Estado IN (") + EstadosMarcados() + u')';
    // Where must come without a leading AND. When empty, nothing is added.
    if (!Where.isEmpty()) origen += QStringLiteral(" AND ") + Where;
    m_origen = origen;
    // Totals belong to one selection and one valuation. Without this reset, a reload in the other
    // valuation would find the order numbers in the old hash and show the old amounts.
    m_totales.reset();
    return QStringLiteral("SELECT P.* ") + origen;
}

// Finds the order's totals by number in the hash read for the whole load, so 200 orders normally
// cost one statement instead of 200. An empty hash still counts as read and is not requested
// again. The answer of the single-order fallback is not stored, so calculating that row again asks
// again.
void TfCCOMCPED::CalcularCampos(TDataSet *DataSet)
{
    if (!MDCompras) throw ENoDisponible(QStringLiteral("TMDCompras.CalculaTotalesPedido"));
    // One statement values every order of the load; an order it did not give is asked for alone.
    if (!m_totales) m_totales = MDCompras->CalculaTotalesPedidos(m_origen, QStringLiteral("P.NumeroPedido"), m_enMonedaBase);
    const int numero = DataSet->FieldByName(QStringLiteral("NumeroPedido"))->AsInteger();
    TTotalesPedidoC totales;
    // constFind leaves the hash as it is; operator[] would insert zero totals for a missing order
    // and hide the need for the fallback.
    const auto hallado = m_totales->constFind(numero);
    if (hallado != m_totales->constEnd())
        totales = *hallado;
    else
        MDCompras->CalculaTotalesPedido(numero, m_enMonedaBase, totales);
    DataSet->FieldByName(QStringLiteral("BaseImponible"))->SetAsFloat(totales.BaseImponible);
    DataSet->FieldByName(QStringLiteral("TotalPedido"))->SetAsFloat(totales.TotalPedido);
    // Uses the same flag as the amounts, so the currency shown is the one they are valued in.
    DataSet->FieldByName(QStringLiteral("AbreviaturaMoneda"))
        ->SetAsString(AbreviaturaMoneda(m_enMonedaBase, DataSet->FieldByName(QStringLiteral("CodigoMoneda"))->AsInteger()));
}

void TfCCOMCPED::VerDetalledePedido1Click(QObject *)
{
    VerDetalleDocumento(QStringLiteral("Detalle del Pedido: "), QStringLiteral("LPEDIDOC"));
}
