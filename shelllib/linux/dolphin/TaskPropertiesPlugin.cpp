// The Dolphin (KF5) file-item-action plugin: "Task Properties" in the
// context menu of exactly one folder marked with a task.
#include <KAbstractFileItemActionPlugin>
#include <KFileItem>
#include <KFileItemListProperties>
#include <KPluginFactory>
#include <QAction>
#include <QIcon>

#include <string>
#include <vector>

#include "DesktopNotification.h"
#include "OpenTask.h"

namespace {

// The items' local paths; an item that is no local file gets "", which no check accepts.
std::vector<std::string> LocalPaths(const KFileItemList& items) {
    std::vector<std::string> paths;
    for (const KFileItem& item : items) paths.push_back(item.localPath().toStdString());
    return paths;
}

}  // namespace

class TaskPropertiesPlugin : public KAbstractFileItemActionPlugin {
    Q_OBJECT
public:
    TaskPropertiesPlugin(QObject* parent, const QVariantList&) : KAbstractFileItemActionPlugin(parent) {}

    QList<QAction*> actions(const KFileItemListProperties& properties, QWidget* parentWidget) override {
        const std::vector<std::string> items = LocalPaths(properties.items());
        if (!fennquill::TaskOfferFor(items).Offered()) return {};
        auto* action = new QAction(QIcon::fromTheme(QString::fromUtf8(fennquill::kTaskPropertiesIcon)),
                                   QString::fromUtf8(fennquill::kTaskPropertiesLabel), parentWidget);
        action->setToolTip(QString::fromUtf8(fennquill::kTaskPropertiesTip));
        connect(action, &QAction::triggered, this, [items] {
            fennquill::ChooseTaskProperties(items, fennquill::StartDetached, fennquill::NotifyTaskProperties);
        });
        return {action};
    }
};

K_PLUGIN_CLASS_WITH_JSON(TaskPropertiesPlugin, "fennquill_taskproperties.json")

#include "TaskPropertiesPlugin.moc"
