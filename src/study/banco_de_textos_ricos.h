// The two rich-text databases of the study tools: hymns and songs (dados/ferramentas/
// hinos_e_canticos/dados/index.mus) and sermons (dados/ferramentas/pregacoes/dados/index.prg),
// each an index file and a directory rtf/ of rich-text files beside it.
//
// The index is a Windows-1252 line file; every line is split at ";" (getCampo) and field 0
// decides its kind: the name mark ("[musName]" or "[prgTitulo]") begins an entry and carries its
// name in field 1; "[prgData]" (sermons only) its date; "[catName]" one of its categories;
// "[OBJ]" one content object, kept as the whole line, whose field 1 is "[RICHTEXT]" or
// "[IMAGE]" (other kinds are ignored), field 2 the file id (the rich-text file rtf/<id>.rtf),
// fields 3..6 left, top, width ("pagewidth") and height ("pageheight", "textheight"). Any other
// line, and any line before the first entry, is ignored when reading and kept when the index is
// rewritten, so a save never drops what it did not understand.
//
// An entry as the editor writes it: the name line, the date line (sermons), one "[catName]"
// line per category, and "[OBJ];[RICHTEXT];<id>;0;0;pagewidth;textheight;". New file ids are
// "rt_" + the name with accents folded, blanks removed, lower-cased and kept to letters, digits
// and "_", + the smallest number from 1 whose file does not exist. A file id that is not a plain
// name (empty, a "/", a "\", a ":", "." or "..") is neither opened nor deleted.
//
// Changes are read-change-writes of the index under its FileLock: the index is read again, the
// entry appended or removed, and the whole file written atomically; a new entry's rich-text
// file is written before the index line that names it. An index that exists but cannot be read
// is never written. Categories are compared without regard to letter case (Windows-1252 case).
//
// Pure C++; one object per window, used on the thread that owns it.
#ifndef VELARIM_STUDY_BANCO_DE_TEXTOS_RICOS_H_
#define VELARIM_STUDY_BANCO_DE_TEXTOS_RICOS_H_

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velarim {

// Shows one message (Windows-1252) to the user.
using AvisoDoBanco = std::function<void(const std::string&)>;

// What tells the two databases apart.
struct FormatoDoBanco {
  std::string arquivoDoIndice;  // "index.mus"
  std::string marcaDoNome;      // "[musName]"
  std::string marcaDaData;      // "[prgData]"; empty when entries have no date
  std::string coisa;            // "música" (Windows-1252), in the messages
  std::string contagem;         // "nR > nLetraMusica"
  std::string nomeDoCampo;      // "Nome da música="
  std::string retornando;       // "Retornando [música 0]\n\nESTA música FOI EXCLUÍDA."

  static FormatoDoBanco musicas();
  static FormatoDoBanco pregacoes();
};

// One entry: a song or a sermon.
class ItemDeTextoRico {
 public:
  static constexpr std::string_view kRichText = "[RICHTEXT]";
  static constexpr std::string_view kImage = "[IMAGE]";

  void setAviso(AvisoDoBanco aviso) { aviso_ = std::move(aviso); }

  void setNome(std::string nome) { nome_ = std::move(nome); }
  const std::string& getNome() const { return nome_; }
  void setData(std::string data) { data_ = std::move(data); }
  const std::string& getData() const { return data_; }

  // Appends the trimmed text unless an equal category (without regard to case) is there.
  void addCategoria(std::string_view texto);
  // Appends the line to the text or image objects by its field 1; other kinds are ignored.
  void addObjeto(std::string_view linha);
  // Category j; out of range: the message "OUT OF RANGE ERROR :: categoria Out of Range" and
  // "Geral[?]".
  std::string getCategoria(int j) const;
  bool temCategoria(std::string_view texto) const;
  const std::vector<std::string>& categorias() const { return categorias_; }
  int getNumeroCategorias() const { return static_cast<int>(categorias_.size()); }
  int getNumeroObjetosTexto() const { return static_cast<int>(objetosTexto_.size()); }
  const std::string& getObjetoTexto(int j) const { return objetosTexto_.at(j); }
  const std::vector<std::string>& objetosImagem() const { return objetosImagem_; }
  // Empties the categories and objects; the name and the date stay.
  void limparConteudo();

 private:
  void avisar(const std::string& texto) const {
    if (aviso_) aviso_(texto);
  }

  std::string nome_;
  std::string data_;
  std::vector<std::string> categorias_;
  std::vector<std::string> objetosTexto_;
  std::vector<std::string> objetosImagem_;
  AvisoDoBanco aviso_;
};

// True when the two texts are equal without regard to Windows-1252 letter case.
bool iguaisSemCaixa(std::string_view a, std::string_view b);

// The visible size, in pixels, of the display area a text object is placed in.
struct AreaDoObjeto {
  int largura = 0;
  int altura = 0;
};

// Where a text object's rich text is placed in its display area (fields 3..6 of its line, read
// within the area).
struct PosicaoDoObjeto {
  std::string id;
  int esquerda = 0;  // 0 .. the area's width - 1 (0 in an empty area)
  int topo = 0;      // 0 .. the area's height - 1 (0 in an empty area)
  int largura = 1;   // 1 .. the area's width - esquerda ("pagewidth": the area's width - 20)
  enum class Altura { kNumero, kPagina, kTexto } tipoDaAltura = Altura::kTexto;
  int altura = 0;  // kNumero: 1 .. the area's height - topo
};

// The fields of an object line, each taken only within the area: a left or top that is not a
// number or lies outside the area reads as 0; a width that is not a number or does not fit
// between the left and the area's right edge reads as "pagewidth", the area's width less 20 (at
// least 1, at most what fits); a height that is not a number or does not fit between the top and
// the area's bottom reads as "textheight". The keywords are recognised in any letter case,
// with blanks around them.
PosicaoDoObjeto lerPosicaoDoObjeto(std::string_view linha, AreaDoObjeto area);

class BancoDeTextosRicos {
 public:
  static constexpr size_t kTamanhoMaximoDoIndice = size_t{64} << 20;

  // The database kept in `pasta` (the index and rtf/ beside it).
  BancoDeTextosRicos(FormatoDoBanco formato, std::filesystem::path pasta);

  void setAviso(AvisoDoBanco aviso) { aviso_ = std::move(aviso); }
  const FormatoDoBanco& formato() const { return formato_; }
  std::filesystem::path caminhoDoIndice() const { return pasta_ / formato_.arquivoDoIndice; }
  std::filesystem::path pastaRtf() const { return pasta_ / "rtf"; }

  // Reads the index again. A missing index is an empty database (faltando() true); an index
  // that cannot be read leaves what was held (reported through reportFileProblem) and makes
  // every change fail. False in both cases.
  bool carregar();
  bool faltando() const { return faltando_; }
  bool ilegivel() const { return ilegivel_; }

  int numero() const { return static_cast<int>(itens_.size()); }
  // Entry i; out of range: the out-of-range message, the database read again, and entry 0 (an
  // empty entry when there is none).
  const ItemDeTextoRico& item(int i);
  const std::vector<std::string>& getCategorias() const { return categorias_; }
  // The indices, as decimal texts, of the entries that have the (trimmed) category.
  std::vector<std::string> itensDaCategoria(std::string_view categoria) const;
  // The first entry with exactly that name; none: the not-found message and 0.
  int indice(std::string_view nome) const;
  bool existe(std::string_view nome) const;
  // Copies name, date, categories and text objects of the first entry named `nome` into
  // `alvo`. None: the not-found message, the database read again, and false.
  bool copiar(std::string_view nome, ItemDeTextoRico& alvo);

  // The file of a plain file id in rtf/; nothing for any other id.
  std::optional<std::filesystem::path> caminhoDoTexto(std::string_view id) const;
  static bool idSimples(std::string_view id);
  // The base of new file ids for a name ("rt_" + folded name) and the first free id.
  static std::string baseDoId(std::string_view nome);
  std::string novoId(std::string_view nome) const;

  // Writes `rtf` as a new rich-text file and the entry of `item` (name, date, categories, the
  // new file's object line) into the index: appended when `indiceEditado` is below 0,
  // otherwise in place of entry `indiceEditado` (removed and appended at the end). Reads the
  // database again. False, with the index untouched, when a write fails or the index cannot be
  // read. `id` receives the new file id.
  bool gravar(const ItemDeTextoRico& item, std::string_view rtf, int indiceEditado,
              std::string* id = nullptr);
  // Removes entry k from the index, then deletes the rich-text files its text objects name.
  // Reads the database again. False when the index cannot be read or written.
  bool excluir(int k);

  // The lines of an entry as the editor writes it.
  std::vector<std::string> linhasDaEntrada(const ItemDeTextoRico& item, std::string_view id) const;

 private:
  void avisar(const std::string& texto) const {
    if (aviso_) aviso_(texto);
  }
  // The index's lines under the lock: nothing when it exists and cannot be read.
  std::optional<std::vector<std::string>> lerIndice();
  // The lines [begin, end) of entry k; nothing when the index holds fewer entries.
  std::optional<std::pair<size_t, size_t>> linhasDoItem(const std::vector<std::string>& linhas,
                                                        int k) const;

  FormatoDoBanco formato_;
  std::filesystem::path pasta_;
  std::vector<ItemDeTextoRico> itens_;
  std::vector<std::string> categorias_;
  ItemDeTextoRico vazio_;
  bool faltando_ = false;
  bool ilegivel_ = false;
  AvisoDoBanco aviso_;
};

// The song database, under the names its window uses.
class TLetrasMusicas : public BancoDeTextosRicos {
 public:
  explicit TLetrasMusicas(std::filesystem::path pasta)
      : BancoDeTextosRicos(FormatoDoBanco::musicas(), std::move(pasta)) {}
  int getNumeroMusicas() const { return numero(); }
  const ItemDeTextoRico& getMusica(int i) { return item(i); }
  std::vector<std::string> getMusicasDaCategoria(std::string_view c) const {
    return itensDaCategoria(c);
  }
  int getIndiceMusica(std::string_view nome) const { return indice(nome); }
  bool existeMusica(std::string_view nome) const { return existe(nome); }
  bool copiarMusica(std::string_view nome, ItemDeTextoRico& alvo) { return copiar(nome, alvo); }
};
using TLetraMusica = ItemDeTextoRico;

// The sermon database, under the names its window uses.
class TListaPregacoes : public BancoDeTextosRicos {
 public:
  explicit TListaPregacoes(std::filesystem::path pasta)
      : BancoDeTextosRicos(FormatoDoBanco::pregacoes(), std::move(pasta)) {}
  int getNumeroPregacoes() const { return numero(); }
  const ItemDeTextoRico& getPregacao(int i) { return item(i); }
  std::vector<std::string> getPregacoesDaCategoria(std::string_view c) const {
    return itensDaCategoria(c);
  }
  int getIndicePregacao(std::string_view t) const { return indice(t); }
  bool existePregacao(std::string_view t) const { return existe(t); }
  bool copiarPregacao(std::string_view t, ItemDeTextoRico& alvo) { return copiar(t, alvo); }
};
using TPregacao = ItemDeTextoRico;

// One advertisement button: caption, target and tooltip (Windows-1252).
struct Anuncio {
  std::string legenda;
  std::string alvo;
  std::string dica;
};

// Line `linha` (from 0) of an advertisement file (fields 0..2 split at ";"); nothing when the
// file is missing, cannot be read or has no such line.
std::optional<Anuncio> lerAnuncio(const std::filesystem::path& arquivo, int linha);

}  // namespace velarim

#endif  // VELARIM_STUDY_BANCO_DE_TEXTOS_RICOS_H_
