/*
 * Builds the scene's models in code, without asset files. Vehicles, trees, the gun, the fence and
 * the sandbags are primitives placed through a MeshBuilder; the hill, crater and ground patch are
 * discs shaped by height, rim and shade functions. Irregular shapes draw on a hash of position
 * instead of a random generator, so a model comes out the same on each build. Lumps are applied
 * before Faceted, which derives the normals from the final positions.
 */
#include "engine/render/ModelMeshes.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/render/MeshBuilder.hpp"
#include "engine/render/Primitives.hpp"

namespace engine::render {
namespace {

// Vertex colours multiply the instance colour, so a grey sets how much of that colour a part
// shows: 0.5 halves it, 1 leaves it as it is.
glm::vec4 Grey(float value) {
    return {value, value, value, 1.0f};
}

// Repeatable noise in -1..1 from a point, so shared corners of a mesh move alike.
float Noise(glm::vec3 p, std::uint32_t salt) {
    // Rounding to thousandths lets tiny float differences between copies of a corner mostly
    // vanish. The step through a signed integer matters, because converting a negative float
    // straight to unsigned is undefined.
    const auto quantise = [](float v) {
        return static_cast<std::uint32_t>(static_cast<std::int32_t>(std::lround(v * 1000.0f)));
    };
    std::uint32_t h = salt * 0x9E3779B9u;
    for (const std::uint32_t v : {quantise(p.x), quantise(p.y), quantise(p.z)}) {
        // The coordinates are mixed in one after another, so swapping x and z normally gives
        // another value.
        h ^= v + 0x7F4A7C15u + (h << 6) + (h >> 2);
        h *= 0x85EBCA6Bu;
        h ^= h >> 13;
    }
    // The low 16 bits run from 0 to 65535; dividing by 32767.5 gives 0 to 2, and subtracting 1
    // gives -1 to 1.
    return static_cast<float>(h & 0xFFFFu) / 32767.5f - 1.0f;
}

// A surface over the disc of radius 0.5 in the xz plane: `height(r, angle)` above each point, the rim
// pulled in by `rim(angle)` (1: round), coloured by `shade(r)`. Faceted, facing up.
MeshData PolarSurface(int rings, int segments, const std::function<float(float, float)>& height,
                      const std::function<float(float)>& rim, const std::function<float(float)>& shade) {
    MeshData mesh;
    const auto vertex = [&](int ring, int segment) {
        const float r = 0.5f * static_cast<float>(ring) / static_cast<float>(rings);
        // The modulo brings the closing segment back to angle 0 exactly: with 12 segments, segment
        // 12 equals segment 0. Without it the noise would see two pi instead of 0 and the seam
        // would gape.
        const float angle =
            glm::two_pi<float>() * static_cast<float>(segment % segments) / static_cast<float>(segments);
        // The rim factor moves the point sideways only; height and shade are given the unscaled r.
        // A factor of 1.1 takes the edge out to 0.55.
        const float reach = r * rim(angle);
        mesh.positions.push_back({reach * std::cos(angle), height(r, angle), reach * std::sin(angle)});
        // These normals only keep the arrays equal in length; Faceted computes the ones that are
        // used.
        mesh.normals.push_back({0.0f, 1.0f, 0.0f});
        mesh.colours.push_back(Grey(shade(r)));
        return static_cast<std::uint32_t>(mesh.positions.size() - 1);
    };
    const auto triangle = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const glm::vec3 face = glm::cross(mesh.positions[b] - mesh.positions[a], mesh.positions[c] - mesh.positions[a]);
        // Swaps two corners when the triangle faces down, so callers may pass corners in either
        // winding and the surface still faces up.
        if (face.y >= 0.0f)
            mesh.indices.insert(mesh.indices.end(), {a, b, c});
        else
            mesh.indices.insert(mesh.indices.end(), {a, c, b});
    };
    const std::uint32_t centre = vertex(0, 0);
    // The innermost ring is a fan around the centre, where quads would collapse to triangles.
    for (int s = 0; s < segments; ++s) triangle(centre, vertex(1, s), vertex(1, s + 1));
    for (int ring = 1; ring < rings; ++ring)
        for (int s = 0; s < segments; ++s) {
            // Each cell gets vertices of its own. They still meet those of the neighbouring cells,
            // because the same ring and segment always give the same position.
            const std::uint32_t a = vertex(ring, s), b = vertex(ring, s + 1);
            const std::uint32_t c = vertex(ring + 1, s), d = vertex(ring + 1, s + 1);
            // The cell is split along a-d, since its four corners rarely lie in one plane once
            // noise has moved them.
            triangle(a, c, d);
            triangle(a, d, b);
        }
    return Faceted(mesh);
}

// Pushes each point towards or away from the origin: an amount of 0.22 scales it by 0.78 to 1.22.
// Points at the same place move together, so the surface stays closed. The normals are left as
// they were, so the callers pass the result through Faceted.
MeshData Lumpy(MeshData mesh, float amount, std::uint32_t salt) {
    for (glm::vec3& p : mesh.positions) p *= 1.0f + amount * Noise(p, salt);
    return mesh;
}

// Both tanks fill these by position, so reordering the fields would silently swap colours.
struct TankColours {
    glm::vec4 tracks, wheels, hull, deck, turret, hatch, gun;
};

// `sink` lowers the parts by that many units. The wreck passes the same value here and to AddHull,
// which keeps tracks and hull together.
void AddTracks(MeshBuilder& tank, const TankColours& colours, float sink) {
    const MeshData box = Primitives::Box();
    const MeshData wheel = Primitives::Cylinder(10);
    for (const float side : {-1.0f, 1.0f}) {
        // The sides are mirrored by negating the x position, not by a negative scale, which
        // MeshBuilder::Add refuses.
        tank.Add(box, Placement({side * 0.8f, -0.35f - sink, 0.0f}, {0.55f, 0.5f, 3.2f}), colours.tracks);
        // Five wheels at z -1.2, -0.6, 0, 0.6 and 1.2. The turn about z lays the cylinder's y axis
        // along x, so the 0.06 becomes the wheel's width.
        for (int i = 0; i < 5; ++i)
            tank.Add(wheel,
                     Placement({side * 1.08f, -0.38f - sink, -1.2f + 0.6f * static_cast<float>(i)},
                               {0.36f, 0.06f, 0.36f}, {0.0f, 0.0f, 90.0f}),
                     colours.wheels);
    }
}

void AddHull(MeshBuilder& tank, const TankColours& colours, float sink) {
    const MeshData box = Primitives::Box();
    tank.Add(box, Placement({0.0f, -0.25f - sink, 0.0f}, {1.2f, 0.45f, 2.9f}), colours.hull);
    tank.Add(box, Placement({0.0f, -sink, -0.1f}, {2.15f, 0.22f, 2.7f}), colours.deck);
    // A positive turn about x lowers the +z end, so this plate slopes down towards the front.
    tank.Add(box, Placement({0.0f, -0.12f - sink, 1.35f}, {2.0f, 0.2f, 0.75f}, {28.0f, 0.0f, 0.0f}), colours.deck);
    tank.Add(box, Placement({0.0f, 0.08f - sink, -1.45f}, {1.3f, 0.16f, 0.3f}), colours.hatch);
}

}  // namespace

MeshData ModelMeshes::GunCarriage() {
    const MeshData box = Primitives::Box();
    const MeshData disc = Primitives::Cylinder(14);
    MeshBuilder gun;
    for (const float side : {-1.0f, 1.0f}) {
        gun.Add(disc, Placement({side * 1.15f, 0.85f, 0.0f}, {1.7f, 0.24f, 1.7f}, {0.0f, 0.0f, 90.0f}), Grey(0.22f));
        gun.Add(Primitives::Cylinder(8),
                Placement({side * 1.28f, 0.85f, 0.0f}, {0.5f, 0.12f, 0.5f}, {0.0f, 0.0f, 90.0f}), Grey(0.62f));
        // Split trail: the legs spread from the axle back to their spades on the ground.
        gun.Add(box, Placement({side * 0.42f, 0.5f, -1.3f}, {0.22f, 0.22f, 2.8f}, {-16.0f, side * 9.0f, 0.0f}),
                Grey(0.8f));
        gun.Add(box, Placement({side * 0.66f, 0.15f, -2.6f}, {0.5f, 0.35f, 0.1f}, {0.0f, side * 9.0f, 0.0f}),
                Grey(0.45f));
    }
    // The axle's length factor of 2.3 equals the distance between the wheel centres at x -1.15 and
    // 1.15.
    gun.Add(Primitives::Cylinder(8), Placement({0.0f, 0.85f, 0.0f}, {0.2f, 2.3f, 0.2f}, {0.0f, 0.0f, 90.0f}),
            Grey(0.5f));
    // The negative turn leans the shield's top back towards -z, which is why the strip along its
    // upper edge sits at z 0.4 and not 0.5.
    gun.Add(box, Placement({0.0f, 1.55f, 0.5f}, {2.6f, 1.3f, 0.1f}, {-10.0f, 0.0f, 0.0f}), Grey(1.0f));
    gun.Add(box, Placement({0.0f, 2.2f, 0.4f}, {2.6f, 0.1f, 0.35f}, {-10.0f, 0.0f, 0.0f}), Grey(0.85f));
    gun.Add(box, Placement({0.0f, 1.55f, 0.0f}, {0.6f, 0.5f, 1.5f}), Grey(0.75f));
    return gun.Take();
}

MeshData ModelMeshes::GunBarrel() {
    const MeshData tube = Primitives::Cylinder(12);
    MeshBuilder barrel;
    // Turning 90 degrees about x carries the cylinder's y axis to +z, so the y scale is the length
    // along the barrel. The pieces are centred on x = 0, y = 0, so an instance that pitches about
    // its origin turns about a point on the barrel's axis.
    barrel.Add(tube, Placement({0.0f, 0.0f, 1.15f}, {0.34f, 2.7f, 0.34f}, {90.0f, 0.0f, 0.0f}), Grey(1.0f));
    barrel.Add(tube, Placement({0.0f, 0.0f, 0.1f}, {0.5f, 1.2f, 0.5f}, {90.0f, 0.0f, 0.0f}), Grey(0.8f));
    barrel.Add(Primitives::Box(), Placement({0.0f, 0.0f, -0.75f}, {0.62f, 0.6f, 0.55f}), Grey(0.7f));
    barrel.Add(Primitives::Cylinder(8), Placement({0.0f, 0.0f, 2.55f}, {0.5f, 0.35f, 0.5f}, {90.0f, 0.0f, 0.0f}),
               Grey(0.6f));
    return barrel.Take();
}

MeshData ModelMeshes::Tank() {
    const TankColours colours{Grey(0.2f), Grey(0.42f), Grey(0.82f), Grey(1.0f), Grey(0.95f), Grey(0.68f), Grey(0.8f)};
    MeshBuilder tank;
    AddTracks(tank, colours, 0.0f);
    AddHull(tank, colours, 0.0f);
    tank.Add(Faceted(Primitives::Cylinder(8)), Placement({0.0f, 0.32f, -0.25f}, {1.35f, 0.42f, 1.55f}), colours.turret);
    tank.Add(Primitives::Cylinder(8), Placement({-0.25f, 0.58f, -0.45f}, {0.5f, 0.12f, 0.5f}), colours.hatch);
    tank.Add(Primitives::Cylinder(10), Placement({0.0f, 0.35f, 1.3f}, {0.2f, 1.7f, 0.2f}, {90.0f, 0.0f, 0.0f}),
             colours.gun);
    // Centred at z 2.15 = 1.3 + 1.7 / 2: the gun's centre plus half its length factor.
    tank.Add(Primitives::Cylinder(10), Placement({0.0f, 0.35f, 2.15f}, {0.3f, 0.22f, 0.3f}, {90.0f, 0.0f, 0.0f}),
             colours.hatch);
    return tank.Take();
}

MeshData ModelMeshes::TankWreck() {
    // Unlike the greys, these carry a tint of their own, which still multiplies with the instance
    // colour.
    const glm::vec4 char_{0.16f, 0.14f, 0.13f, 1.0f};
    const glm::vec4 rust{0.4f, 0.22f, 0.12f, 1.0f};
    const TankColours colours{Grey(0.09f), Grey(0.14f), char_, {0.22f, 0.19f, 0.17f, 1.0f}, {0.2f, 0.17f, 0.15f, 1.0f},
                              rust,        Grey(0.13f)};
    MeshBuilder wreck;
    AddTracks(wreck, colours, 0.08f);
    AddHull(wreck, colours, 0.08f);
    // Scorched rust where the paint burnt off.
    wreck.Add(Primitives::Box(), Placement({0.55f, 0.04f, 0.6f}, {0.7f, 0.2f, 0.9f}), rust);
    wreck.Add(Primitives::Box(), Placement({-0.6f, 0.04f, -0.9f}, {0.6f, 0.2f, 0.6f}), rust);
    // The turret was blown off its ring and its gun droops.
    wreck.Add(Faceted(Primitives::Cylinder(8)),
              Placement({0.3f, 0.26f, -0.45f}, {1.35f, 0.42f, 1.55f}, {7.0f, 27.0f, 9.0f}), colours.turret);
    // At 90 degrees the gun would be level; 102 dips the muzzle by 12. The 27 degrees about y
    // match the turret's turn.
    wreck.Add(Primitives::Cylinder(10), Placement({0.78f, 0.12f, 0.85f}, {0.2f, 1.7f, 0.2f}, {102.0f, 27.0f, 0.0f}),
              colours.gun);
    return wreck.Take();
}

MeshData ModelMeshes::Rock() {
    // The noise reads the round sphere's points, so the lumps do not change if the flattening
    // below does.
    MeshData rock = Lumpy(Primitives::Sphere(7), 0.22f, 11u);
    // Must come before the shading, which goes by the final height: y -0.2 gives 0.8, 0.2 gives
    // 0.9, and 0.6 or more gives 1.
    for (glm::vec3& p : rock.positions) p = {p.x, p.y * 0.65f + 0.12f, p.z};
    // Lighter towards the top, as if weathered; the lumps reach about 0.5 up.
    for (const glm::vec3& p : rock.positions)
        rock.colours.push_back(Grey(0.8f + 0.2f * std::clamp((p.y + 0.2f) / 0.8f, 0.0f, 1.0f)));
    MeshBuilder builder;
    builder.Add(Faceted(rock), glm::mat4(1.0f));
    return builder.Take();
}

MeshData ModelMeshes::PineTree() {
    const MeshData cone = Faceted(Primitives::Cone(7));
    MeshBuilder tree;
    tree.Add(Faceted(Primitives::Cylinder(6)), Placement({0.0f, 0.4f, 0.0f}, {0.26f, 0.8f, 0.26f}), Grey(0.5f));
    // The three tiers share one cone; going up they get smaller and lighter, and each is turned 20
    // degrees further so that their facets do not line up.
    tree.Add(cone, Placement({0.0f, 1.35f, 0.0f}, {1.8f, 1.3f, 1.8f}), Grey(0.82f));
    tree.Add(cone, Placement({0.0f, 2.05f, 0.0f}, {1.45f, 1.1f, 1.45f}, {0.0f, 20.0f, 0.0f}), Grey(0.91f));
    tree.Add(cone, Placement({0.0f, 2.65f, 0.0f}, {1.0f, 0.9f, 1.0f}, {0.0f, 40.0f, 0.0f}), Grey(1.0f));
    return tree.Take();
}

MeshData ModelMeshes::RoundTree() {
    MeshBuilder tree;
    tree.Add(Faceted(Primitives::Cylinder(6)), Placement({0.0f, 0.5f, 0.0f}, {0.28f, 1.0f, 0.28f}), Grey(0.5f));
    // Every clump has its own salt. The two smaller ones start from the same sphere and would
    // otherwise have identical lumps.
    tree.Add(Faceted(Lumpy(Primitives::Sphere(7), 0.12f, 3u)), Placement({0.0f, 1.7f, 0.0f}, {1.9f, 1.6f, 1.9f}),
             Grey(0.88f));
    tree.Add(Faceted(Lumpy(Primitives::Sphere(6), 0.12f, 5u)), Placement({0.5f, 2.25f, 0.2f}, {1.2f, 1.0f, 1.2f}),
             Grey(1.0f));
    tree.Add(Faceted(Lumpy(Primitives::Sphere(6), 0.12f, 7u)), Placement({-0.5f, 1.55f, -0.3f}, {1.1f, 1.0f, 1.1f}),
             Grey(0.8f));
    return tree.Take();
}

MeshData ModelMeshes::Fence() {
    const MeshData box = Primitives::Box();
    MeshBuilder fence;
    for (const float x : {-2.0f, 0.0f, 2.0f})
        fence.Add(box, Placement({x, 0.55f, 0.0f}, {0.16f, 1.1f, 0.16f}), Grey(1.0f));
    // The rails' length factor of 4.2 takes them to x 2.1 on either side, just past the end posts,
    // whose outer faces are at 2.08.
    for (const float y : {0.45f, 0.85f}) fence.Add(box, Placement({0.0f, y, 0.0f}, {4.2f, 0.14f, 0.07f}), Grey(0.85f));
    return fence.Take();
}

MeshData ModelMeshes::Sandbags() {
    const MeshData bag = Primitives::Sphere(10);
    MeshBuilder wall;
    for (int row = 0; row < 2; ++row) {
        // The upper row has one bag fewer and is shifted by half the 0.8 spacing: bags at x -1.6
        // to 1.6 below and -1.2 to 1.2 above, so that each upper bag rests over a joint.
        const int count = row == 0 ? 5 : 4;
        for (int i = 0; i < count; ++i) {
            const float x = -1.6f + 0.8f * static_cast<float>(i) + (row == 0 ? 0.0f : 0.4f);
            const glm::vec3 at{x, 0.2f + 0.34f * static_cast<float>(row), 0.0f};
            // Noise at the bag's centre turns it by up to 6 degrees either way and shades it from
            // 0.8 to 1. Different salts keep turn and shade independent.
            wall.Add(bag, Placement(at, {0.95f, 0.42f, 0.62f}, {0.0f, 6.0f * Noise(at, 17u), 0.0f}),
                     Grey(0.9f + 0.1f * Noise(at, 19u)));
        }
    }
    return wall.Take();
}

MeshData ModelMeshes::Hill() {
    return PolarSurface(
        6, 12,
        [](float r, float angle) {
            // Falls from 1 at the centre to 0 at the edge; halfway out, at r 0.25, it is 0.75 to
            // the power 1.6, about 0.63. The max guards against rounding below zero, where a
            // fractional power gives NaN.
            const float fall = std::pow(std::max(0.0f, 1.0f - (r / 0.5f) * (r / 0.5f)), 1.6f);
            // The noise multiplies the fall rather than adding to it, so the edge stays at height
            // 0 and meets flat ground.
            return fall * (1.0f + 0.22f * Noise({r, angle, 0.0f}, 23u));
        },
        [](float angle) {
            return 1.0f + 0.1f * Noise({angle, 0.0f, 0.0f}, 29u);
        },
        [](float r) { return 1.0f - 0.12f * r / 0.5f; });
}

MeshData ModelMeshes::Crater() {
    return PolarSurface(
        5, 14,
        [](float r, float angle) {
            // The bowl is 0.06 deep at the centre and rises evenly to 0 at r 0.3.
            const float bowl = r < 0.3f ? -0.06f * (1.0f - r / 0.3f) : 0.0f;
            // A ridge that peaks at r 0.36 and fades out at 0.22 and 0.5. With 5 rings the
            // vertices lie at multiples of 0.1, so the highest ring is the one at 0.4, at about
            // 0.071 before noise.
            const float rim = 0.1f * std::max(0.0f, 1.0f - std::abs(r - 0.36f) / 0.14f);
            return bowl + rim * (1.0f + 0.3f * Noise({r, angle, 1.0f}, 31u));
        },
        [](float angle) {
            return 1.0f + 0.12f * Noise({angle, 1.0f, 0.0f}, 37u);
        },
        [](float r) { return r < 0.3f ? 0.35f + r : 0.75f + 0.5f * (r - 0.3f); });
}

MeshData ModelMeshes::GroundPatch() {
    // One ring makes a flat fan of 11 triangles. The rim factor runs from 0.44 to 1, so the
    // outline's corners lie 0.22 to 0.5 from the centre and never leave the disc.
    return PolarSurface(
        1, 11, [](float, float) { return 0.0f; },
        [](float angle) {
            return 0.72f + 0.28f * Noise({angle, 2.0f, 0.0f}, 41u);
        },
        [](float) { return 1.0f; });
}

}  // namespace engine::render
