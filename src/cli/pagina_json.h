// The page layout of one page as JSON, for velarim-cli.
#ifndef VELARIM_CLI_PAGINA_JSON_H_
#define VELARIM_CLI_PAGINA_JSON_H_

#include <string>
#include <string_view>

#include "bible/pagina_biblica.h"

namespace velarim {

// A JSON string literal (quotes included) of a Windows-1252 text, in UTF-8: quotation mark,
// backslash and control characters escaped.
std::string textoJson(std::string_view windows1252);

// {"colunas":[C0,C1]}, one line, where each column is an object with every field of st_coluna
// under its own name, in declaration order: livro, capitulo, inicioVersiculo and fimVersiculo
// (the first numVersiculos values), numVersiculos, inicioCapitulo (the first numCapitulos),
// numCapitulos, inicioTituloLivro, tamanhoTituloLivro, numTitulos, titulos (the first numTitulos,
// each [inicio1, tamanho1, inicio2, tamanho2, inicio3, tamanho3]), referencias and linhas.
// Offsets are the layout's own (Windows-1252 characters, CR LF counting two).
std::string paginaEmJson(const st_pagina& pagina);

}  // namespace velarim

#endif  // VELARIM_CLI_PAGINA_JSON_H_
