#pragma once
// TMDAlmacenExt: the extension data module of the warehouse area: one hook per
// extensible operation of TMDAlmacen. No hook is implemented in this system, so every
// operation runs its built-in behaviour. The main window creates it last among the area
// data modules.
#include "genew/datos/ModuloDatosBase.h"

class TMDAlmacenExt : public TModuloDatosBase
{
    Q_OBJECT
public:
    explicit TMDAlmacenExt(QObject *Owner = nullptr);
    ~TMDAlmacenExt() override;

    // Creation: the kernel's standard set-up and nothing else.
    Q_INVOKABLE void ModuloDatosCreate(QObject *Sender);
};

extern TMDAlmacenExt *MDAlmacenExt;
