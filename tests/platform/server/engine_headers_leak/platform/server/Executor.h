#pragma once
// The layer above the engines, reaching PostgreSQL directly.
#include <libpq-fe.h>
