/*
 * Turns volumes into mixer levels and sends the effects through a single player. Each named effect
 * picks its clip from the library and hands it to PlaySFX, while both volume setters convert with
 * GetLog. The members are assigned from outside, and each method checks the ones it needs before
 * using them.
 */
#include "utilities/sound/sound_manager.h"

#include <cmath>

#include "platform/errors/contract.h"
#include "utilities/data/settings.h"

namespace Utilities::Sound {
namespace {

// The saved volumes that the manager applies when it starts.
Data::Settings StoredVolumes(Data::DataManager& data) {
  Data::Settings stored;
  stored.musicVolume = data.MusicVolume();
  stored.sfxVolume = data.SFXVolume();
  return stored;
}

}  // namespace

void SoundManager::SetMusicVolume(float volume) {
  PLATFORM_CHECK(MusicMixer != nullptr, "SoundManager.MusicMixer must be assigned");
  MusicMixer->SetFloat(mixerAttenuationName, GetLog(volume));
}

void SoundManager::SetSFXVolume(float volume) {
  PLATFORM_CHECK(SFXMixer != nullptr, "SoundManager.SFXMixer must be assigned");
  SFXMixer->SetFloat(mixerAttenuationName, GetLog(volume));
}

void SoundManager::PlayButtonClick() {
  PLATFORM_CHECK(Library != nullptr, "SoundManager.Library must be assigned");
  PlaySFX(Library->ButtonClick);
}

void SoundManager::PlayPieceUp() {
  PLATFORM_CHECK(Library != nullptr, "SoundManager.Library must be assigned");
  PlaySFX(Library->PieceUp);
}

void SoundManager::PlayPieceDown() {
  PLATFORM_CHECK(Library != nullptr, "SoundManager.Library must be assigned");
  PlaySFX(Library->PieceDown);
}

void SoundManager::PlayPuzzleComplete() {
  PLATFORM_CHECK(Library != nullptr, "SoundManager.Library must be assigned");
  PlaySFX(Library->PuzzleComplete);
}

void SoundManager::PlaySFX(std::shared_ptr<const Platform::AudioClip> clip) {
  PLATFORM_CHECK(Exists(SFXSource), "SoundManager.SFXSource must be assigned");
  // Stopping comes before the swap, so the player is not running while its clip is replaced.
  SFXSource->Stop();
  SFXSource->Clip = std::move(clip);
  SFXSource->Play();
}

float SoundManager::GetLog(float volume) {
  // Just an exact zero is replaced. A volume of 1 gives 0 and 0.5 gives about -13.9; a negative
  // one would give NaN, so callers must clamp first.
  if (volume == 0) volume = 0.001f;
  return 20 * std::log(volume);
}

// Both mixers must be assigned by now as well, since the setters check them.
void SoundManager::OnStart() {
  PLATFORM_CHECK(DataManager != nullptr, "SoundManager.DataManager must be assigned");
  const Data::Settings stored = StoredVolumes(*DataManager);
  SetMusicVolume(stored.musicVolume);
  SetSFXVolume(stored.sfxVolume);
}

}  // namespace Utilities::Sound
