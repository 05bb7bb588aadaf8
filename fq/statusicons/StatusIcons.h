#pragma once
// The 55 status pictures of a task: one for each priority (1 "Lowest" .. 5
// "Critical") and progress (0 .. 10 tenths). The folder's colour and the mark
// on it show the priority; how far the folder is filled shows the progress.
#include <QImage>
#include <QPainter>

#include "StatusIconIndex.h"

namespace fq {

// The order of the pictures is the shell library's order of status icons.
using fennquill::kFullProgress;
using fennquill::kHighestPriority;
using fennquill::kLowestPriority;
using fennquill::kProgressSteps;
using fennquill::kStatusIconCount;
using fennquill::StatusIconIndex;
using fennquill::StatusIconPriority;
using fennquill::StatusIconProgress;

// Draws status picture `index` (0 .. 54) over the square from (0, 0) to
// (size, size) of `painter`'s device, from shapes only (so no
// QGuiApplication is needed), leaving the rest transparent. Meant for 16 px
// and more: drawn at 16 px or a multiple of it, the picture is made of whole
// sixteenths, so that drawn as vectors it scales to any size and stays sharp
// at every multiple of 16 px. std::out_of_range for an index outside
// 0 .. 54, std::invalid_argument for a size below 16.
void PaintStatusIcon(QPainter& painter, int index, int size);

// The same as a size × size ARGB32 image with a transparent background.
QImage StatusIconImage(int index, int size);

}  // namespace fq
