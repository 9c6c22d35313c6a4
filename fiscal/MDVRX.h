#pragma once
// The VRX service module as the invoicing reaches it: ServicioVRX() and MDVRX.
#include "fiscal/VRXMODU.h"
