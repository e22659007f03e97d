/*
 * Ties a push button to an advertisement entry: ler() fills the caption and tooltip and keeps the
 * target, and abrir() checks that kept target at each click. Until a line has been read the target
 * is empty, and a click does nothing.
 */
#include "study/botao_de_anuncio.h"

#include <QPushButton>
#include <QUrl>

#include "platform/addresses.h"
#include "study/banco_de_textos_ricos.h"
#include "util/paths.h"
#include "util/qt_text.h"

namespace velarim {

BotaoDeAnuncio::BotaoDeAnuncio(QPushButton* botao, std::filesystem::path home, QString arquivo)
    : botao_(botao),
      home_(std::move(home)),
      arquivo_(std::move(arquivo)),
      abridor_([](const QString& alvo) { return openAddress(alvo); }) {
  // The connection ends with the button, not with this object, so this object must stay in place
  // while clicks can arrive.
  QObject::connect(botao_, &QPushButton::clicked, botao_, [this] { abrir(); });
}

void BotaoDeAnuncio::ler() {
  const std::string nome = fromQString(arquivo_);
  const std::optional<Anuncio> a =
      lerAnuncio(Paths(home_).pastaDeDownloads() / nome / (nome + ".data"), 2);
  if (!a) return;
  botao_->setText(toQString(a->legenda));
  botao_->setToolTip(toQString(a->dica));
  alvo_ = toQString(a->alvo).trimmed();
}

void BotaoDeAnuncio::abrir() const {
  const QUrl url(alvo_);
  const QString esquema = url.scheme().toLower();
  if (!url.isValid() || (esquema != QStringLiteral("http") && esquema != QStringLiteral("https"))) {
    return;
  }
  abridor_(alvo_);
}

}  // namespace velarim
