// Sequences: tweens played back to back on one timeline. The sequence's ease shapes its whole
// timeline while each child keeps its own ease on its own time; a child the timeline passes over is
// completed (its end value applied) in order, and one passed backwards is returned to its start.
#pragma once

#include "engine/tween/Tween.hpp"

namespace engine::tween {

class SequenceTween : public Tween {
public:
    /// Plays `tween` after the tweens appended before it. Append before the sequence starts, and a
    /// tween that has not started, belongs to no other sequence and ends (no endless loops).
    SequenceTween& Append(const Tween& tween);

private:
    friend SequenceTween Sequence();
    explicit SequenceTween(std::shared_ptr<detail::TweenCore> core) : Tween(std::move(core)) {}
};

/// A new, empty sequence, handed to the runner like any tween. Its ease defaults to OutQuad too.
SequenceTween Sequence();

}  // namespace engine::tween
