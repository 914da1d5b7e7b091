#pragma once
#include <optional>
#include <string>
#include <utility>

namespace Engine {

// The outcome of reading outside data (a file, an asset, a saved entry): the value, or one line
// saying what was wrong with it. Readers of damaged data return this instead of throwing, so a
// caller always gets the problem text and decides whether it is fatal.
template <class T> class ReadResult {
public:
    ReadResult(T value) : _value(std::move(value)) {}
    static ReadResult Failure(std::string problem) { return ReadResult(std::move(problem), 0); }

    explicit operator bool() const { return _value.has_value(); }
    bool Ok() const { return _value.has_value(); }
    T& Value() { return *_value; }
    const T& Value() const { return *_value; }
    T* operator->() { return &*_value; }
    const T* operator->() const { return &*_value; }
    T& operator*() { return *_value; }
    const T& operator*() const { return *_value; }
    // Empty on success.
    const std::string& Problem() const { return _problem; }

private:
    ReadResult(std::string problem, int) : _problem(std::move(problem)) {}
    std::optional<T> _value;
    std::string _problem;
};

// A read that produces no value: success, or the problem.
template <> class ReadResult<void> {
public:
    ReadResult() = default;
    static ReadResult Failure(std::string problem) {
        ReadResult result;
        result._failed = true;
        result._problem = std::move(problem);
        return result;
    }
    explicit operator bool() const { return !_failed; }
    bool Ok() const { return !_failed; }
    const std::string& Problem() const { return _problem; }

private:
    bool _failed = false;
    std::string _problem;
};

} // namespace Engine
