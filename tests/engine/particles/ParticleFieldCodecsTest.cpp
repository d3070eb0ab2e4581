// Particle counts and rates in data files: values that would take seconds and gigabytes, or overflow
// a conversion, are refused at load with the field named; the bounds themselves load.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "engine/core/Errors.hpp"
#include "engine/particles/ParticleFieldCodecs.hpp"

namespace engine::particles {
namespace {

using nlohmann::json;

struct CountCase {
    const char* name;
    // The values reach the codecs through two separate reads, so a case that tests one module
    // passes json::object() for the other, which has to load without complaint.
    json main;
    json emission;
    /// Empty when the values load.
    std::string refusal;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name in failure
// messages in place of a raw dump of the struct.
void PrintTo(const CountCase& c, std::ostream* out) {
    *out << c.name;
}

class ParticleCounts : public testing::TestWithParam<CountCase> {};

TEST_P(ParticleCounts, AreRefusedBeyondTheirBoundsWithTheFieldNamed) {
    // File and path given here become the prefix of the expected messages: "Scenes/Effects.json:
    // $.Effect" followed by ".maxParticles".
    assets::ReadContext context("Scenes/Effects.json", "$.Effect");
    MainModule main;
    EmissionModule emission;
    std::string refusal;
    try {
        // Both reads share one try block, so a refusal in the first skips the second. A case
        // therefore puts its bad value in one module only.
        assets::FieldCodec<MainModule>::Read(GetParam().main, main, context);
        assets::FieldCodec<EmissionModule>::Read(GetParam().emission, emission, context);
    } catch (const DataError& error) {
        refusal = error.what();
    }
    // An empty string means nothing was thrown. Comparing strings makes an unwanted refusal show
    // its text in the failure.
    if (GetParam().refusal.empty())
        EXPECT_EQ(refusal, "");
    else
        EXPECT_EQ(refusal, GetParam().refusal);
}

// Rates are held as float: 1e30 rounds to the nearest float, which prints as
// 1.0000000150474662e+30 once widened to double. Counts stay integers and print without a
// fraction.
INSTANTIATE_TEST_SUITE_P(
    Fields, ParticleCounts,
    testing::Values(
        CountCase{"AtTheBounds",
                  {{"maxParticles", 100000}},
                  {{"rateOverTime", 100000.0}, {"bursts", {{{"time", 0.0}, {"count", 100000}}}}},
                  ""},
        CountCase{"MaxParticlesAtTheTopOfAnInt",
                  {{"maxParticles", 2147483647}},
                  json::object(),
                  "Scenes/Effects.json: $.Effect.maxParticles: must be from 0 to 100000, not 2147483647"},
        CountCase{"NegativeMaxParticles",
                  {{"maxParticles", -1}},
                  json::object(),
                  "Scenes/Effects.json: $.Effect.maxParticles: must be from 0 to 100000, not -1"},
        CountCase{"BurstAtTheTopOfAnInt",
                  json::object(),
                  {{"bursts", {{{"time", 0.0}, {"count", 2147483647}}}}},
                  "Scenes/Effects.json: $.Effect.bursts[0].count: must be from 0 to 100000, not 2147483647"},
        CountCase{"RateBeyondAnInt",
                  json::object(),
                  {{"rateOverTime", 1e30}},
                  "Scenes/Effects.json: $.Effect.rateOverTime: must be from 0 to 100000.0, not 1.0000000150474662e+30"},
        CountCase{"NegativeRate",
                  json::object(),
                  {{"rateOverTime", -5.0}},
                  "Scenes/Effects.json: $.Effect.rateOverTime: must be from 0 to 100000.0, not -5.0"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine::particles
