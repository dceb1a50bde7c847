// The native client with its device folder taken from PINEFORT_TEST_DEVICE_FOLDER, so that
// a test can show it a machine with a GPU (an empty dri/renderD128 in a temporary folder)
// on a machine without one. Everything else is the shipped program.
#include <cstdlib>

#include "program.h"

int main() {
  const char* folder = std::getenv("PINEFORT_TEST_DEVICE_FOLDER");
  return shell::gtk::runProgram(folder ? folder : "/dev");
}
