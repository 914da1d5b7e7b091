#pragma once
#include "engine/Log.h"

#include <gtest/gtest.h>

namespace RxTesting {

// Captures the engine log and keeps the console quiet while a test runs.
class RxLogFixture : public ::testing::Test {
protected:
    RxLogFixture() { Engine::Debug::SetConsoleEnabled(false); }
    ~RxLogFixture() override { Engine::Debug::SetConsoleEnabled(true); }

    Engine::LogCapture& Log() { return _log; }

private:
    Engine::LogCapture _log;
};

} // namespace RxTesting
