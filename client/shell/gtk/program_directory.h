#pragma once

#include <string>

namespace shell::gtk {

// The folder that holds the executable, from /proc/self/exe: everything
// before the last slash ("/" for a program in the root). Empty when the link
// cannot be read.
std::string programDirectory();

}  // namespace shell::gtk
