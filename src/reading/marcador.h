// The bookmark files dados/marcador.bbl (bookmark 1) and dados/marcador2.bbl (bookmark 2).
// Four lines of Windows-1252 text, CR LF after each:
//
//   0  "1" when the bookmark is set, "0" when not
//   1  spread state: livroAtual of the reading view when the bookmark was set (-1 the front
//      pages, a book 0..65, 100 and 200 the testament title pages)
//   2  page: paginaAtual then (0..1413)
//   3  the stopped-at reference, as the stopping-point list shows it (may be empty)
//
// Clearing a bookmark writes "0" on line 0 and keeps the other lines as the file holds them.
#ifndef VELARIM_READING_MARCADOR_H_
#define VELARIM_READING_MARCADOR_H_

#include <filesystem>
#include <string>

namespace velarim {

// One bookmark.
struct st_marcador {
  bool ativo = false;
  int estado = -1;  // livroAtual when it was set
  int pagina = 0;   // paginaAtual when it was set
  std::string parouEm;

  bool operator==(const st_marcador&) const = default;
};

// Whether a spread state and page name a place the reading view has: the state -1, 0..65, 100
// or 200, the page 0..1413 (0..3 on the front pages).
bool posicaoDeMarcadorValida(int estado, int pagina);

// The bookmark of the file. A missing, unreadable or short file, and one whose first line is
// not "1" or whose state or page is not a number or outside its range, gives an inactive
// bookmark (with whatever fields could be read). Never writes the file.
st_marcador lerMarcador(const std::filesystem::path& arquivo);

// Writes the four lines (the file is replaced whole, under its lock). An inactive bookmark
// keeps lines 1..3 as the file holds them at that moment. False when the write fails
// (reported) or, for an inactive one, when the file exists and cannot be read.
bool gravarMarcador(const st_marcador& marcador, const std::filesystem::path& arquivo);

}  // namespace velarim

#endif  // VELARIM_READING_MARCADOR_H_
