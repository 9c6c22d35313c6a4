#pragma once
// A unit of work the server chose as the victim of a deadlock between workstations: the server
// undid it so that the other one could go on, and the same unit run again from its start
// usually gets through. Callers that can run their unit again whole do so, a bounded number of
// times, before they tell the user anything; a key that another workstation took stays the
// caller's own question.
#include <QString>

namespace generuti {

// Times a unit of work chosen as a deadlock victim is run again before its failure is shown.
constexpr int kIntentosVictimaInterbloqueo = 5;

// The server's text says the unit of work was chosen as a deadlock victim.
bool EsVictimaInterbloqueo(const QString &Motivo);

} // namespace generuti
