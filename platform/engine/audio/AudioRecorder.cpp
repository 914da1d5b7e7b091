/*
 * Imitates a sound device by logging calls and doing clock arithmetic. Commands on a source are
 * appended to _calls even when they change nothing, and those that affect the main clip then
 * update its entry in _playbacks, keyed by source id. Nothing ticks: IsPlaying compares the time
 * since StartedAt with the clip's length, so pauses are taken out by moving StartedAt forward.
 * One-shots are logged only and have no play state.
 */
#include "engine/audio/AudioRecorder.h"

#include "engine/Runtime.h"

namespace Engine::Audio {

namespace {

// Without a current runtime the clock reads 0, so no playing time passes.
double RealNow() { return Runtime::HasCurrent() ? Runtime::Current().RealNow() : 0.0; }

std::string ClipLabel(const AudioClip* clip) {
    if (!clip) return {};
    return clip->AssetPath().empty() ? clip->Name() : clip->AssetPath();
}

} // namespace

void AudioRecorder::Record(AudioAction action, const AudioSourceState& source, const AudioClip* clip, float volume) {
    _calls.push_back(Call{action, source.SourceId, source.SourceName, ClipLabel(clip), volume, source.Mute, source.Loop});
}

void AudioRecorder::Play(const AudioSourceState& source) {
    Record(AudioAction::Play, source, source.Clip.get(), source.Volume);
    _playbacks[source.SourceId] = Playback{true, false, RealNow(), 0.0};
}

void AudioRecorder::PlayOneShot(const AudioSourceState& source, const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    Record(AudioAction::PlayOneShot, source, clip.get(), source.Volume * volumeScale);
}

void AudioRecorder::Pause(const AudioSourceState& source) {
    Record(AudioAction::Pause, source, source.Clip.get(), source.Volume);
    auto found = _playbacks.find(source.SourceId);
    // A second Pause must not move PausedAt, or UnPause would count the time between the two as
    // played.
    if (found == _playbacks.end() || !found->second.Started || found->second.Paused) return;
    found->second.Paused = true;
    found->second.PausedAt = RealNow();
}

void AudioRecorder::UnPause(const AudioSourceState& source) {
    Record(AudioAction::UnPause, source, source.Clip.get(), source.Volume);
    auto found = _playbacks.find(source.SourceId);
    if (found == _playbacks.end() || !found->second.Paused) return;
    found->second.Paused = false;
    // Started at 10, paused at 12, resumed at 15: StartedAt becomes 13, so the clip still has 2
    // seconds behind it.
    found->second.StartedAt += RealNow() - found->second.PausedAt;
}

void AudioRecorder::Stop(const AudioSourceState& source) {
    Record(AudioAction::Stop, source, source.Clip.get(), source.Volume);
    _playbacks.erase(source.SourceId);
}

void AudioRecorder::Configure(const AudioSourceState& source) {
    Record(AudioAction::Configure, source, source.Clip.get(), source.Volume);
}

bool AudioRecorder::IsPlaying(const AudioSourceState& source) const {
    auto found = _playbacks.find(source.SourceId);
    if (found == _playbacks.end() || !found->second.Started || found->second.Paused || !source.Clip) return false;
    return source.Loop || PlayNow() - found->second.StartedAt < source.Clip->Length();
}

double AudioRecorder::PlayNow() const { return _outputPaused ? _outputPausedAt : RealNow(); }

void AudioRecorder::PauseOutput() {
    if (_outputPaused) return;
    _calls.push_back(Call{AudioAction::PauseOutput, 0, {}, {}, 0.0f, false, false});
    _outputPaused = true;
    _outputPausedAt = RealNow();
}

void AudioRecorder::ResumeOutput() {
    if (!_outputPaused) return;
    _calls.push_back(Call{AudioAction::ResumeOutput, 0, {}, {}, 0.0f, false, false});
    _outputPaused = false;
    const double silent = RealNow() - _outputPausedAt;
    // A source that is itself paused is skipped: its UnPause adds the whole time since PausedAt,
    // so shifting it here too would count the silence twice.
    for (auto& [id, playback] : _playbacks)
        if (playback.Started && !playback.Paused) playback.StartedAt += silent;
}

void AudioRecorder::Release(const AudioSourceState& source) {
    Record(AudioAction::Release, source, source.Clip.get(), source.Volume);
    _playbacks.erase(source.SourceId);
}

std::vector<AudioRecorder::Call> AudioRecorder::CallsOf(int sourceId) const {
    std::vector<Call> calls;
    for (const Call& call : _calls)
        if (call.SourceId == sourceId) calls.push_back(call);
    return calls;
}

} // namespace Engine::Audio
