#pragma once
// The expedition dialog of a delivery note sent as a user would: opened on the note with the
// carrier module given as MDServiciosWeb, and "&Enviar" clicked. The caller deletes the dialog
// and puts MDServiciosWeb back.
#include "sales/FACTEXPT.h"
#include "web_services/SWEBMODU.h"

#include "platform/ui/SpeedButton.h"

#include <QCoreApplication>

#include <memory>

namespace prueba {

inline std::unique_ptr<TfFACTEXPT> EnviarDesdeElDialogo(TMDServiciosWeb *Modulo, int NumeroAlbaran)
{
    MDServiciosWeb = Modulo;
    auto forma = std::make_unique<TfFACTEXPT>(QCoreApplication::instance());
    forma->NumeroAlbaran = NumeroAlbaran;
    forma->InizializaDatos();
    forma->pbEnviarClick(nullptr);
    return forma;
}

} // namespace prueba
