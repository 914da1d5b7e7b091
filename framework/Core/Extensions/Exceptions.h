#pragma once
#include <stdexcept>
#include <string>

namespace Ferrokit::Core::Extensions {

// A lookup or walk that did not reach the element it was sure was there.
class KeyNotFoundException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A required argument was missing (a null pointer).
class ArgumentNullException : public std::invalid_argument {
public:
    explicit ArgumentNullException(const std::string& paramName)
        : std::invalid_argument("Value cannot be null. (Parameter '" + paramName + "')"), _paramName(paramName) {}

    const std::string& ParamName() const { return _paramName; }

private:
    std::string _paramName;
};

} // namespace Ferrokit::Core::Extensions
