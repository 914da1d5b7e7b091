/*
 * Breaks .vox data on purpose and checks how the reader refuses it. The table-driven test takes
 * the bytes of SmallFile, proves that they load, lets one Damage entry edit them in place and then
 * looks for the file name, the reason and the byte offset in the error. Separate tests cover the
 * model count in PACK and paths that can't be read as a file. The last test cuts and overwrites
 * real samples at random, where either outcome is accepted as long as a loaded model obeys the
 * voxel rules and a refusal says where it happened.
 */
#include "VoxTestSupport.h"

#include "engine/voxel/VoxReader.h"
#include "engine/voxel/VoxWriter.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <random>

namespace VoxTests {
namespace {

using Bytes = std::vector<uint8_t>;
using Engine::VoxReader;

// One model of 2 x 2 x 2 with three voxels. Layout: header 0..7, MAIN 8..19, SIZE 20..43,
// XYZI 44..71 (count at 56, voxels at 60, 64, 68), RGBA 72..1107.
Bytes SmallFile(int models = 1) {
    // The damage table pokes fixed offsets, so the order and number of voxels here matter: byte 64
    // is the x of (1, 0, 0) and byte 71 the colour of (1, 1, 1). With two models a 16-byte PACK
    // chunk comes before the first SIZE, so the offsets above hold for one model only.
    Engine::VoxFile file;
    for (int m = 0; m < models; ++m) file.Models.push_back({{2, 2, 2}, {{0, 0, 0, 1}, {1, 0, 0, 2}, {1, 1, 1, 3}}});
    return Engine::VoxWriter::Write(file);
}

// Make edits the bytes in place. Offset is the position the error must report, which isn't always
// the byte that Make changes: a zero colour is written at 71, but the voxel it belongs to starts
// at 68.
struct Damage {
    const char* Name;
    std::function<void(Bytes&)> Make;
    const char* Reason; // a fragment of the error that says what was wrong
    size_t Offset;
};

// GoogleTest finds this by argument type and prints the short name for a parameter, instead of a
// dump of the struct's raw bytes.
void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.Name; }

// Copies exactly four characters and no terminator, so the file keeps its length and the chunks
// after it stay where they were. The caller must leave four bytes from `at` on.
void SetId(Bytes& bytes, size_t at, const char* id) { std::memcpy(bytes.data() + at, id, 4); }

// The numbers in the reasons follow from the layout of the 1108-byte file. Cut to 66 bytes, 46
// remain after MAIN's header, which ends at 20; XYZI's content starts at 56, so 1052 remain there;
// its 16 content bytes less the 4-byte count leave room for 3 voxels. A chunk's content size lies
// 4 bytes after its start and its children size 8 bytes after, which is why XYZI at 44 is damaged
// at 48 and 52.
const Damage Damages[] = {
    {"ShorterThanTheHeader", [](Bytes& b) { b.resize(6); }, "too short for the 8-byte header", 0},
    {"BadMagic", [](Bytes& b) { SetId(b, 0, "VOX!"); }, "starts with 'VOX!' instead of 'VOX '", 0},
    {"UnprintableMagic", [](Bytes& b) { b[1] = 0x01; }, "starts with 'V\\x01X ' instead of 'VOX '", 0},
    {"UnknownVersion", [](Bytes& b) { StoreU32(b, 4, 151); }, "unsupported format version 151", 4},
    {"CutInsideMainHeader", [](Bytes& b) { b.resize(14); }, "a chunk header needs 12 bytes but only 6 remain in the file", 8},
    {"CutInsideVoxels", [](Bytes& b) { b.resize(66); },
     "chunk 'MAIN' declares 0 content and 1088 children bytes but only 46 remain in the file", 8},
    {"FirstChunkNotMain", [](Bytes& b) { SetId(b, 8, "MAIX"); }, "the first chunk is 'MAIX' instead of 'MAIN'", 8},
    {"ChunkSizeTooBig", [](Bytes& b) { StoreU32(b, 48, 5000); },
     "chunk 'XYZI' declares 5000 content and 0 children bytes but only 1052 remain in chunk 'MAIN'", 44},
    {"NegativeChunkSize", [](Bytes& b) { StoreU32(b, 52, uint32_t(-4)); },
     "chunk 'XYZI' declares a negative size (content 16, children -4)", 44},
    {"VoxelCountPastItsChunk", [](Bytes& b) { StoreU32(b, 56, 1000); },
     "chunk 'XYZI' announces 1000 voxels but its content holds at most 3", 56},
    {"NegativeVoxelCount", [](Bytes& b) { StoreU32(b, 56, uint32_t(-1)); }, "announces -1 voxels", 56},
    {"VoxelOutsideSize", [](Bytes& b) { b[64] = 2; }, "voxel (2, 0, 0) lies outside the model size 2 x 2 x 2", 64},
    {"VoxelWithColourZero", [](Bytes& b) { b[71] = 0; }, "voxel (1, 1, 1) has colour index 0", 68},
    {"TwoVoxelsInOneCell", [](Bytes& b) { b[64] = 0; }, "voxel (0, 0, 0) fills a cell that an earlier voxel fills", 64},
    {"ZeroSize", [](Bytes& b) { StoreU32(b, 40, 0); }, "model size 2 x 2 x 0 is outside 1..256", 20},
    {"NegativeSize", [](Bytes& b) { StoreU32(b, 32, uint32_t(-1)); }, "model size -1 x 2 x 2 is outside 1..256", 20},
    {"VoxelsWithoutSize", [](Bytes& b) { SetId(b, 20, "SIZF"); }, "chunk 'XYZI' has no 'SIZE' chunk before it", 44},
    {"SizeWithoutVoxels", [](Bytes& b) { SetId(b, 44, "XYZJ"); }, "chunk 'SIZE' has no 'XYZI' chunk after it", 20},
    {"NoModel", [](Bytes& b) { SetId(b, 20, "SIZF"), SetId(b, 44, "XYZJ"); }, "the file holds no model", 8},
    {"ShortPalette", [](Bytes& b) { StoreU32(b, 76, 100); }, "chunk 'RGBA' has 100 content bytes, fewer than the 1024 it needs", 72},
};

class VoxReaderDamage : public ::testing::TestWithParam<Damage> {};

TEST_P(VoxReaderDamage, IsRefusedWithTheFileWhatAndWhere) {
    Bytes bytes = SmallFile();
    // Without this check a fault in the writer or in SmallFile could make the damaged file fail
    // for a reason that has nothing to do with the damage.
    ASSERT_TRUE(VoxReader::Parse(bytes, "intact.vox")) << "the undamaged file must load";
    GetParam().Make(bytes);

    const Engine::VoxReadResult read = VoxReader::Parse(bytes, "models/damaged.vox");
    ASSERT_FALSE(read);
    EXPECT_NE(read.Problem().find("'models/damaged.vox'"), std::string::npos) << read.Problem();
    EXPECT_NE(read.Problem().find(GetParam().Reason), std::string::npos) << read.Problem();
    // The closing full stop is part of the search, so that an expected offset of 4 can't match a
    // message that says 44.
    EXPECT_NE(read.Problem().find("at byte " + std::to_string(GetParam().Offset) + "."), std::string::npos) << read.Problem();
    EXPECT_EQ(read.Problem().find('\n'), std::string::npos);
}

// The entry's name becomes the end of the test's name, so it must be unique and hold only letters
// and digits.
INSTANTIATE_TEST_SUITE_P(VoxDamages, VoxReaderDamage, ::testing::ValuesIn(Damages),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(VoxReaderDamageMore, PackCountMustMatchTheModels) {
    // Two models: PACK 20..35, then SIZE and XYZI pairs.
    Bytes bytes = SmallFile(2);
    const Engine::VoxReadResult intact = VoxReader::Parse(bytes, "pack.vox");
    ASSERT_TRUE(intact) << intact.Problem();
    ASSERT_EQ(intact->Models.size(), 2u);
    // PACK's header takes 20..31, so its count is at 32. Only the count changes, and the error
    // must point at the start of the chunk, byte 20.
    StoreU32(bytes, 32, 3);
    const Engine::VoxReadResult read = VoxReader::Parse(bytes, "pack.vox");
    ASSERT_FALSE(read);
    EXPECT_NE(read.Problem().find("chunk 'PACK' announces 3 models but the file holds 2 at byte 20."), std::string::npos) << read.Problem();
}

TEST(VoxReaderDamageMore, MissingFileNamesThePathAndTheReason) {
    const Engine::VoxReadResult read = VoxReader::ReadFile("no-such-folder/none.vox");
    ASSERT_FALSE(read);
    // Compares the whole sentence, so the system's own text for a missing file is part of what is
    // expected.
    EXPECT_EQ(read.Problem(), "Voxel model 'no-such-folder/none.vox' couldn't be opened: No such file or directory.");
}

TEST(VoxReaderDamageMore, AFifoOrAFolderInPlaceOfTheFileIsRefusedWithoutBlocking) {
    // The process id keeps test processes that run at the same time out of each other's folder.
    const std::string folder = (std::filesystem::temp_directory_path() / ("tessaroid-vox-fifo-" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(folder);
    const std::string fifo = folder + "/model.vox";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Nothing ever opens the FIFO for writing, so a plain blocking open for reading would wait
    // here forever and hang the test.
    const Engine::VoxReadResult fromFifo = VoxReader::ReadFile(fifo);
    const Engine::VoxReadResult fromFolder = VoxReader::ReadFile(folder);
    // Both results are already held, so the folder goes before the assertions, which would leave
    // the test early on a failure.
    std::filesystem::remove_all(folder);
    ASSERT_FALSE(fromFifo);
    EXPECT_NE(fromFifo.Problem().find("expected a regular file, but it is a FIFO"), std::string::npos) << fromFifo.Problem();
    ASSERT_FALSE(fromFolder);
    EXPECT_NE(fromFolder.Problem().find("it is a folder"), std::string::npos) << fromFolder.Problem();
}

// Every real sample, cut short anywhere or with bytes changed, loads or is refused with an error
// naming it; never a crash or a read outside the data (the sanitizer build checks the latter).
TEST(VoxReaderFuzz, TruncatedAndFlippedSamplesLoadOrFailCleanly) {
    VOX_REQUIRE_SAMPLES(folder);
    // The fixed seed gives the same number sequence on each run. Which sample receives which
    // numbers still depends on the order in which the directory is listed.
    std::mt19937 random(20240611u);
    int refused = 0, loaded = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".vox") continue;
        const std::string name = entry.path().filename().string();
        const Bytes original = ReadBytes(entry.path().string());
        ASSERT_TRUE(VoxReader::Parse(original, name)) << name;

        // A failed ASSERT inside the lambda only returns from the lambda, so the remaining rounds
        // still run.
        auto check = [&](const Bytes& bytes, const std::string& what) {
            const Engine::VoxReadResult read = VoxReader::Parse(bytes, name);
            if (read) {
                ++loaded;
                EXPECT_TRUE(read.Problem().empty());
                for (const Engine::VoxModel& model : read->Models)
                    for (const Engine::Voxel& voxel : model.Voxels)
                        ASSERT_TRUE(voxel.X < model.Size.x && voxel.Y < model.Size.y && voxel.Z < model.Size.z && voxel.ColorIndex != 0)
                            << name << " " << what;
                return;
            }
            ++refused;
            EXPECT_FALSE(read.Ok());
            EXPECT_NE(read.Problem().find("'" + name + "'"), std::string::npos) << what << ": " << read.Problem();
            EXPECT_NE(read.Problem().find(" at byte "), std::string::npos) << what << ": " << read.Problem();
            EXPECT_EQ(read.Problem().find('\n'), std::string::npos) << what;
        };

        // Cut at the edges of the header and the first chunks, then anywhere.
        for (size_t cut : {size_t(0), size_t(3), size_t(7), size_t(8), size_t(19), size_t(20), size_t(43), size_t(57), original.size() - 1})
            check(Bytes(original.begin(), original.begin() + std::min(cut, original.size())), "cut at " + std::to_string(cut));
        // The upper bound is size - 1, so at least the last byte is missing from each of these
        // cuts.
        for (int i = 0; i < 30; ++i) {
            const size_t cut = std::uniform_int_distribution<size_t>(0, original.size() - 1)(random);
            check(Bytes(original.begin(), original.begin() + cut), "cut at " + std::to_string(cut));
        }
        // Flips anywhere, and flips aimed at the header and the first chunk headers, where a
        // change moves every later read.
        for (int i = 0; i < 120; ++i) {
            Bytes bytes = original;
            // Odd rounds may hit the whole file, even rounds only its first 64 bytes. As flips is
            // 1 + i % 4, even rounds write 1 or 3 bytes and odd ones 2 or 4; a write may repeat a
            // position or the old value, so a round can leave the data unchanged.
            const size_t span = i % 2 ? bytes.size() : std::min<size_t>(bytes.size(), 64);
            const int flips = 1 + i % 4;
            for (int f = 0; f < flips; ++f)
                bytes[std::uniform_int_distribution<size_t>(0, span - 1)(random)] =
                    uint8_t(std::uniform_int_distribution<int>(0, 255)(random));
            check(bytes, "flip round " + std::to_string(i));
        }
    }
    // Both counts must be above zero, or one half of the checks in the lambda would never have
    // run.
    EXPECT_GT(refused, 0);
    EXPECT_GT(loaded, 0);
}

} // namespace
} // namespace VoxTests
