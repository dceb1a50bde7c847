// The native client's entry. It reads no command line.
#include "program.h"

int main() { return shell::gtk::runProgram(); }
