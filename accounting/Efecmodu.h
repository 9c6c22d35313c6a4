#pragma once
// TMDEfectos: the data module of bills (collection and payment effects). It holds the
// effects parameters (PARAEFEC, one row per company) as its dataset Parametros, read at each
// call. The main window creates it after TMDCompras each time a company is activated.
#include "genew/datos/ModuloDatosBase.h"

#include <QString>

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

    // True when the reference (year, number and order joined by "/" or ";", the year starting
    // "20") names a bill whose number lies in the grouping range of the kind ("COBRO" or
    // "PAGO", any case) of the parameters; false for any other kind or reference.
    bool EsEfectoAgrupacion(const QString &Tipo, const QString &Referencia);

    // True when a receivable in that situation has been posted: any situation but
    // "Pendiente Aceptar", "Remesable" and "No Remesable" (EfecmoduSituaciones.cpp).
    bool EsEfectoCobroContabilizado(const QString &Situacion) const;

    // PARAEFEC, the area's parameters.
    TKRMTable *Parametros = nullptr;
};

// The one instance, from the activation of a company to the next change or the end.
extern TMDEfectos *MDEfectos;
