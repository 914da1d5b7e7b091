/*
 * Turns a VoxFile into the bytes of a .vox file and stores them on disk. WriteFile runs Validate,
 * has Write build the whole file in memory, then sends it out in one call. Write makes no checks
 * of its own. Chunk sizes go out ahead of their content, so the two must agree or a reader would
 * look for the next chunk in the wrong place.
 */
#include "engine/voxel/VoxWriter.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace Engine {

namespace {

// Appends to a vector owned by the caller, which must outlive the sink.
class ByteSink {
public:
    explicit ByteSink(std::vector<uint8_t>& bytes) : _bytes(bytes) {}
    // The fifth char of the literal is its terminating zero and is left out.
    void Id(const char (&id)[5]) {
        for (int i = 0; i < 4; ++i) _bytes.push_back(static_cast<uint8_t>(id[i]));
    }
    // Low byte first on any machine: 150 becomes 150, 0, 0, 0.
    void U32(uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8) _bytes.push_back(static_cast<uint8_t>(value >> shift));
    }
    void Bytes(uint8_t a, uint8_t b, uint8_t c, uint8_t d) {
        _bytes.push_back(a);
        _bytes.push_back(b);
        _bytes.push_back(c);
        _bytes.push_back(d);
    }
    // A leaf chunk's header; its content follows.
    void Chunk(const char (&id)[5], size_t contentSize) {
        Id(id);
        U32(static_cast<uint32_t>(contentSize));
        // A leaf has no child chunks, so their size is 0.
        U32(0);
    }

private:
    std::vector<uint8_t>& _bytes;
};

} // namespace

std::string VoxWriter::Validate(const VoxFile& file) {
    if (file.Models.empty()) return "there is no model to write";
    for (size_t m = 0; m < file.Models.size(); ++m) {
        const VoxModel& model = file.Models[m];
        const glm::ivec3 size = model.Size;
        if (size.x < 1 || size.y < 1 || size.z < 1 || size.x > 256 || size.y > 256 || size.z > 256)
            return fmt::format("model {} has size {} x {} x {}, outside 1..256 on an axis", m, size.x, size.y, size.z);
        // One flag per cell, to find duplicates; the size check above bounds this at 256 * 256 *
        // 256 flags.
        std::vector<bool> filled(size_t(size.x) * size_t(size.y) * size_t(size.z));
        for (const Voxel& voxel : model.Voxels) {
            if (voxel.X >= size.x || voxel.Y >= size.y || voxel.Z >= size.z)
                return fmt::format("model {} has voxel ({}, {}, {}) outside its size", m, voxel.X, voxel.Y, voxel.Z);
            if (voxel.ColorIndex == 0)
                return fmt::format("model {} has voxel ({}, {}, {}) with colour index 0", m, voxel.X, voxel.Y, voxel.Z);
            // x runs fastest, then y, then z: in a 4 x 3 x 2 model, voxel (1, 2, 1) is cell (1 * 3
            // + 2) * 4 + 1 = 21 of 24.
            const size_t cell = (size_t(voxel.Z) * size_t(size.y) + voxel.Y) * size_t(size.x) + voxel.X;
            if (filled[cell]) return fmt::format("model {} has two voxels at ({}, {}, {})", m, voxel.X, voxel.Y, voxel.Z);
            filled[cell] = true;
        }
    }
    return {};
}

std::vector<uint8_t> VoxWriter::Write(const VoxFile& file) {
    const bool pack = file.Models.size() > 1;
    // MAIN's header needs this total before the children exist. Each chunk is a 12-byte header
    // plus content, so one model of 2 voxels takes 1036 for RGBA, 24 for SIZE and 24 for XYZI:
    // 1084.
    size_t children = (pack ? 12 + 4 : 0) + 12 + 256 * 4;
    for (const VoxModel& model : file.Models) children += 12 + 12 + 12 + 4 + 4 * model.Voxels.size();

    std::vector<uint8_t> bytes;
    bytes.reserve(8 + 12 + children);
    ByteSink out(bytes);
    out.Id("VOX ");
    out.U32(150);
    out.Id("MAIN");
    // MAIN has no content of its own, only children.
    out.U32(0);
    out.U32(static_cast<uint32_t>(children));
    if (pack) {
        out.Chunk("PACK", 4);
        out.U32(static_cast<uint32_t>(file.Models.size()));
    }
    for (const VoxModel& model : file.Models) {
        out.Chunk("SIZE", 12);
        out.U32(static_cast<uint32_t>(model.Size.x));
        out.U32(static_cast<uint32_t>(model.Size.y));
        out.U32(static_cast<uint32_t>(model.Size.z));
        out.Chunk("XYZI", 4 + 4 * model.Voxels.size());
        out.U32(static_cast<uint32_t>(model.Voxels.size()));
        for (const Voxel& voxel : model.Voxels) out.Bytes(voxel.X, voxel.Y, voxel.Z, voxel.ColorIndex);
    }
    // Entry i is palette index i + 1; the 256th entry has no index and is written empty.
    out.Chunk("RGBA", 256 * 4);
    for (int i = 1; i < 256; ++i) {
        const Color32& color = file.Palette[i];
        out.Bytes(color.r, color.g, color.b, color.a);
    }
    out.Bytes(0, 0, 0, 0);
    return bytes;
}

// Validation comes before the file is opened, so a refused model leaves an existing file as it
// was.
std::string VoxWriter::WriteFile(const VoxFile& file, const std::string& path) {
    if (std::string invalid = Validate(file); !invalid.empty())
        return fmt::format("Voxel model '{}' couldn't be written: {}.", path, invalid);
    const std::vector<uint8_t> bytes = Write(file);
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) return fmt::format("Voxel model '{}' couldn't be written: {}.", path, std::strerror(errno));
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    // Closed on its own line so that it happens even after a short write. Buffered data may only
    // go out here, so the result counts too.
    const bool closed = std::fclose(out) == 0;
    if (!written || !closed) return fmt::format("Voxel model '{}' couldn't be written: the disk refused the data.", path);
    return {};
}

} // namespace Engine
