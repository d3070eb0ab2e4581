// The live particles of a system, oldest first, each given whole: its life joined to its body.
#pragma once

#include <cstddef>
#include <iterator>
#include <span>

#include "engine/particles/Particle.hpp"

namespace engine::particles {

// Presents two parallel arrays as one sequence, pairing entry i of the lives with entry i of the
// bodies. Particles are joined on access and returned by value, so changing one does not touch the
// system. The spans own nothing: once the arrays behind them grow or shrink, the range and its
// iterators may be stale.
class ParticleRange {
public:
    class Iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = Particle;
        using difference_type = std::ptrdiff_t;

        Iterator() = default;
        Iterator(const ParticleLife* life, const ParticleBody* body) : _life(life), _body(body) {}

        // Builds a temporary, so there is no reference to hand out, hence the input iterator
        // category. The body comes first because it is Particle's first base.
        Particle operator*() const { return {*_body, *_life}; }
        Iterator& operator++() {
            ++_life;
            ++_body;
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++*this;
            return before;
        }
        // Both pointers advance together, so comparing one is enough within a range.
        bool operator==(const Iterator& other) const { return _life == other._life; }

    private:
        const ParticleLife* _life = nullptr;
        const ParticleBody* _body = nullptr;
    };

    /// The two hold the same particles in the same order.
    ParticleRange(std::span<const ParticleLife> lives, std::span<const ParticleBody> bodies)
        : _lives(lives), _bodies(bodies) {}

    std::size_t size() const { return _lives.size(); }
    bool empty() const { return _lives.empty(); }
    Particle operator[](std::size_t index) const { return {_bodies[index], _lives[index]}; }
    // Needs a non-empty range, as does back(), where size() - 1 would wrap around.
    Particle front() const { return (*this)[0]; }
    Particle back() const { return (*this)[size() - 1]; }
    Iterator begin() const { return {_lives.data(), _bodies.data()}; }
    Iterator end() const { return {_lives.data() + size(), _bodies.data() + size()}; }

private:
    std::span<const ParticleLife> _lives;
    std::span<const ParticleBody> _bodies;
};

}  // namespace engine::particles
