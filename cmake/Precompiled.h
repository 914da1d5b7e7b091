// Precompiled into the libraries of the development build (see the top CMakeLists.txt): the
// standard library, fmt, glm and the engine's object model, which nearly every source includes.
// The sanitizer and release builds compile each source with its own includes only, so a missing
// include still fails there. Only stable headers belong here: a change rebuilds every source.
#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "async/Task.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "rx/CompositeDisposable.h"
