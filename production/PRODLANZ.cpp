// TfPRODLANZ: the hidden launch form, its creation and destruction.
#include "production/PRODLANZ.h"

#include "genew/nucleo/Geneinic.h"

TfPRODLANZ *fPRODLANZ = nullptr;

TfPRODLANZ::TfPRODLANZ(QObject *Owner) : TForm(Owner)
{
    setObjectName(QStringLiteral("fPRODLANZ"));
    SetCaption(QStringLiteral("fPRODLANZ"));
    OnCreate = [this](QObject *s) { FormCreate(s); };
    Create();
}

TfPRODLANZ::~TfPRODLANZ()
{
    if (fPRODLANZ == this) fPRODLANZ = nullptr;
}

void TfPRODLANZ::FormCreate(QObject *)
{
    if (fGENEINIC) fGENEINIC->AbrirTablasForm(this);
    LanzamientoOrdenSinMensajeProgreso = false;
}
