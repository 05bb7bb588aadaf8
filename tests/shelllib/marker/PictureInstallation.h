#pragma once
// A program folder laid out as in an installation, with the 55 status
// pictures where the marker finds them from it (StatusPictures.h).
#include <filesystem>
#include <string>

namespace fennquill::test {

// Makes root/bin and the status pictures under root/share, each a small
// SVG, and returns root/bin with a separator at its end.
std::string ProgramFolderWithPictures(const std::filesystem::path& root);

// One such program folder for the whole test program, in its temporary root.
const std::string& InstalledProgramFolder();

}  // namespace fennquill::test
