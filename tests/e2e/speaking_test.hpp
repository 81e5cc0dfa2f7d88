#pragma once
// A real-program test whose program hears speech: the speaking microphone starts before the program
// and ends after it, on top of the test base `Base` (SignedInTest or one built on it).
#include <gtest/gtest.h>

#include <optional>

#include "speaking_microphone.hpp"

namespace e2e {

template <class Base>
class SpeakingTest : public Base {
 protected:
  using Base::Base;

  // The sound server lives in the program's runtime folder, where the program's audio looks for it.
  void before_launch() override {
    const auto started = microphone_->start(this->home_);
    ASSERT_TRUE(started) << started.error();
  }

  // The program ends first, then the microphone, whose sound server keeps its state in the home,
  // and only then the home itself goes.
  void TearDown() override {
    this->driver_.reset();
    microphone_.reset();
    Base::TearDown();
  }

  std::optional<SpeakingMicrophone> microphone_{std::in_place};
};

}  // namespace e2e
