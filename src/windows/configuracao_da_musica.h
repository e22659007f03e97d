// ConfiguracaoDaMusica: the background music's settings file, dados/musicas/cfgmusica.bbl.
//
// Three lines of Windows-1252 text, rewritten whole after each change:
//   0  the full path of the last file played
//   1  "repetir=sim" or "repetir=não"
//   2  "tocar na inicializacao=sim" or "tocar na inicializacao=não"
// An option is on only when its line is exactly the "sim" text. A missing file, or a file with
// fewer lines, reads as empty lines (every option off) and is written whole on the next change;
// lines after the third are kept as they were read. A file that exists but cannot be read is
// never written over: changes then stay in memory and salvar() fails.
//
// A value type without Qt; any thread, one at a time.
#ifndef VELARIM_WINDOWS_CONFIGURACAO_DA_MUSICA_H_
#define VELARIM_WINDOWS_CONFIGURACAO_DA_MUSICA_H_

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace velarim {

class ConfiguracaoDaMusica {
 public:
  static constexpr std::string_view kRepetirSim = "repetir=sim";
  static constexpr std::string_view kRepetirNao = "repetir=n\xE3o";
  static constexpr std::string_view kTocarSim = "tocar na inicializacao=sim";
  static constexpr std::string_view kTocarNao = "tocar na inicializacao=n\xE3o";

  explicit ConfiguracaoDaMusica(std::filesystem::path arquivo);

  // Reads the file. False when it exists but cannot be read (the failure is reported to the
  // program's file reporter); the lines are then empty.
  bool carregar();

  // The lines as read and changed (at least three).
  const std::vector<std::string>& linhas() const { return linhas_; }

  const std::string& ultimoArquivo() const { return linhas_[0]; }
  bool repetir() const { return linhas_[1] == kRepetirSim; }
  bool tocarNaInicializacao() const { return linhas_[2] == kTocarSim; }

  void definirUltimoArquivo(std::string caminho) { linhas_[0] = std::move(caminho); }
  void definirRepetir(bool sim) { linhas_[1] = sim ? kRepetirSim : kRepetirNao; }
  void definirTocarNaInicializacao(bool sim) { linhas_[2] = sim ? kTocarSim : kTocarNao; }

  // Writes the lines whole (atomically). False when the file could not be read or the write
  // failed (reported).
  bool salvar() const;

  const std::filesystem::path& arquivo() const { return arquivo_; }

 private:
  std::filesystem::path arquivo_;
  std::vector<std::string> linhas_;
  bool legivel_ = true;
};

}  // namespace velarim

#endif  // VELARIM_WINDOWS_CONFIGURACAO_DA_MUSICA_H_
