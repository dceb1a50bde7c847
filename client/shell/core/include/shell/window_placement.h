// Where the main window goes: centred on the primary screen.
#pragma once

#include <cstdint>

namespace shell {

struct Origin {
  std::int32_t x;
  std::int32_t y;
};

// (screen - window) / 2 on each axis, signed and truncating toward zero, so a
// window wider than the screen gets a negative x: 1024 wide, 1027 window: -1.
constexpr Origin centredOrigin(std::int32_t screenWidth, std::int32_t screenHeight, std::int32_t windowWidth,
                               std::int32_t windowHeight) {
  return {(screenWidth - windowWidth) / 2, (screenHeight - windowHeight) / 2};
}

}  // namespace shell
