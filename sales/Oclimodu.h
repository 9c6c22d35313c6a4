#pragma once
// TMDOfertas: the customer-offers data module. It holds the offer parameters (PARAOCLI,
// one row per company) as its dataset Parametros. The main window creates it after
// TMDOdetteExt each time a company is activated.
#include "genew/datos/ModuloDatosBase.h"

class TKRMTable;

class TMDOfertas : public TModuloDatosBase
{
    Q_OBJECT
public:
    explicit TMDOfertas(QObject *Owner = nullptr);
    ~TMDOfertas() override;

    // Creation: Tag 0 with a sender and 1 without, the kernel's standard set-up, and
    // Parametros opened in its primary order without filter or range.
    Q_INVOKABLE void ModuloDatosCreate(QObject *Sender);

    // PARAOCLI, the area's parameters.
    TKRMTable *Parametros = nullptr;
};

// The one instance, from the activation of a company to the next change or the end.
extern TMDOfertas *MDOfertas;
