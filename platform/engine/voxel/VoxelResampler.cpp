/*
 * Coarsens a voxel scene until few enough of its cells are exposed and it meets the largest size,
 * then returns just those exposed cells. Fit takes a starting step from the size limits and
 * samples the scene into a Grid; while too many cells show, it enlarges the step and samples again
 * from the original voxels, so rounding does not pile up between rounds. A second pass maps the
 * same voxels through the final grid to vote on colours, and the result is trimmed and shifted
 * towards the origin.
 */
#include "engine/voxel/VoxelResampler.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Engine {

namespace {

constexpr int kMaxRounds = 200;

class Grid {
public:
    Grid(const glm::ivec3& sourceSize, double step) : _step(step) {
        // The small subtraction absorbs rounding in the division, so a size that should come to
        // exactly 256 cells is not pushed to 257. Ten source cells at step 2.5 give 4.
        for (int axis = 0; axis < 3; ++axis) _size[axis] = std::max(1, int(std::ceil(sourceSize[axis] / step - 1e-9)));
        _filled.assign(size_t(_size.x) * size_t(_size.y) * size_t(_size.z), 0);
    }

    const glm::ivec3& Size() const { return _size; }
    glm::ivec3 CellOf(const glm::ivec3& source) const {
        glm::ivec3 cell;
        // Places a voxel by its centre: at step 2.5, source cell 9 gives 9.5 / 2.5 = 3.8, so cell
        // 3. The clamp covers only the upper end; source cells must not be negative.
        for (int axis = 0; axis < 3; ++axis) cell[axis] = std::min(_size[axis] - 1, int(std::floor((source[axis] + 0.5) / _step)));
        return cell;
    }
    size_t IndexOf(const glm::ivec3& cell) const { return (size_t(cell.z) * size_t(_size.y) + size_t(cell.y)) * size_t(_size.x) + size_t(cell.x); }
    void Fill(const glm::ivec3& cell) { _filled[IndexOf(cell)] = 1; }
    bool Filled(const glm::ivec3& cell) const {
        if (cell.x < 0 || cell.y < 0 || cell.z < 0 || cell.x >= _size.x || cell.y >= _size.y || cell.z >= _size.z) return false;
        return _filled[IndexOf(cell)] != 0;
    }
    bool Seen(const glm::ivec3& cell) const {
        if (cell.z == 0) return true;
        static constexpr glm::ivec3 kSides[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
        for (const glm::ivec3& side : kSides)
            if (!Filled(cell + side)) return true;
        return false;
    }
    // Number of filled cells that can be seen.
    int SeenCount() const {
        int count = 0;
        for (int z = 0; z < _size.z; ++z)
            for (int y = 0; y < _size.y; ++y)
                for (int x = 0; x < _size.x; ++x)
                    if (Filled({x, y, z}) && Seen({x, y, z})) ++count;
        return count;
    }

private:
    double _step;
    glm::ivec3 _size;
    std::vector<uint8_t> _filled;
};

Grid Sample(const VoxSceneVoxels& scene, double step) {
    Grid grid(scene.Size, step);
    for (const PlacedVoxel& voxel : scene.Voxels) grid.Fill(grid.CellOf(voxel.Cell));
    return grid;
}

} // namespace

VoxSceneVoxels VoxelResampler::Fit(const VoxSceneVoxels& scene, const Limits& limits) {
    VoxSceneVoxels result;
    if (limits.Budget < 1) {
        result.Error = "the voxel budget must be at least 1";
        return result;
    }
    if (scene.Voxels.empty()) return result;
    double step = 1.0;
    for (int axis = 0; axis < 3; ++axis) step = std::max(step, double(scene.Size[axis]) / std::max(1, limits.MaxSize[axis]));
    Grid grid = Sample(scene, step);
    // With 3200 cells seen and a budget of 800 the step grows by sqrt(4) = 2. The least growth of
    // 1% keeps rounds moving when the count is barely over budget.
    for (int round = 0; round < kMaxRounds; ++round) {
        const int seen = grid.SeenCount();
        if (seen <= limits.Budget) break;
        // The cells that can be seen grow with the square of the resolution.
        step *= std::max(1.01, std::sqrt(double(seen) / limits.Budget));
        grid = Sample(scene, step);
    }

    // The colour of each kept cell by majority: (cell, colour) pairs sorted, then counted in runs.
    std::vector<std::pair<size_t, uint8_t>> votes;
    votes.reserve(scene.Voxels.size());
    for (const PlacedVoxel& voxel : scene.Voxels) votes.emplace_back(grid.IndexOf(grid.CellOf(voxel.Cell)), voxel.ColorIndex);
    // Puts equal colours of a cell side by side and also fixes the output order, since the index
    // runs by x, then y, then z.
    std::sort(votes.begin(), votes.end());
    const glm::ivec3 size = grid.Size();
    for (size_t run = 0; run < votes.size();) {
        const size_t index = votes[run].first;
        uint8_t bestColor = 0;
        size_t bestCount = 0;
        size_t at = run;
        while (at < votes.size() && votes[at].first == index) {
            size_t end = at;
            while (end < votes.size() && votes[end].first == index && votes[end].second == votes[at].second) ++end;
            // A strict comparison lets the first run win a tie, which after sorting is the lowest
            // colour index.
            if (end - at > bestCount) {
                bestCount = end - at;
                bestColor = votes[at].second;
            }
            at = end;
        }
        run = at;
        // Undoes IndexOf: in a 4 x 3 x 2 grid, index 17 gives x = 17 % 4 = 1, y = 17 / 4 % 3 = 1
        // and z = 17 / 12 = 1.
        const glm::ivec3 cell(int(index % size_t(size.x)), int(index / size_t(size.x) % size_t(size.y)),
                              int(index / (size_t(size.x) * size_t(size.y))));
        if (grid.Seen(cell)) result.Voxels.push_back({cell, bestColor});
    }
    // Trim to the cells kept: a hollow shell or a coarser grid can leave empty borders.
    glm::ivec3 low(INT32_MAX), high(INT32_MIN);
    // At least one cell is left here, because an outermost filled cell has an open side, so low
    // and high end up as real bounds.
    for (const PlacedVoxel& voxel : result.Voxels) {
        low = glm::min(low, voxel.Cell);
        high = glm::max(high, voxel.Cell);
    }
    low.z = 0; // the model keeps standing on its floor
    for (PlacedVoxel& voxel : result.Voxels) voxel.Cell -= low;
    result.Size = high - low + 1;
    return result;
}

} // namespace Engine
