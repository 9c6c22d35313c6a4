// TfFACTLFAC: the definition texts of the print engine's two tables, whose column names the
// user-defined invoice formats refer to.
#include "sales/Factlfac.h"
#include "sales/FilasImpresionVenta.h"

#include <QString>

#include <iterator>

using filasimpresion::DefinicionTabla;

// Builds the texts that describe two work tables, one keyed by invoice for headers, totals and due
// dates, the other for the invoice's lines. Each method keeps its columns in a fixed array of
// "name/type/size" entries and passes the array, its length, a table title and an index text to
// DefinicionTabla, whose result it returns as it is. The methods share no state and can be called
// in either order. NumeroFactura is what ties a line to its header: an integer in both tables and
// the start of both keys, so a change to it has to be made in both arrays.
QString TfFACTLFAC::ScriptTemporal()
{
    static const char *const columnas[] = {
        "NumeroFactura/ftInteger/0/*", "NumeroCopias/ftSmallint/0", "CodigoImpreso/ftString/20",
        "FechaFactura/ftDateTime/0", "CodigoCliente/ftInteger/0", "Nombre/ftString/40", "RazonSocial/ftString/100",
        "Direccion/ftString/100", "CodigoPostal/ftString/20", "Poblacion/ftString/40", "Provincia/ftString/40",
        "Pais/ftString/40", "Membrete/ftMemo/10", "CIF/ftString/30", "CodigoAgente/ftSmallint/0",
        "NombreAgente/ftString/40", "Comision/ftFloat/0", "CodigoFPago/ftSmallint/0", "DescripcionFPago/ftString/40",
        "CodigoMoneda/ftSmallint/0", "DescripcionMoneda/ftString/40", "AbreviaturaMoneda/ftString/5",
        "Cambio/ftFloat/0", "CodigoTransporte/ftInteger/0", "NombreTransporte/ftString/40", "SuPedido/ftString/30",
        "CodigoProveedor/ftString/20", "TipoEmbalaje/ftString/30", "NumeroBultos/ftFloat/0", "PesoNeto/ftFloat/0",
        "PesoBruto/ftFloat/0", "DtoPPago/ftFloat/0", "ImporteDtoPPago/ftFloat/0", "RgoFinanciacion/ftFloat/0",
        "ImporteRgoFinanciacion/ftFloat/0", "DtoComercial/ftFloat/0", "ImporteDtoComercial/ftFloat/0",
        "DtoEspecial/ftFloat/0", "ImporteDtoEspecial/ftFloat/0", "ImporteEmbalaje/ftFloat/0",
        "TipoPortes/ftString/10", "ImportePortes/ftFloat/0", "Seguros/ftFloat/0", "Fletes/ftFloat/0",
        "ImporteAnticipo/ftFloat/0", "ImporteBruto/ftFloat/0", "BaseImponible1/ftFloat/0",
        "BaseImponible2/ftFloat/0", "BaseImponible3/ftFloat/0", "PorcentajeIVA1/ftString/10",
        "PorcentajeIVA2/ftString/10", "PorcentajeIVA3/ftString/10", "ImporteIVA1/ftFloat/0", "ImporteIVA2/ftFloat/0",
        "ImporteIVA3/ftFloat/0", "PorcentajeRgo1/ftString/10", "PorcentajeRgo2/ftString/10",
        "PorcentajeRgo3/ftString/10", "ImporteRgo1/ftFloat/0", "ImporteRgo2/ftFloat/0", "ImporteRgo3/ftFloat/0",
        "TotalFactura/ftFloat/0", "FechaVto1/ftString/20", "ImporteVto1/ftFloat/0", "FechaVto2/ftString/20",
        "ImporteVto2/ftFloat/0", "FechaVto3/ftString/20", "ImporteVto3/ftFloat/0", "FechaVto4/ftString/20",
        "ImporteVto4/ftFloat/0", "FechaVto5/ftString/20", "ImporteVto5/ftFloat/0", "FechaVto6/ftString/20",
        "ImporteVto6/ftFloat/0", "FechaVto7/ftString/20", "ImporteVto7/ftFloat/0", "FechaVto8/ftString/20",
        "ImporteVto8/ftFloat/0", "FechaVto9/ftString/20", "ImporteVto9/ftFloat/0", "FechaVto10/ftString/20",
        "ImporteVto10/ftFloat/0", "FechaVto11/ftString/20", "ImporteVto11/ftFloat/0", "FechaVto12/ftString/20",
        "ImporteVto12/ftFloat/0", "FechaVto13/ftString/20", "ImporteVto13/ftFloat/0", "FechaVto14/ftString/20",
        "ImporteVto14/ftFloat/0", "FechaVto15/ftString/20", "ImporteVto15/ftFloat/0", "FechaVto16/ftString/20",
        "ImporteVto16/ftFloat/0", "NombreEntidad/ftString/40", "NombreSucursal/ftString/40",
        "PoblacionSucursal/ftString/40", "CodigoEntidad/ftString/4", "CodigoSucursal/ftString/4",
        "DigitosControl/ftString/2", "NumeroCuenta/ftString/10", "CodigoIBAN/ftString/40",
        "NumeroAlbaran/ftInteger/0", "FechaAlbaran/ftDateTime/0", "Observaciones/ftMemo/10",
        "ObservacionesAlbaran/ftMemo/10", "ObservacionesFactura/ftMemo/10", "Incoterms/ftString/40",
        "CodigoMercancia/ftMemo/10", "TotalFacturaMonedaBase/ftFloat/0", "TotalCantidad/ftFloat/0",
        "TotalCantidad2/ftFloat/0", "PrimerNumeroRegistro/ftInteger/0", "CodigoDireccionEnvio/ftString/10",
        "CodigoSWIFT/ftString/12", "TotalImpuestoEco/ftFloat/0", "PorcentajeRetencionIRPF/ftFloat/0",
        "ImporteRetencionIRPF/ftFloat/0", "CodigoBanco/ftSmallInt/0", "CodigoObra/ftInteger/0",
        "CodigoResponsableCuenta/ftInteger/0", "NombreResponsableCuenta/ftString/40", "IdTicketBAI/ftString/39",
        "QRTicketBAI/ftString/255", "Vueltas/ftFloat/0", "Efectivo/ftFloat/0", "IdTicketBAI1/ftString/4",
        "IdTicketBAI2/ftString/9", "IdTicketBAI3/ftString/6", "IdTicketBAI4/ftString/13", "IdTicketBAI5/ftString/3",
        "FechaOperacion/ftDateTime/0", "NumeroFacturaRectificada/ftString/8000", "ImporteRetencionObra/ftFloat/0",
        "QRVRX/ftString/255", "NombreEmpresaSCRAP/ftString/30", "NumeroRegistroSCRAP/ftString/30",
        "ImporteSCRAP/ftFloat/0", "TextoSCRAP/ftString/200"};
    // The length is taken from the array, so a new column needs no count to be updated. A comma
    // lost between two entries still compiles: the literals join into one malformed entry and the
    // table has one column fewer.
    return DefinicionTabla(QStringLiteral("Tabla Temporal"), columnas, int(std::size(columnas)),
                      QStringLiteral("/I/1/<Primary>/NumeroFactura"));
}

// Works as ScriptTemporal does, for rows finer than an invoice line: LineaMemo is part of the key,
// so one Linea can take several rows.
QString TfFACTLFAC::ScriptLTemporal()
{
    // Some names, such as NumeroAlbaran, SuPedido, NumeroBultos and Comision, are also columns of
    // the header table, so a name alone does not tell which table is meant. DescripcionOriginal is
    // limited to 40 characters, while Descripcion and DescripcionAmpliada are memos.
    static const char *const columnas[] = {
        "NumeroFactura/ftInteger/0/*", "Linea/ftSmallint/0/*", "LineaMemo/ftSmallint/0/*",
        "CodigoArticulo/ftString/30", "DescripcionOriginal/ftString/40", "Descripcion/ftMemo/10",
        "DescripcionAmpliada/ftMemo/10", "NumeroPlano/ftString/30", "Version/ftString/20", "NumeroLote/ftMemo/10",
        "Cantidad/ftFloat/0", "Cantidad2/ftFloat/0", "Precio/ftFloat/0", "Dto1/ftFloat/0", "Dto2/ftFloat/0",
        "Dto3/ftFloat/0", "Importe/ftFloat/0", "Comision/ftFloat/0", "ImporteComision/ftFloat/0",
        "PrecioNeto/ftFloat/0", "NumeroAlbaran/ftInteger/0", "LineaAlbaran/ftSmallint/0",
        "FechaAlbaran/ftDateTime/0", "SuPedido/ftString/30", "CodigoAlternativo/ftString/20",
        "CodigoAlternativo2/ftString/20", "VersionAlternativa/ftString/20", "CodigoEAN/ftString/20",
        "NumeroRegistro/ftInteger/0", "LineaRegistro/ftSmallint/0", "NumeroMovimiento/ftInteger/0",
        "NumeroBultos/ftFloat/0", "CodigoCliente/ftInteger/0", "CodigoObra/ftInteger/0",
        "CodigoCapitulo/ftInteger/0", "CodigoPartida/ftString/20", "LineaPartida/ftInteger/0", "Unidad/ftString/10",
        "NumeroRegistroWeb/ftInteger/0", "PrecioConIVA/ftFloat/0", "ImporteConIVA/ftFloat/0"};
    // The key fields are joined by ";" and match the three starred columns, in the same order.
    // Rows 500/1/0 and 500/1/1 can therefore stand together, but a second 500/1/0 would repeat the
    // primary key.
    return DefinicionTabla(QStringLiteral("Tabla Temporal 1"), columnas, int(std::size(columnas)),
                      QStringLiteral("/I/1/<Primary>/NumeroFactura;Linea;LineaMemo"));
}
