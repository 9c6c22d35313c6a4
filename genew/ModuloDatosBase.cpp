// The common frame of the area data modules: Tag, table components and creation steps.
#include "genew/ModuloDatosBase.h"

#include "genew/Geneinic.h"
#include "genew/Genemodu.h"
#include "genew/KRMTable.h"

TModuloDatosBase::TModuloDatosBase(QObject *Owner) : QObject(Owner)
{
}

bool TModuloDatosBase::AbrirEIniciarTabla(TKRMTable *Tabla)
{
    if (!Tabla) return false;
    if (ModuloDatos) return ModuloDatos->AbrirEIniciarTablaOK(Tabla);
    // Without the core data module (tools and tests) the kernel opens it as it is.
    return fGENEINIC && fGENEINIC->AperturaTablaOK(Tabla);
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
    if (fGENEINIC) fGENEINIC->ConfigurarForm(this);
}

bool TModuloDatosBase::CrearModuloEstandar(QObject *Sender, TKRMTable *Parametros)
{
    SetTag(Sender ? 0 : 1);
    ConfigurarModulo();
    return Parametros ? AbrirEIniciarTabla(Parametros) : false;
}
