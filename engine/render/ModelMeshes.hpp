// The game's models, built from primitives at start-up: each is one mesh with a colour per vertex
// (the instance colour tints it), so a model costs one draw call per pass however many parts it has.
// Models stand on y = 0 and face +z (x right, y up), in metres before the object's scale.
#pragma once

#include "engine/render/MeshData.hpp"

namespace engine::render {

class ModelMeshes {
public:
    /// Field gun's carriage: wheels on an axle, a shield, cradle and split trail; no barrel.
    static MeshData GunCarriage();
    /// Barrel with recoil sleeve, breech and muzzle brake, pivoting at the origin, muzzle at z = 2.7.
    static MeshData GunBarrel();
    /// Tank with tracks and road wheels, hull, turret and gun, centred on its hull (tracks reach y = -0.6).
    static MeshData Tank();
    /// The same tank burnt out: charred, turret knocked askew, gun drooping.
    static MeshData TankWreck();
    static MeshData Rock();
    static MeshData PineTree();
    static MeshData RoundTree();
    /// A 4 m long segment along x: three posts and two rails.
    static MeshData Fence();
    /// A 4 m long segment of sandbags along x, two rows high.
    static MeshData Sandbags();
    /// Low-poly mound of radius 0.5 and height 1, for relief at the edges of the field.
    static MeshData Hill();
    /// Flat crater of radius 0.5: a dark bowl inside a raised rim.
    static MeshData Crater();
    /// Flat, irregular patch of radius up to 0.5 that breaks up the colour of the ground.
    static MeshData GroundPatch();
};

}  // namespace engine::render
