#ifndef FENWIX_SOUND_SOUNDINSTANCE_H
#define FENWIX_SOUND_SOUNDINSTANCE_H

namespace Fenwix
{

// One playing (or playable) copy of a loaded sound, bound to a mixing channel.
class SoundInstance
{
public:
	virtual ~SoundInstance() {}

	virtual void Release() = 0;
	virtual void SetBaseVolume(double theBaseVolume) = 0;
	virtual void SetBasePan(int theBasePan) = 0;
	virtual void AdjustPitch(double theNumSteps) = 0;
	virtual void SetVolume(double theVolume) = 0;
	virtual void SetPan(int thePosition) = 0;
	virtual bool Play(bool looping, bool autoRelease) = 0;
	virtual void Stop() = 0;
	virtual bool IsPlaying() = 0;
	virtual bool IsReleased() = 0;
	virtual double GetVolume() = 0;
};

} // namespace Fenwix

#endif
