#include "figures.h"

#include <algorithm>
#include <cstdio>

namespace bench {

double median(std::vector<double> values) {
  values.erase(std::remove_if(values.begin(), values.end(), [](double v) { return v < 0; }), values.end());
  if (values.empty()) return -1;
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

int countMissing(const std::vector<double>& values) {
  return static_cast<int>(std::count_if(values.begin(), values.end(), [](double v) { return v < 0; }));
}

std::string fixed(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof(text), "%.*f", decimals, value);
  return text;
}

std::string ratioVerdict(double ratio, double goal) {
  if (ratio < 0) return "not measured";
  if (ratio <= goal) return "met";
  return "missed by " + fixed((ratio - goal) * 100, 1) + " points";
}

std::string amountVerdict(double amount, double goal, const char* unit) {
  if (amount <= goal) return "met";
  return "missed by " + fixed(amount - goal, 1) + " " + unit;
}

}  // namespace bench
