#pragma once
// TMDOdetteExt: the extension data module of the EDI exchange, whose methods are the
// hooks that could replace the built-in behaviour of TMDOdette's extensible operations. It
// has no components; no hook is implemented in this system.
#include "genew/datos/ModuloDatosBase.h"

class TMDOdetteExt : public TModuloDatosBase
{
    Q_OBJECT
public:
    explicit TMDOdetteExt(QObject *Owner = nullptr);
    ~TMDOdetteExt() override;

    // Creation: the kernel's standard set-up and nothing else.
    Q_INVOKABLE void ModuloDatosCreate(QObject *Sender);
};

extern TMDOdetteExt *MDOdetteExt;
