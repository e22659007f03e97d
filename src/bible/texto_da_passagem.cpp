/*
 * Parses a typed reference once and lets the kind of passage found choose the lookup in the loaded
 * translation.
 */
#include "bible/texto_da_passagem.h"

#include "bible/passagem_biblica.h"

namespace velarim {

std::string textoDaPassagem(const Biblia& biblia, std::string_view referencia) {
  const PassagemBiblica p = interpretarPassagem(referencia);
  switch (p.tipo) {
    case PassagemBiblica::kUmVersiculo:
      return biblia.versiculos().buscarVersiculo(p.livro, p.capitulo, p.versiculoInicial).texto;
    case PassagemBiblica::kIntervalo:
      // A range stays inside one chapter, so the same chapter is passed as start and end.
      return biblia.tools().textoEntreCapitulos(p.livro, p.capitulo, p.versiculoInicial, p.capitulo,
                                                p.versiculoFinal);
    case PassagemBiblica::kCapitulo:
      return biblia.tools().textoDoCapitulo(p.livro, p.capitulo);
    default:
      // The literal is broken after \xCD because the following B is a hex digit and would join the
      // escape.
      return "#ERROR\nREFER\xCA"
             "NCIA B\xCD"
             "BLICA DESCONHECIDA\nUNKNOWN BIBLICAL REFERENCE\n" +
             std::string(referencia) + "?";
  }
}

}  // namespace velarim
