// Precompiled into every test program (see tests/CMakeLists.txt): the test framework and the
// engine headers nearly every test includes. Only stable, widely used headers belong here: a change
// to any of them rebuilds every test.
#pragma once
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "async/Task.h"
#include "engine/GameObject.h"
#include "rx/CompositeDisposable.h"
