/*
 * Collects what goes wrong while one file is read and holds back references until their targets
 * exist. Readers push and pop field names as they descend, and the path made from them is stored
 * with each problem or fix-up. ResolveFixups must come before ReportProblems, because references
 * that fail add problems of their own.
 */
#include "engine/assets/LoadContext.h"

#include "engine/Log.h"

#include <set>

namespace Engine {
namespace {
// One per thread, so files read on different threads do not see each other's context.
thread_local LoadContext* t_current = nullptr;
}

std::string AssetProblem::Message() const {
    std::string text = "[Assets]: " + File;
    if (!Field.empty()) text += ": field '" + Field + "'";
    return text + ": expected " + Expected;
}

std::string LoadContext::FieldPath() const {
    std::string path;
    for (const std::string& part : _fieldStack) {
        // An index part attaches without a dot: "Items", "[1]", "Size" gives "Items[1].Size".
        if (!path.empty() && !part.empty() && part[0] != '[') path += '.';
        path += part;
    }
    return path;
}

void LoadContext::AddProblem(std::string field, std::string expected) {
    _problems.push_back({_file, std::move(field), std::move(expected)});
}

void LoadContext::ResolveFixups(const Resolver& resolver) {
    // Moved out first, so a fix-up added while these run cannot disturb the loop.
    auto fixups = std::move(_fixups);
    _fixups.clear();
    for (PendingFixup& fixup : fixups)
        if (auto expected = fixup.Apply(resolver)) AddProblem(fixup.Field, *expected);
}

void LoadContext::ReportProblems() {
    // The same value can be reached twice (a field read again by an override): one line per problem.
    std::set<std::string> said;
    for (const AssetProblem& problem : _problems)
        if (std::string message = problem.Message(); said.insert(message).second) Debug::LogError(message);
    _problems.clear();
}

LoadContext* LoadContext::Current() { return t_current; }

// Scopes nest like the builds do and must end in reverse order, each restoring the one before.
LoadContext::Scope::Scope(LoadContext& context) : _previous(t_current) { t_current = &context; }
LoadContext::Scope::~Scope() { t_current = _previous; }

} // namespace Engine
