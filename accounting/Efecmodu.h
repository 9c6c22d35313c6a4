#pragma once
// TMDEfectos: the data module of bills (collection and payment effects). It holds the
// effects parameters (PARAEFEC, one row per company) as its dataset Parametros, read at each
// call. The main window creates it after TMDCompras each time a company is activated.
#include "genew/datos/ModuloDatosBase.h"

class TKRMTable;

class TMDEfectos : public TModuloDatosBase
{
    Q_OBJECT
public:
    explicit TMDEfectos(QObject *Owner = nullptr);
    ~TMDEfectos() override;

    // Creation: Tag 0 with a sender and 1 without, the kernel's standard set-up, and
    // Parametros opened in its primary order without filter or range.
    Q_INVOKABLE void ModuloDatosCreate(QObject *Sender);

    // PARAEFEC, the area's parameters.
    TKRMTable *Parametros = nullptr;
};

// The one instance, from the activation of a company to the next change or the end.
extern TMDEfectos *MDEfectos;
