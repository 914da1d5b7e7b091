#pragma once
#include <memory>
#include <string>

namespace Engine {

// Something loaded from the assets folder (a material, a mesh, a configuration asset). Assets have
// identity: the same path gives the same object, so two renderers that name one material share it.
class Asset {
public:
    virtual ~Asset(); // out of line, in Asset.cpp: one vtable for every kind of asset
    // Path relative to the assets folder ("materials/red.json"); empty for assets made in code.
    const std::string& AssetPath() const { return _assetPath; }
    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

private:
    friend class AssetDatabase;
    std::string _assetPath;
    std::string _name;
};

template <class T> using AssetRef = std::shared_ptr<T>;

} // namespace Engine
