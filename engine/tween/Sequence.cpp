#include "engine/tween/Sequence.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <memory>
#include <vector>

namespace engine::tween {
namespace {

class SequenceCore final : public detail::TweenCore {
public:
    SequenceCore() : TweenCore(0.0f) {}

    void Append(std::shared_ptr<detail::TweenCore> child) {
        assert(child && "Append needs a tween, not an empty handle");
        assert(child.get() != this && "A sequence cannot contain itself");
        assert(!HasStarted() && "Append to a sequence before it starts");
        assert(!InSequence() && "Append to a sequence before appending it to another one");
        assert((!child || !child->HasStarted()) && "Append a tween before it starts running");
        assert((!child || !child->InSequence()) && "A tween belongs to one sequence at most");
        assert((!child || std::isfinite(child->TotalDuration())) &&
               "An endless tween would never let a sequence go on");
        // Release builds refuse the same mistakes rather than crash or stall the game loop.
        if (!child || child.get() == this || HasStarted() || InSequence() || child->HasStarted() ||
            child->InSequence() || !std::isfinite(child->TotalDuration()))
            return;
        child->MarkInSequence();
        _children.push_back({_length, child});
        _length += child->TotalDuration();
    }

    double LoopDuration() const override { return _length; }

    void Kill() override {
        TweenCore::Kill();
        for (auto& child : _children) child.tween->Kill();
    }

    // An empty sequence is a plain delay; otherwise it lives while any child still has its target.
    bool HasLiveTarget() const override {
        return _children.empty() || std::any_of(_children.begin(), _children.end(), [](const Child& c) {
                   return !c.tween->IsKilled() && c.tween->HasLiveTarget();
               });
    }

private:
    struct Child {
        double start;
        std::shared_ptr<detail::TweenCore> tween;
    };

    void Begin() override {}

    void Render(int loop, float easedProgress) override {
        // Loops passed over in one step still finish in order: each runs to its end, and a restart
        // rewinds the children to their start values before the next one begins.
        while (_loop < loop) {
            MoveTo(IsForwardLoop(_loop) ? _length : 0.0);
            ++_loop;
            if (GetLoopType() == LoopType::Restart) MoveTo(0.0);
        }
        while (_loop > loop) {
            MoveTo(IsForwardLoop(_loop) ? 0.0 : _length);
            --_loop;
            if (GetLoopType() == LoopType::Restart) MoveTo(_length);
        }
        // An overshooting ease would point outside the timeline; the children stop at its ends.
        MoveTo(std::clamp(static_cast<double>(easedProgress), 0.0, 1.0) * _length);
    }

    /// Plays every child whose span lies between the cursor and `position`, in the order of travel.
    void MoveTo(double position) {
        const double low = std::min(_cursor, position);
        const double high = std::max(_cursor, position);
        auto visit = [&](Child& child) {
            if (child.start <= high && child.start + child.tween->TotalDuration() >= low)
                child.tween->Seek(position - child.start);
        };
        if (position >= _cursor)
            std::for_each(_children.begin(), _children.end(), visit);
        else
            std::for_each(_children.rbegin(), _children.rend(), visit);
        _cursor = position;
    }

    std::vector<Child> _children;
    double _length = 0.0;
    double _cursor = 0.0;
    int _loop = 0;
};

}  // namespace

SequenceTween& SequenceTween::Append(const Tween& tween) {
    static_cast<SequenceCore&>(Core()).Append(tween.CorePtr());
    return *this;
}

SequenceTween Sequence() {
    return SequenceTween(std::make_shared<SequenceCore>());
}

}  // namespace engine::tween
