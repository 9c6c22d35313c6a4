#pragma once
// The lock of a number taken as the greatest existing value plus one. Inside a unit of work the
// read of the greatest value takes the numbered table's update lock, which lasts until the unit
// ends: a second workstation numbering the same table waits for the first one's row to be
// committed (then it reads that row), instead of being handed the same number and waiting on
// the uncommitted row, where two workstations can end up waiting on each other. Outside a unit
// of work the read reserves nothing; the insert's key check settles a number taken meanwhile.
#include <QString>

namespace genemodu {

// " WITH(UPDLOCK, HOLDLOCK)" inside a unit of work, nothing outside one.
QString BloqueoNumeracion();

} // namespace genemodu
