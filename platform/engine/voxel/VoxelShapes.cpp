/*
 * Builds small voxel models from formulas: each shape function paints numbered colour roles onto a
 * Canvas whose proportions all follow from one size. Generate looks the shape up in kShapes,
 * checks size and colour count, runs the builder, and has the canvas cropped and turned into a
 * model whose roles have become palette indices. The builders do no range checks of their own and
 * rely on Generate for that. Within a builder the order of painting matters, since a later role
 * replaces an earlier one in the same cell.
 */
#include "engine/voxel/VoxelShapes.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace Engine {

namespace {

// Each cast keeps only the low byte of the shifted value, so 0xF2E2C4 becomes 242, 226, 196, with
// full alpha.
constexpr Color32 Hex(uint32_t rgb) {
    return Color32{static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb), 255};
}

// A dense grid of colour roles in vox axes (x across, y front to back, z up); -1 is empty.
// Writes outside the grid are dropped, so shapes can paint without clipping by hand.
class Canvas {
public:
    explicit Canvas(const glm::ivec3& size) : _size(size), _cells(size_t(size.x) * size_t(size.y) * size_t(size.z), kEmpty) {}

    const glm::ivec3& Size() const { return _size; }
    bool Inside(int x, int y, int z) const { return x >= 0 && y >= 0 && z >= 0 && x < _size.x && y < _size.y && z < _size.z; }
    // Outside the grid reads as empty, so cells on the border count as exposed in Hollow.
    int At(int x, int y, int z) const { return Inside(x, y, z) ? _cells[Index(x, y, z)] : kEmpty; }
    bool Filled(int x, int y, int z) const { return At(x, y, z) != kEmpty; }
    void Set(int x, int y, int z, int role) {
        if (Inside(x, y, z)) _cells[Index(x, y, z)] = static_cast<int8_t>(role);
    }
    // Repaints a cell only if it is filled.
    void Paint(int x, int y, int z, int role) {
        if (Filled(x, y, z)) Set(x, y, z, role);
    }

    // Inclusive bounds.
    void Box(glm::ivec3 low, glm::ivec3 high, int role) {
        for (int z = low.z; z <= high.z; ++z)
            for (int y = low.y; y <= high.y; ++y)
                for (int x = low.x; x <= high.x; ++x) Set(x, y, z, role);
    }
    // Cells whose centres lie inside the ellipsoid (centre and radii in cell units, centres at +0.5).
    void Ellipsoid(Vector3 center, Vector3 radii, int role, float fromZ = -1e9f) {
        for (int z = 0; z < _size.z; ++z)
            for (int y = 0; y < _size.y; ++y)
                for (int x = 0; x < _size.x; ++x) {
                    // Dividing by the radii turns the ellipsoid into a unit sphere, so one squared
                    // length decides for all axes. No radius may be zero.
                    const Vector3 d = (Vector3(x, y, z) + 0.5f - center) / radii;
                    if (z + 0.5f >= fromZ && glm::dot(d, d) <= 1.0f) Set(x, y, z, role);
                }
    }
    // An upright cylinder around (cx, cy), layers z0..z1 inclusive.
    void Cylinder(float cx, float cy, float radius, int z0, int z1, int role) {
        for (int z = z0; z <= z1; ++z) Disc(cx, cy, radius, z, role);
    }
    void Disc(float cx, float cy, float radius, int z, int role) {
        for (int y = 0; y < _size.y; ++y)
            for (int x = 0; x < _size.x; ++x) {
                const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
                if (dx * dx + dy * dy <= radius * radius) Set(x, y, z, role);
            }
    }
    // The first filled cell seen from the front (low y) along a column; -1 when there is none.
    int FrontY(int x, int z) const {
        // Hollowing does not change the answer: the first filled cell of a column has an empty
        // cell or the border in front of it and is therefore kept.
        for (int y = 0; y < _size.y; ++y)
            if (Filled(x, y, z)) return y;
        return -1;
    }

    // Empties every cell whose six neighbours are all filled: nothing can see it.
    void Hollow() {
        // Tests read _cells while removals go to the copy. Emptying in place would expose the next
        // cell during the same pass and leave parts of the inside standing.
        std::vector<int8_t> kept = _cells;
        for (int z = 0; z < _size.z; ++z)
            for (int y = 0; y < _size.y; ++y)
                for (int x = 0; x < _size.x; ++x)
                    if (Filled(x - 1, y, z) && Filled(x + 1, y, z) && Filled(x, y - 1, z) && Filled(x, y + 1, z) && Filled(x, y, z - 1) &&
                        Filled(x, y, z + 1))
                        kept[Index(x, y, z)] = kEmpty;
        _cells = std::move(kept);
    }

    // Layer by layer, bottom first, cropped to the filled cells; `indexOfRole` gives each role its
    // palette index.
    VoxModel ToModel(const std::array<uint8_t, 4>& indexOfRole) const {
        // The bounds start inverted so that the first filled cell sets both. On an empty canvas
        // they stay inverted, the loops below do not run, and the size is raised to 1 x 1 x 1 with
        // no voxels.
        glm::ivec3 low(_size), high(-1);
        for (int z = 0; z < _size.z; ++z)
            for (int y = 0; y < _size.y; ++y)
                for (int x = 0; x < _size.x; ++x)
                    if (Filled(x, y, z)) {
                        low = glm::min(low, glm::ivec3(x, y, z));
                        high = glm::max(high, glm::ivec3(x, y, z));
                    }
        // Coordinates are narrowed to one byte below, so the cropped extent must not exceed 256 on
        // an axis. The sizes allowed in kShapes stay far under that.
        VoxModel model;
        model.Size = glm::max(high - low + 1, glm::ivec3(1));
        for (int z = low.z; z <= high.z; ++z)
            for (int y = low.y; y <= high.y; ++y)
                for (int x = low.x; x <= high.x; ++x)
                    if (int role = At(x, y, z); role != kEmpty)
                        model.Voxels.push_back(
                            Voxel{uint8_t(x - low.x), uint8_t(y - low.y), uint8_t(z - low.z), indexOfRole[size_t(role)]});
        return model;
    }

private:
    // Must differ from each role number, which run from 0 to 3 and index indexOfRole in ToModel.
    static constexpr int8_t kEmpty = -1;
    size_t Index(int x, int y, int z) const { return (size_t(z) * size_t(_size.y) + size_t(y)) * size_t(_size.x) + size_t(x); }

    glm::ivec3 _size;
    std::vector<int8_t> _cells;
};

// A fixed scatter for spots and fruit: the same cells on every run and every machine.
bool Scatter(int x, int y, int z, int oneIn) {
    // Unsigned arithmetic wraps by definition, so overflow here is part of the mixing and gives
    // the same bits everywhere.
    uint32_t h = uint32_t(x) * 73856093u ^ uint32_t(y) * 19349663u ^ uint32_t(z) * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    // Picks roughly one cell in oneIn, which must be above zero.
    return h % uint32_t(oneIn) == 0;
}

// Roles: walls, roof, door and windows, chimney. Size: the width.
Canvas House(int n) {
    // For n = 9 the house is 9 wide and 7 deep, with 5 wall layers and 4 roof layers. The canvas
    // gets one layer more for the chimney top. Only the shell is painted, so no hollowing is
    // needed.
    const int width = n, depth = n - 2, wallHeight = n / 2 + 1, roofLayers = (depth + 1) / 2;
    Canvas c({width, depth, wallHeight + roofLayers + 1});
    for (int z = 0; z < wallHeight; ++z) {
        c.Box({0, 0, z}, {width - 1, 0, z}, 0);
        c.Box({0, depth - 1, z}, {width - 1, depth - 1, z}, 0);
        c.Box({0, 0, z}, {0, depth - 1, z}, 0);
        c.Box({width - 1, 0, z}, {width - 1, depth - 1, z}, 0);
    }
    // A gable roof along x: each layer steps in by one from front and back; the gable ends are wall.
    for (int k = 0; k < roofLayers; ++k) {
        // The two slopes close in until they meet: at depth 7 both boxes fall on row 3 in the last
        // layer, while an even depth ends in a ridge two rows wide.
        const int z = wallHeight + k;
        c.Box({0, k, z}, {width - 1, k, z}, 1);
        c.Box({0, depth - 1 - k, z}, {width - 1, depth - 1 - k, z}, 1);
        for (int y = k + 1; y < depth - 1 - k; ++y) {
            c.Set(0, y, z, 0);
            c.Set(width - 1, y, z, 0);
        }
    }
    c.Box({width / 2 - 1, 0, 0}, {width / 2, 0, 1}, 2); // door
    // One layer below the top of the wall, and above the door, which takes layers 0 and 1.
    const int windowZ = wallHeight - 2;
    c.Set(1, 0, windowZ, 2);
    c.Set(width - 2, 0, windowZ, 2);
    c.Set(width / 2, depth - 1, windowZ, 2);
    // Keeps the side window centred for either parity: depth 7 gives the single row 3, depth 6
    // gives rows 2 and 3.
    c.Box({0, depth / 2 - 1 + depth % 2, windowZ}, {0, depth / 2, windowZ}, 2);
    c.Box({width - 1, depth / 2 - 1 + depth % 2, windowZ}, {width - 1, depth / 2, windowZ}, 2);
    // The chimney rises from the front slope to one above the ridge.
    c.Box({width - 3, 1, wallHeight + 1}, {width - 3, 1, wallHeight + roofLayers}, 3);
    return c;
}

// Roles: trunk, leaves, fruit. Size: the height.
Canvas Tree(int n) {
    // For n = 14 this gives trunk 5, radius 5 and side 11. The crown then fills layers 3 to 13, so
    // its top reaches the last layer and its bottom overlaps the trunk.
    const int trunk = n / 3 + 1, radius = (n - trunk + 1) / 2, side = 2 * radius + 1;
    Canvas c({side, side, n});
    const float centre = side * 0.5f;
    c.Ellipsoid({centre, centre, n - radius - 0.5f}, Vector3(radius + 0.5f), 1);
    // Painted after the crown so that the trunk wins the cells they share.
    c.Box({radius, radius, 0}, {radius, radius, trunk}, 0);
    if (n >= 12) {
        c.Box({radius - 1, radius, 0}, {radius + 1, radius, 0}, 0); // roots
        c.Box({radius, radius - 1, 0}, {radius, radius + 1, 0}, 0);
    }
    c.Hollow();
    // Only leaf cells still present after hollowing can turn into fruit, about one in nine, so
    // trunk and empty cells are left alone.
    for (int z = 0; z < n; ++z)
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                if (c.At(x, y, z) == 1 && Scatter(x, y, z, 9)) c.Set(x, y, z, 2);
    return c;
}

// Roles: body, wheels, windows, lights. Size: the length; the front is at high y.
Canvas Car(int n) {
    // For n = 12 the car is 8 wide, with 4 body layers and 3 cabin layers. The extra layer at the
    // bottom lifts the body off the ground, and the outer columns on both sides are kept for the
    // wheels.
    const int length = n, width = n / 2 + 2, body = n / 4 + 1, cabin = std::max(2, n / 4);
    Canvas c({width, length, 1 + body + cabin});
    c.Box({1, 0, 1}, {width - 2, length - 1, body}, 0);
    // For n = 12 the cabin spans y 3 to 8, leaving three rows free at each end.
    const int cabinFront = length - length / 4 - 1, cabinBack = length / 4;
    const int cabinLow = body + 1, cabinTop = body + cabin;
    c.Box({1, cabinBack, cabinLow}, {width - 2, cabinFront, cabinTop}, 0);
    // Glass all round the cabin below its roof, except the corner pillars.
    for (int z = cabinLow; z < cabinTop; ++z)
        for (int y = cabinBack; y <= cabinFront; ++y)
            for (int x = 1; x <= width - 2; ++x) {
                // True for cells on exactly one side of the cabin: corners lie on two and stay
                // body colour as pillars, inner cells lie on none.
                const bool sideX = x == 1 || x == width - 2, sideY = y == cabinBack || y == cabinFront;
                if (sideX != sideY) c.Set(x, y, z, 2);
            }
    // Each wheel is two cells long and two high, one row in from its end of the car; for n = 12
    // they cover y 1 to 2 and 9 to 10.
    for (int axle : {1, length - 3})
        for (int x : {0, width - 1}) c.Box({x, axle, 0}, {x, axle + 1, 1}, 1);
    for (int x : {1, width - 2}) {
        c.Set(x, length - 1, body, 3);
        c.Set(x, 0, body, 3);
    }
    c.Hollow();
    return c;
}

// Roles: body, nose and fins, window, flame. Size: the height.
Canvas Rocket(int n) {
    // The side leaves room for the fins on both sides of the hull and is odd, so there is a true
    // middle column. For n = 16 the radius is 3 and the side 11.
    const int radius = n / 6 + 1, finReach = 2, side = 2 * (radius + finReach) + 1;
    Canvas c({side, side, n});
    const float centre = side * 0.5f, r = radius + 0.5f;
    const int mid = side / 2;
    // The nose ends exactly in the top layer: for n = 16 it has 5 layers above a body that stops
    // at layer 10.
    const int noseHeight = radius + 2, bodyTop = n - 1 - noseHeight;
    c.Disc(centre, centre, r * 0.5f, 0, 3);
    c.Disc(centre, centre, r - 1.0f, 1, 3);
    c.Cylinder(centre, centre, r, 2, bodyTop, 0);
    // The radius shrinks evenly towards the tip, and the lower limit of 0.5 still covers the
    // middle cell, so no nose layer comes out empty.
    for (int k = 1; k <= noseHeight; ++k)
        c.Disc(centre, centre, std::max(0.5f, r * float(noseHeight + 1 - k) / float(noseHeight + 1)), bodyTop + k, 1);
    // Four fins, widest at the bottom.
    const int finHeight = std::max(2, n / 4);
    for (int z = 2; z < 2 + finHeight; ++z) {
        // Integer division makes the taper stepwise: for n = 16 the four fin layers reach 5, 5, 4
        // and 4 cells from the middle. The widest reach ends on the canvas border.
        const int reach = radius + finReach - (z - 2) * finReach / finHeight;
        for (int d = 1; d <= reach; ++d) {
            c.Set(mid + d, mid, z, 1);
            c.Set(mid - d, mid, z, 1);
            c.Set(mid, mid + d, z, 1);
            c.Set(mid, mid - d, z, 1);
        }
    }
    c.Hollow();
    // Two thirds of the way up the body, layer 7 for n = 16. The condition below drops the four
    // corners of a 3 x 3 square, and FrontY puts each remaining cell on the surface of the curved
    // hull.
    const int windowZ = 2 + (bodyTop - 2) * 2 / 3;
    for (int z = windowZ - 1; z <= windowZ + 1; ++z)
        for (int x = mid - 1; x <= mid + 1; ++x)
            if ((x == mid || z == windowZ) && c.FrontY(x, z) >= 0) c.Set(x, c.FrontY(x, z), z, 2);
    return c;
}

// Roles: body, beak, eyes, wing. Size: the length; the head is at high y.
Canvas Duck(int n) {
    // The divisions are whole-number ones, so proportions change in steps: n = 12 gives half
    // extents 4, 5.5 and 3.5 and a head radius of 3.
    const float halfWidth = n / 4 + 1.0f, halfLength = n / 2 - 0.5f, halfHeight = n / 4 + 0.5f;
    const float head = n / 5 + 1.0f;
    const int width = int(2 * halfWidth) + 1, height = int(2 * halfHeight + 2 * head) + 1;
    Canvas c({width, n, height});
    const float cx = width * 0.5f;
    c.Ellipsoid({cx, halfLength + 0.5f, halfHeight}, {halfWidth, halfLength, halfHeight}, 0);
    // The head ends 1.5 cells short of the front to leave room for the beak, and sinks 1.5 cells
    // into the top of the body so that the two join. For n = 12 its centre is at y 7.5, z 8.5.
    const float headY = n - 1.5f - head, headZ = 2 * halfHeight + head - 1.5f;
    c.Ellipsoid({cx, headY, headZ}, Vector3(head), 0);
    const int tailLow = int(halfHeight), tailTop = int(halfHeight * 1.6f);
    c.Box({int(cx) - 1, 0, tailLow}, {int(cx), 1, tailTop}, 0);
    c.Hollow();
    // Wings: the outermost body cells of each flank.
    for (int z = int(halfHeight) - 1; z <= int(halfHeight * 1.4f); ++z)
        for (int y = int(halfLength * 0.5f); y <= int(halfLength * 1.2f); ++y) {
            // Stops at the first filled cell from this side, so the wing is a recoloured patch of
            // the flank and adds no thickness. Rows without a filled cell are left as they are.
            for (int x = 0; x < width; ++x)
                if (c.Filled(x, y, z)) {
                    c.Set(x, y, z, 3);
                    break;
                }
            for (int x = width - 1; x >= 0; --x)
                if (c.Filled(x, y, z)) {
                    c.Set(x, y, z, 3);
                    break;
                }
        }
    // For n = 12 the lower half of the beak covers y 10 to 11 in layer 7 and the upper half only y
    // 10 in layer 8, so the lower one sticks out further.
    const int beakZ = int(headZ), beakY = int(headY + head);
    c.Box({int(cx) - 1, beakY, beakZ - 1}, {int(cx), std::min(n - 1, beakY + 1), beakZ - 1}, 1);
    c.Box({int(cx) - 1, beakY, beakZ}, {int(cx), beakY, beakZ}, 1);
    // Eyes on both sides of the head, the outermost cell of their row.
    const int eyeY = int(headY) + 1, eyeZ = int(headZ) + 1;
    // For n = 12 the row at y 8, z 9 is filled from x 2 to 6, so the eyes land on 2 and 6.
    for (int x = 0; x < width; ++x)
        if (c.Filled(x, eyeY, eyeZ)) {
            c.Set(x, eyeY, eyeZ, 2);
            break;
        }
    for (int x = width - 1; x >= 0; --x)
        if (c.Filled(x, eyeY, eyeZ)) {
            c.Set(x, eyeY, eyeZ, 2);
            break;
        }
    return c;
}

// Roles: heart, highlight. Size: the width; the heart stands upright, facing the front.
Canvas Heart(int n) {
    // Sizes below 10 give a thickness of 2, where each cell has an open face and Hollow removes
    // nothing; from 3 on the middle is emptied.
    const int thickness = n / 5 + 1;
    Canvas c({n, thickness, n});
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) {
            // The classic heart curve (u^2 + v^2 - 1)^3 - u^2 v^3 <= 0, spanning u in [-1.14, 1.14],
            // v in [-1, 1.24].
            const float u = ((x + 0.5f) / n * 2.0f - 1.0f) * 1.16f;
            const float v = (z + 0.5f) / n * 2.3f - 1.04f;
            // Below v = 0 the cubic term changes sign and works against being inside, which
            // narrows the heart to its point.
            const float a = u * u + v * v - 1.0f;
            if (a * a * a - u * u * v * v * v > 0.0f) continue;
            for (int y = 0; y < thickness; ++y) c.Set(x, y, z, 0);
            // A patch on the upper lobe at low x. It is painted only on the front layer, so the
            // back stays plain.
            const bool shine = u > -0.8f && u < -0.35f && v > 0.5f && v < 0.95f;
            if (shine) c.Set(x, 0, z, 1);
        }
    c.Hollow();
    return c;
}

// Roles: stone, roof, windows and door, flag. Size: the height.
Canvas Tower(int n) {
    // For n = 16 the radius is 4, the side 9 and the wall 9 layers high, leaving the rest for
    // spire and flag.
    const int radius = n / 7 + 2, side = 2 * radius + 1, wall = n * 3 / 5;
    Canvas c({side + 2, side, n});
    const float centre = side * 0.5f, r = radius + 0.5f;
    const int mid = side / 2;
    c.Cylinder(centre, centre, r, 0, wall - 1, 0);
    // Battlements: every other cell of the rim, one layer up.
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            // The second test keeps a ring one cell wide. The spire's first disc, in the same
            // layer, has radius r - 1 and so fills just the inside of that ring.
            const float dx = x + 0.5f - centre, dy = y + 0.5f - centre, d2 = dx * dx + dy * dy;
            if (d2 <= r * r && d2 > (r - 1.0f) * (r - 1.0f) && (x + y) % 2 == 0) c.Set(x, y, wall, 0);
        }
    const int spireTop = n - 3;
    for (int z = wall; z <= spireTop; ++z) {
        // Runs from 0 at the wall top to just under 1 at the spire top, so for n = 16 the radii go
        // 3.5, 2.8, 2.1, 1.4, 0.7.
        const float t = float(z - wall) / float(spireTop - wall + 1);
        c.Disc(centre, centre, std::max(0.5f, (r - 1.0f) * (1.0f - t)), z, 1);
    }
    c.Hollow();
    c.Box({mid, mid, spireTop + 1}, {mid, mid, n - 1}, 1); // flagpole
    // The flag hangs beside the top two layers, which the spire leaves free for the pole.
    c.Box({mid + 1, mid, n - 2}, {mid + 2, mid, n - 1}, 3);
    // The door is two rows of three cells with a single one on top as an arch, each set on the
    // front surface of the round wall.
    for (int z = 0; z <= 2; ++z)
        for (int x = mid - 1; x <= mid + 1; ++x)
            if ((z < 2 || x == mid) && c.FrontY(x, z) >= 0) c.Set(x, c.FrontY(x, z), z, 2);
    for (int z : {wall / 2 + 1, wall / 2 + 2})
        if (c.FrontY(mid, z) >= 0) c.Set(mid, c.FrontY(mid, z), z, 2);
    return c;
}

// Roles: cap, stem, spots, gills. Size: the height.
Canvas Mushroom(int n) {
    // For n = 10 the stem takes layers 0 to 4 and the cap layers 5 to 9, on a side of 11.
    const int stemHeight = n / 2, capRadius = n / 2, side = 2 * capRadius + 1;
    Canvas c({side, side, n});
    const float centre = side * 0.5f;
    c.Cylinder(centre, centre, n / 6 + 1.0f, 0, stemHeight - 1, 1);
    // The centre lies on the cap's lowest plane and the last argument cuts off everything below
    // it, which leaves a dome and keeps the stem's colour intact.
    c.Ellipsoid({centre, centre, float(stemHeight)}, {capRadius + 0.5f, capRadius + 0.5f, float(n - stemHeight)}, 0, float(stemHeight));
    c.Hollow();
    // Paint rather than Set, because hollowing has emptied the cells above the stem and Set would
    // fill them again. The rim of this layer takes the gill colour too.
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) c.Paint(x, y, stemHeight, 3);
    // Spots in patches of 2 x 2 x 2 cells over the top of the cap.
    for (int z = stemHeight + 1; z < n; ++z)
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                if (c.At(x, y, z) == 0 && Scatter(x / 2, y / 2, z / 2, 5)) c.Set(x, y, z, 2);
    return c;
}

using ShapeBuilder = Canvas (*)(int size);

// Ties what callers may know about a shape to the function that builds it.
struct ShapeEntry {
    VoxelShape Shape;
    ShapeBuilder Build;
};

// Role names and colours stand in the order of the role numbers their builder paints, so both must
// change together. Shapes with fewer than four roles pad the lists with empty entries.
const ShapeEntry kShapes[] = {
    {{"house",
      "a cottage with a gable roof, a door, windows and a chimney",
      "width",
      7,
      9,
      15,
      4,
      {"walls", "roof", "door and windows", "chimney"},
      {Hex(0xF2E2C4), Hex(0xC0392B), Hex(0x3498DB), Hex(0x7F8C8D)}},
     House},
    {{"tree",
      "a round tree with fruit",
      "height",
      10,
      14,
      25,
      3,
      {"trunk", "leaves", "fruit", ""},
      {Hex(0x8B5A2B), Hex(0x27AE60), Hex(0xE74C3C), Color32{}}},
     Tree},
    {{"car",
      "a little car with a glass cabin, wheels and lights",
      "length",
      8,
      12,
      19,
      4,
      {"body", "wheels", "windows", "lights"},
      {Hex(0xE74C3C), Hex(0x2C3E50), Hex(0x85C1E9), Hex(0xF1C40F)}},
     Car},
    {{"rocket",
      "a rocket with fins, a porthole and a flame",
      "height",
      11,
      16,
      29,
      4,
      {"body", "nose and fins", "porthole", "flame"},
      {Hex(0xECF0F1), Hex(0xE74C3C), Hex(0x3498DB), Hex(0xF39C12)}},
     Rocket},
    {{"duck",
      "a bath duck",
      "length",
      10,
      12,
      23,
      4,
      {"body", "beak", "eyes", "wings"},
      {Hex(0xF1C40F), Hex(0xE67E22), Hex(0x2C3E50), Hex(0xF7DC6F)}},
     Duck},
    {{"heart",
      "an upright heart with a shine",
      "width",
      9,
      14,
      21,
      2,
      {"heart", "shine", "", ""},
      {Hex(0xE74C3C), Hex(0xF5B7B1), Color32{}, Color32{}}},
     Heart},
    {{"tower",
      "a castle tower with battlements, a spire and a flag",
      "height",
      10,
      16,
      27,
      4,
      {"stone", "spire", "door and windows", "flag"},
      {Hex(0x95A5A6), Hex(0x2E86C1), Hex(0x34495E), Hex(0xE74C3C)}},
     Tower},
    {{"mushroom",
      "a toadstool with a spotted cap",
      "height",
      8,
      10,
      17,
      4,
      {"cap", "stem", "spots", "gills"},
      {Hex(0xE74C3C), Hex(0xF5F5DC), Hex(0xFFFFFF), Hex(0xD7CCC8)}},
     Mushroom},
};

} // namespace

std::span<const VoxelShape> VoxelShapes::All() {
    // Copied once on first use and then kept for the whole run, so spans from here and pointers
    // from Find stay valid.
    static const auto list = [] {
        std::array<VoxelShape, std::size(kShapes)> shapes{};
        for (size_t i = 0; i < std::size(kShapes); ++i) shapes[i] = kShapes[i].Shape;
        return shapes;
    }();
    return list;
}

// The match is exact, including case; an unknown name gives null.
const VoxelShape* VoxelShapes::Find(std::string_view name) {
    for (const VoxelShape& shape : All())
        if (shape.Name == name) return &shape;
    return nullptr;
}

VoxelShapeResult VoxelShapes::Generate(std::string_view name, int size, std::span<const Color32> colors) {
    VoxelShapeResult result;
    const ShapeEntry* entry = nullptr;
    for (const ShapeEntry& candidate : kShapes)
        if (candidate.Shape.Name == name) entry = &candidate;
    if (!entry) {
        std::string names;
        for (const VoxelShape& shape : All()) names += (names.empty() ? "" : ", ") + std::string(shape.Name);
        result.Error = fmt::format("There is no shape '{}'; the shapes are {}.", name, names);
        return result;
    }
    const VoxelShape& shape = entry->Shape;
    // This range is what the builders depend on, so it has to be checked before Build is called.
    if (size < shape.MinSize || size > shape.MaxSize) {
        result.Error = fmt::format("A {} can be {} to {} voxels in {}; {} was asked for.", shape.Name, shape.MinSize, shape.MaxSize,
                                   shape.SizeMeaning, size);
        return result;
    }
    if (colors.size() < 2 || colors.size() > size_t(shape.RoleCount)) {
        const std::string takes = shape.RoleCount == 2 ? "2" : fmt::format("2 to {}", shape.RoleCount);
        result.Error = fmt::format("A {} takes {} colours, not {}.", shape.Name, takes, colors.size());
        return result;
    }
    // Roles without a colour of their own share the last one given: with two colours, roles 0 to 3
    // get indices 1, 2, 2, 2. The check above ensures that size() - 1 does not wrap.
    std::array<uint8_t, 4> indexOfRole{};
    for (int role = 0; role < 4; ++role) indexOfRole[size_t(role)] = uint8_t(std::min<size_t>(size_t(role), colors.size() - 1) + 1);

    VoxFile file;
    // Colours start at palette index 1, matching the + 1 in indexOfRole, because index 0 means
    // empty in the vox format.
    for (size_t i = 0; i < colors.size(); ++i) file.Palette[i + 1] = colors[i];
    file.Models.push_back(entry->Build(size).ToModel(indexOfRole));
    result.File = std::move(file);
    return result;
}

} // namespace Engine
