/*
 * Builds a level scene by editing the JSON of the shipped Level01 in memory, then saves it in a
 * scratch copy of the assets folder. MakeLevelScene takes the first tank and its target as
 * templates, and TankCopier stamps out one pair per grid cell with new ids. The copies replace the
 * shipped tanks and targets, after which the field is stretched under the grid. Missing roots,
 * components or tanks throw, so a benchmark cannot run on a half-built level.
 */
#include "bench/support/GeneratedLevel.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace barrage::bench {
namespace {

using nlohmann::json;

// Grid pitch: a tank's trigger box is 2.4 x 3.4, so neighbours stand clear of each other.
constexpr float SpacingX = 4.0f;
constexpr float SpacingZ = 5.0f;
// The aim reaches z = 40; the game-over line is at z = -19, some 60 units (half a minute of driving)
// away from the first row.
constexpr float FrontRowZ = 44.0f;
// Field beyond the outermost tanks, and behind the artillery (z = -26) as in the shipped field.
constexpr float FieldMargin = 10.0f;
constexpr float FieldBackZ = -40.0f;

json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    return json::parse(in);
}

// Returns a reference into `scene`, so callers edit the scene itself. It stays valid only while
// the objects array is not resized.
json& FindRoot(json& scene, const std::string& name) {
    for (json& object : scene["objects"])
        if (object["name"] == name) return object;
    throw std::runtime_error("the shipped level has no root object '" + name + "'");
}

json& FindComponent(json& object, const std::string& type) {
    for (json& component : object["components"])
        if (component["type"] == type) return component;
    throw std::runtime_error("'" + object["name"].get<std::string>() + "' has no " + type);
}

// Visits the parent first, then its children depth first. TankCopier relies on this walk reaching
// every object of a tree, since ids and references are spread over all depths.
void VisitObjects(json& object, const std::function<void(json&)>& visit) {
    visit(object);
    if (object.contains("children"))
        for (json& child : object["children"]) VisitObjects(child, visit);
}

// Ids count upwards from here, so a new id cannot match one already in the scene; a scene without
// objects gives 0.
int HighestId(json& scene) {
    int highest = 0;
    for (json& root : scene["objects"])
        VisitObjects(root, [&](json& o) { highest = std::max(highest, o["id"].get<int>()); });
    return highest;
}

// The TankSettings of every tank of the shipped levels, in level order.
std::vector<json> ShippedTankSettings(const std::filesystem::path& assets) {
    std::vector<std::filesystem::path> levels;
    for (const auto& entry : std::filesystem::directory_iterator(assets / "Scenes"))
        if (entry.path().filename().string().starts_with("Level")) levels.push_back(entry.path());
    // Directory iteration has no specified order; sorting gives tank i the same settings on every
    // run.
    std::sort(levels.begin(), levels.end());
    std::vector<json> settings;
    for (const auto& file : levels) {
        json scene = ReadJson(file);
        for (json& root : scene["objects"])
            VisitObjects(root, [&](json& o) {
                for (const json& component : o["components"])
                    if (component["type"] == "TankSettings") settings.push_back(component);
            });
    }
    if (settings.empty()) throw std::runtime_error("the shipped levels hold no tanks");
    return settings;
}

// Copies of the tank tree and its target: fresh ids, references within the pair rewritten.
class TankCopier {
public:
    TankCopier(json tank, json target, int firstFreeId)
        : _tank(std::move(tank)), _target(std::move(target)), _nextId(firstFreeId) {}

    // Returns the tank and target as a pair to be placed under separate roots. `index` only names
    // them; `x` and `z` place the tank on the grid.
    std::pair<json, json> Copy(int index, float x, float z, const json& settings) {
        std::map<int, int> ids;
        json tank = _tank;
        json target = _target;
        for (json* root : {&tank, &target})
            VisitObjects(*root, [&](json& o) {
                const int id = _nextId++;
                ids[o["id"].get<int>()] = id;
                o["id"] = id;
            });
        // A second pass is needed because the tank refers to its target, whose new id is known
        // only once both trees are renumbered.
        for (json* root : {&tank, &target})
            VisitObjects(*root, [&](json& o) {
                for (json& component : o["components"]) RewriteReferences(component, ids);
            });

        tank["name"] = "Tank" + std::to_string(index);
        target["name"] = "Tank" + std::to_string(index) + "Target";
        tank["transform"]["position"][0] = x;
        tank["transform"]["position"][2] = z;
        // The target follows its tank sideways only and keeps the template's z.
        target["transform"]["position"][0] = x;
        json& tankSettings = FindComponent(tank, "TankSettings");
        // Only the driving values are taken over. Copying the whole component would bring back the
        // TargetMove reference of another level's tank.
        for (const char* field : {"MoveDuration", "StopDuration", "SpeedMove"}) tankSettings[field] = settings[field];
        return {std::move(tank), std::move(target)};
    }

private:
    static void RewriteReferences(json& value, const std::map<int, int>& ids) {
        // A reference is an object whose single key is an integer `ref`; anything else is searched
        // deeper, through both arrays and objects.
        if (value.is_object() && value.size() == 1 && value.contains("ref") && value["ref"].is_number_integer()) {
            // Ids outside the pair are left alone, so references to shared scene objects still
            // hold.
            if (const auto it = ids.find(value["ref"].get<int>()); it != ids.end()) value["ref"] = it->second;
            return;
        }
        if (value.is_structured())
            for (json& element : value) RewriteReferences(element, ids);
    }

    json _tank;
    json _target;
    int _nextId;
};

}  // namespace

std::filesystem::path ShippedAssets() {
    return std::filesystem::path(BARRAGE_SOURCE_DIR) / "assets";
}

json MakeLevelScene(const std::filesystem::path& shippedAssets, int tanks) {
    if (tanks < 0) throw std::invalid_argument("a level cannot hold " + std::to_string(tanks) + " tanks");
    json scene = ReadJson(shippedAssets / "Scenes" / "Level01.json");
    const std::vector<json> settings = ShippedTankSettings(shippedAssets);

    json& tankRoot = FindRoot(scene, "Tanks");
    json& targetRoot = FindRoot(scene, "Targets");
    // Copied by value, because the children it comes from are replaced below.
    const json tankTemplate = tankRoot["children"].at(0);
    // The tank's first component must be the one holding TargetMove; a lookup in const JSON does
    // not create missing keys.
    const int templateTargetId = tankTemplate["components"][0]["TargetMove"]["ref"].get<int>();
    json targetTemplate;
    for (const json& target : targetRoot["children"])
        if (target["id"] == templateTargetId) targetTemplate = target;
    if (targetTemplate.is_null()) throw std::runtime_error("the template tank's target is not under 'Targets'");

    // A near-square grid: 1000 tanks give ceil(31.6) = 32 columns and (1000 + 31) / 32 = 32 rows.
    // The minimum of 1 keeps the row division valid for 0 tanks.
    const int columns = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<double>(tanks)))));
    const int rows = (tanks + columns - 1) / columns;
    // The highest id is read while the shipped tanks are still in the scene, so the copies avoid
    // their ids as well.
    TankCopier copier(tankTemplate, targetTemplate, HighestId(scene) + 1);
    json tankList = json::array();
    json targetList = json::array();
    for (int i = 0; i < tanks; ++i) {
        // Centres the columns on x = 0: with 32 columns, x runs from -15.5 * 4 = -62 to 62.
        const float x = (static_cast<float>(i % columns) - 0.5f * static_cast<float>(columns - 1)) * SpacingX;
        const float z = FrontRowZ + static_cast<float>(i / columns) * SpacingZ;
        auto [tank, target] = copier.Copy(i + 1, x, z, settings[static_cast<std::size_t>(i) % settings.size()]);
        tankList.push_back(std::move(tank));
        targetList.push_back(std::move(target));
    }
    tankRoot["children"] = std::move(tankList);
    targetRoot["children"] = std::move(targetList);

    // The field carries every tank; its top stays where the shipped field's is.
    json& field = FindRoot(scene, "Field");
    json& fieldScale = field["transform"]["scale"];
    // The field never shrinks below its shipped size. For 32 columns and rows the grid needs a
    // width of 32 * 4 + 20 = 148, and a depth from -40 to 44 + 31 * 5 + 10 = 209, which is 249.
    const float width = std::max(fieldScale[0].get<float>(), static_cast<float>(columns) * SpacingX + 2 * FieldMargin);
    const float frontZ = FrontRowZ + static_cast<float>(std::max(rows - 1, 0)) * SpacingZ + FieldMargin;
    const float depth = std::max(fieldScale[2].get<float>(), frontZ - FieldBackZ);
    fieldScale[0] = width;
    fieldScale[2] = depth;
    // Position is the field's centre, so half the depth is added to hold the back edge at
    // FieldBackZ: -40 + 124.5 = 84.5 in that example.
    field["transform"]["position"][2] = FieldBackZ + 0.5f * depth;

    FindComponent(FindRoot(scene, "Artillery"), "HeroSettings")["TimeReload"] = ReloadSeconds;
    return scene;
}

GeneratedAssets::GeneratedAssets(int tanks) : _scratch("bench-assets"), _assets(_scratch.Path() / "assets") {
    std::filesystem::copy(ShippedAssets(), _assets, std::filesystem::copy_options::recursive);
    // SceneKey already includes the Scenes folder, which exists once the shipped assets are
    // copied.
    std::ofstream out(_assets / (std::string(SceneKey) + ".json"));
    out << MakeLevelScene(ShippedAssets(), tanks).dump();
    // Flushing first brings out write errors that would otherwise stay hidden in the buffer.
    if (!out.flush()) throw std::runtime_error("cannot write the generated level under " + _assets.string());
}

std::uintmax_t GeneratedAssets::SceneFileBytes() const {
    return std::filesystem::file_size(_assets / (std::string(SceneKey) + ".json"));
}

}  // namespace barrage::bench
