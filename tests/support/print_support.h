// Reading back what the program printed: print jobs go to a directory as PDF files
// (dados/cfg/impressora.var), whose text pdftotext extracts; and answering the print dialog.
#ifndef VELARIM_TESTS_SUPPORT_PRINT_SUPPORT_H_
#define VELARIM_TESTS_SUPPORT_PRINT_SUPPORT_H_

#include <QObject>
#include <QString>
#include <QStringList>
#include <filesystem>
#include <vector>

namespace velarim::test {

// Makes `directory` the print directory of the home `home` (writes dados/cfg/impressora.var).
void printInto(const std::filesystem::path& home, const std::filesystem::path& directory);

// The PDF files in `directory`, by name.
std::vector<std::filesystem::path> pdfFiles(const std::filesystem::path& directory);

// The text of a PDF file as pdftotext gives it (UTF-8, in reading order, pages separated by a
// form feed); empty when it cannot be read.
QString pdfText(const std::filesystem::path& pdf);

// The PDF's title (its document information), as pdfinfo gives it.
QString pdfTitle(const std::filesystem::path& pdf);

// Accepts or cancels the print dialog ("dialog_para_impressao") when it becomes the active
// modal widget, `times` times; records how often it was seen.
class PrintDialogAnswerer : public QObject {
 public:
  explicit PrintDialogAnswerer(bool accept, int times = 1);
  int seen() const { return seen_; }

 protected:
  void timerEvent(QTimerEvent* event) override;

 private:
  bool accept_;
  int times_;
  int seen_ = 0;
  int timer_;
};

}  // namespace velarim::test

#endif  // VELARIM_TESTS_SUPPORT_PRINT_SUPPORT_H_
