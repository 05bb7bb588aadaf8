#pragma once
// Copies of the plan's items, field by field, and their comparison: the
// collections own their items and do not copy themselves.
#include "uProject.h"

namespace fq {

// The project's own fields and identifier, without its tasks.
void CopyProjectFields(const TSFProject& from, TSFProject& to);
// Every field of the task, its folders included.
void CopyTask(const TSFTask& from, TSFTask& to);

bool SameProjectFields(const TSFProject& a, const TSFProject& b);
bool SameTask(const TSFTask& a, const TSFTask& b);

}  // namespace fq
