/*
 * Checks the recording side of the gizmo drawing calls. Colour and matrix are current state that
 * each draw call copies into the shape it records, so later changes leave earlier shapes alone.
 * All of this is reached through static calls, which is why a reset is needed between tests.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/gizmos/Gizmos.hpp"

namespace engine::gizmos {
namespace {

class GizmosTest : public ::testing::Test {
protected:
    // Resetting before and after keeps shapes, colour and matrix from leaking in from, or out to,
    // other tests in the same process.
    void SetUp() override { Gizmos::Reset(); }
    void TearDown() override { Gizmos::Reset(); }
};

TEST_F(GizmosTest, EachShapeKeepsTheColourAndMatrixCurrentWhenItWasDrawn) {
    const glm::vec4 red{1, 0, 0, 1};
    const glm::mat4 moved = glm::translate(glm::mat4(1.0f), {5, 0, 0});
    // Drawn before any setter, so it must carry the defaults, white and identity, even though both
    // change right after.
    Gizmos::DrawWireSphere({0, 1, 0}, 2.0f);
    Gizmos::SetColour(red);
    Gizmos::SetMatrix(moved);
    Gizmos::DrawWireCube({1, 2, 3}, {4, 5, 6});
    Gizmos::DrawIcon({0, 0, 1}, "HIT PART");

    const auto& shapes = Gizmos::Recorded();
    // Stops the test here on a wrong count, since the indexing below would run past the end.
    ASSERT_EQ(shapes.size(), 3u);
    EXPECT_EQ(shapes[0].kind, GizmoShapeKind::WireSphere);
    EXPECT_EQ(shapes[0].colour, glm::vec4(1.0f));
    EXPECT_EQ(shapes[0].matrix, glm::mat4(1.0f));
    EXPECT_EQ(shapes[0].radius, 2.0f);
    EXPECT_EQ(shapes[1].kind, GizmoShapeKind::WireCube);
    EXPECT_EQ(shapes[1].colour, red);
    EXPECT_EQ(shapes[1].matrix, moved);
    EXPECT_EQ(shapes[1].center, glm::vec3(1, 2, 3));
    EXPECT_EQ(shapes[1].size, glm::vec3(4, 5, 6));
    EXPECT_EQ(shapes[2].kind, GizmoShapeKind::Icon);
    EXPECT_EQ(shapes[2].icon, "HIT PART");
    EXPECT_EQ(shapes[2].matrix, moved);
}

TEST_F(GizmosTest, ResetForgetsTheShapesAndRestoresWhiteAndIdentity) {
    Gizmos::SetColour({0, 1, 0, 1});
    Gizmos::SetMatrix(glm::translate(glm::mat4(1.0f), {1, 1, 1}));
    Gizmos::DrawSphere({0, 0, 0}, 1.0f);
    Gizmos::Reset();
    EXPECT_TRUE(Gizmos::Recorded().empty());
    EXPECT_EQ(Gizmos::Colour(), glm::vec4(1.0f));
    EXPECT_EQ(Gizmos::Matrix(), glm::mat4(1.0f));
}

}  // namespace
}  // namespace engine::gizmos
