#include <windows.h>

#include <algorithm>
#include <cwctype>
#include <string_view>
#include <random>

#include "fileio.h"
#include "openedfile_win.h"
#include "readrefusal.h"
#include "widetext_win.h"

namespace platform {
namespace {

// Windows does not replace a file another program has open, even one that
// lets others delete it: a second copy bringing in this one's save, a virus
// scanner or the search indexer hold the file for a moment, which is waited
// out (about a second in all); a longer hold fails the replacement.
bool ReplaceWaitingOutReaders(const std::wstring& replacement, const std::wstring& target) {
    constexpr int kAttempts = 8;
    DWORD pause = 10;
    for (int attempt = 1;; ++attempt) {
        if (MoveFileExW(replacement.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return true;
        const DWORD error = GetLastError();
        const bool held = error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION;
        if (!held || attempt == kAttempts) {
            SetLastError(error);
            return false;
        }
        Sleep(pause);
        pause *= 2;
    }
}

// What the replacement takes over from the file it replaces. READONLY is
// not among them: Windows does not replace a read-only file.
constexpr DWORD kKeptAttributes =
    FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

HANDLE Handle(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

// The path of the file a symbolic link names, as GetFinalPathNameByHandle
// gives it, without its "\\?\" prefix.
std::string LinkedFile(const std::wstring& link) {
    const HANDLE file = CreateFileW(link.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return {};
    std::wstring resolved(MAX_PATH, L'\0');
    DWORD length = GetFinalPathNameByHandleW(file, resolved.data(), static_cast<DWORD>(resolved.size()), VOLUME_NAME_DOS);
    if (length >= resolved.size()) {
        resolved.resize(length);
        length = GetFinalPathNameByHandleW(file, resolved.data(), static_cast<DWORD>(resolved.size()), VOLUME_NAME_DOS);
    }
    CloseHandle(file);
    if (length == 0 || length >= resolved.size()) return {};
    resolved.resize(length);
    if (resolved.starts_with(L"\\\\?\\UNC\\")) resolved = L"\\\\" + resolved.substr(8);
    else if (resolved.starts_with(L"\\\\?\\")) resolved = resolved.substr(4);
    return win::Utf8FromWide(resolved);
}

std::string ResolvedTarget(const std::string& path) {
    const std::wstring wide = win::WideFromUtf8(path);
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) return path;
    const std::string linked = LinkedFile(wide);
    return linked.empty() ? path : linked;
}

// A writer's temporary file: "~" + name + "." + kSuffixLength hex digits + ".tmp".
constexpr std::size_t kSuffixLength = 8;

std::wstring TemporaryName(const std::wstring& name, const std::wstring& suffix) { return L"~" + name + L"." + suffix + L".tmp"; }

bool IsTemporaryOf(std::wstring_view entry, const std::wstring& name) {
    const std::wstring prefix = L"~" + name + L".";
    if (entry.size() != prefix.size() + kSuffixLength + 4 || !entry.starts_with(prefix) || !entry.ends_with(L".tmp"))
        return false;
    const std::wstring_view suffix = entry.substr(prefix.size(), kSuffixLength);
    return std::all_of(suffix.begin(), suffix.end(), [](wchar_t c) { return std::iswxdigit(c) != 0; });
}

// The folder (with its trailing separator, or empty) and the name of a target.
std::pair<std::wstring, std::wstring> SplitTarget(const std::wstring& target) {
    const std::size_t separator = target.find_last_of(L"\\/");
    if (separator == std::wstring::npos) return {std::wstring(), target};
    return {target.substr(0, separator + 1), target.substr(separator + 1)};
}

std::wstring RandomSuffix() {
    static thread_local std::mt19937 generator{std::random_device{}()};
    std::wstring digits(kSuffixLength, L'0');
    for (wchar_t& digit : digits) digit = L"0123456789abcdef"[generator() & 0xF];
    return digits;
}

// Closes the handle it holds when it goes.
class OpenFile {
public:
    explicit OpenFile(HANDLE handle) : handle_(handle) {}
    ~OpenFile() { CloseHandle(handle_); }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    HANDLE Handle() const { return handle_; }

private:
    HANDLE handle_;
};

HANDLE OpenForReading(const std::string& path, Links links) {
    // Others may go on writing, or replace the file, while it is read. A
    // folder opens too (FILE_FLAG_BACKUP_SEMANTICS), to be refused by name.
    const DWORD flags = FILE_FLAG_SEQUENTIAL_SCAN | FILE_FLAG_BACKUP_SEMANTICS |
                        (links == Links::NotFollowed ? FILE_FLAG_OPEN_REPARSE_POINT : 0);
    const HANDLE file = CreateFileW(win::WideFromUtf8(path).c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, flags,
                                    nullptr);
    if (file == INVALID_HANDLE_VALUE) win::FailToOpen(path, GetLastError());
    return file;
}

}  // namespace

// The bytes live in one block of the heap, which goes back whole.
void FileBytes::Release(std::size_t) {}

FileBytes ReadFileBytes(const std::string& path, const ReadRules& rules, const ReadProgress& progress) {
    const OpenFile file(OpenForReading(path, rules.links));
    win::CheckOpenedFile(path, file.Handle(), rules);
    LARGE_INTEGER size{};
    const std::size_t expected = GetFileSizeEx(file.Handle(), &size) ? static_cast<std::size_t>(size.QuadPart) : 0;
    // One byte past the limit tells a file that grew beyond it.
    const std::size_t most = rules.maxSize + 1;
    FileBytes bytes;
    for (;;) {
        const std::size_t room = bytes.MakeRoom(expected, most);
        const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(room, progress ? kProgressStep : std::size_t{1} << 30));
        DWORD got = 0;
        if (!ReadFile(file.Handle(), bytes.data.get() + bytes.size, wanted, &got, nullptr))
            RefuseToRead(path, win::SystemErrorText(GetLastError()));
        if (got == 0) return bytes;
        bytes.size += got;
        if (bytes.End() == most) RefuseAsTooLarge(path, rules.maxSize);
        if (progress) progress(bytes);
    }
}

AtomicFileWriter::AtomicFileWriter(const std::string& path, Links links, Durability durability)
    : target_(links == Links::Follow ? ResolvedTarget(path) : path), durability_(durability) {
    const std::wstring target = win::WideFromUtf8(target_);
    const auto [folder, name] = SplitTarget(target);
    const DWORD old = GetFileAttributesW(target.c_str());
    const DWORD kept = old == INVALID_FILE_ATTRIBUTES ? 0 : (old & kKeptAttributes);
    DWORD error = ERROR_FILE_EXISTS;
    for (int attempt = 0; attempt < 100 && error == ERROR_FILE_EXISTS; ++attempt) {
        const std::wstring temporary = folder + TemporaryName(name, RandomSuffix());
        const HANDLE file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                        kept ? kept : FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            handle_ = reinterpret_cast<std::intptr_t>(file);
            temporary_ = win::Utf8FromWide(temporary);
            buffer_.reserve(kWriteBufferSize);
            return;
        }
        error = GetLastError();
    }
    Fail("cannot create a file in its folder", static_cast<int>(error));
}

void AtomicFileWriter::Flush() {
    std::size_t done = 0;
    while (done < buffer_.size()) {
        const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(buffer_.size() - done, 1u << 30));
        DWORD written = 0;
        if (!WriteFile(Handle(handle_), buffer_.data() + done, wanted, &written, nullptr))
            Fail("cannot write", static_cast<int>(GetLastError()));
        if (written == 0) Fail("cannot write", ERROR_DISK_FULL);
        done += written;
    }
    buffer_.clear();
}

void AtomicFileWriter::Commit() {
    Flush();
    if (durability_ == Durability::Flushed && !FlushFileBuffers(Handle(handle_))) Fail("cannot flush to disk", static_cast<int>(GetLastError()));
    const HANDLE file = Handle(handle_);
    handle_ = reinterpret_cast<std::intptr_t>(INVALID_HANDLE_VALUE);
    if (!CloseHandle(file)) Fail("cannot write", static_cast<int>(GetLastError()));
    // Windows refuses to replace a read-only file; Wine would replace it.
    const DWORD old = GetFileAttributesW(win::WideFromUtf8(target_).c_str());
    if (old != INVALID_FILE_ATTRIBUTES && (old & FILE_ATTRIBUTE_READONLY) != 0)
        Fail("cannot replace the file", ERROR_ACCESS_DENIED);
    if (!ReplaceWaitingOutReaders(win::WideFromUtf8(temporary_), win::WideFromUtf8(target_)))
        Fail("cannot replace the file", static_cast<int>(GetLastError()));
    committed_ = true;
    temporary_.clear();
}

void AtomicFileWriter::Discard() noexcept {
    if (Handle(handle_) != INVALID_HANDLE_VALUE) CloseHandle(Handle(handle_));
    handle_ = reinterpret_cast<std::intptr_t>(INVALID_HANDLE_VALUE);
    if (!temporary_.empty()) DeleteFileW(win::WideFromUtf8(temporary_).c_str());
    temporary_.clear();
}

void AtomicFileWriter::Fail(const std::string& what, int error) {
    Discard();
    const std::string cause = what + " (" + win::SystemErrorText(static_cast<unsigned long>(error)) + ")";
    throw FileError("Unable to save \"" + target_ + "\": " + cause, cause);
}

void RemoveStaleTemporaries(const std::string& path) {
    const auto [folder, name] = SplitTarget(win::WideFromUtf8(ResolvedTarget(path)));
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileW((folder + TemporaryName(name, L"*")).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        const DWORD kinds = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT;
        if ((found.dwFileAttributes & kinds) == 0 && IsTemporaryOf(found.cFileName, name))
            DeleteFileW((folder + found.cFileName).c_str());
    } while (FindNextFileW(search, &found));
    FindClose(search);
}

}  // namespace platform
