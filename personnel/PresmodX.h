#pragma once
// TMDPresenciaExt: the extension data module of the attendance area. It has no
// components and no hook is implemented in this system, so every extensible operation of
// TMDPresencia runs its own behaviour. The main window creates it after TMDPresencia.
#include "genew/datos/ModuloDatosBase.h"

class TMDPresenciaExt : public TModuloDatosBase
{
    Q_OBJECT
public:
    explicit TMDPresenciaExt(QObject *Owner = nullptr);
    ~TMDPresenciaExt() override;

    // Creation: the kernel's standard set-up and nothing else.
    Q_INVOKABLE void ModuloDatosCreate(QObject *Sender);
};

extern TMDPresenciaExt *MDPresenciaExt;
