// The order of the steps of one frame, recorded from each step's own reach: the input dispatch, a
// component's hooks and contact callbacks, an async wait, a tween, the camera and render stages, a
// deferred destroy and a scene load that lands at the end of the frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.hpp"
#include "engine/async/Waits.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/runtime/Engine.hpp"
#include "engine/tween/TransformTweens.hpp"
#include "tests/support/TestGame.hpp"

namespace barrage::testing {
namespace {

using Steps = std::vector<std::string>;

// One fixed step per frame: the frame lasts exactly the fixed step.
constexpr float FrameTime = 0.02f;

/// Each entry: the step, tagged with the frame count the engine's clock showed when it ran.
struct Record {
    Steps steps;
    void Note(const std::string& step) { steps.push_back(std::to_string(engine::Time::FrameCount()) + ":" + step); }
};

class StepRecorder final : public engine::Component {
public:
    Record* record = nullptr;
    void Start() override { record->Note("start"); }
    void FixedUpdate() override { record->Note("fixed"); }
    void OnTriggerEnter(engine::physics::Collider&) override { record->Note("contact"); }
    void OnTriggerStay(engine::physics::Collider&) override { record->Note("contact"); }
    void Update() override {
        record->Note("update");
        engine::tween::DoScale(GetObject().GetTransform(), glm::vec3(1), 0.001f).OnComplete([r = record] {
            r->Note("tween");
        });
    }
    void LateUpdate() override { record->Note("late"); }
};

class DestroyRecorder final : public engine::Component {
public:
    Record* record = nullptr;
    void OnDestroy() override { record->Note("destroy"); }
};

engine::async::Task<void> NoteEveryUpdateStep(Record& record, int frames) {
    for (int i = 0; i < frames; ++i) {
        co_await engine::async::NextFrame();
        record.Note("async");
    }
}

TEST(FrameOrderTest, EveryStepOfAFrameRunsInTheDocumentedOrder) {
    TestGame game{std::filesystem::path(TEST_DATA_DIR) / "data/levels/arena"};
    engine::Engine& engine = game.Engine();
    engine::SceneManager& scenes = game.Scenes();
    Record record;

    engine.SetInputDispatch([&record] { record.Note("input"); });
    engine.SetCameraStage([&record] { record.Note("camera"); });
    engine.SetRenderStage([&record] { record.Note("render"); });

    // Kept across the scene load that the second frame starts.
    engine::Scene& scene = scenes.CreateScene("Order");
    engine::SceneObject& recorder = scene.CreateObject("Recorder");
    scenes.MarkPersistent(recorder);
    recorder.AddComponent<engine::physics::BoxCollider>().SetIsTrigger(true);
    recorder.AddComponent<StepRecorder>().record = &record;
    engine::SceneObject& visitor = scene.CreateObject("Visitor");
    scenes.MarkPersistent(visitor);
    visitor.AddComponent<engine::physics::SphereCollider>();
    NoteEveryUpdateStep(record, 2).Forget();

    engine.RunFrame(FrameTime);
    const Steps firstFrame = record.steps;
    record.steps.clear();

    scene.CreateObject("Doomed").AddComponent<DestroyRecorder>().record = &record;
    scenes.Destroy(*scenes.FindByPath("Doomed"));
    engine.Assets().LoadSceneAsync("Scenes/Empty").Completed([&record](const engine::assets::SceneLoadHandle&) {
        record.Note("load");
    });
    engine.RunFrame(FrameTime);

    // A component's fixed hooks begin once it has started; the physics step already sees its collider.
    EXPECT_EQ(firstFrame, (Steps{"1:input", "1:contact", "1:start", "1:update", "1:async", "1:tween", "1:late",
                                 "1:camera", "1:render"}));
    EXPECT_EQ(record.steps, (Steps{"2:input", "2:fixed", "2:contact", "2:update", "2:async", "2:tween", "2:late",
                                   "2:camera", "2:render", "2:destroy", "2:load"}));
}

}  // namespace
}  // namespace barrage::testing
