#pragma once
// TfODETLDEL: "Listado de Documento de Mensaje EDI de Pedido de Cliente".
#include <QString>

// The message range a form that opens the listing gives it; read once and cleared when the
// listing is created.
struct TPresetListadoMensajeEDI
{
    QString DesdeMensaje, HastaMensaje;
};
extern TPresetListadoMensajeEDI PresetListadoMensajeEDI;
