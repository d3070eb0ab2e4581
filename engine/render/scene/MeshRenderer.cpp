/*
 * Binds the data names of a mesh renderer to its members; fields left out presumably matter only
 * through the member defaults.
 */
#include "engine/render/scene/MeshRenderer.hpp"

namespace engine::render {

void MeshRenderer::Describe(assets::TypeDescriptor<MeshRenderer>& d) {
    d.Field("Mesh", &MeshRenderer::_mesh)
        .Field("Color", &MeshRenderer::_color)
        .Field("Emissive", &MeshRenderer::_emissive)
        .Field("Unlit", &MeshRenderer::_unlit)
        .Field("CastShadows", &MeshRenderer::_castShadows);
}

}  // namespace engine::render
