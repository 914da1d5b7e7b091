/*
 * Decides whether a web address may be opened and hands it to the opener in use. Open runs Check
 * first; a refusal is logged in escaped form and nothing is handed over, while an accepted address
 * goes on unchanged to the opener held in g_opener. That slot is filled on first need from
 * DefaultOpener, so Open and Recorder can both create the default, and Use swaps what it holds.
 */
#include "engine/system/OpenAddress.h"

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/ResettableStatic.h"
#include "engine/system/AddressRecorder.h"
#include "engine/system/SdlAddressOpener.h"
#include "engine/system/BrowserAddressOpener.h"
#include "engine/system/XdgAddressOpener.h"

#include <cctype>
#include <fmt/format.h>

namespace Engine {

namespace {

constexpr size_t kMaxLength = 2048;

ResettableStatic<std::shared_ptr<AddressOpener>> g_opener;

std::shared_ptr<AddressOpener> MakeOpener(OpenAddress::OpenerKind kind) {
    switch (kind) {
    case OpenAddress::OpenerKind::Recorder: return std::make_shared<AddressRecorder>();
    case OpenAddress::OpenerKind::Xdg: return std::make_shared<XdgAddressOpener>();
    case OpenAddress::OpenerKind::Browser: return std::make_shared<BrowserAddressOpener>();
    case OpenAddress::OpenerKind::Sdl: return std::make_shared<SdlAddressOpener>();
    }
    // Reached only by a value outside the enum; the fallback records and opens nothing.
    return std::make_shared<AddressRecorder>();
}

AddressOpener& Opener() {
    // An empty slot means no choice yet or a call of Use with null; both lead to the platform
    // default here.
    if (!g_opener.Get()) g_opener.Get() = MakeOpener(OpenAddress::DefaultOpener(Application::IsHeadless()));
    return *g_opener.Get();
}

bool IsUrlCharacter(unsigned char c) {
    // Unreserved and reserved characters of RFC 3986, and '%' for escapes.
    if (std::isalnum(c)) return true;
    for (char allowed : std::string_view("-._~:/?#[]@!$&'()*+,;=%"))
        if (c == static_cast<unsigned char>(allowed)) return true;
    return false;
}

bool IsHostCharacter(unsigned char c) { return std::isalnum(c) || c == '-' || c == '.'; }

// The address as it may be shown in a log line: control characters escaped.
std::string Printable(std::string_view address) {
    std::string shown;
    // At most 200 bytes are read, but an escape takes four characters, so the result can be
    // longer: a newline becomes \x0A. Bytes of 0x7F and up are escaped too.
    for (unsigned char c : address.substr(0, 200)) {
        if (c < 0x20 || c >= 0x7F) shown += fmt::format("\\x{:02X}", c);
        else shown += static_cast<char>(c);
    }
    return address.size() > 200 ? shown + "..." : shown;
}

} // namespace

OpenAddress::OpenerKind OpenAddress::DefaultOpener(bool headless) {
    if (headless) return OpenerKind::Recorder;
#if defined(__EMSCRIPTEN__)
    return OpenerKind::Browser; // a new tab of the page's browser
#elif defined(__ANDROID__)
    // The system's own way: an app has no xdg-open to run.
    return OpenerKind::Sdl;
#else
    // A desktop keeps its handler run without a shell, which works with any SDL.
    return OpenerKind::Xdg;
#endif
}

std::optional<std::string> OpenAddress::Check(std::string_view address) {
    if (address.empty()) return "the address is empty";
    if (address.size() > kMaxLength) return "the address is longer than " + std::to_string(kMaxLength) + " characters";
    for (unsigned char c : address) {
        if (c < 0x20 || c == 0x7F) return "the address holds a control character";
        if (c == ' ') return "the address holds a space";
        if (c >= 0x80) return "the address holds a character outside ASCII, which a URL must escape";
        if (!IsUrlCharacter(c)) return fmt::format("the address holds '{}', which a URL must escape", static_cast<char>(c));
    }
    const size_t schemeEnd = address.find("://");
    if (schemeEnd == std::string_view::npos) return "only http and https addresses are opened";
    std::string scheme(address.substr(0, schemeEnd));
    // Schemes ignore case, so "HTTPS" passes; only this copy is lowered, the address itself keeps
    // its spelling.
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (scheme != "http" && scheme != "https") return "only http and https addresses are opened";

    std::string_view rest = address.substr(schemeEnd + 3);
    // Without a path, query or fragment find_first_of gives npos and the authority is all of the
    // rest.
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    // User information before the host ("https://bank.com@evil.example") only serves to mislead.
    if (authority.find('@') != std::string_view::npos) return "the address names a user before its host";
    // The first colon ends the host, so an IPv6 literal such as "[::1]" is cut to "[" and refused
    // by the character check below.
    std::string_view host = authority.substr(0, authority.find(':'));
    if (host.empty()) return "the address has no host";
    for (unsigned char c : host)
        if (!IsHostCharacter(c)) return "the host may hold only letters, digits, '-' and '.'";
    if (host.front() == '.' || host.back() == '.' || host.front() == '-') return "the host is not a valid name";
    // A host shorter than the authority means a colon followed it. For "example.com:8080" the host
    // has 11 of 16 characters and the port starts at index 12; "example.com:" leaves the port
    // empty and is refused.
    if (host.size() < authority.size()) {
        std::string_view port = authority.substr(host.size() + 1);
        if (port.empty() || port.size() > 5) return "the port is not a number";
        for (unsigned char c : port)
            if (!std::isdigit(c)) return "the port is not a number";
    }
    return std::nullopt;
}

bool OpenAddress::Open(std::string_view address) {
    if (auto refused = Check(address)) {
        Debug::LogError("[OpenAddress]: refused to open \"" + Printable(address) + "\": " + *refused);
        return false;
    }
    return Opener().Open(std::string(address));
}

void OpenAddress::Use(std::shared_ptr<AddressOpener> opener) { g_opener.Get() = std::move(opener); }

// The pointer is borrowed: g_opener shares ownership of the recorder, so it may dangle once Use
// replaces it.
AddressRecorder* OpenAddress::Recorder() { return dynamic_cast<AddressRecorder*>(&Opener()); }

} // namespace Engine
