#pragma once
// TMDPrimas: the data module of the incentive bonuses. It holds the bonus parameters
// (PARAPRIM, one row) as its dataset Parametros, open while the module lives, and the
// operators' bonus records (BONO, not opened here), and answers an operator's latest moving
// activity. The main window creates it after TMDAlmacen each time a company is activated.
#include "genew/datos/ModuloDatosBase.h"
#include "platform/rtl/DateTime.h"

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

    // The moving activity of the operator's latest bonus record (by date, then time) with a
    // non-zero activity in the year that ends on Fecha, both ends included (29 February going
    // back to 28 February); 0 without one, for operator 0 (nothing is read) or when the
    // statement fails (reported).
    double ActividadMovilOperario(int CodigoOperario, TDateTime Fecha);

    // PARAPRIM, the area's parameters.
    TKRMTable *Parametros = nullptr;
    // BONO, the operators' bonus records.
    TKRMTable *Bono = nullptr;
};

// The one instance, from the activation of a company to the next change or the end.
extern TMDPrimas *MDPrimas;
