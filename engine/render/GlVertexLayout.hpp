// Where vertex and instance attributes live: the locations the GL programs declare, and byte offsets
// into bound buffers in the form glVertexAttribPointer takes them.
#pragma once

#include <cstddef>
#include <cstdint>

namespace engine::render::gl {

// Shared by every mesh VAO and the scene programs.
inline constexpr unsigned PositionAttribute = 0;
inline constexpr unsigned NormalAttribute = 1;
inline constexpr unsigned ColourAttribute = 2;
/// Four consecutive locations, one per matrix column.
inline constexpr unsigned ModelAttribute = 3;
inline constexpr unsigned InstanceColourAttribute = 7;
/// x: emissive strength, y: 1 for unlit.
inline constexpr unsigned MaterialAttribute = 8;

// Particle programs: corner offsets in PositionAttribute, then these per particle.
inline constexpr unsigned ParticleCentreAttribute = 3;
inline constexpr unsigned ParticleColourAttribute = 4;
/// Rotation, width fraction and flags of each particle (see shaders::ParticleVertex).
inline constexpr unsigned ParticleLookAttribute = 5;

/// An offset into the bound buffer, as the pointer argument of glVertexAttribPointer.
inline const void* ByteOffset(std::size_t bytes) {
    return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(bytes));
}

}  // namespace engine::render::gl
