#include "platform/sound_player.h"

#include <csignal>

#include <gtest/gtest.h>

#include "util/home.h"

namespace velarim {
namespace {

// Runs on SDL's dummy audio driver: the device opens and the shipped effects really play.
TEST(SoundPlayer, PlaysTheShippedEffectsAndIsSilentForMissingFiles) {
  setDiretorioDoPrograma(VELARIM_SOURCE_DIR);
  SoundPlayer& player = SoundPlayer::instance();
  player.clearRecentRequests();

  for (const char* som : {"dados/snd/flip1.wav", "dados/snd/fechar_capa.wav",
                          "dados/snd/fechar1.wav", "dados/snd/bip1.wav", "dados/snd/bip2.wav"}) {
    EXPECT_TRUE(player.play(som)) << som;
  }
  EXPECT_TRUE(player.audioOpen());
  EXPECT_TRUE(player.play("dados/snd/flip1.wav"));  // again, from the cache, while still playing
  EXPECT_FALSE(player.play("dados/snd/nao_existe.wav"));

  auto pedidos = player.recentRequests();
  ASSERT_EQ(7u, pedidos.size());
  EXPECT_EQ(std::filesystem::path(VELARIM_SOURCE_DIR) / "dados/snd/flip1.wav", pedidos.front());
  EXPECT_EQ(std::filesystem::path(VELARIM_SOURCE_DIR) / "dados/snd/nao_existe.wav",
            pedidos.back());
}

// Opening the audio device leaves the termination signals to the program.
TEST(SoundPlayer, LeavesTheTerminationSignalsAlone) {
  setDiretorioDoPrograma(VELARIM_SOURCE_DIR);
  ASSERT_TRUE(SoundPlayer::instance().play("dados/snd/bip1.wav"));
  for (int sinal : {SIGTERM, SIGINT}) {
    struct sigaction atual;
    ASSERT_EQ(0, sigaction(sinal, nullptr, &atual));
    EXPECT_EQ(SIG_DFL, atual.sa_handler) << sinal;
  }
}

}  // namespace
}  // namespace velarim
