/*
 * Forwards layer lookups to two installed function pointers kept in one process-wide slot,
 * answering -1 or an empty name while the matching pointer is null.
 */
#include "engine/LayerNames.h"

namespace Engine {
namespace {

struct Source {
    LayerNames::FindFunction Find = nullptr;
    LayerNames::NameFunction Name = nullptr;
};

Source& TheSource() {
    static Source source;
    return source;
}

} // namespace

bool LayerNames::SetSource(FindFunction find, NameFunction name) {
    TheSource() = {find, name};
    return true;
}

int LayerNames::Find(std::string_view name) {
    const Source& source = TheSource();
    return source.Find ? source.Find(name) : -1;
}

const std::string& LayerNames::Name(int layer) {
    // Static because the caller gets a reference, which must outlive the call.
    static const std::string none;
    const Source& source = TheSource();
    return source.Name ? source.Name(layer) : none;
}

} // namespace Engine
