namespace Code::Game::UtilityEnums
{
	enum class CameraName : int
	// DON'T EDIT MANUALLY!!! CREATED WITH CODE GENERATOR.
	{
		Follow,
		Dive,
		UpDown,
		UpDownShake
	};
}
