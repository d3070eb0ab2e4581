/*
 * Registers the two name lists as asset fields and turns them, together with a layer map passed in
 * by the caller, into generated sources through the two builders.
 */
#include "Code/VantrelCodeSubmodule/GameSettings/NamesSettings.hpp"

#include "Code/VantrelCodeSubmodule/CodeGeneration/ClassWithConstantsBuilder.hpp"
#include "Code/VantrelCodeSubmodule/CodeGeneration/EnumBuilder.hpp"

namespace Code::VantrelCodeSubmodule::GameSettings {

using CodeGeneration::ClassWithConstantsBuilder;
using CodeGeneration::EnumBuilder;

void NamesSettings::Describe(engine::assets::TypeDescriptor<NamesSettings>& d) {
    d.Field("_camerasNames", &NamesSettings::_camerasNames).Field("_effectsNames", &NamesSettings::_effectsNames);
}

void NamesSettings::GenerateNameFiles(const std::filesystem::path& projectRoot,
                                      const std::map<int, std::string>& layers) const {
    // Path is relative, so the result lies below projectRoot; an absolute Path would replace the
    // root when joined.
    const std::string folder = (projectRoot / Path).string();
    // The enums come from this asset's own lists, while the layers belong to the project and
    // arrive as an argument.
    EnumBuilder::Build(CameraEnumName, NamespaceName, folder, _camerasNames);
    EnumBuilder::Build(EffectEnumName, NamespaceName, folder, _effectsNames);
    ClassWithConstantsBuilder::Build(LayersClassName, NamespaceName, folder, layers);
}

}  // namespace Code::VantrelCodeSubmodule::GameSettings
