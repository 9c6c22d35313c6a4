// The outline utilities of the general data module.
#include "genew/modulo/Genemodu.h"

#include "platform/ui/Outline.h"

#include <algorithm>
#include <vector>

int TModuloDatos::MaxNivelOutline(TOutline *Outline)
{
    int nivel = 0;
    if (!Outline) return nivel;
    for (int i = 1; i <= Outline->ItemCount(); ++i) nivel = std::max(nivel, Outline->Items(i)->Level());
    return nivel;
}

void TModuloDatos::EliminaHojasOutline(TOutline *Outline)
{
    if (!Outline) return;
    // The leaves are told by what they are, not by a marker text: an inner item whose own text
    // happens to be that marker keeps its place and its children.
    std::vector<const TOutlineNode *> hojas;
    for (int i = 1; i <= Outline->ItemCount(); ++i)
        if (!Outline->Items(i)->HasItems()) hojas.push_back(Outline->Items(i));
    for (auto it = hojas.rbegin(); it != hojas.rend(); ++it) Outline->Delete((*it)->Index());
}
