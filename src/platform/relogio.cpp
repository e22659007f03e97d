/*
 * Serves the time and random seeds from two process-wide optionals, falling back to the system for
 * whichever is empty.
 */
#include "platform/relogio.h"

#include <QRandomGenerator>

namespace velarim {

namespace {

std::optional<QDateTime> momentoFixo;
std::optional<std::uint32_t> sementeFixa;

}  // namespace

QDateTime Relogio::agora() {
  return momentoFixo ? *momentoFixo : QDateTime::currentDateTime();
}

std::uint32_t Relogio::semente() {
  return sementeFixa ? *sementeFixa : QRandomGenerator::system()->generate();
}

void Relogio::fixar(const QDateTime& momento, std::optional<std::uint32_t> semente) {
  momentoFixo = momento;
  // Assigned even when no seed is given, so an earlier fixed seed is dropped and semente() is
  // random again.
  sementeFixa = semente;
}

void Relogio::avancar(qint64 milissegundos) {
  if (momentoFixo) momentoFixo = momentoFixo->addMSecs(milissegundos);
}

void Relogio::liberar() {
  momentoFixo.reset();
  sementeFixa.reset();
}

}  // namespace velarim
