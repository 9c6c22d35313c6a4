// A component tree that asks the production data module for a route directly.

#include "production/Prodmodu.h"
