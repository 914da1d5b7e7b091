/*
 * Turns a runtime type into readable names for logs. On first request a type's mangled name is
 * demangled, its "::" become dots, and the short form is cut from the result; both are then kept
 * in a cache shared by all callers.
 */
#include "engine/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace Engine {
namespace {

struct Names {
    std::string Full;
    std::string Short;
};

// __cxa_demangle allocates its result with malloc, hence std::free as the deleter. On failure the
// mangled name is used.
std::string Demangle(const char* mangled) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> text(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && text ? std::string(text.get()) : std::string(mangled);
}

std::string DottedName(const std::string& cppName) {
    std::string out;
    out.reserve(cppName.size());
    for (size_t i = 0; i < cppName.size(); ++i) {
        if (cppName[i] == ':' && i + 1 < cppName.size() && cppName[i + 1] == ':') {
            out += '.';
            ++i;
        } else {
            out += cppName[i];
        }
    }
    return out;
}

// Dots inside template arguments are skipped by tracking bracket depth: "A.B<C.D>" gives "B<C.D>".
std::string ShortOf(const std::string& full) {
    int depth = 0;
    size_t cut = std::string::npos;
    for (size_t i = 0; i < full.size(); ++i) {
        char c = full[i];
        if (c == '<') ++depth;
        else if (c == '>') --depth;
        else if (c == '.' && depth == 0) cut = i;
    }
    return cut == std::string::npos ? full : full.substr(cut + 1);
}

// The returned reference outlives the lock: entries are never erased, and an unordered_map keeps
// its elements in place when it grows.
const Names& NamesOf(std::type_index type) {
    // Type names are looked up from log paths only; a mutex keeps the cache safe should a
    // worker thread ever log, and costs nothing measurable on the main thread.
    static std::mutex lock;
    static std::unordered_map<std::type_index, Names> cache;
    std::lock_guard guard(lock);
    auto found = cache.find(type);
    if (found != cache.end()) return found->second;
    Names names;
    names.Full = DottedName(Demangle(type.name()));
    names.Short = ShortOf(names.Full);
    return cache.emplace(type, std::move(names)).first->second;
}

} // namespace

const std::string& FullTypeName(std::type_index type) { return NamesOf(type).Full; }
const std::string& ShortTypeName(std::type_index type) { return NamesOf(type).Short; }

} // namespace Engine
