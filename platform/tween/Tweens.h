#pragma once
// Everything a caller usually needs from the tween library.
#include "tween/Ease.h"
#include "tween/Sequence.h"
#include "tween/Shortcuts.h"
#include "tween/Tween.h"
