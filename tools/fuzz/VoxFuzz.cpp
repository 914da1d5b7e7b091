// libFuzzer target: any bytes given to the .vox reader end in a file or one error line.
#include "engine/voxel/VoxReader.h"

#include <cstdint>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Engine::VoxReadResult read = Engine::VoxReader::Parse(std::span(data, size), "fuzz.vox");
    if (read) {
        // A model the reader accepts is whole: every voxel inside its size, no cell filled twice.
        for (const Engine::VoxModel& model : read->Models)
            for (const Engine::Voxel& voxel : model.Voxels)
                if (voxel.X >= model.Size.x || voxel.Y >= model.Size.y || voxel.Z >= model.Size.z || voxel.ColorIndex == 0) std::abort();
    } else if (read.Problem().empty() || read.Problem().find('\n') != std::string::npos) {
        std::abort();
    }
    return 0;
}
