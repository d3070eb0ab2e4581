/*
 * Checks a parsed settings file from the outside in (root shape, members, format, type name)
 * before creating an instance and filling it through the type's field table; without "fields" the
 * instance is returned just as created.
 */
#include "engine/assets/SettingsReader.hpp"

#include "engine/assets/DataFormat.hpp"
#include "engine/assets/FieldCodec.hpp"

namespace engine::assets {

std::shared_ptr<void> ReadSettingsAsset(const nlohmann::json& root, const std::string& file, const AssetType& type,
                                        PrefabSource& prefabs) {
    ReadContext context(file, "$", nullptr, &prefabs);
    if (!root.is_object()) context.FailExpected("an object {\"format\": 1, \"type\": ..., \"fields\": {...}}", root);
    ExpectMembers(root, {"format", "type", "fields"}, context);
    CheckFormat(root, context);
    if (!root.contains("type")) context.Fail("the field 'type' is missing");
    std::string typeName;
    ReadMember(root, "type", typeName, context);
    if (typeName != type.name) {
        auto at = context.Enter("type");
        context.Fail("the asset is a '" + typeName + "', expected a '" + type.name + "'");
    }
    // The field readers cast this untyped pointer, so it must come from the same type as the field
    // table.
    std::shared_ptr<void> instance = type.create();
    if (root.contains("fields")) {
        auto at = context.Enter("fields");
        type.fields.ReadAll(instance.get(), root["fields"], context);
    }
    return instance;
}

}  // namespace engine::assets
