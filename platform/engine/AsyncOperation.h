#pragma once
#include <functional>
#include <string>
#include <vector>

namespace Engine {

// Progress of work the engine finishes over frames (a scene load). Completion callbacks run on the
// main thread when the work is done; one added after completion runs at once.
class AsyncOperation {
public:
    bool IsDone() const { return _done; }
    bool Succeeded() const { return _succeeded; }
    float Progress() const { return _done ? 1.0f : _progress; }
    const std::string& Error() const { return _error; }
    void OnCompleted(std::function<void()> callback);

    // Engine side.
    void SetProgress(float progress) { _progress = progress; }
    void Complete(bool succeeded, std::string error = {});

private:
    bool _done = false;
    bool _succeeded = false;
    float _progress = 0.0f;
    std::string _error;
    std::vector<std::function<void()>> _callbacks;
};

} // namespace Engine
