// TMDCompras: the module, its tables, its creation with the default parameter row, and its
// destruction.
#include "purchasing/CCommodu.h"

#include "purchasing/CcomConsultaRepetida.h"
#include "purchasing/CcomParametros.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/Genemodu.h"

TMDCompras *MDCompras = nullptr;

TMDCompras::TMDCompras(QObject *Owner) : TModuloDatosBase(Owner)
{
    setObjectName(QStringLiteral("MDCompras"));
    Parametros = CrearTabla(QStringLiteral("Parametros"), QStringLiteral("PARACCOM"));
    PedidoC = CrearTabla(QStringLiteral("PedidoC"), QStringLiteral("PEDIDOC"));
    LPedidoC = CrearTabla(QStringLiteral("LPedidoC"), QStringLiteral("LPEDIDOC"));
    Moneda = CrearTabla(QStringLiteral("Moneda"), QStringLiteral("MONEDA"));
    Proveedor = CrearTabla(QStringLiteral("Proveedor"), QStringLiteral("PROVEEDR"));
    Articulo = CrearTabla(QStringLiteral("Articulo"), QStringLiteral("ARTICULO"));
    Entrada = CrearTabla(QStringLiteral("Entrada"), QStringLiteral("ENTRADA"));
    LEntrada = CrearTabla(QStringLiteral("LEntrada"), QStringLiteral("LENTRADA"));
    Solimat = CrearTabla(QStringLiteral("Solimat"), QStringLiteral("SOLIMAT"));
    LSolimat = CrearTabla(QStringLiteral("LSolimat"), QStringLiteral("LSOLIMAT"));
    FacturaC = CrearTabla(QStringLiteral("FacturaC"), QStringLiteral("FACTURAC"));
    FPago = CrearTabla(QStringLiteral("FPago"), QStringLiteral("FPAGO"));
    Pago = CrearTabla(QStringLiteral("Pago"), QStringLiteral("PAGO"));
    Cobro = CrearTabla(QStringLiteral("Cobro"), QStringLiteral("COBRO"));
    BaseDatosEfectos = Pago->DatabaseName();
}

TMDCompras::~TMDCompras()
{
    if (MDCompras == this) MDCompras = nullptr;
}

void TMDCompras::ModuloDatosCreate(QObject *Sender)
{
    if (!CrearModuloEstandar(Sender, Parametros)) return;
    if (TModuloDatos::EsTablaVacia(Parametros))
        compras::AgregarParametrosPorDefecto(Parametros);
}
