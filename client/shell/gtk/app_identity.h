#pragma once

namespace shell::gtk {

// Names the program after its desktop entry, so that docks and task bars tie
// its window to the launcher: the Wayland application id and the X window
// class's instance part come from the program's name, set before GTK starts;
// the class part is set once GTK has started, whose start-up derives it from
// the name with a capital first letter.
void nameProgram();
void nameWindowClass();

}  // namespace shell::gtk
