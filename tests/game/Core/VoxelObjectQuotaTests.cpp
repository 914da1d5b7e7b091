/*
 * Checks how a target turns colour percentages into whole cube counts and what a refused cube
 * costs. The quota cases need no managers, because counts, repaired percentages and log lines are
 * all there once Build returns. The delivery cases register managers with a starting sum of money,
 * build, step a frame, and offer cubes through GetClosest, where null means refused. They then
 * compare the money and the counts still open.
 */
#include "VoxelObjectFixture.h"

#include "engine/rendering/Material.h"
#include "game/AppManagers/MData.h"

#include <numeric>

namespace VoxelObjectTesting {
namespace {

using Engine::LogLevel;

// Materials are named "A", "B", "C"... in entry order.
struct QuotaCase {
    // Also becomes the suffix of the generated test name, so it must be unique in its suite and
    // hold only letters, digits and underscores.
    const char* Name;
    int Voxels;
    std::vector<int> Percents;
    // The percentages after repair; equal to Percents when these already add up to 100.
    std::vector<int> FixedPercents;
    std::vector<int> Counts;
    // The info lines without their tag, compared as a whole, so wording, number and order all
    // matter.
    std::vector<std::string> Lines;
};
// Found by GoogleTest through argument-dependent lookup, so it has to stay in the namespace of
// QuotaCase. Failures then show the case name instead of raw bytes.
void PrintTo(const QuotaCase& value, std::ostream* out) { *out << value.Name; }

class VoxelObjectQuotas : public VoxelObjectFixture, public ::testing::WithParamInterface<QuotaCase> {};

TEST_P(VoxelObjectQuotas, CountsAreSetRepairedAndLoggedOnCreation) {
    const QuotaCase& quota = GetParam();
    std::vector<ColorQuota> colors;
    for (size_t i = 0; i < quota.Percents.size(); ++i) colors.push_back({Mat(std::string(1, static_cast<char>('A' + i))), quota.Percents[i]});
    Target target = Build(Row(quota.Voxels), colors);

    std::vector<int> counts, percents;
    for (const CubeColorInfoForObject& info : target.Object->CubeColorInfos()) {
        counts.push_back(info.Count.Value());
        percents.push_back(info.percent);
    }
    EXPECT_EQ(counts, quota.Counts);
    EXPECT_EQ(percents, quota.FixedPercents);
    // Nothing has been delivered yet, so the quotas together must cover each open voxel exactly
    // once.
    EXPECT_EQ(std::accumulate(counts.begin(), counts.end(), 0), target.Object->NotFilledCount.Value());
    EXPECT_EQ(InfoLines(), quota.Lines);
    // Goes over all levels, unlike InfoLines, so a repair logged as a warning or error would fail
    // here.
    for (const auto& entry : Log().Entries())
        if (entry.Text.find("[ObjectFromVoxels]") != std::string::npos) {
            EXPECT_EQ(entry.Level, LogLevel::Info) << "repairs are information, not errors: " << entry.Text;
            EXPECT_EQ(entry.ContextId, target.Root->GetInstanceID());
        }
}

// Counts are cut down to whole numbers and the difference goes to the first largest entry. With 10
// voxels, 33 + 33 + 33 is 99, so A is raised to 34; 3.4, 3.3 and 3.3 become 3 each, and A takes
// the missing one: 4, 3, 3. With 30 + 40 + 40 = 110, B is the first largest and drops by 10; 3, 3
// and 4 already make 10, so no count repair is logged. With 7 voxels, 1.4, 2.1 and 3.5 become 1, 2
// and 3, and C takes the last one.
INSTANTIATE_TEST_SUITE_P(
    VoxelObject, VoxelObjectQuotas,
    ::testing::Values(
        // 53 / 100 × 100 is 52.999996 in single precision.
        QuotaCase{"SingleprecisionShortfall", 100, {53, 47}, {53, 47}, {53, 47},
                  {"Set count: 52. ColorId: A", "Set count: 47. ColorId: B", "Common count != 100. Fix...",
                   "Fix color count. Diff: 1. ColorId: A"}},
        QuotaCase{"PercentagesShortOf100", 10, {33, 33, 33}, {34, 33, 33}, {4, 3, 3},
                  {"Common percentage != 100. Fix...", "Fix color percentage. Diff: 1. ColorId: A", "Set count: 3. ColorId: A",
                   "Set count: 3. ColorId: B", "Set count: 3. ColorId: C", "Common count != 10. Fix...",
                   "Fix color count. Diff: 1. ColorId: A"}},
        QuotaCase{"HalvesOfAnOddCount", 3, {50, 50}, {50, 50}, {2, 1},
                  {"Set count: 1. ColorId: A", "Set count: 1. ColorId: B", "Common count != 3. Fix...",
                   "Fix color count. Diff: 1. ColorId: A"}},
        QuotaCase{"PercentagesAbove100LowerTheFirstLargest", 10, {30, 40, 40}, {30, 30, 40}, {3, 3, 4},
                  {"Common percentage != 100. Fix...", "Fix color percentage. Diff: 10. ColorId: B", "Set count: 3. ColorId: A",
                   "Set count: 3. ColorId: B", "Set count: 4. ColorId: C"}},
        QuotaCase{"TheLargestCountTakesTheRest", 7, {20, 30, 50}, {20, 30, 50}, {1, 2, 4},
                  {"Set count: 1. ColorId: A", "Set count: 2. ColorId: B", "Set count: 3. ColorId: C", "Common count != 7. Fix...",
                   "Fix color count. Diff: 1. ColorId: C"}}),
    [](const auto& info) { return std::string(info.param.Name); });

using VoxelObjectDeliveries = VoxelObjectFixture;

// With no quota at all the refusal still costs a unit, 3 to 2, and both voxels stay open. The
// missing colours are reported once as an error, not as an info line.
TEST_F(VoxelObjectDeliveries, WithoutColorsEveryCubeIsRejected) {
    RegisterManagers(true, 3);
    Target target = Build(Row(2), {});
    EXPECT_EQ(Log().Count(LogLevel::Error, "<b>[ObjectFromVoxels]:</b> Colors not found! " + target.Root->Name()), 1);
    EXPECT_TRUE(InfoLines().empty());
    StepFrames(1);
    EXPECT_EQ(target.Object->GetClosest(Vector3(0), Mat("Red")), nullptr);
    EXPECT_EQ(target.Object->NotFilledCount.Value(), 2);
    EXPECT_EQ(data->Money.Value(), 2);
}

// The ways a cube can be refused: a colour in no quota, a quota already used up, a different
// material with the same name and colour, and a null material.
enum class Cube { Foreign, Exhausted, LookAlike, NoMaterial };

struct PenaltyCase {
    const char* Name;
    bool Penalty;
    int Money;
    Cube Kind;
    int MoneyAfter;
};
void PrintTo(const PenaltyCase& value, std::ostream* out) { *out << value.Name; }

class VoxelObjectPenalty : public VoxelObjectFixture, public ::testing::WithParamInterface<PenaltyCase> {};

TEST_P(VoxelObjectPenalty, ARejectedCubeCostsOneUnitOnlyWithThePenaltyAndMoneyLeft) {
    const PenaltyCase& penalty = GetParam();
    RegisterManagers(penalty.Penalty, penalty.Money);
    auto red = Mat("Red", Engine::Color::Red()), blue = Mat("Blue", Engine::Color::Blue());
    // Of 4 voxels, 25 percent is one red and 75 percent is three blue, so a single accepted red
    // cube uses up the red quota.
    Target target = Build(Row(4), {{red, 25}, {blue, 75}});
    StepFrames(1);

    std::shared_ptr<Engine::Material> cube;
    switch (penalty.Kind) {
    case Cube::Foreign: cube = Mat("Green", Engine::Color::Green()); break;
    // A second Mat call gives a new instance with equal name and colour. Its refusal shows that
    // cubes are matched by material instance, not by look.
    case Cube::LookAlike: cube = Mat("Red", Engine::Color::Red()); break;
    case Cube::NoMaterial: break;
    case Cube::Exhausted:
        // Must succeed, since the refusal below would otherwise not be due to a used-up quota.
        ASSERT_NE(target.Object->GetClosest(Vector3(0), red), nullptr);
        EXPECT_EQ(data->Money.Value(), penalty.Money) << "an accepted cube leaves the money to the cube";
        cube = red;
        break;
    }
    // Read after the switch because the used-up case has already filled one voxel: 3 are open
    // there and 4 in the other cases.
    const int notFilled = target.Object->NotFilledCount.Value();
    EXPECT_EQ(target.Object->GetClosest(Vector3(0), cube), nullptr);
    EXPECT_EQ(data->Money.Value(), penalty.MoneyAfter);
    EXPECT_EQ(target.Object->NotFilledCount.Value(), notFilled);
    // Blue still has its 3, so a refused cube is not charged to another colour.
    EXPECT_EQ(target.Object->CubeColorInfos()[1].Count.Value(), 3);
}

// With the penalty on, 5 drops to 4 for each kind of refusal. It stays 5 with the penalty off, and
// 0 stays 0, so money does not go negative.
INSTANTIATE_TEST_SUITE_P(VoxelObject, VoxelObjectPenalty,
                         ::testing::Values(PenaltyCase{"ForeignColor", true, 5, Cube::Foreign, 4},
                                           PenaltyCase{"QuotaUsedUp", true, 5, Cube::Exhausted, 4},
                                           PenaltyCase{"EqualColorOtherMaterial", true, 5, Cube::LookAlike, 4},
                                           PenaltyCase{"CubeWithoutMaterial", true, 5, Cube::NoMaterial, 4},
                                           PenaltyCase{"PenaltyOff", false, 5, Cube::Exhausted, 5},
                                           PenaltyCase{"NoMoneyLeft", true, 0, Cube::Exhausted, 0}),
                         [](const auto& info) { return std::string(info.param.Name); });

// A null cube meets a null quota material here. The two pointers are equal, yet the cube is
// refused: the count stays at 2 and the one unit of money is taken.
TEST_F(VoxelObjectDeliveries, AnEntryWithoutMaterialAcceptsNoCube) {
    RegisterManagers(true, 1);
    Target target = Build(Row(2), {{nullptr, 100}});
    StepFrames(1);
    EXPECT_EQ(target.Object->GetClosest(Vector3(0), nullptr), nullptr);
    EXPECT_EQ(target.Object->CubeColorInfos()[0].Count.Value(), 2);
    EXPECT_EQ(data->Money.Value(), 0);
}

} // namespace
} // namespace VoxelObjectTesting
