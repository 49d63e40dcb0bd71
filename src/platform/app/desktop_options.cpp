/*
 * Turns the command line into a ParsedOptions in one pass from left to right, without printing or
 * exiting. An option that takes a value consumes the argument after it, and the value is checked
 * before the pass moves on. The first mistake ends the pass with error set, while options still
 * holds what was read up to then, so a caller must look at error first. The usage text is built
 * separately and has to be kept in step with the parser and the defaults in DesktopOptions by
 * hand.
 */
#include "platform/app/desktop_options.h"

#include <cctype>
#include <cstdlib>

#include <charconv>

namespace Platform {
namespace {
// Succeeds only when the whole text is one decimal number: from_chars stops at the first character
// it cannot use, so "12a" leaves ptr short of end. Empty text, leading spaces, a leading '+' and
// values too large for long fail too, and leave out unchanged.
bool ParseLong(const std::string& text, long& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

// Splits at the first lower-case 'x': "1920x1080" gives "1920" and "1080", while "1x2x3" fails
// because "2x3" is not a number. Both sides must lie in 64 to 16384, which also makes the casts to
// int lossless. Width and height are written only on success, so a bad size leaves the defaults in
// place.
bool ParseSize(const std::string& text, int& width, int& height) {
  const auto x = text.find('x');
  if (x == std::string::npos) return false;
  long w = 0, h = 0;
  if (!ParseLong(text.substr(0, x), w) || !ParseLong(text.substr(x + 1), h)) return false;
  if (w < 64 || h < 64 || w > 16384 || h > 16384) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

// Letters, then optional parts after '-' or '_' ("de", "pt-BR", "zh_Hant"): nothing that would
// read as a path or an encoding.
bool IsLanguageCode(const std::string& text) {
  // True while the current part has no character yet. In "pt-BR" it turns false at 'p', true at
  // '-' and false again at 'B'; a second separator in a row, as in "de--AT", finds it still true
  // and is refused.
  bool partStart = true;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // The cast matters because isalnum and isalpha are undefined for negative values, which a
    // plain char can hold for non-ASCII bytes.
    const bool letterOrDigit = std::isalnum(static_cast<unsigned char>(c)) != 0;
    if (i == 0 && std::isalpha(static_cast<unsigned char>(c)) == 0) return false;
    if (c == '-' || c == '_') {
      if (partStart) return false;
      partStart = true;
    } else if (letterOrDigit) {
      partStart = false;
    } else {
      return false;
    }
  }
  // A separator at the end, as in "de-", leaves partStart true and fails here.
  return !text.empty() && text.size() <= 35 && !partStart;
}
}  // namespace

ParsedOptions ParseDesktopOptions(const std::vector<std::string>& args) {
  ParsedOptions parsed;
  DesktopOptions& o = parsed.options;
  bool optionsEnded = false;  // after "--" every argument is a picture, even one named "-x"
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (!optionsEnded && arg == "--") {
      optionsEnded = true;
      continue;
    }
    // A lone "-" and an empty argument count as the picture, not as options.
    const bool isOption = !optionsEnded && !arg.empty() && arg[0] == '-' && arg != "-";
    // Advances the loop's own index, so the value is not parsed again as an argument. It is taken
    // as it stands, even when it starts with '-'. The reference arg still names the option, which
    // the error message relies on.
    auto value = [&](const char* what) -> std::optional<std::string> {
      if (i + 1 >= args.size()) {
        parsed.error = arg + " needs " + what;
        return std::nullopt;
      }
      return args[++i];
    };
    if (!isOption) {
      if (o.picture) {
        parsed.error = "only one picture can be opened at a time";
        return parsed;
      }
      o.picture = arg;
      // The later argument wins: a --scene after the picture replaces this, one before it is
      // overwritten.
      o.scene = "New";
    } else if (arg == "--help" || arg == "-h") {
      o.help = true;
    } else if (arg == "--version") {
      o.version = true;
    } else if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--software") {
      o.headless = true;
      o.software = true;
    } else if (arg == "--fullscreen") {
      o.fullscreen = true;
    } else if (arg == "--autoplay") {
      o.autoplay = true;
    } else if (arg == "--autoplay-fast") {
      o.autoplay = true;
      o.autoplayFast = true;
    } else if (arg == "--data-dir") {
      auto v = value("a folder");
      if (!v) return parsed;
      o.dataDir = *v;
    } else if (arg == "--lang") {
      auto v = value("a language code");
      if (!v) return parsed;
      if (!IsLanguageCode(*v)) {
        parsed.error = "--lang takes a language code such as de or pt-BR, not \"" + *v + "\"";
        return parsed;
      }
      o.language = *v;
    } else if (arg == "--scene") {
      auto v = value("Menu, New or Game");
      if (!v) return parsed;
      if (*v != "Menu" && *v != "New" && *v != "Game") {
        parsed.error = "--scene takes Menu, New or Game, not \"" + *v + "\"";
        return parsed;
      }
      o.scene = *v;
    } else if (arg == "--size") {
      auto v = value("WIDTHxHEIGHT");
      if (!v) return parsed;
      if (!ParseSize(*v, o.width, o.height)) {
        parsed.error = "--size takes WIDTHxHEIGHT in pixels, e.g. 1920x1080, not \"" + *v + "\"";
        return parsed;
      }
      o.sizeGiven = true;
    } else if (arg == "--frames") {
      auto v = value("a number of frames");
      if (!v) return parsed;
      // Zero is refused because frames == 0 means no limit.
      if (!ParseLong(*v, o.frames) || o.frames < 1) {
        parsed.error = "--frames takes a positive number, not \"" + *v + "\"";
        return parsed;
      }
    } else if (arg == "--seconds") {
      auto v = value("a number of seconds");
      if (!v) return parsed;
      char* end = nullptr;
      o.seconds = std::strtod(v->c_str(), &end);
      // Refuses text without a number, trailing characters such as the 's' in "1.5s", and zero or
      // less; written as !(x > 0), the test also catches NaN, which x <= 0 would let through.
      if (end == v->c_str() || *end != '\0' || !(o.seconds > 0)) {
        parsed.error = "--seconds takes a positive number, not \"" + *v + "\"";
        return parsed;
      }
    } else if (arg == "--no-vsync") {
      o.noVsync = true;
    } else if (arg == "--draw-every-frame") {
      o.drawEveryFrame = true;
    } else if (arg == "--frame-stats") {
      auto v = value("a JSON file name");
      if (!v) return parsed;
      o.frameStats = *v;
    } else if (arg == "--screenshot") {
      auto v = value("a PNG file name");
      if (!v) return parsed;
      o.screenshot = *v;
    } else {
      parsed.error = "unknown option " + arg;
      return parsed;
    }
  }
  return parsed;
}

std::string DesktopUsage(const std::string& program) {
  return "Usage: " + program + R"( [OPTIONS] [--] [PICTURE]

Tessellary: turn a picture into a jigsaw puzzle and solve it.

  PICTURE              open this image in the puzzle creation screen
  --data-dir DIR       keep the save file in DIR instead of the user's data folder
  --scene NAME         start in the Menu, New or Game scene (default Menu)
  --lang CODE          show the texts in this language (en, de, fr, it, es, pt, ms, zh, ja,
                       ko) instead of the device's
  --size WxH           window or headless screen size in pixels (default 1280x720)
  --fullscreen         fill the screen
  --headless           run without a window on the offscreen renderer at a fixed 60 Hz
  --software           like --headless, on SDL's software renderer
  --frames N           stop after N frames
  --seconds S          stop after S seconds
  --no-vsync           present without waiting for the display's refresh
  --draw-every-frame   draw and present every frame, even when nothing changed
  --frame-stats FILE   write frames presented, CPU and wall seconds as JSON at the end
  --screenshot FILE    write the last frame as a PNG
  --autoplay           solve the current puzzle by itself in the play scene
  --autoplay-fast      the same, each piece in a few frames instead of at a viewer's pace
  --version            print the version and exit
  --help               show this help and exit
  --                   end of options: what follows is the picture, even if it starts with -
)";
}

}  // namespace Platform
