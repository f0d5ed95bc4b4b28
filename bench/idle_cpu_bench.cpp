// CPU that the web process burns while the start page only shows its loading animation: the program against
// the bare WebKitGTK baseline showing the same page, measured from /proc over a window once both windows are
// up.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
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

// Launches the program and the baseline in turn, lets each settle after its window appears, and
// reads the CPU tick counters of its web process and of the launched process at both ends of a
// timed window. The web process is found by scanning /proc for its name and walking up its parents
// to the launched process. The tick differences become percentages of one core, and main compares
// the medians over the runs.
constexpr auto kSettle = seconds(4);
// Ticks are coarse, so the window has to span many of them: at 100 ticks a second, one tick in six
// seconds is about 0.17% of a core.
constexpr auto kWindow = seconds(6);

struct ProcStat {
  std::string comm;
  pid_t parent = 0;
  unsigned long long ticks = 0;  // user + system
};

// Gives nothing when the process has gone, which can happen at any moment during a scan of /proc.
std::optional<ProcStat> read_stat(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(in, line)) return std::nullopt;
  // The name is in parentheses and may hold spaces; the fields after it are space separated.
  const auto open = line.find('('), close = line.rfind(')');
  if (open == std::string::npos || close == std::string::npos) return std::nullopt;
  ProcStat stat;
  stat.comm = line.substr(open + 1, close - open - 1);
  // Skips the closing parenthesis and the space after it, so that the first field read is the
  // state, field 3 of the line.
  std::istringstream rest(line.substr(close + 2));
  std::string state;
  rest >> state >> stat.parent;
  std::string skip;
  // State and parent were fields 3 and 4. Dropping the nine fields 5 to 13 leaves the stream at 14
  // and 15, the user and system ticks.
  for (int field = 5; field < 14; ++field) rest >> skip;
  unsigned long long user = 0, system = 0;
  rest >> user >> system;
  stat.ticks = user + system;
  return stat;
}

// Climbs from pid through its parents, at most eight levels, and stops at process 1. A launcher in
// between is no obstacle: for program 100, launcher 120 and web process 130, the second step finds
// parent 100. A process does not count as its own descendant.
bool descends_from(pid_t pid, pid_t ancestor) {
  for (int depth = 0; depth < 8 && pid > 1; ++depth) {
    const auto stat = read_stat(pid);
    if (!stat) return false;
    if (stat->parent == ancestor) return true;
    pid = stat->parent;
  }
  return false;
}

// The web content process that the launched program started (through a sandbox launcher or not).
std::optional<pid_t> web_process_of(pid_t program) {
  for (const auto& entry : fs::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    // Only the directories named by a number are processes; this also keeps stoi from throwing on
    // the other names.
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    const pid_t pid = std::stoi(name);
    const auto stat = read_stat(pid);
    // The kernel cuts process names to 15 characters, hence the missing end of the name. The
    // ancestry check leaves out web processes of other running programs.
    if (stat && stat->comm.starts_with("WebKitWebProces") && descends_from(pid, program)) return pid;
  }
  return std::nullopt;
}

// The negative defaults mean that nothing was measured, so an empty Load tells main that the run
// failed, while 0 remains a valid reading.
struct Load {
  double web_process = -1;  // percent of one core
  double program = -1;
};

Load idle_load(X11Probe& probe, const std::vector<std::string>& argv, const fs::path& home) {
  // Each launch starts with an empty home, so no data or cache carries over from the launch
  // before.
  fs::remove_all(home);
  fs::create_directories(home);
  ChildProcess child(argv, {{"HOME", home.string()},
                            {"XDG_DATA_HOME", (home / "data").string()},
                            {"XDG_CACHE_HOME", (home / "cache").string()}});
  const auto started = steady_clock::now();
  bool visible = false;
  while (!visible && steady_clock::now() - started < seconds(30)) {
    const auto info = probe.find("Velkora", child.pid());
    visible = info && info->map_state == MapState::Viewable;
    std::this_thread::sleep_for(milliseconds(20));
  }
  if (!visible) return {};
  std::this_thread::sleep_for(kSettle);
  const auto web = web_process_of(child.pid());
  if (!web) return {};
  const auto web_before = read_stat(*web), program_before = read_stat(child.pid());
  const auto from = steady_clock::now();
  std::this_thread::sleep_for(kWindow);
  const auto web_after = read_stat(*web), program_after = read_stat(child.pid());
  // The elapsed time is measured instead of taken from kWindow, because a sleep can last longer
  // than asked.
  const double elapsed = duration<double>(steady_clock::now() - from).count();
  child.kill_now();
  if (!web_before || !web_after || !program_before || !program_after) return {};
  const double tick = static_cast<double>(sysconf(_SC_CLK_TCK));
  const auto percent = [&](unsigned long long before, unsigned long long after) {
    // For example, 90 ticks at 100 a second over 6 seconds make 15% of a core. Several busy
    // threads can push the figure above 100.
    return 100.0 * static_cast<double>(after - before) / tick / elapsed;
  };
  return {percent(web_before->ticks, web_after->ticks), percent(program_before->ticks, program_after->ticks)};
}

// Sorts its own copy, so the caller's order stays. The list must not be empty; for three values
// index 1 is the middle, and for an even count it takes the upper of the two middle values.
double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: idle_cpu_bench <velkora-desktop> <startup_baseline> <web-export-dir>\n");
    return 2;
  }
  if (const auto why = velkora::testing::enter_private_tmp()) {
    std::fprintf(stderr, "idle_cpu_bench: %s\n", why->c_str());
    return 1;
  }
  X11Probe probe;
  if (!probe.connected()) {
    std::fprintf(stderr, "idle_cpu_bench: no X display\n");
    return 1;
  }
  const int runs = 3;
  const fs::path home = fs::temp_directory_path() / "velkora-idle-cpu-bench";
  std::vector<double> program_web, program_ui, baseline_web;
  for (int i = 0; i < runs; ++i) {
    // Interleaved, so that both see the same machine load.
    const Load program = idle_load(probe, {argv[1]}, home);
    const Load baseline = idle_load(probe, {argv[2], argv[3]}, home);
    if (program.web_process < 0 || baseline.web_process < 0) {
      std::fprintf(stderr, "idle_cpu_bench: a window or its web process never showed up\n");
      return 1;
    }
    program_web.push_back(program.web_process);
    program_ui.push_back(program.program);
    baseline_web.push_back(baseline.web_process);
  }
  fs::remove_all(home);
  const double p = median(program_web), b = median(baseline_web);
  std::printf(
      "idle CPU of the web process on the loading start page (median of %d, %lld s windows): program %.1f%% "
      "of a core "
      "(goal <= 15%%; its UI process %.1f%%), baseline %.1f%%, ratio %.3f\n",
      runs, static_cast<long long>(kWindow.count()), p, median(program_ui), b, b > 0 ? p / b : 0.0);
  return 0;
}
