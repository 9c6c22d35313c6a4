#pragma once
// The TicketBAI module, under the name its callers include.
#include "fiscal/TBAIMODU.h"
