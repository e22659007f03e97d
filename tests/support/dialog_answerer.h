// DialogAnswerer: answers the program's message dialog (TDialog001) the way a user does.
//
// While it lives, it looks every 10 ms for a visible top-level window named "TDialog001" and
// clicks one of its buttons, found by object name: a message is closed with "bt_ok", a
// question is answered "bt_ok_question" (yes) or "bt_nao" (no). It keeps the text each
// dialog showed. Create it before the action that opens the dialog; the dialog's own event
// loop runs its timer. User-interface thread only; needs a running QApplication.
#ifndef VELARIM_TESTS_SUPPORT_DIALOG_ANSWERER_H_
#define VELARIM_TESTS_SUPPORT_DIALOG_ANSWERER_H_

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class QDialog;
class QWidget;

namespace velarim::test {

class DialogAnswerer : public QObject {
 public:
  enum class Answer { kYes, kNo };
  static constexpr int kEvery = -1;

  // Answers questions with `answer`, and at most `times` dialogs in all (kEvery: no limit).
  explicit DialogAnswerer(Answer answer = Answer::kNo, int times = 1);

  // The text of every dialog answered so far (its message or its question), oldest first.
  const QStringList& texts() const { return texts_; }
  // The window caption of every dialog answered so far, oldest first.
  const QStringList& titles() const { return titles_; }
  int answered() const { return static_cast<int>(texts_.size()); }
  // The last text answered; empty before the first.
  QString lastText() const { return texts_.isEmpty() ? QString() : texts_.last(); }

 protected:
  void timerEvent(QTimerEvent* event) override;

 private:
  Answer answer_;
  int times_;
  int timer_;
  QStringList texts_;
  QStringList titles_;
};

// Runs `action` on the next modal window with that object name, once it shows. Call it before
// the action that opens the window; the window's own event loop runs the wait.
void whenModalOpens(const QString& name, std::function<void(QWidget*)> action);

// Closes the standard message boxes left open by a test.
void closeMessageBoxes();

// Waits for the next modal dialog with that object name (a platform dialog: "escolherCor",
// "escolherFonte", ...), lets `fill` set it up, then accepts it. Call it before the action that
// opens the dialog; the dialog's own event loop runs the wait.
void acceptNamedDialog(const char* name, std::function<void(QDialog*)> fill);

}  // namespace velarim::test

#endif  // VELARIM_TESTS_SUPPORT_DIALOG_ANSWERER_H_
