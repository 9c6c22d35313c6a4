#pragma once
// TfFACTMONE: "Maestro de Monedas", the currencies of MONEDA on the master-record template in
// its grid layout. A new currency takes the highest code plus 1 and rounding "SI"; a typed code
// is looked up and the line restarted with it; "Redondeo" accepts only "SI" or "NO" and refuses
// anything else without a message; "Decimales" offers 0 to 5 and takes any number.
#include "genew/dialogos/FormularioMaestro.h"

class TfFACTMONE : public TFormularioMaestro
{
    Q_OBJECT
public:
    explicit TfFACTMONE(QObject *Owner = nullptr);

protected:
    void ValoresIniciales() override;
};
