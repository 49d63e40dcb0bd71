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
  static SoundsLibrary Load();

  // The library of the run: read on first use and shared while anything holds it, so the
  // service copies that later scenes build (and drop) do not decode the clips again.
  static std::shared_ptr<const SoundsLibrary> Shared();

  // The music track alone, for a run whose library was read before the music file arrived:
  // null, without a warning, while the file is still missing. Shared like the library.
  static Clip ArrivedMusic();
};

}  // namespace Utilities::Sound
