#include "game/Autoplay/FrameTimesReport.h"

#include "engine/GameObject.h"
#include "engine/Spread.h"
#include "framework/Core/UI/UIM.h"
#include "game/UI/UIWGameplay.h"

#include <cstdio>

namespace Corvane::Tessaroid::Autoplay {

void FrameTimesReport::Awake() {
    // A long round at 60 frames per second, without growing while it is measured.
    _milliseconds.reserve(60 * 600);
}

void FrameTimesReport::Update() {
    const auto now = std::chrono::steady_clock::now();
    const auto* round = Ferrokit::Core::UI::UIM::ResolveUIEntity<UI::UIWGameplay>();
    const bool inPlay = round && round->GetGameObject().ActiveInHierarchy();
    // The first frame in play has no frame before it in play to measure from.
    if (inPlay && _measuring) _milliseconds.push_back(std::chrono::duration<double, std::milli>(now - _last).count());
    _measuring = inPlay;
    _last = now;
}

void FrameTimesReport::OnDestroy() {
    if (_milliseconds.empty()) {
        std::printf("Frame times: no frame of a round in play was measured\n");
        return;
    }
    const Engine::Spread spread = Engine::Spread::Of(_milliseconds);
    std::printf("Frame times of the round in play over %zu frames: median %.2f ms, 99th percentile %.2f ms, slowest %.2f ms\n",
                _milliseconds.size(), spread.Median, spread.P99, spread.Max);
    std::fflush(stdout);
}

} // namespace Corvane::Tessaroid::Autoplay
