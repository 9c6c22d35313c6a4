#pragma once
// TMDOdetteExt: the extension data module of the EDI exchange, whose methods are the hooks
// that can replace the built-in behaviour of TMDOdette's extensible operations. Each such
// operation asks TMDOdette::MetodoExtImplementado with its own name first; when
// ":" + name + ":" occurs in MetodosImplementados it passes its own arguments to the hook of
// the same name here and answers what the hook answers, running nothing of its own. The
// module has no components. No hook is implemented in this system: the list is empty when
// the program starts, nothing fills it, and every hook gives the empty answer (an empty text,
// false for the order generation) and leaves its in-out arguments as they came.
#include "genew/datos/ModuloDatosBase.h"
#include "platform/rtl/DateTime.h"

#include <QString>

class TKRMTable;

class TMDOdetteExt : public TModuloDatosBase
{
    Q_OBJECT
public:
    explicit TMDOdetteExt(QObject *Owner = nullptr);
    ~TMDOdetteExt() override;

    // Creation: the kernel's standard set-up and nothing else.
    Q_INVOKABLE void ModuloDatosCreate(QObject *Sender);

    // The implemented hooks, each as ":" + name + ":"; empty in this system.
    static QString MetodosImplementados;

    // ---- Hooks (ODETMODXHooks.cpp) -------------------------------------------------------
    void MostrarMensajeEDIFACT(const QString &CodigoConfiguracionEDI, const QString &NombreFicheroMensaje,
                               QString &NumerosMensaje, QString &FechasMensaje, QString &FormatoMensaje,
                               QString &SuProveedorMensaje, QString &CodigoCliente, QString &NombreCliente);
    void MostrarMensajeXML(const QString &CodigoConfiguracionEDI, const QString &NombreFicheroMensaje,
                           QString &NumerosMensaje, QString &FechasMensaje, QString &FormatoMensaje,
                           QString &SuProveedorMensaje, QString &CodigoCliente, QString &NombreCliente);
    void MostrarMensajeVDA(const QString &CodigoConfiguracionEDI, const QString &NombreFicheroMensaje,
                           QString &NumerosMensaje, QString &FechasMensaje, QString &FormatoMensaje,
                           QString &SuProveedorMensaje, QString &CodigoCliente, QString &NombreCliente);
    void MostrarMensajeNexMart(const QString &CodigoConfiguracionEDI, const QString &NombreFicheroMensaje,
                               QString &NumerosMensaje, QString &FechasMensaje, QString &FormatoMensaje,
                               QString &SuProveedorMensaje, QString &CodigoCliente, QString &NombreCliente);
    void MostrarMensajeX12(const QString &CodigoConfiguracionEDI, const QString &NombreFicheroMensaje,
                           QString &NumerosMensaje, QString &FechasMensaje, QString &FormatoMensaje,
                           QString &SuProveedorMensaje, QString &CodigoCliente, QString &NombreCliente);

    QString ImportarMensajeEDIFACT(const QString &CodigoConfiguracionEDI, const QString &NombreFicheroMensaje,
                                   const QString &CodigoCliente);
    QString ImportarMensajeXML(const QString &CodigoConfiguracionEDI, const QString &NombreFicheroMensaje,
                               const QString &CodigoCliente);
    QString ImportarMensajeVDA(const QString &CodigoConfiguracionEDI, const QString &NombreFicheroMensaje,
                               const QString &CodigoCliente);
    QString ImportarMensajeNexMart(const QString &CodigoConfiguracionEDI, const QString &NombreFicheroMensaje,
                                   const QString &CodigoCliente);
    QString ImportarMensajeX12(const QString &CodigoConfiguracionEDI, const QString &NombreFicheroMensaje,
                               const QString &CodigoCliente);

    bool GenerarPedidosDeCliente(const QString &NumeroMensaje);

    void GrabarLineaDELINS(const QString &NombreFicheroMensaje, const QString &NumeroMensaje,
                           const QString &CodigoCliente, const QString &FechaMensaje, const QString &FormatoMensaje,
                           const QString &PuntoDescarga, const QString &SuPedido, const QString &CodigoAlternativo,
                           const QString &CodigoEAN, const QString &TipoEntrega, const QString &SituacionPrograma,
                           const QString &CantidadTotalSuministrada, int UltimoAlbaran, double Cantidad,
                           double CantidadUltimoAlbaran, double Precio, TDateTime FechaEntrega,
                           TDateTime FechaUltimoAlbaran);
    void GrabarLineaDELINSNexMart(const QString &NombreFicheroMensaje, const QString &NumeroMensaje,
                                  const QString &CodigoCliente, const QString &FechaMensaje,
                                  const QString &FormatoMensaje, const QString &PuntoDescarga,
                                  const QString &SuPedido, const QString &CodigoArticulo,
                                  const QString &CodigoAlternativo, const QString &CodigoEAN, double Cantidad,
                                  double Precio, double Dto1, double Dto2, double Dto3, TDateTime FechaEntrega,
                                  const QString &DescripcionAmpliada);

    QString GetCodigoClienteEDI(const QString &SuProveedor, const QString &PuntoDescarga);
    // Consulted by no operation.
    void GetSuProveedorPuntoDescargaEDI(int CodigoCliente, const QString &CodigoDireccion, QString &SuProveedor,
                                        QString &PuntoDescarga);
    // Consulted by no operation.
    void AltaLineaRegistro(int NumeroRegistro, short LineaRegistro);
    void ReajustaPedido(const QString &CodigoArticulo, int CodigoCliente, const QString &CodigoDireccionEnvio);

    QString GenerarFacturae(int NumeroFactura, const QString &OficinaContable, const QString &OrganoGestor,
                            const QString &UnidadTramitadora, const QString &OrganoProponente, bool Esquemav32,
                            bool Esquemav321, bool Esquemav322);
    QString GenerarRespuestaPedidoEDI(int NumeroRegistro, const QString &PathArchivo, const QString &CodigoCfgEDI,
                                      const QString &TipoMensaje, bool IncluirCRLF);
    QString GenerarAlbaranEDI(int NumeroAlbaran, const QString &PathArchivo, const QString &CodigoCfgEDI,
                              const QString &TipoMensaje, const QString &Matricula, const QString &HoraLlegada,
                              const QString &FechaLlegada, bool ConListaEmpaque, bool IncluirCRLF,
                              TKRMTable *Temporal, TKRMTable *TemporalContenedores);
    QString GenerarFacturaEDI(int NumeroFactura, const QString &PathArchivo, const QString &CodigoCfgEDI,
                              const QString &TipoMensaje, bool IncluirCRLF);
};

extern TMDOdetteExt *MDOdetteExt;
