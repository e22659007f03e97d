// MusicPlayer: the media player of the background music, which plays one music file (WAV, MP3,
// OGG, or MIDI through the General MIDI soundfont) from its start to its end, stops, tells
// whether it is playing and reports the end of playback.
//
// Opening a file never blocks the caller: the file is read and its decoder set up on a worker
// thread, and the music starts on the user-interface thread when that is done. A file that
// cannot be opened (not a regular file, a format no decoder knows, a damaged file, a MIDI file
// or a file of no known extension larger than kLargestMidi) is reported by failed(); nothing
// plays then. The extension (.wav, .mp3, .ogg, .mid, .midi, .flac, .opus, any letter case)
// names the kind of a file; the kind of other files is guessed from their contents. A request made while
// another file is still being opened replaces it.
//
// The sound library has one music stream: while players coexist, the last one that started
// playing owns it. Playback runs on SDL's audio thread; every signal is emitted on the
// user-interface thread. Machines without an audio device or without the sound library get
// failed() for every file. User-interface thread only.
#ifndef VELARIM_PLATFORM_MUSIC_PLAYER_H_
#define VELARIM_PLATFORM_MUSIC_PLAYER_H_

#include <QObject>
#include <QString>
#include <cstdint>
#include <filesystem>
#include <memory>

struct _Mix_Music;

namespace velarim {

class MusicPlayer : public QObject {
  Q_OBJECT

 public:
  // MIDI files, and files whose kind is guessed, are read whole; larger ones are refused.
  static constexpr std::uintmax_t kLargestMidi = std::uintmax_t{16} << 20;

  explicit MusicPlayer(QObject* parent = nullptr);
  ~MusicPlayer() override;

  // Stops what plays, then starts opening the file and returns at once. started() follows
  // when the music begins, failed() when the file cannot be played.
  void play(const std::filesystem::path& file);

  // Stops the music being played (finished(false) follows) or forgets the file being opened.
  void stop();

  // True from play() until the music ends, fails or is stopped.
  bool playing() const;

  // The file of the last play().
  const std::filesystem::path& file() const { return file_; }

  Q_SIGNAL void started();
  // `message` is the sound library's reason, in English.
  Q_SIGNAL void failed(const QString& message);
  // The music ended: `normally` when it played to its end, false when stop() ended it.
  Q_SIGNAL void finished(bool normally);

 private:
  struct Channel;

  void opened(int request, _Mix_Music* music, const QString& error);
  void ended(int session);
  void release();

  std::shared_ptr<Channel> channel_;
  std::filesystem::path file_;
  int requests_ = 0;
  int opening_ = 0;  // the request being opened; 0 none
  int session_ = 0;  // counts the musics started
  bool stopping_ = false;
  _Mix_Music* music_ = nullptr;
};

}  // namespace velarim

#endif  // VELARIM_PLATFORM_MUSIC_PLAYER_H_
