// The shared test helpers' own promises: what a recording program wrote is
// read back, and waiting for a record that never comes ends in a failure.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>

#include "TempFolder.h"

namespace fq::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

TEST(RecordedArguments, AreTheTextsEndedByANul) {
    const TempFolder folder;
    const char bytes[] = "first\0with a blank\0\0a line\nbreak\0";
    const std::string record = folder.WriteFile("record", std::string(bytes, sizeof bytes - 1));
    EXPECT_THAT(RecordedArguments(record), ElementsAre("first", "with a blank", "", "a line\nbreak"));
}

TEST(RecordedArguments, ARecordThatNeverComesFailsNamingIt) {
    const TempFolder folder;
    const std::string record = folder / "never written";
    try {
        RecordedArguments(record, std::chrono::milliseconds(0));
        FAIL() << "a record that was never written was read";
    } catch (const std::runtime_error& error) {
        EXPECT_THAT(error.what(), HasSubstr(record));
    }
}

}  // namespace
}  // namespace fq::test
