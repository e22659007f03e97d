/*
 * Builds the path of each file and folder the program uses from a single home directory. Nothing
 * here touches the disk: the methods only join names, so a returned path may not exist. Folder
 * methods serve as the base for the files inside them, so a folder's name is spelled in one place
 * and changing it moves everything built on it.
 */
#include "util/caminhos.h"

#include <string>
#include <utility>

namespace velarim {

using path = std::filesystem::path;

// dados_ is built from the member home_ because the parameter has already been moved from. This
// relies on home_ being declared before dados_ in the class, since members are initialised in
// declaration order.
CaminhosDoPrograma::CaminhosDoPrograma(path home) : home_(std::move(home)), dados_(home_ / "dados") {}

// This file sits directly in the home directory, beside dados rather than under it.
path CaminhosDoPrograma::leiame() const { return home_ / "leiame.txt"; }

path CaminhosDoPrograma::pastaDasTraducoes() const { return dados_ / "bbl"; }
path CaminhosDoPrograma::ponteiroDaTraducao() const {
  return pastaDasTraducoes() / "diretorio_idioma_atual.bbl";
}

path CaminhosDoPrograma::pastaDasLinguagens() const { return dados_ / "linguagens"; }
path CaminhosDoPrograma::ponteiroDaLinguagem() const {
  return pastaDasLinguagens() / "diretorio_linguagem_atual.bbl";
}

path CaminhosDoPrograma::pastaDeConfiguracoes() const { return dados_ / "cfg"; }
// Pass a relative name: joining an absolute path with / discards the folder before it.
path CaminhosDoPrograma::configuracao(std::string_view nome) const {
  return pastaDeConfiguracoes() / path(std::string(nome));
}
// Like the other .var and .flag files below, this goes through configuracao and so lands in
// dados/cfg.
path CaminhosDoPrograma::limiteDoHistorico() const {
  return configuracao("limite_historico_versiculos.var");
}
path CaminhosDoPrograma::imagemDeFundo() const { return configuracao("imgfundo.var"); }
path CaminhosDoPrograma::layoutDaImagemDeFundo() const { return configuracao("idximgfundo.var"); }
path CaminhosDoPrograma::autor() const { return configuracao("autor.var"); }
path CaminhosDoPrograma::site() const { return configuracao("site.var"); }
path CaminhosDoPrograma::escritorDeMensagens() const { return configuracao("escritor_msg.var"); }
path CaminhosDoPrograma::mostrarDicas() const { return configuracao("showtips.flag"); }
path CaminhosDoPrograma::ultimaCarga() const { return configuracao("last_load.var"); }

// The .bbl files from here on lie directly in dados, not in its cfg folder, unless a folder method
// is used.
path CaminhosDoPrograma::fonteDeLeitura() const { return dados_ / "fontes.bbl"; }
path CaminhosDoPrograma::corDasPaginas() const { return dados_ / "corcols.bbl"; }
path CaminhosDoPrograma::nomeDoDono() const { return dados_ / "nome.bbl"; }
path CaminhosDoPrograma::fontePertenceA() const { return dados_ / "fonte_pertence_a.bbl"; }
// Only 2 selects the second file; any other number, 0 and 1 included, gives marcador.bbl.
path CaminhosDoPrograma::marcador(int numero) const {
  return dados_ / (numero == 2 ? "marcador2.bbl" : "marcador.bbl");
}
path CaminhosDoPrograma::sublinhados() const { return dados_ / "sublinhados.bbl"; }
path CaminhosDoPrograma::historico() const { return dados_ / "ultimos_versiculos_acessados.bbl"; }

path CaminhosDoPrograma::pastaDeNotas() const { return dados_ / "notas"; }
// Column 0 gives the _esq file and any other value the _dir file: page 12, column 0 is
// dados/notas/12_esq.bbl. The page number is used as given, without padding.
path CaminhosDoPrograma::notaDaPagina(int pagina, int coluna) const {
  return pastaDeNotas() / (std::to_string(pagina) + (coluna == 0 ? "_esq.bbl" : "_dir.bbl"));
}
path CaminhosDoPrograma::configuracaoDasNotas() const { return dados_ / "cfgnotas.bbl"; }

path CaminhosDoPrograma::portaVersiculos() const { return dados_ / "portavers.bbl"; }
path CaminhosDoPrograma::periodico() const { return dados_ / "periodico.bbl"; }

path CaminhosDoPrograma::corDoFundo() const { return dados_ / "fundo.bbl"; }
path CaminhosDoPrograma::pastaDeCapas() const { return dados_ / "capas"; }
path CaminhosDoPrograma::capaAtual() const { return pastaDeCapas() / "capa_atual.bbl"; }
path CaminhosDoPrograma::pastaDeImagens() const { return dados_ / "wallpaper"; }

path CaminhosDoPrograma::pastaDeSons() const { return dados_ / "snd"; }
// The name must carry its extension, as none is added.
path CaminhosDoPrograma::som(std::string_view nome) const {
  return pastaDeSons() / path(std::string(nome));
}
path CaminhosDoPrograma::pastaDeMusicas() const { return dados_ / "musicas"; }
path CaminhosDoPrograma::configuracaoDaMusica() const { return pastaDeMusicas() / "cfgmusica.bbl"; }
path CaminhosDoPrograma::dicasRapidas() const { return dados_ / "help_flag.bbl"; }
path CaminhosDoPrograma::pastaDeDownloads() const { return dados_ / "downloads"; }
path CaminhosDoPrograma::pastaDeFerramentas() const { return dados_ / "ferramentas"; }
// Takes the directory name of a tool, such as "nomes_biblicos", and not its display name.
path CaminhosDoPrograma::ferramenta(std::string_view nome) const {
  return pastaDeFerramentas() / path(std::string(nome));
}
path CaminhosDoPrograma::documentoWord() const { return dados_ / "word.doc"; }

}  // namespace velarim
