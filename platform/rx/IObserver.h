#pragma once
#include <exception>
#include <memory>

namespace Rx {

// Receives a stream: any number of OnNext, then at most one OnError or OnCompleted.
template <class T>
class IObserver {
public:
    virtual ~IObserver() = default;
    virtual void OnNext(const T& value) = 0;
    virtual void OnError(std::exception_ptr error) = 0;
    virtual void OnCompleted() = 0;
};

template <class T>
using ObserverPtr = std::shared_ptr<IObserver<T>>;

} // namespace Rx
