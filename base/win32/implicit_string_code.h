// Included first in every C++ source of the Windows build (see
// cmake/compiler-flags.cmake). libstdc++ declares its std::string and
// std::wstring instantiations extern, so every use links the library's
// compiled copies, each archive member whole, and with them the exception
// classes, the unwinder and its tables. Its own switch for the checked
// builds, -1, drops those extern declarations for the string classes alone:
// each object then instantiates the members it uses, and the linker keeps
// only what is called. Nothing else about the strings changes.
#pragma once

#if defined(__has_include) && __has_include(<bits/c++config.h>)  // libstdc++ only
#include <bits/c++config.h>

#undef _GLIBCXX_EXTERN_TEMPLATE
#define _GLIBCXX_EXTERN_TEMPLATE -1
#endif
