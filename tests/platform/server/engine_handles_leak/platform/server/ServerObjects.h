#pragma once
// A layer header that hands a function the embedded engine's handle: refused.
#include <functional>

struct sqlite3;

std::function<int(sqlite3 *db)> callWithDatabase;
