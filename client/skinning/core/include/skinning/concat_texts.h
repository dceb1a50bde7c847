// Joining texts into one fresh value.
#pragma once

#include <initializer_list>
#include <string>

namespace skinning {

// Joins the parts in order; a null part counts as empty. The result is a new
// value that belongs to the caller.
std::wstring concatTexts(std::initializer_list<const wchar_t*> parts);

}  // namespace skinning
