// What the application shell calls into the skinning subsystem for.
#pragma once

namespace skin {

// Handler of MainWindow's created event: applies the start-up skin.
void onMainWindowCreated();

// Clean-up: unloads the skin kit library if it was loaded. Safe to call when
// it never was, and more than once.
void unloadSkinKit() noexcept;

}  // namespace skin
