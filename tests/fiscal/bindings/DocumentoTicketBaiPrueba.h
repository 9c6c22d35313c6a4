#pragma once
// What the TicketBAI document tests share: a document filled as the fiscal reporting fills
// one (every type in the order of its elements, each element touched once), the text that the
// reporting makes of it (root rewritten to the prefix "T"), and the class of a node.
#include "fiscal/bindings/XMLNode.h"
#include "fiscal/bindings/ticketBaiV12.h"

#include <QString>

#include <typeinfo>

namespace PruebaTicketBai {

using namespace ticketBaiV12;

struct Factura
{
    bool rectificativa = false;
    bool encadenada = true;
    bool porTipoOperacion = false;
    // The software block with "Nombre" written before "LicenciaTBAI".
    bool licenciaTarde = false;
};

inline void LlenarSujetos(IXMLSujetos *sujetos)
{
    sujetos->Emisor()->SetNIF(QStringLiteral("B95000000"));
    sujetos->Emisor()->SetApellidosNombreRazonSocial(QStringLiteral("Talleres & Hijos <Bilbao>"));
    IXMLIDDestinatario *destinatario = sujetos->Destinatarios()->Add();
    IXMLIDOtro *otro = destinatario->IDOtro();
    otro->SetCodigoPais(QStringLiteral("FR"));
    otro->SetIDType(QStringLiteral("02"));
    otro->SetID(QStringLiteral("FR12345678901"));
    destinatario->SetApellidosNombreRazonSocial(QStringLiteral("Société Générale d'Équipement"));
    destinatario->SetCodigoPostal(QStringLiteral("64100"));
    destinatario->SetDireccion(QStringLiteral("1 rue \"Principale\", Baiona"));
    sujetos->SetEmitidaPorTercerosODestinatario(QStringLiteral("N"));
}

inline void LlenarCabeceraFactura(IXMLCabeceraFacturaType *cabecera, const Factura &f)
{
    cabecera->SetSerieFactura(QStringLiteral("A"));
    cabecera->SetNumFactura(QStringLiteral("2024-0012"));
    cabecera->SetFechaExpedicionFactura(QStringLiteral("15-03-2024"));
    cabecera->SetHoraExpedicionFactura(QStringLiteral("10:30:00"));
    if (!f.rectificativa) return;
    IXMLFacturaRectificativaType *rectificativa = cabecera->FacturaRectificativa();
    rectificativa->SetCodigo(QStringLiteral("R1"));
    rectificativa->SetTipo(QStringLiteral("S"));
    rectificativa->ImporteRectificacionSustitutiva()->SetBaseRectificada(QStringLiteral("-181.50"));
    rectificativa->ImporteRectificacionSustitutiva()->SetCuotaRectificada(QStringLiteral("-38.12"));
    IXMLIDFacturaRectificadaSustituidaType *rectificada = cabecera->FacturasRectificadasSustituidas()->Add();
    rectificada->SetSerieFactura(QStringLiteral("A"));
    rectificada->SetNumFactura(QStringLiteral("2024-0007"));
    rectificada->SetFechaExpedicionFactura(QStringLiteral("01-03-2024"));
}

inline void LlenarDatosFactura(IXMLDatosFacturaType *datos)
{
    datos->SetFechaOperacion(QStringLiteral("14-03-2024"));
    datos->SetDescripcionFactura(QStringLiteral("Reparación de maquinaria"));
    IXMLIDDetalleFacturaType *linea = datos->DetallesFactura()->Add();
    linea->SetDescripcionDetalle(QStringLiteral("Horas de taller"));
    linea->SetCantidad(QStringLiteral("12.5"));
    linea->SetImporteUnitario(QStringLiteral("8.04"));
    linea->SetDescuento(QStringLiteral("2.5"));
    linea->SetImporteTotal(QStringLiteral("121.58"));
    IXMLIDDetalleFacturaType *otra = datos->DetallesFactura()->Add();
    otra->SetDescripcionDetalle(QStringLiteral("Piezas"));
    otra->SetCantidad(QStringLiteral("1"));
    otra->SetImporteUnitario(QStringLiteral("100.50"));
    otra->SetImporteTotal(QStringLiteral("121.61"));
    datos->SetImporteTotalFactura(QStringLiteral("243.19"));
    datos->SetRetencionSoportada(QStringLiteral("0.00"));
    datos->Claves()->Add()->SetClaveRegimenIvaOpTrascendencia(QStringLiteral("01"));
}

// "Sujeta" then "NoSujeta" of the holder, each read once, in the schema's order.
template <class IHolder>
void LlenarDesglose(IHolder *titular)
{
    IXMLSujetaType *sujeta = titular->Sujeta();
    IXMLDetalleExentaType *exenta = sujeta->Exenta()->Add();
    exenta->SetCausaExencion(QStringLiteral("E1"));
    exenta->SetBaseImponible(QStringLiteral("12.50"));
    IXMLDetalleNoExentaType *noExenta = sujeta->NoExenta()->Add();
    noExenta->SetTipoNoExenta(QStringLiteral("S1"));
    for (const char *tipo : {"21.00", "10.00"}) {
        IXMLDetalleIVAType *iva = sujeta->NoExenta()->DetalleNoExenta(0)->DesgloseIVA()->Add();
        iva->SetBaseImponible(QStringLiteral("100.50"));
        iva->SetTipoImpositivo(QString::fromLatin1(tipo));
        iva->SetCuotaImpuesto(QStringLiteral("21.11"));
    }
    IXMLDetalleNoSujeta *fila = titular->NoSujeta()->Add();
    fila->SetCausa(QStringLiteral("RL"));
    fila->SetImporte(QStringLiteral("-181.50"));
}

inline void LlenarHuella(IXMLHuellaTBAI *huella, const Factura &f)
{
    if (f.encadenada) {
        IXMLEncadenamientoFacturaAnteriorType *anterior = huella->EncadenamientoFacturaAnterior();
        anterior->SetSerieFacturaAnterior(QStringLiteral("A"));
        anterior->SetNumFacturaAnterior(QStringLiteral("2024-0011"));
        anterior->SetFechaExpedicionFacturaAnterior(QStringLiteral("14-03-2024"));
        anterior->SetSignatureValueFirmaFacturaAnterior(QStringLiteral("TWFuIGlzIGRpc3Rpbmd1aXNoZWQ="));
    }
    IXMLSoftwareFacturacionType *software = huella->Software();
    if (f.licenciaTarde) software->SetNombre(QStringLiteral("Ofertas de Proveedores"));
    software->SetLicenciaTBAI(QStringLiteral("TBAIBI00000000PRUEBA"));
    software->EntidadDesarrolladora()->SetNIF(QStringLiteral("A48000000"));
    software->SetNombre(QStringLiteral("Ofertas de Proveedores"));
    software->SetVersion(QStringLiteral("6.2"));
}

// The document as the fiscal reporting fills it.
inline void LlenarTicketBai(IXMLTicketBai *raiz, const Factura &f)
{
    raiz->Cabecera()->SetIDVersionTBAI(QStringLiteral("1.2"));
    LlenarSujetos(raiz->Sujetos());
    LlenarCabeceraFactura(raiz->Factura()->CabeceraFactura(), f);
    LlenarDatosFactura(raiz->Factura()->DatosFactura());
    IXMLTipoDesgloseType *desglose = raiz->Factura()->TipoDesglose();
    if (f.porTipoOperacion) LlenarDesglose(desglose->DesgloseTipoOperacion()->PrestacionServicios());
    else LlenarDesglose(desglose->DesgloseFactura());
    LlenarHuella(raiz->HuellaTBAI(), f);
}

// The root's text as the fiscal reporting sends it to be signed: the root carries the prefix
// "T" declared for its namespace, every other element stays unprefixed.
inline QString ConPrefijoT(const QString &xml)
{
    QString texto = xml;
    texto.replace(QStringLiteral("<TicketBai xmlns=\"urn:ticketbai:emision\">"),
                  QStringLiteral("<T:TicketBai xmlns:T=\"urn:ticketbai:emision\">"));
    texto.replace(QStringLiteral("</TicketBai>"), QStringLiteral("</T:TicketBai>"));
    return texto;
}

// Whether the node's wrapper is of the class T.
template <class T>
bool DeClase(XMLBinding::IXMLNode *nodo)
{
    return nodo && typeid(*nodo) == typeid(T);
}

} // namespace PruebaTicketBai
