// Positions in a page column's text, in the two units the program meets.
//
// The page layout writes a column as lines joined with CR LF and records where each element
// starts counting every line break as two characters; the highlight records count the same
// way, so that a stored mark keeps its meaning under any window or font. A QTextDocument holds
// the same text with one paragraph separator per line break, so its positions are smaller by
// one for every CR LF before them. The line feeds inside a book title are one character in
// both units.
//
// Deslocamentos is the one place that converts between the two; every formatting step and
// every highlight goes through it. It is built from the column text exactly as the layout
// wrote it (Windows-1252, CR LF) and keeps only where its CR LF pairs are. A plain value,
// cheap to copy; any thread.
#ifndef VELARIM_READING_DESLOCAMENTOS_H_
#define VELARIM_READING_DESLOCAMENTOS_H_

#include <string>
#include <string_view>
#include <vector>

namespace velarim {

class Deslocamentos {
 public:
  Deslocamentos() = default;
  explicit Deslocamentos(std::string_view textoDoLayout);

  // The document position of a layout position. Positions are clamped to 0..length first; the
  // LF half of a CR LF maps to the separator, like its CR.
  int paraDocumento(int posicaoNoLayout) const;

  // The layout position of a document position (clamped to 0..document length). The separator
  // that stands for a CR LF maps to its CR.
  int paraLayout(int posicaoNoDocumento) const;

  // Lengths of the whole text in each unit.
  int tamanhoNoLayout() const { return tamanho_; }
  int tamanhoNoDocumento() const { return tamanho_ - static_cast<int>(quebras_.size()); }

 private:
  std::vector<int> quebras_;  // layout position of the CR of every CR LF, ascending
  int tamanho_ = 0;
};

// The column text as a document takes it: every CR LF becomes a single LF, nothing else
// changes. Its positions are the document positions of Deslocamentos.
std::string textoParaDocumento(std::string_view textoDoLayout);

}  // namespace velarim

#endif  // VELARIM_READING_DESLOCAMENTOS_H_
