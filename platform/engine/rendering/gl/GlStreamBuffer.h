#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine::Rendering {

// A vertex buffer refilled every frame: the frame's data is appended into one CPU staging area
// and sent in a single upload, reusing the buffer's storage (it only grows).
class GlStreamBuffer {
public:
    GlStreamBuffer();
    ~GlStreamBuffer();
    GlStreamBuffer(const GlStreamBuffer&) = delete;
    GlStreamBuffer& operator=(const GlStreamBuffer&) = delete;

    void Reset() { _staging.clear(); }
    // Copies `bytes` into the staging area at a 16-byte boundary; returns its offset in the buffer.
    size_t Append(const void* data, size_t bytes);
    // Sends the staged bytes; call once, after the last Append of the frame and before drawing.
    void Upload();
    uint32_t Handle() const { return _buffer; }
    size_t Size() const { return _staging.size(); }

private:
    uint32_t _buffer = 0;
    size_t _capacity = 0;
    std::vector<uint8_t> _staging;
};

} // namespace Engine::Rendering
