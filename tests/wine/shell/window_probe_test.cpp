// What only the program's own process can see: fonts, icons, class data and
// the window still hidden when the created event runs. A probe library in
// the program folder, loaded as the kit, reports it.
#include <gtest/gtest.h>

#include <map>

#include "support/program_under_test.h"

namespace {

using namespace harness;

std::map<std::wstring, std::wstring> readProbeReport(const std::wstring& path) {
  std::map<std::wstring, std::wstring> values;
  HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return values;
  std::wstring text(32768, L'\0');
  DWORD read = 0;
  ::ReadFile(file, text.data(), static_cast<DWORD>(text.size() * sizeof(wchar_t)), &read, nullptr);
  ::CloseHandle(file);
  text.resize(read / sizeof(wchar_t));
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find(L'\n', start);
    if (end == std::wstring::npos) end = text.size();
    const std::wstring entry = text.substr(start, end - start);
    const std::size_t eq = entry.find(L'=');
    if (eq != std::wstring::npos) values[entry.substr(0, eq)] = entry.substr(eq + 1);
    start = end + 1;
  }
  return values;
}

TEST(WindowProbe, FontsIconsAndClassDataAtTheCreatedEvent) {
  TempFolder folder;
  ASSERT_TRUE(::CopyFileW(windowsPathOf(PINEFORT_WINDOW_PROBE_KIT).c_str(), folder.file(L"SkinKit.dll").c_str(),
                          FALSE));
  ProgramUnderTest program(windowsPathOf(PINEFORT_EXE), folder);
  ASSERT_NE(program.waitForWindow(L"PinefortMainWindow"), nullptr);
  std::map<std::wstring, std::wstring> seen = readProbeReport(folder.file(L"window-probe.txt"));
  ASSERT_EQ(seen[L"main_found"], L"1");

  // The created event runs with the controls in place and shown, the window hidden.
  EXPECT_EQ(seen[L"main_visible"], L"0");
  EXPECT_EQ(seen[L"button_visible"], L"1");
  EXPECT_EQ(seen[L"pane_visible"], L"1");

  EXPECT_EQ(seen[L"main_background"], std::to_wstring(COLOR_BTNFACE + 1));
  EXPECT_EQ(seen[L"icons_same"], L"1");
  EXPECT_EQ(seen[L"icon_big"], L"48x48x32");
  EXPECT_EQ(seen[L"class_icon_small"], L"48x48x32");
  EXPECT_EQ(seen[L"main_font_is_default_gui"], L"1");

  EXPECT_EQ(seen[L"button_font_face"], L"\u5b8b\u4f53");  // 宋体
  EXPECT_EQ(seen[L"button_font_height"], L"-16");          // character height 16 pixels
  EXPECT_EQ(seen[L"button_font_weight"], L"700");
  EXPECT_EQ(seen[L"button_font_italic"], L"0");
  EXPECT_EQ(seen[L"button_font_charset"], std::to_wstring(DEFAULT_CHARSET));

  EXPECT_EQ(seen[L"pane_class_style"], std::to_wstring(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW));
  EXPECT_EQ(seen[L"pane_background"], std::to_wstring(reinterpret_cast<LONG_PTR>(::GetStockObject(WHITE_BRUSH))));
  EXPECT_EQ(seen[L"pane_cursor_is_arrow"], L"1");
}

}  // namespace
