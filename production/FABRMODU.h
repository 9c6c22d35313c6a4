#pragma once
// TMDFabricacion: the works data module (work orders and their units). It holds the
// works parameters (PARAFABR, one row per company) as its dataset Parametros, open while the
// module lives. The main window creates it fourteenth among the area data modules each time
// a company is activated.
#include "genew/datos/ModuloDatosBase.h"

class TKRMTable;

class TMDFabricacion : public TModuloDatosBase
{
    Q_OBJECT
public:
    explicit TMDFabricacion(QObject *Owner = nullptr);
    ~TMDFabricacion() override;

    // Creation: Tag 0 with a sender and 1 without, the kernel's standard set-up, and
    // Parametros opened in its primary order without filter or range.
    Q_INVOKABLE void ModuloDatosCreate(QObject *Sender);

    // PARAFABR, the area's parameters.
    TKRMTable *Parametros = nullptr;
};

// The one instance, from the activation of a company to the next change or the end.
extern TMDFabricacion *MDFabricacion;
