/*
 * Reads FQ_TEST_CALENDAR_SERVER and starts the matching CalendarServer subclass, handing ownership
 * of it to the caller.
 */
#include "CalendarServerChoice.h"

#include <cstdlib>
#include <stdexcept>

#include "ExternalCalendarServer.h"
#include "RadicaleServer.h"
#include "XandikosServer.h"

namespace fq::test {

std::string ChosenCalendarServer() {
    const char* chosen = std::getenv("FQ_TEST_CALENDAR_SERVER");
    // An empty value counts as unset, so both give "radicale".
    return chosen == nullptr || *chosen == '\0' ? "radicale" : chosen;
}

std::unique_ptr<CalendarServer> StartChosenCalendarServer() {
    const std::string chosen = ChosenCalendarServer();
    if (chosen == "radicale") return std::make_unique<RadicaleServer>(RadicaleServer::Options{});
    if (chosen == "xandikos") return std::make_unique<XandikosServer>();
    if (chosen == "external") return std::make_unique<ExternalCalendarServer>();
    // Names are compared exactly, so any other spelling, such as "Radicale", ends up here.
    throw std::runtime_error("FQ_TEST_CALENDAR_SERVER names no server the tests know: \"" + chosen +
                             "\" (radicale, xandikos or external)");
}

}  // namespace fq::test
