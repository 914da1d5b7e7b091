/*
 * Answers every time query by asking the current Runtime at the moment of the call. No time value
 * is stored here, so readings follow whichever runtime is current, and a scale or frame rate set
 * here is kept by that runtime.
 */
#include "engine/Time.h"

#include "engine/Runtime.h"

namespace Engine {

float Time::DeltaTime() { return Runtime::Current().DeltaTime(); }
float Time::UnscaledDeltaTime() { return Runtime::Current().UnscaledDeltaTime(); }
double Time::Now() { return Runtime::Current().Now(); }
double Time::RealtimeSinceStartup() { return Runtime::Current().RealNow(); }
int Time::FrameCount() { return Runtime::Current().FrameCount(); }
bool Time::InFixedStep() { return Runtime::Current().InFixedStep(); }
float Time::TimeScale() { return Runtime::Current().TimeScale(); }
void Time::SetTimeScale(float scale) { Runtime::Current().SetTimeScale(scale); }
int Time::TargetFrameRate() { return Runtime::Current().TargetFrameRate(); }
void Time::SetTargetFrameRate(int fps) { Runtime::Current().SetTargetFrameRate(fps); }

} // namespace Engine
