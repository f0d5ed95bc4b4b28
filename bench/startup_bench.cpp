// Process start to the window becoming visible, seen from outside through X: the program against the
// baseline.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/private_tmp.hpp"
#include "support/process.hpp"
#include "support/x11_probe.hpp"

namespace fs = std::filesystem;
using namespace std::chrono;
using velkora::testing::ChildProcess;
using velkora::testing::MapState;
using velkora::testing::X11Probe;

namespace {

// Launches the program and the baseline alternately, each time with an emptied home, and polls the
// X server until the launched process has a viewable window titled for the program. Each launch
// yields its time in milliseconds, or -1 after 30 seconds without such a window. main collects
// both series, gives up if either holds a -1, and otherwise prints the two medians and their
// ratio.
double time_to_visible(X11Probe& probe, const std::vector<std::string>& argv, const fs::path& home) {
  fs::remove_all(home);
  fs::create_directories(home);
  const auto started = steady_clock::now();
  ChildProcess child(argv, {{"HOME", home.string()},
                            {"XDG_DATA_HOME", (home / "data").string()},
                            {"XDG_CACHE_HOME", (home / "cache").string()}});
  while (steady_clock::now() - started < seconds(30)) {
    if (auto info = probe.find("Velkora", child.pid()); info && info->map_state == MapState::Viewable) {
      return duration<double, std::milli>(steady_clock::now() - started).count();
    }
    std::this_thread::sleep_for(microseconds(500));
  }
  return -1;
}

// Takes a copy to sort and needs at least one value. With 15 runs it returns index 7, which has
// seven values on either side, so a few slow launches hardly move it.
double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: startup_bench <velkora-desktop> <startup_baseline> <web-export-dir>\n");
    return 2;
  }
  // A running copy of the program would turn every launch into a hand-over.
  if (const auto why = velkora::testing::enter_private_tmp()) {
    std::fprintf(stderr, "startup_bench: %s\n", why->c_str());
    return 1;
  }
  // One probe serves all launches, so connecting to the display is not part of the measured times.
  X11Probe probe;
  if (!probe.connected()) {
    std::fprintf(stderr, "startup_bench: no X display\n");
    return 1;
  }
  const int runs = 15;
  const fs::path home = fs::temp_directory_path() / "velkora-startup-bench";
  std::vector<double> program, baseline;
  for (int i = 0; i < runs; ++i) {
    // Interleaved, so that both see the same machine load.
    program.push_back(time_to_visible(probe, {argv[1]}, home));
    baseline.push_back(time_to_visible(probe, {argv[2], argv[3]}, home));
  }
  fs::remove_all(home);
  // A single failed launch voids the whole result. Left in, a -1 would sort before the real times
  // and pull the median down.
  if (std::find(program.begin(), program.end(), -1) != program.end() ||
      std::find(baseline.begin(), baseline.end(), -1) != baseline.end()) {
    std::fprintf(stderr, "startup_bench: a window never became visible\n");
    return 1;
  }
  const double p = median(program), b = median(baseline);
  // A ratio above 1 means the program is slower: 390 ms against 300 ms gives 1.30, just within the
  // goal.
  std::printf(
      "startup to visible window (median of %d): program %.1f ms, baseline %.1f ms, ratio %.2f (goal <= "
      "1.30)\n",
      runs, p, b, p / b);
  return 0;
}
