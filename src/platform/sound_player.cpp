#include "platform/sound_player.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "util/home.h"

namespace velarim {

namespace {
constexpr size_t kRequestsKept = 32;
constexpr int kChannels = 16;
}  // namespace

SoundPlayer& SoundPlayer::instance() {
  static SoundPlayer player;
  return player;
}

SoundPlayer::~SoundPlayer() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  for (auto& [path, chunk] : chunks_) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SoundPlayer::ensureOpen() {
  if (triedOpen_) return open_;
  triedOpen_ = true;
  // SDL would otherwise take SIGINT and SIGTERM for itself and the program would no longer
  // end when the system asks it to.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_AllocateChannels(kChannels);
  open_ = true;
  return true;
}

bool SoundPlayer::play(const std::filesystem::path& file) {
  std::filesystem::path path = file.is_absolute() ? file : getDiretorioDoPrograma() / file;
  requests_.push_back(path);
  if (requests_.size() > kRequestsKept) requests_.pop_front();

  if (!ensureOpen()) return false;
  Mix_Chunk*& chunk = chunks_[path];
  if (!chunk) {
    chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
      chunks_.erase(path);
      return false;
    }
  }
  return Mix_PlayChannel(-1, chunk, 0) >= 0;
}

std::vector<std::filesystem::path> SoundPlayer::recentRequests() const {
  return {requests_.begin(), requests_.end()};
}

void SoundPlayer::clearRecentRequests() { requests_.clear(); }

}  // namespace velarim
