// pinefort-layoutc: compiles the readable window layout description into the
// blob that the program carries as a resource.
//
//   pinefort-layoutc <in.layout> <out.bin> [--truncate N] [--pane-settings-version N]
//
// The two options make deliberately damaged blobs for the tests.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "shell/window_layout.h"
#include "layoutc/layout_text.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: pinefort-layoutc <in.layout> <out.bin> [--truncate N] [--pane-settings-version N]\n";
    return 2;
  }
  layoutc::Options options;
  for (int i = 3; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    const long value = std::strtol(argv[i + 1], nullptr, 0);
    if (flag == "--truncate") options.truncateTo = value;
    else if (flag == "--pane-settings-version") options.paneSettingsVersion = value;
    else {
      std::cerr << "unknown option " << flag << "\n";
      return 2;
    }
  }

  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::cerr << argv[1] << ": cannot open\n";
    return 1;
  }
  std::stringstream text;
  text << in.rdbuf();

  shell::WindowLayout layout;
  std::string error;
  if (!layoutc::parseLayoutText(text.str(), options, layout, error)) {
    std::cerr << argv[1] << ":" << error << "\n";
    return 1;
  }
  std::vector<std::uint8_t> blob = shell::writeLayout(layout);
  if (options.truncateTo >= 0 && static_cast<std::size_t>(options.truncateTo) < blob.size())
    blob.resize(static_cast<std::size_t>(options.truncateTo));

  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(blob.data()), static_cast<std::streamsize>(blob.size()));
  if (!out) {
    std::cerr << argv[2] << ": cannot write\n";
    return 1;
  }
  return 0;
}
