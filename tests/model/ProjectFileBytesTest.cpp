// Save writes the bytes a pugixml document of the plan serialises to (two
// blanks of indent, no declaration, CR LF line ends): the form every saved
// plan has always had. Compared byte for byte over values holding every
// byte, cut at a NUL, and over plans of many shapes.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <random>
#include <sstream>
#include <string>

#include "DateTime.h"
#include "PlanBuilder.h"
#include "TempFolder.h"
#include "uProject.h"

namespace fq {
namespace {

using namespace std::string_literals;

// The plan as a pugixml document, serialised with the project file's options.
void Put(pugi::xml_node element, const char* name, const std::string& value) {
    // The value is given with its length from the string rather than as a NUL-terminated pointer
    // alone.
    element.append_attribute(name).set_value(value.c_str(), value.size());
}

// A Files element is written even for an empty list, with one File child per entry carrying the
// name in FileName.
void PutFiles(pugi::xml_node parent, const std::vector<SharedText>& files) {
    pugi::xml_node element = parent.append_child("Files");
    for (const SharedText& file : files) Put(element.append_child("File"), "FileName", file);
}

// Builds the expected document independently of the save code, in the attribute order the file
// uses. EndDate comes from ProjectEndDate(), and AssignedTo is always "-1". Recurrence is written
// only when non-empty, and RecurrenceCatchUp only as 1 when there is a recurrence and the flag is
// set.
std::string SerialisedByPugixml(const TSFProjectManager& plan) {
    pugi::xml_document document;
    pugi::xml_node projects = document.append_child("Projects");
    for (int p = 0; p < plan.Projects.Count(); ++p) {
        const TSFProject& project = plan.Projects.Items(p);
        pugi::xml_node element = projects.append_child("Project");
        Put(element, "ID", project.ID);
        Put(element, "ProjectName", project.ProjectName);
        element.append_attribute("Priority").set_value(project.Priority);
        Put(element, "StartDate", DateTimeToText(project.StartDate));
        Put(element, "EndDate", DateTimeToText(project.ProjectEndDate()));
        Put(element, "Description", project.Description);
        pugi::xml_node tasks = element.append_child("Tasks");
        for (int t = 0; t < project.Tasks.Count(); ++t) {
            const TSFTask& task = project.Tasks.Items(t);
            pugi::xml_node taskElement = tasks.append_child("Task");
            Put(taskElement, "ID", task.ID);
            Put(taskElement, "TaskName", task.TaskName);
            Put(taskElement, "ProjectID", task.ProjectID);
            taskElement.append_attribute("Priority").set_value(task.Priority);
            taskElement.append_attribute("Progress").set_value(task.Progress);
            Put(taskElement, "StartDate", DateTimeToText(task.StartDate));
            Put(taskElement, "EndDate", DateTimeToText(task.EndDate));
            Put(taskElement, "Description", task.Description);
            Put(taskElement, "AssignedTo", "-1");
            Put(taskElement, "ParentID", task.ParentID);
            if (!task.Recurrence.empty()) Put(taskElement, "Recurrence", task.Recurrence);
            if (!task.Recurrence.empty() && task.RecurrenceCatchUp)
                taskElement.append_attribute("RecurrenceCatchUp").set_value(1);
            pugi::xml_node folders = taskElement.append_child("Folders");
            for (int f = 0; f < task.Folders.Count(); ++f) {
                const TSFFolder& folder = task.Folders.Items(f);
                pugi::xml_node folderElement = folders.append_child("Folder");
                Put(folderElement, "ID", folder.ID);
                Put(folderElement, "Name", folder.Name);
                Put(folderElement, "Path", folder.Path);
                Put(folderElement, "TaskID", folder.TaskID);
                Put(folderElement, "ParentID", folder.ParentID);
                PutFiles(folderElement, folder.Files);
            }
            PutFiles(taskElement, task.Files);
        }
    }
    std::ostringstream text;
    // pugixml writes LF line ends, and the loop below turns each of them into CR LF. For example,
    // "<Projects>\n" becomes "<Projects>\r\n".
    document.save(text, "  ", pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
    std::string withCrLf;
    for (const char c : text.str()) withCrLf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return withCrLf;
}

class ProjectFileBytes : public testing::Test {
protected:
    void SetUp() override { plan.FileName = folder / "Fennquill.xml"; }

    // The sizes are asserted first, so a length mismatch stops the check with a short message
    // before the full byte comparison.
    void ExpectSavedAsPugixmlWrites() {
        plan.Save();
        const std::string saved = folder.ReadFile("Fennquill.xml");
        const std::string expected = SerialisedByPugixml(plan);
        ASSERT_EQ(saved.size(), expected.size());
        EXPECT_EQ(saved, expected);
    }

    test::TempFolder folder;
    TSFProjectManager plan;
};

// Bytes 1 to 255 go into a value. NUL is tested separately: inside Description as the 12 bytes
// "before\0after", and as a file name of one NUL, next to an empty file name.
TEST_F(ProjectFileBytes, EveryByteOfAValue) {
    std::string everyByte;
    for (int byte = 1; byte < 256; ++byte) everyByte += static_cast<char>(byte);
    TSFProject& project = test::AddProject(plan.Projects, everyByte, everyByte);
    project.Description = std::string("before\0after", 12);
    TSFTask& task = test::AddTask(project, "T", everyByte, "");
    task.Description = everyByte + everyByte;
    task.Recurrence = everyByte;
    task.Files = {everyByte, "", std::string(1, '\0')};
    TSFFolder& attached = task.Folders.Add();
    attached.Path = everyByte;
    // Each character here needs escaping in XML.
    attached.Files = {"a&b<c>d\"e'f"};
    ExpectSavedAsPugixmlWrites();
}

// The same plan is compared at three stages: empty, then with a project without tasks, then with a
// task that has no folders or files.
TEST_F(ProjectFileBytes, EmptyPlansProjectsAndTasks) {
    ExpectSavedAsPugixmlWrites();
    test::AddProject(plan.Projects, "P", "no tasks");
    ExpectSavedAsPugixmlWrites();
    test::AddTask(plan.Projects.Items(0), "T", "no folders, no files", "P");
    ExpectSavedAsPugixmlWrites();
}

// Random shapes and texts drawn from a small alphabet of what needs care.
TEST_F(ProjectFileBytes, RandomPlans) {
    // The fixed seed draws the same plans on every run, and below(n) gives a value from 0 to n -
    // 1.
    std::mt19937 random(7);
    auto below = [&](std::size_t count) { return static_cast<unsigned>(random() % count); };
    // The s suffix keeps the final NUL in the string, which a plain literal would drop.
    const std::string alphabet = "a Z&<>\"'\t\r\n\x01\x1f\x7f\xc3\xa9\xff\0"s;
    auto text = [&] {
        std::string value;
        for (unsigned length = below(12); length > 0; --length) value += alphabet[below(alphabet.size())];
        return value;
    };
    for (int round = 0; round < 20; ++round) {
        // Each round rebuilds the plan from nothing and saves it over the last round's file.
        plan.Projects.Clear();
        for (unsigned p = below(4); p > 0; --p) {
            TSFProject& project = test::AddProject(plan.Projects, text(), text());
            // Priority falls in -1..5 and Progress in -1000..98999. StartDate ranges from
            // -10000.00 to 29999.99 in hundredths, since 3999999 / 100 - 10000 = 29999.99.
            project.Priority = static_cast<int>(below(7)) - 1;
            project.Description = text();
            for (unsigned t = below(4); t > 0; --t) {
                TSFTask& task = test::AddTask(project, text(), text(), text());
                task.Progress = static_cast<int>(below(100000)) - 1000;
                task.StartDate = static_cast<double>(below(4000000)) / 100.0 - 10000.0;
                task.Description = text();
                for (unsigned f = below(3); f > 0; --f) {
                    TSFFolder& attached = task.Folders.Add();
                    attached.Name = text();
                    attached.Path = text();
                    for (unsigned n = below(3); n > 0; --n) attached.Files.push_back(text());
                }
                for (unsigned n = below(3); n > 0; --n) task.Files.push_back(text());
                task.Recurrence = text();
                task.RecurrenceCatchUp = below(2) == 1;
            }
        }
        // A failure names its round, so it can be found again under the same seed.
        SCOPED_TRACE("round " + std::to_string(round));
        ExpectSavedAsPugixmlWrites();
    }
}

}  // namespace
}  // namespace fq
