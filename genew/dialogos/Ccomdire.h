#pragma once
// TfCCOMDIRE: "Maestro de Direcciones de Recepción", the places purchased goods are delivered
// to (DIRRECEP), on the master-record template in its record layout with a fixed height. The
// code is typed (a text of 10): one that exists is warned about on leaving it and refused on
// saving; a code typed as a whole number must lie between 1 and 999999999, any other text is
// accepted. The code edit is read-only outside inserting.
#include "genew/dialogos/FormularioMaestro.h"

class TDBEdit;

class TfCCOMDIRE : public TFormularioMaestro
{
    Q_OBJECT
public:
    explicit TfCCOMDIRE(QObject *Owner = nullptr);

    TDBEdit *EditCodigo = nullptr, *EditNombre = nullptr;

protected:
    bool ClaveEnRango(const QString &Texto) override;
};
