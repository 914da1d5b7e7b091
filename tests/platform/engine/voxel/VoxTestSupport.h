#pragma once
#include "engine/voxel/VoxModel.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

// The build passes the sample folder; TESSAROID_VOX_SAMPLES overrides it.
#ifndef TESSAROID_VOX_SAMPLES_DIR
#define TESSAROID_VOX_SAMPLES_DIR ""
#endif

namespace Engine {
inline void PrintTo(const Color32& color, std::ostream* out) {
    *out << "rgba(" << int(color.r) << ", " << int(color.g) << ", " << int(color.b) << ", " << int(color.a) << ")";
}
inline void PrintTo(const Voxel& voxel, std::ostream* out) {
    *out << "voxel(" << int(voxel.X) << ", " << int(voxel.Y) << ", " << int(voxel.Z) << " colour " << int(voxel.ColorIndex) << ")";
}
} // namespace Engine

namespace glm {
inline void PrintTo(const ivec3& v, std::ostream* out) { *out << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }
inline void PrintTo(const vec3& v, std::ostream* out) { *out << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }
} // namespace glm

namespace VoxTests {

// The folder of real .vox samples made by others, or empty when this machine has none.
inline std::string SamplesDir() {
    const char* fromEnvironment = std::getenv("TESSAROID_VOX_SAMPLES");
    const std::string folder = fromEnvironment && *fromEnvironment ? fromEnvironment : TESSAROID_VOX_SAMPLES_DIR;
    if (folder.empty() || !std::filesystem::is_directory(folder)) return {};
    return folder;
}

#define VOX_REQUIRE_SAMPLES(folder)                                                                                                        \
    const std::string folder = ::VoxTests::SamplesDir();                                                                                   \
    if (folder.empty())                                                                                                                    \
    GTEST_SKIP() << "No .vox sample folder: set TESSAROID_VOX_SAMPLES, or build with TESSAROID_VOX_SAMPLES_DIR pointing at it"

inline std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline uint32_t LoadU32(const std::vector<uint8_t>& bytes, size_t at) {
    uint32_t value;
    std::memcpy(&value, bytes.data() + at, 4); // test machines are little-endian, like the format
    return value;
}
inline void StoreU32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) { std::memcpy(bytes.data() + at, &value, 4); }

// What a well-formed .vox file holds, gathered by a deliberately plain recursive walk that trusts
// the data (only for the samples, which are known to be sound): no validation, no shared code
// with the reader, so agreement between the two means something.
struct RawVoxScan {
    int Models = 0;
    size_t Voxels = 0;
    std::array<size_t, 256> PerColor{};
    bool HasPalette = false;
    std::array<std::array<uint8_t, 4>, 256> Palette{}; // by palette index, when HasPalette
    std::vector<std::array<int, 3>> Sizes;

    static RawVoxScan Of(const std::vector<uint8_t>& bytes) {
        RawVoxScan scan;
        scan.Walk(bytes, 8, bytes.size());
        return scan;
    }

private:
    void Walk(const std::vector<uint8_t>& bytes, size_t from, size_t to) {
        while (from + 12 <= to) {
            const std::string id(reinterpret_cast<const char*>(&bytes[from]), 4);
            const size_t content = LoadU32(bytes, from + 4), children = LoadU32(bytes, from + 8);
            const size_t body = from + 12;
            if (id == "SIZE") Sizes.push_back({int(LoadU32(bytes, body)), int(LoadU32(bytes, body + 4)), int(LoadU32(bytes, body + 8))});
            if (id == "XYZI") {
                ++Models;
                const size_t count = LoadU32(bytes, body);
                Voxels += count;
                for (size_t i = 0; i < count; ++i) ++PerColor[bytes[body + 4 + 4 * i + 3]];
            }
            if (id == "RGBA") {
                HasPalette = true;
                for (size_t index = 1; index < 256; ++index) std::memcpy(Palette[index].data(), &bytes[body + 4 * (index - 1)], 4);
            }
            Walk(bytes, body + content, body + content + children);
            from = body + content + children;
        }
    }
};

} // namespace VoxTests
