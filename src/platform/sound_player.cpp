/*
 * Records each request, opens the audio device on the first one, then plays a decoded chunk cached
 * by absolute path.
 */
#include "platform/sound_player.h"

#include "platform/sdl_mixer_library.h"
#include "util/home.h"

namespace velarim {

namespace {

constexpr size_t kRequestsKept = 32;

}  // namespace

SoundPlayer& SoundPlayer::instance() {
  static SoundPlayer player;
  return player;
}

SoundPlayer::~SoundPlayer() {
  // Chunks are loaded only once the device is open, so without it there is nothing to free.
  if (!open_) return;
  const MixerFunctions& sdl = *mixerFunctions();
  // Channel -1 means every channel; playback must stop before the chunks it reads are freed.
  sdl.haltChannel(-1);
  for (auto& [path, chunk] : chunks_) sdl.freeChunk(chunk);
  closeAudioDevice();
}

bool SoundPlayer::ensureOpen() {
  if (triedOpen_) return open_;
  // Set before the attempt, so a failed opening is remembered and not tried again at each sound.
  triedOpen_ = true;
  open_ = openAudioDevice();
  return open_;
}

bool SoundPlayer::play(const std::filesystem::path& file) {
  std::filesystem::path path = file.is_absolute() ? file : getDiretorioDoPrograma() / file;
  requests_.push_back(path);
  if (requests_.size() > kRequestsKept) requests_.pop_front();

  if (!ensureOpen()) return false;
  const MixerFunctions& sdl = *mixerFunctions();
  Mix_Chunk*& chunk = chunks_[path];
  if (!chunk) {
    SDL_RWops* file = sdl.rwFromFile(path.c_str(), "rb");
    // The 1 makes SDL_mixer close the stream itself, even when decoding fails.
    chunk = file != nullptr ? sdl.loadWavRw(file, 1) : nullptr;
    if (!chunk) {
      // The lookup inserted a null entry; erasing it lets a later call try the file again.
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
