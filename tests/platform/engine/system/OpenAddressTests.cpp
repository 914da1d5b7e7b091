/*
 * Checks which addresses the engine agrees to open and how an accepted one reaches the program or
 * SDL call that opens it. OpenAddress::Open tests the text first, logs an error and returns false
 * when it refuses, and otherwise hands the address to the opener currently installed. The tests
 * vary that opener: the recorder of a headless engine, a fake desktop program written to a
 * temporary folder, and an SdlAddressOpener around a lambda. The log is part of the result,
 * because several tests count its error entries, so an extra error from elsewhere in the engine
 * can fail them.
 */
#include "engine/Log.h"
#include "engine/system/AddressRecorder.h"
#include "engine/system/OpenAddress.h"
#include "engine/system/SdlAddressOpener.h"
#include "engine/system/XdgAddressOpener.h"
#include "support/HeadlessFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

using namespace Engine;
namespace fs = std::filesystem;

namespace {
class OpenAddresses : public Testing::HeadlessFixture {};
} // namespace

// Runs each address through Open, and each refused one through Check as well, which returns the
// reason as text. The expected reasons also pin the order of the checks: ";rm -rf" has no web
// scheme, yet it must be refused for its space, so the characters are examined before the scheme.
TEST_F(OpenAddresses, OnlyWellFormedWebAddressesAreOpened) {
    const struct {
        const char* Address;
        const char* Refusal; // empty: opened
    } cases[] = {
        {"https://host/path?id=x", ""},
        {"http://example.com", ""},
        {"HTTPS://Example.com:8443/a/b#top", ""},
        {"https://store.example/apps/details?id=com.corvane.game&hl=en", ""},
        {"file:///etc/passwd", "only http and https addresses are opened"},
        {"file:", "only http and https addresses are opened"},
        {"javascript:alert(1)", "only http and https addresses are opened"},
        {";rm -rf", "the address holds a space"},
        {";rm${IFS}-rf", "which a URL must escape"},
        {"http://a b", "the address holds a space"},
        {"https://host/\npath", "the address holds a control character"},
        {"https://host/\x7f", "the address holds a control character"},
        {"https://host/caf\xc3\xa9", "outside ASCII"},
        {"https://host/a|b", "'|', which a URL must escape"},
        {"https://", "the address has no host"},
        {"https:///path", "the address has no host"},
        {"https://:80/", "the address has no host"},
        {"https://bank.example@evil.example/", "the address names a user before its host"},
        {"https://host:port/", "the port is not a number"},
        {"https://ho_st/", "the host may hold only"},
        {"https://.host/", "the host is not a valid name"},
        {"--help", "only http and https addresses are opened"},
        {"", "the address is empty"},
    };
    AddressRecorder* recorder = OpenAddress::Recorder();
    ASSERT_NE(recorder, nullptr) << "a headless engine records addresses";
    // Filled in the order of the table, since the recorder's list is compared element by element
    // at the end.
    std::vector<std::string> opened;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Address);
        const bool expectOpened = std::string_view(c.Refusal).empty();
        EXPECT_EQ(OpenAddress::Open(c.Address), expectOpened);
        if (expectOpened) {
            opened.push_back(c.Address);
            continue;
        }
        // Check has to stay silent: it runs after Open for the same address, and the count below
        // allows one error per refusal, not two.
        auto refusal = OpenAddress::Check(c.Address);
        ASSERT_TRUE(refusal.has_value());
        EXPECT_NE(refusal->find(c.Refusal), std::string::npos) << *refusal;
    }
    EXPECT_EQ(recorder->Addresses(), opened) << "refused addresses never reach the opener";
    // With 23 cases, 4 of them opened, the log must hold exactly 19 errors. The count covers the
    // whole log at error level, not just entries about addresses.
    EXPECT_EQ(static_cast<size_t>(Log().EntriesAt(LogLevel::Error).size()), std::size(cases) - opened.size())
        << "each refusal is one logged error";
    EXPECT_EQ(Log().CountContaining(LogLevel::Error, "[OpenAddress]: refused to open \"https://host/\\x0Apath\""), 1)
        << "control characters are escaped in the message";
}

TEST_F(OpenAddresses, TheDesktopOpenerPassesTheAddressAsOneArgumentWithoutAShell) {
    // The process id keeps test processes running at the same time out of each other's folder.
    // Clearing it first matters because ids are reused, and an old arguments.txt would end the
    // wait below before the new program has run.
    const fs::path folder = fs::temp_directory_path() / ("tessaroid-open-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path program = folder / "fake-open";
    const fs::path record = folder / "arguments.txt";
    // Stands in for xdg-open: writes how many arguments it got, and the first one.
    std::ofstream(program) << "#!/bin/sh\nprintf '%s\\n%s\\n' \"$#\" \"$1\" > \"" << (folder / "partial").string()
                           << "\"\nmv \"" << (folder / "partial").string() << "\" \"" << record.string() << "\"\n";
    // The temporary stream above is closed at the end of its statement, so the script is complete
    // before it is made executable and run; Linux refuses to execute a file that is still open for
    // writing. The script writes to "partial" and then renames it, so arguments.txt appears with
    // its full content or not at all.
    fs::permissions(program, fs::perms::owner_all);

    // Shell syntax that a shell would run; without one it is just text in the address.
    const std::string address = "https://host/a?b=1;c=$(touch%20pwned)&d='e'";
    OpenAddress::Use(std::make_shared<XdgAddressOpener>(program.string()));
    ASSERT_TRUE(OpenAddress::Open(address));
    // The program runs as a separate process, so its output is polled for: 500 rounds of 10 ms,
    // about 5 seconds at most.
    for (int i = 0; i < 500 && !fs::exists(record); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(fs::exists(record)) << "the opener did not run";
    std::stringstream written;
    written << std::ifstream(record).rdbuf();
    // The first line is the argument count and the second the argument itself. An address split at
    // a special character would change the count or the text. The script prints through "%s", so
    // the "%20" in the address is not read as a printf format.
    EXPECT_EQ(written.str(), "1\n" + address + "\n");
    EXPECT_FALSE(fs::exists(folder / "pwned"));
    EXPECT_FALSE(fs::exists("pwned"));

    // A program that cannot be started must be reported by Open itself, as false plus one logged
    // error.
    OpenAddress::Use(std::make_shared<XdgAddressOpener>((folder / "missing").string()));
    EXPECT_FALSE(OpenAddress::Open(address));
    EXPECT_EQ(Log().CountContaining(LogLevel::Error, "[OpenAddress]: could not run"), 1);
    fs::remove_all(folder);
}

TEST_F(OpenAddresses, AnEngineWithAWindowHandsAddressesToTheDesktop) {
    // The fixture's own engine is headless, so it is stopped before a second Runtime with a window
    // is made.
    StopEngine();
    RuntimeOptions options;
    options.Headless = false;
    Engine::Runtime windowed(std::move(options));
    // No recorder means that addresses would go to a real opener, which is why the only address
    // tried here is one that is refused.
    EXPECT_EQ(OpenAddress::Recorder(), nullptr);
    // Refused before any program runs, so nothing opens on the machine running the test.
    EXPECT_FALSE(OpenAddress::Open("file:///etc/passwd"));
}

TEST_F(OpenAddresses, EachPlatformHasItsOpenerAndTheCheckComesBeforeAny) {
    // The argument tells whether the engine is headless; the recorder is then chosen on any
    // platform, ahead of the platform choice below.
    EXPECT_EQ(OpenAddress::DefaultOpener(true), OpenAddress::OpenerKind::Recorder);
#if defined(__ANDROID__) || defined(__EMSCRIPTEN__)
    EXPECT_EQ(OpenAddress::DefaultOpener(false), OpenAddress::OpenerKind::Sdl);
#else
    EXPECT_EQ(OpenAddress::DefaultOpener(false), OpenAddress::OpenerKind::Xdg);
#endif
    EXPECT_TRUE(SdlAddressOpener::Available()) << "the SDL the game builds with has SDL_OpenURL";

    std::vector<std::string> launched;
    int answer = 0;
    // The lambda stands in for the SDL call and holds references to launched and answer. Changing
    // answer later therefore changes what the installed opener reports, and the opener must not be
    // called once this test has returned.
    OpenAddress::Use(std::make_shared<SdlAddressOpener>([&](const char* address) {
        launched.emplace_back(address);
        return answer;
    }));
    EXPECT_FALSE(OpenAddress::Open("javascript:alert(1)"));
    EXPECT_FALSE(OpenAddress::Open("https://example.com/a b"));
    EXPECT_TRUE(launched.empty()) << "a refused address never reaches SDL";
    EXPECT_TRUE(OpenAddress::Open("https://example.com/store?id=1"));
    // A negative result is SDL's sign of failure, which Open has to turn into false.
    answer = -1;
    EXPECT_FALSE(OpenAddress::Open("https://example.com/terms"));
    // The second address is listed although Open returned false for it: it passed the check and
    // was handed over, and only the launch failed. The two refused addresses are logged with other
    // words, so the count below stays at 1.
    EXPECT_EQ(launched, (std::vector<std::string>{"https://example.com/store?id=1", "https://example.com/terms"}));
    EXPECT_EQ(Log().CountContaining(LogLevel::Error, "the system did not open the address"), 1);
}
