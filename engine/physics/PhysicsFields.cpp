// The stored fields of the physics components and the mesh collider's named mesh.
#include <map>

#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/CapsuleCollider.hpp"
#include "engine/physics/MeshCollider.hpp"
#include "engine/physics/NamedMeshes.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SphereCollider.hpp"

namespace engine::physics {
namespace {

// The map is built on the first call, so a Register that runs during another file's static
// initialisation still finds it constructed.
std::map<std::string, std::shared_ptr<const TriangleMesh>>& Catalogue() {
    static std::map<std::string, std::shared_ptr<const TriangleMesh>> meshes;
    return meshes;
}

}  // namespace

void NamedMeshes::Register(const std::string& name, std::shared_ptr<const TriangleMesh> mesh) {
    // Registering a name again replaces the mesh for later lookups; pointers handed out before
    // share ownership and keep the old mesh alive.
    Catalogue()[name] = std::move(mesh);
}

std::shared_ptr<const TriangleMesh> NamedMeshes::Find(const std::string& name) {
    auto it = Catalogue().find(name);
    // Find must not use operator[] here, which would add a null entry for each unknown name.
    return it == Catalogue().end() ? nullptr : it->second;
}

void BoxCollider::Describe(assets::TypeDescriptor<BoxCollider>& d) {
    DescribeCollider(d);
    d.Field("Center", &BoxCollider::_center).Field("Size", &BoxCollider::_size);
}

void SphereCollider::Describe(assets::TypeDescriptor<SphereCollider>& d) {
    DescribeCollider(d);
    d.Field("Center", &SphereCollider::_center).Field("Radius", &SphereCollider::_radius);
}

void CapsuleCollider::Describe(assets::TypeDescriptor<CapsuleCollider>& d) {
    DescribeCollider(d);
    d.Field("Center", &CapsuleCollider::_center)
        .Field("Radius", &CapsuleCollider::_radius)
        .Field("Height", &CapsuleCollider::_height)
        .Field("Direction", &CapsuleCollider::_direction);
}

void MeshCollider::Describe(assets::TypeDescriptor<MeshCollider>& d) {
    DescribeCollider(d);
    // Only the name is stored; Awake turns it into a mesh, so the catalogue must hold that name by
    // then.
    d.Field("Mesh", &MeshCollider::_meshName);
}

void MeshCollider::Awake() {
    // A mesh that is already set wins over the stored name, and having neither is not an error.
    if (_mesh || _meshName.empty()) return;
    auto mesh = NamedMeshes::Find(_meshName);
    if (!mesh) {
        Log::Error("MeshCollider on '" + GetObject().Path() + "': there is no mesh named '" + _meshName + "'.");
        // An unknown name is logged, not thrown, and the collider is left without a mesh.
        return;
    }
    SetMesh(std::move(mesh));
}

void Rigidbody::Describe(assets::TypeDescriptor<Rigidbody>& d) {
    // Stored values bypass the setters, so OnEnable checks the mass.
    d.Field("Mass", &Rigidbody::_mass)
        .Field("UseGravity", &Rigidbody::_useGravity)
        .Field("IsKinematic", &Rigidbody::_isKinematic);
}

}  // namespace engine::physics
