#pragma once
// The status pictures the file managers of a Linux desktop draw on marked
// folders: one SVG (and PNGs) for each of the 55 status icons, in the order
// of StatusIconIndex, installed into the hicolor icon theme as pictures of
// folders, fennquill-status-NN (NN the two-digit index). An icon loader
// takes a name it lacks apart at its dashes within the user's theme before
// it looks into hicolor, so no part of the name is one a theme knows
// ("folder-..." would turn into the theme's plain folder). The pictures lie
// in the same place relative to the program's folder in a build tree and in
// an installation.
#include <string>

namespace fennquill {

// "fennquill-status-NN".
std::string StatusPictureName(int index);

// "<programDirectory>../share/icons/hicolor/scalable/places/fennquill-status-NN.svg",
// with "dir/.." and "." taken out; programDirectory ends with a separator,
// as the marker receives it.
std::string StatusPictureFile(const std::string& programDirectory, int index);

// True when text names one of the status pictures: by its name in the
// theme, or by its file wherever it is installed, also as earlier versions
// named them (folder-fennquill-status-NN, and the file
// ".../share/icons/hicolor/scalable/apps/fennquill-status-NN.svg"), so that
// their markings are replaced and cleared. What the user chose for a folder
// never does.
bool IsStatusPicture(const std::string& text);

}  // namespace fennquill
