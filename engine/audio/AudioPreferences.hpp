// The player's sound settings, kept in the progress store beside the game's own values: "SoundMuted"
// (0 or 1) and "SoundVolume" (percent, 0..100). Missing keys mean sound on at full volume.
#pragma once

namespace engine::storage {
class KeyValueStore;
}

namespace engine::audio {

class Mixer;

struct AudioPreferences {
    static constexpr const char* MutedKey = "SoundMuted";
    static constexpr const char* VolumeKey = "SoundVolume";

    /// Sets the mixer's mute and volume from the store; an out-of-range value is logged and clamped.
    static void Load(Mixer& mixer, const storage::KeyValueStore& store);
    /// Writes the mixer's mute and volume and saves the store; false when the save failed (logged).
    static bool Save(const Mixer& mixer, storage::KeyValueStore& store);
};

}  // namespace engine::audio
