// Looks at the game's screenshots as a player would, with simple pixel tests on the known layout
// of the screens (authored for 1080 x 1920 and scaled to the picture).
//
//   screenshot_check round OUT_DIR FRAME.png...
//       The frames of one seeded round, in frame order. Classifies each (main menu, round in play,
//       finished build, round-end window), checks that the round shows all four as a player sees
//       them, copies one picture of each into OUT_DIR (menu.png, play.png, build.png, roundend.png)
//       and prints the frame numbers it chose.
//   screenshot_check differ A.png B.png...
//       Checks that the pictures differ visibly from each other, in the sky and as a whole
//       (the colour schemes of different levels).
//   screenshot_check screen KIND PICTURE.png...
//       Each picture reads as the screen KIND (menu, play, build, roundend, or play-or-build for a
//       round in play whose build may have finished): one line per picture with its reading.
//   screenshot_check colours PICTURE.png GROUND CUBE...
//       A round in play: every cube colour reads against the ground and against the other cube
//       colours of the level. GROUND and each CUBE are the materials' base colours ("r,g,b", 0 to 1).
//       The ground's rendered colour is the commonest colour of the play area; the light on it,
//       channel by channel, says where each cube colour's upward faces must lie, and the pixels
//       near that are the cube colour as rendered. Measured on those pixels: a CIEDE2000
//       difference of at least 20 from the ground and at least 15 between any two cube colours.
//   screenshot_check same A.png B.png MEAN P99
//       The same frame drawn on two contexts (desktop OpenGL and OpenGL ES): per pixel, the largest
//       channel difference (0 to 255) and the CIEDE2000 difference. Prints the mean, the 99th
//       percentile and the largest of both; passes when the mean channel difference is at most
//       MEAN and its 99th percentile at most P99.
//   screenshot_check safe-area PLAIN.png NOTCHED.png DEEPER.png TOP BOTTOM
//       The same frame on a tall phone without a safe area, with cut-outs of TOP and BOTTOM
//       pixels, and with deeper ones: in the cut-outs the notched picture shows the scene alone
//       (as the deeper one does there), while the plain one has its interface in them.
// Exits 0 when every check passes, 1 with one line per failed check otherwise.
#include <stb/stb_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

struct Rgb {
    int r = 0, g = 0, b = 0;
};

// Colours of the screens' own make (tools/ui/make_ui.py).
constexpr Rgb kGreen{69, 204, 107}; // play and continue buttons, the progress fill
constexpr Rgb kCard{250, 247, 240}; // the round-end card
constexpr Rgb kInk{26, 33, 61};     // text on the card

class Picture {
public:
    static std::optional<Picture> Load(const std::string& path) {
        int width = 0, height = 0, channels = 0;
        stbi_uc* pixels = stbi_load(path.c_str(), &width, &height, &channels, 3);
        if (!pixels) return std::nullopt;
        Picture picture;
        picture._width = width;
        picture._height = height;
        picture._pixels.assign(pixels, pixels + static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
        stbi_image_free(pixels);
        // The canvas scaler matches width and height half and half.
        picture._scale = std::sqrt((width / 1080.0) * (height / 1920.0));
        return picture;
    }

    int Width() const { return _width; }
    int Height() const { return _height; }
    Rgb At(int x, int y) const {
        const uint8_t* p = &_pixels[(static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)) * 3];
        return {p[0], p[1], p[2]};
    }

    // A rectangle given in reference units: x from the centre line, y down from the top edge.
    struct Area {
        int X0, Y0, X1, Y1;
    };
    Area FromTop(double centreX, double top, double width, double height) const {
        const double middle = _width * 0.5;
        return Clip({static_cast<int>(middle + (centreX - width * 0.5) * _scale), static_cast<int>(top * _scale),
                     static_cast<int>(middle + (centreX + width * 0.5) * _scale), static_cast<int>((top + height) * _scale)});
    }
    // The same with y up from the bottom edge to the rectangle's centre.
    Area FromBottom(double centreX, double centreY, double width, double height) const {
        const double top = _height / _scale - centreY - height * 0.5;
        return FromTop(centreX, top, width, height);
    }

    template <class Test> double Share(const Area& area, Test test) const {
        long hits = 0, all = 0;
        for (int y = area.Y0; y < area.Y1; ++y)
            for (int x = area.X0; x < area.X1; ++x, ++all)
                if (test(At(x, y))) ++hits;
        return all ? static_cast<double>(hits) / static_cast<double>(all) : 0.0;
    }

    Rgb Mean(const Area& area) const {
        long r = 0, g = 0, b = 0, all = 0;
        for (int y = area.Y0; y < area.Y1; ++y)
            for (int x = area.X0; x < area.X1; ++x, ++all) {
                const Rgb c = At(x, y);
                r += c.r, g += c.g, b += c.b;
            }
        if (!all) return {};
        return {static_cast<int>(r / all), static_cast<int>(g / all), static_cast<int>(b / all)};
    }
    Area Whole() const { return {0, 0, _width, _height}; }

private:
    Area Clip(Area area) const {
        area.X0 = std::clamp(area.X0, 0, _width);
        area.X1 = std::clamp(area.X1, 0, _width);
        area.Y0 = std::clamp(area.Y0, 0, _height);
        area.Y1 = std::clamp(area.Y1, 0, _height);
        return area;
    }

    int _width = 0, _height = 0;
    double _scale = 1.0;
    std::vector<uint8_t> _pixels;
};

int Distance(const Rgb& a, const Rgb& b) { return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}); }

auto Near(Rgb wanted, int tolerance) {
    return [wanted, tolerance](const Rgb& c) { return Distance(c, wanted) <= tolerance; };
}

// Hue families of saturated pixels: the cube colours the levels use.
enum Hue { Red, Orange, Yellow, Green, Blue, Purple, kHues };
constexpr const char* kHueNames[kHues] = {"red", "orange", "yellow", "green", "blue", "purple"};

std::optional<Hue> HueOf(const Rgb& c) {
    const int high = std::max({c.r, c.g, c.b}), low = std::min({c.r, c.g, c.b});
    if (high < 90 || high - low < 90) return std::nullopt;
    const double delta = high - low;
    double hue;
    if (high == c.r) hue = std::fmod((c.g - c.b) / delta + 6.0, 6.0);
    else if (high == c.g) hue = (c.b - c.r) / delta + 2.0;
    else hue = (c.r - c.g) / delta + 4.0;
    hue *= 60.0;
    if (hue < 15 || hue >= 340) return Red;
    if (hue < 40) return Orange;
    if (hue < 70) return Yellow;
    if (hue < 165) return Green;
    if (hue < 255) return Blue;
    return Purple;
}

// Distinct colours, counted on a coarse grid of the colour cube: a blank or single-colour
// picture has a handful.
int ColourVariety(const Picture& picture) {
    std::vector<bool> seen(32 * 32 * 32);
    int distinct = 0;
    for (int y = 0; y < picture.Height(); y += 2)
        for (int x = 0; x < picture.Width(); x += 2) {
            const Rgb c = picture.At(x, y);
            const size_t key = static_cast<size_t>((c.r >> 3) * 1024 + (c.g >> 3) * 32 + (c.b >> 3));
            if (!seen[key]) {
                seen[key] = true;
                ++distinct;
            }
        }
    return distinct;
}

double MeanDifference(const Picture& a, const Picture& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) return 255.0;
    double sum = 0.0;
    long all = 0;
    for (int y = 0; y < a.Height(); y += 2)
        for (int x = 0; x < a.Width(); x += 2, ++all) {
            const Rgb p = a.At(x, y), q = b.At(x, y);
            sum += (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b)) / 3.0;
        }
    return all ? sum / static_cast<double>(all) : 0.0;
}

enum class Screen { Other, Menu, Play, Build, RoundEnd };
constexpr const char* kScreenNames[] = {"other", "menu", "play", "build", "roundend"};

struct Reading {
    std::string Path;
    int Frame = 0;
    Screen Kind = Screen::Other;
    double Button = 0.0;   // share of the primary button's area in its green
    double Card = 0.0;     // share of the card's area in its colour
    double Progress = -1;  // filled share of the progress bar; -1 when no bar shows
    double CardInk = 0.0;  // share of the card's level line in the text colour
    double TitleInk = 0.0; // share of the title line in the dark outline colour
    std::array<double, kHues> Hues{};
    int Variety = 0;
};

Reading Read(const std::string& path, const Picture& picture) {
    Reading reading;
    reading.Path = path;
    const std::string stem = std::filesystem::path(path).stem().string();
    const size_t digits = stem.find_first_of("0123456789");
    reading.Frame = digits == std::string::npos ? 0 : std::stoi(stem.substr(digits));

    // The play button of the menu and the continue button of the round-end window share a place.
    reading.Button = picture.Share(picture.FromBottom(0, 420, 560, 140), Near(kGreen, 40));
    // The card stands out from what is around it: a pale backdrop of the same colour is no card. It
    // keeps to the lower half, so the finished build shows above it.
    const double card = picture.Share(picture.FromTop(0, 840, 840, 500), Near(kCard, 24));
    const double besideCard = picture.Share(picture.FromTop(-515, 840, 40, 500), Near(kCard, 24));
    reading.Card = besideCard < 0.2 ? card : 0.0;
    reading.CardInk = picture.Share(picture.FromTop(0, 890, 600, 80), Near(kInk, 60));
    reading.TitleInk = picture.Share(picture.FromTop(0, 340, 900, 180), Near(kInk, 70));

    // The bar shows its white "BUILD" label on a dark backdrop or the green fill.
    const Picture::Area labelArea = picture.FromTop(0, 270, 150, 30);
    const double white = picture.Share(labelArea, [](const Rgb& c) { return std::min({c.r, c.g, c.b}) >= 235; });
    const double behind = picture.Share(labelArea, [](const Rgb& c) { return std::max({c.r, c.g, c.b}) < 150 || Distance(c, kGreen) < 50; });
    // The fill grows from the bar's left end: how far its green reaches along the bar's middle line
    // (the label covers the middle of the line, not its ends).
    const Picture::Area bar = picture.FromTop(0, 285, 800, 1);
    int reach = bar.X0;
    for (int x = bar.X0; x < bar.X1; ++x)
        if (Distance(picture.At(x, bar.Y0), kGreen) <= 45) reach = x + 1;
    const double filled = bar.X1 > bar.X0 ? static_cast<double>(reach - bar.X0) / (bar.X1 - bar.X0) : 0.0;
    reading.Progress = white > 0.1 && behind > 0.2 ? filled : -1.0;

    // Cubes in the middle of the screen, clear of the panels at the top and the upgrade button.
    const Picture::Area field = picture.FromTop(-120, 380, 840, 1000);
    long counts[kHues] = {};
    long all = 0;
    for (int y = field.Y0; y < field.Y1; ++y)
        for (int x = field.X0; x < field.X1; ++x, ++all)
            if (auto hue = HueOf(picture.At(x, y))) ++counts[*hue];
    for (int i = 0; i < kHues; ++i) reading.Hues[i] = all ? static_cast<double>(counts[i]) / static_cast<double>(all) : 0.0;
    reading.Variety = ColourVariety(picture);

    if (reading.Button > 0.6 && reading.Card > 0.5) reading.Kind = Screen::RoundEnd;
    else if (reading.Button > 0.6 && reading.Progress < 0) reading.Kind = Screen::Menu;
    else if (reading.Progress >= 0.99) reading.Kind = Screen::Build;
    else if (reading.Progress >= 0) reading.Kind = Screen::Play;
    return reading;
}

std::string HuesText(const Reading& reading) {
    std::string text;
    for (int i = 0; i < kHues; ++i)
        if (reading.Hues[i] > 0.004) text += std::string(text.empty() ? "" : ",") + kHueNames[i];
    return text.empty() ? "-" : text;
}

class Checks {
public:
    void Expect(bool passed, const std::string& what) {
        std::printf("%s: %s\n", passed ? "ok" : "FAILED", what.c_str());
        _failed += passed ? 0 : 1;
    }
    int Failed() const { return _failed; }

private:
    int _failed = 0;
};

int CheckRound(const std::string& outDir, const std::vector<std::string>& paths) {
    std::vector<Reading> readings;
    std::vector<Picture> pictures;
    for (const std::string& path : paths) {
        std::optional<Picture> picture = Picture::Load(path);
        if (!picture) {
            std::printf("FAILED: %s does not read as a PNG\n", path.c_str());
            return 1;
        }
        readings.push_back(Read(path, *picture));
        pictures.push_back(std::move(*picture));
    }
    for (const Reading& r : readings)
        std::printf("frame %5d %-8s button=%.2f card=%.2f progress=%5.2f hues=%s variety=%d\n", r.Frame,
                    kScreenNames[static_cast<int>(r.Kind)], r.Button, r.Card, r.Progress, HuesText(r).c_str(), r.Variety);

    // The best frame of a kind within [from, to).
    auto pick = [&](Screen kind, size_t from, size_t to, auto better) -> std::optional<size_t> {
        std::optional<size_t> best;
        for (size_t i = from; i < std::min(to, readings.size()); ++i)
            if (readings[i].Kind == kind && (!best || better(readings[i], readings[*best]))) best = i;
        return best;
    };
    auto next = [&](Screen kind, size_t from) {
        size_t i = from;
        while (i < readings.size() && readings[i].Kind != kind) ++i;
        return i;
    };
    Checks checks;
    // The first round only: the menu before it, its play, its finished build, its round-end window.
    const size_t firstPlay = next(Screen::Play, 0);
    // The menu as it stands once faded in: the fullest button.
    const auto menu = pick(Screen::Menu, 0, firstPlay, [](const Reading& a, const Reading& b) { return a.Button > b.Button; });
    checks.Expect(menu.has_value(), "the main menu shows its green play button");
    checks.Expect(firstPlay < readings.size(), "a round is in play after the menu, with its progress bar");
    if (!menu || firstPlay == readings.size()) return 1;
    const size_t afterMenu = *menu + 1;
    const size_t firstBuild = next(Screen::Build, firstPlay);
    // In play: the frame with the most cube colours on screen, halfway through the build.
    const auto play = pick(Screen::Play, firstPlay, firstBuild, [](const Reading& a, const Reading& b) {
        auto colours = [](const Reading& r) { return std::count_if(r.Hues.begin(), r.Hues.end(), [](double s) { return s > 0.004; }); };
        const bool aHalf = a.Progress > 0.2 && a.Progress < 0.9, bHalf = b.Progress > 0.2 && b.Progress < 0.9;
        if (aHalf != bHalf) return aHalf;
        return colours(a) > colours(b);
    });
    if (!play) return 1;
    std::optional<size_t> build;
    size_t nextMenu = readings.size();
    if (firstBuild < readings.size()) {
        size_t last = firstBuild;
        while (last + 1 < readings.size() && readings[last + 1].Kind == Screen::Build) ++last;
        // Midway through the camera's circle round the finished build.
        build = (firstBuild + last) / 2;
        nextMenu = next(Screen::Menu, last);
        // The round-end window may show for only a few frames before the player continues: where
        // to look closer when none of these frames caught it.
        if (last + 1 < readings.size())
            std::printf("after-build: %d %d\n", readings[last].Frame,
                        readings[std::min(nextMenu, readings.size() - 1)].Frame);
    }
    checks.Expect(build.has_value(), "after play the finished build shows with a full progress bar");
    const auto roundEnd = pick(Screen::RoundEnd, firstBuild, nextMenu,
                               [](const Reading& a, const Reading& b) { return a.Card + a.Button > b.Card + b.Button; });
    checks.Expect(roundEnd.has_value(), "the round-end window follows with its card and its green continue button");

    // The progress bar only grows through the round.
    double previous = -1.0, first = -1.0, last = -1.0;
    bool grows = true;
    for (size_t i = afterMenu; i < readings.size() && (!build || i <= *build); ++i) {
        if (readings[i].Kind != Screen::Play && readings[i].Kind != Screen::Build) continue;
        if (first < 0) first = readings[i].Progress;
        grows = grows && readings[i].Progress + 0.02 >= previous;
        previous = last = readings[i].Progress;
    }
    checks.Expect(grows && last > first + 0.5, "the progress bar grows through the round (from " + std::to_string(first) + " to " +
                                                   std::to_string(last) + ")");

    const Reading& played = readings[*play];
    const auto colours = std::count_if(played.Hues.begin(), played.Hues.end(), [](double s) { return s > 0.004; });
    checks.Expect(colours >= 2, "cubes of the level's colours lie on the play area (" + HuesText(played) + ")");
    checks.Expect(readings[*menu].TitleInk > 0.01, "the menu's title is drawn with its dark outline");
    if (roundEnd) checks.Expect(readings[*roundEnd].CardInk > 0.03, "the round-end card shows its level line in dark text");

    std::vector<std::pair<const char*, size_t>> chosen = {{"menu", *menu}, {"play", *play}};
    if (build) chosen.emplace_back("build", *build);
    if (roundEnd) chosen.emplace_back("roundend", *roundEnd);
    for (const auto& [name, index] : chosen) {
        checks.Expect(readings[index].Variety > 150, std::string("the ") + name + " picture is not blank (" +
                                                         std::to_string(readings[index].Variety) + " colours)");
        for (const auto& [otherName, other] : chosen)
            if (index < other)
                checks.Expect(MeanDifference(pictures[index], pictures[other]) > 8.0,
                              std::string("the ") + name + " and " + otherName + " screens differ");
    }
    std::error_code ignored;
    std::filesystem::create_directories(outDir, ignored);
    for (const auto& [name, index] : chosen) {
        const std::filesystem::path target = std::filesystem::path(outDir) / (std::string(name) + ".png");
        std::filesystem::copy_file(readings[index].Path, target, std::filesystem::copy_options::overwrite_existing, ignored);
        std::printf("%s: frame %d -> %s\n", name, readings[index].Frame, target.string().c_str());
    }
    return checks.Failed() ? 1 : 0;
}

int CheckDiffer(const std::vector<std::string>& paths) {
    std::vector<Picture> pictures;
    for (const std::string& path : paths) {
        std::optional<Picture> picture = Picture::Load(path);
        if (!picture) {
            std::printf("FAILED: %s does not read as a PNG\n", path.c_str());
            return 1;
        }
        pictures.push_back(std::move(*picture));
    }
    Checks checks;
    for (size_t i = 0; i < pictures.size(); ++i)
        for (size_t j = i + 1; j < pictures.size(); ++j) {
            // The sky at the left edge, clear of the panels.
            const Rgb a = pictures[i].Mean(pictures[i].FromTop(-500, 0, 60, 120));
            const Rgb b = pictures[j].Mean(pictures[j].FromTop(-500, 0, 60, 120));
            const std::string pair = std::filesystem::path(paths[i]).filename().string() + " and " +
                                     std::filesystem::path(paths[j]).filename().string();
            checks.Expect(Distance(a, b) > 40, "the skies of " + pair + " differ");
            checks.Expect(MeanDifference(pictures[i], pictures[j]) > 20.0, "the whole pictures of " + pair + " differ");
        }
    return checks.Failed() ? 1 : 0;
}

struct Lab {
    double L = 0.0, a = 0.0, b = 0.0;
};

// sRGB (D65) to CIE L*a*b*.
Lab ToLab(double r8, double g8, double b8) {
    auto linear = [](double c) {
        c /= 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    const double r = linear(r8), g = linear(g8), b = linear(b8);
    const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
    const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
    const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
    auto f = [](double t) { return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0; };
    return {116.0 * f(y) - 16.0, 500.0 * (f(x) - f(y)), 200.0 * (f(y) - f(z))};
}

// The CIEDE2000 colour difference (Sharma, Wu and Dalal's formulation), with kL = kC = kH = 1.
double DeltaE2000(const Lab& one, const Lab& two) {
    constexpr double kPi = 3.14159265358979323846;
    auto degrees = [](double radians) { return radians * 180.0 / kPi; };
    auto radians = [](double deg) { return deg * kPi / 180.0; };
    const double c1 = std::hypot(one.a, one.b), c2 = std::hypot(two.a, two.b);
    const double meanC7 = std::pow((c1 + c2) / 2.0, 7.0);
    const double g = 0.5 * (1.0 - std::sqrt(meanC7 / (meanC7 + std::pow(25.0, 7.0))));
    const double a1 = (1.0 + g) * one.a, a2 = (1.0 + g) * two.a;
    const double cp1 = std::hypot(a1, one.b), cp2 = std::hypot(a2, two.b);
    auto hue = [&](double b, double a) {
        if (a == 0.0 && b == 0.0) return 0.0;
        const double h = degrees(std::atan2(b, a));
        return h < 0.0 ? h + 360.0 : h;
    };
    const double h1 = hue(one.b, a1), h2 = hue(two.b, a2);
    const double dL = two.L - one.L, dC = cp2 - cp1;
    double dh = 0.0;
    if (cp1 * cp2 != 0.0) {
        dh = h2 - h1;
        if (dh > 180.0) dh -= 360.0;
        else if (dh < -180.0) dh += 360.0;
    }
    const double dH = 2.0 * std::sqrt(cp1 * cp2) * std::sin(radians(dh / 2.0));
    const double meanL = (one.L + two.L) / 2.0, meanCp = (cp1 + cp2) / 2.0;
    double meanH = h1 + h2;
    if (cp1 * cp2 != 0.0) {
        if (std::abs(h1 - h2) <= 180.0) meanH /= 2.0;
        else meanH = (h1 + h2 < 360.0) ? (h1 + h2 + 360.0) / 2.0 : (h1 + h2 - 360.0) / 2.0;
    }
    const double t = 1.0 - 0.17 * std::cos(radians(meanH - 30.0)) + 0.24 * std::cos(radians(2.0 * meanH)) +
                     0.32 * std::cos(radians(3.0 * meanH + 6.0)) - 0.20 * std::cos(radians(4.0 * meanH - 63.0));
    const double dTheta = 30.0 * std::exp(-std::pow((meanH - 275.0) / 25.0, 2.0));
    const double meanCp7 = std::pow(meanCp, 7.0);
    const double rc = 2.0 * std::sqrt(meanCp7 / (meanCp7 + std::pow(25.0, 7.0)));
    const double sl = 1.0 + 0.015 * std::pow(meanL - 50.0, 2.0) / std::sqrt(20.0 + std::pow(meanL - 50.0, 2.0));
    const double sc = 1.0 + 0.045 * meanCp, sh = 1.0 + 0.015 * meanCp * t;
    const double rt = -std::sin(radians(2.0 * dTheta)) * rc;
    return std::sqrt(std::pow(dL / sl, 2.0) + std::pow(dC / sc, 2.0) + std::pow(dH / sh, 2.0) + rt * (dC / sc) * (dH / sh));
}

std::optional<std::array<double, 3>> ParseBase(const std::string& text) {
    std::array<double, 3> c{};
    if (std::sscanf(text.c_str(), "%lf,%lf,%lf", &c[0], &c[1], &c[2]) != 3) return std::nullopt;
    for (double v : c)
        if (!(v >= 0.0 && v <= 1.0)) return std::nullopt;
    return c;
}

int CheckColours(const std::string& path, const std::string& groundText, const std::vector<std::string>& cubeTexts) {
    // Pairs from Sharma, Wu and Dalal's test data: the measure itself must be right.
    const struct {
        Lab One, Two;
        double Expected;
    } reference[] = {{{50.0, 2.6772, -79.7751}, {50.0, 0.0, -82.7485}, 2.0425},
                     {{50.0, 2.5, 0.0}, {73.0, 25.0, -18.0}, 27.1492},
                     {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644}};
    for (const auto& pair : reference)
        if (std::abs(DeltaE2000(pair.One, pair.Two) - pair.Expected) > 1e-3) {
            std::printf("FAILED: CIEDE2000 gives %.4f for a reference pair of %.4f\n", DeltaE2000(pair.One, pair.Two), pair.Expected);
            return 1;
        }
    std::optional<Picture> picture = Picture::Load(path);
    if (!picture) {
        std::printf("FAILED: %s does not read as a PNG\n", path.c_str());
        return 1;
    }
    const auto groundBase = ParseBase(groundText);
    if (!groundBase) {
        std::printf("FAILED: the ground colour \"%s\" is not r,g,b from 0 to 1\n", groundText.c_str());
        return 1;
    }
    // The play area between the level's panels at the top and the joystick and button at the bottom.
    const Picture::Area area{0, picture->Height() * 28 / 100, picture->Width(), picture->Height() * 78 / 100};
    // The ground: the commonest colour there, to 8 levels a channel.
    std::vector<int> bins(32 * 32 * 32, 0);
    for (int y = area.Y0; y < area.Y1; ++y)
        for (int x = area.X0; x < area.X1; ++x) {
            const Rgb c = picture->At(x, y);
            ++bins[static_cast<size_t>((c.r / 8) * 1024 + (c.g / 8) * 32 + c.b / 8)];
        }
    const int commonest = static_cast<int>(std::max_element(bins.begin(), bins.end()) - bins.begin());
    double sum[3] = {0, 0, 0};
    long count = 0;
    for (int y = area.Y0; y < area.Y1; ++y)
        for (int x = area.X0; x < area.X1; ++x) {
            const Rgb c = picture->At(x, y);
            if ((c.r / 8) * 1024 + (c.g / 8) * 32 + c.b / 8 != commonest) continue;
            sum[0] += c.r, sum[1] += c.g, sum[2] += c.b;
            ++count;
        }
    const double ground[3] = {sum[0] / count, sum[1] / count, sum[2] / count};
    const Lab groundLab = ToLab(ground[0], ground[1], ground[2]);
    std::printf("ground: rendered (%.0f, %.0f, %.0f)\n", ground[0], ground[1], ground[2]);

    Checks checks;
    std::vector<Lab> cubes;
    for (const std::string& text : cubeTexts) {
        const auto base = ParseBase(text);
        if (!base) {
            std::printf("FAILED: the cube colour \"%s\" is not r,g,b from 0 to 1\n", text.c_str());
            return 1;
        }
        // An upward face of this colour under the light the ground shows.
        double expected[3];
        for (int i = 0; i < 3; ++i)
            expected[i] = std::clamp((*base)[i] * (ground[i] / std::max((*groundBase)[i] * 255.0, 1e-6)) * 255.0, 0.0, 255.0);
        const Lab expectedLab = ToLab(expected[0], expected[1], expected[2]);
        double found[3] = {0, 0, 0};
        long pixels = 0;
        for (int y = area.Y0; y < area.Y1; ++y)
            for (int x = area.X0; x < area.X1; ++x) {
                const Rgb c = picture->At(x, y);
                if (DeltaE2000(ToLab(c.r, c.g, c.b), expectedLab) >= 10.0) continue;
                found[0] += c.r, found[1] += c.g, found[2] += c.b;
                ++pixels;
            }
        const long needed = static_cast<long>(picture->Width()) * picture->Height() / 4000;
        checks.Expect(pixels >= needed, "cubes of colour " + text + " are seen in the play area");
        if (pixels < needed) {
            cubes.push_back(expectedLab);
            continue;
        }
        const Lab cube = ToLab(found[0] / pixels, found[1] / pixels, found[2] / pixels);
        const double fromGround = DeltaE2000(cube, groundLab);
        std::printf("cube %s: rendered (%.0f, %.0f, %.0f) on %ld pixels, %.1f from the ground\n", text.c_str(), found[0] / pixels,
                    found[1] / pixels, found[2] / pixels, pixels, fromGround);
        checks.Expect(fromGround >= 20.0, "cube colour " + text + " differs from the ground by at least 20");
        cubes.push_back(cube);
    }
    for (size_t i = 0; i < cubes.size(); ++i)
        for (size_t j = i + 1; j < cubes.size(); ++j) {
            const double between = DeltaE2000(cubes[i], cubes[j]);
            std::printf("cubes %s and %s: %.1f apart\n", cubeTexts[i].c_str(), cubeTexts[j].c_str(), between);
            checks.Expect(between >= 15.0, "cube colours " + cubeTexts[i] + " and " + cubeTexts[j] + " differ by at least 15");
        }
    return checks.Failed() ? 1 : 0;
}

} // namespace


int CheckSame(const std::string& pathA, const std::string& pathB, double maxMean, double maxP99) {
    std::optional<Picture> a = Picture::Load(pathA), b = Picture::Load(pathB);
    if (!a || !b) {
        std::printf("FAILED: %s does not read as a PNG\n", (!a ? pathA : pathB).c_str());
        return 1;
    }
    if (a->Width() != b->Width() || a->Height() != b->Height()) {
        std::printf("FAILED: the pictures differ in size (%dx%d and %dx%d)\n", a->Width(), a->Height(), b->Width(), b->Height());
        return 1;
    }
    std::vector<int> channel;
    std::vector<double> deltaE;
    channel.reserve(static_cast<size_t>(a->Width()) * static_cast<size_t>(a->Height()));
    deltaE.reserve(channel.capacity());
    for (int y = 0; y < a->Height(); ++y)
        for (int x = 0; x < a->Width(); ++x) {
            const Rgb p = a->At(x, y), q = b->At(x, y);
            channel.push_back(Distance(p, q));
            deltaE.push_back(channel.back() == 0 ? 0.0 : DeltaE2000(ToLab(p.r, p.g, p.b), ToLab(q.r, q.g, q.b)));
        }
    auto summary = [](auto values) {
        std::sort(values.begin(), values.end());
        double sum = 0.0;
        for (auto v : values) sum += static_cast<double>(v);
        const size_t at = std::min(values.size() - 1, static_cast<size_t>(static_cast<double>(values.size()) * 0.99));
        return std::array<double, 3>{sum / static_cast<double>(values.size()), static_cast<double>(values[at]),
                                     static_cast<double>(values.back())};
    };
    const auto c = summary(channel);
    const auto e = summary(deltaE);
    long differing = 0;
    for (int v : channel)
        if (v > 0) ++differing;
    std::printf("channel difference (0-255): mean %.3f, 99th percentile %.0f, largest %.0f; CIEDE2000: mean %.3f, 99th "
                "percentile %.2f, largest %.2f; pixels that differ at all: %.2f%%\n",
                c[0], c[1], c[2], e[0], e[1], e[2], 100.0 * static_cast<double>(differing) / static_cast<double>(channel.size()));
    Checks checks;
    checks.Expect(c[0] <= maxMean, "the mean channel difference is at most " + std::to_string(maxMean));
    checks.Expect(c[1] <= maxP99, "the 99th percentile of the channel difference is at most " + std::to_string(maxP99));
    return checks.Failed() ? 1 : 0;
}

int CheckSafeArea(const std::string& plainPath, const std::string& notchedPath, const std::string& deeperPath, int top, int bottom) {
    std::vector<Picture> pictures;
    for (const std::string& path : {plainPath, notchedPath, deeperPath}) {
        std::optional<Picture> picture = Picture::Load(path);
        if (!picture) {
            std::printf("FAILED: %s does not read as a PNG\n", path.c_str());
            return 1;
        }
        pictures.push_back(std::move(*picture));
    }
    const Picture& plain = pictures[0];
    const Picture& notched = pictures[1];
    const Picture& deeper = pictures[2];
    for (const Picture& picture : pictures)
        if (picture.Width() != plain.Width() || picture.Height() != plain.Height()) {
            std::printf("FAILED: the pictures differ in size\n");
            return 1;
        }
    // The scene is the same frame of the same seed in all three: only the interface differs. In
    // the cut-outs, the notched picture must show what the deeper one (whose interface keeps even
    // further in) shows there, the scene alone; the plain one has its interface there.
    auto share = [](const Picture& a, const Picture& b, int y0, int y1) {
        long differ = 0, all = 0;
        for (int y = std::max(0, y0); y < std::min(a.Height(), y1); ++y)
            for (int x = 0; x < a.Width(); ++x, ++all)
                if (Distance(a.At(x, y), b.At(x, y)) > 8) ++differ;
        return all ? static_cast<double>(differ) / static_cast<double>(all) : 0.0;
    };
    const int height = plain.Height();
    const double topPlain = share(plain, deeper, 0, top), topNotched = share(notched, deeper, 0, top);
    const double bottomPlain = share(plain, deeper, height - bottom, height);
    const double bottomNotched = share(notched, deeper, height - bottom, height);
    const double below = share(notched, deeper, top, 2 * top);
    std::printf("top cut-out (%d rows): %.2f%% of its pixels show interface without the safe area, %.2f%% with it\n", top,
                100.0 * topPlain, 100.0 * topNotched);
    std::printf("bottom cut-out (%d rows): %.2f%% without the safe area, %.2f%% with it\n", bottom, 100.0 * bottomPlain,
                100.0 * bottomNotched);
    Checks checks;
    checks.Expect(topPlain > 0.02 && bottomPlain > 0.02, "without a safe area the interface reaches into both bands");
    checks.Expect(topNotched <= 0.001, "with it the top cut-out shows the scene only");
    checks.Expect(bottomNotched <= 0.001, "with it the bottom cut-out shows the scene only");
    checks.Expect(below > 0.02, "the interface shows just below the top cut-out");
    return checks.Failed() ? 1 : 0;
}

// Each picture must read as the screen `kind`; "play-or-build" takes either of the two.
int CheckScreens(const std::string& kind, const std::vector<std::string>& paths) {
    int failed = 0;
    for (const std::string& path : paths) {
        auto picture = Picture::Load(path);
        if (!picture) {
            std::printf("FAIL %s: not a readable picture\n", path.c_str());
            ++failed;
            continue;
        }
        const Reading r = Read(path, *picture);
        const std::string seen = kScreenNames[static_cast<int>(r.Kind)];
        const bool ok = seen == kind || (kind == "play-or-build" && (r.Kind == Screen::Play || r.Kind == Screen::Build));
        std::printf("%s %s: %s (button %.2f, card %.2f, progress %.2f, hues %s, variety %d)\n", ok ? "ok" : "FAIL", path.c_str(),
                    seen.c_str(), r.Button, r.Card, r.Progress, HuesText(r).c_str(), r.Variety);
        if (!ok) ++failed;
    }
    return failed ? 1 : 0;
}

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "colours" && argc > 4)
        return CheckColours(argv[2], argv[3], std::vector<std::string>(argv + 4, argv + argc));
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "same" && argc == 6) return CheckSame(argv[2], argv[3], std::atof(argv[4]), std::atof(argv[5]));
    if (mode == "safe-area" && argc == 7) return CheckSafeArea(argv[2], argv[3], argv[4], std::atoi(argv[5]), std::atoi(argv[6]));
    if (mode == "round" && argc > 3) return CheckRound(argv[2], std::vector<std::string>(argv + 3, argv + argc));
    if (mode == "differ" && argc > 3) return CheckDiffer(std::vector<std::string>(argv + 2, argv + argc));
    if (mode == "screen" && argc > 3) return CheckScreens(argv[2], std::vector<std::string>(argv + 3, argv + argc));
    std::fprintf(stderr, "usage: screenshot_check round OUT_DIR FRAME.png... | differ A.png B.png... | screen KIND PICTURE.png... | "
                         "colours PICTURE.png GROUND CUBE... | same A.png B.png MEAN P99 | safe-area PLAIN.png NOTCHED.png DEEPER.png TOP BOTTOM\n");
    return 2;
}
