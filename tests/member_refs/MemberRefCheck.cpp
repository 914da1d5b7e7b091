// member_ref_check: rejects a raw pointer to a component or behaviour stored as a class member.
//
// Objects refer to each other through Engine::Ref<T>, which reads null once its target is destroyed;
// a raw pointer may only borrow for one call (a local, a parameter, a return value). The check finds
// the component classes itself: every class that derives, directly or through other classes, from
// Engine::Component (behaviours, managers, UI entities...), as declared in the scanned sources. It
// then reports each member declaration whose type holds a pointer to one of them, also inside
// template arguments (std::vector<T*>), but not inside a function signature (std::function<void(T*)>)
// nor as the values of a stream (Rx::ReactiveCommand<T*>), which subscribers only borrow.
//
// It reads the sources as text, without a compiler: comments, literals and preprocessor lines are
// blanked, braces give the scopes, and a declaration with a top-level parenthesis is a function.
// Classes are known by their last name component (MGame, not AppManagers::MGame), so two classes
// of one short name count as one. A raw pointer captured by a long-lived lambda is out of its reach.
//
// Run by CTest (ctest -R member_refs in the build tree), or by hand from the source root:
//   build/tests/member_refs/member_ref_check --root . --classes platform framework game
//       --check framework game --allow tests/member_refs/RawMemberExceptions.txt
// --allow FILE   members that may stay raw for now, one a line: "path Class::member reason";
//                an entry that matches no member is an error too, so the list cannot go stale.
// --expect FILE  the exact set of members that must be reported (the checker's own controls);
//                exit 0 when the findings are that set, and only then.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Token {
    std::string Text;
    int Line;
};

struct Finding {
    std::string Path;
    int Line;
    std::string Member; // Class::member
    std::string Pointee;
    std::string Key() const { return Path + " " + Member; }
};

// The source with comments, string and character literals and preprocessor lines replaced by
// spaces; line breaks stay, so token lines are the file's lines.
std::string Blank(const std::string& in) {
    std::string out(in.size(), ' ');
    size_t i = 0;
    bool lineStart = true;
    auto keep = [&](size_t at) { out[at] = in[at] == '\n' ? '\n' : ' '; };
    while (i < in.size()) {
        char c = in[i];
        if (c == '\n') {
            out[i++] = '\n';
            lineStart = true;
            continue;
        }
        if (lineStart && (c == ' ' || c == '\t')) {
            ++i;
            continue;
        }
        if (lineStart && c == '#') { // a directive, with its continuation lines
            while (i < in.size() && !(in[i] == '\n' && in[i - 1] != '\\')) keep(i++);
            continue;
        }
        lineStart = false;
        if (c == '/' && i + 1 < in.size() && in[i + 1] == '/') {
            while (i < in.size() && in[i] != '\n') keep(i++);
        } else if (c == '/' && i + 1 < in.size() && in[i + 1] == '*') {
            size_t end = in.find("*/", i + 2);
            end = end == std::string::npos ? in.size() : end + 2;
            while (i < end) keep(i++);
        } else if (c == 'R' && i + 1 < in.size() && in[i + 1] == '"' && (i == 0 || !std::isalnum(static_cast<unsigned char>(in[i - 1])))) {
            size_t open = in.find('(', i + 2);
            std::string close = ")" + in.substr(i + 2, open - (i + 2)) + "\"";
            size_t end = open == std::string::npos ? std::string::npos : in.find(close, open);
            end = end == std::string::npos ? in.size() : end + close.size();
            while (i < end) keep(i++);
        } else if (c == '"' || (c == '\'' && !(i > 0 && std::isxdigit(static_cast<unsigned char>(in[i - 1]))))) {
            // A quote after a digit is a digit separator (1'000), not a character literal.
            keep(i++);
            while (i < in.size() && in[i] != c && in[i] != '\n') {
                if (in[i] == '\\') keep(i++);
                if (i < in.size()) keep(i++);
            }
            if (i < in.size()) keep(i++);
        } else {
            out[i] = c;
            ++i;
        }
    }
    return out;
}

std::vector<Token> Tokenise(const std::string& text) {
    std::vector<Token> tokens;
    int line = 1;
    for (size_t i = 0; i < text.size();) {
        char c = text[i];
        if (c == '\n') {
            ++line;
            ++i;
        } else if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
        } else if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') {
            size_t start = i;
            while (i < text.size() && (std::isalnum(static_cast<unsigned char>(text[i])) || text[i] == '_')) ++i;
            tokens.push_back({text.substr(start, i - start), line});
        } else if (c == ':' && i + 1 < text.size() && text[i + 1] == ':') {
            tokens.push_back({"::", line});
            i += 2;
        } else {
            tokens.push_back({std::string(1, c), line});
            ++i;
        }
    }
    return tokens;
}

bool IsIdentifier(const std::string& s) { return !s.empty() && (std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_'); }

using Statement = std::vector<Token>;

// Just past the '>' that closes the '<' at `at`.
size_t SkipAngles(const Statement& statement, size_t at) {
    int depth = 0;
    for (; at < statement.size(); ++at) {
        if (statement[at].Text == "<") ++depth;
        if (statement[at].Text == ">" && --depth == 0) return at + 1;
    }
    return at;
}

// Walks the scopes of one file: collects class heads (name and bases) everywhere, and member
// declarations of class scopes for the member check.
class FileParser {
public:
    struct Member {
        std::string Class;
        Statement Declaration;
    };

    FileParser(std::vector<Token> tokens) : _tokens(std::move(tokens)) {}

    void Parse() {
        size_t i = 0;
        ParseScope(i, false, "");
    }

    const std::map<std::string, std::set<std::string>>& Bases() const { return _bases; }
    const std::vector<Member>& Members() const { return _members; }

private:
    // Parses statements until the closing brace of the scope (or the end of the file).
    void ParseScope(size_t& i, bool classScope, const std::string& className) {
        Statement statement;
        int parens = 0;
        while (i < _tokens.size()) {
            const Token& token = _tokens[i];
            if (token.Text == "}" && parens == 0) {
                ++i;
                return;
            }
            if (token.Text == ";" && parens == 0) {
                if (classScope) _members.push_back({className, statement});
                statement.clear();
                ++i;
                continue;
            }
            if (classScope && statement.empty() && parens == 0 && i + 1 < _tokens.size() && _tokens[i + 1].Text == ":" &&
                (token.Text == "public" || token.Text == "protected" || token.Text == "private")) {
                i += 2;
                continue;
            }
            if (token.Text == "{") {
                ++i;
                std::string nested;
                if (parens == 0 && ClassHead(statement, nested)) {
                    ParseScope(i, true, className.empty() ? nested : className + "::" + nested);
                    statement.push_back({"{}", token.Line}); // `struct {...} member;` reads on to the ';'
                } else if (parens == 0 && !statement.empty() && statement.front().Text == "namespace") {
                    ParseScope(i, false, "");
                    statement.clear();
                } else if (parens == 0 && !statement.empty() && statement.front().Text == "extern") {
                    ParseScope(i, false, ""); // extern "C" { ... }
                    statement.clear();
                } else {
                    SkipBraces(i);
                    if (parens == 0 && IsFunctionHead(statement))
                        statement.clear(); // a function body (or a constructor's initialiser) ends the declaration
                    else
                        statement.push_back({"{}", token.Line}); // a braced initialiser, an enum, a lambda argument
                }
                continue;
            }
            if (token.Text == "(") ++parens;
            if (token.Text == ")" && parens > 0) --parens;
            statement.push_back(token);
            ++i;
        }
    }

    // Skips to just past the brace that closes the one before `i`.
    void SkipBraces(size_t& i) {
        for (int depth = 1; i < _tokens.size() && depth > 0; ++i) {
            if (_tokens[i].Text == "{") ++depth;
            if (_tokens[i].Text == "}") --depth;
        }
    }

    // A top-level parenthesis before any initialiser: a function, a constructor or an operator.
    static bool IsFunctionHead(const Statement& statement) {
        int angles = 0;
        for (const Token& token : statement) {
            if (token.Text == "<") ++angles;
            if (token.Text == ">" && angles > 0) --angles;
            if (angles == 0 && token.Text == "=") return false;
            if (angles == 0 && token.Text == "(") return true;
        }
        return false;
    }

    // `[template<...>] class|struct|union Name[<...>] [final] [: bases]`, recording the bases.
    bool ClassHead(const Statement& statement, std::string& name) {
        int angles = 0;
        for (size_t k = 0; k < statement.size(); ++k) {
            const std::string& text = statement[k].Text;
            if (text == "<") ++angles;
            if (text == ">" && angles > 0) --angles;
            if (text == "(" || text == "=") return false;
            if (angles != 0 || (text != "class" && text != "struct" && text != "union")) continue;
            if (k > 0 && statement[k - 1].Text == "enum") return false;
            size_t at = k + 1;
            while (at < statement.size() && statement[at].Text == "[") { // [[attributes]]
                while (at < statement.size() && statement[at].Text != "]") ++at;
                while (at < statement.size() && statement[at].Text == "]") ++at;
            }
            // A qualified definition (class Outer::Inner) names its last component.
            while (at + 2 < statement.size() && IsIdentifier(statement[at].Text) && statement[at + 1].Text == "::") at += 2;
            name = at < statement.size() && IsIdentifier(statement[at].Text) && statement[at].Text != "final" ? statement[at++].Text : "<anonymous>";
            if (at < statement.size() && statement[at].Text == "<") at = SkipAngles(statement, at);
            if (at < statement.size() && statement[at].Text == "final") ++at;
            if (at < statement.size() && statement[at].Text == ":") RecordBases(name, statement, at + 1);
            return true;
        }
        return false;
    }

    void RecordBases(const std::string& name, const Statement& statement, size_t at) {
        std::string last;
        int angles = 0;
        auto flush = [&] {
            if (!last.empty()) _bases[name].insert(last);
            last.clear();
        };
        for (; at < statement.size(); ++at) {
            const std::string& text = statement[at].Text;
            if (text == "<") ++angles;
            else if (text == ">" && angles > 0) --angles;
            else if (angles == 0 && text == ",") flush();
            else if (angles == 0 && IsIdentifier(text) && text != "public" && text != "protected" && text != "private" && text != "virtual")
                last = text;
        }
        flush();
    }

    std::vector<Token> _tokens;
    std::map<std::string, std::set<std::string>> _bases;
    std::vector<Member> _members;
};

// The member declaration's stored pointers to components: {member name, pointee} for each.
std::vector<std::pair<std::string, std::string>> RawComponentPointers(const Statement& statement, const std::set<std::string>& components) {
    static const std::set<std::string> notMembers = {"using", "friend", "typedef", "template", "static_assert", "enum", "class", "struct", "union", "namespace", "operator"};
    std::vector<std::pair<std::string, std::string>> found;
    if (statement.empty() || notMembers.count(statement.front().Text)) return found;
    // Declarators end at the initialiser; parentheses at the top are a function's parameters.
    Statement declaration;
    int angles = 0;
    for (const Token& token : statement) {
        if (token.Text == "<") ++angles;
        if (token.Text == ">" && angles > 0) --angles;
        if (angles == 0 && (token.Text == "=" || token.Text == "{}" || token.Text == ":")) break;
        if (angles == 0 && token.Text == "(") return found;
        declaration.push_back(token);
    }
    // Split at top-level commas: `T *a, *b` declares two members of the first one's base type.
    std::vector<Statement> declarators(1);
    angles = 0;
    int parens = 0;
    for (const Token& token : declaration) {
        if (token.Text == "<") ++angles;
        if (token.Text == ">" && angles > 0) --angles;
        if (token.Text == "(") ++parens;
        if (token.Text == ")" && parens > 0) --parens;
        if (angles == 0 && parens == 0 && token.Text == ",") {
            declarators.emplace_back();
            continue;
        }
        declarators.back().push_back(token);
    }
    // Streams hand their values to each subscriber for the one call: a command of T* stores none.
    static const std::set<std::string> passing = {"ReactiveCommand", "Subject", "Observable", "IObserver"};
    std::string baseType; // the component named at the top level of the first declarator
    for (size_t d = 0; d < declarators.size(); ++d) {
        const Statement& part = declarators[d];
        std::string pointee;
        parens = 0;
        std::vector<bool> angleIsPassing; // one entry per open '<'
        for (size_t k = 0; k < part.size(); ++k) {
            if (part[k].Text == "(") ++parens;
            if (part[k].Text == ")" && parens > 0) --parens;
            if (part[k].Text == "<") angleIsPassing.push_back(k > 0 && passing.count(part[k - 1].Text) > 0);
            if (part[k].Text == ">" && !angleIsPassing.empty()) angleIsPassing.pop_back();
            const bool passed = std::find(angleIsPassing.begin(), angleIsPassing.end(), true) != angleIsPassing.end();
            if (parens > 0 || passed || !components.count(part[k].Text)) continue;
            if (d == 0 && baseType.empty()) baseType = part[k].Text;
            size_t next = k + 1;
            if (next < part.size() && part[next].Text == "<") next = SkipAngles(part, next); // Manager<MGame>*
            while (next < part.size() && (part[next].Text == "const" || part[next].Text == "volatile")) ++next;
            // T*(...) is a function type returning the pointer (std::function<T*(int)>), not storage.
            const bool returned = next + 1 < part.size() && part[next + 1].Text == "(";
            if (next < part.size() && part[next].Text == "*" && !returned) pointee = part[k].Text;
        }
        if (pointee.empty() && d > 0 && !baseType.empty() && !part.empty() && part.front().Text == "*") pointee = baseType;
        std::string name;
        for (const Token& token : part)
            if (IsIdentifier(token.Text) && token.Text != "const" && token.Text != "volatile") name = token.Text;
        if (!pointee.empty() && !name.empty()) found.emplace_back(name, pointee);
    }
    return found;
}

std::vector<fs::path> SourceFiles(const fs::path& root, const std::vector<std::string>& dirs) {
    std::vector<fs::path> files;
    for (const std::string& dir : dirs) {
        const fs::path base = root / dir;
        if (!fs::is_directory(base)) {
            std::cerr << "member_ref_check: no folder " << base.string() << "\n";
            std::exit(2);
        }
        for (const auto& entry : fs::recursive_directory_iterator(base)) {
            const std::string ext = entry.path().extension().string();
            if (entry.is_regular_file() && (ext == ".h" || ext == ".hpp" || ext == ".cpp")) files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    files.erase(std::unique(files.begin(), files.end()), files.end());
    return files;
}

FileParser ParseFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    FileParser parser(Tokenise(Blank(text.str())));
    parser.Parse();
    return parser;
}

// Keys "path Class::member" with their reasons, from a list file ('#' starts a comment line).
std::map<std::string, std::string> ReadList(const fs::path& file, bool reasonRequired) {
    std::map<std::string, std::string> entries;
    std::ifstream in(file);
    if (!in) {
        std::cerr << "member_ref_check: cannot read " << file.string() << "\n";
        std::exit(2);
    }
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        std::istringstream fields(line);
        std::string path, member, reason;
        fields >> path;
        if (path.empty() || path[0] == '#') continue;
        fields >> member;
        std::getline(fields >> std::ws, reason);
        if (member.find("::") == std::string::npos || (reasonRequired && reason.empty())) {
            std::cerr << file.string() << ":" << number << ": expected \"path Class::member" << (reasonRequired ? " reason" : "") << "\"\n";
            std::exit(2);
        }
        entries[path + " " + member] = reason;
    }
    return entries;
}

} // namespace

int main(int argc, char** argv) {
    fs::path root = ".";
    std::vector<std::string> classDirs, checkDirs;
    fs::path allowFile, expectFile;
    std::vector<std::string>* list = nullptr;
    for (int a = 1; a < argc; ++a) {
        std::string arg = argv[a];
        if (arg == "--root" && a + 1 < argc) root = argv[++a], list = nullptr;
        else if (arg == "--allow" && a + 1 < argc) allowFile = argv[++a], list = nullptr;
        else if (arg == "--expect" && a + 1 < argc) expectFile = argv[++a], list = nullptr;
        else if (arg == "--classes") list = &classDirs;
        else if (arg == "--check") list = &checkDirs;
        else if (list && arg.rfind("--", 0) != 0) list->push_back(arg);
        else {
            std::cerr << "usage: member_ref_check --root DIR --classes DIR... --check DIR... [--allow FILE] [--expect FILE]\n";
            return 2;
        }
    }
    if (checkDirs.empty()) {
        std::cerr << "member_ref_check: nothing to check (--check DIR...)\n";
        return 2;
    }

    // Component classes: Component and everything that derives from it, however indirectly.
    std::map<std::string, std::set<std::string>> bases;
    std::vector<std::string> allDirs = classDirs;
    allDirs.insert(allDirs.end(), checkDirs.begin(), checkDirs.end());
    for (const fs::path& file : SourceFiles(root, allDirs)) {
        const FileParser parsed = ParseFile(file);
        for (const auto& [name, of] : parsed.Bases()) bases[name].insert(of.begin(), of.end());
    }
    std::set<std::string> components = {"Component"};
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto& [name, of] : bases)
            if (!components.count(name) && std::any_of(of.begin(), of.end(), [&](const std::string& b) { return components.count(b) > 0; }))
                grew = components.insert(name).second;
    }
    // Without the engine's own component classes the check would pass vacuously.
    for (const char* needed : {"Behaviour", "Transform"})
        if (!components.count(needed)) {
            std::cerr << "member_ref_check: the class " << needed << " was not found deriving from Component; check --classes\n";
            return 2;
        }

    std::vector<Finding> findings;
    for (const fs::path& file : SourceFiles(root, checkDirs)) {
        const std::string path = fs::relative(file, root).generic_string();
        const FileParser parsed = ParseFile(file);
        for (const auto& member : parsed.Members())
            for (const auto& [name, pointee] : RawComponentPointers(member.Declaration, components))
                findings.push_back({path, member.Declaration.front().Line, member.Class + "::" + name, pointee});
    }

    const auto allowed = allowFile.empty() ? std::map<std::string, std::string>{} : ReadList(allowFile, true);
    std::set<std::string> found, reported;
    for (const Finding& f : findings) {
        found.insert(f.Key());
        if (allowed.count(f.Key())) continue;
        reported.insert(f.Key());
        if (expectFile.empty())
            std::cout << f.Path << ":" << f.Line << ": " << f.Member << " stores a raw pointer to the component " << f.Pointee
                      << "; hold an Engine::Ref<" << f.Pointee << "> instead\n";
    }
    bool stale = false;
    for (const auto& [key, reason] : allowed)
        if (!found.count(key)) {
            std::cout << allowFile.generic_string() << ": \"" << key << "\" is no longer a raw member; remove it from the list\n";
            stale = true;
        }

    if (!expectFile.empty()) {
        std::set<std::string> expected;
        for (const auto& [key, reason] : ReadList(expectFile, false)) expected.insert(key);
        for (const std::string& key : expected)
            if (!reported.count(key)) std::cout << "not reported: " << key << "\n";
        for (const std::string& key : reported)
            if (!expected.count(key)) std::cout << "reported, not expected: " << key << "\n";
        if (reported != expected || stale) return 1;
        std::cout << "the " << expected.size() << " expected raw members were reported, and nothing else\n";
        return 0;
    }
    std::cout << components.size() << " component classes; " << findings.size() << " raw member(s), " << reported.size()
              << " not allowed\n";
    return reported.empty() && !stale ? 0 : 1;
}
