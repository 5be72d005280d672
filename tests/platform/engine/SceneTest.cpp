/*
 * Checks the scene layer from transforms up to whole layouts: composed positions, lookup by path,
 * copies made from a template, the order of lifecycle calls and the messages for faulty layouts.
 * Scenes are built by hand or parsed from JSON text, and a small recording behaviour shows what
 * the engine did to it. That behaviour is registered by name before each test, because layouts and
 * templates refer to component types by name. The log is shared by the process and is cleared at
 * the same point, so that a message found there comes from the running test.
 */
#include <gtest/gtest.h>

#include "platform/engine/Binder.h"
#include "platform/engine/Log.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Scene.h"
#include "support/NearVectors.h"

using namespace Engine;

namespace {

// A behaviour that records its lifecycle and declares one link and one handler.
class Probe : public Behaviour {
public:
    // Names the member that a layout's "links" entry fills and the function that "Probe.Poke"
    // resolves to. The handler captures this, so it may be called only while the Probe lives.
    void Bind(Binder& b) override {
        b.Link("Target", target);
        b.Handler("Poke", [this] { ++pokes; });
    }
    void Awake() override { events += "A"; }
    void Start() override { events += "S"; }
    void Update() override { events += "U"; }

    GameObject* target = nullptr;
    // One letter is added per call, so a string such as "ASUU" proves both the order and the
    // number of calls.
    std::string events;
    int pokes = 0;
};

using testsupport::ExpectNear;

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        Registry::Register<Probe>("Probe");
        Log::Clear();
    }
};

}  // namespace

TEST_F(SceneTest, WorldPositionComposesParentsIncludingMirroring) {
    Scene scene("t");
    GameObject* board = scene.CreateObject("Board");
    board->transform.localPosition = {1, 2, 0};
    board->transform.localScale = {0.5f, 0.5f, 1};
    GameObject* insect = scene.CreateObject("Insect", &board->transform);
    insect->transform.localPosition = {4, 0, 0};
    // The parent's scale applies before its position: 1 + 4 * 0.5 = 3 and 2 + 0 * 0.5 = 2.
    ExpectNear(insect->transform.position(), {3, 2, 0});

    struct Case { Vector3 euler; Vector3 localPoint; Vector3 world; };
    // The insect's own scale is left alone, so a point is rotated, halved by the board and added
    // to (3, 2). In the last case (1, 0) turns to (0, -1), is mirrored to (0, 1) and lands on (3,
    // 2.5); the other order of rotation would give (3, 1.5).
    const Case cases[] = {
        {{0, 0, 0}, {1, 1, 0}, {3.5f, 2.5f, 0}},
        {{0, 0, -90}, {0, 1, 0}, {3.5f, 2, 0}},     // facing right
        {{-180, 0, 0}, {1, 1, 0}, {3.5f, 1.5f, 0}},  // mirrored on x flips y
        {{0, 180, 0}, {1, 1, 0}, {2.5f, 2.5f, 0}},   // mirrored on y flips x
        {{-180, 0, -90}, {1, 0, 0}, {3, 2.5f, 0}},   // z first (to -y), then the mirror (back to +y)
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "euler " << c.euler.x << "," << c.euler.y << "," << c.euler.z);
        insect->transform.localEulerAngles = c.euler;
        ExpectNear(insect->transform.TransformPoint(c.localPoint), c.world);
    }
    // Setting a world position has to undo the board's transform: (0 - 1) / 0.5 = -2 and (0 - 2) /
    // 0.5 = -4. The rotation left over from the last case plays no part.
    insect->transform.SetPosition({0, 0, 0});
    ExpectNear(insect->transform.localPosition, {-2, -4, 0});
}

TEST_F(SceneTest, FindBySlashPath) {
    // Canvas2 begins with the same letters as Canvas, so a path's parts have to match whole names.
    auto scene = LoadSceneText("t", R"({"objects":[
        {"name":"Canvas","children":[{"name":"Home","children":[{"name":"Button"}]},{"name":"Game"}]},
        {"name":"Canvas2"}]})");
    ASSERT_NE(scene->Find("Canvas/Home/Button"), nullptr);
    EXPECT_EQ(scene->Find("Canvas/Home/Button")->name, "Button");
    EXPECT_EQ(scene->Find("Canvas/Game")->transform.parent()->gameObject()->name, "Canvas");
    EXPECT_EQ(scene->Find("Canvas/Nope"), nullptr);
    EXPECT_EQ(scene->Find("Canvas/Home/Button/Deeper"), nullptr);
    // Find on an object takes a path relative to that object, whose own name is left out.
    EXPECT_EQ(scene->Find("Canvas")->Find("Home/Button"), scene->Find("Canvas/Home/Button"));
}

TEST_F(SceneTest, TemplateCopiesKeepNamesLinksAndHandlers) {
    auto tmpl = ObjectTemplate::Parse(R"({"name":"Insect","scale":[2,2,1],"children":[
        {"name":"Body","position":[0,1,0]},
        {"name":"Wing","active":false}],
        "components":[{"type":"Probe","links":{"Target":"Body"}}]})",
                                      "Prefabs/Test");
    ASSERT_TRUE(tmpl);
    Scene scene("t");
    GameObject* parent = scene.CreateObject("Board");
    GameObject* a = scene.Instantiate(*tmpl, &parent->transform);
    GameObject* b = scene.Instantiate(*tmpl, &parent->transform);
    EXPECT_EQ(a->name, "Insect(Clone)");
    EXPECT_EQ(a->transform.parent(), &parent->transform);
    EXPECT_EQ(a->transform.localScale, Vector3(2, 2, 1));
    ASSERT_NE(a->Find("Body"), nullptr);
    EXPECT_FALSE(a->Find("Wing")->activeSelf());
    auto* pa = a->GetComponent<Probe>();
    auto* pb = b->GetComponent<Probe>();
    // Each copy's link points into its own copy, not into the other one.
    EXPECT_EQ(pa->target, a->Find("Body"));
    EXPECT_EQ(pb->target, b->Find("Body"));
    EXPECT_EQ(pa->events, "A");  // awoken at once, started later
    // Two Probes are in the scene here. The check covers the first copy's handler, which must run
    // exactly once.
    scene.ResolveHandler("Probe.Poke")(0);
    EXPECT_EQ(pa->pokes, 1);
}

TEST_F(SceneTest, LifecycleStartsBeforeAnyUpdateAndSkipsInactive) {
    // The two objects link to each other, and On names an object that comes later in the text and
    // is inactive. Links can therefore be resolved only once the objects exist, and the lookup
    // must not pass over inactive ones.
    auto scene = LoadSceneText("t", R"({"objects":[
        {"name":"On","components":[{"type":"Probe","links":{"Target":"Off"}}]},
        {"name":"Off","active":false,"components":[{"type":"Probe","links":{"Target":"On"}}]}]})");
    auto* on = scene->Find("On")->GetComponent<Probe>();
    auto* off = scene->Find("Off")->GetComponent<Probe>();
    EXPECT_EQ(on->target, scene->Find("Off"));
    scene->Update();
    scene->Update();
    // One Awake and one Start, then one Update for each of the two frames. Off has not even been
    // awoken by then.
    EXPECT_EQ(on->events, "ASUU");
    EXPECT_EQ(off->events, "");
    scene->Find("Off")->SetActive(true);  // wakes at once, starts in the next frame
    EXPECT_EQ(off->events, "A");
    scene->Update();
    // Start and the first Update come in the same frame, in that order.
    EXPECT_EQ(off->events, "ASU");
}

TEST_F(SceneTest, LayoutErrorsAreReportedByName) {
    // X has an unknown type ahead of a Probe whose link leads nowhere, and Y has a Probe without
    // links. Loading carries on past each error, so one layout can yield all three messages.
    auto scene = LoadSceneText("t", R"({"objects":[
        {"name":"X","components":[{"type":"Nope"},{"type":"Probe","links":{"Target":"Missing/Path"}}]},
        {"name":"Y","components":[{"type":"Probe"}]}]})");
    EXPECT_TRUE(Log::Contains("unknown component type \"Nope\""));
    EXPECT_TRUE(Log::Contains("Probe.Target -> \"Missing/Path\" not found"));
    EXPECT_TRUE(Log::Contains("Probe has no link for Target"));
    // The Probe listed after the unknown type is still created, and its failed link leaves the
    // pointer null.
    EXPECT_EQ(scene->Find("X")->GetComponent<Probe>()->target, nullptr);
}
