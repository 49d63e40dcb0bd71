/*
 * Plays a clip on the player's own channel or on the shared music stream, depending on its load
 * type. The clip that was started is remembered apart from Clip, so stopping and volume changes
 * act on what was started even after Clip is replaced. Stream ownership is checked by pointer and
 * channel ownership by session number before a sound is halted or its level changed.
 */
#include "platform/audio/audio_player.h"

#include <SDL_mixer.h>

#include "platform/audio/audio_device.h"

namespace Platform {
namespace {
// The player whose clip holds SDL_mixer's one music stream.
const AudioPlayer* g_streamOwner = nullptr;
}  // namespace

AudioPlayer::~AudioPlayer() {
  Stop();
  // The mixer keeps a plain pointer to this player, so it has to be removed before the object
  // goes.
  if (output_) output_->Detach(*this);
  if (channel_ >= 0 && channelSession_ == AudioDevice::Session())
    AudioDevice::ReleaseChannel(channel_);
}

void AudioPlayer::SetOutput(std::shared_ptr<AudioMixer> mixer) {
  if (output_) output_->Detach(*this);
  output_ = std::move(mixer);
  if (output_) output_->Attach(*this);
  ApplyVolume();
}

void AudioPlayer::Play() {
  // Comes before the checks, so Play without a usable clip still ends the previous sound.
  Stop();
  if (!Clip || Clip->IsEmpty() || !AudioDevice::Open()) return;
  const int loops = Loop ? -1 : 0;
  if (Clip->Type() == AudioClip::LoadType::Streaming) {
    Mix_VolumeMusic(MixVolume());
    if (Mix_PlayMusic(Clip->Music(), loops) != 0) return;
    // The previous owner is not told; its IsPlaying turns false because this pointer no longer
    // matches it.
    g_streamOwner = this;
  } else {
    const int channel = Channel();
    if (channel < 0) return;
    Mix_Volume(channel, MixVolume());
    if (Mix_PlayChannel(channel, Clip->Chunk(), loops) < 0) return;
  }
  playing_ = Clip;
}

void AudioPlayer::Stop() {
  if (!playing_) return;
  if (AudioDevice::IsOpen()) {
    if (playing_->Type() == AudioClip::LoadType::Streaming) {
      // Another player may have taken the stream since, and halting it then would cut that
      // player's music.
      if (g_streamOwner == this) Mix_HaltMusic();
    } else if (channelSession_ == AudioDevice::Session()) {
      Mix_HaltChannel(channel_);
    }
  }
  if (g_streamOwner == this) g_streamOwner = nullptr;
  // Released only after the halt, as this may be the last reference to the clip.
  playing_.reset();
}

bool AudioPlayer::IsPlaying() const {
  if (!playing_ || !AudioDevice::IsOpen()) return false;
  if (playing_->Type() == AudioClip::LoadType::Streaming)
    return g_streamOwner == this && Mix_PlayingMusic() != 0;
  return channelSession_ == AudioDevice::Session() && Mix_Playing(channel_) != 0 &&
         Mix_GetChunk(channel_) == playing_->Chunk();
}

void AudioPlayer::OnStart() {
  if (PlayOnStart) Play();
}

void AudioPlayer::OnDestroy() {
  Stop();
}

void AudioPlayer::ApplyVolume() {
  if (!playing_ || !AudioDevice::IsOpen()) return;
  if (playing_->Type() == AudioClip::LoadType::Streaming) {
    if (g_streamOwner == this) Mix_VolumeMusic(MixVolume());
  } else if (channelSession_ == AudioDevice::Session()) {
    Mix_Volume(channel_, MixVolume());
  }
}

int AudioPlayer::MixVolume() const {
  return output_ ? output_->MixVolume() : AudioMixer::kFullVolume;
}

int AudioPlayer::Channel() {
  // The channel is reserved on first need and kept for later plays. After a reopening the old
  // index means nothing, so a new one is reserved; a failed try leaves -1 and is repeated at the
  // next Play.
  if (channel_ < 0 || channelSession_ != AudioDevice::Session()) {
    channel_ = AudioDevice::ReserveChannel();
    // Read after reserving, which may itself open the device and raise the session number.
    channelSession_ = AudioDevice::Session();
  }
  return channel_;
}

}  // namespace Platform
