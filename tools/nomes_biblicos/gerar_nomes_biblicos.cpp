// gerar-nomes-biblicos HOME DESTINO
//
// Writes DESTINO/nomes.txt and DESTINO/indices.txt, the data of the biblical-names tool, from
// the Strong's Hebrew and Greek dictionaries (the SWORD modules StrongsHebrew and StrongsGreek,
// public domain) and the current translation of HOME, which must be the imported KJV:
//
// - a dictionary entry is a proper name when its King James renderings (after " - " in the
//   Hebrew dictionary, after ":--" in the Greek one) hold a capitalised word and its
//   definition presents it as a name (a transliteration in braces, or a description such as
//   "an Israelite", "a place", "the name of");
// - the meaning is the definition without its etymology (the text before its first ";"),
//   in English as the dictionary has it; entries that give the same name are joined with " / ";
// - the reference is the first verse of the KJV where the name occurs as a whole word (the
//   engine's own search), written with the home's book names; names the KJV does not hold
//   are left out.
//
// nomes.txt: a header line, then one line per name in alphabetical order: the name, a blank,
// the meaning, ", " and the reference. indices.txt: the names in capitals, one per line, in the
// same order. Both Windows-1252 with CR LF.
#include <swlog.h>
#include <swmgr.h>
#include <swmodule.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "bible/biblia.h"
#include "bible/remover_acentos.h"
#include "util/cp1252.h"
#include "util/files.h"
#include "util/text.h"

namespace fs = std::filesystem;
using namespace velarim;

namespace {

constexpr size_t kMaiorSignificado = 320;

// The text of the entry's markup: tags removed, entities decoded, blanks collapsed.
std::string semMarcacao(const std::string& xml) {
  std::string texto;
  bool dentro = false;
  for (char c : xml) {
    if (c == '<') {
      dentro = true;
      texto += ' ';
    } else if (c == '>') {
      dentro = false;
    } else if (!dentro) {
      texto += c;
    }
  }
  for (auto [de, para] :
       {std::pair{"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}}) {
    texto = substituirTudo(texto, de, para);
  }
  std::string limpo;
  for (char c : texto) {
    const bool branco = c == ' ' || c == '\t' || c == '\r' || c == '\n';
    if (branco && (limpo.empty() || limpo.back() == ' ')) continue;
    limpo += branco ? ' ' : c;
  }
  // No blank before punctuation.
  for (const char* p : {" ;", " ,", " :", " .", " )"}) {
    limpo = substituirTudo(limpo, p, std::string(p + 1));
  }
  return trimmed(limpo);
}

// The definition part of an entry (from its first <def>).
std::string definicao(const std::string& xml) {
  const size_t def = xml.find("<def>");
  return semMarcacao(def == std::string::npos ? xml : xml.substr(def));
}

std::string semChaves(std::string texto) {
  texto.erase(std::remove(texto.begin(), texto.end(), '{'), texto.end());
  texto.erase(std::remove(texto.begin(), texto.end(), '}'), texto.end());
  return texto;
}

struct Nome {
  std::string nome;                   // as the KJV writes it (ASCII)
  std::vector<std::string> sentidos;  // UTF-8
};

// Titles and common words that the dictionaries render with a capital.
const std::set<std::string> kNaoSaoNomes = {
    "God",      "Lord", "LORD",      "Holy",    "Ghost",  "Spirit",   "Son",
    "Father",   "Amen", "Alleluia",  "Hosanna", "Christ", "Most",     "High",
    "Almighty", "Jah",  "JAH",       "Sabaoth", "Rabbi",  "Rabboni",  "Messias",
    "Abba",     "Raca", "Maranatha", "Selah",   "Easter", "Passover", "Sabbath"};

bool pareceNome(const std::string& palavra) {
  static const std::regex kNome("[A-Z][a-z]+(-[a-z]+)*");
  return std::regex_match(palavra, kNome) && !kNaoSaoNomes.count(palavra);
}

// The capitalised renderings of the King James part of a definition.
std::vector<std::string> traducoesComoNome(const std::string& kjv) {
  std::vector<std::string> nomes;
  std::string parte;
  auto fechar = [&] {
    std::string p = trimmed(parte);
    while (!p.empty() && (p.back() == '.' || p.back() == ':')) p.pop_back();
    if (pareceNome(p)) nomes.push_back(p);
    parte.clear();
  };
  for (char c : semChaves(kjv)) {
    if (c == ',' || c == ';') {
      fechar();
    } else {
      parte += c;
    }
  }
  fechar();
  return nomes;
}

// The meaning: the definition without its etymology and without the closing ":".
std::string significado(std::string corpo) {
  corpo = semChaves(corpo);
  const size_t pv = corpo.find(';');
  if (pv != std::string::npos && pv + 1 < corpo.size()) corpo = corpo.substr(pv + 1);
  corpo = trimmed(corpo);
  while (!corpo.empty() && (corpo.back() == ':' || corpo.back() == '-' || corpo.back() == ' ')) {
    corpo.pop_back();
  }
  if (corpo.size() > kMaiorSignificado) {
    size_t corte = corpo.rfind(' ', kMaiorSignificado);
    corpo = corpo.substr(0, corte == std::string::npos ? kMaiorSignificado : corte) + "...";
  }
  return corpo;
}

void lerDicionario(sword::SWMgr& mgr, const char* modulo, bool hebraico,
                   std::map<std::string, Nome>& nomes) {
  sword::SWModule* m = mgr.getModule(modulo);
  if (m == nullptr) {
    std::cerr << "módulo " << modulo << " não instalado\n";
    std::exit(1);
  }
  static const std::regex kDescricaoGrega(
      "(the name of|an Israelite|a place|a city|a town|a region|a district|a river|a mountain|"
      "an island|a king|a Roman|a Christian|a Jew|a son of|a brook|a valley|a province|"
      "a country|a disciple|an apostle|a woman|a man|a sea|a harbor|a port|a tribe)");
  static const std::regex kTransliteracao("\\{[A-Z][a-z]");
  for ((*m) = sword::TOP; !m->popError(); (*m)++) {
    const std::string def = definicao(m->getRawEntry());
    const std::string separador = hebraico ? " - " : ":--";
    const size_t corte = def.rfind(separador);
    if (corte == std::string::npos) continue;
    const std::string corpo = def.substr(0, corte);
    const std::string kjv = def.substr(corte + separador.size());
    const bool ehNome = hebraico ? std::regex_search(corpo, kTransliteracao)
                                 : std::regex_search(corpo, kDescricaoGrega);
    if (!ehNome) continue;
    const std::string sentido = significado(corpo);
    if (sentido.empty()) continue;
    for (const std::string& n : traducoesComoNome(kjv)) {
      Nome& nome = nomes[toUpper(n)];
      nome.nome = n;
      if (std::find(nome.sentidos.begin(), nome.sentidos.end(), sentido) == nome.sentidos.end() &&
          nome.sentidos.size() < 3) {
        nome.sentidos.push_back(sentido);
      }
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "uso: gerar-nomes-biblicos HOME DESTINO\n";
    return 2;
  }
  const fs::path home = argv[1];
  const fs::path destino = argv[2];
  sword::SWLog::getSystemLog()->setLogLevel(0);

  Biblia biblia(home);
  const ResultadoCarga carga = biblia.carregar(Biblia::diretorioDaTraducaoAtual(home));
  if (!carga) {
    std::cerr << windows1252ToUtf8(carga.mensagem) << "\n";
    return 1;
  }

  std::map<std::string, Nome> nomes;
  sword::SWMgr mgr;
  lerDicionario(mgr, "StrongsHebrew", true, nomes);
  lerDicionario(mgr, "StrongsGreek", false, nomes);

  std::vector<std::string> linhasNomes = {
      "Nomes Bíblicos: significados dos dicionários hebraico e grego de Strong (domínio "
      "público, em inglês); referência: primeira ocorrência na KJV"};
  std::vector<std::string> linhasIndices;
  int semReferencia = 0;
  for (const auto& [chave, nome] : nomes) {
    const ResultadoPesquisa r =
        biblia.pesquisa().buscarPalavraInteira(nome.nome, faixaBibliaToda(biblia.versiculos()));
    if (r.quantidade() == 0) {
      ++semReferencia;
      continue;
    }
    const Versiculo v = r.item(0);
    const std::string referencia = biblia.tools().textoDaReferencia(
        std::to_string(v.livro) + " " + std::to_string(v.capitulo) + " " +
        std::to_string(v.versiculo));
    std::string sentido;
    for (const std::string& s : nome.sentidos) {
      if (!sentido.empty()) sentido += " / ";
      sentido += s;
    }
    linhasNomes.push_back(nome.nome + " " + utf8ToWindows1252(sentido) + ", " + referencia);
    linhasIndices.push_back(chave);
  }
  for (std::string& l : linhasNomes) {
    if (&l == &linhasNomes.front()) l = utf8ToWindows1252(l);
  }
  if (!gravarLinhas(linhasNomes, destino / "nomes.txt") ||
      !gravarLinhas(linhasIndices, destino / "indices.txt")) {
    std::cerr << "não foi possível gravar em " << destino << "\n";
    return 1;
  }
  std::cout << linhasIndices.size() << " nomes gravados; " << semReferencia
            << " sem ocorrência na KJV deixados de fora\n";
  return 0;
}
