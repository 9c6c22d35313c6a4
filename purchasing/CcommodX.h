#pragma once
// TMDComprasExt: the extension data module of purchasing: one hook per extensible operation
// of TMDCompras, each with the operation's own arguments and result. MetodosImplementados
// lists the implemented hooks as ":" + name + ":"; in this system it is empty and every hook
// is an empty stub, so the built-in behaviour of TMDCompras always runs.
#include "genew/datos/ModuloDatosBase.h"

#include <QString>

class TMDComprasExt : public TModuloDatosBase
{
    Q_OBJECT
public:
    explicit TMDComprasExt(QObject *Owner = nullptr);
    ~TMDComprasExt() override;

    Q_INVOKABLE void ModuloDatosCreate(QObject *Sender);

    // The list of implemented hooks.
    static const QString MetodosImplementados;
    // True when ":" + Nombre + ":" is in MetodosImplementados.
    static bool MetodoExtImplementado(const QString &Nombre);

    // Stubs: order generation answers order and line 0; the material-request state true;
    // the receipt post-processing an empty text; the others do nothing.
    void GeneraPedidoCompras(const QString &Parametros, int &NumeroPedido, int &Linea);
    void CalcularVencimientosFactura(int Ejercicio, int NumeroDocumento, int EmpresaContable);
    bool EnviarPedidoPorEMail(int NumeroPedido, const QString &Opciones);
    bool AsignaEstadoSolicitudMaterial(int NumeroSolicitud);
    QString PostprocesarEntrada(int NumeroRegistro, const QString &Opciones);
};

extern TMDComprasExt *MDComprasExt;
