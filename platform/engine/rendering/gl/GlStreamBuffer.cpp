/*
 * Collects a frame's data on the CPU and sends it to GL in one go. Staged bytes land at the start
 * of the buffer, so offsets returned by Append are valid for attribute pointers once Upload has
 * run.
 */
#include "engine/rendering/gl/GlStreamBuffer.h"

#include "engine/rendering/gl/GlApi.h"

#include <cstring>

namespace Engine::Rendering {

GlStreamBuffer::GlStreamBuffer() { glGenBuffers(1, &_buffer); }

GlStreamBuffer::~GlStreamBuffer() { glDeleteBuffers(1, &_buffer); }

size_t GlStreamBuffer::Append(const void* data, size_t bytes) {
    // Rounds up to a multiple of 16: after 20 staged bytes the next block starts at 32.
    const size_t offset = (_staging.size() + 15) & ~size_t{15};
    _staging.resize(offset + bytes);
    if (bytes) std::memcpy(_staging.data() + offset, data, bytes);
    return offset;
}

void GlStreamBuffer::Upload() {
    glBindBuffer(GL_ARRAY_BUFFER, _buffer);
    if (_staging.size() > _capacity) {
        _capacity = 1;
        while (_capacity < _staging.size()) _capacity *= 2;
    }
    // Orphaning the old storage lets the driver keep drawing last frame's data while this one is written.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_capacity), nullptr, GL_STREAM_DRAW);
    if (!_staging.empty()) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(_staging.size()), _staging.data());
}

} // namespace Engine::Rendering
