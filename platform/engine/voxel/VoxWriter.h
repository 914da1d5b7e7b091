#pragma once
#include "engine/voxel/VoxFile.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

// Writes .vox files (format version 150): MAIN holding PACK when there are several models, a SIZE
// and an XYZI chunk per model, and the palette as RGBA. VoxReader reads back exactly what went in.
class VoxWriter {
public:
    // Why `file` cannot be written (no model, a size outside 1..256, a voxel outside its model,
    // colour index 0, two voxels in one cell); empty when it can.
    static std::string Validate(const VoxFile& file);
    // The file's bytes. `file` must pass Validate.
    static std::vector<uint8_t> Write(const VoxFile& file);
    // Validates, then writes to `path` (its folder must exist). Returns the error, empty on success.
    static std::string WriteFile(const VoxFile& file, const std::string& path);
};

} // namespace Engine
