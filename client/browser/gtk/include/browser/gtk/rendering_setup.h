// How WebKit draws on this machine: chosen once, before the toolkit starts,
// and corrected once when the web process dies before the page's first paint.
#pragma once

#include "browser/rendering_plan.h"

typedef struct _WebKitWebView WebKitWebView;

namespace browser::gtk {

// Probes `deviceFolder` (/dev) and the environment, reads what an earlier start
// remembered, and sets the variables of the plan. Must run before gtk_init and
// before any thread starts, as it changes the environment.
void prepareRendering(const char* deviceFolder);

// The plan prepareRendering chose (WebKit's defaults before it has run).
const RenderingPlan& renderingPlan();

// Where the choice is remembered: $XDG_DATA_HOME/pinefort/rendering.
std::string renderingMemoryPath();

// The WebKitGTK version running, as the memory records it.
std::string engineVersion();

}  // namespace browser::gtk
