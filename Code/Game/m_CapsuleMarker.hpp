#pragma once

#include "engine/assets/TypeDescriptor.hpp"

/// Part of the data model; no system uses it.
struct m_CapsuleMarker {
    static void Describe(engine::assets::TypeDescriptor<m_CapsuleMarker>&) {}
};
