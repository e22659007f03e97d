#include "platform/sdl_mixer_library.h"

#include "platform/shared_library.h"

namespace velarim {

namespace {

constexpr char kSoundLibrary[] = "libSDL2_mixer-2.0.so.0";
constexpr int kChannels = 16;
// MIDI files are played through this General MIDI soundfont (Debian's timgm6mb-soundfont),
// the system's default one after it.
constexpr char kSoundFonts[] =
    "/usr/share/sounds/sf2/TimGM6mb.sf2;/usr/share/sounds/sf2/default-GM.sf2";

bool triedOpen = false;
bool deviceOpen = false;

}  // namespace

const MixerFunctions* mixerFunctions() {
  static const MixerFunctions* const functions = []() -> const MixerFunctions* {
    SharedLibraryFunctions library(kSoundLibrary);
    if (!library.opened()) return nullptr;
    static MixerFunctions f;
    library.find(f.setHint, "SDL_SetHint");
    library.find(f.initSubSystem, "SDL_InitSubSystem");
    library.find(f.quitSubSystem, "SDL_QuitSubSystem");
    library.find(f.rwFromFile, "SDL_RWFromFile");
    library.find(f.getError, "SDL_GetError");
    library.find(f.init, "Mix_Init");
    library.find(f.openAudio, "Mix_OpenAudio");
    library.find(f.allocateChannels, "Mix_AllocateChannels");
    library.find(f.closeAudio, "Mix_CloseAudio");
    library.find(f.haltChannel, "Mix_HaltChannel");
    library.find(f.freeChunk, "Mix_FreeChunk");
    library.find(f.loadWavRw, "Mix_LoadWAV_RW");
    library.find(f.playChannelTimed, "Mix_PlayChannelTimed");
    library.find(f.setSoundFonts, "Mix_SetSoundFonts");
    library.find(f.loadMusicTypeRw, "Mix_LoadMUSType_RW");
    library.find(f.freeMusic, "Mix_FreeMusic");
    library.find(f.playMusic, "Mix_PlayMusic");
    library.find(f.haltMusic, "Mix_HaltMusic");
    library.find(f.playingMusic, "Mix_PlayingMusic");
    library.find(f.hookMusicFinished, "Mix_HookMusicFinished");
    return library.complete() ? &f : nullptr;
  }();
  return functions;
}

bool openAudioDevice() {
  if (triedOpen) return deviceOpen;
  triedOpen = true;
  const MixerFunctions* sdl = mixerFunctions();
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
  // The decoders are loaded now rather than by the first file of each kind; one that is
  // missing only leaves its kind of file unplayable.
  sdl->init(MIX_INIT_MP3 | MIX_INIT_OGG | MIX_INIT_MID);
  sdl->setSoundFonts(kSoundFonts);
  deviceOpen = true;
  return true;
}

void closeAudioDevice() {
  if (!deviceOpen) return;
  const MixerFunctions& sdl = *mixerFunctions();
  sdl.closeAudio();
  sdl.quitSubSystem(SDL_INIT_AUDIO);
  deviceOpen = false;
}

}  // namespace velarim
