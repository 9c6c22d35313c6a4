#pragma once
// TMDAlmacenExt: the extension data module of the warehouse area: one hook per
// extensible operation of TMDAlmacen. Each extensible operation asks
// TMDAlmacen::MetodoExtImplementado with its own name first; when its name is listed in
// MetodosExtImplementados it calls the hook of the same name here with its own arguments and
// returns the hook's answer. No hook is implemented in this system: the list is empty and
// every hook gives the neutral answer below, leaving its out-arguments untouched unless said.
// The main window creates the module last among the area data modules.
#include "genew/datos/ModuloDatosBase.h"
#include "platform/rtl/Variant.h"

#include <QString>

class TMDAlmacenExt : public TModuloDatosBase
{
    Q_OBJECT
public:
    explicit TMDAlmacenExt(QObject *Owner = nullptr);
    ~TMDAlmacenExt() override;

    // Creation: the kernel's standard set-up and nothing else.
    Q_INVOKABLE void ModuloDatosCreate(QObject *Sender);

    // ---- Hooks (AlmamodXHooks.cpp). Neutral answers: 0, true, an empty text, or a
    // one-element array whose element is unassigned.
    double PrecioCostoUnitario(const QString &NumeroDocumento, double Cantidad, double &PrecioMateriales,
                               double &PrecioOperacionesInt, double &PrecioOperacionesExt);
    double ConvertirCantidad(double Cantidad, const QString &CodigoArticulo, const QString &Modo);
    double Disponible(const QString &CodigoArticulo, const QString &ComposicionDisponible);
    // NumeroMovimiento is set to 0.
    bool InsertarMovimiento(const QString &CodigoArticulo, TDateTime Fecha, TDateTime Hora,
                            const QString &TipoMovimiento, int CodigoCuenta, const QString &CodigoAlmacen,
                            double Cantidad, double Precio, double Importe, int NumeroDocumento,
                            int LineaDocumento, const QString &NumeroLote, TDateTime FechaCaducidad,
                            const QString &Version, const QString &Observaciones, const QString &Ubicacion,
                            int &NumeroMovimiento, QString &MensajeError);
    bool EliminarMovimiento(int NumeroMovimiento);
    bool RegeneraMovimientos(const QString &CodigoArticulo, const QString &CodigoAlmacen, const QString &NumeroLote,
                             const QString &Version, const QString &Ubicacion, TDateTime Fecha, TDateTime Hora,
                             int NumeroMovimientoActual, const QString &Opciones);
    double UltimoPrecioCompra(const QString &CodigoArticulo, TDateTime Fecha, int CodigoProveedor,
                              const QString &Opciones);
    bool InsertarMovimientosMontaje(int NumeroMovimiento);
    bool EliminarMovimientosMontaje(int NumeroMovimiento);
    double CantidadRecibidaPedido(int NumeroPedido, int Linea);
    void VerDetalleCantidadPendienteRecibir(const QString &CodigoArticulo);
    bool ExisteCodigoClienteArticulo(int CodigoCliente, const QString &CualquierCodigo, QString &CodigoArticulo);
    bool ExisteCodigoProveedorArticulo(int CodigoProveedor, const QString &CualquierCodigo, QString &CodigoArticulo);
    Variant MirarEspecificacionCliente(int CodigoCliente, const QString &CodigoArticulo, const QString &Campos);
    Variant MirarEspecificacionRangoCliente(int CodigoCliente, const QString &CodigoArticulo, TDateTime Fecha,
                                            double Cantidad, double Cambio);
    Variant MirarEspecificacionProveedor(int CodigoProveedor, const QString &CodigoArticulo, const QString &Campos,
                                         double Cambio);
    Variant MirarEspecificacionRangoProveedor(int CodigoProveedor, const QString &CodigoArticulo, TDateTime Fecha,
                                              double Cantidad, double Cambio);
    double CalculaImporteLinea(double Cantidad, double Precio, double Dto1, double Dto2, double Dto3,
                               int CodigoMoneda);
    QString ListaNumerosLote(const QString &CodigoAlmacen, const QString &CodigoArticulo,
                             const QString &NumerosLotePorDefecto, double Cantidad, const QString &TipoUnidad,
                             const QString &Version);
    bool EsLoteReservado(const QString &CodigoArticulo, const QString &NumeroLote);
    bool ExisteVersion(const QString &CodigoArticulo, const QString &Version);
    QString GenerarInventario(const QString &DatosArticulo, const QString &Descripcion, const QString &Opciones);
    QString ListaVersiones(const QString &CodigoArticulo);
};

extern TMDAlmacenExt *MDAlmacenExt;

// The implemented hooks, each name between colons (":RegeneraMovimientos:"). Empty in this
// system: nothing writes it.
extern QString MetodosExtImplementados;
