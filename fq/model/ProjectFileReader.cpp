// TSFProjectManager::Load: the project file into the model.
//
// Reading is positional, as the file has always been read: every child of
// the document element is a project, a project's tasks are in its first
// child, and a task's folders and files are in its first or second child.
#include <pugixml.hpp>

#include <algorithm>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <iterator>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "DateTime.h"
#include "PieceReader.h"
#include "ProjectFilePieces.h"
#include "ProjectFileNodes.h"
#include "ProjectFileReading.h"
#include "fileattributes.h"
#include "fileio.h"
#include "freememory.h"
#include "integertext.h"
#include "uProject.h"
#include "utf8path.h"

namespace fq {
namespace {

using namespace project_file_nodes;

// Comments and processing instructions count as nodes (a comment among the
// projects is a project); text of blanks only between elements does not.
constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_comments | pugi::parse_pi;

// The plan is the user's own file, which may be a link into a synced folder:
// the link is followed and the plan may be of any size, but a FIFO or a
// device put in its place is refused rather than waited on.
constexpr platform::ReadRules kPlanReading{platform::Links::Follow, platform::kNoSizeLimit};

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// An absent attribute or an empty text.
bool HoldsNoText(const pugi::xml_attribute& attribute) { return attribute.value()[0] == '\0'; }

class ProjectFileReader {
public:
    ProjectFileReader(const std::string& fileName, ProjectFileNotes& notes, std::size_t pieceSize)
        : fileName_(fileName), notes_(notes), pieceSize_(pieceSize) {}

    void ReadInto(const ReadPlanBytes& read, PieceCut cut, TSFProjectCollection& projects) {
        platform::FileBytes contents;
        if (pieceSize_ > 0 && cut != PieceCut::Scanned && !FitsInOnePiece() &&
            ReadWhileRead(read, cut, projects, contents)) {
            // The pieces' copies and documents were freed by both threads.
            platform::GiveBackFreeMemory();
            return;
        }
        if (!contents.data) contents = read({});
        const std::optional<ProjectFilePieces> pieces =
            pieceSize_ > 0 && contents.size > pieceSize_ ? CutIntoPieces(contents.View(), pieceSize_) : std::nullopt;
        if (pieces && FrameParses(contents.View(), *pieces))
            ReadInPieces(contents, *pieces, projects);
        else
            ReadWhole(contents, projects);
    }

private:
    // Pieces pay for themselves only where there are several: a file no
    // larger than one is read here, without a thread to start and wait for,
    // and parsed whole. Its size on disk only chooses the way, and every way
    // gives the same plan.
    bool FitsInOnePiece() const {
        std::error_code unknown;
        const std::uintmax_t size = std::filesystem::file_size(platform::PathFromUtf8(fileName_), unknown);
        return !unknown && size <= pieceSize_;
    }

    // True when the guess fitted the file and every piece was read without
    // a fault; otherwise nothing read from them is kept, and contents gets
    // the file when it is still whole. The file is read and parsed on
    // another thread while the plan is built from the pieces parsed before;
    // that thread builds pieces too when it is ahead (or, as cut may ask,
    // all of them), which are taken here in their turn.
    bool ReadWhileRead(const ReadPlanBytes& read, PieceCut cut, TSFProjectCollection& projects, platform::FileBytes& contents) {
        const int countBefore = projects.Count();
        const std::size_t notesBefore = notes_.datesReset.size();
        const auto undo = [&] {
            while (projects.Count() > countBefore) projects.Delete(projects.Count() - 1);
            notes_.datesReset.resize(notesBefore);
        };
        PieceReader reader(read, pieceSize_, "</Project>", kParseOptions, [this](ReadPiece& piece) { BuildPiece(piece); },
                           cut == PieceCut::GuessedAllBuiltAside ? PieceBuilding::Every : PieceBuilding::WhenAhead);
        for (;;) {
            std::unique_ptr<ReadPiece> piece = reader.Next();
            switch (piece->kind) {
                case ReadPiece::Kind::End:
                    return true;
                case ReadPiece::Kind::Failed:
                    undo();
                    std::rethrow_exception(piece->error);
                case ReadPiece::Kind::GaveUp:
                    undo();
                    contents = std::move(piece->file);
                    return false;
                case ReadPiece::Kind::Parsed:
                    if (!(piece->built ? TakeBuiltPiece(*piece, projects) : ReadGuessedPiece(*piece, projects))) {
                        undo();
                        return false;
                    }
            }
        }
    }

    bool ReadGuessedPiece(const ReadPiece& piece, TSFProjectCollection& projects) {
        if (!piece.result || HoldsDocumentType(piece.document)) return false;
        pieceStart_ = static_cast<std::ptrdiff_t>(piece.start);
        try {
            ReadProjects(piece.document, projects);
        } catch (const ProjectFileError&) {
            return false;
        }
        return true;
    }

    // On the reading thread: the piece's projects are read by a reader of
    // their own, into a list of their own.
    void BuildPiece(ReadPiece& piece) const {
        ProjectFileReader pieceReader(fileName_, piece.notes, pieceSize_);
        TSFProjectCollection projects;
        piece.builtWithoutFault = pieceReader.ReadGuessedPiece(piece, projects);
        piece.projects = projects.TakeAll();
        piece.built = true;
        piece.document.reset();
        piece.bytes.reset();
    }

    bool TakeBuiltPiece(ReadPiece& piece, TSFProjectCollection& projects) {
        if (!piece.builtWithoutFault) return false;
        TSFProjectCollection::Handed all = projects.TakeAll();
        all.insert(all.end(), std::make_move_iterator(piece.projects.begin()), std::make_move_iterator(piece.projects.end()));
        projects.Adopt(std::move(all));
        notes_.datesReset.insert(notes_.datesReset.end(), std::make_move_iterator(piece.notes.datesReset.begin()),
                                 std::make_move_iterator(piece.notes.datesReset.end()));
        return true;
    }

    static bool HoldsDocumentType(const pugi::xml_document& document) {
        for (pugi::xml_node node = document.first_child(); node; node = node.next_sibling())
            if (node.type() == pugi::node_doctype) return true;
        return false;
    }

    void ReadWhole(platform::FileBytes& contents, TSFProjectCollection& projects) {
        pieceStart_ = 0;
        pugi::xml_document document;
        const pugi::xml_parse_result parsed =
            document.load_buffer_inplace(contents.data.get(), contents.size, kParseOptions);
        if (!parsed) Fail(parsed.offset, parsed.description());
        pugi::xml_node root = document.document_element();
        // The document of a file no larger than a piece is small beside the
        // plan: its projects are not given back one by one.
        const bool release = pieceSize_ == 0 || contents.size > pieceSize_;
        for (pugi::xml_node node = root.first_child(); node;) {
            TSFProject& project = projects.Add();
            project.Initialize();
            ReadProject(node, project);
            const pugi::xml_node next = node.next_sibling();
            if (release) ReleaseWhenShallow(root, node);
            node = next;
        }
    }

    // The document without its element's content: what the pieces leave out.
    static bool FrameParses(std::string_view contents, const ProjectFilePieces& pieces) {
        std::string frame(contents.substr(0, pieces.contentStart));
        frame += contents.substr(pieces.contentEnd);
        pugi::xml_document document;
        return static_cast<bool>(document.load_buffer_inplace(frame.data(), frame.size(), kParseOptions));
    }

    // Each piece is parsed in place as a fragment, read, and its document
    // and bytes given back before the next. The file fails as a parse of
    // the whole would: a piece that cannot be parsed leaves nothing read,
    // and a fault in what was read gives way to one in parsing the rest.
    void ReadInPieces(platform::FileBytes& contents, const ProjectFilePieces& pieces, TSFProjectCollection& projects) {
        const int countBefore = projects.Count();
        std::size_t start = pieces.contentStart;
        for (auto end = pieces.pieceEnds.begin(); end != pieces.pieceEnds.end(); ++end) {
            std::exception_ptr fault;
            {
                const PieceEnd pieceEnd(contents, *end);
                pugi::xml_document document;
                const pugi::xml_parse_result parsed = ParsePiece(contents, start, *end, document);
                if (!parsed) FailToParse(start, parsed, projects, countBefore);
                pieceStart_ = static_cast<std::ptrdiff_t>(start);
                try {
                    ReadProjects(document, projects);
                } catch (const ProjectFileError&) {
                    fault = std::current_exception();
                }
            }
            if (fault) {
                ParseRest(contents, end, pieces.pieceEnds.end(), projects, countBefore);
                std::rethrow_exception(fault);
            }
            contents.Release(*end);
            start = *end;
        }
    }

    void ReadProjects(const pugi::xml_document& document, TSFProjectCollection& projects) {
        for (pugi::xml_node node = document.first_child(); node; node = node.next_sibling()) {
            TSFProject& project = projects.Add();
            project.Initialize();
            ReadProject(node, project);
        }
    }

    // Parses the pieces after the one that ends at done, failing at the
    // first that cannot be parsed.
    void ParseRest(platform::FileBytes& contents, std::vector<std::size_t>::const_iterator done,
                   std::vector<std::size_t>::const_iterator last, TSFProjectCollection& projects, int countBefore) {
        for (std::size_t start = *done; ++done != last; start = *done) {
            const PieceEnd pieceEnd(contents, *done);
            pugi::xml_document document;
            if (const pugi::xml_parse_result parsed = ParsePiece(contents, start, *done, document); !parsed)
                FailToParse(start, parsed, projects, countBefore);
        }
    }

    [[noreturn]] void FailToParse(std::size_t start, const pugi::xml_parse_result& parsed, TSFProjectCollection& projects,
                                  int countBefore) const {
        while (projects.Count() > countBefore) projects.Delete(projects.Count() - 1);
        Fail(static_cast<std::ptrdiff_t>(start) + parsed.offset, parsed.description());
    }

    // The byte after a piece (the '<' of the next tag) holds a NUL while the
    // piece is parsed and read: the parser takes the last byte it is given
    // for the end of the text, which would cut off the last character of
    // any text that ends the piece.
    class PieceEnd {
    public:
        PieceEnd(platform::FileBytes& contents, std::size_t end) : at_(contents.data.get() + end), saved_(*at_) {
            *at_ = '\0';
        }
        ~PieceEnd() { *at_ = saved_; }
        PieceEnd(const PieceEnd&) = delete;
        PieceEnd& operator=(const PieceEnd&) = delete;

    private:
        char* at_;
        char saved_;
    };

    static pugi::xml_parse_result ParsePiece(platform::FileBytes& contents, std::size_t start, std::size_t end,
                                             pugi::xml_document& document) {
        // The whole file is UTF-8: a piece that starts with what looks like
        // another encoding's mark is not to be taken for it.
        return document.load_buffer_inplace(contents.data.get() + start, end - start + 1,
                                            kParseOptions | pugi::parse_fragment, pugi::encoding_utf8);
    }

    // Where a node is in the file.
    std::ptrdiff_t OffsetOf(const pugi::xml_node& node) const {
        const std::ptrdiff_t offset = node.offset_debug();
        return offset < 0 ? offset : pieceStart_ + offset;
    }

    void ReadProject(const pugi::xml_node& node, TSFProject& project) {
        project.Tasks.Clear();
        if (!IsNamed(node, "Project")) return;
        Attributes attributes(node);
        TakeText(attributes, "ID", project.ID);
        TakeText(attributes, "ProjectName", project.ProjectName);
        TakeInteger(attributes, "Priority", project.Priority);
        if (pugi::xml_attribute start = attributes.Find("StartDate"); start && !ReadDate(start, project.StartDate)) {
            project.StartDate = Now();
            if (!HoldsNoText(start)) notes_.datesReset.push_back("The start date of project " + Quoted(project.ProjectName) + " (" + project.ID +
                                        ") could not be read (" + Quoted(start.value()) + "); it is set to now.");
        }
        TakeText(attributes, "Description", project.Description);

        const pugi::xml_node tasks = node.first_child();
        if (!tasks || !IsNamed(tasks, "Tasks")) return;
        project.Tasks.Reserve(CountChildren(tasks));
        ForEachNamed(tasks, "Task", [&](const pugi::xml_node& child) { ReadTask(child, project.Tasks.Add()); });
    }

    // A fresh task has the starting values of TSFTask::Initialize where the
    // file has no value; a fresh identifier and the time are only asked for
    // then.
    void ReadTask(const pugi::xml_node& node, TSFTask& task) {
        task.Priority = 3;
        task.Progress = 0;
        Attributes attributes(node);
        if (!TakeText(attributes, "ID", task.ID)) task.ID = NewIdentifier();
        TakeText(attributes, "TaskName", task.TaskName);
        TakeText(attributes, "ProjectID", task.ProjectID);
        TakeInteger(attributes, "Priority", task.Priority);
        TakeInteger(attributes, "Progress", task.Progress);
        ReadTaskDates(attributes, task);
        ReadReminder(attributes, task);
        TakeText(attributes, "Description", task.Description);
        TakeText(attributes, "ParentID", task.ParentID);
        ReadRecurrence(attributes, task);

        const pugi::xml_node first = node.first_child();
        if (!first) return;
        const pugi::xml_node folders = IsNamed(first, "Folders") ? first : SecondChild(node);
        ReadFolders(folders, task.Folders);
        const pugi::xml_node files = IsNamed(first, "Files") ? first : SecondChild(node);
        task.Files.reserve(static_cast<std::size_t>(CountChildren(files)));
        ForEachNamed(files, "File",
                     [&](const pugi::xml_node& child) { task.Files.push_back(texts_.Keep(FileNameOf(child))); });
    }

    // Only a repeating task has these; the rule is taken as it is written,
    // whether it can be understood or not. Catching up belongs to a rule:
    // a task without one spares the second search.
    void ReadRecurrence(Attributes& attributes, TSFTask& task) const {
        if (!TakeText(attributes, "Recurrence", task.Recurrence)) return;
        int catchUp = 0;
        TakeInteger(attributes, "RecurrenceCatchUp", catchUp);
        task.RecurrenceCatchUp = catchUp != 0;
    }

    // Both dates are reset together when either does not read.
    void ReadTaskDates(Attributes& attributes, TSFTask& task) {
        bool readable = true;
        const pugi::xml_attribute start = attributes.Find("StartDate");
        const pugi::xml_attribute end = attributes.Find("EndDate");
        if (!start) task.StartDate = Now();
        if (!end) task.EndDate = Now() + 1.0;
        if (start) readable = ReadDate(start, task.StartDate);
        if (readable && end) readable = ReadDate(end, task.EndDate);
        if (readable) return;
        task.StartDate = Now();
        task.EndDate = Now() + 1.0;
        // An empty date is how a date that no calendar holds is written: it
        // stands for "now", and nothing of it is lost.
        if (HoldsNoText(start) && HoldsNoText(end)) return;
        notes_.datesReset.push_back("The dates of task " + Quoted(task.TaskName) + " (" + task.ID +
                                    ") could not be read (" + Quoted(start.value()) + ", " + Quoted(end.value()) +
                                    "); they are set to now and a day later.");
    }

    // A reminder that does not read is none; an empty one is none as well,
    // as a date that no calendar holds is written empty.
    void ReadReminder(Attributes& attributes, TSFTask& task) {
        const pugi::xml_attribute reminder = attributes.Find("Reminder");
        if (!reminder || ReadDate(reminder, task.Reminder)) return;
        task.Reminder = 0;
        if (HoldsNoText(reminder)) return;
        notes_.datesReset.push_back("The reminder of task " + Quoted(task.TaskName) + " (" + task.ID +
                                    ") could not be read (" + Quoted(reminder.value()) + "); it is removed.");
    }

    // Most tasks have a folder or two: theirs are made side by side in the
    // reader's blocks rather than in a block for each task.
    void ReadFolders(const pugi::xml_node& folders, TSFFolderCollection& list) {
        TSFFolderCollection::Handed read;
        read.reserve(static_cast<std::size_t>(CountChildren(folders)));
        ForEachNamed(folders, "Folder", [&](const pugi::xml_node& child) {
            read.push_back(folderPool_.Make());
            ReadFolder(child, *read.back());
        });
        list.Adopt(std::move(read));
    }

    // The folder's own file list: entries with a FileName directly in the
    // Folder element, and those of a Files element in it, which is where the
    // list is written.
    void ReadFolder(const pugi::xml_node& node, TSFFolder& folder) {
        Attributes attributes(node);
        if (!TakeText(attributes, "ID", folder.ID)) folder.ID = NewIdentifier();
        TakeText(attributes, "Name", folder.Name);
        TakeText(attributes, "Path", folder.Path);
        TakeText(attributes, "TaskID", folder.TaskID);
        TakeText(attributes, "ParentID", folder.ParentID);
        for (pugi::xml_node child : node.children()) {
            if (pugi::xml_attribute name = AttributeNamed(child, "FileName")) {
                folder.Files.push_back(texts_.Keep(name.value()));
            } else if (IsNamed(child, "Files")) {
                ForEachNamed(child, "File",
                             [&](const pugi::xml_node& file) { folder.Files.push_back(texts_.Keep(FileNameOf(file))); });
            }
        }
    }

    // A project's part of the document is not needed once it has been read:
    // giving its memory back lets the plan's texts reuse it, so that the
    // file, its whole document and the plan are never all held at once.
    // pugixml frees a subtree recursively, so a deeply nested one (only a
    // hand-made file has them) stays until the document goes.
    static void ReleaseWhenShallow(pugi::xml_node root, const pugi::xml_node& node) {
        constexpr int kShallow = 64;
        int depth = 0;
        for (pugi::xml_node walk = node; walk && depth <= kShallow;) {
            if (walk.first_child()) {
                walk = walk.first_child();
                ++depth;
                continue;
            }
            while (walk != node && !walk.next_sibling()) {
                walk = walk.parent();
                --depth;
            }
            if (walk == node) break;
            walk = walk.next_sibling();
        }
        if (depth <= kShallow) root.remove_child(node);
    }

    pugi::xml_node SecondChild(const pugi::xml_node& task) const {
        const pugi::xml_node second = task.first_child().next_sibling();
        if (!second)
            Fail(OffsetOf(task),
                 "a Task element with child nodes needs two of them, its Folders and its Files, but this one has one");
        return second;
    }

    static const char* FileNameOf(const pugi::xml_node& file) { return AttributeNamed(file, "FileName").value(); }

    // Two dates a task: read in place, the user's format looked up once.
    bool ReadDate(const pugi::xml_attribute& attribute, TDateTime& value) const {
        return TextToDateTime(dates_, attribute.value(), value);
    }

    // False when the element has no such attribute. The field takes a text
    // made at the value's size, in place of its own.
    static bool TakeText(Attributes& attributes, const char* name, std::string& field) {
        const pugi::xml_attribute attribute = attributes.Find(name);
        if (attribute) field = std::string(attribute.value());
        return static_cast<bool>(attribute);
    }
    static bool TakeText(Attributes& attributes, const char* name, Identifier& field) {
        const pugi::xml_attribute attribute = attributes.Find(name);
        if (attribute) field = std::string_view(attribute.value());
        return static_cast<bool>(attribute);
    }
    // Side by side with the texts read before, in the reader's blocks.
    bool TakeText(Attributes& attributes, const char* name, SharedText& field) {
        const pugi::xml_attribute attribute = attributes.Find(name);
        if (attribute) field = texts_.Keep(attribute.value());
        return static_cast<bool>(attribute);
    }

    void TakeInteger(Attributes& attributes, const char* name, int& field) const {
        pugi::xml_attribute attribute = attributes.Find(name);
        if (!attribute) return;
        if (!platform::TryTextToInt(attribute.value(), field))
            Fail(OffsetOf(attributes.Element()), std::string("'") + attribute.value() +
                                                          "' is not a valid integer value (attribute " + name + " of a " +
                                                          attributes.Element().name() + " element)");
    }

    [[noreturn]] void Fail(std::ptrdiff_t offset, const std::string& what) const {
        throw ProjectFileError(fileName_ + Position(offset) + ": " + what);
    }

    // "line L, column C" of a byte offset. The parsed buffer was changed in
    // place, so the file is read again; errors are rare.
    std::string Position(std::ptrdiff_t offset) const {
        if (offset < 0) return {};
        std::string_view contents;
        platform::FileBytes bytes;
        try {
            bytes = platform::ReadFileBytes(fileName_, kPlanReading);
            contents = bytes.View();
        } catch (const platform::FileError&) {
            return {};
        }
        const auto end = contents.begin() + std::min<std::ptrdiff_t>(offset, static_cast<std::ptrdiff_t>(contents.size()));
        const auto line = 1 + std::count(contents.begin(), end, '\n');
        const auto lineStart = std::find(std::make_reverse_iterator(end), contents.rend(), '\n').base();
        return ", line " + std::to_string(line) + ", column " + std::to_string(end - lineStart + 1);
    }

    std::string fileName_;
    ProjectFileNotes& notes_;
    std::size_t pieceSize_;
    std::ptrdiff_t pieceStart_ = 0;  // where the document being read starts in the file
    platform::LocalDateTimeReader dates_;
    ItemPool<TSFFolder> folderPool_;
    SharedTextBlocks texts_;
};

}  // namespace

void ReadProjectFile(const ReadPlanBytes& read, const std::string& fileName, TSFProjectCollection& projects,
                     ProjectFileNotes& notes, std::size_t pieceSize, PieceCut cut) {
    ProjectFileReader(fileName, notes, pieceSize).ReadInto(read, cut, projects);
}

void TSFProjectManager::Load() {
    if (!platform::PathExists(FileName)) return;
    Projects.Clear();
    ProjectFileNotes ignored;
    try {
        ReadProjectFile([this](const platform::ReadProgress& progress) {
            return platform::ReadFileBytes(FileName, kPlanReading, progress);
        }, FileName, Projects, ignored);
    } catch (const platform::FileError& error) {
        throw ProjectFileError(error.what());
    }
}

}  // namespace fq
