/*
 * Builds a program folder laid out like an installation. It makes root/bin, then writes one small
 * SVG for each status index at the path StatusPictureFile derives from that folder, and each SVG
 * shows its own index as text. InstalledProgramFolder builds such a folder once under the test
 * root and gives that same folder to every caller.
 */
#include "PictureInstallation.h"

#include <fstream>
#include <stdexcept>

#include "StatusIconIndex.h"
#include "StatusPictures.h"
#include "TestEnvironment.h"
#include "utf8path.h"
#include "folders.h"

namespace fennquill::test {

std::string ProgramFolderWithPictures(const std::filesystem::path& root) {
    std::filesystem::create_directories(root / "bin");
    const std::string program = platform::Utf8FromPath((root / "bin").make_preferred()) + platform::kPathSeparator;
    for (int index = 0; index < kStatusIconCount; ++index) {
        const std::filesystem::path picture = platform::PathFromUtf8(StatusPictureFile(program, index));
        std::filesystem::create_directories(picture.parent_path());
        std::ofstream(picture, std::ios::binary)
            << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" height=\"16\"><text y=\"12\">" << index
            << "</text></svg>\n";
        // An unwritable picture stops the setup here, instead of surfacing later as a marker that
        // finds no picture.
        if (!std::filesystem::is_regular_file(picture)) throw std::runtime_error("cannot write a status picture");
    }
    return program;
}

const std::string& InstalledProgramFolder() {
    // A function-local static, so the pictures are written on the first call only.
    static const std::string program = ProgramFolderWithPictures(fq::test::TestRoot() / "installation");
    return program;
}

}  // namespace fennquill::test
