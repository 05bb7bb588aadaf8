// The store where a FIFO stands in the plan's place.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "StoreCopy.h"
#include "TempFolder.h"

namespace fq {
namespace {

using test::Copy;
using testing::HasSubstr;

// A FIFO at the plan's path must not hang the start; holding nothing that
// can be kept aside, it is not saved over either.
TEST(PlanStoreOnPosix, AFifoInPlaceOfThePlanNeitherHangsNorIsReplaced) {
    const test::TempFolder folder;
    const std::string fileName = folder / "Fennquill.xml";
    ASSERT_EQ(mkfifo(fileName.c_str(), 0600), 0);
    Copy copy(fileName);
    EXPECT_THROW(copy.store.Load(), ProjectFileError);
    EXPECT_THAT(copy.reports.front(), HasSubstr("it is a FIFO, not a regular file"));
    const SaveOutcome outcome = copy.store.Save();
    ASSERT_TRUE(outcome.failure);
    EXPECT_THAT(outcome.failure->cause, HasSubstr("could not be kept aside either"));
    EXPECT_TRUE(std::filesystem::is_fifo(fileName));
}

}  // namespace
}  // namespace fq
