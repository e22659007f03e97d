/*
 * Builds each path by joining fixed names onto the home directory given at construction. Nothing
 * here touches the disk, so a returned path may name something that does not exist. The folder
 * methods append to dados_ and the methods for files inside those folders append to the folder
 * methods, so changing a folder's name in one place moves what lies under it.
 */
#include "util/paths.h"

#include <string>
#include <utility>

namespace velarim {

using path = std::filesystem::path;

// home_ must stay declared before dados_ in the class: members are initialised in declaration
// order, and dados_ reads home_, not the parameter, which has already been moved from.
Paths::Paths(path home) : home_(std::move(home)), dados_(home_ / "dados") {}

path Paths::leiame() const { return home_ / "leiame.txt"; }

path Paths::pastaDasTraducoes() const { return dados_ / "bbl"; }
path Paths::ponteiroDaTraducao() const {
  return pastaDasTraducoes() / "diretorio_idioma_atual.bbl";
}

path Paths::pastaDasLinguagens() const { return dados_ / "linguagens"; }
path Paths::ponteiroDaLinguagem() const {
  return pastaDasLinguagens() / "diretorio_linguagem_atual.bbl";
}

path Paths::pastaDeConfiguracoes() const { return dados_ / "cfg"; }
// The name must be relative: path's operator/ drops the folder when the right side is absolute.
// With home "/x", "autor.var" gives "/x/dados/cfg/autor.var".
path Paths::configuracao(std::string_view nome) const {
  return pastaDeConfiguracoes() / path(std::string(nome));
}
path Paths::limiteDoHistorico() const {
  return configuracao("limite_historico_versiculos.var");
}
path Paths::imagemDeFundo() const { return configuracao("imgfundo.var"); }
path Paths::layoutDaImagemDeFundo() const { return configuracao("idximgfundo.var"); }
path Paths::autor() const { return configuracao("autor.var"); }
path Paths::site() const { return configuracao("site.var"); }
path Paths::servicoWeb() const { return configuracao("servico_web.var"); }
path Paths::escritorDeMensagens() const { return configuracao("escritor_msg.var"); }
path Paths::mostrarDicas() const { return configuracao("showtips.flag"); }
path Paths::perguntaDeNovaVersao() const { return configuracao("pergunta_nova_versao.var"); }

path Paths::fonteDeLeitura() const { return dados_ / "fontes.bbl"; }
path Paths::corDasPaginas() const { return dados_ / "corcols.bbl"; }
path Paths::nomeDoDono() const { return dados_ / "nome.bbl"; }
path Paths::fontePertenceA() const { return dados_ / "fonte_pertence_a.bbl"; }
path Paths::marcador(int numero) const {
  return dados_ / (numero == 2 ? "marcador2.bbl" : "marcador.bbl");
}
// Static because the caller supplies the whole translation folder, so neither home_ nor dados_
// takes part.
path Paths::sublinhados(const path& pastaDaTraducao) {
  return pastaDaTraducao / "sublinhados.bbl";
}
path Paths::historico() const { return dados_ / "ultimos_versiculos_acessados.bbl"; }

path Paths::pastaDeNotas() const { return dados_ / "notas"; }
// Page 12 gives "12_esq.bbl" for coluna 0 and "12_dir.bbl" for any other value. The number is not
// padded, so a listing sorted by name is not in page order.
path Paths::notaDaPagina(int pagina, int coluna) const {
  return pastaDeNotas() / (std::to_string(pagina) + (coluna == 0 ? "_esq.bbl" : "_dir.bbl"));
}
path Paths::configuracaoDasNotas() const { return dados_ / "cfgnotas.bbl"; }

path Paths::portaVersiculos() const { return dados_ / "portavers.bbl"; }
path Paths::periodico() const { return dados_ / "periodico.bbl"; }

path Paths::corDoFundo() const { return dados_ / "fundo.bbl"; }
path Paths::pastaDeCapas() const { return dados_ / "capas"; }
path Paths::capaAtual() const { return pastaDeCapas() / "capa_atual.bbl"; }
path Paths::pastaDeImagens() const { return dados_ / "wallpaper"; }

path Paths::pastaDeSons() const { return dados_ / "snd"; }
// Joins like configuracao, so the same rule holds: a relative name stays under snd, an absolute
// one replaces it.
path Paths::som(std::string_view nome) const {
  return pastaDeSons() / path(std::string(nome));
}
path Paths::pastaDeMusicas() const { return dados_ / "musicas"; }
path Paths::configuracaoDaMusica() const { return pastaDeMusicas() / "cfgmusica.bbl"; }
path Paths::dicasRapidas() const { return dados_ / "help_flag.bbl"; }
path Paths::pastaDeDownloads() const { return dados_ / "downloads"; }
path Paths::ultimaCarga() const { return pastaDeDownloads() / "last_load.var"; }
path Paths::recursosExtras() const { return pastaDeDownloads() / "recursosextras"; }
path Paths::pastaDeFerramentas() const { return dados_ / "ferramentas"; }
path Paths::ferramenta(std::string_view nome) const {
  return pastaDeFerramentas() / path(std::string(nome));
}
path Paths::documentoWord() const { return dados_ / "word.doc"; }

}  // namespace velarim
