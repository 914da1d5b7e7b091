#pragma once
#include "async/Awaitables.h"
#include "async/EngineAwaitables.h"
#include "async/Task.h"
#include "async/TaskCompletionSource.h"
#include "async/WhenAll.h"
