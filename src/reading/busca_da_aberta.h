// BuscaDaAberta: the search panel of the reading view's index page and its result list.
//
// The group `gb_busca` opens from the first entry of the options list `cb_opcoes`, on the
// index page only, together with the result panel `panel_referencias_encontradas`. The reader
// types a query in `ed_busca` (450 characters), chooses exact search (`cb_exata`, with the
// whole-word and letter-case boxes shown only then) or flexible search (`cb_busca_flex`, with
// all words or any word in `rd_busca_flex`) — exactly one of the two is checked — and the part
// of the Bible (whole Bible, Old or New Testament, or an interval of books chosen in two lists
// that keep the first book before the last). `bt_procurar`, or Enter in the query, runs the
// search on the engine of the loaded translation (IndicePesquisa); with `cb_imediata` checked
// the search runs one second after the first key that armed `timer_busca_imediata`. The
// status line `label_referencias_encontradas` and the hint of `bt_procurar` take their texts
// from linguagem_ferramenta_busca.bbl; a search that finds verses plays dados/snd/bip2.wav,
// one that finds nothing dados/snd/bip1.wav.
//
// `bt_procurar_qorvi_buscaonline` opens the maker's online search for the query (busca_online.h).
//
// The result list `lista_de_referencias_encontradas` shows the kept result (reference and text
// of each verse, ModeloDeResultados). Enter or a double-click on a result keeps its verse as
// the verse to open and posts the reading view's request to open the verse box; on the single
// empty row of a search that found nothing they do nothing. While the pointer moves over the
// list, the row under it is selected and its verse text shown as the hint. After a search that
// found verses, `bt_imprimir_lista_de_ocorrencias` prints the list.
//
// After each search the panel keeps the highlight kind (1 exact, 2 flexible) and the highlight
// word list: the query after an exact search, the query's words (cortarPalavras, at most 200;
// later words are not kept) after a flexible one.
//
// The controls are children of the reading view and owned by it. User-interface thread only.
#ifndef VELARIM_READING_BUSCA_DA_ABERTA_H_
#define VELARIM_READING_BUSCA_DA_ABERTA_H_

#include <QObject>
#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "bible/chave_versiculo.h"
#include "bible/resultado_pesquisa.h"
#include "util/paths.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class QTimer;

namespace velarim {

class ModeloDeResultados;
class Tfr_aberta;
struct PaginaExibida;

class BuscaDaAberta : public QObject {
 public:
  // The entry of the options list that opens the search panel.
  static constexpr int kEntradaDaBusca = 0;
  // Most words the highlight word list holds.
  static constexpr int kMaximoDePalavrasMarcadas = 200;
  // Longest query the box admits.
  static constexpr int kMaiorConsulta = 450;
  // Highlight kinds.
  static constexpr int kMarcacaoExata = 1;
  static constexpr int kMarcacaoFlexivel = 2;

  explicit BuscaDaAberta(Tfr_aberta& vista);

  // Places the group under the options list on the right page and the result panel on the
  // left page (or across the window while it is widened).
  void posicionar();

  // Runs a search with the panel's settings and lists what it finds.
  void executarBusca();
  // Rebuilds the hint of bt_procurar and shows the interval lists exactly while the interval
  // range is chosen.
  void atualizarDicaBusca();

  // The online search base (empty: no online search, its button disabled).
  void definirBuscaOnline(const QString& base);
  // Opens the online search for the trimmed query; an empty query only sets the status line.
  void bt_procurar_qorvi_buscaonlineClick();

  void cb_exataClick();
  void cb_busca_flexClick();
  void bt_expandir_lista_de_referencias_encontradasClick();
  // Enter or a double-click in the result list.
  void escolherResultado();
  // `bt_imprimir_lista_de_ocorrencias`: prints the list, one line per row (the reference,
  // " : " and the verse text), titled "Lista de Ocorrências", without a print dialog; true when
  // printed.
  bool bt_imprimir_lista_de_ocorrenciasClick();

  // The query of the last search (the trimmed box text), Windows-1252.
  const std::string& consulta() const { return consulta_; }
  // The kept result, whose items are the rows of the list.
  const ResultadoPesquisa& resultado() const;
  // 0 before any search, then kMarcacaoExata or kMarcacaoFlexivel.
  int tipoDeMarcacao() const { return tipoDeMarcacao_; }
  // The highlight word list (Windows-1252), at most 200 words.
  const std::vector<std::string>& palavrasMarcadas() const { return palavrasMarcadas_; }
  // The verse chosen in the list for the verse box; nothing before a choice.
  const std::optional<ChaveVersiculo>& versiculoAAbrir() const { return versiculoAAbrir_; }

  // The row selected in the list (-1 when none).
  int linhaSelecionada() const;
  // Moves the selection of the list `passo` rows down (up when negative), staying at the first
  // and last result; the verse of the selected result, nothing when the list has no result.
  std::optional<Versiculo> moverSelecao(int passo);

  void paginaExibida(const PaginaExibida& pagina);

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  void criarGrupo();
  void criarPainel();
  void opcaoMudou(int indice);
  void mostrar(bool visivel);
  void intervaloDeMudou();
  void intervaloAteMudou();
  void timerBuscaImediataTimer();
  void ed_buscaKeyUp(int tecla);
  void ponteiroSobreALista(const QPoint& lugar);
  void definirDicaDaLista(const QString& dica);
  void tocar(const char* arquivo);

  Tfr_aberta& vista_;
  Paths paths_;
  std::string consulta_;
  int tipoDeMarcacao_ = 0;
  std::vector<std::string> palavrasMarcadas_;
  std::optional<ChaveVersiculo> versiculoAAbrir_;
  bool ajustandoIntervalo_ = false;
  bool expandido_ = false;
  std::optional<QString> outraDicaDoExpandir_;
  QString baseDaBuscaOnline_;  // the hint the widen button takes next

  QComboBox* cb_opcoes_;
  QGroupBox* gb_busca_;
  QLabel* label_op_busca_procurar_;
  QLineEdit* ed_busca_;
  QPushButton* bt_procurar_;
  QPushButton* bt_procurar_qorvi_buscaonline_;
  QCheckBox* cb_exata_;
  QCheckBox* cb_busca_flex_;
  QGroupBox* rd_busca_flex_;
  QRadioButton* rd_todas_;
  QRadioButton* rd_qualquer_;
  QCheckBox* cb_palavra_inteira_;
  QCheckBox* cb_diferenciar_maiusculas_de_minusculas_;
  QCheckBox* cb_imediata_;
  QRadioButton* radio_busca_biblia_toda_;
  QRadioButton* radio_busca_at_;
  QRadioButton* radio_busca_nt_;
  QRadioButton* radio_busca_int_;
  QComboBox* cb_busca_intervalo_de_;
  QComboBox* cb_busca_intervalo_ate_;
  QLabel* lb_busca_ate_;
  QLabel* label_referencias_encontradas_;
  QPushButton* bt_imprimir_lista_de_ocorrencias_;
  QFrame* panel_referencias_encontradas_;
  QTableView* lista_de_referencias_encontradas_;
  QPushButton* bt_expandir_lista_de_referencias_encontradas_;
  QTimer* timer_busca_imediata_;
  ModeloDeResultados* modelo_;
  int intervaloDe_ = 0;  // the interval lists' selections before their last change
  int intervaloAte_ = 0;
};

}  // namespace velarim

#endif  // VELARIM_READING_BUSCA_DA_ABERTA_H_
