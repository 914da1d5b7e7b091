#pragma once
#include "engine/Log.h"
#include "engine/Random.h"

#include <gtest/gtest.h>

namespace UtilitiesTests {

// Captures the engine log (with the console quiet) and starts every test from the same random state.
class UtilitiesLogFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Debug::SetConsoleEnabled(false);
        Engine::Random::InitState(20240611u);
    }
    void TearDown() override { Engine::Debug::SetConsoleEnabled(true); }

    Engine::LogCapture& Log() { return _log; }

private:
    Engine::LogCapture _log;
};

} // namespace UtilitiesTests
