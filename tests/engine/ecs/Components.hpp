// Component types shared by the ECS test suites.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <unordered_map>

namespace engine::ecs::testing {

struct Position {
    float x;
    float y;
};

struct Velocity {
    float dx;
};

struct Marker {};

// Members that need real construction and destruction.
struct Holder {
    std::shared_ptr<int> handle;
    std::deque<int> queue;
    std::unordered_map<std::string, int> table;
    int count;
    bool flag;
};

}  // namespace engine::ecs::testing
