#include "app/figuras_antecipadas.h"

#include <algorithm>

namespace velarim {

FigurasAntecipadas::FigurasAntecipadas(const QStringList& caminhos) {
  std::vector<std::pair<QString, std::promise<QImage>>> pedidos;
  for (const QString& caminho : caminhos) {
    std::promise<QImage> promessa;
    figuras_.emplace_back(caminho, promessa.get_future().share());
    // Each thread holds its own copy of the name.
    pedidos.emplace_back(QString(caminho.constData(), caminho.size()), std::move(promessa));
  }
  leitor_ = std::jthread([pedidos = std::move(pedidos)]() mutable {
    for (auto& [caminho, promessa] : pedidos) {
      // In the format a pixmap keeps, so that making one is a plain copy.
      const QImage figura(caminho);
      promessa.set_value(figura.convertToFormat(
          figura.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32));
    }
  });
}

FigurasAntecipadas::~FigurasAntecipadas() = default;

QImage FigurasAntecipadas::figura(const QString& caminho) {
  const auto f = std::find_if(figuras_.begin(), figuras_.end(),
                              [&](const auto& par) { return par.first == caminho; });
  if (f == figuras_.end()) return QImage(caminho);
  return f->second.get();
}

}  // namespace velarim
