#pragma once
// TMDFacturacion: the data module of sales invoicing. It holds the invoicing parameters
// (PARAFACT, one row) as its dataset Parametros; its other tables are opened by the
// operations that need them. The main window creates it, owned by the application, after
// TMDOdette each time a company is activated.
#include "genew/datos/ModuloDatosBase.h"

class TKRMTable;

class TMDFacturacion : public TModuloDatosBase
{
    Q_OBJECT
public:
    explicit TMDFacturacion(QObject *Owner = nullptr);
    ~TMDFacturacion() override;

    // Creation: Tag 0 with a sender and 1 without, the kernel's standard set-up, and
    // Parametros opened in its primary order without filter or range.
    Q_INVOKABLE void ModuloDatosCreate(QObject *Sender);

    // PARAFACT, the area's parameters.
    TKRMTable *Parametros = nullptr;

    // The DeCA document that holds an auxiliary document (the first LDECA row of that type and
    // number), -1 when none holds it.
    int GetDeCA(const QString &TipoDocumentoAux, int NumeroDocumentoAux) const;
};

// The one instance, from the activation of a company to the next change or the end.
extern TMDFacturacion *MDFacturacion;
