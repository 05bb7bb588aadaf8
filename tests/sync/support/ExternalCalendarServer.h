#pragma once
// A calendar server that runs already, outside the test (scripts/interop-
// davical starts one), described by the environment:
//   FQ_TEST_CALENDAR_SERVER_URL       "http://127.0.0.1:<port>", no path
//   FQ_TEST_CALENDAR_SERVER_USER      the test account's user
//   FQ_TEST_CALENDAR_SERVER_PASSWORD  and password
//   FQ_TEST_CALENDAR_SERVER_HOME      the path of the user's calendar home
//   FQ_TEST_CALENDAR_SERVER_NAME      its name in messages ("external" unset)
// Each test expects a server of its own, as the servers a test starts are:
// the object deletes every calendar in the home as it is made, so the
// account must be one for the tests alone.
#include <string>

#include "CalendarServer.h"

namespace fq::test {

class ExternalCalendarServer : public CalendarServer {
public:
    // Raises std::runtime_error naming a variable that is not set, or a
    // calendar the server would not delete, with its answer.
    ExternalCalendarServer();

    std::string Name() const override { return name_; }
    std::string BaseUrl() const override { return url_; }
    std::string User() const override { return user_; }
    std::string Password() const override { return password_; }
    std::string HomePath() const override { return home_; }
    std::string Log() const override;

private:
    void EmptyHome() const;

    std::string name_;
    std::string url_;
    std::string user_;
    std::string password_;
    std::string home_;
};

}  // namespace fq::test
