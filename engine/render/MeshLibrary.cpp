/*
 * Maps mesh names to builder functions and runs a builder the first time its name is asked for.
 * The finished mesh stays in a cache, so later lookups share the same data. The name list comes
 * from the same table, so a mesh added there can be both found and listed.
 */
#include "engine/render/MeshLibrary.hpp"

#include <functional>
#include <map>

#include "engine/render/ModelMeshes.hpp"
#include "engine/render/Primitives.hpp"

namespace engine::render {
namespace {

constexpr float RingInnerRadius = 0.42f;
constexpr float RingOuterRadius = 0.5f;

// Being a function-local static, the table is constructed on first use, so callers do not depend
// on the order in which other globals are initialised.
const std::map<std::string, std::function<MeshData()>>& Builders() {
    static const std::map<std::string, std::function<MeshData()>> builders{
        {"Box", [] { return Primitives::Box(); }},
        {"Sphere", [] { return Primitives::Sphere(); }},
        {"Cylinder", [] { return Primitives::Cylinder(); }},
        {"Capsule", [] { return Primitives::Capsule(); }},
        {"Plane", [] { return Primitives::Plane(); }},
        {"Ring", [] { return Primitives::Ring(RingInnerRadius, RingOuterRadius, 64, 0.04f); }},
        {"Quad", [] { return Primitives::Quad(); }},
        {"Cone", [] { return Primitives::Cone(); }},
        {"GunCarriage", [] { return ModelMeshes::GunCarriage(); }},
        {"GunBarrel", [] { return ModelMeshes::GunBarrel(); }},
        {"Tank", [] { return ModelMeshes::Tank(); }},
        {"TankWreck", [] { return ModelMeshes::TankWreck(); }},
        {"Rock", [] { return ModelMeshes::Rock(); }},
        {"PineTree", [] { return ModelMeshes::PineTree(); }},
        {"RoundTree", [] { return ModelMeshes::RoundTree(); }},
        {"Fence", [] { return ModelMeshes::Fence(); }},
        {"Sandbags", [] { return ModelMeshes::Sandbags(); }},
        {"Hill", [] { return ModelMeshes::Hill(); }},
        {"Crater", [] { return ModelMeshes::Crater(); }},
        {"GroundPatch", [] { return ModelMeshes::GroundPatch(); }},
    };
    return builders;
}

}  // namespace

std::shared_ptr<const MeshData> MeshLibrary::Find(const std::string& name) {
    static std::map<std::string, std::shared_ptr<const MeshData>> built;
    if (auto it = built.find(name); it != built.end()) return it->second;
    auto builder = Builders().find(name);
    // Unknown names are not cached, so misses leave the cache unchanged.
    if (builder == Builders().end()) return nullptr;
    // The cache keeps its own reference, so a mesh outlives the callers that drop theirs. Being
    // const, it cannot be altered by one holder under another.
    return built.emplace(name, std::make_shared<const MeshData>(builder->second())).first->second;
}

const std::vector<std::string>& MeshLibrary::Names() {
    // Copied from a std::map, so the names come sorted ("Box", "Capsule", "Cone", ...) rather than
    // in the order the table is written. The list is made once and the returned reference stays
    // valid.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const auto& [name, builder] : Builders()) all.push_back(name);
        return all;
    }();
    return names;
}

}  // namespace engine::render
