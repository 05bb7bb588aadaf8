#pragma once
// The calendar server a test run asks for through FQ_TEST_CALENDAR_SERVER:
// "radicale" (so when it is not set), "xandikos", each started by the test
// on 127.0.0.1, or "external", one that runs already
// (ExternalCalendarServer.h).
#include <memory>
#include <string>

#include "CalendarServer.h"

namespace fq::test {

// The name the run asks for: "radicale" when none.
std::string ChosenCalendarServer();

// The server asked for, started and answering, with a fresh account.
// Raises std::runtime_error saying why it is not, or naming a server it
// does not know.
std::unique_ptr<CalendarServer> StartChosenCalendarServer();

}  // namespace fq::test
