// When 刷新 must restart the page's process rather than ask it to reload: the
// engine says the process does not respond, or an earlier refresh has had no
// answer (no load began) for longer than the limit. A page stuck in a script
// loop never answers a reload, so without this 刷新 could not bring it back.
#pragma once

#include <optional>

namespace browser {

enum class RefreshStep {
  Reload,   // ask the page to reload
  Restart,  // end the page's process and load the game address again
};

class RefreshWatch {
 public:
  explicit RefreshWatch(double limitSeconds) : limit_(limitSeconds) {}

  // The player asked for a refresh at `now` (seconds on any steady clock).
  RefreshStep onRefresh(double now, bool engineResponsive);
  // A load began: whatever was pending has its answer.
  void onLoadStarted() { pendingSince_.reset(); }
  // Polled while a refresh is pending: Restart once it has gone unanswered
  // past the limit or the engine has found the process unresponsive (the
  // pending refresh is then over), else Reload meaning "nothing to do yet".
  RefreshStep onTick(double now, bool engineResponsive);

  bool pending() const { return pendingSince_.has_value(); }

 private:
  bool overdue(double now) const { return pendingSince_ && now - *pendingSince_ >= limit_; }

  double limit_;
  std::optional<double> pendingSince_;
};

}  // namespace browser
