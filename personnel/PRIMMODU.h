#pragma once
// TMDPrimas: the data module of the incentive bonuses. It holds the bonus parameters
// (PARAPRIM, one row) as its dataset Parametros, open while the module lives. The main
// window creates it after TMDAlmacen each time a company is activated.
#include "genew/datos/ModuloDatosBase.h"

class TKRMTable;

class TMDPrimas : public TModuloDatosBase
{
    Q_OBJECT
public:
    explicit TMDPrimas(QObject *Owner = nullptr);
    ~TMDPrimas() override;

    // Creation: Tag 0 with a sender and 1 without, the kernel's standard set-up, and
    // Parametros opened in its primary order without filter or range.
    Q_INVOKABLE void ModuloDatosCreate(QObject *Sender);

    // PARAPRIM, the area's parameters.
    TKRMTable *Parametros = nullptr;
};

// The one instance, from the activation of a company to the next change or the end.
extern TMDPrimas *MDPrimas;
