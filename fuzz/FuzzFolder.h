#pragma once
// A folder of the fuzz target's own for the files an input needs, made once
// under the temporary folder (TMPDIR) and removed when the run ends.
#include <string>

namespace fq::fuzz {

// The folder's path, without a trailing separator.
const std::string& FuzzFolder();

// Replaces the file at path with bytes.
void WriteWholeFile(const std::string& path, const std::string& bytes);

// The bytes of the file at path; raises std::runtime_error when it cannot be read.
std::string ReadWholeFile(const std::string& path);

}  // namespace fq::fuzz
