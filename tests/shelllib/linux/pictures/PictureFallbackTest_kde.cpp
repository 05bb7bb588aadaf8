// What Dolphin draws of a marked folder, through KDE's and Qt's own
// libraries: the icon name KIO reads from the folder's .directory, looked up
// by the icon loaders Dolphin draws with: KDE's under Plasma (breeze, KDE's
// own theme) and Qt's under the other desktops, for each theme in turn. A
// loader takes a name it lacks apart at its dashes within the user's theme
// before it looks into hicolor, where the status pictures lie, so the name
// must hold no part the themes know. Once the pictures are gone (the program
// removed) nothing answers to the name, and Dolphin draws its "unknown" icon
// until the folder is unmarked.
#include <gtest/gtest.h>

#include <KFileItem>
#include <KIconLoader>
#include <QApplication>
#include <QIcon>
#include <QUrl>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "Fennquill.h"
#include "InstalledPictures.h"
#include "PictureInstallation.h"
#include "StatusPictures.h"

namespace fennquill {
namespace {

using namespace fennquill::test;

constexpr int kSize = 48;

struct MarkedFolder {
    int priority;
    int progress;
    int statusIndex;
};

class DolphinPicture : public testing::TestWithParam<MarkedFolder> {
protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "picture_fallback_kde_tests";
        static char* argv[] = {name, nullptr};
        application = std::make_unique<QApplication>(argc, argv);
    }
    static void TearDownTestSuite() { application.reset(); }

    void SetUp() override {
        std::filesystem::create_directories(folder);
        const MarkedFolder marked = GetParam();
        ASSERT_EQ(SetFolderIcon(folder.c_str(), "0123456789ABCDEF0123456789ABCDEF", programFolder.c_str(),
                                marked.priority, marked.progress),
                  0);
    }

    // The name Dolphin asks the icon loader for, read as Dolphin reads it.
    std::string NameDolphinDraws() const {
        const KFileItem item(QUrl::fromLocalFile(QString::fromStdString(folder.string())));
        return item.iconName().toStdString();
    }

    static std::string PlasmaLoaderFinds(const std::string& name) {
        KIconLoader loader;  // a fresh one: a loader lists a theme's folders once
        return loader.iconPath(QString::fromStdString(name), -kSize, true).toStdString();
    }

    // The name of the picture Qt's loader draws for name under theme, empty for none.
    std::string QtLoaderFinds(const std::string& theme, const std::string& name) const {
        QIcon::setThemeSearchPaths({QString::fromStdString((dataFolder / "icons").string()), "/usr/share/icons"});
        QIcon::setThemeName(QString::fromStdString(theme));
        return QIcon::fromTheme(QString::fromStdString(name)).name().toStdString();
    }

    inline static std::unique_ptr<QApplication> application;
    const std::filesystem::path dataFolder = std::getenv("XDG_DATA_HOME");
    const std::filesystem::path prefix = dataFolder.parent_path();
    const std::string programFolder = ProgramFolderWithPictures(prefix);
    const std::filesystem::path folder = dataFolder.parent_path().parent_path() / "Marked";
};

const char* const kThemes[] = {"breeze", "Adwaita", "hicolor"};

TEST_P(DolphinPicture, IsTheStatusPictureUnderEveryThemeWhileInstalled) {
    const std::string name = StatusPictureName(GetParam().statusIndex);
    ASSERT_EQ(NameDolphinDraws(), name);
    const std::string found = PlasmaLoaderFinds(name);
    EXPECT_TRUE(found.starts_with((dataFolder / "icons" / "hicolor").string())) << found;
    for (const char* theme : kThemes) EXPECT_EQ(QtLoaderFinds(theme, name), name) << theme;
}

TEST_P(DolphinPicture, IsNotFoundOnceThePicturesAreGone) {
    RemovePictures(prefix);
    const std::string name = StatusPictureName(GetParam().statusIndex);
    ASSERT_EQ(NameDolphinDraws(), name);
    EXPECT_EQ(PlasmaLoaderFinds(name), "");
    for (const char* theme : kThemes) EXPECT_EQ(QtLoaderFinds(theme, name), "") << theme;
}

INSTANTIATE_TEST_SUITE_P(Statuses, DolphinPicture,
                         testing::Values(MarkedFolder{1, 0, 0}, MarkedFolder{3, 5, 27}, MarkedFolder{5, 10, 54}));

}  // namespace
}  // namespace fennquill
