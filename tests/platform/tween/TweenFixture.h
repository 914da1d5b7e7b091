#pragma once
#include "support/HeadlessFixture.h"
#include "tween/Tweens.h"

#include <vector>

namespace Testing {

// A headless engine with quarter-second frames, so a one-second tween takes exactly four frames,
// and a float to animate.
class TweenFixture : public HeadlessFixture {
protected:
    static constexpr double kFrame = 0.25;

    void SetUp() override {
        HeadlessFixture::SetUp();
        SetFrameStep(kFrame);
    }

    // A linear tween of `value` (Value unless given) from wherever it is when the tween starts.
    Tweens::TweenPtr TweenOf(float& value, float endValue = 10.0f, float duration = 1.0f) {
        float* target = &value;
        return Tweens::Tween::To([target] { return *target; }, [target](float v) { *target = v; }, endValue, duration)
            ->SetEase(Tweens::Ease::Linear);
    }
    Tweens::TweenPtr TweenValue(float endValue = 10.0f, float duration = 1.0f) {
        return TweenOf(Value, endValue, duration);
    }

    // Value of `value` after each of `frames` frames.
    std::vector<float> Record(const float& value, int frames) {
        std::vector<float> values;
        for (int i = 0; i < frames; ++i) {
            StepFrames(1);
            values.push_back(value);
        }
        return values;
    }

    float Value = 0.0f;
};

} // namespace Testing
