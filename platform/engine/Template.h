#pragma once
#include <functional>
#include <memory>
#include <string>

namespace Engine {

class GameObject;

// Something Instantiate can make scene objects from. Build returns a detached hierarchy: no callback
// has run on it yet; Instantiate places it and activates it.
class Template {
public:
    virtual ~Template() = default;
    virtual const std::string& Name() const = 0;
    virtual std::unique_ptr<GameObject> Build() const = 0;
};

// A template written in code: a root named after the template, filled by a function.
class CodeTemplate final : public Template {
public:
    ~CodeTemplate() override;
    CodeTemplate(std::string name, std::function<void(GameObject& root)> build)
        : _name(std::move(name)), _build(std::move(build)) {}
    const std::string& Name() const override { return _name; }
    std::unique_ptr<GameObject> Build() const override;

private:
    std::string _name;
    std::function<void(GameObject& root)> _build;
};

} // namespace Engine
