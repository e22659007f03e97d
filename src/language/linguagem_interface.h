// TLinguagemInterface: the current interface language.
//
// It knows the language directory (a sub-directory of <home>/dados/linguagens named by the
// pointer file diretorio_linguagem_atual.bbl), the names of the two testaments of that language
// (testamentos.bbl), fills book lists from its livros.bbl and holds one apply operation per
// language file. Each apply operation is a thin call of aplicarArquivoDeLinguagem with the
// file's layout (layout_linguagem.h): a window names its controls as the layout does and calls
// the operation; its text slots are then read with textoDaJanela / textosDaJanela.
//
// Failures are returned, never thrown: a missing pointer file or testamentos.bbl makes creation
// fail; a missing or short language file stops the apply at that line (the controls already set
// keep their new texts) and the message, which names the file, is in ResultadoAplicacao::erro.
// Line numbers in messages count from 1, as a text editor shows them.
//
// The desktop owns one instance for the life of the program; other places create a short-lived
// one. A value type; user-interface thread only (the apply operations touch widgets).
#ifndef VELARIM_LANGUAGE_LINGUAGEM_INTERFACE_H_
#define VELARIM_LANGUAGE_LINGUAGEM_INTERFACE_H_

#include <QString>
#include <QStringList>
#include <filesystem>
#include <optional>
#include <string>

#include "language/aplicador_linguagem.h"

class QComboBox;
class QWidget;

namespace velarim {

class TLinguagemInterface {
 public:
  // Reads line 0 of <home>/dados/linguagens/diretorio_linguagem_atual.bbl as the language
  // directory, then the testament names. Nothing when either file is missing; *erro then names
  // the file.
  static std::optional<TLinguagemInterface> criar(const std::filesystem::path& home, QString* erro);

  // Reads testamentos.bbl of the current directory: line 0 the Old Testament name, line 1 the
  // New Testament name (empty when the line is missing). False, with the file in *erro and the
  // names unchanged, when the file is missing.
  bool lerNomesDosTestamentos(QString* erro);

  // Makes `diretorio` the language directory: writes the pointer file anew with that name as
  // its only line, then reads the testament names of the new directory. False, with the reason
  // in *erro, when the pointer file cannot be written (nothing changes) or the new directory
  // has no testamentos.bbl (the directory is changed all the same).
  bool setDiretorioLinguagem(const QString& diretorio, QString* erro);

  QString getDiretorioLinguagem() const;
  QString getNomeAntigoTestamento() const { return antigoTestamento_; }
  QString getNomeNovoTestamento() const { return novoTestamento_; }

  // The path of a file of the current language directory.
  std::filesystem::path caminhoDoArquivo(const char* arquivo) const;

  // Replaces `destino` with book names (field 1 of the lines of livros.bbl): filtro "AT" (any
  // letter case) gives the lines of the Old Testament's books, "NT" those of the New (line
  // kPrimeiroLivroNT on), anything else every line. False, with the reason in *erro and
  // `destino` unchanged, when livros.bbl is missing or has fewer than kLivros lines for "AT"
  // and "NT".
  bool preencherLivros(QStringList* destino, const QString& filtro, QString* erro) const;
  bool preencherLivros(QComboBox* destino, const QString& filtro, QString* erro) const;

  // The apply operations, one per language file (see layout_linguagem.cpp for the lines).
  ResultadoAplicacao aplicarDesktop(QWidget* desktop) const;
  ResultadoAplicacao aplicarCapaBiblica(QWidget* desktop) const;
  ResultadoAplicacao aplicarDialogs(QWidget* desktop) const;
  ResultadoAplicacao aplicarDicasRapidas(QWidget* dicasRapidas) const;
  ResultadoAplicacao aplicarCaixaDeMusica(QWidget* musicaFundo) const;
  ResultadoAplicacao aplicarSobre(QWidget* sobre) const;
  ResultadoAplicacao aplicarIdioma(QWidget* idioma) const;
  ResultadoAplicacao aplicarDicaDoDia(QWidget* dicaDoDia) const;
  ResultadoAplicacao aplicarBackup(QWidget* backup) const;
  ResultadoAplicacao aplicarNotas(QWidget* notas) const;
  ResultadoAplicacao aplicarPortaVersiculos(QWidget* portaVersiculos) const;
  // The reading view: linguagem_pag_aberta.bbl with the author's name and the maker's web
  // address (settings), line 10 of meses.bbl (empty when missing) and the testament names,
  // which the view keeps as the text slots "nomeAntigoTestamento" and "nomeNovoTestamento".
  ResultadoAplicacao aplicarPagAberta(QWidget* aberta, const QString& autor,
                                      const QString& site) const;
  // Both column menus of the reading view (they are found under it).
  ResultadoAplicacao aplicarPopUpCols(QWidget* aberta) const;
  ResultadoAplicacao aplicarIndiceDigital(QWidget* aberta) const;
  ResultadoAplicacao aplicarFerramentaBusca(QWidget* aberta) const;
  ResultadoAplicacao aplicarFerramentaBiblia2html(QWidget* aberta) const;
  ResultadoAplicacao aplicarFerramentaImpressao(QWidget* aberta) const;
  ResultadoAplicacao aplicarOpcaoPreferencias(QWidget* aberta) const;
  ResultadoAplicacao aplicarFerramentaMarcador(QWidget* aberta) const;
  ResultadoAplicacao aplicarKitMarcaTextos(QWidget* aberta) const;
  ResultadoAplicacao aplicarCaixa1(QWidget* caixa) const;
  ResultadoAplicacao aplicarBlocoDeNotas(QWidget* anotacoes, QWidget* subMenu) const;
  ResultadoAplicacao aplicarHistoricoVersiculos(QWidget* historico) const;
  // The reading view's go-to list `cb_ir_para`: "---------------------------" then every book.
  ResultadoAplicacao preencherListaIrPara(QWidget* aberta) const;

  // Applies the layouts to the window in their order, each with `parametros` and the ones every
  // window may use: "mes" (line 10 of meses.bbl, empty when missing), "antigoTestamento" and
  // "novoTestamento". Stops at the first file that fails, with its message in erro; `ausentes`
  // gathers the missing controls of every file applied. How a window applies its own files.
  ResultadoAplicacao aplicarArquivos(std::span<const LayoutDeLinguagem* const> layouts,
                                     QWidget* janela,
                                     QHash<QString, QString> parametros = {}) const;

  // Applies any layout of this language to the windows, with the given "{nome}" parameters.
  ResultadoAplicacao aplicar(const LayoutDeLinguagem& layout, std::span<QWidget* const> janelas,
                             const QHash<QString, QString>& parametros = {}) const;
  ResultadoAplicacao aplicar(const LayoutDeLinguagem& layout, QWidget* janela,
                             const QHash<QString, QString>& parametros = {}) const;

 private:
  explicit TLinguagemInterface(std::filesystem::path home) : home_(std::move(home)) {}

  std::filesystem::path diretorioDasLinguagens() const;

  std::filesystem::path home_;
  std::string diretorio_;  // Windows-1252, as in the pointer file
  QString antigoTestamento_;
  QString novoTestamento_;
};

}  // namespace velarim

#endif  // VELARIM_LANGUAGE_LINGUAGEM_INTERFACE_H_
