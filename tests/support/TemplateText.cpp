/*
 * Parses the text before the template is built, so a parse exception leaves no half-made object.
 */
#include "support/TemplateText.h"

#include "engine/Serialization.h"
#include "engine/assets/DataTemplate.h"

namespace Testing {

std::shared_ptr<Engine::DataTemplate> TemplateFromText(std::string file, std::string_view text) {
    return std::make_shared<Engine::DataTemplate>(std::move(file), Engine::ParseJsonTextOrThrow(text));
}

} // namespace Testing
