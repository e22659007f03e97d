#include "platform/music_player.h"

#include <sys/stat.h>

#include <QMetaObject>
#include <atomic>
#include <cctype>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/sdl_mixer_library.h"

namespace velarim {

namespace fs = std::filesystem;

// What a worker thread needs to hand its result back: the player while it lives.
struct MusicPlayer::Channel {
  std::mutex mutex;
  MusicPlayer* owner = nullptr;
};

namespace {

// The player that owns the music stream, and the session it plays; read by the sound library's
// end-of-music hook on the audio thread.
std::mutex& streamMutex() {
  static std::mutex mutex;
  return mutex;
}
MusicPlayer* streamOwner = nullptr;
std::atomic<int> streamSession{0};
// Set by the owner; the hook posts to it.
void (*postEnd)(MusicPlayer*, int) = nullptr;

void SDLCALL musicFinished() {
  std::lock_guard lock(streamMutex());
  if (streamOwner != nullptr && postEnd != nullptr) postEnd(streamOwner, streamSession.load());
}

// The kind of music a file name's extension (any letter case) names; MUS_NONE for others,
// whose kind the sound library guesses from the contents.
Mix_MusicType typeOfName(const fs::path& file) {
  std::string extension = file.extension().string();
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (extension == ".wav") return MUS_WAV;
  if (extension == ".mp3") return MUS_MP3;
  if (extension == ".ogg") return MUS_OGG;
  if (extension == ".mid" || extension == ".midi") return MUS_MID;
  if (extension == ".flac") return MUS_FLAC;
  if (extension == ".opus") return MUS_OPUS;
  return MUS_NONE;
}

// Opens the file as music (worker thread). Null with the reason in `error` when it cannot.
Mix_Music* openMusic(const fs::path& file, QString* error) {
  const MixerFunctions* sdl = mixerFunctions();
  if (sdl == nullptr) {
    *error = QStringLiteral("the sound library is not installed");
    return nullptr;
  }
  // Checked before the file is opened: opening a FIFO would wait for a writer, and a device
  // never ends.
  struct stat status{};
  if (::stat(file.c_str(), &status) != 0) {
    *error = QStringLiteral("the file cannot be found");
    return nullptr;
  }
  if (!S_ISREG(status.st_mode)) {
    *error = QStringLiteral("not a regular file");
    return nullptr;
  }
  // MIDI files, and files whose kind is guessed (the guess may read the whole file), are
  // read whole; the other kinds are read as they play.
  const Mix_MusicType type = typeOfName(file);
  if ((type == MUS_MID || type == MUS_NONE) &&
      static_cast<std::uintmax_t>(status.st_size) > MusicPlayer::kLargestMidi) {
    *error = QStringLiteral("file too large for its kind");
    return nullptr;
  }
  SDL_RWops* source = sdl->rwFromFile(file.c_str(), "rb");
  if (source == nullptr) {
    *error = QString::fromUtf8(sdl->getError());
    return nullptr;
  }
  Mix_Music* music = sdl->loadMusicTypeRw(source, type, 1);
  if (music == nullptr) *error = QString::fromUtf8(sdl->getError());
  return music;
}

}  // namespace

MusicPlayer::MusicPlayer(QObject* parent) : QObject(parent), channel_(std::make_shared<Channel>()) {
  setObjectName(QStringLiteral("tocador"));
  channel_->owner = this;
}

MusicPlayer::~MusicPlayer() {
  {
    std::lock_guard lock(channel_->mutex);
    channel_->owner = nullptr;
  }
  const bool dono = streamOwner == this;
  release();
  if (!dono) return;
  // No end is reported to anyone any more (closing the device at the program's end halts
  // the stream too).
  mixerFunctions()->hookMusicFinished(nullptr);
  std::lock_guard lock(streamMutex());
  streamOwner = nullptr;
}

void MusicPlayer::release() {
  if (music_ == nullptr) return;
  const MixerFunctions& sdl = *mixerFunctions();
  if (streamOwner == this) {
    streamSession.store(0);  // the end this halt reports belongs to no session
    sdl.haltMusic();
  }
  sdl.freeMusic(music_);
  music_ = nullptr;
}

void MusicPlayer::play(const fs::path& file) {
  stop();
  file_ = file;
  const int request = ++requests_;
  opening_ = request;
  if (!openAudioDevice()) {
    QMetaObject::invokeMethod(
        this, [this, request] { opened(request, nullptr, QStringLiteral("no audio device")); },
        Qt::QueuedConnection);
    return;
  }
  std::thread([channel = channel_, request, file] {
    QString error;
    Mix_Music* music = openMusic(file, &error);
    std::lock_guard lock(channel->mutex);
    if (MusicPlayer* owner = channel->owner) {
      QMetaObject::invokeMethod(
          owner, [owner, request, music, error] { owner->opened(request, music, error); },
          Qt::QueuedConnection);
    } else if (music != nullptr) {
      mixerFunctions()->freeMusic(music);
    }
  }).detach();
}

void MusicPlayer::opened(int request, Mix_Music* music, const QString& error) {
  const MixerFunctions* sdl = mixerFunctions();
  if (request != opening_) {  // stopped, or replaced by a later request
    if (music != nullptr) sdl->freeMusic(music);
    return;
  }
  opening_ = 0;
  if (music == nullptr) {
    Q_EMIT failed(error);
    return;
  }
  release();
  music_ = music;
  stopping_ = false;
  {
    std::lock_guard lock(streamMutex());
    streamOwner = this;
    streamSession.store(++session_);
    postEnd = [](MusicPlayer* player, int session) {
      QMetaObject::invokeMethod(
          player, [player, session] { player->ended(session); }, Qt::QueuedConnection);
    };
  }
  sdl->hookMusicFinished(&musicFinished);
  if (sdl->playMusic(music_, 0) != 0) {
    const QString reason = QString::fromUtf8(sdl->getError());
    sdl->freeMusic(music_);
    music_ = nullptr;
    Q_EMIT failed(reason);
    return;
  }
  Q_EMIT started();
}

void MusicPlayer::ended(int session) {
  if (session != session_ || music_ == nullptr) return;
  const bool normally = !stopping_;
  stopping_ = false;
  mixerFunctions()->freeMusic(music_);
  music_ = nullptr;
  Q_EMIT finished(normally);
}

void MusicPlayer::stop() {
  opening_ = 0;
  if (music_ != nullptr && streamOwner == this && mixerFunctions()->playingMusic()) {
    stopping_ = true;
    mixerFunctions()->haltMusic();  // the end is reported through the hook
  }
}

bool MusicPlayer::playing() const {
  if (opening_ != 0) return true;
  return music_ != nullptr && streamOwner == this && mixerFunctions()->playingMusic() != 0;
}

}  // namespace velarim
