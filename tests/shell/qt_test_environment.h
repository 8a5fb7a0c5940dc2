// One QApplication for a whole test program, drawn offscreen unless the
// environment says otherwise; `setUp` (optional) prepares it as the program
// would.
#pragma once

#include <QApplication>

#include <gtest/gtest.h>

#include <memory>

namespace velmora::testing {

class QtTestEnvironment final : public ::testing::Environment {
 public:
  explicit QtTestEnvironment(const char* name, void (*setUp)(QApplication&) = nullptr)
      : argv_{const_cast<char*>(name), nullptr}, setUp_(setUp) {}
  void SetUp() override {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    app_ = std::make_unique<QApplication>(argc_, argv_);
    if (setUp_) setUp_(*app_);
  }
  void TearDown() override { app_.reset(); }

 private:
  int argc_ = 1;
  char* argv_[2];
  void (*setUp_)(QApplication&);
  std::unique_ptr<QApplication> app_;
};

}  // namespace velmora::testing
