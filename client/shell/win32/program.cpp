/*
 * Runs the start-up program over a stack-built shell, registered for allocation failures only
 * during the run.
 */
#include "program.h"

#include "out_of_memory.h"
#include "shell/program.h"
#include "win32_shell.h"

namespace shell::win32 {

int runProgram() noexcept {
  Win32Shell shell;
  Program program(shell);
  endOnFailedAllocation(&program);
  const int exitCode = program.run();
  // Cleared before `program` is destroyed, so that a later failed allocation cannot reach a dead
  // object.
  endOnFailedAllocation(nullptr);
  return exitCode;
}

}  // namespace shell::win32
