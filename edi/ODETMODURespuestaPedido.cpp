// TMDOdette::GenerarRespuestaPedidoEDI: the order response of a customer order written from
// a template (ODETMODUPlantillas.h): the header section, the lines section once per order
// line with an article, the footer; its field values in ValorCampoRespuestaPedidoEDI.
#include "edi/ODETMODU.h"
#include "edi/ODETMODUPlantillas.h"

#include "edi/ODETMODX.h"
#include "genew/datos/KRMQuery.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatoPlantilla.h"

#include <memory>

namespace {

const TCabecerasPlantillaEDI kCabecerasRespuesta{{QStringLiteral("[SISTEMA]"), QStringLiteral("SISTEMA")},
                                                 {QStringLiteral("[CABECERA]"), QStringLiteral("CABECERA")},
                                                 {QStringLiteral("[LINEA]"), QStringLiteral("LINEAS")},
                                                 {QStringLiteral("[LINEAS]"), QStringLiteral("LINEAS")},
                                                 {QStringLiteral("[PIE]"), QStringLiteral("PIE")}};

} // namespace

QString TMDOdette::GenerarRespuestaPedidoEDI(int NumeroRegistro, const QString &PathArchivo, const QString &CodigoCfgEDI,
                                            const QString &TipoMensaje, bool IncluirCRLF)
{
    if (MetodoExtImplementado(QStringLiteral("GenerarRespuestaPedidoEDI")))
        return MDOdetteExt->GenerarRespuestaPedidoEDI(NumeroRegistro, PathArchivo, CodigoCfgEDI, TipoMensaje, IncluirCRLF);
    QueryPedidoEDI->Close();
    QueryPedidoEDI->SetSQLText(QStringLiteral("SELECT P.*, M.AbreviaturaInternacional FROM PEDIDO P INNER JOIN MONEDA M ON "
                                              "M.Codigo = P.CodigoMoneda WHERE P.NumeroRegistro = ")
                               + QString::number(NumeroRegistro));
    // An order of no row is not answered with an empty response.
    if (!TModuloDatos::EjecutarQuery(QueryPedidoEDI, QStringLiteral("Open")) || QueryPedidoEDI->Eof())
        return QStringLiteral("Error: No se ha encontrado el pedido");

    auto cliente = std::make_unique<TKRMQuery>(this);
    cliente->SetSQLText(QStringLiteral("SELECT * FROM CLIENTE WHERE Codigo = ") + QString::number(EnteroCampoEDI(QueryPedidoEDI, QStringLiteral("CodigoCliente"))));
    if (TModuloDatos::EjecutarQuery(cliente.get(), QStringLiteral("Open"))) cliente->First();
    auto lineas = std::make_unique<TKRMQuery>(this);

    const TPlantillaEDI plantilla = LeerPlantillaEDI(CodigoCfgEDI, kCabecerasRespuesta);
    TEmisorPlantillaEDI emisor(SinContarEDIFACT(), true);
    emisor.Escape = EscapeSegunSintaxisEDI(plantilla);
    int numeroLineas = 0;
    const TValorCampoEDI valor = [&](const QString &Nombre, const QString &Formato) {
        return ValorCampoRespuestaPedidoEDI(Nombre, Formato, numeroLineas, emisor.NumeroSegmentos, lineas.get(), cliente.get());
    };
    emisor.Emitir(plantilla.Seccion(QStringLiteral("CABECERA")), valor);
    lineas->SetSQLText(QStringLiteral("SELECT * FROM LPEDIDO WHERE NumeroRegistro = ") + QString::number(NumeroRegistro)
                       + QStringLiteral("   AND CodigoArticulo <> '' "));
    if (TModuloDatos::EjecutarQuery(lineas.get(), QStringLiteral("Open"))) {
        for (lineas->First(); !lineas->Eof(); lineas->Next()) {
            ++numeroLineas;
            emisor.Emitir(plantilla.Seccion(QStringLiteral("LINEAS")), valor);
        }
    }
    emisor.Emitir(plantilla.Seccion(QStringLiteral("PIE")), valor);
    return GrabarFicheroPlantillaEDI(emisor.Salida, PathArchivo, IncluirCRLF, QStringLiteral("Respuesta Pedido"), NumeroRegistro);
}

TCampoEDI TMDOdette::ValorCampoRespuestaPedidoEDI(const QString &NombreCampo, const QString &Plantilla, int NumeroLineas,
                                                  int NumeroSegmentos, TKRMQuery *QueryLPedido, TKRMQuery *QueryCliente)
{
    const QString &n = NombreCampo;
    const auto es = [&](const char *nombre) { return n == QLatin1String(nombre); };
    const auto pedido = [&](const char *campo) { return TextoCampoEDI(QueryPedidoEDI, QString::fromLatin1(campo)); };
    const auto cliente = [&](const char *campo) { return TextoCampoEDI(QueryCliente, QString::fromLatin1(campo)); };
    const auto razon = [](const QString &r, const QString &nombre) { return r.isEmpty() ? nombre : r; };
    const QString codigoCliente = cliente("Codigo");
    if (n.isEmpty()) return QString();

    if (es("FechaMensaje") || es("HoraMensaje")) return FechaCampoEDI(Plantilla, es("FechaMensaje") ? Date() : Now());
    if (es("BuzonEmisor")) return BuzonEmisorEDI();
    if (es("BuzonReceptor")) return BuzonReceptorEDI(cliente("CadenaConexionEDI"));
    if (es("CodigoMonedaISO")) return pedido("AbreviaturaInternacional");
    if (es("SuPedido")) return pedido("SuPedido");
    if (es("NumeroRegistro"))
        return Plantilla.isEmpty() ? TCampoEDI(pedido("NumeroRegistro")) : EnteroPrintfEDI(Plantilla, pedido("NumeroRegistro"));
    if (es("FechaPedido") || es("FechaRegistro")) return FechaCampoEDI(Plantilla, FechaCampoDatosEDI(QueryPedidoEDI, QStringLiteral("Fecha")));
    if (es("NombreEmisor")) return Corte35EDI(NombreEmisorEDI());
    if (es("CodigoProveedor")) {
        try {
            return EnteroPrintfEDI(Plantilla, cliente("CodigoProveedor"));
        } catch (const EConvertError &) {
            return cliente("CodigoProveedor");
        }
    }
    if (es("NombreCliente")) return Corte35EDI(cliente("Nombre"));
    if (es("DireccionCliente")) return Corte35EDI(cliente("Direccion"));
    if (es("PoblacionCliente")) return Corte35EDI(cliente("Poblacion"));
    if (es("ProvinciaCliente")) return Corte35EDI(cliente("Provincia"));
    if (es("PaisCliente")) return Corte35EDI(cliente("Pais"));
    if (es("TelefonoCliente")) return cliente("Telefono");
    if (es("CIFCliente")) return cliente("CIF");
    if (es("CodigoPostalCliente")) return cliente("CodigoPostal");
    if (es("RazonSocialCliente")) return razon(cliente("RazonSocial"), cliente("Nombre"));
    if (es("NombrePedido") || es("NombreEnvio")) return Corte35EDI(pedido("Nombre"));
    if (es("DireccionPedido") || es("DireccionEnvio")) return Corte35EDI(pedido("Direccion"));
    if (es("PoblacionPedido") || es("PoblacionEnvio")) return Corte35EDI(pedido("Poblacion"));
    if (es("ProvinciaPedido") || es("ProvinciaEnvio")) return Corte35EDI(pedido("Provincia"));
    if (es("PaisPedido") || es("PaisEnvio")) return Corte35EDI(pedido("Pais"));
    if (es("CIFPedido")) return pedido("CIF");
    if (es("CodigoPostalPedido") || es("CodigoPostalEnvio")) return pedido("CodigoPostal");
    if (es("RazonSocialPedido") || es("RazonSocialEnvio")) return razon(pedido("RazonSocial"), pedido("Nombre"));
    if (es("CodigoDireccionEnvio")) return pedido("CodigoDireccionEnvio");
    if (es("BuzonEnvio")) {
        const QString punto = PuntoDireccionEDI(QStringLiteral("PuntoOperacional"), pedido("CodigoCliente"),
                                                pedido("CodigoDireccionEnvio"), true);
        return punto.isEmpty() ? BuzonReceptorEDI(cliente("CadenaConexionEDI")) : punto;
    }
    if (es("NombreTransportista"))
        return ValorSentenciaEDI(QStringLiteral("SELECT Nombre FROM TRANSPRT WHERE Codigo = ") + Entrecomillar(pedido("CodigoTransporte")));
    if (es("CIFProveedor")) return EmpresaEDI(QStringLiteral("CIF"));
    if (es("CodigoPostalProveedor")) return EmpresaEDI(QStringLiteral("CodigoPostal"));
    if (es("TelefonoProveedor")) return EmpresaEDI(QStringLiteral("Telefono"));
    if (es("NombreProveedor") || es("RazonSocialProveedor")) return Corte35EDI(EmpresaEDI(QStringLiteral("RazonSocial")));
    if (es("DireccionProveedor") || es("PoblacionProveedor") || es("ProvinciaProveedor"))
        return Corte35EDI(EmpresaEDI(n.left(n.size() - 9)));
    if (es("AbreviaturaMoneda"))
        return ValorSentenciaEDI(QStringLiteral("SELECT Abreviatura FROM MONEDA WHERE Codigo = ") + Entrecomillar(pedido("CodigoMoneda")));

    if (QueryLPedido && QueryLPedido->Active()) {
        const auto linea = [&](const char *campo) { return TextoCampoEDI(QueryLPedido, QString::fromLatin1(campo)); };
        const auto real = [&](const char *campo) { return RealCampoEDI(QueryLPedido, QString::fromLatin1(campo)); };
        const QString articulo = linea("CodigoArticulo");
        if (es("NumeroLinea")) return QString::number(NumeroLineas);
        if (es("LineaPedido")) return linea("Linea");
        if (es("CodigoArticulo")) return articulo;
        if (es("CodigoAlternativo")) return CodigoAlternativoClienteEDI(codigoCliente.toInt(), articulo);
        if (es("DescripcionArticulo")) return Corte35EDI(linea("Descripcion"));
        if (es("CodigoEAN"))
            return ValorSentenciaEDI(QStringLiteral("SELECT CodigoEAN FROM ARTICULO WHERE Codigo = ") + Entrecomillar(articulo));
        if (es("CantidadLinea")) return DecimalCampoEDI(Plantilla, real("Cantidad"));
        if (es("UnidadMedida")) return UnidadMedidaArticuloEDI(articulo);
        if (es("PesoNetoArticulo")) return PesoNetoArticuloEDI(articulo, Plantilla);
        if (es("PrecioLinea")) return DecimalCampoEDI(Plantilla, real("Precio"));
        if (es("PrecioNetoLinea")) {
            const double importe = real("Importe"), cantidad = real("Cantidad");
            return DecimalCampoEDI(Plantilla, importe != 0 && cantidad != 0 ? importe / cantidad : real("Precio"));
        }
        if (es("Dto1") || es("DtoLinea")) return DecimalCampoEDI(Plantilla, real("Dto1"));
        if (es("ImporteLinea")) return DecimalCampoEDI(Plantilla, real("Importe"));
        if (es("PorcentajeIVA")) return DecimalCampoEDI(Plantilla, real("PorcentajeIVA"));
        if (es("FechaEntregaLinea")) return FechaCampoEDI(Plantilla, FechaCampoDatosEDI(QueryLPedido, QStringLiteral("FechaEntrega")));
        if (es("FechaEntregaJIT")) return FechaCampoEDI(Plantilla, FechaCampoDatosEDI(QueryLPedido, QStringLiteral("FechaEntregaJIT")));
        if (es("SuLineaPedido")) return linea("SuLineaPedido");
    }
    if (es("NumeroLineas")) return QString::number(NumeroLineas);
    if (es("NumeroSegmentos")) return QString::number(NumeroSegmentos);
    return TCampoEDI::DePlantilla(n);
}
