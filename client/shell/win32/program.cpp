#include "program.h"

#include "out_of_memory.h"
#include "shell/program.h"
#include "win32_shell.h"

namespace app {

int runProgram() noexcept {
  Win32Shell shell;
  Program program(shell);
  endOnFailedAllocation(&program);
  const int exitCode = program.run();
  endOnFailedAllocation(nullptr);
  return exitCode;
}

}  // namespace app
