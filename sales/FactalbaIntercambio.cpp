// TfFACTALBA: the notes the form shows written to the exchange file ALBARAN.TXT with all their
// lines, and such a file read back into the form's tables, each record posted by the form's
// own rules (so imported lines get their stock movements). The columns are the file's own
// layout, whatever order the tables keep their fields in; the format, its dialogs and its
// incidents are those of the core data module's record exchange.
#include "sales/Factalba.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/GenemoduIntercambio.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "sales/BanderaVenta.h"
#include "sales/Factmodu.h"

namespace {

const QString kFicheroAlbaranes = QStringLiteral("ALBARAN.TXT");

// The file's columns: the header's fields (the marker "0" goes after the key) and the lines'.
const genemodu::Disposicion &DisposicionAlbaranes()
{
    static const genemodu::Disposicion disposicion{
        QStringLiteral("NumeroAlbaran,Fecha,CodigoCliente,CodigoAgente,CodigoFPago,CodigoMoneda,Cambio,SuPedido,"
                       "CodigoAgrupacion,CodigoTransporte,TipoEmbalaje,NumeroBultos,PesoNeto,PesoBruto,"
                       "CodigoDireccionEnvio,Nombre,RazonSocial,Direccion,CodigoPostal,Poblacion,Provincia,Pais,DtoPPago,"
                       "RgoFinanciacion,DtoComercial,DtoEspecial,ImporteEmbalaje,ImportePortes,PorcentajeIVAPortes,"
                       "PorcentajeRgoPortes,ImporteAnticipo,TipoPortes,CodigoAlmacenEntrada,Observaciones,Incoterms,CIF,"
                       "Hora,CodigoEntidad,CodigoSucursal,DigitosControl,NumeroCuenta,Reexpedidor,PlazoEntrega,"
                       "CodigoReexpedidor,Volumen,MarcasEmbalaje,Seguros,Fletes,Subtotal,BaseImponible,Impuestos,"
                       "TotalAlbaran,ImporteDtoComercial,ImporteDtoEspecial,ImporteDtoPPago,ImporteRgoFinanciacion,"
                       "CodigoIBAN,CodigoSWIFT,PorcentajeRetencionIRPF,DescripcionFPago,TipoFacturaRectificativa,"
                       "ClaveTipoFactura,EsFacturaTerceros,CodigoResponsableCuenta,NumeroFacturaRectificada,"
                       "CfgEtiquetaServicioWeb,CodigoPais,FechaTransporte,HoraTransporte,IdEnvio,IdEtiquetasEnvio,"
                       "FechaSolicitudEnvio,HoraSolicitudEnvio,SituacionEnvio,DatosEDI,NumeroFacturaAuxiliar,Origen")
            .split(u','),
        QStringLiteral("NumeroAlbaran,Linea,CodigoAlmacenSalida,CodigoArticulo,Version,NumeroLote,Descripcion,"
                       "DescripcionAmpliada,Cantidad,Precio,Dto1,Dto2,Dto3,Importe,PorcentajeIVA,PorcentajeRgo,"
                       "TipoComision,Comision,NumeroMovimiento,NumeroRegistro,LineaRegistro,NumeroFactura,NumeroBultos,"
                       "NumeroMovimientoEntrada,UltimoEnvioAceptado,Cantidad2,SuPedido,Ubicacion,CodigoCliente,"
                       "NumeroFacturaProvisional")
            .split(u',')};
    return disposicion;
}

} // namespace

void TfFACTALBA::CrearBotonesIntercambio()
{
    pbExportar = new TSpeedButton(PanelHerramientas);
    pbExportar->setObjectName(QStringLiteral("pbExportar"));
    pbExportar->SetBounds(436, 3, 46, 27);
    pbExportar->SetCaption(QStringLiteral("Exp"));
    pbExportar->SetHint(QStringLiteral("Exportar los albaranes activos a un fichero de texto (ASCII)"));
    pbExportar->OnClick = [this](QObject *Sender) { pbExportarClick(Sender); };
    pbImportar = new TSpeedButton(PanelHerramientas);
    pbImportar->setObjectName(QStringLiteral("pbImportar"));
    pbImportar->SetBounds(484, 3, 46, 27);
    pbImportar->SetCaption(QStringLiteral("Imp"));
    pbImportar->SetHint(QStringLiteral("Importar albaranes desde un fichero de texto (ASCII)"));
    pbImportar->OnClick = [this](QObject *Sender) { pbImportarClick(Sender); };
}

void TfFACTALBA::pbExportarClick(QObject *)
{
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.ExportarRegistros"));
    ModuloDatos->ExportarRegistros(Table1, Table2, kFicheroAlbaranes, QString(), &DisposicionAlbaranes());
}

void TfFACTALBA::pbImportarClick(QObject *)
{
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.ImportarRegistros"));
    if (!MDFacturacion) throw ENoDisponible(QStringLiteral("TMDFacturacion.EstaEnRiesgo"));
    {
        // The form's own line recalculation and risk check stay off while records come in.
        ventas::Bandera importando(EsImportacionDatos);
        ModuloDatos->ImportarRegistros(Table1, Table2, kFicheroAlbaranes, QString(), &DisposicionAlbaranes());
    }
    TModuloDatos::RefrescarTabla(Table1);
    TModuloDatos::RefrescarTabla(Table2);
    const int cliente = EnteroCampo(Table1, QStringLiteral("CodigoCliente"));
    if (cliente == 0) return;
    if (MDFacturacion->EstaEnRiesgo(cliente)) MensajeSegunSilencio(QStringLiteral("¡El riesgo supera el límite establecido para el cliente!"));
    if (MDFacturacion->TieneEfectosImpagados(cliente)) MensajeSegunSilencio(QStringLiteral("¡El cliente tiene efectos impagados!"));
}
