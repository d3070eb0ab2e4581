/*
 * Translates particle settings between JSON and their module structs, and names the modules as
 * fields of ParticleSystem. The small value codecs (ranges, colours, bursts) come first because
 * the module codecs build on them. A Read states the member names it accepts, then fills the
 * struct member by member and checks the counts and rates against fixed limits; the matching Write
 * uses the same member names, so its result can be read back. Enums travel as words through name
 * tables shared by both directions.
 */
#include "engine/particles/ParticleFieldCodecs.hpp"

#include <string>

#include "engine/particles/ParticleSystem.hpp"

namespace engine::assets {
namespace {

using nlohmann::json;
using particles::EmitterShape;
using particles::SimulationSpace;

// An absent member leaves `out` as it was, so the struct's default stands. The word must match a
// table entry exactly, including case; for SpaceNames a miss reports "expected one of World,
// Local".
template <class E>
void ReadEnumMember(const json& object, std::string_view name, E& out,
                    std::initializer_list<std::pair<const char*, E>> names, ReadContext& context) {
    if (!object.contains(name)) return;
    auto at = context.Enter(name);
    const json& value = object.at(std::string(name));
    // A value that is not a string skips the search and ends in the same failure as an unknown
    // word.
    if (value.is_string())
        for (const auto& [text, e] : names)
            if (value.get<std::string>() == text) {
                out = e;
                return;
            }
    std::string known;
    for (const auto& [text, e] : names) known += (known.empty() ? "" : ", ") + std::string(text);
    context.Fail("expected one of " + known);
}

// Searches the table that ReadEnumMember uses, in the other direction, so a written name is one
// that reading accepts.
template <class E>
const char* NameOf(E value, std::initializer_list<std::pair<const char*, E>> names) {
    for (const auto& [text, e] : names)
        if (e == value) return text;
    return "";
}

// These tables fix the words used in the files, and their order is the order shown in the error
// message. A new enumerator needs an entry here before it can be read or written by name. The
// lists are named objects at namespace scope, so their entries stay alive for the whole run and
// passing a list by value does not copy them.
const std::initializer_list<std::pair<const char*, EmitterShape>> ShapeNames{{"Sphere", EmitterShape::Sphere},
                                                                             {"Hemisphere", EmitterShape::Hemisphere},
                                                                             {"Cone", EmitterShape::Cone},
                                                                             {"Box", EmitterShape::Box}};
const std::initializer_list<std::pair<const char*, particles::ParticleAlignment>> AlignmentNames{
    {"View", particles::ParticleAlignment::View}, {"Ground", particles::ParticleAlignment::Ground}};
const std::initializer_list<std::pair<const char*, particles::ParticleLook>> LookNames{
    {"Soft", particles::ParticleLook::Soft}, {"Paper", particles::ParticleLook::Paper}};
const std::initializer_list<std::pair<const char*, particles::ParticleBlend>> BlendNames{
    {"Alpha", particles::ParticleBlend::Alpha}, {"Additive", particles::ParticleBlend::Additive}};
const std::initializer_list<std::pair<const char*, SimulationSpace>> SpaceNames{{"World", SimulationSpace::World},
                                                                                {"Local", SimulationSpace::Local}};

// Beyond these bounds one effect would spend seconds and gigabytes (and a rate would overflow its
// conversion to a count); no effect of the game comes near them.
constexpr int MaxParticleCount = 100'000;
// The rate limits are floats and the count limit is an int because ExpectWithin deduces one type T
// from both the value and the limit; mixed types would not compile.
constexpr float MaxRateOverTime = 100'000.0f;
constexpr float MaxRateOverDistance = 100'000.0f;

// Both ends are allowed. The condition is written as the passing case, so a NaN, which fails both
// comparisons, is reported too. A count of -3 gives "must be from 0 to 100000, not -3". Callers
// run it after reading the member, since it looks at the stored value and not at the JSON.
template <class T>
void ExpectWithin(std::string_view member, T value, T max, ReadContext& context) {
    if (value >= T{0} && value <= max) return;
    // Entered before Fail so that the failure is placed at the member and not at the object around
    // it.
    auto at = context.Enter(member);
    context.Fail("must be from 0 to " + json(max).dump() + ", not " + json(value).dump());
}

}  // namespace

// Accepts a bare number or an object with "min" and "max": 3 becomes the range 3 to 3. The order
// of the bounds is not checked, and MinMaxFloat::MaxValue and Lerp work with either order.
void FieldCodec<particles::MinMaxFloat>::Read(const json& value, particles::MinMaxFloat& out, ReadContext& context) {
    if (value.is_number()) {
        float constant = 0.0f;
        // Goes through the float codec so that a bare number is read by the same rules as the
        // bounds of a range.
        FieldCodec<float>::Read(value, constant, context);
        out = particles::MinMaxFloat(constant);
        return;
    }
    ExpectMembers(value, {"min", "max"}, context);
    // Filled on the side and assigned at the end, so `out` takes both bounds together.
    particles::MinMaxFloat range;
    ReadMember(value, "min", range.min, context);
    ReadMember(value, "max", range.max, context);
    out = range;
}

// Uses the object form even for a constant, so a setting given as 3 is written with min 3 and max
// 3. Both forms read back to the same value.
json FieldCodec<particles::MinMaxFloat>::Write(const particles::MinMaxFloat& value, const WriteContext& context) {
    // nlohmann::json turns a braced list into an object when every element is a pair starting with
    // a string; the writers below rely on this too.
    return {{"min", FieldCodec<float>::Write(value.min, context)},
            {"max", FieldCodec<float>::Write(value.max, context)}};
}

// The JSON type picks the form: an array is one constant colour, an object with "palette" is a set
// to pick from, and anything else is treated as a "min" and "max" blend.
void FieldCodec<particles::MinMaxColor>::Read(const json& value, particles::MinMaxColor& out, ReadContext& context) {
    if (value.is_array()) {
        glm::vec4 constant(1.0f);
        FieldCodec<glm::vec4>::Read(value, constant, context);
        out = particles::MinMaxColor(constant);
        return;
    }
    if (value.is_object() && value.contains("palette")) {
        // "palette" is listed alone because a draw from a palette does not use min and max.
        ExpectMembers(value, {"palette"}, context);
        particles::MinMaxColor colors;
        ReadMember(value, "palette", colors.palette, context);
        // An empty palette is how MinMaxColor marks that it has none: Draw would fall back to min
        // and max, which are still the default white here.
        if (colors.palette.empty()) {
            auto at = context.Enter("palette");
            context.Fail("a palette needs at least one colour");
        }
        out = colors;
        return;
    }
    ExpectMembers(value, {"min", "max"}, context);
    particles::MinMaxColor colors;
    ReadMember(value, "min", colors.min, context);
    ReadMember(value, "max", colors.max, context);
    out = colors;
}

json FieldCodec<particles::MinMaxColor>::Write(const particles::MinMaxColor& value, const WriteContext& context) {
    // The palette is tested first, as in MinMaxColor::Draw, so what is written is what the draws
    // use. In that case min and max are left out, and reading back gives them their defaults.
    if (!value.palette.empty()) return {{"palette", FieldCodec<std::vector<glm::vec4>>::Write(value.palette, context)}};
    return {{"min", FieldCodec<glm::vec4>::Write(value.min, context)},
            {"max", FieldCodec<glm::vec4>::Write(value.max, context)}};
}

// "count" is read as a required member and "time" as an optional one, which keeps the value
// already in `out` when left out.
void FieldCodec<particles::Burst>::Read(const json& value, particles::Burst& out, ReadContext& context) {
    ExpectMembers(value, {"time", "count"}, context);
    ReadOptionalMember(value, "time", out.time, context);
    ReadMember(value, "count", out.count, context);
    // The limit applies to one burst at a time, not to the sum over an emitter's bursts.
    ExpectWithin("count", out.count, MaxParticleCount, context);
}

json FieldCodec<particles::Burst>::Write(const particles::Burst& value, const WriteContext& context) {
    return {{"time", FieldCodec<float>::Write(value.time, context)}, {"count", value.count}};
}

// All members are optional, so a file needs to give just the settings that differ from what `out`
// already holds. The start values, apart from the colour, take a number or a range through the
// MinMaxFloat codec.
void FieldCodec<particles::MainModule>::Read(const json& value, particles::MainModule& out, ReadContext& context) {
    ExpectMembers(value,
                  {"duration", "looping", "startLifetime", "startSpeed", "startSize", "startColor", "gravityModifier",
                   "simulationSpace", "maxParticles", "playOnAwake"},
                  context);
    ReadOptionalMember(value, "duration", out.duration, context);
    ReadOptionalMember(value, "looping", out.looping, context);
    ReadOptionalMember(value, "startLifetime", out.startLifetime, context);
    ReadOptionalMember(value, "startSpeed", out.startSpeed, context);
    ReadOptionalMember(value, "startSize", out.startSize, context);
    ReadOptionalMember(value, "startColor", out.startColor, context);
    ReadOptionalMember(value, "gravityModifier", out.gravityModifier, context);
    ReadEnumMember(value, "simulationSpace", out.simulationSpace, SpaceNames, context);
    ReadOptionalMember(value, "maxParticles", out.maxParticles, context);
    // Runs whether or not the member was given, so a default above MaxParticleCount would be
    // reported as well.
    ExpectWithin("maxParticles", out.maxParticles, MaxParticleCount, context);
    ReadOptionalMember(value, "playOnAwake", out.playOnAwake, context);
}

// Writes every member, including those still at their defaults, so the output does not depend on
// the defaults staying the same.
json FieldCodec<particles::MainModule>::Write(const particles::MainModule& value, const WriteContext& context) {
    return {{"duration", FieldCodec<float>::Write(value.duration, context)},
            {"looping", value.looping},
            {"startLifetime", FieldCodec<particles::MinMaxFloat>::Write(value.startLifetime, context)},
            {"startSpeed", FieldCodec<particles::MinMaxFloat>::Write(value.startSpeed, context)},
            {"startSize", FieldCodec<particles::MinMaxFloat>::Write(value.startSize, context)},
            {"startColor", FieldCodec<particles::MinMaxColor>::Write(value.startColor, context)},
            {"gravityModifier", FieldCodec<float>::Write(value.gravityModifier, context)},
            {"simulationSpace", NameOf(value.simulationSpace, SpaceNames)},
            {"maxParticles", value.maxParticles},
            {"playOnAwake", value.playOnAwake}};
}

// Both rates are bounded here, while the count of a burst is bounded in the Burst codec.
void FieldCodec<particles::EmissionModule>::Read(const json& value, particles::EmissionModule& out,
                                                 ReadContext& context) {
    ExpectMembers(value, {"enabled", "rateOverTime", "rateOverDistance", "bursts"}, context);
    ReadOptionalMember(value, "enabled", out.enabled, context);
    ReadOptionalMember(value, "rateOverTime", out.rateOverTime, context);
    ReadOptionalMember(value, "rateOverDistance", out.rateOverDistance, context);
    ExpectWithin("rateOverTime", out.rateOverTime, MaxRateOverTime, context);
    ExpectWithin("rateOverDistance", out.rateOverDistance, MaxRateOverDistance, context);
    ReadOptionalMember(value, "bursts", out.bursts, context);
}

json FieldCodec<particles::EmissionModule>::Write(const particles::EmissionModule& value, const WriteContext& context) {
    return {{"enabled", value.enabled},
            {"rateOverTime", FieldCodec<float>::Write(value.rateOverTime, context)},
            {"rateOverDistance", FieldCodec<float>::Write(value.rateOverDistance, context)},
            {"bursts", FieldCodec<std::vector<particles::Burst>>::Write(value.bursts, context)}};
}

// Radius, angle and size get no range check here because SampleShape limits them when it draws: a
// negative radius or size counts as 0, and the cone angle is held between 0 and 89.9 degrees. An
// angle of 120 is thus kept and written back as 120 but emits like 89.9.
void FieldCodec<particles::ShapeModule>::Read(const json& value, particles::ShapeModule& out, ReadContext& context) {
    ExpectMembers(value, {"enabled", "shape", "radius", "angle", "size"}, context);
    ReadOptionalMember(value, "enabled", out.enabled, context);
    ReadEnumMember(value, "shape", out.shape, ShapeNames, context);
    ReadOptionalMember(value, "radius", out.radius, context);
    ReadOptionalMember(value, "angle", out.angle, context);
    ReadOptionalMember(value, "size", out.size, context);
}

json FieldCodec<particles::ShapeModule>::Write(const particles::ShapeModule& value, const WriteContext& context) {
    return {{"enabled", value.enabled},
            {"shape", NameOf(value.shape, ShapeNames)},
            {"radius", FieldCodec<float>::Write(value.radius, context)},
            {"angle", FieldCodec<float>::Write(value.angle, context)},
            {"size", FieldCodec<glm::vec3>::Write(value.size, context)}};
}

// The three enum members keep their current values when absent, like the optional ones. "spin"
// takes a number or a range.
void FieldCodec<particles::RendererModule>::Read(const json& value, particles::RendererModule& out,
                                                 ReadContext& context) {
    ExpectMembers(value, {"alignment", "look", "blend", "spin"}, context);
    ReadEnumMember(value, "alignment", out.alignment, AlignmentNames, context);
    ReadEnumMember(value, "look", out.look, LookNames, context);
    ReadEnumMember(value, "blend", out.blend, BlendNames, context);
    ReadOptionalMember(value, "spin", out.spin, context);
}

json FieldCodec<particles::RendererModule>::Write(const particles::RendererModule& value, const WriteContext& context) {
    return {{"alignment", NameOf(value.alignment, AlignmentNames)},
            {"look", NameOf(value.look, LookNames)},
            {"blend", NameOf(value.blend, BlendNames)},
            {"spin", FieldCodec<particles::MinMaxFloat>::Write(value.spin, context)}};
}

// "start" and "end" are single colours, without the palette and blend forms that startColor
// accepts.
void FieldCodec<particles::ColorOverLifetimeModule>::Read(const json& value, particles::ColorOverLifetimeModule& out,
                                                          ReadContext& context) {
    ExpectMembers(value, {"enabled", "start", "end"}, context);
    ReadOptionalMember(value, "enabled", out.enabled, context);
    ReadOptionalMember(value, "start", out.start, context);
    ReadOptionalMember(value, "end", out.end, context);
}

json FieldCodec<particles::ColorOverLifetimeModule>::Write(const particles::ColorOverLifetimeModule& value,
                                                           const WriteContext& context) {
    return {{"enabled", value.enabled},
            {"start", FieldCodec<glm::vec4>::Write(value.start, context)},
            {"end", FieldCodec<glm::vec4>::Write(value.end, context)}};
}

// Here "start" and "end" are plain numbers, unlike startSize, which may be a range.
void FieldCodec<particles::SizeOverLifetimeModule>::Read(const json& value, particles::SizeOverLifetimeModule& out,
                                                         ReadContext& context) {
    ExpectMembers(value, {"enabled", "start", "end"}, context);
    ReadOptionalMember(value, "enabled", out.enabled, context);
    ReadOptionalMember(value, "start", out.start, context);
    ReadOptionalMember(value, "end", out.end, context);
}

json FieldCodec<particles::SizeOverLifetimeModule>::Write(const particles::SizeOverLifetimeModule& value,
                                                          const WriteContext& context) {
    return {{"enabled", value.enabled},
            {"start", FieldCodec<float>::Write(value.start, context)},
            {"end", FieldCodec<float>::Write(value.end, context)}};
}

}  // namespace engine::assets

namespace engine::particles {

// Ties the names used in files to the members that hold the modules. The names are part of the
// file format, so changing one stops existing files from matching, while a member can be renamed
// freely. A further module needs a codec above as well as a line here. These names start with a
// capital, unlike the member names inside the modules.
void ParticleSystem::Describe(assets::TypeDescriptor<ParticleSystem>& d) {
    d.Field("Main", &ParticleSystem::main)
        .Field("Emission", &ParticleSystem::emission)
        .Field("Shape", &ParticleSystem::shape)
        .Field("ColorOverLifetime", &ParticleSystem::colorOverLifetime)
        .Field("SizeOverLifetime", &ParticleSystem::sizeOverLifetime)
        .Field("Renderer", &ParticleSystem::renderer);
}

}  // namespace engine::particles
