#pragma once
// TMDPresencia: the attendance data module. It holds the attendance parameters (PARAPRES,
// one row per company) as its dataset Parametros, opened at creation, and the public state
// that the attendance operations share: whether the time-clock port is configured, the
// window of the last transfer run and whether the statistical calculation is prepared. The
// main window creates it after TMDFabricacion, followed by TMDPresenciaExt, each time a
// company is activated.
#include "genew/datos/ModuloDatosBase.h"
#include "platform/rtl/DateTime.h"

class TKRMTable;

class TMDPresencia : public TModuloDatosBase
{
    Q_OBJECT
public:
    explicit TMDPresencia(QObject *Owner = nullptr);
    ~TMDPresencia() override;

    // Creation: Tag, the kernel's standard set-up, Parametros opened, CalculoInicializado
    // false. The terminal port is not opened here.
    Q_INVOKABLE void ModuloDatosCreate(QObject *Sender);
    // Destruction: the terminal port is no longer configured.
    void MDPresenciaDestroy(QObject *Sender);

    TKRMTable *Parametros = nullptr; // PARAPRES

    bool ControlComunicacionesConfigurado = false;
    TDateTime FechaInicio = 0; // first day of the current transfer window
    TDateTime FechaFinal = 0;  // last day of the current transfer window
    bool CalculoInicializado = false;
};

extern TMDPresencia *MDPresencia;
