/*
 * Writes one PNG of the application icon per icon theme size, plus a Qt resource file that lists
 * them.
 */
#include "ApplicationIconFiles.h"

#include "ApplicationIcon.h"
#include "IconThemeSizes.h"
#include "OutputFiles.h"

namespace fq {
namespace {

QString QrcText() {
    QString text = "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"/applicationicon\">\n";
    // The alias is the bare file name, so the 16 px picture is at
    // :/applicationicon/fennquill-16.png; both names come from ApplicationIconPictureName, so the
    // file list and the written files agree.
    for (int size : kIconThemeSizes) text += QString("  <file alias=\"%1\">png/%1</file>\n").arg(ApplicationIconPictureName(size));
    return text + "</qresource>\n</RCC>\n";
}

}  // namespace

QString ApplicationIconPictureName(int size) { return QString("fennquill-%1.png").arg(size); }

void WriteApplicationIconPictures(const QString& folder) {
    MakeFolder(folder + "/png");
    for (int size : kIconThemeSizes) WritePng(folder + "/png/" + ApplicationIconPictureName(size), ApplicationIconImage(size));
    WriteBytes(folder + "/applicationicon.qrc", QrcText().toUtf8());
}

}  // namespace fq
