/*
 * Keeps GPU copies of meshes in a map keyed by mesh address and makes them ready to draw. Bind
 * looks up or creates the entry, uploads it when IsCurrent finds it stale, and then aims the
 * per-instance attributes at the caller's buffer. Sweep is what shrinks the map, so it has to be
 * called now and then. A GL context must be current for these calls and for the destructor.
 */
#include "engine/rendering/gl/GlMeshCache.h"

#include "engine/rendering/Mesh.h"
#include "engine/rendering/gl/GlShaderSources.h"

#include "engine/rendering/gl/GlApi.h"

#include <vector>

namespace Engine::Rendering {
namespace {

// Position, normal, colour.
constexpr GLsizei kVertexFloats = 10;

} // namespace

GlMeshCache::~GlMeshCache() {
    for (auto& [mesh, entry] : _entries) Release(entry);
}

// A new entry holds an empty weak reference, which counts as expired, so it fails this test and
// Bind fills it.
bool GlMeshCache::IsCurrent(const Entry& entry, const Mesh& mesh) {
    // A live weak reference means the mesh at this address is still the one that was uploaded.
    return !entry.Source.expired() && entry.VertexCount == mesh.Vertices.size() && entry.VertexData == mesh.Vertices.data() &&
           entry.IndexCount == static_cast<int>(mesh.Indices.size()) && entry.IndexData == mesh.Indices.data() &&
           entry.HasColors == (mesh.Colors.size() == mesh.Vertices.size() && !mesh.Colors.empty());
}

// Interleaves the mesh into one buffer. Normals whose count differs from the vertex count are
// replaced by straight up, and colours by white, so the arrays are not read past their end.
void GlMeshCache::Upload(Entry& entry, const Mesh& mesh) {
    const size_t count = mesh.Vertices.size();
    const bool hasNormals = mesh.Normals.size() == count;
    entry.HasColors = !mesh.Colors.empty() && mesh.Colors.size() == count;
    std::vector<float> vertices(count * kVertexFloats);
    for (size_t i = 0; i < count; ++i) {
        // Ten floats per vertex: vertex 2 starts at float 20. In bytes the stride is 40, with the
        // normal at 12 and the colour at 24, which the attribute pointers below must match.
        float* out = &vertices[i * kVertexFloats];
        const Vector3& p = mesh.Vertices[i];
        const Vector3 n = hasNormals ? mesh.Normals[i] : Vector3(0.0f, 1.0f, 0.0f);
        const Color c = entry.HasColors ? mesh.Colors[i] : Color::White();
        const float values[kVertexFloats] = {p.x, p.y, p.z, n.x, n.y, n.z, c.r, c.g, c.b, c.a};
        std::copy(values, values + kVertexFloats, out);
    }

    // A stale entry keeps its names; glBufferData then replaces the old contents, so a repeated
    // upload leaks nothing.
    if (!entry.VertexArray) {
        glGenVertexArrays(1, &entry.VertexArray);
        glGenBuffers(1, &entry.VertexBuffer);
        glGenBuffers(1, &entry.IndexBuffer);
    }
    // The vertex array must be bound before the index buffer, since it records that binding; a
    // later draw needs only the vertex array.
    glBindVertexArray(entry.VertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, entry.VertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.IndexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Indices.size() * sizeof(uint32_t)), mesh.Indices.data(),
                 GL_STATIC_DRAW);

    constexpr GLsizei stride = kVertexFloats * sizeof(float);
    glEnableVertexAttribArray(GlAttribute::Position);
    glVertexAttribPointer(GlAttribute::Position, 3, GL_FLOAT, GL_FALSE, stride, GlBufferOffset(0));
    glEnableVertexAttribArray(GlAttribute::Normal);
    glVertexAttribPointer(GlAttribute::Normal, 3, GL_FLOAT, GL_FALSE, stride, GlBufferOffset(3 * sizeof(float)));
    // Without vertex colours the attribute stays off and reads a constant white (set by the drawer).
    glVertexAttribPointer(GlAttribute::Color, 4, GL_FLOAT, GL_FALSE, stride, GlBufferOffset(6 * sizeof(float)));
    if (entry.HasColors)
        glEnableVertexAttribArray(GlAttribute::Color);
    else
        glDisableVertexAttribArray(GlAttribute::Color);
    // A divisor of 1 advances these attributes once per instance instead of once per vertex. Their
    // pointers are left for Bind, because the instance data moves from draw to draw.
    for (GLuint i = 0; i < 5; ++i) {
        glEnableVertexAttribArray(GlAttribute::InstanceModel + i);
        glVertexAttribDivisor(GlAttribute::InstanceModel + i, 1);
    }
    glBindVertexArray(0);

    entry.IndexCount = static_cast<int>(mesh.Indices.size());
    entry.VertexCount = count;
    entry.VertexData = mesh.Vertices.data();
    entry.IndexData = mesh.Indices.data();
}

const GlMeshCache::Entry& GlMeshCache::Bind(const std::shared_ptr<Mesh>& mesh, int frame, uint32_t instanceBuffer,
                                            size_t instanceOffset, size_t instanceStride) {
    // unordered_map keeps references to its elements through later insertions, so the returned
    // entry stays valid until Sweep erases it.
    Entry& entry = _entries[mesh.get()];
    if (!IsCurrent(entry, *mesh)) {
        Upload(entry, *mesh);
        entry.Source = mesh;
    }
    entry.LastUsedFrame = frame;
    glBindVertexArray(entry.VertexArray);
    // glVertexAttribPointer captures the buffer bound to GL_ARRAY_BUFFER at the time of the call,
    // so this binding has to come before the pointers.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // Model matrix columns, then the tint: the layout of MeshInstance.
    const auto stride = static_cast<GLsizei>(instanceStride);
    for (GLuint column = 0; column < 4; ++column)
        glVertexAttribPointer(GlAttribute::InstanceModel + column, 4, GL_FLOAT, GL_FALSE, stride,
                              GlBufferOffset(instanceOffset + column * 4 * sizeof(float)));
    glVertexAttribPointer(GlAttribute::InstanceTint, 4, GL_FLOAT, GL_FALSE, stride, GlBufferOffset(instanceOffset + 16 * sizeof(float)));
    return entry;
}

void GlMeshCache::Sweep(int frame, int idleFrames) {
    for (auto it = _entries.begin(); it != _entries.end();) {
        // With idleFrames 600 at frame 900, a mesh last drawn in frame 300 stays (600 is not over
        // the limit) and one from frame 299 goes. With idleFrames 0 only meshes drawn in `frame`
        // stay.
        if (it->second.Source.expired() || frame - it->second.LastUsedFrame > idleFrames) {
            Release(it->second);
            it = _entries.erase(it);
        } else {
            ++it;
        }
    }
}

// Zeroing the names makes a second call harmless and tells Upload to generate new ones.
void GlMeshCache::Release(Entry& entry) {
    if (!entry.VertexArray) return;
    glDeleteVertexArrays(1, &entry.VertexArray);
    glDeleteBuffers(1, &entry.VertexBuffer);
    glDeleteBuffers(1, &entry.IndexBuffer);
    entry.VertexArray = entry.VertexBuffer = entry.IndexBuffer = 0;
}

} // namespace Engine::Rendering
