// voxgen: writes simple procedural .vox models and reports what .vox files hold.
//
//   voxgen --list
//   voxgen --shape house --size 9 --colors "#E74C3C,#F1C40F,#3498DB" --out assets/models/house.vox
//   voxgen --info assets/models/house.vox
//   voxgen level --model suv.vox --name suv --assets assets
#include "LevelMaker.h"

#include "cli/CommandLine.h"
#include "engine/voxel/VoxReader.h"
#include "engine/voxel/VoxWriter.h"
#include "engine/voxel/VoxelShapes.h"

#include <fmt/format.h>

#include <cstdio>
#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

using Engine::Color32;

// Leaves the alpha out, so a colour given with eight digits is printed with six.
std::string HexOf(const Color32& color) { return fmt::format("#{:02X}{:02X}{:02X}", color.r, color.g, color.b); }

// Accepts both cases; nullopt rather than 0 marks a bad character, since 0 is a valid digit.
std::optional<uint8_t> HexDigit(char c) {
    if (c >= '0' && c <= '9') return uint8_t(c - '0');
    if (c >= 'a' && c <= 'f') return uint8_t(c - 'a' + 10);
    if (c >= 'A' && c <= 'F') return uint8_t(c - 'A' + 10);
    return std::nullopt;
}

// "#RRGGBB" or "#RRGGBBAA" (the '#' may be left out).
std::optional<Color32> ParseHexColor(std::string_view text) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return std::nullopt;
    // The alpha starts at 255 and keeps it when only six digits are given.
    uint8_t channels[4] = {0, 0, 0, 255};
    // The length is 6 or 8 here, so reading text[i + 1] stays inside the text.
    for (size_t i = 0; i < text.size(); i += 2) {
        auto high = HexDigit(text[i]), low = HexDigit(text[i + 1]);
        if (!high || !low) return std::nullopt;
        // The first digit is the high half: "E7" gives 14 * 16 + 7 = 231.
        channels[i / 2] = uint8_t(*high << 4 | *low);
    }
    return Color32{channels[0], channels[1], channels[2], channels[3]};
}

// A comma-separated list of colours; prints the bad entry and returns nothing when one is not a colour.
std::optional<std::vector<Color32>> ParseColorList(std::string_view list) {
    // An empty list yields an empty vector, not nullopt. One trailing comma is accepted too, as
    // nothing remains after it, but an empty entry before another colour is refused.
    std::vector<Color32> colors;
    while (!list.empty()) {
        const size_t comma = list.find(',');
        // Without a comma find returns npos, and substr then takes all that is left.
        std::string_view item = list.substr(0, comma);
        while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
        while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
        auto color = ParseHexColor(item);
        if (!color) {
            fmt::print(stderr, "voxgen: '{}' is not a colour (write #RRGGBB).\n", item);
            return std::nullopt;
        }
        colors.push_back(*color);
        list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
    }
    return colors;
}

// Starts at 1 because index 0 stands for no voxel; the same index selects the count and the
// palette colour.
void PrintCounts(const Engine::VoxModel& model, const Engine::VoxPalette& palette) {
    const auto counts = model.CountPerColor();
    for (size_t index = 1; index < counts.size(); ++index)
        if (counts[index] > 0) fmt::print("  colour {:3} {}: {} voxels\n", index, HexOf(palette[index]), counts[index]);
}

// Only the first RoleCount entries of a shape's roles and colours are read. The colours are joined
// without spaces, so the printed default can be passed back to --colors as it is.
int List() {
    for (const Engine::VoxelShape& shape : Engine::VoxelShapes::All()) {
        std::string roles, colors;
        for (int role = 0; role < shape.RoleCount; ++role) {
            roles += (role ? ", " : "") + std::string(shape.Roles[size_t(role)]);
            colors += (role ? "," : "") + HexOf(shape.DefaultColors[size_t(role)]);
        }
        fmt::print("{:9} {}\n          --size {}..{} ({}; default {}), colours: {}\n          default --colors \"{}\"\n", shape.Name,
                   shape.Description, shape.MinSize, shape.MaxSize, shape.SizeMeaning, shape.DefaultSize, roles, colors);
    }
    return 0;
}

// Returns 1 when the file can't be read. The palette belongs to the file, so all its models are
// printed with the same one.
int Info(const std::string& path) {
    const Engine::VoxReadResult read = Engine::VoxReader::ReadFile(path);
    if (!read) {
        fmt::print(stderr, "voxgen: {}\n", read.Problem());
        return 1;
    }
    const Engine::VoxFile& file = *read;
    fmt::print("{}: {} model(s)\n", path, file.Models.size());
    for (size_t m = 0; m < file.Models.size(); ++m) {
        const Engine::VoxModel& model = file.Models[m];
        fmt::print("model {}: {} x {} x {} (x, y, z up), {} voxels\n", m, model.Size.x, model.Size.y, model.Size.z, model.Voxels.size());
        PrintCounts(model, file.Palette);
    }
    return 0;
}

// Returns 2 when the colours or the shape request are refused and 1 when the file can't be
// written. Colours from the command line take precedence over the shape's defaults.
int Generate(const std::string& shapeName, std::optional<int> size, const std::string& colorText, const std::string& out) {
    // Null for an unknown name. The lines up to the check of `made` allow for that; those after it
    // dereference `shape` and so rely on VoxelShapes::Generate refusing such a name.
    const Engine::VoxelShape* shape = Engine::VoxelShapes::Find(shapeName);
    std::vector<Color32> colors;
    if (!colorText.empty()) {
        auto parsed = ParseColorList(colorText);
        if (!parsed) return 2;
        colors = std::move(*parsed);
    } else if (shape) {
        colors.assign(shape->DefaultColors.begin(), shape->DefaultColors.begin() + shape->RoleCount);
    }
    // An explicit size wins, then the shape's default; 0 is only reached for an unknown shape.
    const int chosenSize = size ? *size : shape ? shape->DefaultSize : 0;
    const Engine::VoxelShapeResult made = Engine::VoxelShapes::Generate(shapeName, chosenSize, colors);
    if (!made) {
        fmt::print(stderr, "voxgen: {}\n", made.Error);
        return 2;
    }
    const std::filesystem::path folder = std::filesystem::path(out).parent_path();
    std::error_code ignored;
    // A bare file name has no parent folder, and there is nothing to create then.
    if (!folder.empty()) std::filesystem::create_directories(folder, ignored);
    if (std::string error = Engine::VoxWriter::WriteFile(*made.File, out); !error.empty()) {
        fmt::print(stderr, "voxgen: {}\n", error);
        return 1;
    }
    const Engine::VoxModel& model = made.File->Models[0];
    fmt::print("{}: {} of size {}, {} x {} x {} (x, y, z up), {} voxels\n", out, shape->Name, chosenSize, model.Size.x, model.Size.y,
               model.Size.z, model.Voxels.size());
    const auto counts = model.CountPerColor();
    // Colour i is counted under palette index i + 1, because index 0 is the empty voxel.
    for (size_t i = 0; i < colors.size(); ++i) {
        // Roles past the last colour share it.
        std::string roles;
        // With four roles and two colours, role 0 belongs to colour 0 and roles 1 to 3 to colour
        // 1. The subtraction can't wrap, as this loop runs only when there is a colour.
        for (int role = 0; role < shape->RoleCount; ++role)
            if (std::min<size_t>(size_t(role), colors.size() - 1) == i)
                roles += (roles.empty() ? "" : ", ") + std::string(shape->Roles[size_t(role)]);
        fmt::print("  colour {} {} ({}): {} voxels\n", i + 1, HexOf(colors[i]), roles, counts[i + 1]);
    }
    return 0;
}

} // namespace

// Declares the options, parses, then runs one action. The exit code is 0 on success, 1 when
// reading, writing or making a level fails, and 2 for a request that can't be used.
int main(int argc, char** argv) {
    Cli::CommandLine cli{"Writes the project's own .vox models from procedural shapes, and reports on .vox files."};
    bool list = false;
    std::string info, shape, colors, out;
    std::optional<int> size;
    cli.Flag("--list", list, "List the shapes with their sizes and colour roles");
    cli.Value("--info", info, "Print the models of a .vox file and their voxel count per colour");
    // The returned switch is kept so that other options can be tied to it.
    Cli::Switch shapeOption = cli.Value("--shape", shape, "Shape to generate (see --list)");
    cli.Value("--size", size, "Size in voxels (see --list for what it measures)").Needs(shapeOption);
    cli.Value("--colors", colors, "2 to 4 colours, \"#RRGGBB,#RRGGBB,...\", one per colour role").Needs(shapeOption);
    Cli::Switch outOption = cli.Value("--out", out, "The .vox file to write").Needs(shapeOption);
    // Closes the circle: --out needs --shape, and --shape needs --out. It has to wait until
    // outOption exists.
    shapeOption.Needs(outOption);

    // Parsing fills this directly, so a default in Options is also the command's default.
    Voxgen::LevelMaker::Options level;
    Cli::CommandLine& levelCommand = cli.Command("level", "Make a level from .vox files: its models, its template and its entry in the level list");
    levelCommand.Value("--model", level.Models, "A .vox file; repeat for up to four models side by side").Required();
    levelCommand.Value("--name", level.Name, "The level's name (letters, digits, '_', '-'); start it with ./run --level NAME").Required();
    levelCommand.Value("--assets", level.AssetsDir, "The assets folder to write into").ShowDefault();
    levelCommand.Value("--model-index", level.ModelIndex,
                       "Use this model of each file (from 0) instead of the whole scene as the editor places it");
    levelCommand.Value("--budget", level.Budget, "Most voxels of the level; larger models are resampled to fit").ShowDefault();
    levelCommand.Value("--colors", level.Colors, "Up to four cube colours to use (red, yellow, blue, green, purple, orange); "
                                                     "default: the nearest ones")
        .Split(',');
    levelCommand.Value("--scheme", level.Scheme, "The level's colour scheme").ShowDefault();
    // A value here means the run is over, and it is the exit code to end with.
    if (auto exitCode = cli.Parse(argc, argv)) return *exitCode;

    // The subcommand goes first, and the actions below are not reached once it was given.
    if (levelCommand.Given()) {
        std::string report;
        if (std::string error = Voxgen::LevelMaker::Make(level, report); !error.empty()) {
            fmt::print(stderr, "voxgen: {}\n", error);
            return 1;
        }
        fmt::print("{}", report);
        return 0;
    }
    // When several of these are given, only the first in this order runs: list, info, shape.
    if (list) return List();
    if (!info.empty()) return Info(info);
    if (!shape.empty()) return Generate(shape, size, colors, out);
    // Nothing was asked for, so the help goes to the error stream and the run counts as a wrong
    // call.
    fmt::print(stderr, "{}", cli.Help());
    return 2;
}
