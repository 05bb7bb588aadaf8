#pragma once
// How the lines that a writer adds to a text file end while the file has no
// line end of its own to follow (a new file, or one line without an end):
// CR LF as desktop.ini and the Windows profile functions have it, or LF as
// the programs of the Linux desktop write their files.

namespace platform {

enum class LineEnd { CrLf, Lf };

}  // namespace platform
