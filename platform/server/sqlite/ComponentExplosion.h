#pragma once
// fnPralix_ExplosionComponentes(article, route): the whole structure of an article as the
// bill of materials COMPONEN gives it, one row per component in depth-first order (each
// level by NumeroSecuencia): CodigoArticulo (the component), CodigoRuta (its
// CodigoRutaComponente, as stored), Cantidad (per unit of the article: the quantities of the
// levels above multiplied in) and Tipo. A component of type "Conjunto" is listed and then
// broken down by its own route; other types are not broken down. An empty route stands for
// the article's lowest route in COMPONEN (the one with the empty code when it has one). A
// structure deeper than 100 levels (a sub-assembly that holds itself, for one) raises SQL
// Server's error 530 instead of looping. No COMPONEN table answers no rows.
#include "platform/server/ServerObjects.h"

namespace server::warehouse {

// Levels a structure may have before the explosion gives up.
constexpr int kMaxExplosionLevels = 100;

TableFunction explosionFunction();

} // namespace server::warehouse
