// Layer names per scene, and the fields templates set on physics components.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "PhysicsTestSupport.h"
#include "engine/core/Log.h"
#include "engine/core/ReadContext.h"
#include "engine/physics/LayerTable.h"
#include "engine/physics/TargetJoint2D.h"

using namespace physics_test;

TEST(Layers, NamesAreKeptPerSceneAndGuarded) {
    std::vector<std::string> logged;
    // The sink refers to the local list, so the previous one must be back before the test returns.
    // Only EXPECT checks are used in between, since an ASSERT could leave early and skip that.
    auto previous =
        engine::Log::SetSink([&](LogLevel, std::string_view line) { logged.emplace_back(line); });
    Scene scene, other;
    auto& layers = scene.System<LayerTable>();
    EXPECT_EQ(layers.NameToLayer("Default"), 0);
    EXPECT_EQ(layers.NameToLayer("Ignore Raycast"), LayerTable::IGNORE_RAYCAST);
    EXPECT_EQ(layers.NameToLayer("Mirror"), -1);
    EXPECT_TRUE(layers.SetLayerName(8, "Mirror"));
    EXPECT_EQ(LayerMask::NameToLayer(scene, "Mirror"), 8);
    EXPECT_EQ(LayerMask::LayerToName(scene, 8), "Mirror");
    EXPECT_EQ(LayerMask::NameToLayer(other, "Mirror"), -1);  // another scene, another table
    EXPECT_FALSE(layers.SetLayerName(9, "Mirror"));          // taken
    EXPECT_FALSE(layers.SetLayerName(0, "Floor"));           // "Default" stays
    EXPECT_FALSE(layers.SetLayerName(32, "Beyond"));
    EXPECT_EQ(LayerMask::LayerToName(scene, 40), "");
    // One line for each of the three refused names. Looking up an unknown name or a layer number
    // out of range must stay silent.
    EXPECT_EQ(logged.size(), 3u);
    // A mask has 32 bits, for layers 0 to 31. Layer 32 has to be answered with false and not by
    // shifting past the end of the int.
    EXPECT_FALSE(LayerMask::Contains(LayerMask::ALL, 32));
    EXPECT_TRUE(LayerMask::Contains(LayerMask::ALL, 31));
    EXPECT_FALSE(LayerMask::Contains(LayerMask::DEFAULT_RAYCAST_LAYERS, 2));
    engine::Log::SetSink(previous);
}

namespace {
// Reads field values only; templates with references are the asset loader's business.
class ValuesOnly final : public ReadContext {
public:
    // Reports the field's path and never calls the callback, so a template field that needs a
    // reference shows up as an error.
    void ResolveReference(std::string_view, std::string_view jsonPath, RefTarget,
                          std::function<void(Object*)>) override {
        Error(jsonPath, "no references here");
    }
    std::shared_ptr<Asset> LoadAsset(std::string_view, const std::type_info&,
                                     std::string_view jsonPath) override {
        Error(jsonPath, "no assets here");
        return nullptr;
    }
};

// Sets fields by name through the type's field table, as a template would. The ASSERT leaves only
// this function on an unknown name; the calling test is marked failed but goes on.
void ReadFields(Component& c, const nlohmann::json& fields, ReadContext& ctx) {
    for (const auto& [name, value] : fields.items()) {
        const FieldInfo* f = c.type().FindField(name);
        ASSERT_NE(f, nullptr) << c.type().name << "." << name;
        f->read(c, value, ctx, "/" + name);
    }
}
}  // namespace

TEST(Layers, TemplatesSetColliderBodyAndJointFields) {
    Scene scene;
    ValuesOnly ctx;
    // The object stays under construction while its fields are read, so the components have their
    // values before FinishConstruction runs.
    GameObject* o = scene.CreateObjectUnderConstruction("Drawer", nullptr);
    const struct {
        const char* type;
        nlohmann::json fields;
    } parts[] = {
        {"PolygonCollider2D",
         {{"points", {{0, 0}, {2, 0}, {2, 1}, {0, 1}}}, {"offset", {-1, 0}}, {"isTrigger", true}}},
        {"Rigidbody2D", {{"bodyType", 1}, {"mass", 3.5}, {"freezeRotation", true}}},
        {"TargetJoint2D", {{"maxForce", 50}, {"frequency", 4}, {"autoConfigureTarget", false}}},
    };
    for (const auto& part : parts) {
        const TypeInfo* type = TypeRegistry::Instance().Find(part.type);
        ASSERT_NE(type, nullptr) << part.type;
        ReadFields(*o->AddComponent(*type), part.fields, ctx);
    }
    EXPECT_TRUE(ctx.ok());
    scene.FinishConstruction(o);
    auto* polygon = o->GetComponent<PolygonCollider2D>();
    auto* rb = o->GetComponent<Rigidbody2D>();
    auto* joint = o->GetComponent<TargetJoint2D>();
    // Stops here if a component is missing, because the lines below dereference all three.
    ASSERT_TRUE(polygon && rb && joint);
    EXPECT_TRUE(polygon->isTrigger);
    EXPECT_EQ(rb->bodyType, RigidbodyType2D::Kinematic);
    EXPECT_EQ(rb->mass, 3.5f);
    EXPECT_EQ(joint->maxForce, 50);
    auto& physics = scene.System<Physics2D>();
    // The outline runs from x 0 to 2 and the offset moves it to -1 to 1. So 0.5 is inside and 1.5
    // is not, though it would be without the offset.
    EXPECT_EQ(physics.OverlapPoint({0.5f, 0.5f}), polygon);
    EXPECT_EQ(physics.OverlapPoint({1.5f, 0.5f}), nullptr);
    // Base types can be found by name but have no factory, so a template cannot create one.
    for (const char* abstract : {"Collider2D", "Joint2D"}) {
        const TypeInfo* type = TypeRegistry::Instance().Find(abstract);
        ASSERT_NE(type, nullptr);
        EXPECT_FALSE(type->factory) << abstract;
    }
}
