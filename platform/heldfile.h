#pragma once
// A file kept open, so that what was read from it can be read again after
// its path has been given to a new file (saving replaces a file by renaming
// a new one over it), and so that one can tell whether the path still names
// it, unchanged.
#include <memory>
#include <string>

#include "fileio.h"

namespace platform {

class HeldFile {
public:
    // Holds nothing.
    HeldFile();
    // Opens the file at path, following a link, without blocking. Raises
    // FileError naming the file and the cause when it cannot be opened or is
    // not a regular file (a folder, a FIFO, a device).
    static HeldFile Open(const std::string& path);

    HeldFile(HeldFile&& other) noexcept;
    HeldFile& operator=(HeldFile&& other) noexcept;
    ~HeldFile();

    bool IsOpen() const { return state_ != nullptr; }
    const std::string& Path() const { return path_; }

    // The whole contents, as they were when the file was opened. Raises
    // FileError. Progress as for ReadFileBytes.
    FileBytes ReadAll(const ReadProgress& progress = {}) const;
    // True while ReadAll gives the contents the file had when it was opened
    // (a file written in place since no longer does).
    bool IsIntact() const;
    // True when path names this very file and it is unchanged.
    bool IsStillAt(const std::string& path) const;

private:
    // Where the system lets a file held open be replaced, the open file;
    // elsewhere its contents, read at once.
    struct State;
    std::unique_ptr<State> state_;
    std::string path_;
};

}  // namespace platform
