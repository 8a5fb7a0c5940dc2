// The process's own memory as the kernel counts it, for the window benchmarks
// that run in a process of their own so that the figures mean something.
#pragma once
#include <fstream>
#include <string>
#include <string_view>

namespace velmora {

// A "<key>: <n> kB" line of /proc/self/status in megabytes; 0 when missing.
inline double ProcessStatusMegabytes(std::string_view key) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.size() > key.size() && line.compare(0, key.size(), key) == 0 && line[key.size()] == ':') {
      return std::stod(line.substr(key.size() + 1)) / 1024.0;
    }
  }
  return 0;
}

inline double ResidentMegabytes() { return ProcessStatusMegabytes("VmRSS"); }
inline double PeakResidentMegabytes() { return ProcessStatusMegabytes("VmHWM"); }

}  // namespace velmora
