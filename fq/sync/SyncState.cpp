/*
 * Reads and writes the sync state as an XML file under one root element. LoadSyncState reads the
 * file without following links and up to a size limit. It gives an empty state when the file is
 * missing and an error when the file cannot be read or parsed; otherwise ReadState fills the state
 * from the root's children. SaveSyncState builds the same elements with WriteState and writes them
 * through an atomic writer. ReadState and WriteState mirror each other element for element, so an
 * element or attribute added to one needs the other.
 */
#include "SyncState.h"

#include <pugixml.hpp>

#include <sstream>

#include "fileio.h"

namespace fq::sync {
namespace {

// Bases of ten thousand to-dos take some megabytes; a file far larger than
// any sync writes is not read.
constexpr std::size_t kLargestStateFile = std::size_t{1} << 30;
constexpr const char* kRoot = "FennquillSync";

SyncError StateFileError(const std::string& fileName, const std::string& why) {
    return {SyncFault::StateFile, QString::fromStdString("The sync state " + fileName + " " + why)};
}

void ReadTodos(const pugi::xml_node& list, ListState& state) {
    for (pugi::xml_node todo : list.children("Todo")) {
        // A to-do with no task attribute takes its uid as its task, matching WriteState, which
        // leaves the attribute out when the two are equal.
        const std::string uid = todo.attribute("uid").value();
        state.todos.push_back({uid, todo.attribute("task").as_string(uid.c_str()), todo.attribute("href").value(),
                               todo.attribute("etag").value(), todo.attribute("fields").value(),
                               todo.child_value("Base")});
    }
}

void ReadTexts(const pugi::xml_node& root, const char* element, const char* attribute, std::vector<std::string>& texts) {
    // A missing attribute gives an empty text, which is kept.
    for (pugi::xml_node node : root.children(element)) texts.push_back(node.attribute(attribute).value());
}

void WriteTexts(pugi::xml_node& root, const char* element, const char* attribute,
                const std::vector<std::string>& texts) {
    for (const std::string& text : texts) root.append_child(element).append_attribute(attribute) = text.c_str();
}

SyncState ReadState(const pugi::xml_node& root) {
    SyncState state;
    // A missing Server element gives an empty url, user and certificate.
    const pugi::xml_node server = root.child("Server");
    state.server = server.attribute("url").value();
    state.user = server.attribute("user").value();
    state.certificate = server.attribute("certificate").value();
    // Each List is read with all its to-dos before the next, in file order, which is the order
    // WriteState wrote them.
    for (pugi::xml_node list : root.children("List")) {
        ListState& listState = state.lists.emplace_back();
        listState.projectId = list.attribute("project").value();
        listState.url = list.attribute("url").value();
        listState.syncToken = list.attribute("token").value();
        listState.ctag = list.attribute("ctag").value();
        ReadTodos(list, listState);
    }
    ReadTexts(root, "Home", "url", state.homes);
    ReadTexts(root, "Declined", "url", state.declinedLists);
    ReadTexts(root, "Added", "url", state.addedLists);
    ReadTexts(root, "Start", "project", state.startSyncing);
    for (pugi::xml_node former : root.children("Former"))
        state.formerLists.push_back({former.attribute("project").value(), former.attribute("url").value()});
    return state;
}

void WriteState(const SyncState& state, pugi::xml_document& document) {
    pugi::xml_node root = document.append_child(kRoot);
    root.append_attribute("version") = 1;
    pugi::xml_node server = root.append_child("Server");
    server.append_attribute("url") = state.server.c_str();
    server.append_attribute("user") = state.user.c_str();
    // The certificate and a list's CTag are written only when set; reading a missing attribute
    // gives back the same empty text.
    if (!state.certificate.empty()) server.append_attribute("certificate") = state.certificate.c_str();
    for (const ListState& list : state.lists) {
        pugi::xml_node node = root.append_child("List");
        node.append_attribute("project") = list.projectId.c_str();
        node.append_attribute("url") = list.url.c_str();
        // The token is always written, even when empty.
        node.append_attribute("token") = list.syncToken.c_str();
        if (!list.ctag.empty()) node.append_attribute("ctag") = list.ctag.c_str();
        for (const TodoState& todo : list.todos) {
            pugi::xml_node item = node.append_child("Todo");
            item.append_attribute("uid") = todo.uid.c_str();
            if (todo.task != todo.uid) item.append_attribute("task") = todo.task.c_str();
            item.append_attribute("href") = todo.href.c_str();
            item.append_attribute("etag") = todo.etag.c_str();
            item.append_attribute("fields") = todo.fingerprint.c_str();
            // The base is a text node of its own, read back with child_value; its line ends come
            // back unchanged because LoadSyncState turns off end-of-line normalization.
            item.append_child("Base").append_child(pugi::node_pcdata).set_value(todo.base.c_str());
        }
    }
    WriteTexts(root, "Home", "url", state.homes);
    WriteTexts(root, "Declined", "url", state.declinedLists);
    WriteTexts(root, "Added", "url", state.addedLists);
    WriteTexts(root, "Start", "project", state.startSyncing);
    for (const FormerList& former : state.formerLists) {
        pugi::xml_node node = root.append_child("Former");
        node.append_attribute("project") = former.projectId.c_str();
        node.append_attribute("url") = former.url.c_str();
    }
}

}  // namespace

// The first list with that project; nullptr when none.
ListState* SyncState::ListOfProject(const std::string& projectId) {
    for (ListState& list : lists)
        if (list.projectId == projectId) return &list;
    return nullptr;
}

// The first list at that address; nullptr when none.
ListState* SyncState::ListAt(const std::string& url) {
    for (ListState& list : lists)
        if (list.url == url) return &list;
    return nullptr;
}

// "plan.xml" becomes "plan.sync.xml"; a name without ".xml" gets ".sync.xml" appended, so "notes"
// becomes "notes.sync.xml".
std::string SyncStateFileOf(const std::string& planFile) {
    constexpr std::string_view kPlanExtension = ".xml";
    const std::string stem = planFile.ends_with(kPlanExtension)
                                 ? planFile.substr(0, planFile.size() - kPlanExtension.size())
                                 : planFile;
    return stem + ".sync.xml";
}

SyncResult<SyncState> LoadSyncState(const std::string& fileName) {
    platform::FileBytes bytes;
    try {
        // Links are not followed, and a file over 2^30 bytes (1 GiB) is not read.
        bytes = platform::ReadFileBytes(fileName, {platform::Links::NotFollowed, kLargestStateFile});
    } catch (const platform::FileMissingError&) {
        // A missing file is no error: the first sync starts from an empty state.
        return SyncState{};
    } catch (const platform::FileError& error) {
        // Any other file error comes back as a StateFile error carrying the error's own message.
        return SyncError{SyncFault::StateFile, QString::fromStdString(error.what())};
    }
    pugi::xml_document document;
    // Line ends stay as they are: a to-do's text is kept byte for byte.
    const pugi::xml_parse_result parsed =
        document.load_buffer(bytes.data.get(), bytes.size, pugi::parse_default & ~pugi::parse_eol);
    if (!parsed) return StateFileError(fileName, std::string("cannot be read: ") + parsed.description());
    const pugi::xml_node root = document.child(kRoot);
    // A well-formed XML file without the root element is refused rather than read as an empty
    // state.
    if (!root) return StateFileError(fileName, "is not a sync state");
    return ReadState(root);
}

std::optional<SyncError> SaveSyncState(const SyncState& state, const std::string& fileName) {
    pugi::xml_document document;
    WriteState(state, document);
    std::ostringstream text;
    // Written as UTF-8 and indented by two spaces.
    document.save(text, "  ", pugi::format_default, pugi::encoding_utf8);
    const std::string bytes = std::move(text).str();
    try {
        // A FileError from opening, writing or committing comes back as a StateFile error.
        platform::AtomicFileWriter writer(fileName, platform::Links::NotFollowed);
        writer.Write(bytes.data(), bytes.size());
        writer.Commit();
    } catch (const platform::FileError& error) {
        return SyncError{SyncFault::StateFile, QString::fromStdString(error.what())};
    }
    return std::nullopt;
}

}  // namespace fq::sync
