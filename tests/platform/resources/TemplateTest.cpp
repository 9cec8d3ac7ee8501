// Templates: building prototype trees from JSON, copying them into the scene, and refusing bad ones
// with the file and JSON path of the problem.
#include "platform/resources/Template.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/resources/ComponentRegistry.hpp"
#include "platform/resources/TemplateFields.hpp"

using platform::ComponentRegistry;
using platform::GameObject;
using platform::LogCapture;
using platform::Template;
using platform::TemplateFields;

namespace {

// Feeds JSON text to Template::Parse and checks either the prototype tree it returns or the error
// it logs. The component types are small probes whose factories, added by RegisterTestTypes, read
// their fields through TemplateFields; the TemplateParse fixture owns the registry that links type
// names to them. A good text yields a prototype that belongs to no scene, and Scene::Instantiate
// copies and wakes it. A bad text yields null plus log entries, checked through the table behind
// TemplateRefusal. The expected messages quote type, field and enum names from the factories, so
// the two have to change together.
class Spinner : public platform::Cloneable<Spinner> {
public:
    float speed = 0.0f;
    std::string label;
    glm::vec3 axis{0.0f, 1.0f, 0.0f};
    std::string target;
    // Null until Awake has found the target, so a test can tell from it whether Awake ran on that
    // object.
    platform::Transform* resolved = nullptr;

protected:
    // The path is looked up below this component's own transform, so a copy finds its own child
    // and not the prototype's.
    void Awake() override { resolved = target.empty() ? nullptr : transform().Find(target); }
};

enum class FillMode { Simple, Sliced, Filled };

class Bag : public platform::Cloneable<Bag> {
public:
    int count = 0;
    FillMode mode = FillMode::Simple;
    glm::vec4 tint{1.0f};
    std::vector<std::string> names;
    std::vector<int> steps;
    bool flag = false;
};

class Opaque : public platform::Component {};  // no Clone: cannot be copied
// Left out of RegisterTestTypes: the RectWithoutHandler case relies on no type being registered as
// "RectTransform".
class Rect : public platform::Cloneable<Rect> {
public:
    glm::vec2 size{0.0f};
};

void RegisterTestTypes(ComponentRegistry& registry) {
    // A component member that the factory does not read is refused (the UnreadField case), so a
    // new JSON field needs a matching read here.
    registry.Register<Spinner>("Spinner", [](TemplateFields& fields) {
        auto spinner = std::make_unique<Spinner>();
        spinner->speed = fields.Require<float>("speed");
        spinner->label = fields.Get<std::string>("label", "");
        // The default comes from the new object itself, so the initial value is written in one
        // place only.
        spinner->axis = fields.Get<glm::vec3>("axis", spinner->axis);
        // Besides returning the path, this makes the parse fail when the child is missing: "Slot9"
        // under a root that has only Slot0 is refused.
        spinner->target = fields.ChildPath("target");
        return spinner;
    });
    registry.Register<Bag>("Bag", [](TemplateFields& fields) {
        auto bag = std::make_unique<Bag>();
        bag->count = fields.Get<int>("count", 0);
        // The order of these pairs shows in the refusal text "expected one of Simple, Sliced,
        // Filled".
        bag->mode = fields.Enum<FillMode>(
            "mode",
            {{"Simple", FillMode::Simple}, {"Sliced", FillMode::Sliced}, {"Filled", FillMode::Filled}},
            FillMode::Simple);
        bag->tint = fields.Color("tint", bag->tint);
        bag->names = fields.Get<std::vector<std::string>>("names", {});
        bag->steps = fields.Get<std::vector<int>>("steps", {});
        bag->flag = fields.Get<bool>("flag", false);
        return bag;
    });
    registry.Register<Opaque>("Opaque");
    // The body only throws, so without the written return type the lambda would return void.
    registry.Register<Spinner>(
        "Thrower", [](TemplateFields&) -> std::unique_ptr<Spinner> { throw std::runtime_error("no luck"); });
}

// gtest builds a new fixture for each test, so a type added by one test, such as "RectTransform",
// is absent in the next.
class TemplateParse : public ::testing::Test {
protected:
    TemplateParse() { RegisterTestTypes(registry); }
    std::unique_ptr<Template> Parse(std::string_view text) {
        return Template::Parse(text, "templates/Plate.json", registry, "templates/Plate");
    }
    ComponentRegistry registry;
};

// No axis is given, so the factory's default shows. The tree has two components, one Spinner and
// one Bag, which the instance test counts on.
constexpr const char* kPlate = R"({
  "name": "Plate",
  "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2]},
  "components": [{"type": "Spinner", "speed": 1.5, "label": "main", "target": "Slot1/Fruit"}],
  "children": [
    {"name": "Slot0", "active": false},
    {"name": "Slot1", "children": [{"name": "Fruit", "components": [
        {"type": "Bag", "count": 3, "mode": "Sliced", "tint": "#FF000080", "names": ["a", "b"],
         "steps": [1, -2], "flag": true}]}]}
  ]
})";

TEST_F(TemplateParse, BuildsThePrototypeTree) {
    std::unique_ptr<Template> plate = Parse(kPlate);
    ASSERT_NE(plate, nullptr);
    EXPECT_EQ(plate->Name(), "Plate");
    EXPECT_EQ(plate->Path(), "templates/Plate");
    const GameObject& root = plate->Root();
    EXPECT_EQ(root.GetScene(), nullptr);
    EXPECT_EQ(root.transform().LocalPosition(), glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_NEAR(root.transform().LocalEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(root.transform().LocalScale(), glm::vec3(2.0f));
    ASSERT_EQ(root.transform().ChildCount(), 2);
    EXPECT_FALSE(root.Find("Slot0")->ActiveSelf());

    const Spinner* spinner = root.GetComponent<Spinner>();
    ASSERT_NE(spinner, nullptr);
    EXPECT_EQ(spinner->speed, 1.5f);
    EXPECT_EQ(spinner->label, "main");
    EXPECT_EQ(spinner->axis, glm::vec3(0.0f, 1.0f, 0.0f)) << "absent optional fields keep the default";

    const Bag* bag = root.Find("Slot1/Fruit")->GetComponent<Bag>();
    ASSERT_NE(bag, nullptr);
    EXPECT_EQ(bag->count, 3);
    EXPECT_EQ(bag->mode, FillMode::Sliced);
    EXPECT_NEAR(bag->tint.r, 1.0f, 1e-6f);
    EXPECT_NEAR(bag->tint.g, 0.0f, 1e-6f);
    // The last hex pair is alpha: 80 is 128, giving about 0.502.
    EXPECT_NEAR(bag->tint.a, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(bag->names, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(bag->steps, (std::vector<int>{1, -2}));
    EXPECT_TRUE(bag->flag);
}

TEST_F(TemplateParse, InstancesAreIndependentCopiesThatRunTheirOwnAwake) {
    std::unique_ptr<Template> plate = Parse(kPlate);
    ASSERT_NE(plate, nullptr);
    platform::Scene scene;
    // Holds no component of its own, so it adds nothing to the component count at the end.
    GameObject& holder = scene.CreateObject("Pool");
    GameObject* first = scene.Instantiate(*plate, &holder.transform());
    GameObject* second = scene.Instantiate(*plate);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->Name(), "Plate") << "naming clones is the pool's business";
    EXPECT_EQ(first->transform().Parent(), &holder.transform());
    EXPECT_EQ(first->transform().LocalPosition(), glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_TRUE(first->ActiveInHierarchy());
    EXPECT_FALSE(first->Find("Slot0")->ActiveInHierarchy());

    Spinner* spinner = first->GetComponent<Spinner>();
    ASSERT_NE(spinner, nullptr);
    EXPECT_EQ(spinner->resolved, &first->Find("Slot1/Fruit")->transform()) << "Awake saw the whole copy";
    // Written after both copies were made: a field shared with the second copy or the prototype
    // would now read 9 there.
    spinner->speed = 9.0f;
    EXPECT_EQ(second->GetComponent<Spinner>()->speed, 1.5f);
    EXPECT_EQ(plate->Root().GetComponent<Spinner>()->speed, 1.5f);
    EXPECT_EQ(plate->Root().GetComponent<Spinner>()->resolved, nullptr) << "prototypes never wake";
    // Two copies with a Spinner and a Bag each; the prototype's own two are not counted.
    EXPECT_EQ(scene.ComponentCount(), 4u);
}

// The "rect" member carries no "type": its object goes to the factory registered as
// "RectTransform", and that component lands ahead of those from "components".
TEST_F(TemplateParse, RectFieldsGoToTheRegisteredRectTransformFirst) {
    registry.Register<Rect>("RectTransform", [](TemplateFields& fields) {
        auto rect = std::make_unique<Rect>();
        rect->size = fields.Require<glm::vec2>("size");
        return rect;
    });
    std::unique_ptr<Template> panel = Parse(
        R"({"name": "Panel", "rect": {"size": [100, 40]}, "components": [{"type": "Spinner", "speed": 1}]})");
    ASSERT_NE(panel, nullptr);
    const auto& components = panel->Root().Components();
    ASSERT_EQ(components.size(), 2u);
    // A cast of element 0 checks the position too, which GetComponent would not.
    auto* rect = dynamic_cast<Rect*>(components[0].get());
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->size, glm::vec2(100.0f, 40.0f));
}

struct BadTemplate {
    // Becomes the end of the gtest case name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    const char* json;
    const char* error;  // the whole message after the file name
};

// TemplateParse already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class TemplateRefusal : public TemplateParse, public ::testing::WithParamInterface<BadTemplate> {};

TEST_P(TemplateRefusal, LogsFileAndJsonPathAndBuildsNothing) {
    LogCapture log;
    EXPECT_EQ(Parse(GetParam().json), nullptr);
    std::string expected = std::string("templates/Plate.json: ") + GetParam().error;
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, expected))
        << "wanted: " << expected << "\ngot: " << (log.Entries().empty() ? "" : log.Entries()[0].text);
}

// Paths in the messages are JSON Pointers: array elements count from 0, so the second Spinner of
// the first child is /children/0/components/1, and a slash inside a member name is written ~1,
// which turns "a/b" into /a~1b. The document itself appears as (root).
INSTANTIATE_TEST_SUITE_P(
    Cases, TemplateRefusal,
    ::testing::Values(
        BadTemplate{"Malformed", R"({"name": "Plate",)", "malformed JSON"},
        BadTemplate{"RootNotObject", "[1]", "(root): expected object"},
        BadTemplate{"MissingName", "{}", "/name: missing member"},
        BadTemplate{"UnknownMember", R"({"name": "P", "colour": 1})", "/colour: unknown member"},
        BadTemplate{"EscapedMember", R"({"name": "P", "a/b": 1})", "/a~1b: unknown member"},
        BadTemplate{"ActiveNotBool", R"({"name": "P", "active": "yes"})", "/active: expected true or false"},
        BadTemplate{"ShortPosition", R"({"name": "P", "transform": {"position": [1, 2]}})",
                    "/transform/position: expected an array of 3 numbers"},
        BadTemplate{"UnknownType", R"({"name": "P", "components": [{"type": "Nope"}]})",
                    "/components/0/type: unknown component type 'Nope'"},
        BadTemplate{"DeepWrongFieldType",
                    R"({"name": "P", "children": [{"name": "c", "components": [
                        {"type": "Spinner", "speed": 1}, {"type": "Spinner", "speed": "fast"}]}]})",
                    "/children/0/components/1/speed: expected number"},
        BadTemplate{"MissingField", R"({"name": "P", "components": [{"type": "Spinner"}]})",
                    "/components/0/speed: missing field"},
        BadTemplate{"UnreadField",
                    R"({"name": "P", "components": [{"type": "Spinner", "speed": 1, "sped": 2}]})",
                    "/components/0/sped: unknown field for Spinner"},
        BadTemplate{"MissingChild",
                    R"({"name": "P", "components": [{"type": "Spinner", "speed": 1, "target": "Slot9"}],
                        "children": [{"name": "Slot0"}]})",
                    "/components/0/target: no child 'Slot9' under 'P'"},
        BadTemplate{"NotCopyable", R"({"name": "P", "components": [{"type": "Opaque"}]})",
                    "/components/0: component type Opaque cannot be copied"},
        BadTemplate{"RectWithoutHandler", R"({"name": "P", "rect": {}})",
                    "/rect: no RectTransform component type is registered"},
        BadTemplate{"ChildrenNotArray", R"({"name": "P", "children": {}})", "/children: expected array"},
        BadTemplate{"FactoryThrows", R"({"name": "P", "components": [{"type": "Thrower"}]})",
                    "/components/0: building Thrower failed: no luck"},
        BadTemplate{"FractionalInt", R"({"name": "P", "components": [{"type": "Bag", "count": 1.5}]})",
                    "/components/0/count: expected integer"},
        BadTemplate{"UnknownEnum", R"({"name": "P", "components": [{"type": "Bag", "mode": "Tiled"}]})",
                    "/components/0/mode: expected one of Simple, Sliced, Filled"},
        BadTemplate{"BadColour", R"({"name": "P", "components": [{"type": "Bag", "tint": "#12345"}]})",
                    "/components/0/tint: expected a colour"},
        BadTemplate{"MixedStrings", R"({"name": "P", "components": [{"type": "Bag", "names": ["a", 1]}]})",
                    "/components/0/names: expected an array of strings"}),
    [](const ::testing::TestParamInfo<BadTemplate>& param) { return std::string(param.param.name); });

// Two problems at different depths: after the bad "active" the parse still goes on into the
// children and logs both. The number 1 does not pass as true.
TEST_F(TemplateParse, EveryProblemIsReportedNotJustTheFirst) {
    LogCapture log;
    EXPECT_EQ(Parse(R"({"name": "P", "active": 1, "children": [{"name": 2}]})"), nullptr);
    EXPECT_TRUE(log.Contains("/active: expected true or false"));
    EXPECT_TRUE(log.Contains("/children/0/name: expected string"));
}

}  // namespace
