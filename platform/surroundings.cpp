#include "platform/surroundings.h"

#include <algorithm>
#include <mutex>

namespace velmora {

namespace {

struct Notices {
  std::mutex mutex;
  std::vector<std::string> said;
  std::function<void(const std::string&)> listener;
};

Notices& State() {
  static Notices notices;
  return notices;
}

}  // namespace

void ReportSurroundingsProblem(std::string_view gbkMessage) {
  Notices& n = State();
  // Held across the call so that deliveries keep their order and a listener
  // being replaced is never called afterwards.
  std::lock_guard<std::mutex> lock(n.mutex);
  if (std::find(n.said.begin(), n.said.end(), gbkMessage) != n.said.end()) return;
  n.said.emplace_back(gbkMessage);
  if (n.listener) n.listener(n.said.back());
}

std::vector<std::string> SurroundingsProblems() {
  Notices& n = State();
  std::lock_guard<std::mutex> lock(n.mutex);
  return n.said;
}

void SetSurroundingsListener(std::function<void(const std::string& gbkMessage)> listener) {
  Notices& n = State();
  std::lock_guard<std::mutex> lock(n.mutex);
  n.listener = std::move(listener);
  if (n.listener) {
    for (const std::string& message : n.said) n.listener(message);
  }
}

}  // namespace velmora
