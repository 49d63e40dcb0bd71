// Loading a picked picture away from the frame: the file is read and, for PNG and JPEG (the
// formats of photos, and the ones whose decoders are safe on any thread), decoded by a job of the
// work service (on a worker, or in the main loop's slices), so a large or crafted photo never
// freezes the game. The few other formats are decoded
// on the main thread (SDL_image's loaders must stay there), within the same bounds. The answer
// is handed over on the main thread by PollPictureLoad, which a PictureInbox calls every frame.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/gallery/gallery.h"
#include "platform/image/texture.h"

namespace Platform::Gallery {

// Called with the texture, or null and why there is none.
using LoadHandler = std::function<void(std::shared_ptr<Texture> texture, LoadProblem problem)>;

// Starts loading the file at `path` up to `maxSize` on a side (0: the largest texture). A path
// that is empty or names no file throws Platform::PictureFileError at once, as the synchronous
// load does. A load started while another is under way replaces it: only the newest answers.
void LoadImageAtPathInBackground(const std::string& path, int maxSize, LoadHandler done);
// Hands a finished load's answer to its handler (main thread).
void PollPictureLoad();
// Forgets the load under way without calling its handler (its scene is going away).
void CancelPictureLoad();
bool PictureLoadPending();
// Blocks until the load under way has finished (on the main loop: finishes it now), then hands
// its answer over (tests).
void FinishPictureLoad();

}  // namespace Platform::Gallery
