// Sound effects: short WAV files played asynchronously (the page turn, closing the book, the
// search beeps), through SDL2_mixer.
//
// One player serves the whole program (instance()); it loads SDL2_mixer and opens the audio
// device on first use, so start-up does not wait for the sound libraries. Playing never blocks
// and never fails loudly: a missing or unreadable file, or a machine without an audio device or
// without SDL2_mixer, is silent. Each file is decoded once and kept, so a page turn costs no disk
// access. Use from the user-interface thread only.
#ifndef VELARIM_PLATFORM_SOUND_PLAYER_H_
#define VELARIM_PLATFORM_SOUND_PLAYER_H_

#include <deque>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace velarim {

class SoundPlayer {
 public:
  static SoundPlayer& instance();

  SoundPlayer(const SoundPlayer&) = delete;
  SoundPlayer& operator=(const SoundPlayer&) = delete;

  // Starts playing the file and returns at once. A relative path is taken from the program's
  // home (getDiretorioDoPrograma). Returns true when playback started.
  bool play(const std::filesystem::path& file);

  // The files that play() was asked for, oldest first (at most 32, as absolute paths), whether
  // or not they could be played; for tests and diagnostics.
  std::vector<std::filesystem::path> recentRequests() const;
  void clearRecentRequests();

  // True when the audio device is open.
  bool audioOpen() const { return open_; }

 private:
  SoundPlayer() = default;
  ~SoundPlayer();
  bool ensureOpen();

  bool triedOpen_ = false;
  bool open_ = false;
  std::map<std::filesystem::path, Mix_Chunk*> chunks_;
  std::deque<std::filesystem::path> requests_;
};

}  // namespace velarim

#endif  // VELARIM_PLATFORM_SOUND_PLAYER_H_
