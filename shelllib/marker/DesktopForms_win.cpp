/*
 * On Windows the desktop forms do nothing. StatusPicturePass only counts Show calls, so Finish
 * returns one empty list of causes per folder, the same shape the Linux pass returns.
 */
#include "DesktopForms.h"

namespace fennquill {

// Explorer reads desktop.ini alone.
void ShowStatusPicture(const std::string&, const std::string&) {}

struct StatusPicturePass::Folders {
    std::size_t shown = 0;
};

StatusPicturePass::StatusPicturePass(const std::string&) : folders_(std::make_unique<Folders>()) {}

StatusPicturePass::~StatusPicturePass() = default;

void StatusPicturePass::Show(const std::string&) { ++folders_->shown; }

std::vector<std::vector<std::string>> StatusPicturePass::Finish() {
    return std::vector<std::vector<std::string>>(folders_->shown);
}

void RemoveStatusPicture(const std::string&) {}

}  // namespace fennquill
