/*
 * Turns JSON object descriptions into ObjectNode trees, and those trees into live GameObjects.
 * parseObjectNode checks the shape and the component classes; TreeBuilder then creates objects,
 * applies fields and collects object references as Deferred entries, because a path may name an
 * object that is built later. A build must therefore be followed by resolve on the same builder
 * once the tree stands. instantiate and readTemplate wrap that pair in a ConstructionScope, while
 * nodeHasComponent and nodeNumber answer from the parsed nodes alone. Problems are collected in a
 * DataErrors and work goes on where it can.
 */
#include "platform/data/template.h"

#include "platform/core/class_info.h"
#include "platform/core/field_codec.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/data/data_index.h"

namespace engine {
namespace {
// Counts steps from a template into a nested one, not child depth, since children are built at
// their parent's depth. Depths 0 to 16 pass and 17 is refused, which ends the recursion of a
// template that contains itself.
constexpr int kMaxNesting = 16;

// Writes out only when both numbers parse, so a failed read leaves the caller's value as it was.
bool readVec2(const nlohmann::json& j, Vec2& out) {
    Vec2 v;
    if (!j.is_array() || j.size() != 2 || !jsonNumber(j[0], v.x) || !jsonNumber(j[1], v.y)) return false;
    out = v;
    return true;
}
}  // namespace

// Keeps going after a bad key, so one pass reports as many problems as it can; false means some
// key failed, though those that passed are filled in. The name and template keys are read ahead of
// the loop because the path in later messages and the checks on components and overrides depend on
// them.
bool parseObjectNode(const nlohmann::json& j, const std::string& file, const std::string& parentPath, ObjectNode& out, DataErrors& errors) {
    auto fail = [&](const std::string& object, const std::string& field, const std::string& msg) {
        errors.add({file, object, "", field, msg});
        return false;
    };
    if (!j.is_object()) return fail(parentPath, "", "an object description must be a JSON object, not " + jsonTypeName(j));
    bool ok = true;
    if (auto it = j.find("name"); it != j.end()) {
        if (!it->is_string())
            ok = fail(parentPath, "name", "expected a string, got " + jsonTypeName(*it));
        else {
            out.name = it->get<std::string>();
            out.hasName = true;
        }
    }
    if (auto it = j.find("template"); it != j.end()) {
        if (!it->is_string() || it->get<std::string>().empty())
            ok = fail(parentPath, "template", "expected a template name");
        else
            out.templateName = it->get<std::string>();
        // An unnamed instance borrows its template's name for messages: {"template": "door"} under
        // "root" gets the path "root/door". hasName stays false, so buildNode leaves the name of
        // the template's own root alone.
        if (!out.hasName) out.name = out.templateName;
    }
    out.path = parentPath.empty() ? out.name : parentPath + "/" + out.name;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        const nlohmann::json& v = it.value();
        if (key == "name" || key == "template") continue;
        if (key == "tag") {
            if (!v.is_string())
                ok = fail(out.path, key, "expected a string, got " + jsonTypeName(v));
            else
                out.tag = v.get<std::string>(), out.hasTag = true;
        } else if (key == "layer") {
            int layer = -1;
            // The type test turns away 3.0 as well as "3". Of the integers, 0 and 31 pass while -1
            // and 32 fail.
            if (!v.is_number_integer() || !jsonInteger(v, layer) || layer < 0 || layer > 31)
                ok = fail(out.path, key, "expected an integer layer 0..31");
            else
                out.layer = layer, out.hasLayer = true;
        } else if (key == "active") {
            if (!v.is_boolean())
                ok = fail(out.path, key, "expected a bool, got " + jsonTypeName(v));
            else
                out.active = v.get<bool>(), out.hasActive = true;
        } else if (key == "position") {
            if (!readVec2(v, out.position))
                ok = fail(out.path, key, "expected [x, y] of finite numbers");
            else
                out.hasPosition = true;
        } else if (key == "scale") {
            // A zero scale collapses the object and everything under it (and divides by zero in point tests).
            if (!readVec2(v, out.scale) || out.scale.x == 0 || out.scale.y == 0)
                ok = fail(out.path, key, "expected [x, y] of finite numbers other than 0");
            else
                out.hasScale = true;
        } else if (key == "rotation") {
            if (!jsonNumber(v, out.rotation))
                ok = fail(out.path, key, "expected a finite number (degrees)");
            else
                out.hasRotation = true;
        } else if (key == "z") {
            if (!jsonNumber(v, out.z)) ok = fail(out.path, key, "expected a finite number");
        } else if (key == "components") {
            // An instance gets its components from its template, so a list here is refused and
            // only overrides may change their fields.
            if (!out.templateName.empty()) {
                ok = fail(out.path, key, "a template instance takes \"overrides\", not \"components\"");
                continue;
            }
            if (!v.is_array()) {
                ok = fail(out.path, key, "expected a list of components");
                continue;
            }
            // A bad entry is reported and skipped while the others are kept. Each kept entry holds
            // the class and the whole JSON object; its fields are not looked at until applyFields.
            for (const auto& c : v) {
                if (!c.is_object() || !c.contains("class") || !c["class"].is_string()) {
                    ok = fail(out.path, "components", "each component needs \"class\": \"<class name>\"");
                    continue;
                }
                std::string cls = c["class"].get<std::string>();
                const ClassInfo* info = ClassRegistry::instance().find(cls);
                if (!info) {
                    errors.add({file, out.path, cls, "", "unknown component class '" + cls + "'"});
                    ok = false;
                    continue;
                }
                if (!info->creatable()) {
                    errors.add({file, out.path, cls, "", "class '" + cls + "' cannot be created from data"});
                    ok = false;
                    continue;
                }
                out.components.push_back({info, c});
            }
        } else if (key == "children") {
            if (!v.is_array()) {
                ok = fail(out.path, key, "expected a list of objects");
                continue;
            }
            for (const auto& c : v) {
                ObjectNode child;
                // A failed child is still added with whatever it did parse; ok carries the failure
                // up to the outermost caller.
                if (!parseObjectNode(c, file, out.path, child, errors)) ok = false;
                out.children.push_back(std::move(child));
            }
        } else if (key == "overrides") {
            if (out.templateName.empty())
                ok = fail(out.path, key, "\"overrides\" only applies to a template instance");
            else if (!v.is_object())
                ok = fail(out.path, key, "expected {\"ClassName\": {\"field\": value}}");
            else
                out.overrides = v;
        } else {
            ok = fail(out.path, key, "unknown key (expected name, tag, layer, active, position, rotation, scale, z, components, children, template, overrides)");
        }
    }
    return ok;
}

// The LoadContext handed to field readers. It carries the place in the data being read, so a
// reference that fails much later in resolve can still be reported with its file, object,
// component and field.
class TreeBuilder::Context : public LoadContext {
public:
    Context(const DataIndex& index, std::vector<Deferred>& into)
        : index_(index), into_(into) {}
    // Copies the location strings, because field is overwritten for the next key while the entry
    // waits for its path to be resolved.
    void deferObject(const std::string& path, std::function<bool(GameObject*)> assign, std::string expected) override {
        into_.push_back({path, std::move(assign), std::move(expected), file, object, component, field});
    }
    // Resources come from the index and can be looked up at once; only object references have to
    // wait for the tree.
    const void* findResource(std::string_view kind, std::string_view name) override { return index_.find(kind, name); }
    std::string file, object, component, field;

private:
    const DataIndex& index_;
    // The caller picks the list: a nested template collects into its own, the outer tree into the
    // builder's deferred_.
    std::vector<Deferred>& into_;
};

// Applies one component's JSON and reports each bad field without stopping at it. The component is
// matched by its exact class, and cn supplies only that class; the values come from fields, which
// is how applyOverrides can pass a partial object.
void TreeBuilder::applyFields(GameObject& obj, const ObjectNode::ComponentNode& cn, const nlohmann::json& fields, const std::string& file, const std::string& objectPath, std::vector<Deferred>& into) {
    Component* comp = nullptr;
    for (auto& c : obj.components())
        if (&c->classInfo() == cn.cls) comp = c.get();
    if (!comp) return;
    Context ctx(index_, into);
    ctx.file = file;
    ctx.object = objectPath;
    ctx.component = cn.cls->name();
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        // This key chose the component when the node was parsed and is not a field of it.
        if (it.key() == "class") continue;
        if (it.key() == "enabled") {
            if (it->is_boolean())
                comp->setEnabled(it->get<bool>());
            else
                errors_.add({file, objectPath, cn.cls->name(), "enabled", "expected a bool, got " + jsonTypeName(*it)});
            continue;
        }
        const FieldInfo* f = cn.cls->findField(it.key());
        if (!f) {
            errors_.add({file, objectPath, cn.cls->name(), it.key(), "unknown field of " + cn.cls->name()});
            continue;
        }
        // Must be set before fromJson, since a reference deferred during that call copies it.
        ctx.field = f->name;
        std::string error;
        if (!f->access->fromJson(*comp, *it, ctx, error)) {
            // A reader may fail without a message of its own; the error then names the expected
            // type and the JSON type found.
            if (error.empty()) error = "expected " + f->access->typeName() + ", got " + jsonTypeName(*it);
            errors_.add({file, objectPath, cn.cls->name(), f->name, error});
        }
    }
    std::vector<Component::FieldProblem> problems;
    // Runs after all the keys are in, so it can judge fields against each other. On an overridden
    // component it runs once with the template's values and again after the overrides.
    comp->checkFields(problems);
    for (Component::FieldProblem& p : problems) errors_.add({file, objectPath, cn.cls->name(), std::move(p.field), std::move(p.message)});
}

// Reaches only components on the instance's root object, not those on its children. References in
// overrides go to the outer list, so their paths start from the tree that holds the instance, not
// from inside the template.
void TreeBuilder::applyOverrides(GameObject& root, const ObjectNode& node, const std::string& file, std::vector<Deferred>& into) {
    // A node without overrides holds a JSON null here.
    if (!node.overrides.is_object()) return;
    for (auto it = node.overrides.begin(); it != node.overrides.end(); ++it) {
        const ClassInfo* cls = ClassRegistry::instance().find(it.key());
        Component* comp = nullptr;
        // Only the exact class matches; naming a base class ends in the error below.
        if (cls)
            for (auto& c : root.components())
                if (&c->classInfo() == cls) comp = c.get();
        if (!comp) {
            errors_.add({file, node.path, it.key(), "", "the instance of '" + node.templateName + "' has no component " + it.key() + " to override"});
            continue;
        }
        if (!it->is_object()) {
            errors_.add({file, node.path, it.key(), "", "expected {\"field\": value}"});
            continue;
        }
        applyFields(root, {cls, *it}, *it, file, node.path, into);
    }
}

// An instance builds its template's root in its own place and lays its own values over it; a plain
// node creates one object and fills it. Returns null when a template is unknown or nested too
// deeply. The loops over children ignore that null, so a broken child costs only its own subtree.
GameObject* TreeBuilder::buildNode(const ObjectNode& node, const std::string& file, Transform* parent, std::vector<Deferred>& deferred, int depth) {
    if (depth > kMaxNesting) {
        errors_.add({file, node.path, "", "template", "templates nested more than " + std::to_string(kMaxNesting) + " deep (a template that contains itself?)"});
        return nullptr;
    }
    GameObject* obj = nullptr;
    if (!node.templateName.empty()) {
        // A template already linked to the node wins over a lookup by name.
        const Template* t = node.instanceOf ? node.instanceOf : static_cast<const Template*>(index_.find(Template::kResourceKind, node.templateName));
        if (!t) {
            errors_.add({file, node.path, "", "template", "no template named '" + node.templateName + "'"});
            return nullptr;
        }
        // The nested template's own references resolve inside it.
        std::vector<Deferred> inner;
        // Built directly under parent, so the instance adds no extra object in between. Passing
        // the template's file makes errors inside it name that file, not the instance's.
        obj = buildNode(t->root, t->file, parent, inner, depth + 1);
        if (!obj) return nullptr;
        // Set after the recursion so the outermost name stays: if A's root is itself an instance
        // of B, the object is first marked B and then A.
        obj->setTemplateName(t->name);
        // Runs before the instance adds children of its own, so a path in the template can only
        // match objects the template built. A path that finds nothing still reaches assign as
        // null, and its result decides whether that is an error.
        for (Deferred& d : inner) {
            GameObject* target = (d.path.empty() || d.path == ".") ? obj : nullptr;
            if (!target) {
                Transform* tr = obj->transform().find(d.path.c_str());
                target = tr ? &tr->gameObject() : nullptr;
            }
            if (!d.assign(target)) errors_.add({d.file, d.object, d.component, d.field, "'" + d.path + "' is not " + d.expected});
        }
        // Only values the node wrote are applied. If the template has scale [2, 2] and the
        // instance gives just a position, the scale stays [2, 2] instead of falling back to the
        // node's default of [1, 1].
        if (node.hasName) obj->setName(node.name);
        if (node.hasTag) obj->setTag(node.tag);
        if (node.hasLayer) obj->setLayer(node.layer);
        if (node.hasPosition) obj->transform().setLocalPosition(node.position);
        if (node.hasRotation) obj->transform().setLocalRotation(node.rotation);
        if (node.hasScale) obj->transform().setLocalScale(node.scale);
        applyOverrides(*obj, node, file, deferred);
        // These join the template's own children under the same root. The depth is unchanged
        // because no further template has been entered.
        for (const ObjectNode& child : node.children) buildNode(child, file, &obj->transform(), deferred, depth);
        // Works both ways: an instance with active true can switch on a root that its template
        // built inactive.
        if (node.hasActive) obj->setActive(node.active);
        return obj;
    }
    obj = scene_.createObject(node.name, parent);
    obj->setTag(node.tag);
    obj->setLayer(node.layer);
    obj->transform().setLocalPosition(node.position);
    obj->transform().setLocalRotation(node.rotation);
    obj->transform().setLocalScale(node.scale);
    obj->transform().setLocalZ(node.z);
    // All components are added before any fields are applied, so a reader or checkFields that
    // looks at a sibling component finds it whatever the order in the data.
    for (const auto& cn : node.components) obj->addComponent(*cn.cls);
    for (const auto& cn : node.components) applyFields(*obj, cn, cn.fields, file, node.path, deferred);
    for (const ObjectNode& child : node.children) buildNode(child, file, &obj->transform(), deferred, depth);
    // Inactive last, so the children exist when the change is announced.
    if (!node.active) obj->setActive(false);
    return obj;
}

const Template* instanceTemplate(const ObjectNode& node) {
    if (node.templateName.empty()) return nullptr;
    if (node.instanceOf) return node.instanceOf;
    // Asks the current index, where buildNode asks its builder's; with no current index an
    // unlinked instance gives null.
    const DataIndex* index = DataIndex::current();
    return index ? index->find<Template>(node.templateName) : nullptr;
}

namespace {
// Climbs from the class through its bases, so asking for a base class also finds a component of a
// derived one.
bool isNamed(const ClassInfo* cls, std::string_view name) {
    for (; cls; cls = cls->base())
        if (cls->name() == name) return true;
    return false;
}
}  // namespace

bool nodeHasComponent(const ObjectNode& node, std::string_view className, bool searchChildren) {
    for (const auto& c : node.components)
        if (isNamed(c.cls, className)) return true;
    // An instance's components sit in its template, so the search goes there too. Without
    // searchChildren it looks only at the template's root.
    if (const Template* t = instanceTemplate(node); t && nodeHasComponent(t->root, className, searchChildren)) return true;
    if (searchChildren)
        for (const ObjectNode& child : node.children)
            if (nodeHasComponent(child, className, true)) return true;
    return false;
}

// Booleans count as 1 or 0. For an instance, if the template sets a field to 3 and the override
// says 5, the result is 5; if the override holds a string, it is passed over and the result is 3.
std::optional<double> nodeNumber(const ObjectNode& node, std::string_view className, std::string_view field) {
    auto number = [](const nlohmann::json& j) -> std::optional<double> {
        if (j.is_number()) return j.get<double>();
        if (j.is_boolean()) return j.get<bool>() ? 1.0 : 0.0;
        return std::nullopt;
    };
    if (!node.templateName.empty()) {
        const Template* t = instanceTemplate(node);
        if (!t) return std::nullopt;
        std::optional<double> own = nodeNumber(t->root, className, field);
        // Overrides count only when the template itself yields a number, so an override for a
        // component the template lacks gives nothing.
        if (own && node.overrides.is_object())
            for (auto it = node.overrides.begin(); it != node.overrides.end(); ++it) {
                if (it.key() != className || !it->is_object()) continue;
                if (auto f = it->find(std::string(field)); f != it->end())
                    if (auto v = number(*f)) return v;
            }
        return own;
    }
    // The first matching component decides; later ones are not consulted.
    for (const auto& c : node.components) {
        if (!isNamed(c.cls, className)) continue;
        if (auto f = c.fields.find(std::string(field)); f != c.fields.end())
            if (auto v = number(*f)) return v;
        const FieldInfo* info = c.cls->findField(field);
        // With no usable number in the JSON, a temporary component is created just to read the
        // class default through the field's accessor.
        std::unique_ptr<Component> defaults = c.cls->create();
        if (!info || !defaults) return std::nullopt;
        return info->access->getNumber(*defaults);
    }
    return std::nullopt;
}

// References add up in deferred_ across calls, so several roots can be built before a single
// resolve.
GameObject* TreeBuilder::build(const ObjectNode& node, const std::string& file, Transform* parent) {
    return buildNode(node, file, parent, deferred_, 0);
}

void TreeBuilder::resolve(GameObject* root) {
    for (Deferred& d : deferred_) {
        GameObject* target = nullptr;
        if (root) {
            if (d.path.empty() || d.path == ".")
                target = root;
            else if (Transform* t = root->transform().find(d.path.c_str()))
                target = &t->gameObject();
        } else {
            target = scene_.find(d.path);
        }
        // assign is called even without a target and decides whether null is acceptable; only when
        // it refuses does the message tell a missing object from one of the wrong kind.
        if (!d.assign(target)) {
            std::string what = target ? "'" + d.path + "' is not " + d.expected : "no object at path '" + d.path + "'";
            errors_.add({d.file, d.object, d.component, d.field, what});
        }
    }
    // Each entry is assigned once; the builder can then be used for another build.
    deferred_.clear();
}

// A true result means an index was there, not that read ran: a root that cannot be built is passed
// over.
bool readTemplate(const Template& t, const std::function<void(const GameObject& root)>& read) {
    const DataIndex* index = DataIndex::current();
    if (!index) return false;
    Scene* previous = Scene::current();
    {
        Scene scratch("(template reading)", 1);
        // Switched on before the first object exists, so no component code runs at any point of
        // the build.
        scratch.suppressAwake(true);
        Scene::setCurrent(&scratch);
        DataErrors ignored;  // the index was validated when it loaded
        GameObject* root = nullptr;
        {
            Scene::ConstructionScope scope(scratch);
            TreeBuilder builder(scratch, *index, ignored);
            root = builder.build(t.root, t.file, nullptr);
            if (root) builder.resolve(root);
        }
        // Called after construction has ended but while the scratch scene is alive, since the
        // scene's end takes the objects with it.
        if (root) read(*root);
    }
    // Restored after the inner block, so the scratch scene is still the current one while it is
    // torn down.
    Scene::setCurrent(previous);
    return true;
}

GameObject* instantiate(const Template& t, Vec2 position, float rotation, Transform* parent) {
    Scene* scene = Scene::current();
    const DataIndex* index = DataIndex::current();
    if (!scene || !index) {
        log::error("instantiate '" + t.name + "': no current scene or data index");
        return nullptr;
    }
    DataErrors errors;
    GameObject* root = nullptr;
    {
        // Stays open until resolve is done, so components wake with their fields and references
        // already in place.
        Scene::ConstructionScope scope(*scene);
        TreeBuilder builder(*scene, *index, errors);
        root = builder.build(t.root, t.file, parent);
        if (root) {
            root->setTemplateName(t.name);
            // Replaces the position the template gives its root: one authored at [5, 0] and
            // instantiated at (10, 2) stands at (10, 2) in the world, whatever its parent. The
            // root's scale is kept.
            root->transform().setPosition(position);
            root->transform().setRotation(rotation);
            builder.resolve(root);
        }
    }
    // The index was validated at start; anything here is a bug worth seeing.
    for (const DataError& e : errors.all()) log::error(e.toString());
    // Field and reference errors are logged but do not withhold the object; it is null when the
    // root's own template is unknown or nested too deeply.
    return root;
}

GameObject* instantiate(const std::string& templateName, Vec2 position, float rotation, Transform* parent) {
    const DataIndex* index = DataIndex::current();
    const Template* t = index ? index->find<Template>(templateName) : nullptr;
    if (!t) {
        log::error("instantiate: no template named '" + templateName + "'");
        return nullptr;
    }
    return instantiate(*t, position, rotation, parent);
}

}  // namespace engine
