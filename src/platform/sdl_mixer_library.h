// The sound library (SDL2_mixer with SDL2), opened on the first sound and shared by the effects
// player and the music player, and the one audio device they both play on.
//
// The library is opened with dlopen, not linked: a program that has made no sound yet has not
// paid for loading it and the many libraries it needs (the decoders, the sound servers'
// clients) at start-up. Internal to the platform layer.
#ifndef VELARIM_PLATFORM_SDL_MIXER_LIBRARY_H_
#define VELARIM_PLATFORM_SDL_MIXER_LIBRARY_H_

#include <SDL.h>
#include <SDL_mixer.h>

namespace velarim {

// The functions the players use, looked up in the opened library.
struct MixerFunctions {
  decltype(&SDL_SetHint) setHint = nullptr;
  decltype(&SDL_InitSubSystem) initSubSystem = nullptr;
  decltype(&SDL_QuitSubSystem) quitSubSystem = nullptr;
  decltype(&SDL_RWFromFile) rwFromFile = nullptr;
  decltype(&SDL_GetError) getError = nullptr;
  decltype(&Mix_Init) init = nullptr;
  decltype(&Mix_OpenAudio) openAudio = nullptr;
  decltype(&Mix_AllocateChannels) allocateChannels = nullptr;
  decltype(&Mix_CloseAudio) closeAudio = nullptr;
  decltype(&Mix_HaltChannel) haltChannel = nullptr;
  decltype(&Mix_FreeChunk) freeChunk = nullptr;
  decltype(&Mix_LoadWAV_RW) loadWavRw = nullptr;
  decltype(&Mix_PlayChannelTimed) playChannelTimed = nullptr;
  decltype(&Mix_SetSoundFonts) setSoundFonts = nullptr;
  decltype(&Mix_LoadMUSType_RW) loadMusicTypeRw = nullptr;
  decltype(&Mix_FreeMusic) freeMusic = nullptr;
  decltype(&Mix_PlayMusic) playMusic = nullptr;
  decltype(&Mix_HaltMusic) haltMusic = nullptr;
  decltype(&Mix_PlayingMusic) playingMusic = nullptr;
  decltype(&Mix_HookMusicFinished) hookMusicFinished = nullptr;
};

// The library's functions; null when the library or one of its functions is missing (the
// program is then silent). The library stays loaded until the end. Any thread.
const MixerFunctions* mixerFunctions();

// Opens the audio device once (44.1 kHz, 16-bit stereo), with the decoders of MP3, OGG and MIDI
// and the General MIDI soundfont for MIDI files. True when the device is open. Later calls
// return the first call's answer. User-interface thread.
bool openAudioDevice();

// Closes the device opened by openAudioDevice (at the program's end).
void closeAudioDevice();

}  // namespace velarim

#endif  // VELARIM_PLATFORM_SDL_MIXER_LIBRARY_H_
