#pragma once
#include <vector>

namespace Engine {

// A curve of keyframes with tangents, evaluated by cubic Hermite interpolation between keys and
// clamped to the first and last value outside them.
class AnimationCurve {
public:
    struct Keyframe {
        float Time = 0.0f;
        float Value = 0.0f;
        float InTangent = 0.0f;
        float OutTangent = 0.0f;
    };

    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

    float Evaluate(float time) const;
    const std::vector<Keyframe>& Keys() const { return _keys; }

private:
    std::vector<Keyframe> _keys; // sorted by time
};

} // namespace Engine
