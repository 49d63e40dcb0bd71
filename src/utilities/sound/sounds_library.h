// The game's sound clips: the four effects and the music track. A configuration asset, read
// once and never changed.
#pragma once

#include <memory>

#include "platform/audio/audio_clip.h"

namespace Utilities::Sound {

class SoundsLibrary {
 public:
  using Clip = std::shared_ptr<const Platform::AudioClip>;

  Clip ButtonClick;     // any button or toggle of any window
  Clip PieceUp;         // a piece picked up from the tray
  Clip PieceDown;       // a piece dropped into a free board cell
  Clip PuzzleComplete;  // the completion animation of a finished puzzle has ended
  Clip Music;           // the calm loop that plays through the whole run, streamed

  // Reads sounds/<name>.wav or .ogg and music/music.ogg or .wav from the assets folder. A clip
  // whose file is missing or unreadable stays null after a warning; playing it plays nothing.
  // Where assets may still arrive (a browser streams the sounds in after the first frame) a
  // missing file is only on its way: no warning.
  static SoundsLibrary Load();

  // The library of the run: read on first use and shared while anything holds it, so the
  // service copies that later scenes build (and drop) do not decode the clips again. Clips
  // missing from it are looked for again once assets have arrived since the last look.
  static std::shared_ptr<const SoundsLibrary> Shared();

  // Whether every clip is there.
  bool Complete() const;
};

}  // namespace Utilities::Sound
