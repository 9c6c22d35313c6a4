#pragma once
// Print control of the engine: the seam between numbering a history row and writing it.
#include <functional>

// Called with the Id a history row of CTRLIMPR is about to be written with, before the write:
// unattended runs and tests stand for another workstation printing at the same moment.
std::function<void(int Id)> &AntesDeRegistrarControlImpresion();
