// A plan saved under one regional format and loaded under another keeps
// every date that reads only one way.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "DateTime.h"
#include "TempFolder.h"
#include "TestEnvironment.h"
#include "uProject.h"

namespace fq {
namespace {

using platform::CivilDateTime;

// Names of the regional formats used to save and then to load the plan.
struct LocalePair {
    const char* writer;
    const char* reader;
    friend void PrintTo(const LocalePair& pair, std::ostream* out) { *out << pair.writer << " to " << pair.reader; }
};

class PlanAcrossLocales : public testing::TestWithParam<LocalePair> {
protected:
    // Each test switches formats, so the test formats are restored afterwards and later tests do
    // not run under a leftover locale.
    void TearDown() override { test::UseTestRegionalFormats(); }

    static void UseLocale(const char* name) {
        // Fails with a hint when the system lacks the named locale, instead of quietly testing
        // under the current one.
        ASSERT_TRUE(test::UseRegionalFormats(name)) << name << " is missing; the README's test command generates it";
    }

    // Temporary folder that holds the saved plan for this test only.
    test::TempFolder folder;
};

// Days after the twelfth, mornings and evenings, noon, the hour after
// midnight and midnight itself (written as a date alone).
TEST_P(PlanAcrossLocales, KeepsTheDatesThatReadOnlyOneWay) {
    // Midnight exactly, which the comment above says is written as a date alone.
    const CivilDateTime projectStart{2026, 3, 14, 0, 0, 0, 0};
    // Every day is past the twelfth (14, 15, 31, 13), so day and month cannot swap. The times
    // cover morning, evening, noon, 00:30 and 23:59:59, and the years reach from 1850 to 9999.
    const struct {
        CivilDateTime start, end;
    } tasks[] = {
        {{2026, 3, 14, 9, 30, 5, 0}, {2026, 3, 15, 21, 30, 5, 0}},
        {{2026, 1, 31, 12, 0, 0, 0}, {2026, 12, 13, 0, 30, 0, 0}},
        {{1850, 7, 20, 23, 59, 59, 0}, {9999, 12, 31, 0, 0, 0, 0}},
    };

    // Builds one project with three tasks, each parented to the project id.
    TSFProjectManager written;
    written.FileName = folder / "Fennquill.xml";
    TSFProject& project = written.Projects.Add();
    project.Initialize();
    project.StartDate = EncodeDateTime(projectStart);
    for (const auto& dates : tasks) {
        TSFTask& task = project.Tasks.Add();
        task.Initialize();
        task.ParentID = project.ID;
        task.StartDate = EncodeDateTime(dates.start);
        task.EndDate = EncodeDateTime(dates.end);
    }
    // Saves under the writer's format and loads under the reader's, so any date written in a
    // locale-dependent form would shift or be lost.
    UseLocale(GetParam().writer);
    written.Save();

    UseLocale(GetParam().reader);
    TSFProjectManager loaded;
    loaded.FileName = written.FileName;
    loaded.Load();

    ASSERT_EQ(loaded.Projects.Count(), 1);
    const TSFProject& read = loaded.Projects.Items(0);
    // On failure the saved XML is printed, to show how the date was written.
    EXPECT_EQ(read.StartDate, EncodeDateTime(projectStart)) << folder.ReadFile("Fennquill.xml");
    ASSERT_EQ(read.Tasks.Count(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(read.Tasks.Items(i).StartDate, EncodeDateTime(tasks[i].start)) << "task " << i;
        EXPECT_EQ(read.Tasks.Items(i).EndDate, EncodeDateTime(tasks[i].end)) << "task " << i;
    }
}

// Names each instance as writer_to_reader, for example en_US_to_en_GB.
INSTANTIATE_TEST_SUITE_P(Locales, PlanAcrossLocales,
                         testing::Values(LocalePair{"en_US", "en_GB"}, LocalePair{"en_GB", "en_US"}, LocalePair{"en_US", "de_DE"},
                                         LocalePair{"de_DE", "en_US"}, LocalePair{"en_GB", "de_DE"}, LocalePair{"de_DE", "en_GB"}),
                         [](const testing::TestParamInfo<LocalePair>& pair) {
                             return std::string(pair.param.writer) + "_to_" + pair.param.reader;
                         });

// A date in ISO 8601 form is read whatever the user's format; one that
// carries a zone or reads two ways is not, and the task falls back to Now
// and Now plus a day.
TEST(PlanDates, IsoDatesReadAndTheRestFallsBackAsBefore) {
    // Task 0's start has milliseconds and its end has a space and no seconds. Task 1's start
    // carries a zone, and task 2's end reads two ways.
    test::TempFolder folder;
    folder.WriteFile("Fennquill.xml",
                     "<Projects><Project StartDate=\"2026-03-14\"><Tasks>"
                     "<Task StartDate=\"2026-03-14T09:30:05.250\" EndDate=\"2026-03-15 17:00\"/>"
                     "<Task StartDate=\"2026-03-14T09:30:05Z\" EndDate=\"2026-03-15\"/>"
                     "<Task StartDate=\"2026-03-14\" EndDate=\"04.03.2026 09:30:05\"/>"
                     "</Tasks></Project></Projects>");
    TSFProjectManager loaded;
    loaded.FileName = folder / "Fennquill.xml";
    // Captured before loading, so any start that falls back to Now must be at or after this value.
    const double before = Now();
    loaded.Load();

    const TSFProject& project = loaded.Projects.Items(0);
    EXPECT_EQ(project.StartDate, EncodeDateTime({2026, 3, 14, 0, 0, 0, 0}));
    // The .250 fraction is not kept; the start loads as 09:30:05 with zero milliseconds.
    EXPECT_EQ(project.Tasks.Items(0).StartDate, EncodeDateTime({2026, 3, 14, 9, 30, 5, 0}));
    EXPECT_EQ(project.Tasks.Items(0).EndDate, EncodeDateTime({2026, 3, 15, 17, 0, 0, 0}));
    // Tasks 1 and 2 must both start at or after loading began and end one day later, within one
    // second.
    for (int i : {1, 2}) {
        EXPECT_GE(project.Tasks.Items(i).StartDate, before) << "task " << i;
        EXPECT_NEAR(project.Tasks.Items(i).EndDate - project.Tasks.Items(i).StartDate, 1.0, 1.0 / 86400) << "task " << i;
    }
}

}  // namespace
}  // namespace fq
