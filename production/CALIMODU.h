#pragma once
// TMDCalidad: the quality area's data module. It holds the quality parameters
// (PARACALI, one row per company) as its dataset Parametros, which purchasing, goods receipts,
// the launch of manufacturing orders and the quality forms read. The main window creates it
// first among the area data modules each time a company is activated.
#include "genew/datos/ModuloDatosBase.h"

class TKRMTable;

class TMDCalidad : public TModuloDatosBase
{
    Q_OBJECT
public:
    explicit TMDCalidad(QObject *Owner = nullptr);
    ~TMDCalidad() override;

    // Creation: Tag 0 with a sender and 1 without, the kernel's standard set-up, and
    // Parametros opened in its primary order without filter or range.
    Q_INVOKABLE void ModuloDatosCreate(QObject *Sender);

    // PARACALI, the area's parameters.
    TKRMTable *Parametros = nullptr;
};

// The one instance, from the activation of a company to the next change or the end.
extern TMDCalidad *MDCalidad;
