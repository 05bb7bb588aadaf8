// The item menu's reading of a desktop entry, whatever the file holds: the
// Exec line gives a command that does not depend on the path of the item it
// opens. Started for a plain path and for one full of quotes, blanks,
// backslashes, dollars and percent signs, the command is the same program
// with the same number of arguments, and each argument differs only where
// it holds the path (or its file URL); the program never comes from the
// path. Lists read from the entry hold no empty or untrimmed item.
#include <QString>
#include <QStringList>
#include <QUrl>
#include <cstdint>
#include <optional>

#include "DesktopKeyFile.h"
#include "ExecLine.h"
#include "FuzzCheck.h"

namespace {

using fq::fuzz::Require;

const QString kPlain = QStringLiteral("/fuzz/plain");
const QString kAwkward = QStringLiteral("/fuzz/it's \"a\" b\\c $(x) `y` %f %u %% ;&|*? \u00e9");

QString UrlOf(const QString& path) { return QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded); }

// The argument as it would be for the awkward path, made from the one for the plain path.
QString ForAwkwardPath(QString argument) {
    return argument.replace(UrlOf(kPlain), UrlOf(kAwkward)).replace(kPlain, kAwkward);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fq::DesktopKeyFile entry =
        fq::DesktopKeyFile::Parse(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    const QString group = QStringLiteral("Desktop Entry");
    for (const QString& item : entry.List(group, QStringLiteral("MimeType")))
        Require(!item.isEmpty() && item == item.trimmed(), "a list item is neither empty nor untrimmed");

    const QString exec = entry.String(group, QStringLiteral("Exec"));
    // A line that spells the path itself would be taken for it.
    if (exec.contains(QStringLiteral("fuzz"))) return 0;
    const std::optional<fq::LaunchCommand> plain = fq::ExecLineCommand(exec, kPlain);
    const std::optional<fq::LaunchCommand> awkward = fq::ExecLineCommand(exec, kAwkward);
    Require(plain.has_value() == awkward.has_value(), "whether the line gives a command does not depend on the path");
    if (!plain) return 0;
    const std::string line = exec.toStdString();
    Require(!plain->program.isEmpty() && !plain->program.contains(kPlain), "the program never comes from the path: " + line);
    Require(awkward->program == plain->program, "the program does not depend on the path: " + line);
    Require(awkward->arguments.size() == plain->arguments.size(),
            "the number of arguments does not depend on the path: " + line);
    for (qsizetype i = 0; i < plain->arguments.size(); ++i)
        Require(awkward->arguments[i] == ForAwkwardPath(plain->arguments[i]),
                "an argument differs only where it holds the path: " + line);
    Require(plain->arguments.join(QChar('\n')).contains(kPlain) || plain->arguments.join(QChar('\n')).contains(UrlOf(kPlain)),
            "the path reaches the program: " + line);
    return 0;
}
