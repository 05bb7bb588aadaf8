#pragma once
// What `FQ --sync-settings --show` prints: the sync's settings as the state
// file holds them, each project of the plan and whether it syncs. Never the
// password: only what the caller found out about it.
#include <string>

#include "SyncState.h"
#include "uProject.h"

namespace fq {

std::string SyncSettingsText(const sync::SyncState& state, const TSFProjectCollection& plan,
                             const std::string& passwordStatus);

}  // namespace fq
