// The commands of tessellary-save. Each returns the process's exit code and writes its result to
// `out` and its one-line error to `err`.
#pragma once

#include <filesystem>
#include <ostream>

namespace SaveTool {

// The file as JSON; 1 when it does not load as a save file.
int Dump(const std::filesystem::path& file, std::ostream& out, std::ostream& err);
// 0 when the file loads as a save file, 1 with the reason otherwise.
int Check(const std::filesystem::path& file, std::ostream& out, std::ostream& err);
// Writes each puzzle's stored picture as DIR/<guid>.png. Works on any readable stream, also one
// whose records do not load; when the stream itself is damaged, rescues the complete PNG images
// found in its bytes as DIR/recovered-N.png. 1 when nothing could be read.
int Extract(const std::filesystem::path& file, const std::filesystem::path& dir, std::ostream& out,
            std::ostream& err);

}  // namespace SaveTool
