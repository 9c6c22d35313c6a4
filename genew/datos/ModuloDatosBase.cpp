// The common frame of the area data modules: Tag, table components and creation steps.
#include "genew/datos/ModuloDatosBase.h"

#include "genew/datos/KRMTable.h"

TEnlacesModuloDatosBase &EnlacesModuloDatosBase()
{
    static TEnlacesModuloDatosBase enlaces;
    return enlaces;
}

TModuloDatosBase::TModuloDatosBase(QObject *Owner) : QObject(Owner)
{
}

bool TModuloDatosBase::AbrirEIniciarTabla(TKRMTable *Tabla)
{
    if (!Tabla) return false;
    const auto &enlaces = EnlacesModuloDatosBase();
    bool abierta = false;
    if (enlaces.abrirEnModulo && enlaces.abrirEnModulo(Tabla, abierta)) return abierta;
    // Without the core data module (tools and tests) the kernel opens it as it is.
    return enlaces.aperturaKernel && enlaces.aperturaKernel(Tabla);
}

TKRMTable *TModuloDatosBase::CrearTabla(const QString &Nombre, const QString &NombreTabla)
{
    auto *tabla = new TKRMTable(this);
    tabla->setObjectName(Nombre);
    tabla->SetTableName(NombreTabla);
    tabla->Loaded();
    return tabla;
}

void TModuloDatosBase::ConfigurarModulo()
{
    const auto &configurar = EnlacesModuloDatosBase().configurarKernel;
    if (configurar) configurar(this);
}

bool TModuloDatosBase::CrearModuloEstandar(QObject *Sender, TKRMTable *Parametros)
{
    SetTag(Sender ? 0 : 1);
    ConfigurarModulo();
    return Parametros ? AbrirEIniciarTabla(Parametros) : false;
}
