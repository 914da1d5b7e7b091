#pragma once
#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

class GameObject;

// One problem found while loading data: the file, the field inside it and what was expected.
struct AssetProblem {
    std::string File;
    std::string Field;
    std::string Expected;
    std::string Message() const;
};

// The state of one file being loaded. Readers of references to scene objects cannot resolve them
// while the objects are still being made, so they leave a fix-up that runs once the whole template
// (or scene) exists. Problems are collected and logged once per file.
class LoadContext {
public:
    // Resolves a reference path ("Bucket/Inner") against the loaded hierarchy; null when it does not exist.
    using Resolver = std::function<GameObject*(const std::string& path)>;
    // Returns what was expected when the reference does not resolve.
    using Fixup = std::function<std::optional<std::string>(const Resolver&)>;

    explicit LoadContext(std::string file) : _file(std::move(file)) {}

    const std::string& File() const { return _file; }
    // The field path being read, for problems found deep inside a value.
    void PushField(std::string name) { _fieldStack.push_back(std::move(name)); }
    void PopField() { _fieldStack.pop_back(); }
    std::string FieldPath() const;
    // For unwinding after an exception: the number of pushed fields, and back to that number.
    size_t FieldDepth() const { return _fieldStack.size(); }
    void TruncateFields(size_t depth) { _fieldStack.resize(std::min(depth, _fieldStack.size())); }

    void AddProblem(std::string field, std::string expected);
    const std::vector<AssetProblem>& Problems() const { return _problems; }
    bool HasProblems() const { return !_problems.empty(); }

    void AddFixup(Fixup fixup) { _fixups.push_back({FieldPath(), std::move(fixup)}); }
    // Runs the fix-ups against a resolver; unresolved references become problems (the field stays missing).
    void ResolveFixups(const Resolver& resolver);

    // Logs every problem (one error each) and clears them.
    void ReportProblems();
    // Clears the problems without logging them (they were logged before).
    void DiscardProblems() { _problems.clear(); }

    // The context of the file being read on this thread, for value readers deep inside fields.
    static LoadContext* Current();

    class Scope {
    public:
        explicit Scope(LoadContext& context);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        LoadContext* _previous;
    };

private:
    struct PendingFixup {
        std::string Field;
        Fixup Apply;
    };
    std::string _file;
    std::vector<std::string> _fieldStack;
    std::vector<AssetProblem> _problems;
    std::vector<PendingFixup> _fixups;
};

} // namespace Engine
