#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace Engine {
class DataTemplate;
}

namespace Testing {

// A data template made from JSON text, as if it had been read from `file` under the assets folder.
// Text that is not JSON throws nlohmann::json::exception (fixed text in a test is the test's own
// mistake). Declared without the JSON library, whose header costs a test source seconds to parse.
std::shared_ptr<Engine::DataTemplate> TemplateFromText(std::string file, std::string_view text);

} // namespace Testing
