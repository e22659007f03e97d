#include "home_de_leitura.h"

#include <QApplication>
#include <QPushButton>
#include <QTextEdit>
#include <QtTest/QTest>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "language/linguagem_interface.h"
#include "windows/dialog001.h"

namespace velarim::teste {

namespace fs = std::filesystem;

HomeDeLeitura::HomeDeLeitura() : caminho_(dir_.path().toStdString()) {
  if (!dir_.isValid()) throw std::runtime_error("no temporary directory");
  fs::create_directories(caminho_ / "dados" / "bbl");
  fs::copy(fs::path(VELARIM_SOURCE_DIR) / "dados" / "linguagens", caminho_ / "dados" / "linguagens",
           fs::copy_options::recursive);
}

void HomeDeLeitura::instalar(const TraducaoFicticia& traducao) {
  instalarTraducao(caminho_, traducao, "portugues", "BF");
}

void HomeDeLeitura::instalarKjv() {
  const fs::path kjv = fs::path(VELARIM_TEST_HOME) / "dados" / "bbl" / "english" / "KJV";
  if (!fs::exists(kjv / "bible.bbl")) throw std::runtime_error("KJV not imported: " + kjv.string());
  fs::create_directories(caminho_ / "dados" / "bbl" / "english");
  fs::create_directory_symlink(kjv, caminho_ / "dados" / "bbl" / "english" / "KJV");
  escrever("dados/bbl/diretorio_idioma_atual.bbl", "english\r\nKJV\r\n");
}

void HomeDeLeitura::escrever(const std::string& relativo, const std::string& conteudo) const {
  const fs::path arquivo = caminho_ / relativo;
  fs::create_directories(arquivo.parent_path());
  std::ofstream f(arquivo, std::ios::binary | std::ios::trunc);
  f << conteudo;
}

std::string HomeDeLeitura::ler(const std::string& relativo) const {
  std::ifstream f(caminho_ / relativo, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

std::shared_ptr<Biblia> carregarBiblia(const fs::path& home, std::string* mensagem) {
  auto biblia = std::make_shared<Biblia>(home);
  const ResultadoCarga carga = biblia->carregar(Biblia::diretorioDaTraducaoAtual(home));
  if (!carga.ok) {
    qWarning() << carga.mensagem.c_str();
    if (mensagem) *mensagem = carga.mensagem;
    return nullptr;
  }
  return biblia;
}

bool aplicarLinguagem(Tfr_aberta& janela, const fs::path& home) {
  QString erro;
  std::optional<TLinguagemInterface> linguagem = TLinguagemInterface::criar(home, &erro);
  if (!linguagem) {
    qWarning() << erro;
    return false;
  }
  const ResultadoAplicacao r = janela.aplicarLinguagem(
      *linguagem, QStringLiteral("Equipe Velarim"), QStringLiteral("https://velarim.example.org"));
  if (!r.ok()) qWarning() << r.erro;
  return r.ok();
}

RespostaDeDialogo::RespostaDeDialogo() { startTimer(10); }

void RespostaDeDialogo::timerEvent(QTimerEvent*) {
  auto* dialogo = qobject_cast<TDialog001*>(QApplication::activeModalWidget());
  if (dialogo == nullptr || !dialogo->isVisible()) return;
  auto* mensagem = dialogo->findChild<QTextEdit*>(QStringLiteral("re_message"));
  auto* pergunta = dialogo->findChild<QTextEdit*>(QStringLiteral("re_question"));
  auto* ok = dialogo->findChild<QPushButton*>(QStringLiteral("bt_ok"));
  auto* nao = dialogo->findChild<QPushButton*>(QStringLiteral("bt_nao"));
  if (mensagem != nullptr && mensagem->isVisible() && ok != nullptr) {
    textos << mensagem->toPlainText();
    ok->click();
  } else if (pergunta != nullptr && pergunta->isVisible() && nao != nullptr) {
    textos << pergunta->toPlainText();
    nao->click();
  }
}

}  // namespace velarim::teste
