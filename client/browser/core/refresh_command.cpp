#include "browser/refresh_command.h"

namespace browser {

RefreshablePane::~RefreshablePane() {
  if (command_) command_->setTarget(nullptr);
}

RefreshCommand::~RefreshCommand() { setTarget(nullptr); }

void RefreshCommand::setTarget(RefreshablePane* pane) {
  if (target_) target_->command_ = nullptr;
  if (pane && pane->command_ && pane->command_ != this) pane->command_->target_ = nullptr;
  target_ = pane;
  if (pane) pane->command_ = this;
}

void RefreshCommand::run() const {
  if (target_) target_->refresh();
}

}  // namespace browser
