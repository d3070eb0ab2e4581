/*
 * Checks a container that holds one shared instance per type and files it under the object's
 * dynamic type, whatever pointer type it was registered through. The small types at the top supply
 * the cases: a base and a derived class, a class with two polymorphic bases, and a struct without
 * virtual functions. Lookup, replacement, removal and shared ownership are each tested on a new
 * container.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Code/VantrelCodeSubmodule/DataStructures/SimpleContainer.hpp"
#include "engine/core/Errors.hpp"

using Code::VantrelCodeSubmodule::DataStructures::SimpleContainer;

namespace {

struct Service {
    virtual ~Service() = default;
    int id = 0;
};
struct AudioService : Service {};

// Two polymorphic bases, so a pointer to the second base differs from the object's address.
struct Named {
    virtual ~Named() = default;
    int nameLength = 7;
};
struct NamedAudioService : Service, Named {};

// Has no virtual function, so its dynamic type cannot be asked for and the static type serves as
// the key.
struct PlainSettings {
    int volume = 3;
};

class SimpleContainerTest : public testing::Test {
protected:
    SimpleContainer container;
};

TEST_F(SimpleContainerTest, EmptyContainerHasNothing) {
    EXPECT_FALSE(container.Contains<Service>());
    // A missing type gives a null pointer, not an error.
    EXPECT_EQ(container.GetInstance<Service>(), nullptr);
    EXPECT_FALSE(container.Contains<int>());
}

TEST_F(SimpleContainerTest, RegisteredInstanceIsFoundUnderItsType) {
    auto audio = std::make_shared<AudioService>();
    container.RegisterInstance(audio);
    EXPECT_TRUE(container.Contains<AudioService>());
    EXPECT_EQ(container.GetInstance<AudioService>(), audio);
}

TEST_F(SimpleContainerTest, SecondRegistrationOfATypeReplacesTheFirst) {
    auto first = std::make_shared<AudioService>();
    auto second = std::make_shared<AudioService>();
    container.RegisterInstance(first);
    container.RegisterInstance(second);
    // Comparing shared pointers compares addresses, so this tells the two instances apart although
    // their contents are equal.
    EXPECT_EQ(container.GetInstance<AudioService>(), second);
}

TEST_F(SimpleContainerTest, UnregisterRemovesAndIsHarmlessTwice) {
    container.RegisterInstance(std::make_shared<AudioService>());
    container.UnregisterInstance<AudioService>();
    container.UnregisterInstance<AudioService>();
    EXPECT_FALSE(container.Contains<AudioService>());
    EXPECT_EQ(container.GetInstance<AudioService>(), nullptr);
}

// The key is AudioService even though the pointer is to Service, and a lookup by the base does not
// search derived types.
TEST_F(SimpleContainerTest, InstanceRegisteredThroughABaseIsFiledUnderItsOwnType) {
    std::shared_ptr<Service> asBase = std::make_shared<AudioService>();
    container.RegisterInstance(asBase);
    EXPECT_FALSE(container.Contains<Service>());
    EXPECT_EQ(container.GetInstance<Service>(), nullptr);
    EXPECT_EQ(container.GetInstance<AudioService>(), asBase);
    // Unregistering under the base type does not reach it either.
    container.UnregisterInstance<Service>();
    EXPECT_TRUE(container.Contains<AudioService>());
}

TEST_F(SimpleContainerTest, InstanceRegisteredThroughASecondBaseComesBackWhole) {
    auto object = std::make_shared<NamedAudioService>();
    object->id = 42;
    std::shared_ptr<Named> asSecondBase = object;
    // Goes through void* because comparing the typed pointers would convert the derived one to
    // Named* and find them equal. The test needs the addresses to differ, so it stops if they do
    // not.
    ASSERT_NE(static_cast<void*>(asSecondBase.get()), static_cast<void*>(object.get()));
    container.RegisterInstance(asSecondBase);
    const auto found = container.GetInstance<NamedAudioService>();
    ASSERT_EQ(found.get(), object.get());
    // Had the Named address been returned as if it were the whole object, id and nameLength would
    // be read from the wrong places.
    EXPECT_EQ(found->id, 42);
    EXPECT_EQ(found->nameLength, 7);
}

TEST_F(SimpleContainerTest, NonPolymorphicInstanceIsFiledUnderItsStaticType) {
    auto settings = std::make_shared<PlainSettings>();
    container.RegisterInstance(settings);
    EXPECT_EQ(container.GetInstance<PlainSettings>(), settings);
}

TEST_F(SimpleContainerTest, InstanceOutlivesTheCallersPointer) {
    // A weak pointer watches the object without keeping it alive, so after the inner block the
    // container's share is what holds it.
    std::weak_ptr<AudioService> watch;
    {
        auto audio = std::make_shared<AudioService>();
        watch = audio;
        container.RegisterInstance(audio);
    }
    EXPECT_FALSE(watch.expired());
    container.UnregisterInstance<AudioService>();
    // Unregistering releases the last share, which destroys the object.
    EXPECT_TRUE(watch.expired());
}

TEST_F(SimpleContainerTest, EmptyPointerIsAnArgumentError) {
    EXPECT_THROW(container.RegisterInstance(std::shared_ptr<AudioService>()), engine::ArgumentError);
    EXPECT_FALSE(container.Contains<AudioService>());
}

}  // namespace
