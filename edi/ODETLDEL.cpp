// TfODETLDEL: the listing's presets.
#include "edi/ODETLDEL.h"

TPresetListadoMensajeEDI PresetListadoMensajeEDI;
