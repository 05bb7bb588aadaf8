#pragma once
// `FQ --unmark-all`: takes the marker away from every folder of the user's
// plan and ends, without a window (run it before removing the program).
#include <ostream>

namespace fq {

inline constexpr char kUnmarkAllSwitch[] = "--unmark-all";

// Says on out how many folders carry no marker now, and on errors what kept
// the plan from being read and each folder still marked. The exit code: 0
// when every folder is unmarked, 1 when some are still marked, 2 when the
// plan could not be read (nothing is unmarked then).
int RunUnmarkAll(std::ostream& out, std::ostream& errors);

}  // namespace fq
