// The engine's helper processes (web content, network) are children of this
// program. At the end they are given a short time to finish writing and end
// on their own; whatever is still running then is killed, so that no page
// stuck in a loop outlives the program.
#pragma once

namespace browser::gtk {

void endHelperProcesses(int boundMilliseconds);

}  // namespace browser::gtk
