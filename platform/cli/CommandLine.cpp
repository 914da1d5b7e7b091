/*
 * Wraps CLI11 so that programs can declare switches without including its header. Each Switch
 * points to an option owned by the CLI::App, and its methods return the Switch itself for
 * chaining. Switches and sub-commands are added first; Parse then writes into the bound variables,
 * which must still exist at that time.
 */
#include "cli/CommandLine.h"

#include <CLI/CLI.hpp>

namespace Cli {

Switch& Switch::Check(std::function<std::string(const std::string& text)> problem, const std::string& expected) {
    // CLI11 takes an empty string from a validator as acceptance, the same convention `problem`
    // follows.
    _option->check(CLI::Validator([problem = std::move(problem)](std::string& text) { return problem(text); }, expected));
    return *this;
}

Switch& Switch::Positive() {
    _option->check(CLI::PositiveNumber);
    return *this;
}

Switch& Switch::NonNegative() {
    _option->check(CLI::NonNegativeNumber);
    return *this;
}

Switch& Switch::OneOf(const std::vector<std::string>& choices) {
    _option->check(CLI::IsMember(choices));
    return *this;
}

Switch& Switch::Needs(const Switch& other) {
    // Works one way: `other` may still be given without this switch.
    _option->needs(other._option);
    return *this;
}

Switch& Switch::Required() {
    _option->required();
    return *this;
}

Switch& Switch::ShowDefault() {
    // Reads the variable at the time of this call, so its default must be assigned beforehand.
    _option->capture_default_str();
    return *this;
}

Switch& Switch::Split(char separator) {
    // With ',' as separator, the single argument 1,2,3 yields three values.
    _option->delimiter(separator);
    return *this;
}

CommandLine::CommandLine(const std::string& description) : _owned(std::make_unique<CLI::App>(description)), _app(_owned.get()) {}

// The parent's CLI::App owns the sub-command, so _owned stays empty.
CommandLine::CommandLine(CLI::App* subcommand) : _app(subcommand) {}

// Defined here because unique_ptr needs the complete CLI::App to delete it.
CommandLine::~CommandLine() = default;

Switch CommandLine::Flag(const std::string& name, bool& value, const std::string& help) {
    return Switch(_app->add_flag(name, value, help));
}

template <class T>
Switch CommandLine::Value(const std::string& name, T& value, const std::string& help) {
    return Switch(_app->add_option(name, value, help));
}

// The template's body is visible in this file alone, so each type a program uses needs a line
// here; another type compiles but fails to link.
template Switch CommandLine::Value(const std::string&, bool&, const std::string&);
template Switch CommandLine::Value(const std::string&, int&, const std::string&);
template Switch CommandLine::Value(const std::string&, uint32_t&, const std::string&);
template Switch CommandLine::Value(const std::string&, uint64_t&, const std::string&);
template Switch CommandLine::Value(const std::string&, float&, const std::string&);
template Switch CommandLine::Value(const std::string&, double&, const std::string&);
template Switch CommandLine::Value(const std::string&, std::string&, const std::string&);
template Switch CommandLine::Value(const std::string&, std::optional<int>&, const std::string&);
template Switch CommandLine::Value(const std::string&, std::optional<uint32_t>&, const std::string&);
template Switch CommandLine::Value(const std::string&, std::vector<int>&, const std::string&);
template Switch CommandLine::Value(const std::string&, std::vector<std::string>&, const std::string&);

Switch CommandLine::Text(const std::string& name, std::function<std::string(const std::string& text)> apply, const std::string& help) {
    return Switch(_app->add_option_function<std::string>(
        name,
        [name, apply = std::move(apply)](const std::string& text) {
            // ValidationError is a ParseError, so a refusal thrown here ends in the catch block of
            // Parse.
            if (std::string problem = apply(text); !problem.empty()) throw CLI::ValidationError(name, problem);
        },
        help));
}

void CommandLine::VersionFlag(const std::string& name, const std::string& version) { _app->set_version_flag(name, version); }

CommandLine& CommandLine::Command(const std::string& name, const std::string& description) {
    // The constructor is private, out of reach of make_unique. Holding pointers keeps the returned
    // reference valid when the vector grows.
    _commands.push_back(std::unique_ptr<CommandLine>(new CommandLine(_app->add_subcommand(name, description))));
    return *_commands.back();
}

bool CommandLine::Given() const { return _app->parsed(); }

// The name must belong to a switch that was added: CLI11 throws for an unknown one.
bool CommandLine::Given(const std::string& name) const { return _app->count(name) > 0; }

std::optional<int> CommandLine::Parse(int argc, char** argv) {
    try {
        _app->parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // CLI11 signals --help and --version by exception too, so they also arrive here; exit
        // prints the text and gives the code.
        return _app->exit(error);
    }
    return std::nullopt;
}

std::string CommandLine::Help() const { return _app->help(); }

} // namespace Cli
