// The project file, whatever it holds: when it loads, the plan saves to a
// file that loads again without a date set to now, and saving that plan
// writes the very same bytes. Each input is read in one of the regional
// formats the tests use (chosen by its size), as dates are written in them.
#include <clocale>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "FuzzFolder.h"
#include "ProjectFileReading.h"
#include "uProject.h"

namespace {

using fq::fuzz::Require;

const char* const kLocales[] = {"C.UTF-8", "en_US.UTF-8", "de_DE.UTF-8", "en_GB.UTF-8"};
constexpr std::size_t kLocaleCount = sizeof kLocales / sizeof kLocales[0];

void UseLocaleFor(std::size_t inputSize) {
    static std::size_t current = kLocaleCount;
    const std::size_t wanted = inputSize % kLocaleCount;
    if (wanted == current) return;
    Require(std::setlocale(LC_ALL, kLocales[wanted]) != nullptr, std::string("the locale ") + kLocales[wanted] + " is installed");
    current = wanted;
}

// Exactly the input's bytes, so that a read past them is seen.
platform::FileBytes BytesOf(std::string_view text) {
    platform::FileBytes bytes;
    bytes.data = std::make_unique<char[]>(text.size());
    if (!text.empty()) std::memcpy(bytes.data.get(), text.data(), text.size());
    bytes.size = text.size();
    return bytes;
}

std::string SavedBytes(fq::TSFProjectCollection& projects) {
    fq::TSFProjectManager plan;
    plan.FileName = fq::fuzz::FuzzFolder() + "/Fennquill.xml";
    plan.Projects.Adopt(projects.TakeAll());
    plan.Save();
    return fq::fuzz::ReadWholeFile(plan.FileName);
}

std::string FirstDifference(const std::string& a, const std::string& b) {
    std::size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
    return "at byte " + std::to_string(at) + ": \"" + a.substr(at, 80) + "\" and then \"" + b.substr(at, 80) + "\"";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    UseLocaleFor(size);
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    fq::TSFProjectCollection loaded;
    fq::ProjectFileNotes notes;
    try {
        ReadProjectFile(BytesOf(input), fq::fuzz::FuzzFolder() + "/input.xml", loaded, notes);
    } catch (const fq::ProjectFileError&) {
        return 0;  // refused with an error: nothing more is promised
    }
    const std::string once = SavedBytes(loaded);

    fq::TSFProjectCollection again;
    fq::ProjectFileNotes notesAgain;
    try {
        ReadProjectFile(BytesOf(once), fq::fuzz::FuzzFolder() + "/Fennquill.xml", again, notesAgain);
    } catch (const fq::ProjectFileError& error) {
        Require(false, std::string("a saved plan loads again, but: ") + error.what());
    }
    Require(notesAgain.datesReset.empty(),
            "every date of a saved plan reads back, but: " + (notesAgain.datesReset.empty() ? "" : notesAgain.datesReset.front()));
    const std::string twice = SavedBytes(again);
    Require(once == twice, "a saved plan, loaded and saved again, gives the same bytes; they differ " +
                               FirstDifference(once, twice));
    return 0;
}
