/*
 * Carries the mixer's mute flag and volume to and from two integers in a key-value store. Load
 * range-checks both before they reach the mixer, and Save goes the other way and then writes the
 * store out.
 */
#include "engine/audio/AudioPreferences.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/Mixer.hpp"
#include "engine/core/Log.hpp"
#include "engine/storage/KeyValueStore.hpp"

namespace engine::audio {
namespace {

std::int32_t Stored(const storage::KeyValueStore& store, const char* key, std::int32_t fallback, std::int32_t max) {
    if (!store.HasKey(key)) return fallback;
    const std::int32_t value = store.GetInt(key);
    // A volume of 150 with a max of 100 is logged and returned as 100. The store is const here, so
    // the bad value stays in it until the next Save.
    if (value >= 0 && value <= max) return value;
    const std::int32_t clamped = std::clamp<std::int32_t>(value, 0, max);
    Log::Info(store.File().string() + ": " + key + " is " + std::to_string(value) + ", outside 0.." +
              std::to_string(max) + "; " + std::to_string(clamped) + " is used.");
    return clamped;
}

}  // namespace

void AudioPreferences::Load(Mixer& mixer, const storage::KeyValueStore& store) {
    mixer.SetMuted(Stored(store, MutedKey, 0, 1) == 1);
    mixer.SetVolume(static_cast<float>(Stored(store, VolumeKey, 100, 100)) / 100.0f);
}

bool AudioPreferences::Save(const Mixer& mixer, storage::KeyValueStore& store) {
    store.SetInt(MutedKey, mixer.Muted() ? 1 : 0);
    // Rounding to whole percents loses finer steps: 0.336 is stored as 34 and loads as 0.34.
    store.SetInt(VolumeKey, static_cast<std::int32_t>(std::lround(mixer.Volume() * 100.0f)));
    return store.Save();
}

}  // namespace engine::audio
