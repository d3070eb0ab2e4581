// How a particle system's settings are stored in data files: each module an object whose members are
// all optional (absent members keep their defaults), ranges as {"min": a, "max": b} or one number.
#pragma once

#include <nlohmann/json.hpp>

#include "engine/assets/FieldCodec.hpp"
#include "engine/assets/FieldCopy.hpp"
#include "engine/particles/ParticleModules.hpp"

namespace engine::assets {

// Plugs the particle settings into the asset layer's FieldCodec and FieldCopy templates through
// one explicit specialisation per type, so generic field code picks the right one by type. Read
// fills a value the caller already holds, which is how absent members keep their defaults, and
// Write builds JSON from a value. Code that reads, writes or copies these types must see these
// declarations before its first use of the templates with them.
template <>
struct FieldCodec<particles::MinMaxFloat> {
    static void Read(const nlohmann::json& value, particles::MinMaxFloat& out, ReadContext& context);
    static nlohmann::json Write(const particles::MinMaxFloat& value, const WriteContext& context);
};

// A non-empty palette overrides min and max in draws, yet IsConstant() compares only min and max,
// so it can be true for a colour that still varies.
template <>
struct FieldCodec<particles::MinMaxColor> {
    static void Read(const nlohmann::json& value, particles::MinMaxColor& out, ReadContext& context);
    static nlohmann::json Write(const particles::MinMaxColor& value, const WriteContext& context);
};

// The time counts from the start of a cycle, so with a duration of 5 a burst at 6 is never
// reached.
template <>
struct FieldCodec<particles::Burst> {
    static void Read(const nlohmann::json& value, particles::Burst& out, ReadContext& context);
    static nlohmann::json Write(const particles::Burst& value, const WriteContext& context);
};

template <>
struct FieldCodec<particles::MainModule> {
    static void Read(const nlohmann::json& value, particles::MainModule& out, ReadContext& context);
    static nlohmann::json Write(const particles::MainModule& value, const WriteContext& context);
};

template <>
struct FieldCodec<particles::EmissionModule> {
    static void Read(const nlohmann::json& value, particles::EmissionModule& out, ReadContext& context);
    static nlohmann::json Write(const particles::EmissionModule& value, const WriteContext& context);
};

// Out-of-range numbers are tolerated later: SampleShape clamps the angle to 0 to 89.9 degrees and
// raises a negative radius or box edge to 0.
template <>
struct FieldCodec<particles::ShapeModule> {
    static void Read(const nlohmann::json& value, particles::ShapeModule& out, ReadContext& context);
    static nlohmann::json Write(const particles::ShapeModule& value, const WriteContext& context);
};

template <>
struct FieldCodec<particles::ColorOverLifetimeModule> {
    static void Read(const nlohmann::json& value, particles::ColorOverLifetimeModule& out, ReadContext& context);
    static nlohmann::json Write(const particles::ColorOverLifetimeModule& value, const WriteContext& context);
};

// Spin is held in degrees per second and becomes radians in Spawn. A constant 0 draws no random
// numbers, so giving a system spin changes its later draws too.
template <>
struct FieldCodec<particles::RendererModule> {
    static void Read(const nlohmann::json& value, particles::RendererModule& out, ReadContext& context);
    static nlohmann::json Write(const particles::RendererModule& value, const WriteContext& context);
};

template <>
struct FieldCodec<particles::SizeOverLifetimeModule> {
    static void Read(const nlohmann::json& value, particles::SizeOverLifetimeModule& out, ReadContext& context);
    static nlohmann::json Write(const particles::SizeOverLifetimeModule& value, const WriteContext& context);
};

// The modules are plain values.
template <>
struct FieldCopy<particles::MinMaxFloat> : AssignedCopy<particles::MinMaxFloat> {};
template <>
struct FieldCopy<particles::MinMaxColor> : AssignedCopy<particles::MinMaxColor> {};
template <>
struct FieldCopy<particles::Burst> : AssignedCopy<particles::Burst> {};
template <>
struct FieldCopy<particles::MainModule> : AssignedCopy<particles::MainModule> {};
// The bursts sit in a vector, so assigning a module copies them and the two share nothing.
template <>
struct FieldCopy<particles::EmissionModule> : AssignedCopy<particles::EmissionModule> {};
template <>
struct FieldCopy<particles::ShapeModule> : AssignedCopy<particles::ShapeModule> {};
template <>
struct FieldCopy<particles::ColorOverLifetimeModule> : AssignedCopy<particles::ColorOverLifetimeModule> {};
template <>
struct FieldCopy<particles::RendererModule> : AssignedCopy<particles::RendererModule> {};
template <>
struct FieldCopy<particles::SizeOverLifetimeModule> : AssignedCopy<particles::SizeOverLifetimeModule> {};

}  // namespace engine::assets
