// tessellary_screenshots OUT_FOLDER [LANGUAGE...|large]: every screen of the game drawn headless at
// the four screen shapes it is judged on, in the named languages (en de ja ko by default; zh fr it
// es pt ms too), written as <screen>_<language>_<width>x<height>.png for a person to look at.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "screen_shooter.h"

namespace {

// Every screen in one language, or only the larger puzzles; 0 when all were written.
int ShootLanguage(const std::filesystem::path& out, const std::filesystem::path& scratch,
                  const Screenshots::Language& language, bool onlyLarge) {
  try {
    std::cout << language.name << std::flush;
    Screenshots::ScreenShooter shooter(out, scratch / "save", language);
    if (onlyLarge) {
      for (Platform::Vector2 size : {Platform::Vector2{2340, 1080}, Platform::Vector2{2048, 1536},
                                     Platform::Vector2{1080, 2400}, Platform::Vector2{1536, 2048}})
        shooter.ShootLargePuzzles(size);
      std::cout << "\n";
      return 0;
    }
    // Phones and tablets held either way, and two desktop windows.
    for (Platform::Vector2 size : {Platform::Vector2{2340, 1080}, Platform::Vector2{1920, 1080},
                                   Platform::Vector2{1280, 720}, Platform::Vector2{2048, 1536},
                                   Platform::Vector2{1080, 2400}, Platform::Vector2{1536, 2048}}) {
      shooter.ShootEveryScreen(size);
      std::cout << " " << size.x << "x" << size.y << std::flush;
    }
    if (language.name == "en")
      for (Platform::Vector2 size : {Platform::Vector2{2340, 1080}, Platform::Vector2{2048, 1536}})
        shooter.ShootCreationWindows(size);
    std::cout << "\n";
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "\n" << e.what() << "\n";
    return 1;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: " << argv[0]
              << " OUT_FOLDER [LANGUAGE...]  (en de ja ko; zh fr it es pt ms)\n";
    return 2;
  }
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  // The first four are shot by default; the others on request.
  const std::vector<Screenshots::Language> known = {
      {"en", "en-US"}, {"de", "de-DE"}, {"ja", "ja-JP"}, {"ko", "ko-KR"}, {"zh", "zh-CN"},
      {"fr", "fr-FR"}, {"it", "it-IT"}, {"es", "es-ES"}, {"pt", "pt-BR"}, {"ms", "ms-MY"}};
  std::vector<Screenshots::Language> languages;
  for (int i = 2; i < argc && std::string(argv[2]) != "large"; ++i) {
    bool found = false;
    for (const auto& language : known)
      if (language.name == argv[i]) {
        languages.push_back(language);
        found = true;
      }
    if (!found) {
      std::cerr << "unknown language " << argv[i] << "\n";
      return 2;
    }
  }
  // "large" shoots only the larger puzzles and the large tray, in English.
  const bool onlyLarge = argc == 3 && std::string(argv[2]) == "large";
  if (onlyLarge) languages = {known[0]};
  if (languages.empty()) languages.assign(known.begin(), known.begin() + 4);

  const std::filesystem::path out = argv[1];
  // The game's data folder for these runs is a scratch folder, never the player's.
  const auto scratch = std::filesystem::temp_directory_path() /
                       ("tessellary-screenshots-" + std::to_string(::getpid()));
  setenv("XDG_DATA_HOME", scratch.c_str(), 1);
  int status = 0;
  for (const auto& language : languages) {
    // Each language in a process of its own: the game parses its texts once a run, in the
    // language of the first lookup, and a window built outside the shooter's dictionary would
    // otherwise speak the language shot before.
    std::cout << std::flush;
    const pid_t child = ::fork();
    if (child < 0) {
      std::perror("fork");
      return 1;
    }
    if (child == 0) std::exit(ShootLanguage(out, scratch, language, onlyLarge));
    int result = 0;
    if (::waitpid(child, &result, 0) != child || !WIFEXITED(result) || WEXITSTATUS(result) != 0)
      status = 1;
  }
  std::error_code ec;
  std::filesystem::remove_all(scratch, ec);
  return status;
}
