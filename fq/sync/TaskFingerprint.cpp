/*
 * Hashes with SHA-256 the fields a task's to-do would carry, as FieldsOfTask derives them, into a
 * hex fingerprint. Digest feeds every value to the hash in a self-delimiting form: numbers end
 * with ';', and texts and lists are led by their length. Because of this, values split differently
 * never give the same bytes, and two tasks share a fingerprint only when their fields match.
 */
#include "TaskFingerprint.h"

#include <QCryptographicHash>

#include "TodoFields.h"

namespace fq::sync {
namespace {

// Each text with its length before it, so that no two lists of texts run
// together into the same bytes.
class Digest {
public:
    // For example "ab" goes in as "2;ab", while "a" then "b" goes in as "1;a1;b", so the two
    // cannot collide.
    Digest& operator<<(const std::string& text) {
        *this << static_cast<long long>(text.size());
        hash_.addData(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
        return *this;
    }
    Digest& operator<<(long long number) {
        const std::string text = std::to_string(number) + ';';
        hash_.addData(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
        return *this;
    }
    // An absent time writes -1 alone, while a present one writes its six parts in order from year
    // to second.
    Digest& operator<<(const std::optional<platform::CivilDateTime>& time) {
        if (!time) return *this << -1LL;
        return *this << time->year << time->month << time->day << time->hour << time->minute << time->second;
    }
    // The count leads, so an empty list and a list holding one empty text differ ("0;" against
    // "1;0;").
    Digest& operator<<(const std::vector<std::string>& texts) {
        *this << static_cast<long long>(texts.size());
        for (const std::string& text : texts) *this << text;
        return *this;
    }
    std::string Hex() const { return hash_.result().toHex().toStdString(); }

private:
    QCryptographicHash hash_{QCryptographicHash::Sha256};
};

}  // namespace

// Fields go in a fixed order, with the folder count ahead of the folders. Reordering them or
// adding a field changes every task's fingerprint, so every fingerprint kept in a sync state would
// stop matching.
std::string TaskFingerprint(const TSFTask& task, const std::string& projectId) {
    const TodoFields fields = FieldsOfTask(task, projectId);
    Digest digest;
    digest << fields.uid << fields.summary << fields.description << fields.priority << fields.progress << fields.start
           << fields.due << fields.parent;
    digest << static_cast<long long>(fields.attachments.folders.size());
    for (const FolderAttachment& folder : fields.attachments.folders)
        digest << folder.id << folder.name << folder.path << folder.parentId << folder.files;
    digest << fields.attachments.files;
    // The recurrence rule comes last, with the catch-up flag fed in as a number.
    digest << fields.recurrence << static_cast<long long>(fields.recurrenceCatchUp);
    return digest.Hex();
}

}  // namespace fq::sync
