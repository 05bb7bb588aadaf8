#pragma once
// The calendar server a test talks to, whichever one the test run asked for
// (CalendarServerChoice.h): where it answers, the account of the test on
// it, the path of that account's calendar home and what it logged. The
// tests name a task list as a path in the home, since every server lays
// out its paths its own way.
#include <string>

namespace fq::test {

class CalendarServer {
public:
    virtual ~CalendarServer() = default;

    // The server's name in messages: "radicale", "xandikos", or that of an
    // external server.
    virtual std::string Name() const = 0;
    // "http://127.0.0.1:<port>": scheme, host and port, no path.
    virtual std::string BaseUrl() const = 0;
    virtual std::string User() const = 0;
    virtual std::string Password() const = 0;
    // The absolute path of the user's calendar home, with a slash at both
    // ends: "/tester/" on radicale.
    virtual std::string HomePath() const = 0;
    // What the server logged so far, for a failure's message; a note saying
    // where to look for a server the test did not start.
    virtual std::string Log() const = 0;

protected:
    CalendarServer() = default;
    CalendarServer(const CalendarServer&) = default;
    CalendarServer& operator=(const CalendarServer&) = default;
};

}  // namespace fq::test
