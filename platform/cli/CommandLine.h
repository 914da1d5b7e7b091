#pragma once
// A program's command line: switches bound to variables, checked and parsed in one call, with the
// usual --help. The parser's large header stays inside CommandLine.cpp, so a program's main source
// compiles without it.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace CLI {
class App;
class Option;
} // namespace CLI

namespace Cli {

// One switch of a command line, for refining it after it was added. A handle: it stays valid as
// long as the CommandLine that made it.
class Switch {
public:
    // Refuses a value for which `problem` returns a non-empty text; `expected` names what is
    // accepted in the help ("N >= 1").
    Switch& Check(std::function<std::string(const std::string& text)> problem, const std::string& expected);
    Switch& Positive();    // a number greater than 0
    Switch& NonNegative(); // a number of at least 0
    Switch& OneOf(const std::vector<std::string>& choices);
    // Given only together with `other`.
    Switch& Needs(const Switch& other);
    Switch& Required();
    // The help shows the variable's value before parsing as the default.
    Switch& ShowDefault();
    // A list switch also splits each value at `separator`.
    Switch& Split(char separator);

private:
    friend class CommandLine;
    explicit Switch(CLI::Option* option) : _option(option) {}
    CLI::Option* _option;
};

class CommandLine {
public:
    explicit CommandLine(const std::string& description);
    ~CommandLine();
    CommandLine(const CommandLine&) = delete;
    CommandLine& operator=(const CommandLine&) = delete;

    Switch Flag(const std::string& name, bool& value, const std::string& help);
    // A switch with a value, read into `value`. T: bool (0 or 1, true or false), int, uint32_t, uint64_t, float, double,
    // std::string, std::optional<int>, std::optional<uint32_t>, std::vector<int>,
    // std::vector<std::string> (a list: the switch may be repeated).
    template <class T>
    Switch Value(const std::string& name, T& value, const std::string& help);
    // A switch whose text goes to `apply`; a non-empty result refuses it with that reason.
    Switch Text(const std::string& name, std::function<std::string(const std::string& text)> apply, const std::string& help);
    void VersionFlag(const std::string& name, const std::string& version);

    // A sub-command: a word on the command line followed by switches of its own.
    CommandLine& Command(const std::string& name, const std::string& description);
    // True once Parse has seen this sub-command.
    bool Given() const;
    // True when Parse has seen the switch `name`, even with an empty value.
    bool Given(const std::string& name) const;

    // Parses the arguments into the bound variables. Returns the code to exit with when the program
    // should stop here (0 after --help or --version, non-zero after a refused argument, with the
    // reason printed), or nothing when it should go on.
    std::optional<int> Parse(int argc, char** argv);
    std::string Help() const;

private:
    explicit CommandLine(CLI::App* subcommand);
    std::unique_ptr<CLI::App> _owned; // the program's own command line; sub-commands belong to it
    CLI::App* _app;
    std::vector<std::unique_ptr<CommandLine>> _commands;
};

} // namespace Cli
