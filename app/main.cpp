#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  MessageBoxW(nullptr, L"\u677e\u679c\u5821", L"pinefort", MB_OK);
  return 0;
}
