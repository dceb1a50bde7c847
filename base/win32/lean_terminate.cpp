// The C++ run time's default terminate handler names the exception's type on
// stderr, which a GUI program and a DLL do not have, and links the whole
// symbol demangler for it (some 80 KiB). This one ends the process the same
// way without it. Link it into every shipped Windows binary.
#include <cstdlib>

namespace __gnu_cxx {
void __verbose_terminate_handler() { std::abort(); }
}  // namespace __gnu_cxx
