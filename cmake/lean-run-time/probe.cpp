// A program without exceptions that uses what the shipped Windows code uses
// from the C++ run time: both string classes, a growing vector, owned heap
// objects and a class with a pure virtual function. Linked the way the
// shipped binaries are, it must bring in none of the run time's exception
// code. Like each shipped binary, it has its own operator new.
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "base/win32/run_time_failures.h"

namespace {

struct Shape {
  virtual ~Shape() = default;
  virtual int sides() const = 0;
};

struct Square final : Shape {
  int sides() const override { return 4; }
};

}  // namespace

[[noreturn]] void base::onImpossibleRequest(std::size_t) noexcept { std::abort(); }

void* operator new(std::size_t size) {
  if (void* p = std::malloc(size ? size : 1)) return p;
  std::abort();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

int main(int argc, char** argv) {
  std::wstring wide(L"probe");
  wide += std::wstring(static_cast<std::size_t>(argc), L'x');
  std::string narrow(argv[0]);
  narrow.append(wide.size(), 'y');
  std::vector<int> numbers;
  for (int i = 0; i < argc * 100; ++i) numbers.push_back(i);
  std::unique_ptr<Shape> shape(new Square);
  return static_cast<int>(wide.find(L'x') + narrow.substr(1).size() + numbers.size()) + shape->sides();
}
