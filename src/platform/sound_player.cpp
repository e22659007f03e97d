#include "platform/sound_player.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <type_traits>

#include "util/home.h"

namespace velarim {

namespace {

constexpr size_t kRequestsKept = 32;
constexpr int kChannels = 16;

// The sound library is opened on the first sound, not linked: a program that has made no sound
// yet has not paid for loading it and the many libraries it needs (the decoders, the sound
// servers' clients) at start-up. Its dependency SDL2 comes with it.
constexpr char kSoundLibrary[] = "libSDL2_mixer-2.0.so.0";

// The functions the player uses, looked up in the opened library.
struct SoundFunctions {
  decltype(&SDL_SetHint) setHint = nullptr;
  decltype(&SDL_InitSubSystem) initSubSystem = nullptr;
  decltype(&SDL_QuitSubSystem) quitSubSystem = nullptr;
  decltype(&SDL_RWFromFile) rwFromFile = nullptr;
  decltype(&Mix_OpenAudio) openAudio = nullptr;
  decltype(&Mix_AllocateChannels) allocateChannels = nullptr;
  decltype(&Mix_CloseAudio) closeAudio = nullptr;
  decltype(&Mix_HaltChannel) haltChannel = nullptr;
  decltype(&Mix_FreeChunk) freeChunk = nullptr;
  decltype(&Mix_LoadWAV_RW) loadWavRw = nullptr;
  decltype(&Mix_PlayChannelTimed) playChannelTimed = nullptr;
};

// Opens the library once and looks its functions up; null when the library or one of the
// functions is missing (the program is then silent). The library stays loaded until the end.
const SoundFunctions* soundFunctions() {
  static const SoundFunctions* const functions = []() -> const SoundFunctions* {
    void* library = ::dlopen(kSoundLibrary, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) return nullptr;
    static SoundFunctions f;
    bool complete = true;
    auto find = [library, &complete](auto& function, const char* name) {
      function =
          reinterpret_cast<std::remove_reference_t<decltype(function)>>(::dlsym(library, name));
      complete = complete && function != nullptr;
    };
    find(f.setHint, "SDL_SetHint");
    find(f.initSubSystem, "SDL_InitSubSystem");
    find(f.quitSubSystem, "SDL_QuitSubSystem");
    find(f.rwFromFile, "SDL_RWFromFile");
    find(f.openAudio, "Mix_OpenAudio");
    find(f.allocateChannels, "Mix_AllocateChannels");
    find(f.closeAudio, "Mix_CloseAudio");
    find(f.haltChannel, "Mix_HaltChannel");
    find(f.freeChunk, "Mix_FreeChunk");
    find(f.loadWavRw, "Mix_LoadWAV_RW");
    find(f.playChannelTimed, "Mix_PlayChannelTimed");
    return complete ? &f : nullptr;
  }();
  return functions;
}

}  // namespace

SoundPlayer& SoundPlayer::instance() {
  static SoundPlayer player;
  return player;
}

SoundPlayer::~SoundPlayer() {
  if (!open_) return;
  const SoundFunctions& sdl = *soundFunctions();
  sdl.haltChannel(-1);
  for (auto& [path, chunk] : chunks_) sdl.freeChunk(chunk);
  sdl.closeAudio();
  sdl.quitSubSystem(SDL_INIT_AUDIO);
}

bool SoundPlayer::ensureOpen() {
  if (triedOpen_) return open_;
  triedOpen_ = true;
  const SoundFunctions* sdl = soundFunctions();
  if (sdl == nullptr) return false;
  // SDL would otherwise take SIGINT and SIGTERM for itself and the program would no longer
  // end when the system asks it to.
  sdl->setHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (sdl->initSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (sdl->openAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    sdl->quitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  sdl->allocateChannels(kChannels);
  open_ = true;
  return true;
}

bool SoundPlayer::play(const std::filesystem::path& file) {
  std::filesystem::path path = file.is_absolute() ? file : getDiretorioDoPrograma() / file;
  requests_.push_back(path);
  if (requests_.size() > kRequestsKept) requests_.pop_front();

  if (!ensureOpen()) return false;
  const SoundFunctions& sdl = *soundFunctions();
  Mix_Chunk*& chunk = chunks_[path];
  if (!chunk) {
    SDL_RWops* file = sdl.rwFromFile(path.c_str(), "rb");
    chunk = file != nullptr ? sdl.loadWavRw(file, 1) : nullptr;
    if (!chunk) {
      chunks_.erase(path);
      return false;
    }
  }
  return sdl.playChannelTimed(-1, chunk, 0, -1) >= 0;
}

std::vector<std::filesystem::path> SoundPlayer::recentRequests() const {
  return {requests_.begin(), requests_.end()};
}

void SoundPlayer::clearRecentRequests() { requests_.clear(); }

}  // namespace velarim
