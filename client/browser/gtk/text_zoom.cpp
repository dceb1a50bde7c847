#include "browser/gtk/game_browser_pane.h"

namespace browser::gtk {

// The steps of the system browser control's text size (smallest .. largest),
// as multiples of the medium size.
double textZoomFactor(std::int32_t textSize) {
  static constexpr double kFactors[5] = {0.70, 0.80, 1.00, 1.20, 1.50};
  return kFactors[clampTextSize(textSize)];
}

}  // namespace browser::gtk
