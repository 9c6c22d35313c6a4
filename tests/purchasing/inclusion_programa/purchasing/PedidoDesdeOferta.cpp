// An order entry that reaches the program's offer form directly.

#include "supplier_offers/OPROOFER.h"
