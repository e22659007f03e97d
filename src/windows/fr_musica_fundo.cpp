/*
 * Plays one music file at a time through a MusicPlayer and keeps the settings that go with it. A
 * play request only starts the work in bt_playClick; the outcome comes back through the player's
 * started, failed and finished signals, which aoIniciar, aoFalhar and aoTerminar turn into
 * settings, messages and the next song. Two flags, paradoPeloUsuario_ and falhou_, carry the state
 * between these steps and decide deveRepetir. The constructor loads the settings, but the check
 * boxes show them only after inicializar.
 */
#include "windows/fr_musica_fundo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <string>
#include <system_error>

#include "language/layout_linguagem.h"
#include "language/linguagem_interface.h"
#include "platform/dialogs.h"
#include "platform/music_player.h"
#include "util/cp1252.h"
#include "util/files.h"
#include "util/paths.h"
#include "util/qt_text.h"

namespace velarim {

namespace fs = std::filesystem;

namespace {

// A path typed or picked by the user (UTF-8 file-system names).
fs::path caminhoDoTexto(const QString& texto) { return fs::path(texto.toStdString()); }

QString textoDoCaminho(const fs::path& caminho) {
  return QString::fromStdString(caminho.string());
}

}  // namespace

Tfr_musica_fundo::Tfr_musica_fundo(const fs::path& home, QWidget* parent)
    : QDialog(parent),
      pastaDeMusicas_(Paths(home).pastaDeMusicas()),
      configuracao_(Paths(home).configuracaoDaMusica()),
      tocador_(new MusicPlayer(this)) {
  setObjectName(QStringLiteral("Tfr_musica_fundo"));
  setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setWindowTitle(QStringLiteral("Fundo Musical"));
  // Above the open book, which stays on top of the desktop.
  setWindowFlag(Qt::WindowStaysOnTopHint, true);
  QFont fonte = font();
  fonte.setPointSize(8);
  setFont(fonte);
  setFixedSize(kLargura, kAltura);

  lb_fundo_musical_ = new QLabel(QStringLiteral("Música:"), this);
  lb_fundo_musical_->setObjectName(QStringLiteral("lb_fundo_musical"));
  lb_fundo_musical_->setGeometry(4, 2, 50, 20);
  cb_musica_ = new QComboBox(this);
  cb_musica_->setObjectName(QStringLiteral("cb_musica"));
  cb_musica_->setEditable(true);
  // Typed text stays out of the list when Enter is pressed. bt_playClick relies on this, since it
  // takes a text found in the list as a file name inside pastaDeMusicas_.
  cb_musica_->setInsertPolicy(QComboBox::NoInsert);
  cb_musica_->setGeometry(56, 2, 280, 20);
  bt_abrir_musica_ = new QPushButton(QStringLiteral("Abrir..."), this);
  bt_abrir_musica_->setObjectName(QStringLiteral("bt_abrir_musica"));
  bt_abrir_musica_->setGeometry(340, 2, 76, 20);

  check_repetir_ = new QCheckBox(QStringLiteral("Repetir"), this);
  check_repetir_->setObjectName(QStringLiteral("check_repetir"));
  check_repetir_->setGeometry(4, 24, 80, 20);
  check_tocar_na_inicializacao_ = new QCheckBox(QStringLiteral("Tocar ao iniciar"), this);
  check_tocar_na_inicializacao_->setObjectName(QStringLiteral("check_tocar_na_inicializacao"));
  check_tocar_na_inicializacao_->setGeometry(86, 24, 120, 20);
  bt_play_ = new QPushButton(QStringLiteral("Tocar"), this);
  bt_play_->setObjectName(QStringLiteral("bt_play"));
  bt_play_->setGeometry(208, 24, 68, 20);
  bt_stop_ = new QPushButton(QStringLiteral("Parar"), this);
  bt_stop_->setObjectName(QStringLiteral("bt_stop"));
  bt_stop_->setGeometry(278, 24, 68, 20);
  bt_fechar_ = new QPushButton(QStringLiteral("Fechar"), this);
  bt_fechar_->setObjectName(QStringLiteral("bt_fechar"));
  bt_fechar_->setGeometry(348, 24, 68, 20);

  connect(bt_play_, &QPushButton::clicked, this, &Tfr_musica_fundo::bt_playClick);
  connect(bt_stop_, &QPushButton::clicked, this, &Tfr_musica_fundo::bt_stopClick);
  connect(bt_abrir_musica_, &QPushButton::clicked, this, &Tfr_musica_fundo::bt_abrir_musicaClick);
  connect(bt_fechar_, &QPushButton::clicked, this, &QDialog::close);
  connect(check_repetir_, &QCheckBox::clicked, this, &Tfr_musica_fundo::check_repetirClick);
  // The start-up box's click handler is attached by inicializar.

  connect(tocador_, &MusicPlayer::started, this, &Tfr_musica_fundo::aoIniciar);
  connect(tocador_, &MusicPlayer::failed, this, &Tfr_musica_fundo::aoFalhar);
  connect(tocador_, &MusicPlayer::finished, this, &Tfr_musica_fundo::aoTerminar);

  // Needed before inicializar, which reads the start-up, last-file and repeat settings from here.
  configuracao_.carregar();
}

Tfr_musica_fundo::~Tfr_musica_fundo() = default;

std::span<const LayoutDeLinguagem* const> Tfr_musica_fundo::arquivosDeLinguagem() {
  // Static because the returned span only points at the array, which must outlive the call.
  static const LayoutDeLinguagem* const kArquivos[] = {&kLayoutCaixaDeMusica};
  return kArquivos;
}

ResultadoAplicacao Tfr_musica_fundo::aplicarLinguagem(const TLinguagemInterface& linguagem) {
  return linguagem.aplicarArquivos(arquivosDeLinguagem(), this);
}

void Tfr_musica_fundo::inicializar() {
  if (configuracao_.tocarNaInicializacao()) {
    // The list is filled when the window is shown, so before that the saved path matches no entry
    // and bt_playClick uses it as a full path.
    cb_musica_->setEditText(toQString(configuracao_.ultimoArquivo()));
    bt_playClick();
    check_tocar_na_inicializacao_->setChecked(true);
  } else {
    check_tocar_na_inicializacao_->setChecked(false);
  }
  check_repetir_->setChecked(configuracao_.repetir());
  iniciado_ = true;
  // Connected once even if this runs again. The handler inverts the setting, so a second
  // connection would undo each click.
  connect(check_tocar_na_inicializacao_, &QCheckBox::clicked, this,
          &Tfr_musica_fundo::check_tocar_na_inicializacaoClick, Qt::UniqueConnection);
}

void Tfr_musica_fundo::showEvent(QShowEvent* evento) {
  preencherLista();
  QDialog::showEvent(evento);
}

void Tfr_musica_fundo::preencherLista() {
  // Clearing also empties the edit text, so a path typed earlier is gone after the window is shown
  // again. With an empty folder the text stays empty.
  cb_musica_->clear();
  for (const std::string& nome : listarSons(pastaDeMusicas_, "*.*")) {
    cb_musica_->addItem(toQString(nome));
  }
  if (cb_musica_->count() > 0) cb_musica_->setCurrentIndex(0);
}

void Tfr_musica_fundo::bt_playClick() {
  // When music is playing, this also sets paradoPeloUsuario_, which holds deveRepetir back until
  // aoIniciar reports that the new file has started.
  bt_stopClick();
  const QString texto = cb_musica_->currentText();
  // The list holds bare names in Windows-1252, so an entry is converted to a path and joined to
  // the folder; typed text keeps its own form as a path.
  const fs::path arquivo = cb_musica_->findText(texto) >= 0
                               ? pastaDeMusicas_ / pathFromWindows1252(fromQString(texto))
                               : caminhoDoTexto(texto);
  // A directory or a device is no music file either.
  std::error_code erro;
  // The error_code form reports a bad path as false instead of throwing. falhou_ is set before
  // posting so that the repeat rule is already held back when the request is served.
  if (texto.isEmpty() || !fs::is_regular_file(arquivo, erro)) {
    arquivoAtual_.clear();
    falhou_ = true;
    arquivoInvalido.postar(true);
    return;
  }
  arquivoAtual_ = arquivo;
  tocador_->play(arquivo);
}

void Tfr_musica_fundo::aoIniciar() {
  falhou_ = false;
  // The last file is stored only once playback has started, so a file that fails to play does not
  // replace the one remembered.
  configuracao_.definirUltimoArquivo(windows1252FromPath(tocador_->file()));
  salvar();
  paradoPeloUsuario_ = false;
}

void Tfr_musica_fundo::aoFalhar(const QString& motivo) {
  falhou_ = true;
  Q_EMIT falhaAoTocar(QStringLiteral("Não foi possível tocar o arquivo de música\n") +
                      textoDoCaminho(tocador_->file()) + QStringLiteral("\n\n") + motivo);
}

void Tfr_musica_fundo::aoTerminar(bool normalmente) {
  fimDaReproducao.postar(true);
  // With repeat ticked the list does not advance; the request posted above leaves the replay to
  // deveRepetir.
  if (!normalmente || check_repetir_->isChecked()) return;
  // Without repeat the list plays round: the next entry, after the last the first.
  const int total = cb_musica_->count();
  if (total == 0) return;
  const int atual = cb_musica_->findText(cb_musica_->currentText());
  // With three entries, index 2 gives (2 + 1) % 3 = 0, the first. A text outside the list gives
  // -1, and so also the first.
  cb_musica_->setCurrentIndex((atual + 1) % total);
  bt_playClick();
}

void Tfr_musica_fundo::bt_stopClick() {
  // Stopping while nothing plays leaves paradoPeloUsuario_ as it was, so a song that ended by
  // itself may still repeat.
  if (!tocador_->playing()) return;
  tocador_->stop();
  paradoPeloUsuario_ = true;
}

void Tfr_musica_fundo::bt_abrir_musicaClick() {
  const fs::path escolhido =
      chooseOpenFile(textoDaJanela(this, "tituloAbrirMusica"),
                     fromQString(textoDaJanela(this, "filtroAbrirMusica")), QStringLiteral("wav"),
                     pastaDeMusicas_, this, QStringLiteral("abrir_musica"));
  if (!escolhido.empty()) cb_musica_->setEditText(textoDoCaminho(escolhido));
}

void Tfr_musica_fundo::check_repetirClick() {
  configuracao_.definirRepetir(check_repetir_->isChecked());
  salvar();
}

void Tfr_musica_fundo::check_tocar_na_inicializacaoClick() {
  // The new value comes from the stored setting, not from the box, which is then made to agree.
  // setChecked does not emit clicked, so this does not call itself again.
  const bool agora = !configuracao_.tocarNaInicializacao();
  configuracao_.definirTocarNaInicializacao(agora);
  check_tocar_na_inicializacao_->setChecked(agora);
  salvar();
}

bool Tfr_musica_fundo::deveRepetir() const {
  // paradoPeloUsuario_ starts out true, so nothing repeats before a first file has started.
  return check_repetir_->isChecked() && !tocador_->playing() && !paradoPeloUsuario_ && !falhou_;
}

void Tfr_musica_fundo::salvar() { configuracao_.salvar(); }

}  // namespace velarim
