#pragma once

#include <functional>
#include <string>
#include <vector>

namespace vorn {

/// Without VORN_BENCH in the environment the benchmarks only show that they still run, and report nothing.
bool IsMeasuring();
/// So many when measuring; otherwise one.
int Rounds(int count);

/// Adds a figure to build/bench.json, and with its aim and the note to build/bench.txt.
void Report(const std::string& key, double value, const std::string& note = "");
/// Measures a ratio's two sides in turn, that many times: each call measures both, one right after the other, and gives
/// their ratio. A machine's slow moment then weighs on both sides of one repeat, or on one repeat of several.
std::vector<double> RepeatedRatios(int repeats, const std::function<double()>& measureBoth);
/// Reports the median of a ratio's repeats, with their spread before the note.
void ReportRatio(const std::string& key, const std::vector<double>& ratios, const std::string& note = "");
/// Adds lines that explain a figure to build/bench.txt, below the figure.
void Explain(const std::string& lines);
/// The path of a file in build/.
std::string BuildFile(const std::string& name);

double Percentile(std::vector<double> values, int percent);
double Median(std::vector<double> values);

/// The median processor time of one call.
double SecondsPerCall(const std::function<void()>& call);

/// Measures in a copy of this process, since one has room for only one `Game`.
std::vector<double> InOwnProcess(const std::function<std::vector<double>()>& measure);

}  // namespace vorn
