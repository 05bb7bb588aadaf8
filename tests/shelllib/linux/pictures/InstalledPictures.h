#pragma once
// Taking the status pictures away from an installation, as removing the
// program's package does: the files go, the theme's folders stay.
#include <filesystem>

namespace fennquill::test {

void RemovePictures(const std::filesystem::path& prefix);

}  // namespace fennquill::test
