/*
 * Tests the conversion between JSON values and C++ fields at two levels: single values through
 * FieldCodec<T>, then a described struct through FieldTable, which handles its fields by name. A
 * ReadContext carries the file name and the JSON path of the value being read, and refusals are
 * compared with the whole error text that includes them. References need more: reading looks ids
 * up in an ObjectTable, while writing takes them from a WriteContext. Range and Rig are sample
 * types for a custom codec and for a field table.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "engine/assets/FieldCodec.hpp"
#include "engine/assets/FieldTable.hpp"
#include "engine/assets/ReferenceCodecs.hpp"
#include "engine/assets/TypeDescriptor.hpp"
#include "engine/core/Errors.hpp"
#include "engine/core/SceneManager.hpp"

// A game's own value type, read from {"min": 1, "max": 2}: the codec is specialised outside the engine.
struct Range {
    float min = 0;
    float max = 0;
};

template <>
struct engine::assets::FieldCodec<Range> {
    // The members are read into a local and copied to out as the last step, so a bad member or a
    // refused order leaves the caller's value untouched. Equal bounds pass: {"min": 2, "max": 2}
    // is accepted, {"min": 3, "max": 2} is not.
    static void Read(const nlohmann::json& value, Range& out, ReadContext& context) {
        ExpectMembers(value, {"min", "max"}, context);
        Range range;
        ReadMember(value, "min", range.min, context);
        ReadMember(value, "max", range.max, context);
        if (range.min > range.max) context.Fail("min is above max");
        out = range;
    }
    // nlohmann::json turns a braced list of pairs that start with a string into an object, so this
    // yields an object with two members rather than nested arrays.
    static nlohmann::json Write(const Range& value, const WriteContext& context) {
        return {{"min", FieldCodec<float>::Write(value.min, context)},
                {"max", FieldCodec<float>::Write(value.max, context)}};
    }
};

namespace engine::assets {
namespace {

using nlohmann::json;

// Takes start by value and returns it after the read, so callers can use the result as an
// expression. The context has no object table, which is why a value such as {"ref": 1} is refused
// through this helper.
template <class T>
T Read(const json& value, T start = T{}) {
    ReadContext context("Level.json", "$.value");
    FieldCodec<T>::Read(value, start, context);
    return start;
}

// Gives the error text, or "accepted" when nothing was thrown, so a read that wrongly succeeds
// shows up as a text mismatch. Exceptions of other types pass through and fail the test.
template <class T>
std::string RefusalOf(const json& value) {
    try {
        Read<T>(value);
    } catch (const DataError& error) {
        return error.what();
    }
    return "accepted";
}

template <class T>
json Write(const T& value) {
    return FieldCodec<T>::Write(value, WriteContext());
}

struct Refusal {
    const char* label;
    // The rows read into different C++ types, so each hides its type inside a callable with one
    // common signature. The read runs when the test calls it.
    std::function<std::string()> refusal;
    std::string message;
};

void PrintTo(const Refusal& row, std::ostream* out) {
    *out << row.label;
}

class CodecRefusals : public ::testing::TestWithParam<Refusal> {};

TEST_P(CodecRefusals, NameTheFileThePathAndTheReason) {
    EXPECT_EQ(GetParam().refusal(), GetParam().message);
}

// Neither this value nor infinity can be spelled in JSON text, so the rows build the json from a
// double in memory.
const double Nan = std::numeric_limits<double>::quiet_NaN();
const double Infinity = std::numeric_limits<double>::infinity();

// The integer limits are tested one step outside: 2147483648 is 2^31. The largest unsigned 64-bit
// number would turn into -1 if it were read as signed, and -1 fits an int. 3.0 is refused for an
// int although its fraction is zero, because nlohmann::json keeps it as a floating-point number.
// Element errors add an index to the path, as in $.value[1][1], while a wrong array length is
// reported at the array itself. Labels become part of the test names, so they must be unique and
// free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Table, CodecRefusals,
    ::testing::Values(
        Refusal{"FloatTooLarge", [] { return RefusalOf<float>(json(1e39)); },
                "Level.json: $.value: the number 1e+39 is outside the range of a float"},
        Refusal{"FloatNan", [] { return RefusalOf<float>(json(Nan)); },
                "Level.json: $.value: the number must be finite"},
        Refusal{"DoubleInfinite", [] { return RefusalOf<double>(json(-Infinity)); },
                "Level.json: $.value: the number must be finite"},
        Refusal{"FloatFromString", [] { return RefusalOf<float>(json("1")); },
                "Level.json: $.value: expected a number, found a string"},
        Refusal{"IntAboveRange", [] { return RefusalOf<int>(json(2147483648LL)); },
                "Level.json: $.value: the number 2147483648 is outside the range of a 32-bit integer"},
        Refusal{"IntBelowRange", [] { return RefusalOf<int>(json(-2147483649LL)); },
                "Level.json: $.value: the number -2147483649 is outside the range of a 32-bit integer"},
        Refusal{"IntHugeUnsigned", [] { return RefusalOf<int>(json(18446744073709551615ULL)); },
                "Level.json: $.value: the number 18446744073709551615 is outside the range of a 32-bit integer"},
        Refusal{"IntWithFraction", [] { return RefusalOf<int>(json(3.0)); },
                "Level.json: $.value: expected a whole number, found 3.0"},
        Refusal{"BoolFromNumber", [] { return RefusalOf<bool>(json(1)); },
                "Level.json: $.value: expected true or false, found a number"},
        Refusal{"StringFromNull", [] { return RefusalOf<std::string>(json(nullptr)); },
                "Level.json: $.value: expected a string, found null"},
        Refusal{"Vec3TooShort", [] { return RefusalOf<glm::vec3>(json::parse("[1, 2]")); },
                "Level.json: $.value: expected an array of 3 numbers [x, y, z], found an array"},
        Refusal{"Vec4ElementNull", [] { return RefusalOf<glm::vec4>(json::parse("[1, 2, null, 4]")); },
                "Level.json: $.value[2]: expected a number, found null"},
        Refusal{"Vec2ElementTooLarge", [] { return RefusalOf<glm::vec2>(json::parse("[1, -1e300]")); },
                "Level.json: $.value[1]: the number -1e+300 is outside the range of a float"},
        Refusal{"QuatNotEuler", [] { return RefusalOf<glm::quat>(json::parse("[0, 0, 0, 1]")); },
                "Level.json: $.value: expected Euler angles in degrees [x, y, z], found an array"},
        Refusal{"ListElement", [] { return RefusalOf<std::vector<std::vector<int>>>(json::parse("[[1], [2, 2.5]]")); },
                "Level.json: $.value[1][1]: expected a whole number, found 2.5"},
        Refusal{"ListFromObject", [] { return RefusalOf<std::vector<int>>(json::object()); },
                "Level.json: $.value: expected an array, found an object"},
        Refusal{"ReferenceOutsideAScene", [] { return RefusalOf<Ref<SceneObject>>(json::parse(R"({"ref": 1})")); },
                "Level.json: $.value: object references can only be made inside a scene or template file"},
        Refusal{"ReferenceWithExtraMember",
                [] { return RefusalOf<Ref<Transform>>(json::parse(R"({"ref": 1, "x": 2})")); },
                "Level.json: $.value: expected a reference {\"ref\": <object id>} or null, found an object"},
        Refusal{"ReferenceIdNotANumber", [] { return RefusalOf<Ref<SceneObject>>(json::parse(R"({"ref": "Gun"})")); },
                "Level.json: $.value: the \"ref\" of a reference must be an object id, found a string"},
        Refusal{"TemplateFromNumber", [] { return RefusalOf<std::shared_ptr<const Prefab>>(json(3)); },
                "Level.json: $.value: expected a template key such as \"Templates/Shell\", or null, found a number"},
        Refusal{"TemplateWithoutSource",
                [] { return RefusalOf<std::shared_ptr<const Prefab>>(json("Templates/Shell")); },
                "Level.json: $.value: templates cannot be named here"},
        Refusal{"CustomMissingMember", [] { return RefusalOf<Range>(json::parse(R"({"min": 1})")); },
                "Level.json: $.value: the member 'max' is missing"},
        Refusal{"CustomUnknownMember",
                [] { return RefusalOf<Range>(json::parse(R"({"min": 1, "max": 2, "avg": 1.5})")); },
                "Level.json: $.value.avg: unknown field 'avg' (expected: min, max)"},
        Refusal{"CustomMemberType", [] { return RefusalOf<Range>(json::parse(R"({"min": 1, "max": true})")); },
                "Level.json: $.value.max: expected a number, found a boolean"},
        Refusal{"CustomOwnRule", [] { return RefusalOf<Range>(json::parse(R"({"min": 3, "max": 2})")); },
                "Level.json: $.value: min is above max"}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.label); });

TEST(FieldCodecTest, AcceptsTheEdgesOfEachRange) {
    EXPECT_EQ(Read<float>(json(std::numeric_limits<float>::max())), std::numeric_limits<float>::max());
    EXPECT_EQ(Read<float>(json(-3)), -3.0f);
    EXPECT_EQ(Read<int>(json(2147483647)), 2147483647);
    EXPECT_EQ(Read<int>(json(-2147483648LL)), -2147483647 - 1);
    EXPECT_EQ(Read<double>(json(1e300)), 1e300);
}

TEST(FieldCodecTest, RefusedReadLeavesTheFieldAsItWas) {
    EXPECT_THROW(Read<glm::vec3>(json::parse(R"([1, "x", 3])"), glm::vec3(7.0f)), DataError);
    glm::vec3 position(7.0f);
    std::vector<int> list{5};
    // One context serves both failing reads, so an element index left over from them would show in
    // its path afterwards, for example $[1] in place of $.
    ReadContext context("Level.json", "$");
    // The first element is valid and the second is not, so a codec that wrote straight into
    // position would leave (1, 7, 7) behind.
    EXPECT_THROW(FieldCodec<glm::vec3>::Read(json::parse(R"([1, "x", 3])"), position, context), DataError);
    EXPECT_THROW(FieldCodec<std::vector<int>>::Read(json::parse(R"([1, "x"])"), list, context), DataError);
    EXPECT_EQ(position, glm::vec3(7.0f));
    EXPECT_EQ(list, std::vector<int>{5});
    EXPECT_EQ(context.Path(), "$") << "the path scopes must unwind with the error";
}

TEST(FieldCodecTest, WrittenValuesReadBackTheSame) {
    // The float is written as its shortest decimal; widened to double it would come out as
    // 0.10000000149011612.
    EXPECT_EQ(Write(0.1f).dump(), "0.1");
    EXPECT_EQ(Read<float>(Write(0.1f)), 0.1f);
    EXPECT_EQ(Read<double>(Write(0.1)), 0.1);
    EXPECT_EQ(Read<int>(Write(-7)), -7);
    EXPECT_EQ(Read<bool>(Write(true)), true);
    EXPECT_EQ(Read<std::string>(Write(std::string("Ace"))), "Ace");
    EXPECT_EQ(Read<glm::vec2>(Write(glm::vec2(0.5f, -1.0f))), glm::vec2(0.5f, -1.0f));
    EXPECT_EQ(Read<glm::vec4>(Write(glm::vec4(0.1f, 0.2f, 0.3f, 1.0f))), glm::vec4(0.1f, 0.2f, 0.3f, 1.0f));
    const std::vector<glm::vec3> path{{0, 0, 0}, {10, 0, 5}};
    EXPECT_EQ(Read<std::vector<glm::vec3>>(Write(path)), path);
    // std::vector<bool> yields proxy objects rather than bool references, so its elements need a
    // check of their own.
    EXPECT_EQ(Write(std::vector<bool>{true, false}), json::parse("[true, false]"));
    EXPECT_EQ(Write(Range{1, 2}), json::parse(R"({"min": 1, "max": 2})"));
}

TEST(FieldCodecTest, RotationsAreEulerDegrees) {
    const glm::quat rotation = Read<glm::quat>(json::parse("[10, 20, 30]"));
    // q and -q are the same rotation, so the dot product for two equal rotations may be 1 or -1.
    // Its absolute value is compared for that reason.
    EXPECT_NEAR(std::abs(glm::dot(rotation, EulerToQuat({10, 20, 30}))), 1.0f, 1e-6f);
    const json written = Write(rotation);
    ASSERT_EQ(written.size(), 3u);
    EXPECT_NEAR(written[0].get<float>(), 10.0f, 1e-3f);
    EXPECT_NEAR(written[1].get<float>(), 20.0f, 1e-3f);
    EXPECT_NEAR(written[2].get<float>(), 30.0f, 1e-3f);
    EXPECT_NEAR(std::abs(glm::dot(Read<glm::quat>(written), rotation)), 1.0f, 1e-6f);
}

TEST(FieldCodecTest, ReferencesAreWrittenByIdOrPath) {
    SceneManager manager;
    Scene& scene = manager.CreateScene("Test");
    SceneObject& root = scene.CreateObject("Root");
    SceneObject& child = scene.CreateObject("Child", &root.GetTransform());
    WriteContext context;
    // root alone is given an id. child has none, so it is written by its path from the top object,
    // Root/Child.
    context.SetId(root, 3);

    EXPECT_EQ(FieldCodec<Ref<SceneObject>>::Write(Ref<SceneObject>(root), context), json::parse(R"({"ref": 3})"));
    EXPECT_EQ(FieldCodec<Ref<Transform>>::Write(Ref<Transform>(root.GetTransform()), context),
              json::parse(R"({"ref": 3})"));
    EXPECT_EQ(FieldCodec<Ref<SceneObject>>::Write(Ref<SceneObject>(child), context),
              json::parse(R"({"path": "Root/Child"})"));
    EXPECT_EQ(FieldCodec<Ref<SceneObject>>::Write(Ref<SceneObject>(), context), json(nullptr));
    EXPECT_EQ(FieldCodec<std::shared_ptr<const Prefab>>::Write(nullptr, context), json(nullptr));
}

TEST(FieldCodecTest, ReferencesResolveAgainstTheObjectTable) {
    SceneManager manager;
    Scene& scene = manager.CreateScene("Test");
    SceneObject& gun = scene.CreateObject("Gun");
    const ObjectTable objects{{2, &gun}};
    ReadContext context("Level.json", "$.value", &objects);
    Ref<SceneObject> object;
    Ref<Transform> transform;
    FieldCodec<Ref<SceneObject>>::Read(json::parse(R"({"ref": 2})"), object, context);
    FieldCodec<Ref<Transform>>::Read(json::parse(R"({"ref": 2})"), transform, context);
    EXPECT_EQ(object.Get(), &gun);
    EXPECT_EQ(transform.Get(), &gun.GetTransform());
    // object still refers to gun from the read above, so this shows that null clears a reference
    // instead of leaving it as it was.
    FieldCodec<Ref<SceneObject>>::Read(json(nullptr), object, context);
    EXPECT_FALSE(object);
    try {
        // 4294967298 is 2^32 + 2. Cut to 32 bits it would become 2, the id of gun, and resolve to
        // that object without an error.
        FieldCodec<Ref<SceneObject>>::Read(json::parse(R"({"ref": 4294967298})"), object, context);
        FAIL() << "an id beyond 32 bits resolved";
    } catch (const DataError& error) {
        EXPECT_STREQ(error.what(), "Level.json: $.value: no object of this file has the id 4294967298");
    }
}

// The values have gaps so that a number cannot be confused with a position in the list: counted
// from zero, 1 is the position of Fixed but the value of none.
enum class Mode { Follow = 0, Fixed = 4, Orbit = 9 };

struct Rig {
    Mode mode = Mode::Follow;
    Range spread;
    int count = 2;

    static void Describe(TypeDescriptor<Rig>& d) {
        d.Enum("Mode", &Rig::mode, {{"Follow", 0}, {"Fixed", 4}, {"Orbit", 9}})
            .Field("Spread", &Rig::spread)
            .Field("Count", &Rig::count);
    }
};

class FieldTableTest : public ::testing::Test {
protected:
    FieldTableTest() {
        TypeDescriptor<Rig> descriptor(fields);
        Rig::Describe(descriptor);
    }

    // Hides the template of the same name inside this fixture. A fresh Rig for each call keeps one
    // refused read from affecting the next.
    std::string RefusalOf(const std::string& values) {
        Rig rig;
        ReadContext context("Rig.json", "$.fields");
        try {
            fields.ReadAll(&rig, json::parse(values), context);
        } catch (const DataError& error) {
            return error.what();
        }
        return "accepted";
    }

    FieldTable fields;
};

TEST_F(FieldTableTest, ReadsTheFieldsGivenAndKeepsTheOthers) {
    Rig rig;
    ReadContext context("Rig.json", "$.fields");
    fields.ReadAll(&rig, json::parse(R"({"Mode": "Orbit", "Spread": {"min": 1, "max": 2}})"), context);
    EXPECT_EQ(rig.mode, Mode::Orbit);
    EXPECT_EQ(rig.spread.max, 2.0f);
    EXPECT_EQ(rig.count, 2);
    fields.ReadAll(&rig, json::parse(R"({"Mode": 4})"), context);
    EXPECT_EQ(rig.mode, Mode::Fixed);
}

TEST_F(FieldTableTest, RefusesUnknownFieldsAndEnumValues) {
    // Unknown names are refused rather than skipped, so a typo such as Cout cannot silently leave
    // Count at its default. The message lists the known names in the order Describe added them.
    EXPECT_EQ(RefusalOf(R"({"Cout": 3})"),
              "Rig.json: $.fields.Cout: unknown field 'Cout' (known: Mode, Spread, Count)");
    EXPECT_EQ(RefusalOf(R"({"Mode": "Chase"})"),
              "Rig.json: $.fields.Mode: unknown value \"Chase\" (expected one of: Follow = 0, Fixed = 4, Orbit = 9)");
    EXPECT_EQ(RefusalOf(R"({"Mode": 1})"),
              "Rig.json: $.fields.Mode: the number 1 is no value of this field (Follow = 0, Fixed = 4, Orbit = 9)");
    EXPECT_EQ(RefusalOf(R"({"Mode": [4]})"),
              "Rig.json: $.fields.Mode: expected one of Follow = 0, Fixed = 4, Orbit = 9 (a name or its number), found "
              "an array");
}

TEST_F(FieldTableTest, WritesEveryFieldEnumsByName) {
    Rig rig;
    rig.mode = Mode::Fixed;
    rig.spread = {0.5f, 1.5f};
    // Count is written although it still has its default, and Mode goes out as "Fixed" rather than
    // 4.
    EXPECT_EQ(fields.WriteAll(&rig, WriteContext()),
              json::parse(R"({"Mode": "Fixed", "Spread": {"min": 0.5, "max": 1.5}, "Count": 2})"));
}

}  // namespace
}  // namespace engine::assets
