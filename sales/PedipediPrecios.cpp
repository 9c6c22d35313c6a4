// TfPEDIPEDI: the pricing of order lines from the customer's sale conditions: the description
// and version of the customer's agreement, VAT, surcharge and commission, the price and
// discounts of the customer's price ranges (looked up by optimal batch when the agreement asks
// for it), the stock alert and the amount; the lines an optimal-batch total becomes; and the
// customer-article agreement written from a posted line.
#include "sales/Pedipedi.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "offers/ReglasLineas.h"
#include "platform/db/Field.h"
#include "platform/rtl/Variant.h"
#include "sales/EspecificacionLineaVenta.h"
#include "sales/Factmodu.h"
#include "sales/Pedimodu.h"
#include "sales/PedipediReglas.h"
#include "warehouse/Almamodu.h"
#include "warehouse/AlmamoduSQL.h"

namespace {

TMDAlmacen &AlmacenPrecios()
{
    if (!MDAlmacen) throw ENoDisponible(QStringLiteral("TMDAlmacen"));
    return *MDAlmacen;
}

// The VAT mode of the series of the order, when orders are numbered by series.
QString ModalidadIVASeriePedido(const TfPEDIPEDI &f)
{
    if (TfPEDIPEDI::ParametroPedido("Series") != QLatin1String("SI") || !MDFacturacion) return QString();
    return MDFacturacion->CalculaModalidadIVASerie(f.NumeroPedido());
}

// The description, extended description and version the customer's agreement gives the line.
void AsignarDescripcionesLinea(TDataSet *Linea, const Variant &Valores)
{
    if (!Valores.isArray()) return;
    AsignarValorLeido(Linea->FieldByName(QStringLiteral("Descripcion")), Valores.count() > 0 ? Valores[0] : Variant());
    if (TfPEDIPEDI::ParametroGeneral("IncorporarDAmpliadaVenta") == QLatin1String("SI"))
        AsignarValorLeido(Linea->FieldByName(QStringLiteral("DescripcionAmpliada")), Valores.count() > 1 ? Valores[1] : Variant());
    if (TfPEDIPEDI::ControlVersiones())
        AsignarValorLeido(Linea->FieldByName(QStringLiteral("Version")), Valores.count() > 2 ? Valores[2] : Variant());
}

// The price and discounts of the customer's price ranges for the quantity looked up.
void AsignarPrecioRango(const TfPEDIPEDI &f, const QString &Articulo, double CantidadConsulta)
{
    const Variant rango = AlmacenPrecios().MirarEspecificacionRangoCliente(
        EnteroCampo(f.Table1, QStringLiteral("CodigoCliente")), Articulo, f.Table1->FieldByName(QStringLiteral("Fecha"))->AsDateTime(),
        CantidadConsulta, f.Table1->FieldByName(QStringLiteral("Cambio"))->AsFloat());
    if (!rango.isArray()) return;
    const char *campos[] = {"Precio", "Dto1", "Dto2", "Dto3"};
    for (int i = 0; i < 4 && i < rango.count(); ++i) AsignarValorLeido(f.Table2->FieldByName(QString::fromLatin1(campos[i])), rango[i]);
}

void CalcularImporteLinea(const TfPEDIPEDI &f)
{
    const auto valor = [&f](const char *c) { return f.Table2->FieldByName(QString::fromLatin1(c))->AsFloat(); };
    f.Table2->FieldByName(QStringLiteral("Importe"))
        ->SetAsFloat(AlmacenPrecios().CalculaImporteLinea(valor("Cantidad"), valor("Precio"), valor("Dto1"), valor("Dto2"), valor("Dto3"),
                                                          EnteroCampo(f.Table1, QStringLiteral("CodigoMoneda"))));
}

double LoteOptimoArticulo(const QString &Articulo)
{
    return almacen::PrimerNumero(QStringLiteral("SELECT LoteOptimo FROM ARTICULO WHERE Codigo = ") + almacen::Literal(Articulo));
}

} // namespace

void TfPEDIPEDI::CalculoLineaPedido()
{
    if (EsImportacionDatos || EsImportacionOfertas || !EnEdicion(Table2)) return;
    const QString forzado = ForzadoRecalculoLineasPedido;
    const bool todo = forzado == QLatin1String("SI");
    const bool ordinario = forzado.isEmpty();
    const TField *seleccionado = DBGrid1 ? DBGrid1->SelectedField() : nullptr;
    const QString columna = seleccionado ? seleccionado->FieldName() : QString();
    const auto cambiado = [this](const char *c) { return CamposModificados.contains(QString::fromLatin1(c)); };
    const int cliente = EnteroCampo(Table1, QStringLiteral("CodigoCliente"));
    const QString articulo = TextoCampo(Table2, QStringLiteral("CodigoArticulo"));

    // 1. The line follows its header.
    if (TextoCampo(Table2, QStringLiteral("Estado")).isEmpty()) Table2->FieldByName(QStringLiteral("Estado"))->SetAsString(QStringLiteral("Pendiente"));
    Table2->FieldByName(QStringLiteral("CodigoCliente"))->SetAsInteger(cliente);
    Table2->FieldByName(QStringLiteral("Fecha"))->SetValue(Table1->FieldByName(QStringLiteral("Fecha"))->Value());

    // 2. The description of the customer's agreement; the price is looked up again.
    if (todo || (ordinario && columna == QLatin1String("CodigoArticulo") && cambiado("CodigoArticulo"))) {
        AsignarDescripcionesLinea(Table2, AlmacenPrecios().MirarEspecificacionCliente(cliente, articulo,
                                                                              QStringLiteral("Descripcion;DescripcionAmpliada;Version")));
        Table2->FieldByName(QStringLiteral("Precio"))->SetAsFloat(0);
        if (!cambiado("Precio")) CamposModificados << QStringLiteral("Precio");
    }

    // 3. Taxes, commission and the customer's price conditions; a line from an offer keeps its own.
    if (todo
        || (ordinario && EnteroCampo(Table2, QStringLiteral("NumeroOferta")) == 0
            && ((columna == QLatin1String("Cantidad") && cambiado("Cantidad"))
                || (columna == QLatin1String("CodigoArticulo") && cambiado("CodigoArticulo"))))) {
        ModalidadIVASerie = ModalidadIVASeriePedido(*this);
        Table2->FieldByName(QStringLiteral("PorcentajeIVA"))->SetAsFloat(AlmacenPrecios().PorcentajeIVAVenta(cliente, articulo, ModalidadIVASerie));
        Table2->FieldByName(QStringLiteral("PorcentajeRgo"))->SetAsFloat(AlmacenPrecios().PorcentajeRgoVenta(cliente, articulo, ModalidadIVASerie));
        const double cantidad = Table2->FieldByName(QStringLiteral("Cantidad"))->AsFloat();
        Table2->FieldByName(QStringLiteral("TipoComision"))->SetAsString(AlmacenPrecios().TipoComisionVenta(articulo));
        Table2->FieldByName(QStringLiteral("Comision"))
            ->SetAsFloat(AlmacenPrecios().ComisionVenta(cliente, EnteroCampo(Table1, QStringLiteral("CodigoAgente")), articulo, cantidad,
                                                        Table1->FieldByName(QStringLiteral("Fecha"))->AsDateTime()));
        double consulta = cantidad;
        if (MDPedidos && MDPedidos->TieneRangosPorLoteOptimoEnEspecificacionesArticulo(articulo, cliente))
            consulta = CantidadConsultaLoteOptimo(cantidad, LoteOptimoArticulo(articulo));
        AsignarPrecioRango(*this, articulo, consulta);
        AlmacenPrecios().ComprobacionAlertaStockArticulo(articulo, QString(), TextoCampo(Table2, QStringLiteral("Version")), QString(),
                                                         QString(), cantidad);
    }

    // 4. The amount.
    if (todo || (ordinario && (cambiado("Cantidad") || cambiado("Precio") || cambiado("Dto1") || cambiado("Dto2") || cambiado("Dto3"))))
        CalcularImporteLinea(*this);
}

void TfPEDIPEDI::GenerarLineaRangosLoteOptimo(const QString &CodigoArticulo, double Cantidad)
{
    MotivoGrabacion = QStringLiteral("GenerarLineaRangosLoteOptimo");
    try {
        const int cliente = EnteroCampo(Table1, QStringLiteral("CodigoCliente"));
        const TRepartoLoteOptimo reparto = RepartoLoteOptimo(Cantidad, LoteOptimoArticulo(CodigoArticulo));
        const Variant descripciones =
            AlmacenPrecios().MirarEspecificacionCliente(cliente, CodigoArticulo, QStringLiteral("Descripcion;DescripcionAmpliada;Version"));
        ModalidadIVASerie = ModalidadIVASeriePedido(*this);
        const auto linea = [&](double cantidad, double consulta) {
            Table2->Append();
            Table2->FieldByName(QStringLiteral("CodigoCliente"))->SetAsInteger(cliente);
            Table2->FieldByName(QStringLiteral("Fecha"))->SetValue(Table1->FieldByName(QStringLiteral("Fecha"))->Value());
            Table2->FieldByName(QStringLiteral("CodigoArticulo"))->SetAsString(CodigoArticulo);
            AsignarDescripcionesLinea(Table2, descripciones);
            Table2->FieldByName(QStringLiteral("Cantidad"))->SetAsFloat(cantidad);
            AsignarPrecioRango(*this, CodigoArticulo, consulta);
            AlmacenPrecios().ComprobacionAlertaStockArticulo(CodigoArticulo, QString(), TextoCampo(Table2, QStringLiteral("Version")),
                                                             QString(), QString(), cantidad);
            CalcularImporteLinea(*this);
            Table2->FieldByName(QStringLiteral("PorcentajeIVA"))
                ->SetAsFloat(AlmacenPrecios().PorcentajeIVAVenta(cliente, CodigoArticulo, ModalidadIVASerie));
            Table2->FieldByName(QStringLiteral("PorcentajeRgo"))
                ->SetAsFloat(AlmacenPrecios().PorcentajeRgoVenta(cliente, CodigoArticulo, ModalidadIVASerie));
            Table2->Post();
        };
        linea(reparto.Cantidad, reparto.CantidadConsulta);
        if (reparto.Resto > 0) linea(reparto.Resto, reparto.RestoConsulta);
    } catch (...) {
        MotivoGrabacion.clear();
        throw;
    }
    MotivoGrabacion.clear();
}

bool TfPEDIPEDI::GenerarEspecificacionLinea()
{
    if (ParametroPedido("AgregarPrecioAEspec") != QLatin1String("SI")) return true;
    return GenerarEspecificacionDesdeLinea(Table2);
}
