#include "browser/refresh_watch.h"

namespace browser {

RefreshStep RefreshWatch::onRefresh(double now, bool engineResponsive) {
  if (!engineResponsive || overdue(now)) {
    pendingSince_.reset();
    return RefreshStep::Restart;
  }
  // A second click while one is pending keeps the first one's clock.
  if (!pendingSince_) pendingSince_ = now;
  return RefreshStep::Reload;
}

RefreshStep RefreshWatch::onTick(double now, bool engineResponsive) {
  if (!pendingSince_ || (engineResponsive && !overdue(now))) return RefreshStep::Reload;
  pendingSince_.reset();
  return RefreshStep::Restart;
}

}  // namespace browser
