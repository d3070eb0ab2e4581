namespace Code::Game::UtilityEnums
{
	enum class EffectName : int
	// DON'T EDIT MANUALLY!!! CREATED WITH CODE GENERATOR.
	{
		Confetti,
		SpeedLanes,
		GroundHit,
		TankDestroy,
		TankHit
	};
}
