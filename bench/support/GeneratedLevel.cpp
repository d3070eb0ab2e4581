/*
 * Builds benchmark levels from the shipped ones: the first tank of Level01 and its target are
 * copied onto a grid as often as asked, and the result goes into a scratch copy of the assets
 * folder. The constructor of GeneratedAssets drives this, copying the folder first and then
 * writing the tank template and the scene over it. MakeLevelScene edits the parsed Level01 in
 * place, so the pair to copy and the highest id are read before the shipped tanks are replaced. A
 * root object or component that cannot be found ends the build with an exception.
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
// For a tank facing along z both gaps come to 1.6: 4 - 2.4 across and 5 - 3.4 along.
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

// Looks at top-level objects only and returns the first match. The reference points into `scene`,
// so it holds only while the "objects" array is not resized.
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

// Visits a parent before its children, and the visitor may change the object it is given.
void VisitObjects(json& object, const std::function<void(json&)>& visit) {
    visit(object);
    if (object.contains("children"))
        for (json& child : object["children"]) VisitObjects(child, visit);
}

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
    // Directory iteration has no set order, so sorting is what makes the generated level
    // repeatable. Paths compare as text, which matches level order only while the numbers are
    // zero-padded, as in Level01.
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
    // MakeLevelScene takes an index modulo the size of this list, so it must not be empty.
    if (settings.empty()) throw std::runtime_error("the shipped levels hold no tanks");
    return settings;
}

// The first tank of Level01 and its target.
struct ShippedTank {
    json tank;
    json target;
};

ShippedTank FindShippedTank(json& scene) {
    const json tank = FindRoot(scene, "Tanks")["children"].at(0);
    // Relies on the tank's first component being the one that holds TargetMove.
    const int targetId = tank["components"][0]["TargetMove"]["ref"].get<int>();
    // Both halves of the pair are returned as copies, so they outlive the replacement of the lists
    // they came from.
    for (const json& target : FindRoot(scene, "Targets")["children"])
        if (target["id"] == targetId) return {tank, target};
    throw std::runtime_error("the template tank's target is not under 'Targets'");
}

// The settings that differ from copy to copy; the others stay those of the template tank. Each
// shipped TankSettings must have all three, because operator[] on a const json does not check for
// a missing key.
constexpr const char* DrivingFields[] = {"MoveDuration", "StopDuration", "SpeedMove"};

// Copies of the tank and its target: fresh ids, the tank placed from the template or its tree written
// out with the references within the pair rewritten.
class TankCopier {
public:
    TankCopier(ShippedTank shipped, int firstFreeId, TankForm form)
        : _tank(std::move(shipped.tank)), _target(std::move(shipped.target)), _nextId(firstFreeId), _form(form) {}

    std::pair<json, json> Copy(int index, float x, float z, const json& settings) {
        return _form == TankForm::Placed ? Place(index, x, z, settings) : WriteOut(index, x, z, settings);
    }

private:
    std::pair<json, json> Place(int index, float x, float z, const json& settings) {
        json target = _target;
        // Two ids are used per tank, the target's first: from a first free id of 501, the first
        // target gets 501 and its tank 502, the next pair 503 and 504.
        target["id"] = _nextId++;
        target["name"] = "Tank" + std::to_string(index) + "Target";
        target["transform"]["position"][0] = x;
        json tankSettings = {{"type", "TankSettings"}, {"TargetMove", {{"ref", target["id"]}}}};
        for (const char* field : DrivingFields) tankSettings[field] = settings[field];
        // Starts from the shipped position so that the height is kept; only x and z are replaced.
        json position = _tank["transform"]["position"];
        position[0] = x;
        position[2] = z;
        json tank = {{"id", _nextId++},
                     {"template", TankTemplateKey},
                     {"name", "Tank" + std::to_string(index)},
                     {"transform", {{"position", position}}},
                     {"components", json::array({tankSettings})}};
        return {std::move(tank), std::move(target)};
    }

    std::pair<json, json> WriteOut(int index, float x, float z, const json& settings) {
        std::map<int, int> ids;
        json tank = _tank;
        json target = _target;
        // All ids of both trees are assigned before any reference is rewritten, because the tank
        // refers to its target, which is numbered after it.
        for (json* root : {&tank, &target})
            VisitObjects(*root, [&](json& o) {
                const int id = _nextId++;
                ids[o["id"].get<int>()] = id;
                o["id"] = id;
            });
        for (json* root : {&tank, &target})
            VisitObjects(*root, [&](json& o) {
                for (json& component : o["components"]) RewriteReferences(component, ids);
            });

        tank["name"] = "Tank" + std::to_string(index);
        target["name"] = "Tank" + std::to_string(index) + "Target";
        tank["transform"]["position"][0] = x;
        tank["transform"]["position"][2] = z;
        // The target shares its tank's x and keeps the shipped z, so every tank has a goal in its
        // own column.
        target["transform"]["position"][0] = x;
        json& tankSettings = FindComponent(tank, "TankSettings");
        for (const char* field : DrivingFields) tankSettings[field] = settings[field];
        return {std::move(tank), std::move(target)};
    }

    static void RewriteReferences(json& value, const std::map<int, int>& ids) {
        // A reference is an object whose only key is "ref" with an integer value. With 12 mapped
        // to 501, {"ref": 12} becomes {"ref": 501}; an id outside the pair is left alone, so links
        // to the rest of the scene survive.
        if (value.is_object() && value.size() == 1 && value.contains("ref") && value["ref"].is_number_integer()) {
            if (const auto it = ids.find(value["ref"].get<int>()); it != ids.end()) value["ref"] = it->second;
            return;
        }
        if (value.is_structured())
            for (json& element : value) RewriteReferences(element, ids);
    }

    json _tank;
    json _target;
    int _nextId;
    TankForm _form;
};

}  // namespace

std::filesystem::path ShippedAssets() {
    return std::filesystem::path(BARRAGE_SOURCE_DIR) / "assets";
}

json MakeTankTemplate(const std::filesystem::path& shippedAssets) {
    json scene = ReadJson(shippedAssets / "Scenes" / "Level01.json");
    json tank = FindShippedTank(scene).tank;
    // The target is not part of the template, so the link is cleared here and each placed tank
    // brings its own.
    FindComponent(tank, "TankSettings")["TargetMove"] = nullptr;
    return {{"format", 1}, {"objects", json::array({std::move(tank)})}};
}

json MakeLevelScene(const std::filesystem::path& shippedAssets, int tanks, TankForm form) {
    if (tanks < 0) throw std::invalid_argument("a level cannot hold " + std::to_string(tanks) + " tanks");
    json scene = ReadJson(shippedAssets / "Scenes" / "Level01.json");
    const std::vector<json> settings = ShippedTankSettings(shippedAssets);
    json& tankRoot = FindRoot(scene, "Tanks");
    json& targetRoot = FindRoot(scene, "Targets");
    // Numbering starts above every id in the scene, including those of the tanks about to be
    // removed, so no new id can clash with an object that stays.
    TankCopier copier(FindShippedTank(scene), HighestId(scene) + 1, form);

    // A near-square grid: 1,000 tanks give 32 columns and 32 rows, with 8 tanks in the last. Zero
    // tanks still give one column, which keeps the division below valid.
    const int columns = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<double>(tanks)))));
    const int rows = (tanks + columns - 1) / columns;
    json tankList = json::array();
    json targetList = json::array();
    for (int i = 0; i < tanks; ++i) {
        // Centres the columns on x = 0: 100 columns run from -198 to 198.
        const float x = (static_cast<float>(i % columns) - 0.5f * static_cast<float>(columns - 1)) * SpacingX;
        const float z = FrontRowZ + static_cast<float>(i / columns) * SpacingZ;
        // Shipped settings are dealt out in turn and start over when they run out. Names count
        // from 1, settings from 0.
        auto [tank, target] = copier.Copy(i + 1, x, z, settings[static_cast<std::size_t>(i) % settings.size()]);
        tankList.push_back(std::move(tank));
        targetList.push_back(std::move(target));
    }
    tankRoot["children"] = std::move(tankList);
    targetRoot["children"] = std::move(targetList);

    // The field carries every tank; its top stays where the shipped field's is.
    json& field = FindRoot(scene, "Field");
    json& fieldScale = field["transform"]["scale"];
    // Never narrower or shorter than the shipped field. For 10,000 tanks the grid asks for a width
    // of 420 and, from z = -40 to 549, a depth of 589.
    const float width = std::max(fieldScale[0].get<float>(), static_cast<float>(columns) * SpacingX + 2 * FieldMargin);
    const float frontZ = FrontRowZ + static_cast<float>(std::max(rows - 1, 0)) * SpacingZ + FieldMargin;
    const float depth = std::max(fieldScale[2].get<float>(), frontZ - FieldBackZ);
    fieldScale[0] = width;
    fieldScale[2] = depth;
    // The position is the middle of the field, so it moves with the depth to hold the back edge at
    // FieldBackZ: a depth of 589 puts it at 254.5.
    field["transform"]["position"][2] = FieldBackZ + 0.5f * depth;

    FindComponent(FindRoot(scene, "Artillery"), "HeroSettings")["TimeReload"] = ReloadSeconds;
    return scene;
}

namespace {

void WriteCompact(const std::filesystem::path& file, const json& contents) {
    std::ofstream out(file);
    out << contents.dump();
    // Flushing before the test brings out errors of buffered writes, which the destructor would
    // swallow. A file that failed to open is caught here too.
    if (!out.flush()) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace

GeneratedAssets::GeneratedAssets(int tanks, TankForm form)
    : _scratch("bench-assets"), _assets(_scratch.Path() / "assets") {
    std::filesystem::copy(ShippedAssets(), _assets, std::filesystem::copy_options::recursive);
    // Written for either form. The folders named in both keys must already exist in the copied
    // assets, as opening a file for writing creates none.
    WriteCompact(_assets / (std::string(TankTemplateKey) + ".json"), MakeTankTemplate(ShippedAssets()));
    WriteCompact(_assets / (std::string(SceneKey) + ".json"), MakeLevelScene(ShippedAssets(), tanks, form));
}

std::uintmax_t GeneratedAssets::SceneFileBytes() const {
    return std::filesystem::file_size(_assets / (std::string(SceneKey) + ".json"));
}

}  // namespace barrage::bench
