// TMDOdetteExt: the hooks, all empty. A hook that answers text answers the empty text, the
// order generation answers false, and in-out arguments keep the values they came with.
#include "edi/ODETMODX.h"

void TMDOdetteExt::MostrarMensajeEDIFACT(const QString &, const QString &, QString &, QString &, QString &,
                                         QString &, QString &, QString &)
{
}

void TMDOdetteExt::MostrarMensajeXML(const QString &, const QString &, QString &, QString &, QString &, QString &,
                                     QString &, QString &)
{
}

void TMDOdetteExt::MostrarMensajeVDA(const QString &, const QString &, QString &, QString &, QString &, QString &,
                                     QString &, QString &)
{
}

void TMDOdetteExt::MostrarMensajeNexMart(const QString &, const QString &, QString &, QString &, QString &,
                                         QString &, QString &, QString &)
{
}

void TMDOdetteExt::MostrarMensajeX12(const QString &, const QString &, QString &, QString &, QString &, QString &,
                                     QString &, QString &)
{
}

QString TMDOdetteExt::ImportarMensajeEDIFACT(const QString &, const QString &, const QString &)
{
    return QString();
}

QString TMDOdetteExt::ImportarMensajeXML(const QString &, const QString &, const QString &)
{
    return QString();
}

QString TMDOdetteExt::ImportarMensajeVDA(const QString &, const QString &, const QString &)
{
    return QString();
}

QString TMDOdetteExt::ImportarMensajeNexMart(const QString &, const QString &, const QString &)
{
    return QString();
}

QString TMDOdetteExt::ImportarMensajeX12(const QString &, const QString &, const QString &)
{
    return QString();
}

bool TMDOdetteExt::GenerarPedidosDeCliente(const QString &)
{
    return false;
}

void TMDOdetteExt::GrabarLineaDELINS(const QString &, const QString &, const QString &, const QString &,
                                     const QString &, const QString &, const QString &, const QString &,
                                     const QString &, const QString &, const QString &, const QString &, int, double,
                                     double, double, TDateTime, TDateTime)
{
}

void TMDOdetteExt::GrabarLineaDELINSNexMart(const QString &, const QString &, const QString &, const QString &,
                                            const QString &, const QString &, const QString &, const QString &,
                                            const QString &, const QString &, double, double, double, double, double,
                                            TDateTime, const QString &)
{
}

QString TMDOdetteExt::GetCodigoClienteEDI(const QString &, const QString &)
{
    return QString();
}

void TMDOdetteExt::GetSuProveedorPuntoDescargaEDI(int, const QString &, QString &, QString &)
{
}

void TMDOdetteExt::AltaLineaRegistro(int, short)
{
}

void TMDOdetteExt::ReajustaPedido(const QString &, int, const QString &)
{
}

QString TMDOdetteExt::GenerarFacturae(int, const QString &, const QString &, const QString &, const QString &, bool,
                                      bool, bool)
{
    return QString();
}

QString TMDOdetteExt::GenerarRespuestaPedidoEDI(int, const QString &, const QString &, const QString &, bool)
{
    return QString();
}

QString TMDOdetteExt::GenerarAlbaranEDI(int, const QString &, const QString &, const QString &, const QString &,
                                        const QString &, const QString &, bool, bool, TKRMTable *, TKRMTable *)
{
    return QString();
}

QString TMDOdetteExt::GenerarFacturaEDI(int, const QString &, const QString &, const QString &, bool)
{
    return QString();
}
