/*
 * Plays the sounds of a scene. mSoundName and mSoundID run in parallel: a sound is loaded when
 * first wanted, and its id or its failure is kept under the same index. PlaySFX fills the lists if
 * there are no ids yet and plays a chosen sound at full volume, while UpdateAmbientSounds picks
 * one at random whenever its countdown runs out.
 */
#include "scenes/ScnFile.h"

#include "common/StringTable.h"
#include "scenes/SceneMath.h"
#include "shell/ShellApp.h"
#include "sound/SoundInstance.h"
#include "sound/SoundManager.h"

#include <tinyxml.h>

#include <cstdlib>

namespace Fenwix
{

namespace
{

const int NUMBERED_SOUNDS = 12;
const char* const EXTRA_SOUNDS_FILE = "properties/extra.xml";

} // namespace

void ScnFile::AddNumberedSounds()
{
	// With an empty list, name 1 lands at index 0, so PlaySFX(0) plays "snd/1" and PlaySFX(11)
	// plays "snd/12".
	for (int aNumber = 1; aNumber <= NUMBERED_SOUNDS; aNumber++)
		mSoundName.push_back(StrFormat("Data/%s/snd/%d", name.c_str(), aNumber));
}

// Appends the names listed for the scene to theList. A scene without an entry still counts as
// success; false means a null name or a document that did not load.
bool ScnFile::LoadExtraSounds(const char* theScene, std::vector<std::string>& theList)
{
	TiXmlDocument aDocument;
	if (theScene == nullptr)
		return false;
	if (!LoadXmlDocument(EXTRA_SOUNDS_FILE, aDocument))
	{
		// TinyXML gives no line for an error at the end of the text.
		if (aDocument.Error() && aDocument.ErrorRow() > 0)
			ReportRefusedFile(EXTRA_SOUNDS_FILE, StrFormat("line %d: %s", aDocument.ErrorRow(), aDocument.ErrorDesc()));
		else if (aDocument.Error())
			ReportRefusedFile(EXTRA_SOUNDS_FILE, aDocument.ErrorDesc());
		return false;
	}
	const std::string aScene = StringToLower(theScene);
	for (const TiXmlElement* anElement = aDocument.FirstChildElement(); anElement != nullptr;
		 anElement = anElement->NextSiblingElement())
	{
		// Only the wanted name was lowered, so an element must be written in lower case to match.
		if (anElement->ValueStr() != aScene)
			continue;
		for (const TiXmlElement* aSound = anElement->FirstChildElement(); aSound != nullptr;
			 aSound = aSound->NextSiblingElement())
		{
			if (const char* aName = aSound->Attribute("val"))
				theList.push_back(aName);
		}
		break;
	}
	return true;
}

int ScnFile::SoundId(size_t theIndex)
{
	int& anId = mSoundID[theIndex];
	if (anId != SOUND_NOT_LOADED)
		return anId;
	// Without audio nothing is marked, so the sound loads once audio is there.
	if (mApp == nullptr || mApp->Sounds() == nullptr)
		return SOUND_FAILED;
	anId = mApp->Sounds()->LoadSound(mSoundName[theIndex]);
	// Folding negative ids into one value keeps them from being taken for SOUND_NOT_LOADED, which
	// would repeat the load on each request.
	if (anId < 0)
		anId = SOUND_FAILED;
	return anId;
}

void ScnFile::PlaySound(int theSoundId, bool atRandomVolume)
{
	SoundInstance* anInstance = mApp->Sounds()->GetSoundInstance(static_cast<unsigned int>(theSoundId));
	if (anInstance == nullptr)
		return;
	// Ambient sounds play at 0.3 to 0.8.
	double aVolume = atRandomVolume ? 0.3 + 0.5 * SceneMath::RandomFraction() : 1.0;
	anInstance->SetBaseVolume(aVolume);
	anInstance->SetVolume(aVolume);
	anInstance->Play(false, true);
}

void ScnFile::PlaySFX(int theSFXID)
{
	if (mSoundID.empty())
	{
		AddNumberedSounds();
		mSoundID.assign(mSoundName.size(), SOUND_NOT_LOADED);
	}
	if (theSFXID < 0 || static_cast<size_t>(theSFXID) >= mSoundID.size())
		return;
	int anId = SoundId(static_cast<size_t>(theSFXID));
	if (anId >= 0)
		PlaySound(anId, false);
}

void ScnFile::UpdateAmbientSounds(float theSeconds)
{
	if (!bUpdateSounds || mSoundID.empty())
		return;
	fSoundTimeout -= theSeconds;
	if (fSoundTimeout >= 0)
		return;
	// A sound that fails leaves the timeout run out, so that the next step picks another.
	int anId = SoundId(static_cast<size_t>(rand()) % mSoundID.size());
	if (anId < 0)
		return;
	PlaySound(anId, true);
	// The next sound follows in 6 to 12 seconds; a random fraction of 0.5 gives 9.
	fSoundTimeout = static_cast<float>(6 + 6 * SceneMath::RandomFraction());
}

void ScnFile::StopAllSounds()
{
	if (mApp != nullptr && mApp->Sounds() != nullptr)
		mApp->Sounds()->StopAllSounds();
}

void ScnFile::EnterScene()
{
	fSoundTimeout = 0.1f;
	fNextSteamTimeout = 0.1f;
	fRandomLightingEffect = 0.1f;
}

void ScnFile::ReleaseSounds()
{
	if (mApp == nullptr || mApp->Sounds() == nullptr)
		return;
	for (int anId : mSoundID)
	{
		if (anId >= 0)
			mApp->Sounds()->ReleaseSound(static_cast<unsigned int>(anId));
	}
	// The steam sound's id is kept outside mSoundID, so the loop above does not release it.
	if (mSteamSnd >= 0)
		mApp->Sounds()->ReleaseSound(static_cast<unsigned int>(mSteamSnd));
}

} // namespace Fenwix
