#pragma once
// Text searches as users expect them: letter case and accents do not count, so that
// "introduccion" finds "Introducción de Ofertas" and "PED" finds "Pedidos".
#include <QString>

// The text in lower case with the marks of its letters removed (á → a, Ñ → n, ü → u, ç → c).
QString TextoBusquedaNormalizado(const QString &Texto);

// True when Buscado occurs anywhere in Texto, both compared as TextoBusquedaNormalizado gives
// them; the empty text occurs in every text.
bool ContieneTextoBusqueda(const QString &Texto, const QString &Buscado);
