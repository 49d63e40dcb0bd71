# Every dependency comes from Debian packages; nothing is vendored (scripts/install-deps.sh).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_image CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
find_package(Fontconfig REQUIRED)
find_package(ICU REQUIRED COMPONENTS uc i18n)
find_package(nlohmann_json CONFIG REQUIRED)
pkg_check_modules(SPNG REQUIRED IMPORTED_TARGET spng)
# libjpeg-turbo directly (not only through SDL_image): scaled decoding and scan limits.
find_package(JPEG REQUIRED)
