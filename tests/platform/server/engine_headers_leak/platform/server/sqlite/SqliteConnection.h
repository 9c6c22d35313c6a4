#pragma once
// The embedded engine, where its header belongs.
#include <sqlite3.h>
