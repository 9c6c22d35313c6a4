#pragma once
// Edit masks in the platform's notation ("!99/99/0000;1;_": the mask, whether literals are
// saved, the blank character) turned into Qt input masks.
#include <QString>

// The Qt input mask for an edit mask; empty for an empty mask.
QString MascaraEntradaQt(const QString &EditMask);
// Whether the mask keeps its literal characters in the value (its second part is not "0").
bool MascaraGuardaLiterales(const QString &EditMask);
// The typed characters of a masked text as shown (literals and blanks left out), for masks
// that do not save their literals.
QString TextoSinLiterales(const QString &EditMask, const QString &TextoVisible);
