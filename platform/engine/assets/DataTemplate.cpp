/*
 * Turns JSON object nodes into trees of game objects, either one template at a time or all the
 * roots of a scene. Each node becomes an object, new or instantiated from a nested template, and
 * then receives its settings, components, children and overrides in that order. References between
 * objects wait in the LoadContext as fix-ups, which run only once the whole tree, or every root of
 * a scene, stands. Nested builds on one thread share a stack of the templates in progress, which
 * exposes cycles, and a running count of the nested templates left out.
 */
#include "engine/assets/DataTemplate.h"

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/LayerNames.h"
#include "engine/Serialization.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/TypeRegistry.h"

#include <algorithm>
#include <set>
#include <sstream>

namespace Engine {
namespace {

// The outermost template is built at depth 0 and each nested one a step deeper, so a template at
// depth 16 can no longer nest another.
constexpr int kMaxNesting = 16;
// Objects below objects, counted across nested templates: deep enough for any authored hierarchy,
// shallow enough that building it never exhausts the stack.
constexpr int kMaxObjectDepth = 64;

// The templates being built on this thread, outermost first, to find a template nested in itself.
thread_local std::vector<const DataTemplate*> t_building;
// Nested templates left out of builds so far (failed to load, or nesting themselves), so a caller
// can tell a whole build from one that is missing parts whose problems were reported elsewhere.
thread_local int t_nestedLeftOut = 0;

// The text of a node's "name", or `fallback` when it has none or it is not a text.
std::string NameOf(const nlohmann::json& node, const std::string& fallback) {
    // For a node that is not an object, its own end() stands in for the search result, so the
    // comparison below always involves iterators of the same value.
    auto name = node.is_object() ? node.find("name") : node.end();
    return name != node.end() && name->is_string() ? name->get<std::string>() : fallback;
}

// Finds "A/B/C" below `root` ("" or "." is the root itself).
GameObject* FindPath(GameObject& root, const std::string& path) {
    // The path is relative, so the root's own name is not part of it. "Inner/View" looks for Inner
    // below the root and then for View below Inner, and gives null at the first step that is not
    // found.
    if (path.empty() || path == ".") return &root;
    GameObject* current = &root;
    std::stringstream parts(path);
    std::string part;
    while (std::getline(parts, part, '/')) {
        // Empty and "." steps are skipped, so "A//B" and "./A/B" lead to the same object as "A/B".
        if (part.empty() || part == ".") continue;
        Transform* child = current->GetTransform().Find(part);
        if (!child) return nullptr;
        current = &child->GetGameObject();
    }
    return current;
}

// Builds the nodes of one file and sends their problems to that file's context. A nested template
// goes through BuildTemplate, which makes a new context and builder, so its problems name its own
// file and not the one nesting it.
class NodeBuilder {
public:
    explicit NodeBuilder(LoadContext& context) : _context(context) {}

    // Builds a node (and its children) as a detached root, or under `parent`.
    std::unique_ptr<GameObject> BuildRoot(const nlohmann::json& node, int depth, int objectDepth) {
        // Without a parent, Build hands the ownership over through `root`, which stays empty when
        // the node is left out.
        std::unique_ptr<GameObject> root;
        Build(node, nullptr, &root, depth, objectDepth);
        return root;
    }

    // With a `parent` the object is created or adopted below it and `detached` is not used;
    // without one, `detached` must not be null, because it receives the ownership. The returned
    // pointer never owns the object, and null means that this node was left out.
    GameObject* Build(const nlohmann::json& node, Transform* parent, std::unique_ptr<GameObject>* detached, int depth,
                      int objectDepth) {
        if (!node.is_object()) {
            _context.AddProblem(_context.FieldPath(), "an object node");
            return nullptr;
        }
        // A root counts as 0 and its children as 1, so levels 0 to 63 are built and a node at 64
        // is refused. The root of a nested template takes the level of the node that nests it,
        // which makes the limit hold across files.
        if (objectDepth >= kMaxObjectDepth) {
            _context.AddProblem(_context.FieldPath(), "objects nested at most " + std::to_string(kMaxObjectDepth) + " deep");
            return nullptr;
        }
        CheckKeys(node);
        // A name that is not a text is reported but does not stop the build: a plain node falls
        // back to "GameObject", a nested one keeps the name its template gave it.
        if (auto name = node.find("name"); name != node.end() && !name->is_string()) _context.AddProblem(Here("name"), "a text");
        GameObject* object = nullptr;
        if (node.contains("template")) {
            object = BuildNested(node, parent, detached, depth, objectDepth);
            // Counted here for every reason BuildNested can fail, including those that log
            // nothing, since BuildWhole relies on this count to notice the missing part.
            if (!object) ++t_nestedLeftOut;
            if (!object) return nullptr;
        } else {
            std::string name = NameOf(node, "GameObject");
            if (parent) {
                object = GameObject::Create(name, parent);
            } else {
                *detached = GameObject::CreateDetached(name);
                object = detached->get();
            }
        }
        // The settings come before the components, so a component joins an object that already has
        // its tag, layer, placement and active state.
        ApplyObjectSettings(*object, node);
        // Components and children are also read on a node that nests a template, where they are
        // added to what the template already brought.
        if (auto components = node.find("components"); components != node.end()) {
            if (!components->is_array()) _context.AddProblem(Here("components"), "a list of components");
            else
                for (size_t i = 0; i < components->size(); ++i) {
                    _context.PushField("components[" + std::to_string(i) + "]");
                    AddComponent(*object, (*components)[i]);
                    _context.PopField();
                }
        }
        if (auto children = node.find("children"); children != node.end()) {
            if (!children->is_array()) _context.AddProblem(Here("children"), "a list of object nodes");
            else
                for (size_t i = 0; i < children->size(); ++i) {
                    _context.PushField("children[" + std::to_string(i) + "]");
                    // The result is not needed: a child that cannot be built is left out, while
                    // its siblings and this object remain.
                    Build((*children)[i], &object->GetTransform(), nullptr, depth, objectDepth + 1);
                    _context.PopField();
                }
        }
        // Overrides come last because their paths may lead to anything below this object, both the
        // parts of a nested template and the children just built.
        if (node.contains("overrides")) ApplyOverrides(*object, node["overrides"]);
        return object;
    }

private:
    // Gives the key alone at the root of a template, for example "name", and "children[2].name"
    // inside its third child.
    std::string Here(const std::string& key) const {
        std::string path = _context.FieldPath();
        return path.empty() ? key : path + "." + key;
    }

    // An unknown key is only reported and the node is still built, so a misspelt "position" leaves
    // the object where it was. A new key has to be added both to the set and to the text of the
    // message.
    void CheckKeys(const nlohmann::json& node) {
        static const std::set<std::string> known = {"name",  "active",     "tag",      "layer",   "position", "rotation",
                                                    "scale", "components", "children", "template", "overrides"};
        for (auto it = node.begin(); it != node.end(); ++it)
            if (!known.count(it.key()))
                _context.AddProblem(Here(it.key()), "a node key (name, active, tag, layer, position, rotation, scale, components, "
                                                    "children, template, overrides)");
    }

    // A missing key leaves `out` untouched. Callers therefore pass in the object's current value,
    // which serves as the default.
    template <class T> void ReadValue(const nlohmann::json& node, const char* key, T& out) {
        auto found = node.find(key);
        if (found == node.end()) return;
        if (auto error = JsonCodec<T>::Read(*found, out)) _context.AddProblem(Here(key), error->Expected);
    }

    void ApplyObjectSettings(GameObject& object, const nlohmann::json& node) {
        // A plain node got its name when it was created, so only an instance of a nested template
        // is renamed here.
        if (node.contains("name") && node.contains("template")) object.SetName(NameOf(node, object.Name()));
        // Every setting starts from what the object has now, so a nested template keeps its own
        // values wherever the node gives none.
        bool active = object.ActiveSelf();
        ReadValue(node, "active", active);
        std::string tag = object.Tag();
        ReadValue(node, "tag", tag);
        object.SetTag(tag);
        if (auto layer = node.find("layer"); layer != node.end()) {
            // A layer is taken either as a number from 0 to 31 or as a name, for which a negative
            // result from LayerNames::Find means that it is unknown. In the other cases the object
            // keeps its layer.
            if (layer->is_number_integer() && layer->get<int>() >= 0 && layer->get<int>() < 32) object.SetLayer(layer->get<int>());
            else if (layer->is_string() && LayerNames::Find(layer->get<std::string>()) >= 0)
                object.SetLayer(LayerNames::Find(layer->get<std::string>()));
            else _context.AddProblem(Here("layer"), "a layer number 0-31 or a known layer name");
        }
        Transform& transform = object.GetTransform();
        Vector3 position = transform.LocalPosition(), scale = transform.LocalScale();
        Vector3 euler = transform.LocalEulerAngles();
        ReadValue(node, "position", position);
        ReadValue(node, "scale", scale);
        // Position and scale are written back even when unchanged, but the rotation is set only if
        // the node has one, so that a nested template's rotation is not rewritten from its Euler
        // angles.
        const bool rotated = node.contains("rotation");
        ReadValue(node, "rotation", euler);
        transform.SetLocalPosition(position);
        transform.SetLocalScale(scale);
        if (rotated) transform.SetLocalEulerAngles(euler);
        // Inactive objects stay inactive as templates: nothing runs on them until activated.
        object.SetActive(active);
    }

    // A component that cannot be made is reported and skipped, and the object stays without it. A
    // problem in a single key or field does not prevent the component from being added.
    void AddComponent(GameObject& object, const nlohmann::json& entry) {
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
            _context.AddProblem(_context.FieldPath(), "a component {\"type\": full type name, \"fields\": {...}}");
            return;
        }
        std::string typeName = entry["type"].get<std::string>();
        const TypeInfo* type = TypeRegistry::Find(typeName);
        // A registered type that has no way to create a component is refused just like an unknown
        // name.
        if (!type || !type->CreateComponent) {
            _context.AddProblem(Here("type"), "a known component type, but \"" + typeName + "\" is not one");
            return;
        }
        for (auto it = entry.begin(); it != entry.end(); ++it)
            if (it.key() != "type" && it.key() != "fields" && it.key() != "enabled")
                _context.AddProblem(Here(it.key()), "a component key (type, enabled, fields)");
        std::unique_ptr<Component> component = type->CreateComponent();
        if (auto enabled = entry.find("enabled"); enabled != entry.end()) {
            // Only a Behaviour takes the flag; for other components a boolean is accepted and
            // changes nothing.
            if (!enabled->is_boolean()) _context.AddProblem(Here("enabled"), "a boolean (true or false)");
            else if (auto* behaviour = dynamic_cast<Behaviour*>(component.get())) behaviour->SetEnabled(enabled->get<bool>());
        }
        if (entry.contains("fields")) {
            _context.PushField("fields");
            ReadFields(*type, type->Self(component.get()), entry["fields"], _context);
            _context.PopField();
        }
        // The component is attached only now, so the object never holds one whose enabled flag and
        // fields are still to be read.
        object.AddComponent(std::move(component));
    }

    // Makes a new instance of the template that the node names and passes on its ownership in the
    // same way as Build. On null nothing has been attached to `parent`.
    GameObject* BuildNested(const nlohmann::json& node, Transform* parent, std::unique_ptr<GameObject>* detached, int depth,
                            int objectDepth) {
        if (!node["template"].is_string()) {
            _context.AddProblem(Here("template"), "the asset path of a template");
            return nullptr;
        }
        std::string path = node["template"].get<std::string>();
        if (depth >= kMaxNesting) {
            _context.AddProblem(Here("template"), "templates nested at most " + std::to_string(kMaxNesting) + " deep");
            return nullptr;
        }
        std::string problem;
        std::shared_ptr<Asset> loaded = AssetDatabase::LoadAny(path, &problem);
        auto nested = std::dynamic_pointer_cast<DataTemplate>(loaded);
        if (!nested) {
            // A file whose own problems were logged is not reported again at every place that nests it.
            if (!loaded && AssetDatabase::FailedWithReport(path)) return nullptr;
            // The loader's own explanation is used if there is one. An asset that did load but is
            // not a template gets the general wording.
            _context.AddProblem(Here("template"), loaded || problem.empty() ? "a template at \"" + path + "\"" : problem);
            return nullptr;
        }
        // Reported where the cycle was found; every other place that nests it just leaves it out.
        if (nested->NestsItself()) return nullptr;
        // Templates are compared by address. If X nests A, A nests B and B nests A, the stack
        // holds X, A, B and the search stops at A. A and B are marked and the chain reads "A -> B
        // -> A", while X is not part of the cycle and is still built without A.
        if (auto cycleStart = std::find(t_building.begin(), t_building.end(), nested.get()); cycleStart != t_building.end()) {
            std::string chain;
            for (auto it = cycleStart; it != t_building.end(); ++it) {
                (*it)->MarkNestsItself();
                chain += (*it)->AssetPath() + " -> ";
            }
            _context.AddProblem(Here("template"), "a template that does not nest itself, but " + chain + nested->AssetPath() +
                                                      " is a cycle");
            return nullptr;
        }
        // The nested template resolves its own references inside its own instance.
        std::unique_ptr<GameObject> built = BuildTemplate(*nested, depth + 1, objectDepth);
        if (!built) return nullptr;
        if (parent) return GameObject::Adopt(std::move(built), parent);
        *detached = std::move(built);
        return detached->get();
    }

    // Applies the entries in order, so a later one wins over an earlier one for the same value. A
    // faulty entry is reported and the others still apply.
    void ApplyOverrides(GameObject& root, const nlohmann::json& overrides) {
        if (!overrides.is_array()) {
            _context.AddProblem(Here("overrides"), "a list of overrides");
            return;
        }
        for (size_t i = 0; i < overrides.size(); ++i) {
            _context.PushField("overrides[" + std::to_string(i) + "]");
            const nlohmann::json& entry = overrides[i];
            auto objectKey = entry.is_object() ? entry.find("object") : entry.end();
            std::string objectPath = objectKey != entry.end() && objectKey->is_string() ? objectKey->get<std::string>() : std::string();
            GameObject* target = entry.is_object() ? FindPath(root, objectPath) : nullptr;
            // This has to be tested before `target`: an "object" that is not a text leaves the
            // path empty, which finds the root, and the override would then change the wrong
            // object.
            if (objectKey != entry.end() && !objectKey->is_string()) {
                _context.AddProblem(_context.FieldPath() + ".object", "the path of an object (a text)");
            } else if (!target) {
                _context.AddProblem(_context.FieldPath(), "an override of an existing object, but \"" + objectPath + "\" does not exist");
            } else {
                if (entry.contains("active")) {
                    bool active = target->ActiveSelf();
                    ReadValue(entry, "active", active);
                    target->SetActive(active);
                }
                if (entry.contains("component")) OverrideComponent(*target, entry);
            }
            _context.PopField();
        }
    }

    // Changes an existing component and never adds one. Fields that the entry does not name keep
    // the values they had.
    void OverrideComponent(GameObject& target, const nlohmann::json& entry) {
        std::string typeName = entry["component"].is_string() ? entry["component"].get<std::string>() : std::string();
        const TypeInfo* type = TypeRegistry::Find(typeName);
        Component* component = nullptr;
        if (type)
            for (const auto& candidate : target.Components())
                if (const Component& c = *candidate; std::type_index(typeid(c)) == type->Type) {
                    component = candidate.get();
                    break;
                }
        if (!component) {
            _context.AddProblem(Here("component"), "a component on \"" + target.Name() + "\", but it has no \"" + typeName + "\"");
            return;
        }
        if (entry.contains("fields")) {
            _context.PushField("fields");
            // A nested template has resolved its own references by now. A reference overridden
            // here belongs to the outer file and is resolved with that file's fix-ups, against the
            // outer root.
            ReadFields(*type, type->Self(component), entry["fields"], _context);
            _context.PopField();
        }
    }

public:
    // The common path for outermost and nested templates. It returns null when the template
    // belongs to a cycle, when its root node cannot be built or when reading throws.
    static std::unique_ptr<GameObject> BuildTemplate(const DataTemplate& source, int depth, int objectDepth) {
        if (source.NestsItself()) return nullptr;
        LoadContext context(source.AssetPath().empty() ? source.Name() : source.AssetPath());
        // Makes this context the current one for value readers and brings the outer template's
        // context back on return.
        LoadContext::Scope scope(context);
        NodeBuilder builder(context);
        // The push needs its pop on every way out. The catch below leads back into the normal
        // flow, so a standard exception does not leave a stale entry that would later look like a
        // cycle.
        t_building.push_back(&source);
        std::unique_ptr<GameObject> root;
        try {
            root = builder.BuildRoot(source.Json(), depth, objectDepth);
        } catch (const std::exception& e) {
            // Readers report what they find; this is the last guard for a value none of them foresaw.
            root.reset();
            // The exception skipped the pops, so the field path still names the place where
            // reading stopped.
            context.AddProblem(context.FieldPath(), std::string("readable data (") + e.what() + ")");
        }
        t_building.pop_back();
        // A template inside a cycle is left out whole: a part of it would be a different object.
        if (source.NestsItself()) root.reset();
        // Without a root the fix-ups are dropped unrun, since the objects they would fill in are
        // gone.
        if (root) context.ResolveFixups([&](const std::string& path) { return FindPath(*root, path); });
        if (source.ProblemsReported()) {
            context.DiscardProblems();
        } else {
            // The mark is set only when there was something to report, so a template that built
            // without problems can still log those of a later build.
            if (context.HasProblems()) source.MarkProblemsReported();
            context.ReportProblems();
        }
        return root;
    }

private:
    LoadContext& _context;
};

} // namespace

// The order of the members in the class matters here: `_file` must be ready as the fallback name,
// and the name must be read before `root` is moved away.
DataTemplate::DataTemplate(std::string file, nlohmann::json root)
    : _file(std::move(file)), _name(NameOf(root, _file)), _root(std::make_shared<const nlohmann::json>(std::move(root))) {}

std::shared_ptr<DataTemplate> DataTemplate::FromText(std::string file, std::string_view text) {
    return std::make_shared<DataTemplate>(std::move(file), ParseJsonTextOrThrow(text));
}

std::unique_ptr<GameObject> DataTemplate::Build() const { return NodeBuilder::BuildTemplate(*this, 0, 0); }

// The count is never reset, so only its change during this build matters. It is raised at every
// level, so a template missing deep inside a nested one also makes `whole` false.
std::unique_ptr<GameObject> DataTemplate::BuildWhole(bool& whole) const {
    const int leftOutBefore = t_nestedLeftOut;
    std::unique_ptr<GameObject> built = Build();
    whole = built && t_nestedLeftOut == leftOutBefore;
    return built;
}

// All roots share one context, which lets a reference in one root point into another. A node that
// fails is left out and the remaining ones are still built.
std::vector<std::unique_ptr<GameObject>> DataTemplate::BuildRoots(const std::string& file, const nlohmann::json& nodes) {
    LoadContext context(file);
    LoadContext::Scope scope(context);
    std::vector<std::unique_ptr<GameObject>> roots;
    if (!nodes.is_array()) {
        context.AddProblem("objects", "a list of object nodes");
    } else {
        NodeBuilder builder(context);
        for (size_t i = 0; i < nodes.size(); ++i) {
            context.PushField("objects[" + std::to_string(i) + "]");
            // Taken after the push, so it includes "objects[i]". If reading throws inside a child,
            // the entries left above this depth are cut off and the PopField below removes the
            // right one.
            const size_t fieldDepth = context.FieldDepth();
            try {
                if (auto root = builder.BuildRoot(nodes[i], 0, 0)) roots.push_back(std::move(root));
            } catch (const std::exception& e) {
                context.AddProblem(context.FieldPath(), std::string("readable data (") + e.what() + ")");
                context.TruncateFields(fieldDepth);
            }
            context.PopField();
        }
        // Scene references start with the root's name: "Managers/MData".
        context.ResolveFixups([&](const std::string& path) -> GameObject* {
            // "Managers/MData" splits into the root "Managers" and the rest "MData". A path
            // without a slash leaves the rest empty, which FindPath takes as the root itself.
            std::string first = path.substr(0, path.find('/'));
            std::string rest = path.find('/') == std::string::npos ? std::string() : path.substr(path.find('/') + 1);
            for (auto& root : roots)
                if (root->Name() == first) return FindPath(*root, rest);
            return nullptr;
        });
    }
    context.ReportProblems();
    return roots;
}

} // namespace Engine
