/*
 * Checks how ConsoleLogSink shows rich-text markup: dropped for a pipe, and turned into escape
 * codes for bold and italic on a terminal. One test calls Shown directly; the other sends a real
 * warning and compares standard error with what LogCapture stored.
 */
#include "engine/Log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

using Engine::ConsoleLogSink;

TEST(ConsoleLog, MarkupIsDroppedInAPipeAndRenderedOnATerminal) {
    struct Case {
        const char* Logged;
        const char* InAPipe;
        const char* OnATerminal;
    };
    // Colour and size tags vanish in both forms, since only bold and italic have terminal codes
    // here. An opening colour tag without a value stays as text, though its closing tag is still
    // dropped.
    const Case cases[] = {
        {"<b>[MGame]:</b> Round started", "[MGame]: Round started", "\033[1m[MGame]:\033[22m Round started"},
        {"(<color=red><b>3</b></color>:<color=#00db03><b>4</b></color>)", "(3:4)", "(\033[1m3\033[22m:\033[1m4\033[22m)"},
        {"<i>note</i> <size=20>big</size>", "note big", "\033[3mnote\033[23m big"},
        // Text that only looks like markup is kept as it is.
        {"a < b and b > c", "a < b and b > c", "a < b and b > c"},
        {"<color=red unterminated", "<color=red unterminated", "<color=red unterminated"},
        {"<color=>empty</color>", "<color=>empty", "<color=>empty"},
        {"<bold> <br> <", "<bold> <br> <", "<bold> <br> <"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Logged);
        EXPECT_EQ(ConsoleLogSink::Shown(c.Logged, false), c.InAPipe);
        EXPECT_EQ(ConsoleLogSink::Shown(c.Logged, true), c.OnATerminal);
    }
}

TEST(ConsoleLog, StandardErrorInAPipeGetsPlainTextWhileTheCaptureKeepsTheExactLine) {
    if (isatty(fileno(stderr))) GTEST_SKIP() << "standard error is a terminal here; under ctest it is a pipe";
    // The capture has to exist before the warning is logged in order to hold it.
    Engine::LogCapture capture;
    testing::internal::CaptureStderr();
    Engine::Debug::LogWarning("<b>[MConfig]:</b> DevConfig is not stated");
    const std::string written = testing::internal::GetCapturedStderr();
    // The level prefix and the line end belong to the console output only; the captured text has
    // neither.
    EXPECT_EQ(written, "[warning] [MConfig]: DevConfig is not stated\n");
    ASSERT_EQ(capture.Entries().size(), 1u);
    EXPECT_EQ(capture.Entries()[0].Text, "<b>[MConfig]:</b> DevConfig is not stated");
}
