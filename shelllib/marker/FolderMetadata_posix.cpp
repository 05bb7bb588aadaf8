#include "FolderMetadata_posix.h"

#include <gio/gio.h>
#include <sys/stat.h>

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

#include "FolderMarking.h"
#include "StatusPictures.h"

namespace fennquill {
namespace {

const char kCustomIcon[] = "metadata::custom-icon";
const char kUsersCustomIcon[] = "metadata::fennquill-user-custom-icon";
const char kEmblems[] = "metadata::emblems";
const char kStoreName[] = "org.gtk.vfs.Metadata";
// A bus answers at once; one that hangs is not waited on for long.
constexpr int kBusTimeoutMs = 2000;

struct ObjectUnref {
    void operator()(gpointer object) const { g_object_unref(object); }
};
template <class T>
using Owned = std::unique_ptr<T, ObjectUnref>;

struct TextFree {
    void operator()(gchar* text) const { g_free(text); }
};
using OwnedText = std::unique_ptr<gchar, TextFree>;

struct VariantUnref {
    void operator()(GVariant* value) const { g_variant_unref(value); }
};
using OwnedVariant = std::unique_ptr<GVariant, VariantUnref>;

// The error a GLib call fills in, freed with this.
class CallError {
public:
    CallError() = default;
    CallError(const CallError&) = delete;
    CallError& operator=(const CallError&) = delete;
    ~CallError() {
        if (error_ != nullptr) g_error_free(error_);
    }
    GError** Out() { return &error_; }
    bool Failed() const { return error_ != nullptr; }
    bool Is(GQuark domain, int code) const { return g_error_matches(error_, domain, code); }
    std::string Message() const { return error_ != nullptr ? error_->message : "unknown error"; }

private:
    GError* error_ = nullptr;
};

// The session bus as GLib finds it, except by starting one.
std::string SessionBusAddress() {
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address != nullptr && *address != '\0')
        return address;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime == nullptr || *runtime == '\0') return {};
    const std::string socket = std::string(runtime) + "/bus";
    struct stat info {};
    if (stat(socket.c_str(), &info) != 0 || !S_ISSOCK(info.st_mode)) return {};
    const OwnedText escaped(g_dbus_address_escape_value(socket.c_str()));
    return std::string("unix:path=") + escaped.get();
}

// The reply of one of the bus's own methods, or nothing when it gave none.
OwnedVariant AskTheBus(GDBusConnection* bus, const char* method, GVariant* arguments, const GVariantType* replyType) {
    CallError error;
    return OwnedVariant(g_dbus_connection_call_sync(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                    "org.freedesktop.DBus", method, arguments, replyType,
                                                    G_DBUS_CALL_FLAGS_NONE, kBusTimeoutMs, nullptr, error.Out()));
}

bool StoreIsRunning(GDBusConnection* bus) {
    const OwnedVariant reply = AskTheBus(bus, "NameHasOwner", g_variant_new("(s)", kStoreName), G_VARIANT_TYPE("(b)"));
    gboolean running = FALSE;
    if (reply) g_variant_get(reply.get(), "(b)", &running);
    return running != FALSE;
}

bool StoreCanBeStarted(GDBusConnection* bus) {
    const OwnedVariant reply = AskTheBus(bus, "ListActivatableNames", nullptr, G_VARIANT_TYPE("(as)"));
    if (!reply) return false;
    const OwnedVariant list(g_variant_get_child_value(reply.get(), 0));
    gsize count = 0;
    const std::unique_ptr<const gchar*, void (*)(gpointer)> names(g_variant_get_strv(list.get(), &count), g_free);
    return std::any_of(names.get(), names.get() + count, [](const gchar* name) { return g_str_equal(name, kStoreName); });
}

// Whether the bus at an address has the store running or can start it,
// asked on a connection of its own, so that nothing of the process's shared
// connection changes (it would end the process when the bus goes). The
// connection stays open for the next folder; a yes holds while it does, as
// a store that could be reached then is started again on demand, while a no
// is asked again, since the store may have been started since.
class StoreProbe {
public:
    bool IsReachable(const std::string& address) {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (address != address_ || !bus_ || g_dbus_connection_is_closed(bus_.get())) Connect(address);
        if (!reachable_ && bus_) reachable_ = StoreIsRunning(bus_.get()) || StoreCanBeStarted(bus_.get());
        return reachable_;
    }

private:
    void Connect(const std::string& address) {
        if (bus_) g_dbus_connection_close_sync(bus_.get(), nullptr, nullptr);
        address_ = address;
        reachable_ = false;
        CallError error;
        const auto flags = static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                                             G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION);
        bus_.reset(g_dbus_connection_new_for_address_sync(address.c_str(), flags, nullptr, nullptr, error.Out()));
    }

    std::mutex mutex_;
    std::string address_;
    Owned<GDBusConnection> bus_;
    bool reachable_ = false;
};

bool StoreIsReachable() {
    const std::string address = SessionBusAddress();
    if (address.empty()) return false;
    static StoreProbe probe;
    return probe.IsReachable(address);
}

struct PictureMetadata {
    std::optional<std::string> customIcon;
    std::optional<std::string> usersCustomIcon;
    std::vector<std::string> emblems;
};

std::optional<std::string> StringOf(GFileInfo* info, const char* attribute) {
    const char* value = g_file_info_get_attribute_string(info, attribute);
    return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
}

// A list of emblems, or one emblem set as a plain string.
std::vector<std::string> EmblemsOf(GFileInfo* info) {
    if (g_file_info_get_attribute_type(info, kEmblems) == G_FILE_ATTRIBUTE_TYPE_STRING)
        return {g_file_info_get_attribute_string(info, kEmblems)};
    std::vector<std::string> emblems;
    if (char** list = g_file_info_get_attribute_stringv(info, kEmblems))
        for (; *list != nullptr; ++list) emblems.emplace_back(*list);
    return emblems;
}

PictureMetadata Read(GFile* folder) {
    CallError error;
    const std::string attributes = std::string(kCustomIcon) + "," + kUsersCustomIcon + "," + kEmblems;
    const Owned<GFileInfo> info(
        g_file_query_info(folder, attributes.c_str(), G_FILE_QUERY_INFO_NONE, nullptr, error.Out()));
    if (!info) return {};
    return {StringOf(info.get(), kCustomIcon), StringOf(info.get(), kUsersCustomIcon), EmblemsOf(info.get())};
}

bool IsStatusPictureUri(const std::string& uri) {
    const OwnedText path(g_filename_from_uri(uri.c_str(), nullptr, nullptr));
    return path && IsStatusPicture(path.get());
}

std::vector<std::string> UsersEmblems(std::vector<std::string> emblems) {
    std::erase_if(emblems, IsStatusPicture);
    return emblems;
}

void SetEmblems(GFileInfo* changes, const std::vector<std::string>& emblems) {
    std::vector<const char*> list;
    for (const std::string& emblem : emblems) list.push_back(emblem.c_str());
    list.push_back(nullptr);
    g_file_info_set_attribute_stringv(changes, kEmblems, const_cast<char**>(list.data()));
}

void Unset(GFileInfo* changes, const char* attribute) {
    g_file_info_set_attribute(changes, attribute, G_FILE_ATTRIBUTE_TYPE_INVALID, nullptr);
}

// Earlier versions showed the picture as the custom icon, keeping the user's
// own aside: the user's comes back, or the key goes. True when that changes
// anything.
bool GiveBackCustomIcon(const PictureMetadata& metadata, GFileInfo* changes) {
    bool changed = false;
    if (metadata.customIcon && IsStatusPictureUri(*metadata.customIcon)) {
        if (metadata.usersCustomIcon)
            g_file_info_set_attribute_string(changes, kCustomIcon, metadata.usersCustomIcon->c_str());
        else
            Unset(changes, kCustomIcon);
        changed = true;
    }
    if (metadata.usersCustomIcon) {
        Unset(changes, kUsersCustomIcon);
        changed = true;
    }
    return changed;
}

// A folder's metadata change, worked out from what the folder holds and not
// yet written; without changes when it holds what it should already.
struct Change {
    std::string folder;
    Owned<GFile> file;
    Owned<GFileInfo> changes;
};

Change PictureShowing(const std::string& folder, const std::string& picture) {
    Owned<GFile> file(g_file_new_for_path(folder.c_str()));
    const PictureMetadata metadata = Read(file.get());
    Owned<GFileInfo> changes(g_file_info_new());
    bool changed = GiveBackCustomIcon(metadata, changes.get());
    std::vector<std::string> emblems = UsersEmblems(metadata.emblems);
    emblems.push_back(picture);
    if (emblems != metadata.emblems) {
        SetEmblems(changes.get(), emblems);
        changed = true;
    }
    if (!changed) changes.reset();
    return {folder, std::move(file), std::move(changes)};
}

Change PictureRemoval(const std::string& folder) {
    Owned<GFile> file(g_file_new_for_path(folder.c_str()));
    const PictureMetadata metadata = Read(file.get());
    Owned<GFileInfo> changes(g_file_info_new());
    bool changed = GiveBackCustomIcon(metadata, changes.get());
    const std::vector<std::string> users = UsersEmblems(metadata.emblems);
    if (users.size() != metadata.emblems.size()) {
        if (users.empty())
            Unset(changes.get(), kEmblems);
        else
            SetEmblems(changes.get(), users);
        changed = true;
    }
    if (!changed) changes.reset();
    return {folder, std::move(file), std::move(changes)};
}

// GIO without the store's module, or one that found no store when it
// started, supports no metadata: there is nobody to show it to.
std::vector<std::string> CausesOf(const CallError& error, const std::string& folder) {
    if (!error.Failed() || error.Is(G_IO_ERROR, G_IO_ERROR_NOT_SUPPORTED)) return {};
    return {"Unable to write the metadata of " + folder + ": " + error.Message()};
}

void Write(const Change& change) {
    if (!change.changes) return;
    CallError error;
    g_file_set_attributes_from_info(change.file.get(), change.changes.get(), G_FILE_QUERY_INFO_NONE, nullptr,
                                    error.Out());
    if (std::vector<std::string> causes = CausesOf(error, change.folder); !causes.empty())
        throw MarkerError(std::move(causes));
}

// A folder's write: its answer, kept as GLib gives it.
struct Answer {
    std::string folder;
    CallError error;
};

// The pass's writes, each a blocking call of GIO's, made by a few threads of
// the pass's own, so that several are with the store at once while the pass
// goes on with the next folders.
//
// GLocalFile has no asynchronous metadata writing of its own:
// g_file_set_attributes_async runs the same blocking call on GLib's shared
// pool of worker threads and hands each answer back through the caller's
// main context. That overlaps the calls as well, but in a pass of a hundred
// folders the hand-overs cost between a sixth and a third more processor
// time than these threads, for no shorter a pass; with the store and the
// bus on the same cores, the processor time is what the pass waits for.
class WriteThreads {
public:
    WriteThreads() = default;
    ~WriteThreads() {
        AwaitAll();
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            closing_ = true;
        }
        work_.notify_all();
        for (std::thread& thread : threads_) thread.join();
    }
    WriteThreads(const WriteThreads&) = delete;
    WriteThreads& operator=(const WriteThreads&) = delete;

    void Add(Change change, Answer& answer) {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            queue_.push_back({std::move(change), &answer});
            ++unanswered_;
        }
        if (threads_.size() < kThreads) Start();
        work_.notify_one();
    }

    // The calling thread takes its share of what is left.
    void AwaitAll() {
        std::unique_lock<std::mutex> lock(mutex_);
        while (!queue_.empty()) WriteNext(lock);
        answered_.wait(lock, [&] { return unanswered_ == 0; });
    }

private:
    // Each call waits on the bus and on GDBus's own thread more than on the
    // store: with three threads the store waited between calls, and a pass
    // of a hundred folders took half as long again; sixteen were no faster
    // than eight.
    static constexpr std::size_t kThreads = 8;

    struct Write {
        Change change;
        Answer* answer;
    };

    // A thread that cannot be started leaves its share to the others and to
    // the caller.
    void Start() {
        try {
            threads_.emplace_back([this] { Work(); });
        } catch (const std::system_error&) {
        }
    }

    void Work() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            work_.wait(lock, [&] { return closing_ || !queue_.empty(); });
            if (queue_.empty()) return;
            WriteNext(lock);
        }
    }

    void WriteNext(std::unique_lock<std::mutex>& lock) {
        Write write = std::move(queue_.front());
        queue_.pop_front();
        lock.unlock();
        g_file_set_attributes_from_info(write.change.file.get(), write.change.changes.get(), G_FILE_QUERY_INFO_NONE,
                                        nullptr, write.answer->error.Out());
        write.change = Change{};
        lock.lock();
        if (--unanswered_ == 0) answered_.notify_all();
    }

    std::mutex mutex_;
    std::condition_variable work_;
    std::condition_variable answered_;
    std::deque<Write> queue_;
    std::size_t unanswered_ = 0;
    bool closing_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace

struct MetadataPass::Writes {
    void Issue(Change change) {
        answers.push_back(std::make_unique<Answer>());
        Answer& answer = *answers.back();
        answer.folder = change.folder;
        if (change.changes) threads.Add(std::move(change), answer);
    }

    const bool reachable = StoreIsReachable();
    std::vector<std::unique_ptr<Answer>> answers;
    WriteThreads threads;
};

void SetMetadataPicture(const std::string& folder, const std::string& picture) {
    if (StoreIsReachable()) Write(PictureShowing(folder, picture));
}

void ClearMetadataPicture(const std::string& folder) {
    if (StoreIsReachable()) Write(PictureRemoval(folder));
}

MetadataPass::MetadataPass() : writes_(std::make_unique<Writes>()) {}

MetadataPass::~MetadataPass() = default;

void MetadataPass::ShowPicture(const std::string& folder, const std::string& picture) {
    writes_->Issue(writes_->reachable ? PictureShowing(folder, picture) : Change{folder, nullptr, nullptr});
}

void MetadataPass::RemovePicture(const std::string& folder) {
    writes_->Issue(writes_->reachable ? PictureRemoval(folder) : Change{folder, nullptr, nullptr});
}

std::vector<std::vector<std::string>> MetadataPass::Answers() {
    writes_->threads.AwaitAll();
    std::vector<std::vector<std::string>> causes;
    for (const std::unique_ptr<Answer>& answer : writes_->answers)
        causes.push_back(CausesOf(answer->error, answer->folder));
    return causes;
}

}  // namespace fennquill
