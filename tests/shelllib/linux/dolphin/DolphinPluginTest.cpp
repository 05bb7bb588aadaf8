// The Dolphin plugin, loaded by KIO's own code as Dolphin's context menu
// loads it (KFileItemActions finding kf5/kfileitemaction plugins on the
// library path), and through its metadata with KPluginFactory.
#include <KAbstractFileItemActionPlugin>
#include <KFileItem>
#include <KFileItemActions>
#include <KFileItemListProperties>
#include <KPluginFactory>
#include <KPluginMetaData>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QUrl>

#include "MenuChecks.h"

namespace fq::test {
namespace {

KFileItemListProperties PropertiesOf(const std::vector<std::string>& paths) {
    KFileItemList items;
    for (const std::string& path : paths) items.append(KFileItem(QUrl::fromLocalFile(QString::fromStdString(path))));
    return KFileItemListProperties(items);
}

// The plugin actions of Dolphin's context menu, as KFileItemActions adds them.
class KioShownMenu : public ShownMenu {
public:
    explicit KioShownMenu(const std::vector<std::string>& paths) {
        // Dolphin hands its window over as the actions' parent; the menu stands in for it here.
        actions_.setParentWidget(&menu_);
        actions_.setItemListProperties(PropertiesOf(paths));
        actions_.addActionsTo(&menu_, KFileItemActions::MenuActionSource::Plugins);
    }
    std::vector<std::string> Labels() const override {
        std::vector<std::string> labels;
        for (const QAction* action : menu_.actions()) labels.push_back(action->text().toStdString());
        return labels;
    }
    void Choose(std::size_t index) override { menu_.actions().at(static_cast<int>(index))->trigger(); }

private:
    QMenu menu_;
    KFileItemActions actions_;
};

class DolphinPlugin : public MenuChecks {
protected:
    static void SetUpTestSuite() {
        MenuChecks::SetUpTestSuite();
        static int argc = 1;
        static char name[] = "dolphin_plugin_tests";
        static char* argv[] = {name, nullptr};
        application = std::make_unique<QApplication>(argc, argv);
        // Only the built plugin, not those installed on the machine.
        QCoreApplication::setLibraryPaths({QStringLiteral(FQ_DOLPHIN_PLUGIN_PATH)});
    }
    static void TearDownTestSuite() {
        application.reset();
        MenuChecks::TearDownTestSuite();
    }

    static std::unique_ptr<QApplication> application;

    ShowMenu show_ = [](const std::vector<std::string>& paths) { return std::make_unique<KioShownMenu>(paths); };
};

std::unique_ptr<QApplication> DolphinPlugin::application;

TEST_F(DolphinPlugin, OffersOnlyOneMarkedFolder) { OffersOnlyOneMarkedFolder(show_); }

TEST_F(DolphinPlugin, ChoosingStartsTheTask) { ChoosingStartsTheTask(show_); }

TEST_F(DolphinPlugin, FailuresAreNotified) { FailuresAreNotified(show_); }

// Dolphin offers the plugin on folders, and its factory makes the action plugin.
TEST_F(DolphinPlugin, ItsMetadataNamesFoldersAndTheFactoryMakesIt) {
    const QVector<KPluginMetaData> found = KPluginMetaData::findPlugins(QStringLiteral("kf5/kfileitemaction"));
    ASSERT_EQ(found.size(), 1);
    const KPluginMetaData& metadata = found.front();
    EXPECT_EQ(metadata.pluginId().toStdString(), "fennquill_taskproperties");
    EXPECT_TRUE(metadata.isEnabledByDefault());
    EXPECT_EQ(metadata.mimeTypes(), QStringList{QStringLiteral("inode/directory")});
    const auto made = KPluginFactory::instantiatePlugin<KAbstractFileItemActionPlugin>(metadata);
    ASSERT_NE(made.plugin, nullptr) << made.errorString.toStdString();
    QWidget parent;
    const QList<QAction*> actions = made.plugin->actions(PropertiesOf({Marked("Notes", "T1")}), &parent);
    ASSERT_EQ(actions.size(), 1);
    EXPECT_EQ(actions.front()->text().toStdString(), "Task Properties");
    delete made.plugin;
}

}  // namespace
}  // namespace fq::test
