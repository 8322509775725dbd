#pragma once
#include <string>

// The score server's side of a result moment: follows the event log as the server will read the
// run (kills of an adventure battle, the furthest endless wave, the coins paid, a level won, all
// since the run's scene began) and, once the result's dialog has named its payment, hands the kept
// run with that claim to ServicePlug::SubmitRun. An endless run revived is kept at each fall and
// sent at each, its coins counted from the fall before, as the server counts them.
namespace RunResultReport {
// The step the running run's scene began at (0 before any).
long RunStart();
// A result was kept as `keptFile` ("" when nothing was recorded): it goes to the server when the
// dialog that follows names its coins, if a server is named.
void Kept(const std::string& keptFile);
}  // namespace RunResultReport
