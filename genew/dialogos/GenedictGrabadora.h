#pragma once
// The dictation's recording device over the platform's media player (see GenedictGrabadora.cpp).
#include "genew/dialogos/Genedict.h"

#include <memory>

std::unique_ptr<TGrabadoraDictado> CrearGrabadoraReproductor();
