// Tfr_musica_fundo: the background music window, a small tool window that picks a music file
// and plays it while the reader reads; the music goes on after the window is closed.
//
// The list `cb_musica` holds the music files of dados/musicas/ (extension exactly ".wav",
// ".mp3" or ".mid"); its text may also be any full path, typed or picked with
// `bt_abrir_musica`. The settings live in dados/musicas/cfgmusica.bbl (ConfiguracaoDaMusica):
// the last file played, repeat, and play at start-up. Playback goes through the hidden media
// player `tocador` (MusicPlayer), which opens files without blocking this thread.
//
// The window serves the desktop's dispatcher, which runs on each of its ticks: the start-up
// action once (inicializar), the repeat rule (deveRepetir, then tocar) and the invalid-file
// message (the `arquivoInvalido` request). An end of playback posts `fimDaReproducao` so that
// the dispatcher looks at the repeat rule. A file that exists but cannot be played emits
// falhaAoTocar once per play request; a failed request (no file, or a file that cannot be
// played) also holds the repeat rule back until a file plays again, so a file that cannot be
// played is never retried in a loop.
//
// Created once at start-up and kept until the end. User-interface thread only.
#ifndef VELARIM_WINDOWS_FR_MUSICA_FUNDO_H_
#define VELARIM_WINDOWS_FR_MUSICA_FUNDO_H_

#include <QDialog>
#include <QString>
#include <filesystem>
#include <span>

#include "language/aplicador_linguagem.h"
#include "windows/configuracao_da_musica.h"
#include "windows/pedidos.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace velarim {

class MusicPlayer;
class TLinguagemInterface;
struct LayoutDeLinguagem;

class Tfr_musica_fundo : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kLargura = 420;
  static constexpr int kAltura = 46;

  // The window of the home `home`; reads cfgmusica.bbl.
  explicit Tfr_musica_fundo(const std::filesystem::path& home, QWidget* parent = nullptr);
  ~Tfr_musica_fundo() override;

  // linguagem_caixa_de_musica.bbl.
  static std::span<const LayoutDeLinguagem* const> arquivosDeLinguagem();
  ResultadoAplicacao aplicarLinguagem(const TLinguagemInterface& linguagem);

  // The start-up action: when the settings ask for it, the last file played is put in
  // `cb_musica` and played, and `check_tocar_na_inicializacao` is ticked; `check_repetir`
  // shows the repeat setting. Then the window counts as started, and only from now on does a
  // click on `check_tocar_na_inicializacao` change the settings.
  void inicializar();
  bool iniciado() const { return iniciado_; }

  // Fills `cb_musica` with the music files of dados/musicas/ and selects the first (done
  // each time the window is shown).
  void preencherLista();

  // `bt_play`: stops, then plays the file the text of `cb_musica` names (a list entry is a
  // file of dados/musicas/, any other text a full path). With no file there, the current file
  // is cleared and `arquivoInvalido` is posted.
  void bt_playClick();
  // `bt_stop`: stops the music when it plays and remembers that the user stopped it.
  void bt_stopClick();
  // `bt_abrir_musica`: the file dialog `abrir_musica`; the chosen file's path goes into
  // `cb_musica` (nothing plays yet).
  void bt_abrir_musicaClick();
  void check_repetirClick();
  void check_tocar_na_inicializacaoClick();

  // The repeat rule: `check_repetir` ticked, nothing playing, the music not stopped by the
  // user and the last request not failed.
  bool deveRepetir() const;
  bool paradoPeloUsuario() const { return paradoPeloUsuario_; }
  // The file being played, or empty.
  const std::filesystem::path& arquivoAtual() const { return arquivoAtual_; }

  MusicPlayer& tocador() { return *tocador_; }
  const ConfiguracaoDaMusica& configuracao() const { return configuracao_; }

  // Posted when a play request found no file; the desktop shows the invalid-file message.
  Pedido<bool> arquivoInvalido;
  // Posted at each end of playback, so that the desktop applies the repeat rule.
  Pedido<bool> fimDaReproducao;

  // A file that exists could not be played; `mensagem` says which and why.
  Q_SIGNAL void falhaAoTocar(const QString& mensagem);

 protected:
  void showEvent(QShowEvent* evento) override;

 private:
  void aoIniciar();
  void aoFalhar(const QString& motivo);
  void aoTerminar(bool normalmente);
  void salvar();

  std::filesystem::path pastaDeMusicas_;
  ConfiguracaoDaMusica configuracao_;
  MusicPlayer* tocador_;
  std::filesystem::path arquivoAtual_;
  bool paradoPeloUsuario_ = true;
  bool iniciado_ = false;
  bool falhou_ = false;

  QLabel* lb_fundo_musical_;
  QComboBox* cb_musica_;
  QPushButton* bt_abrir_musica_;
  QCheckBox* check_repetir_;
  QCheckBox* check_tocar_na_inicializacao_;
  QPushButton* bt_play_;
  QPushButton* bt_stop_;
  QPushButton* bt_fechar_;
};

}  // namespace velarim

#endif  // VELARIM_WINDOWS_FR_MUSICA_FUNDO_H_
