#pragma once
#include <memory>

namespace Rx {

// Something that can be released: a subscription, a timer, a bag of those.
// Dispose is idempotent; disposing twice does nothing the second time.
class IDisposable {
public:
    virtual ~IDisposable(); // out of line (Disposable.cpp): one vtable for the program
    virtual void Dispose() = 0;
};

using DisposablePtr = std::shared_ptr<IDisposable>;

} // namespace Rx
