// The Rich Text Format reader and writer on an annotation of 1 MB: reading it into a rich-text
// editor's document, and writing that document. The annotation is made here: paragraphs of
// accented text with bold, italic, underlined, coloured and resized stretches and a few
// characters outside Windows-1252, written once by the writer. The argument words_per_run is
// how many words a stretch of one format holds: 8 for notes formatted here and there, 1 for
// text whose every word changes format (the most runs a megabyte can hold). Each benchmark reports
// the median of the single calls as the counter "mediana_ms" and the size read or written as
// "bytes".
#include <benchmark/benchmark.h>

#include <QColor>
#include <QFont>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "main_do_bench.h"
#include "richtext/rtf_reader.h"
#include "richtext/rtf_writer.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr size_t kAnnotationBytes = 1024 * 1024;

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

double msSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// An annotation of at least kAnnotationBytes as the writer writes it, its formatting changing
// every `wordsPerRun` words (1: every word is a run of its own).
const std::string& annotation(int wordsPerRun) {
  static std::map<int, std::string> made;
  std::string& bytes = made[wordsPerRun];
  if (bytes.empty()) {
    const QStringList words =
        QString::fromUtf8(
            "Porque Deus amou o mundo de tal maneira que deu o seu Filho unigênito, para que "
            "todo aquele que nele crê não pereça, mas tenha a vida eterna. Ação, coração, "
            "Êxodo, “graça” e fé — Ω λόγος")
            .split(u' ');
    QTextDocument document;
    QFont base("Times New Roman");
    base.setPointSize(10);
    document.setDefaultFont(base);
    QTextCursor cursor(&document);
    std::string written;
    int paragraph = 0;
    while (written.size() < kAnnotationBytes) {
      for (int block = 0; block < 200; ++block, ++paragraph) {
        QTextBlockFormat alignment;
        alignment.setAlignment(paragraph % 7 == 0 ? Qt::AlignHCenter : Qt::AlignLeft);
        if (paragraph > 0) cursor.insertBlock(alignment);
        for (int w = 0; w < words.size(); ++w) {
          QTextCharFormat f;
          const int k = (w / wordsPerRun + paragraph) % 11;
          if (k == 1) f.setFontWeight(QFont::Bold);
          if (k == 3) f.setFontItalic(true);
          if (k == 5) f.setFontUnderline(true);
          if (k == 7) f.setForeground(QColor(192, 0, 0));
          if (k == 9) f.setFontPointSize(14);
          cursor.insertText(words[w] + u' ', f);
        }
      }
      written = velarim::writeRtf(document);
    }
    bytes = written;
  }
  return bytes;
}

// The annotation window empties its editor before it reads an annotation: each read goes into
// a new, empty editor.
void BM_ReadRtf1MB(benchmark::State& state) {
  std::vector<double> times;
  for (auto _ : state) {
    state.PauseTiming();
    auto editor = std::make_unique<QTextEdit>();
    state.ResumeTiming();
    const auto start = Clock::now();
    velarim::readRtf(annotation(static_cast<int>(state.range(0))), *editor->document());
    times.push_back(msSince(start));
    state.PauseTiming();
    editor.reset();
    state.ResumeTiming();
  }
  state.counters["mediana_ms"] = median(times);
  state.counters["bytes"] =
      static_cast<double>(annotation(static_cast<int>(state.range(0))).size());
}
BENCHMARK(BM_ReadRtf1MB)
    ->ArgName("words_per_run")
    ->Arg(8)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30);

void BM_WriteRtf1MB(benchmark::State& state) {
  QTextEdit editor;
  velarim::readRtf(annotation(static_cast<int>(state.range(0))), *editor.document());
  std::vector<double> times;
  size_t size = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    std::string bytes = velarim::writeRtf(*editor.document());
    times.push_back(msSince(start));
    size = bytes.size();
  }
  state.counters["mediana_ms"] = median(times);
  state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_WriteRtf1MB)
    ->ArgName("words_per_run")
    ->Arg(8)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30);

}  // namespace

int main(int argc, char** argv) { return velarim::bench::executarBenchmarks(argc, argv); }
