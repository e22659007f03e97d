/*
 * Answers time and seed requests from the fixed values when they are set, otherwise from the
 * system.
 */
#include "platform/clock.h"

#include <QRandomGenerator>

namespace velarim {

namespace {

std::optional<QDateTime> fixedMoment;
std::optional<std::uint32_t> fixedSeed;

}  // namespace

QDateTime Clock::now() {
  return fixedMoment ? *fixedMoment : QDateTime::currentDateTime();
}

std::uint32_t Clock::seed() {
  return fixedSeed ? *fixedSeed : QRandomGenerator::system()->generate();
}

void Clock::fix(const QDateTime& moment, std::optional<std::uint32_t> seed) {
  // Both values are replaced: fixing a moment without a seed drops an earlier fixed seed.
  fixedMoment = moment;
  fixedSeed = seed;
}

void Clock::advance(qint64 milliseconds) {
  if (fixedMoment) fixedMoment = fixedMoment->addMSecs(milliseconds);
}

void Clock::release() {
  fixedMoment.reset();
  fixedSeed.reset();
}

}  // namespace velarim
