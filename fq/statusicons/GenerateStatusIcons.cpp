// Build step: draws the status pictures into the files the programs need.
// Usage: fq_statusicons_generator <output folder> <icon theme folder>
#include <QString>
#include <exception>
#include <iostream>

#include "ApplicationIconFiles.h"
#include "IconThemeFiles.h"
#include "StatusIconFiles.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: " << argv[0] << " <output folder> <icon theme folder>\n";
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    try {
        fq::WriteDialogPictures(folder);
        fq::WriteApplicationIconPictures(folder);
        fq::WriteIconFiles(folder);
        fq::WriteContactSheet(folder);
        fq::WriteIconTheme(QString::fromLocal8Bit(argv[2]));
    } catch (const std::exception& error) {
        std::cerr << argv[0] << ": " << error.what() << '\n';
        return 1;
    }
    return 0;
}
