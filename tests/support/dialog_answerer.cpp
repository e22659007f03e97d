/*
 * Drives modal dialogs from timers, because the code that opens one is blocked until it closes.
 * DialogAnswerer polls for the message dialog, tells a message from a question by which text field
 * is visible, records it and clicks. whenModalOpens does the same kind of wait once for a named
 * window, and acceptNamedDialog builds on it.
 */
#include "support/dialog_answerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTextEdit>
#include <QTimer>
#include <QTimerEvent>
#include <QWidget>

namespace velarim::test {

namespace {

QWidget* visibleDialog() {
  const QWidgetList windows = QApplication::topLevelWidgets();
  for (QWidget* window : windows) {
    if (window->objectName() == QStringLiteral("TDialog001") && window->isVisible()) return window;
  }
  return nullptr;
}

template <typename T>
T* visibleChild(QWidget* parent, const char* name) {
  // Visibility decides, not existence: the dialog can hold the message and question fields
  // together and show one.
  T* child = parent->findChild<T*>(QString::fromLatin1(name));
  return child != nullptr && child->isVisible() ? child : nullptr;
}

}  // namespace

DialogAnswerer::DialogAnswerer(Answer answer, int times)
    : answer_(answer), times_(times), timer_(startTimer(10)) {}

void DialogAnswerer::timerEvent(QTimerEvent* event) {
  if (event->timerId() != timer_) return;
  if (times_ != kEvery && answered() >= times_) return;
  QWidget* dialog = visibleDialog();
  if (dialog == nullptr) return;
  QTextEdit* memo = nullptr;
  QAbstractButton* button = nullptr;
  if ((memo = visibleChild<QTextEdit>(dialog, "re_message")) != nullptr) {
    button = visibleChild<QAbstractButton>(dialog, "bt_ok");
  } else if ((memo = visibleChild<QTextEdit>(dialog, "re_question")) != nullptr) {
    button = visibleChild<QAbstractButton>(dialog,
                                           answer_ == Answer::kYes ? "bt_ok_question" : "bt_nao");
  }
  if (button == nullptr) return;
  // Recorded before the click, which closes the dialog; answered() counts these texts, so the
  // limit already holds if the click opens another dialog.
  texts_ << memo->toPlainText();
  titles_ << dialog->windowTitle();
  button->click();
}

void whenModalOpens(const QString& name, std::function<void(QWidget*)> action) {
  auto* attempt = new QTimer(qApp);
  QObject::connect(attempt, &QTimer::timeout, attempt, [attempt, name, action] {
    QWidget* window = QApplication::activeModalWidget();
    if (window == nullptr || window->objectName() != name) return;
    // Stopped before the action, which may run an event loop of its own and would otherwise be
    // started again by the next tick.
    attempt->stop();
    attempt->deleteLater();
    action(window);
  });
  attempt->start(10);
}

void closeMessageBoxes() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (qobject_cast<QMessageBox*>(w)) w->close();
  }
  QApplication::processEvents();
}

void acceptNamedDialog(const char* name, std::function<void(QDialog*)> fill) {
  whenModalOpens(QString::fromLatin1(name), [fill](QWidget* window) {
    auto* dialog = qobject_cast<QDialog*>(window);
    if (dialog == nullptr) return;
    fill(dialog);
    dialog->accept();
  });
}

}  // namespace velarim::test
