// The process entry: everything happens in runProgram().
#include <windows.h>

#include "program.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) { return shell::win32::runProgram(); }
