#include "platform/single_instance.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <memory>

#include "support/temp_dir.h"

namespace velarim {
namespace {

using Start = SingleInstance::Start;

// The first copy on a home holds it; a second one reaches it and is told to end; once the first
// is gone the home is free again. Another home is independent.
TEST(SingleInstance, OneCopyPerHome) {
  int argc = 1;
  char nome[] = "single_instance_test";
  char* argv[] = {nome, nullptr};
  std::unique_ptr<QCoreApplication> app;
  if (QCoreApplication::instance() == nullptr) app = std::make_unique<QCoreApplication>(argc, argv);
  test::TempDir home;
  test::TempDir outraCasa;

  auto primeira = std::make_unique<SingleInstance>(home.path());
  ASSERT_EQ(Start::kFirst, primeira->start());
  int pedidos = 0;
  QObject::connect(primeira.get(), &SingleInstance::activationRequested, [&] { ++pedidos; });

  SingleInstance segunda(home.path());
  EXPECT_EQ(Start::kAnother, segunda.start());
  const QDeadlineTimer prazo(5000);
  while (pedidos == 0 && !prazo.hasExpired())
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  EXPECT_EQ(1, pedidos);

  SingleInstance outra(outraCasa.path());
  EXPECT_EQ(Start::kFirst, outra.start());
  EXPECT_NE(SingleInstance::serverName(home.path()), SingleInstance::serverName(outraCasa.path()));

  primeira.reset();
  SingleInstance terceira(home.path());
  EXPECT_EQ(Start::kFirst, terceira.start());
}

}  // namespace
}  // namespace velarim
