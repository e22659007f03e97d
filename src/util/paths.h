// Paths: the name of every file and directory the program keeps under its home's
// dados/ directory, in one place. Each store, window and tool asks for its file here instead of
// spelling the path itself.
//
// The names are those the files have always had; they are case-sensitive.
#ifndef VELARIM_UTIL_PATHS_H_
#define VELARIM_UTIL_PATHS_H_

#include <filesystem>
#include <string_view>

namespace velarim {

class Paths {
 public:
  using path = std::filesystem::path;

  // The paths of the home `home` (the directory that holds dados/).
  explicit Paths(path home);

  const path& home() const { return home_; }
  const path& dados() const { return dados_; }
  // The read-me, beside dados/.
  path leiame() const;

  // Translations: dados/bbl/<language>/<version>/ and the pointer to the current one.
  path pastaDasTraducoes() const;
  path ponteiroDaTraducao() const;  // bbl/diretorio_idioma_atual.bbl

  // Interface languages: dados/linguagens/<language>/ and the pointer to the current one.
  path pastaDasLinguagens() const;
  path ponteiroDaLinguagem() const;  // linguagens/diretorio_linguagem_atual.bbl

  // One-line settings under dados/cfg/.
  path pastaDeConfiguracoes() const;
  path configuracao(std::string_view nome) const;  // cfg/<nome>
  path limiteDoHistorico() const;                  // cfg/limite_historico_versiculos.var
  path imagemDeFundo() const;                      // cfg/imgfundo.var
  path layoutDaImagemDeFundo() const;              // cfg/idximgfundo.var
  path autor() const;                              // cfg/autor.var
  path site() const;                               // cfg/site.var
  path servicoWeb() const;                         // cfg/servico_web.var
  path escritorDeMensagens() const;                // cfg/escritor_msg.var
  path mostrarDicas() const;                       // cfg/showtips.flag
  // The date on which the new-version question was last asked.
  path perguntaDeNovaVersao() const;               // cfg/pergunta_nova_versao.var

  // Reading preferences and marks.
  path fonteDeLeitura() const;         // fontes.bbl
  path corDasPaginas() const;          // corcols.bbl
  path nomeDoDono() const;             // nome.bbl
  path fontePertenceA() const;         // fonte_pertence_a.bbl
  path marcador(int numero) const;     // marcador.bbl (1), marcador2.bbl (2)
  // The underline store of the translation in `pastaDaTraducao` (dados/bbl/<language>/<version>/).
  static path sublinhados(const path& pastaDaTraducao);  // <pastaDaTraducao>/sublinhados.bbl
  path historico() const;              // ultimos_versiculos_acessados.bbl

  // Page annotations: dados/notas/<page>_esq.bbl and <page>_dir.bbl, and their settings.
  path pastaDeNotas() const;
  path notaDaPagina(int pagina, int coluna) const;  // coluna 0 left, 1 right
  path configuracaoDasNotas() const;                // cfgnotas.bbl

  // The verse holder and its periodic verse.
  path portaVersiculos() const;  // portavers.bbl
  path periodico() const;        // periodico.bbl

  // Desktop appearance.
  path corDoFundo() const;       // fundo.bbl
  path pastaDeCapas() const;     // capas/
  path capaAtual() const;        // capas/capa_atual.bbl
  path pastaDeImagens() const;   // wallpaper/

  // Sounds, music, tips, downloads, tools.
  path pastaDeSons() const;                 // snd/
  path som(std::string_view nome) const;    // snd/<nome>
  path pastaDeMusicas() const;              // musicas/
  path configuracaoDaMusica() const;        // musicas/cfgmusica.bbl
  path dicasRapidas() const;                // help_flag.bbl
  path pastaDeDownloads() const;            // downloads/
  path ultimaCarga() const;                 // downloads/last_load.var
  path recursosExtras() const;              // downloads/recursosextras/
  path pastaDeFerramentas() const;          // ferramentas/
  path ferramenta(std::string_view nome) const;  // ferramentas/<nome>/
  path documentoWord() const;               // word.doc

 private:
  path home_;
  path dados_;
};

}  // namespace velarim

#endif  // VELARIM_UTIL_PATHS_H_
