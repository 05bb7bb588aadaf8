/*
 * Writes the build's files from the status pictures: 32 px PNGs with a Qt resource list,
 * multi-size ICO files with a Windows resource script, the application's ICO, and a contact sheet.
 * Every name comes from StatusIconStem, so each .qrc and .rc entry matches a file written beside
 * it. Each writer makes its subfolder first and throws at the first file it cannot write.
 */
#include "StatusIconFiles.h"

#include <array>
#include <vector>

#include "ApplicationIcon.h"
#include "ContactSheet.h"
#include "IcoFile.h"
#include "OutputFiles.h"
#include "StatusIcons.h"

namespace fq {
namespace {

constexpr int kDialogSize = 32;
constexpr std::array<int, 3> kIconSizes = {16, 32, 48};
// The sizes Windows shows a program's icon at, up to the large tiles.
constexpr std::array<int, 5> kApplicationIconSizes = {16, 24, 32, 48, 256};

QString QrcText() {
    QString text = "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"/statusicons\">\n";
    for (int index = 0; index < kStatusIconCount; ++index) {
        const QString name = StatusIconStem(index) + ".png";
        // The alias drops the png/ folder, so under the prefix a picture is read as
        // :/statusicons/status-07.png.
        text += QString("  <file alias=\"%1\">png/%1</file>\n").arg(name);
    }
    return text + "</qresource>\n</RCC>\n";
}

// The file manager counts the icon groups of a library in the order of its
// resource directory, which sorts numeric IDs upwards: ID N + 1 is icon N.
QString RcText() {
    QString text = "// Status icons in index order: resource ID N + 1 holds status picture N.\n";
    for (int index = 0; index < kStatusIconCount; ++index) {
        // Index 0 gets ID 1, giving lines such as 1 ICON "ico/status-00.ico".
        text += QString("%1 ICON \"ico/%2.ico\"\n").arg(index + 1).arg(StatusIconStem(index));
    }
    return text;
}

}  // namespace

QString StatusIconStem(int index) { return QString("status-%1").arg(index, 2, 10, QChar('0')); }

void WriteDialogPictures(const QString& folder) {
    MakeFolder(folder + "/png");
    for (int index = 0; index < kStatusIconCount; ++index) {
        WritePng(folder + "/png/" + StatusIconStem(index) + ".png", StatusIconImage(index, kDialogSize));
    }
    WriteBytes(folder + "/statusicons.qrc", QrcText().toUtf8());
}

void WriteIconFiles(const QString& folder) {
    MakeFolder(folder + "/ico");
    for (int index = 0; index < kStatusIconCount; ++index) {
        std::vector<QImage> images;
        // One image per size, 16, 32 and 48 px, packed into one icon file per picture.
        for (int size : kIconSizes) images.push_back(StatusIconImage(index, size));
        WriteBytes(folder + "/ico/" + StatusIconStem(index) + ".ico", IcoFileBytes(images));
    }
    WriteBytes(folder + "/statusicons.rc", RcText().toUtf8());
    std::vector<QImage> applicationImages;
    // The application's icon adds 24 and 256 px to the sizes of the status icons.
    for (int size : kApplicationIconSizes) applicationImages.push_back(ApplicationIconImage(size));
    WriteBytes(folder + "/ico/fennquill.ico", IcoFileBytes(applicationImages));
}

void WriteContactSheet(const QString& folder) {
    WritePng(folder + "/status-sheet.png", ContactSheet(std::vector<int>(kIconSizes.begin(), kIconSizes.end())));
}

}  // namespace fq
