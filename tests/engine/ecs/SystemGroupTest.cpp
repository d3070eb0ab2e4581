/*
 * Follows a system group through its life: systems are added, optionally injected, initialised
 * once, run repeatedly and destroyed. The small systems append a line to a journal from each hook,
 * and the tests compare that journal with the expected order. Init and Run go through the systems
 * in the order of adding, while Destroy goes backwards and leaves the group empty. The group works
 * on a world it does not own, so that world may be destroyed before it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/ecs/SystemGroup.hpp"

namespace engine::ecs::testing {
namespace {

using Journal = std::vector<std::string>;

// Writes every hook call into a shared journal; `kinds` picks the hooks by class.
class InitOnly final : public IInitSystem {
public:
    InitOnly(Journal& journal, std::string name) : _journal(journal), _name(std::move(name)) {}
    void Init(SystemGroup&) override { _journal.push_back("init " + _name); }

private:
    // Held by reference, so the journal has to outlive the system; the fixture declares it before
    // the group for that reason.
    Journal& _journal;
    std::string _name;
};

class RunOnly final : public IRunSystem {
public:
    RunOnly(Journal& journal, std::string name) : _journal(journal), _name(std::move(name)) {}
    void Run(SystemGroup&) override { _journal.push_back("run " + _name); }

private:
    Journal& _journal;
    std::string _name;
};

class AllHooks final : public IInitSystem, public IRunSystem, public IDestroySystem {
public:
    AllHooks(Journal& journal, std::string name) : _journal(journal), _name(std::move(name)) {}
    void Init(SystemGroup&) override { _journal.push_back("init " + _name); }
    void Run(SystemGroup&) override { _journal.push_back("run " + _name); }
    void Destroy(SystemGroup&) override { _journal.push_back("destroy " + _name); }

private:
    Journal& _journal;
    std::string _name;
};

class Failing final : public IRunSystem {
public:
    void Run(SystemGroup&) override { throw std::runtime_error("system failed"); }
};

class SystemGroupTest : public ::testing::Test {
protected:
    // Mixes systems with one hook and systems with all three, so an expected journal shows both
    // the order and which systems were skipped: a has no Run, c has no Init, and neither has
    // Destroy.
    void FillMixed() {
        _group.Add(std::make_unique<InitOnly>(_journal, "a"))
            .Add(std::make_unique<AllHooks>(_journal, "b"))
            .Add(std::make_unique<RunOnly>(_journal, "c"))
            .Add(std::make_unique<AllHooks>(_journal, "d"));
    }

    Journal _journal;
    World _world;
    // Declared last, so it is destroyed first, while the world and the journal that its systems
    // write to still exist.
    SystemGroup _group{_world};
};

TEST_F(SystemGroupTest, InitAndRunFollowAddOrderAndPickTheirKind) {
    FillMixed();
    ASSERT_EQ(_group.Systems().size(), 4u);
    _group.Init();
    EXPECT_EQ(_journal, (Journal{"init a", "init b", "init d"}));
    _journal.clear();
    _group.Run();
    _group.Run();
    // Two runs repeat the same sequence; a is missing because it implements Init alone.
    EXPECT_EQ(_journal, (Journal{"run b", "run c", "run d", "run b", "run c", "run d"}));
}

TEST_F(SystemGroupTest, DestroyRunsHooksLastAddedFirstAndEmptiesTheGroup) {
    FillMixed();
    _group.Init();
    // Drops the Init lines, so that the comparison below sees nothing but the Destroy hooks.
    _journal.clear();
    _group.Destroy();
    EXPECT_EQ(_journal, (Journal{"destroy d", "destroy b"}));
    EXPECT_TRUE(_group.Systems().empty());
    _journal.clear();
    // Running an emptied group is allowed and does nothing.
    _group.Run();
    EXPECT_TRUE(_journal.empty());
}

TEST_F(SystemGroupTest, RunExceptionReachesTheCallerAndStopsTheRun) {
    _group.Add(std::make_unique<RunOnly>(_journal, "a"))
        .Add(std::make_unique<Failing>())
        .Add(std::make_unique<RunOnly>(_journal, "c"));
    EXPECT_THROW(_group.Run(), std::runtime_error);
    // The entry from a stays, since nothing is rolled back, and c is never reached after the
    // throw.
    EXPECT_EQ(_journal, (Journal{"run a"}));
}

TEST_F(SystemGroupTest, GivesTheSystemsItsWorldAndSharedData) {
    int shared = 7;
    SystemGroup group(_world, &shared);
    EXPECT_EQ(&group.GetWorld(), &_world);
    EXPECT_EQ(group.GetShared<int>(), &shared);
    // The fixture's group was built without shared data, so it answers with null instead of
    // asserting.
    EXPECT_EQ(_group.GetShared<int>(), nullptr);
}

TEST_F(SystemGroupTest, DestroyAfterTheWorldIsDestroyedStillRunsHooks) {
    FillMixed();
    _group.Inject();
    _group.Init();
    _journal.clear();
    // Systems were injected from this world, yet Destroy of the group must still call their hooks
    // after the world has gone.
    _world.Destroy();
    _group.Destroy();
    EXPECT_EQ(_journal, (Journal{"destroy d", "destroy b"}));
}

using SystemGroupDeathTest = SystemGroupTest;

TEST_F(SystemGroupDeathTest, MisuseAsserts) {
    FillMixed();
    // Checked before Init, because afterwards any Add is refused for being late.
    EXPECT_DEATH(_group.Add(nullptr), "system is null");
    _group.Init();
    EXPECT_DEATH(_group.Init(), "Init called twice");
    EXPECT_DEATH(_group.Add(std::make_unique<RunOnly>(_journal, "late")), "Add after Init");
    _world.Destroy();
    EXPECT_DEATH(_group.Inject(), "world was destroyed");
}

}  // namespace
}  // namespace engine::ecs::testing
