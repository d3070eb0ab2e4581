/*
 * Describes a tank's driving settings by name and draws its marker in the editor.
 */
#include "Code/Game/Arta/TankSettings.hpp"

#include "engine/core/Transform.hpp"
#include "engine/gizmos/Gizmos.hpp"

namespace Code::Game::Arta {

void TankSettings::Describe(engine::assets::TypeDescriptor<TankSettings>& d) {
    // The entity number is described too, so a stored value may be present until i_Tank writes the
    // new number or -1.
    d.Field("entity", &TankSettings::entity)
        .Field("MoveDuration", &TankSettings::MoveDuration)
        .Field("StopDuration", &TankSettings::StopDuration)
        .Field("SpeedMove", &TankSettings::_speedMove)
        .Field("TargetMove", &TankSettings::_targetMove);
}

void TankSettings::OnDrawGizmosSelected() const {
    // Set first, because DrawSphere is given no colour of its own.
    engine::gizmos::Gizmos::SetColour(GizmoColour);
    engine::gizmos::Gizmos::DrawSphere(GetTransform().Position(), GizmoRadius);
}

}  // namespace Code::Game::Arta
