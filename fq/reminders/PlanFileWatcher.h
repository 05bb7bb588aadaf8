#pragma once
// Tells when the plan file may have been replaced, by another running copy
// of the program saving it. The file's folder is watched: a save renames a
// new file over the old one, which a watch on the file itself would lose.
// Bursts of changes (a temporary file, then the rename) are told once.
#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>

#include <functional>
#include <string>

namespace fq {

class PlanFileWatcher : public QObject {
    Q_OBJECT
public:
    PlanFileWatcher(const std::string& planFile, std::function<void()> changed, QObject* parent = nullptr);

private:
    QFileSystemWatcher watcher_;
    QTimer settle_;
};

}  // namespace fq
