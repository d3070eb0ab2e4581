/*
 * Gives layer numbers compile-time names; the values skip 5, so code must not treat them as a
 * contiguous range.
 */
namespace Code::Game::UtilityEnums
{
	struct Layers
	// DON'T EDIT MANUALLY!!! CREATED WITH CODE GENERATOR.
	{
		static constexpr int Default = 0;
		static constexpr int TransparentFX = 1;
		static constexpr int IgnoreRaycast = 2;
		static constexpr int Water = 3;
		static constexpr int UI = 4;
		static constexpr int Land = 6;
		static constexpr int Enemy = 7;
		static constexpr int GameOverLine = 8;
	};
}
