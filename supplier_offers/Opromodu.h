#pragma once
// TMDOfProveedor: the data module of the supplier-offer area. It holds the area's
// parameters (PARAOPRO, one row per company: numbering by series, line-description
// composition) as its dataset Parametros, open while the module lives. The main window
// creates it with the other area data modules each time a company is activated.
#include "genew/datos/ModuloDatosBase.h"

class TKRMTable;

class TMDOfProveedor : public TModuloDatosBase
{
    Q_OBJECT
public:
    explicit TMDOfProveedor(QObject *Owner = nullptr);
    ~TMDOfProveedor() override;

    // Creation: Tag 0 with a sender and 1 without, the kernel's standard set-up, and
    // Parametros opened in its primary order without filter or range.
    Q_INVOKABLE void ModuloDatosCreate(QObject *Sender);

    // PARAOPRO, the area's parameters.
    TKRMTable *Parametros = nullptr;
};

// The one instance, from the activation of a company to the next change or the end.
extern TMDOfProveedor *MDOfProveedor;
