#pragma once
// TMDPedidos: the customer-orders data module. It holds the order parameters (PARAPEDI,
// one row per company) as its dataset Parametros; the order tables are opened by the
// operations that use them. The main window creates it after TMDFacturacion each time a
// company is activated.
#include "genew/datos/ModuloDatosBase.h"

class TKRMTable;

class TMDPedidos : public TModuloDatosBase
{
    Q_OBJECT
public:
    explicit TMDPedidos(QObject *Owner = nullptr);
    ~TMDPedidos() override;

    // Creation: Tag 0 with a sender and 1 without, the kernel's standard set-up, and
    // Parametros opened in its primary order without filter or range.
    Q_INVOKABLE void ModuloDatosCreate(QObject *Sender);

    // PARAPEDI, the area's parameters.
    TKRMTable *Parametros = nullptr;
};

// The one instance, from the activation of a company to the next change or the end.
extern TMDPedidos *MDPedidos;
