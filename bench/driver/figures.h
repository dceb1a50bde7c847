// Summaries of repeated measurements and how they read against a goal.
#pragma once

#include <string>
#include <vector>

namespace bench {

// Median of the values that were measured (negative values mean "not seen"
// and are left out); -1 when none was.
double median(std::vector<double> values);
int countMissing(const std::vector<double>& values);

// "met" or "missed by <how much>" for a ratio that must stay at or below `goal`.
std::string ratioVerdict(double ratio, double goal);
// The same for an amount that must stay at or below `goal` (in `unit`).
std::string amountVerdict(double amount, double goal, const char* unit);

std::string fixed(double value, int decimals);

}  // namespace bench
