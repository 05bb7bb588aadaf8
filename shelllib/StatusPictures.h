#pragma once
// The status pictures the file managers of a Linux desktop draw on marked
// folders: one SVG for each of the 55 status icons, in the order of
// StatusIconIndex, installed into the hicolor icon theme as
// fennquill-status-NN (NN the two-digit index). They lie in the same place
// relative to the program's folder in a build tree and in an installation.
#include <string>

namespace fennquill {

// "<programDirectory>../share/icons/hicolor/scalable/apps/fennquill-status-NN.svg",
// with "dir/.." and "." taken out; programDirectory ends with a separator,
// as the marker receives it.
std::string StatusPictureFile(const std::string& programDirectory, int index);

// True when path names one of the status pictures, wherever it is installed:
// it ends in "share/icons/hicolor/scalable/apps/fennquill-status-NN.svg"
// with NN from 00 to 54. What the user chose for a folder never does.
bool IsStatusPictureFile(const std::string& path);

}  // namespace fennquill
