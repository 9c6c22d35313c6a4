#pragma once
// TMDCompras: the purchasing data module. It holds the purchasing parameter record
// (PARACCOM, one row per company, created by the parameters form) as its dataset
// Parametros; its other tables are opened by the operations that need them. The main window
// creates it after TMDOfProveedor each time a company is activated.
#include "genew/datos/ModuloDatosBase.h"

class TKRMTable;

class TMDCompras : public TModuloDatosBase
{
    Q_OBJECT
public:
    explicit TMDCompras(QObject *Owner = nullptr);
    ~TMDCompras() override;

    // Creation: Tag 0 with a sender and 1 without, the kernel's standard set-up, and
    // Parametros opened in its primary order without filter or range.
    Q_INVOKABLE void ModuloDatosCreate(QObject *Sender);

    // PARACCOM, the area's parameters.
    TKRMTable *Parametros = nullptr;
};

// The one instance, from the activation of a company to the next change or the end.
extern TMDCompras *MDCompras;
