#pragma once
#include "engine/ReadResult.h"
#include "engine/voxel/VoxFile.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Engine {

// The outcome of reading a .vox file: the file, or why it could not be read.
// The file read, or one line naming the file, what was wrong and at which byte.
using VoxReadResult = ReadResult<VoxFile>;

// Reads .vox files (format versions 150 and 200): the models (SIZE + XYZI pairs, checked against
// the PACK count when there is one), the palette (RGBA, or the default palette without one), and the
// scene graph that places the models (nTRN, nGRP, nSHP, and LAYR for hidden layers; VoxScene uses
// it). Material, camera, note and other chunks are skipped by their sizes. Damaged data is
// refused with an error; nothing is ever read outside the given bytes.
class VoxReader {
public:
    static VoxReadResult ReadFile(const std::string& path);
    // `sourceName` names the data in error messages, usually its path.
    static VoxReadResult Parse(std::span<const uint8_t> bytes, std::string_view sourceName);
};

} // namespace Engine
