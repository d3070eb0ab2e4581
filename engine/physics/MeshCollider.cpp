/*
 * Turns a shared triangle mesh into a Bullet shape and answers bounds, nearest-point and ball
 * queries on it. SetMesh validates the mesh and builds one unscaled tree, which BuildShape wraps
 * with the object's scale. Bounds and nearest points walk the mesh data directly, while ball tests
 * use the tree to pick candidate triangles.
 */
#include "engine/physics/MeshCollider.hpp"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Errors.hpp"
#include "engine/physics/BulletConvert.hpp"

namespace engine::physics {
namespace {

// Bullet reads the arrays through raw pointers and int counts, so bad sizes and indices are
// refused beforehand. With 4 positions, indices 0 to 3 pass and 4 throws; an empty index list
// passes.
void Validate(const TriangleMesh& mesh) {
    if (mesh.indices.size() % 3 != 0)
        throw ArgumentError("Triangle mesh has " + std::to_string(mesh.indices.size()) +
                            " indices, which is not three per triangle.");
    if (mesh.positions.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()) ||
        mesh.TriangleCount() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        throw ArgumentError("Triangle mesh is too large for the physics world.");
    for (std::size_t i = 0; i < mesh.indices.size(); ++i)
        if (mesh.indices[i] >= mesh.positions.size())
            throw ArgumentError("Triangle mesh index " + std::to_string(i) + " is " + std::to_string(mesh.indices[i]) +
                                ", past its " + std::to_string(mesh.positions.size()) + " positions.");
}

// Tests the triangles that the tree hands over against a ball in the mesh's unscaled frame.
class BallTriangleTest final : public btTriangleCallback {
public:
    BallTriangleTest(const glm::vec3& scale, const glm::vec3& centre, float radius)
        : _scale(scale), _centre(centre), _radiusSquared(radius * radius) {}

    void processTriangle(btVector3* triangle, int, int) override {
        // The tree goes on calling for the remaining candidates after a hit, so they are skipped
        // cheaply here.
        if (_hit) return;
        // The corners arrive unscaled. Scaling them, rather than the ball, keeps the ball round
        // under uneven scale.
        const glm::vec3 closest = ClosestPointOnTriangle(ToGlm(triangle[0]) * _scale, ToGlm(triangle[1]) * _scale,
                                                         ToGlm(triangle[2]) * _scale, _centre);
        _hit = DistanceSquared(closest, _centre) <= _radiusSquared;
    }
    bool Hit() const { return _hit; }

private:
    glm::vec3 _scale;
    glm::vec3 _centre;
    float _radiusSquared;
    bool _hit = false;
};

}  // namespace

// Members are destroyed in reverse order: the tree, then the array it reads, then the mesh that
// owns the memory.
struct MeshCollider::Geometry {
    std::shared_ptr<const TriangleMesh> mesh;
    std::unique_ptr<btTriangleIndexVertexArray> triangles;
    std::unique_ptr<btBvhTriangleMeshShape> tree;
};

void MeshCollider::SetMesh(std::shared_ptr<const TriangleMesh> mesh) {
    std::shared_ptr<Geometry> geometry;
    if (mesh) {
        // Throws before any member is assigned, which is what keeps the old mesh in place.
        Validate(*mesh);
        if (mesh->TriangleCount() > 0) {
            geometry = std::make_shared<Geometry>();
            geometry->mesh = mesh;
            btIndexedMesh part;
            part.m_numTriangles = static_cast<int>(mesh->TriangleCount());
            // Bullet reads indices and positions in place, so the mesh's vectors must not be
            // resized or reallocated while this geometry exists.
            part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(mesh->indices.data());
            part.m_triangleIndexStride = 3 * sizeof(std::uint32_t);
            part.m_numVertices = static_cast<int>(mesh->positions.size());
            part.m_vertexBase = reinterpret_cast<const unsigned char*>(mesh->positions.data());
            part.m_vertexStride = sizeof(glm::vec3);
            geometry->triangles = std::make_unique<btTriangleIndexVertexArray>();
            geometry->triangles->addIndexedMesh(part, PHY_INTEGER);
            geometry->tree = std::make_unique<btBvhTriangleMeshShape>(geometry->triangles.get(), true);
        }
    }
    _mesh = std::move(mesh);
    // The installed Bullet shape may still share the old geometry, which then lives until that
    // shape is replaced.
    _geometry = std::move(geometry);
    ShapeChanged();
}

BuiltShape MeshCollider::BuildShape(const glm::vec3& scale) const {
    if (!_geometry) return {};
    // The scaled shape only points to the tree, so _geometry travels along as the data that keeps
    // it alive. A new scale needs a new wrapper but no new tree.
    return BuiltShape{std::make_unique<btScaledBvhTriangleMeshShape>(_geometry->tree.get(), ToBullet(scale)),
                      _geometry};
}

physics::Bounds MeshCollider::ShapeBounds(const ShapePose& pose) const {
    if (!_mesh || _mesh->positions.empty()) return physics::Bounds::FromMinMax(pose.position, pose.position);
    // Starting from reversed extremes lets the first position set both corners.
    glm::vec3 min(std::numeric_limits<float>::max()), max(std::numeric_limits<float>::lowest());
    for (const glm::vec3& position : _mesh->positions) {
        const glm::vec3 world = pose.ToWorld(position);
        min = glm::min(min, world);
        max = glm::max(max, world);
    }
    return physics::Bounds::FromMinMax(min, max);
}

glm::vec3 MeshCollider::ShapeClosestPoint(const ShapePose& pose, const glm::vec3& point) const {
    if (!_geometry) return pose.position;
    const TriangleMesh& mesh = *_mesh;
    glm::vec3 best(0.0f);
    float bestDistance = std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        const glm::vec3 candidate = ClosestPointOnTriangle(pose.ToWorld(mesh.positions[mesh.indices[i]]),
                                                           pose.ToWorld(mesh.positions[mesh.indices[i + 1]]),
                                                           pose.ToWorld(mesh.positions[mesh.indices[i + 2]]), point);
        const float distance = DistanceSquared(candidate, point);
        // The strict comparison keeps the earlier triangle on a tie.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = candidate;
        }
    }
    return best;
}

bool MeshCollider::ShapeOverlapsSphere(const ShapePose& pose, const glm::vec3& centre, float radius) const {
    if (!_geometry) return false;
    // In the mesh's scaled frame (rotation and position undone) the ball is still a ball; the tree
    // works in the unscaled frame, so the ball's box is divided by the scale there.
    const glm::vec3 local = glm::conjugate(pose.rotation) * (centre - pose.position);
    btVector3 low, high;
    for (int axis = 0; axis < 3; ++axis) {
        const float s = pose.scale[axis];
        // Division by zero scale is impossible, so this axis is settled by distance to the plane
        // and the tree's box is left open along it.
        if (s == 0.0f) {
            // A mesh flattened along this axis lies in its plane through the origin.
            if (std::abs(local[axis]) > radius) return false;
            low[axis] = -BT_LARGE_FLOAT;
            high[axis] = BT_LARGE_FLOAT;
            continue;
        }
        // A negative scale swaps the ends: local 3, radius 1 and scale -2 give a = -1 and b = -2,
        // so low is -2 and high -1.
        const float a = (local[axis] - radius) / s, b = (local[axis] + radius) / s;
        low[axis] = std::min(a, b);
        high[axis] = std::max(a, b);
    }
    // The box can also admit triangles near its corners that miss the ball, so each candidate gets
    // the exact test, with the centre in scaled units.
    BallTriangleTest test(pose.scale, local, radius);
    _geometry->tree->processAllTriangles(&test, low, high);
    return test.Hit();
}

}  // namespace engine::physics
