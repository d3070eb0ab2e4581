#pragma once

/// Kind of a test body; nothing in the game reads it.
enum class Identity : int { None = 0, Cube = 1, Capsule = 2 };
