#pragma once
#include "engine/Math.h"
#include "tween/Tween.h"

#include <glm/gtc/quaternion.hpp>

#include <functional>
#include <utility>

namespace Tweens {

// Unclamped blends: an overshooting ease (OutBack) must carry the value past its end.
namespace Detail {
inline float Interpolate(float from, float to, float t) { return from + (to - from) * t; }
inline Engine::Vector2 Interpolate(const Engine::Vector2& from, const Engine::Vector2& to, float t) {
    return from + (to - from) * t;
}
inline Engine::Vector3 Interpolate(const Engine::Vector3& from, const Engine::Vector3& to, float t) {
    return from + (to - from) * t;
}
inline Engine::Color Interpolate(const Engine::Color& from, const Engine::Color& to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}
inline Engine::Quaternion Interpolate(const Engine::Quaternion& from, const Engine::Quaternion& to, float t) {
    return glm::slerp(from, to, t);
}
} // namespace Detail

// A tween of one value of type T, read and written through a getter and a setter.
template <class T> class ValueTween final : public Tween {
public:
    ValueTween(std::function<T()> getter, std::function<void(T)> setter, const T& endValue, double duration)
        : _getter(std::move(getter)), _setter(std::move(setter)), _start(endValue), _end(endValue) {
        _duration = duration;
    }

    const T& StartValue() const { return _start; }
    const T& EndValue() const { return _end; }

protected:
    void Startup() override { _start = _getter(); }

    void Render(const LoopPoint& point) override {
        const float fraction = _duration > 0.0 ? static_cast<float>(point.Position / _duration) : 1.0f;
        const float eased = Evaluate(_ease, IsForward(point.Loop) ? fraction : 1.0f - fraction);
        // The ends are written exactly: from + (to - from) * 1 need not equal `to` in floats.
        if (eased == 1.0f) _setter(_end);
        else if (eased == 0.0f) _setter(_start);
        else _setter(Detail::Interpolate(_start, _end, eased));
    }

    void Release() override {
        _getter = nullptr;
        _setter = nullptr;
        Tween::Release();
    }

private:
    std::function<T()> _getter;
    std::function<void(T)> _setter;
    T _start;
    T _end;
};

} // namespace Tweens
