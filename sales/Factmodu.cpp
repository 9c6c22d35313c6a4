// TMDFacturacion: the module, its components, its creation and destruction, and the test of
// the extension's hooks.
#include "sales/Factmodu.h"

#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "sales/FactmodX.h"

// Sets up the invoicing module in two steps: the constructor creates the table components, the
// query and the two after-open handlers, then ModuloDatosCreate runs the standard set-up with
// Parametros. The destructor withdraws the global pointer, which the constructor does not set.
// MetodoExtImplementado reads the hook list shared with the extension unit.
TMDFacturacion *MDFacturacion = nullptr;

// Position is the only link with TIndiceTotalAlbaran: entry 7, "TotalAlbaran", belongs to
// taTotalAlbaran = 7. Moving a name here without its index would put figures under the wrong
// total.
const std::array<const char *, 24> NombresTotalesAlbaran = {
    "ImporteDtoComercial", "ImporteDtoEspecial", "ImporteDtoPPago", "ImporteRgoFinanciacion",
    "Subtotal",            "BaseImponible",      "Impuestos",       "TotalAlbaran",
    "TotalPesoNeto",       "BaseImponible1",     "BaseImponible2",  "BaseImponible3",
    "PorcentajeIVA1",      "PorcentajeIVA2",     "PorcentajeIVA3",  "ImporteIVA1",
    "ImporteIVA2",         "ImporteIVA3",        "PorcentajeRGO1",  "PorcentajeRGO2",
    "PorcentajeRGO3",      "ImporteRGO1",        "ImporteRGO2",     "ImporteRGO3",
};

TMDFacturacion::TMDFacturacion(QObject *Owner) : TModuloDatosBase(Owner)
{
    setObjectName(QStringLiteral("MDFacturacion"));
    // The first text names the component and the second the database table; they can differ, as
    // with FacturaProvisional on FACTURA2.
    Parametros = CrearTabla(QStringLiteral("Parametros"), QStringLiteral("PARAFACT"));
    Albaran = CrearTabla(QStringLiteral("Albaran"), QStringLiteral("ALBARAN"));
    Serie = CrearTabla(QStringLiteral("Serie"), QStringLiteral("SERIE"));
    Cliente = CrearTabla(QStringLiteral("Cliente"), QStringLiteral("CLIENTE"));
    Articulo = CrearTabla(QStringLiteral("Articulo"), QStringLiteral("ARTICULO"));
    LAlbaran = CrearTabla(QStringLiteral("LAlbaran"), QStringLiteral("LALBARAN"));
    Agente = CrearTabla(QStringLiteral("Agente"), QStringLiteral("AGENTE"));
    Moneda = CrearTabla(QStringLiteral("Moneda"), QStringLiteral("MONEDA"));
    Cobro = CrearTabla(QStringLiteral("Cobro"), QStringLiteral("COBRO"));
    FPago = CrearTabla(QStringLiteral("FPago"), QStringLiteral("FPAGO"));
    Factura = CrearTabla(QStringLiteral("Factura"), QStringLiteral("FACTURA"));
    Tarifa = CrearTabla(QStringLiteral("Tarifa"), QStringLiteral("TARIFA"));
    Agrpcion = CrearTabla(QStringLiteral("Agrpcion"), QStringLiteral("AGRPCION"));
    Vencimiento = CrearTabla(QStringLiteral("Vencimiento"), QStringLiteral("VENCIMTO"));
    Proveedor = CrearTabla(QStringLiteral("Proveedor"), QStringLiteral("PROVEEDR"));
    Pago = CrearTabla(QStringLiteral("Pago"), QStringLiteral("PAGO"));
    Pedido = CrearTabla(QStringLiteral("Pedido"), QStringLiteral("PEDIDO"));
    LPedido = CrearTabla(QStringLiteral("LPedido"), QStringLiteral("LPEDIDO"));
    Query1 = new TKRMQuery(this);
    Query1->setObjectName(QStringLiteral("Query1"));
    LMascara = CrearTabla(QStringLiteral("LMascara"), QStringLiteral("LMASCARA"));
    Efectivo = CrearTabla(QStringLiteral("Efectivo"), QStringLiteral("EFECTIVO"));
    LCentral = CrearTabla(QStringLiteral("LCentral"), QStringLiteral("LCENTRAL"));
    FacturaProvisional = CrearTabla(QStringLiteral("FacturaProvisional"), QStringLiteral("FACTURA2"));
    Intrastat = CrearTabla(QStringLiteral("Intrastat"), QStringLiteral("INTRSTAT"));
    Mercancia = CrearTabla(QStringLiteral("Mercancia"), QStringLiteral("MERCNCIA"));

    // The handlers are attached once both tables exist and before this constructor's caller can
    // open them, so the first opening already runs them.
    Moneda->AfterOpen = [this](TDataSet *DataSet) { MonedaAfterOpen(DataSet); };
    Agrpcion->AfterOpen = [this](TDataSet *DataSet) { AgrpcionAfterOpen(DataSet); };
}

TMDFacturacion::~TMDFacturacion()
{
    // When a newer module has already taken the global, destroying the older one must not clear
    // it.
    if (MDFacturacion == this) MDFacturacion = nullptr;
}

void TMDFacturacion::ModuloDatosCreate(QObject *Sender)
{
    CrearModuloEstandar(Sender, Parametros);
}

bool TMDFacturacion::MetodoExtImplementado(const QString &Nombre) const
{
    // The colons make the match cover a whole name: with ":RiesgoEnCursoSQL:" listed, asking for
    // "RiesgoEnCurso" gives false, although the bare text occurs in the list. An empty list gives
    // false for every name.
    return facturacion::MetodosExtImplementados.contains(u':' + Nombre + u':', Qt::CaseSensitive);
}
