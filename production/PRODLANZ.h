#pragma once
// TfPRODLANZ: the hidden form (caption "fPRODLANZ", never shown) that launches manufacturing
// orders from routes. The main window creates the global instance fPRODLANZ right after the
// area data modules each time it creates them; an unattended caller may create its own
// instance for one launch, with LanzamientoOrdenSinMensajeProgreso set, and free it.
#include "platform/ui/Form.h"

class TfPRODLANZ : public TForm
{
    Q_OBJECT
public:
    explicit TfPRODLANZ(QObject *Owner = nullptr);
    ~TfPRODLANZ() override;

    // Creation: the form's tables opened by the kernel; the progress window allowed.
    Q_INVOKABLE void FormCreate(QObject *Sender);

    // No progress window of the launch's own: set by unattended callers, false after creation.
    bool LanzamientoOrdenSinMensajeProgreso = false;
};

extern TfPRODLANZ *fPRODLANZ;
