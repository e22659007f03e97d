// The extras' content file (downloads/recursosextras/content.data) and the names of its
// pictures.
//
// Line 0 is the server's date stamp, line 1 is not read, and every later line of more than 10
// characters (trimmed) is an entry: fields separated by ";", field 1 the title, field 3 the
// picture's file name in recursosextras/img/, field 4 the web address, field 5 the description
// (fields 0 and 2 are not read). Texts are Windows-1252. Pure functions; any thread.
#ifndef VELARIM_ONLINE_CONTEUDO_EXTRAS_H_
#define VELARIM_ONLINE_CONTEUDO_EXTRAS_H_

#include <string>
#include <string_view>
#include <vector>

namespace velarim {

struct EntradaExtra {
  std::string titulo;
  std::string figura;
  std::string endereco;
  std::string descricao;
};

// Whether a line is long enough to be an entry: more than 10 characters once trimmed.
bool ehLinhaDeEntrada(std::string_view linha);

// The entry of one line.
EntradaExtra lerEntradaExtra(std::string_view linha);

// The entries the gallery shows, in order: from line 2 on, a line that is not an entry line is
// skipped together with the line that follows it.
std::vector<EntradaExtra> entradasDaGaleria(const std::vector<std::string>& linhas);

// Whether a picture name is a plain file name that may be looked up or written in the
// pictures' directory: not empty, and free of "\" and "/", ":", "..", double quotes and
// control characters (codes 0..31 and 127).
bool ehNomeDeFiguraSimples(std::string_view nome);

}  // namespace velarim

#endif  // VELARIM_ONLINE_CONTEUDO_EXTRAS_H_
