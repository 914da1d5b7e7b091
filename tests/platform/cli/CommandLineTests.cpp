/*
 * Runs word lists through a command-line parser and checks both how parsing ended and what was
 * written to the bound variables. ParseLine declares the options, the switch and the subcommand
 * anew for each line, so no state carries over between cases. The test first goes through a table
 * of accepted and refused lines, then looks at the values of two accepted ones.
 */
#include "cli/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The parsed variables of a small program's command line, and how Parse ended.
struct Parsed {
    std::optional<int> ExitCode;
    int Count = 1;
    bool Verbose = false;
    std::string Size;
    std::vector<std::string> Inputs;
    bool CommandGiven = false;
    std::string CommandName;
};

// Takes the words by value because argv needs writable character pointers into them. The parser is
// bound to fields of the local result, which are filled in by Parse, so they are read only after
// it.
Parsed ParseLine(std::vector<std::string> words) {
    Parsed parsed;
    Cli::CommandLine cli{"A test program"};
    // An empty string accepts the value and any other text refuses it. The check lets "many"
    // through, so that case is refused by the number conversion instead.
    cli.Value("--count", parsed.Count, "a count").Check(
        [](const std::string& text) { return text == "0" ? std::string("expected at least 1") : std::string(); }, "N >= 1");
    Cli::Switch verbose = cli.Flag("--verbose", parsed.Verbose, "more output");
    // A refused text leaves Size untouched: "23" has no 'x' and returns the message before the
    // assignment.
    cli.Text("--size", [&](const std::string& text) {
        if (text.find('x') == std::string::npos) return std::string("expected WIDTHxHEIGHT");
        parsed.Size = text;
        return std::string();
    }, "a size");
    cli.Value("--input", parsed.Inputs, "an input file; may be repeated").Needs(verbose);
    Cli::CommandLine& command = cli.Command("make", "makes something");
    command.Value("--name", parsed.CommandName, "its name").Required();

    // Stands in the place of the program name, argv[0]. It must be inserted before the pointers
    // are collected, because an insertion can move the strings.
    words.insert(words.begin(), "program");
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    parsed.ExitCode = cli.Parse(static_cast<int>(argv.size()), argv.data());
    parsed.CommandGiven = command.Given();
    return parsed;
}

} // namespace

TEST(CommandLine, BindsValuesAndStopsWithACodeOnHelpOrARefusedArgument) {
    struct Case {
        std::vector<std::string> Words;
        std::optional<int> ExitCode; // nothing: the program goes on
        // When true, ExitCode in the same row is ignored, so the table does not fix a particular
        // failure code.
        bool NonZero;                // any code other than 0
    };
    const Case cases[] = {
        {{}, std::nullopt, false},
        {{"--count", "3", "--verbose", "--input", "a", "--input", "b", "--size", "2x3"}, std::nullopt, false},
        {{"--help"}, 0, false},
        {{"--count", "0"}, std::nullopt, true},        // refused by its check
        {{"--count", "many"}, std::nullopt, true},     // not a number
        {{"--size", "23"}, std::nullopt, true},        // refused by its reader
        {{"--input", "a"}, std::nullopt, true},        // needs --verbose
        {{"--unknown"}, std::nullopt, true},
        {{"make"}, std::nullopt, true},                // its --name is required
        {{"make", "--name", "box"}, std::nullopt, false},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const std::string& word : c.Words) line += word + " ";
        const Parsed parsed = ParseLine(c.Words);
        if (c.NonZero) {
            // Asserted rather than expected, because the next line dereferences the optional.
            ASSERT_TRUE(parsed.ExitCode.has_value()) << line;
            EXPECT_NE(*parsed.ExitCode, 0) << line;
        } else {
            EXPECT_EQ(parsed.ExitCode, c.ExitCode) << line;
        }
    }

    const Parsed full = ParseLine({"--count", "3", "--verbose", "--input", "a", "--input", "b", "--size", "2x3"});
    EXPECT_EQ(full.Count, 3);
    EXPECT_TRUE(full.Verbose);
    EXPECT_EQ(full.Inputs, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(full.Size, "2x3");
    // The subcommand's required --name was not demanded here, since "make" was not on the line.
    EXPECT_FALSE(full.CommandGiven);

    const Parsed made = ParseLine({"make", "--name", "box"});
    EXPECT_TRUE(made.CommandGiven);
    EXPECT_EQ(made.CommandName, "box");
}
