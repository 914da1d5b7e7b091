#pragma once
#include "engine/EnumInfo.h"
#include "tween/Ease.h"
#include "tween/Tween.h"

// The tweening library's eases and loop types, described by name so that the view kit's editor
// settings (`showPopupEase`, `_loopType`, ...) read them from data: "OutBack", "Yoyo". Included by
// every view kit header that serializes one, before anything asks whether they are described.
TESSAROID_ENUM(Tweens::Ease, Linear, InSine, OutSine, OutQuad, OutBack)
TESSAROID_ENUM(Tweens::LoopType, Restart, Yoyo)
