/*
 * Applies a language layout to a set of windows: reads the file's lines, then carries out the
 * layout's assignments in order. Aplicacao::atribuir finds the control by object name, builds the
 * text from a line or a template, and passes it to a helper that tries the widget types it
 * supports. Other texts are stored as dynamic properties of the window, which textoDaJanela and
 * textosDaJanela read back. An unsuitable control is only listed in ausentes, while a missing
 * file, line or book list sets erro and ends the run, leaving earlier assignments in place.
 */
#include "language/aplicador_linguagem.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QTableWidget>
#include <QTextDocument>
#include <QTextEdit>
#include <QVariant>

#include "util/files.h"
#include "util/qt_text.h"

namespace velarim {

namespace {

// The prefix keeps these dynamic properties apart from the widget's own: "aviso" becomes
// "linguagem.aviso". Writers and readers must both go through here, or the texts would not be
// found.
QByteArray nomeDaPropriedade(const char* nome) { return QByteArray("linguagem.") + nome; }

QString caminhoParaMensagem(const std::filesystem::path& caminho) {
  return QString::fromStdString(caminho.string());
}

// A tool tip is shown as rich text when it looks like markup; a language line is plain text.
QString dicaComoTextoSimples(const QString& texto) {
  if (!Qt::mightBeRichText(texto)) return texto;
  return Qt::convertFromPlainText(texto, Qt::WhiteSpaceNormal);
}

// Tries the types in turn and gives false for a null or unsupported target. The order matters: a
// menu is also a window, so it must be matched before the last branch, or its window title would
// be set in place of its title.
bool definirLegenda(QObject* alvo, const QString& texto) {
  if (auto* acao = qobject_cast<QAction*>(alvo)) {
    acao->setText(texto);
  } else if (auto* botao = qobject_cast<QAbstractButton*>(alvo)) {
    botao->setText(texto);
  } else if (auto* rotulo = qobject_cast<QLabel*>(alvo)) {
    rotulo->setTextFormat(Qt::PlainText);
    rotulo->setText(texto);
  } else if (auto* grupo = qobject_cast<QGroupBox*>(alvo)) {
    grupo->setTitle(texto);
  } else if (auto* menu = qobject_cast<QMenu*>(alvo)) {
    menu->setTitle(texto);
  } else if (auto* memo = qobject_cast<QTextEdit*>(alvo)) {
    memo->setPlainText(texto);
  } else if (auto* memoSimples = qobject_cast<QPlainTextEdit*>(alvo)) {
    memoSimples->setPlainText(texto);
  } else if (auto* edicao = qobject_cast<QLineEdit*>(alvo)) {
    edicao->setText(texto);
  } else if (auto* janela = qobject_cast<QWidget*>(alvo); janela && janela->isWindow()) {
    janela->setWindowTitle(texto);
  } else {
    return false;
  }
  return true;
}

// Covers only these four kinds; others, and null, give an empty string, which atribuir then
// compares with the condition.
QString legendaAtual(const QObject* alvo) {
  if (auto* acao = qobject_cast<const QAction*>(alvo)) return acao->text();
  if (auto* botao = qobject_cast<const QAbstractButton*>(alvo)) return botao->text();
  if (auto* rotulo = qobject_cast<const QLabel*>(alvo)) return rotulo->text();
  if (auto* grupo = qobject_cast<const QGroupBox*>(alvo)) return grupo->title();
  return {};
}

bool definirDica(QObject* alvo, const QString& texto) {
  if (auto* acao = qobject_cast<QAction*>(alvo)) {
    acao->setToolTip(dicaComoTextoSimples(texto));
  } else if (auto* widget = qobject_cast<QWidget*>(alvo)) {
    widget->setToolTip(dicaComoTextoSimples(texto));
  } else {
    return false;
  }
  return true;
}

// Takes direct children only, so radio buttons of a group nested inside are not counted as items.
// A newly created button comes last in the list.
QList<QRadioButton*> botoesDoGrupo(QGroupBox* grupo) {
  return grupo->findChildren<QRadioButton*>(QString(), Qt::FindDirectChildrenOnly);
}

// Puts `texto` as item `indice` of a list whose earlier items this apply already gave.
bool definirItem(QObject* alvo, int indice, const QString& texto) {
  if (auto* combo = qobject_cast<QComboBox*>(alvo)) {
    // Item 0 starts the list afresh, so applying a second language replaces the items instead of
    // adding to them.
    if (indice == 0) combo->clear();
    combo->addItem(texto);
  } else if (auto* lista = qobject_cast<QListWidget*>(alvo)) {
    if (indice == 0) lista->clear();
    lista->addItem(texto);
  } else if (auto* grupo = qobject_cast<QGroupBox*>(alvo)) {
    QList<QRadioButton*> botoes = botoesDoGrupo(grupo);
    if (indice == 0) {
      // All are hidden first and shown again one by one as items arrive: with 4 buttons and 3
      // items, the fourth stays hidden, ready for a later apply that needs it.
      for (QRadioButton* b : botoes) b->hide();
    }
    QRadioButton* botao = nullptr;
    if (indice < botoes.size()) {
      botao = botoes[indice];
    } else {
      // The group owns the new button, and botoesDoGrupo finds it on the next call, so the indices
      // go on without a gap.
      botao = new QRadioButton(grupo);
      if (grupo->layout() != nullptr) grupo->layout()->addWidget(botao);
    }
    botao->setText(texto);
    botao->show();
  } else {
    return false;
  }
  return true;
}

bool selecionarPrimeiroItem(QObject* alvo) {
  if (auto* combo = qobject_cast<QComboBox*>(alvo)) {
    if (combo->count() > 0) combo->setCurrentIndex(0);
  } else if (auto* lista = qobject_cast<QListWidget*>(alvo)) {
    if (lista->count() > 0) lista->setCurrentRow(0);
  } else if (auto* grupo = qobject_cast<QGroupBox*>(alvo)) {
    QList<QRadioButton*> botoes = botoesDoGrupo(grupo);
    if (!botoes.isEmpty()) botoes.first()->setChecked(true);
  } else {
    return false;
  }
  return true;
}

bool definirLivros(QObject* alvo, const QString& primeiro, const QStringList& livros) {
  QStringList itens;
  if (!primeiro.isEmpty()) itens << primeiro;
  itens << livros;
  if (auto* combo = qobject_cast<QComboBox*>(alvo)) {
    combo->clear();
    combo->addItems(itens);
  } else if (auto* lista = qobject_cast<QListWidget*>(alvo)) {
    lista->clear();
    lista->addItems(itens);
  } else {
    return false;
  }
  return true;
}

bool definirCelula(QObject* alvo, int linha, int coluna, const QString& texto) {
  auto* grade = qobject_cast<QTableWidget*>(alvo);
  if (grade == nullptr) return false;
  // The grid only grows: row 4 in a grid of 3 rows makes 5 rows. An item can be placed only inside
  // the current size, so this comes first.
  if (grade->rowCount() <= linha) grade->setRowCount(linha + 1);
  if (grade->columnCount() <= coluna) grade->setColumnCount(coluna + 1);
  if (QTableWidgetItem* celula = grade->item(linha, coluna)) {
    celula->setText(texto);
  } else {
    grade->setItem(linha, coluna, new QTableWidgetItem(texto));
  }
  return true;
}

// A composed text: "{n}" is line n, "{nome}" a parameter, everything else is kept.
QString expandirModelo(const char* modelo, const QStringList& linhas,
                       const QHash<QString, QString>& parametros) {
  // A name holds no braces, so in "{{x}}" the inner "{x}" is the marker and the outer braces are
  // kept.
  static const QRegularExpression kMarcador(QStringLiteral("\\{([^{}]*)\\}"));
  const QString texto = QString::fromUtf8(modelo);
  QString saida;
  qsizetype fimAnterior = 0;
  for (auto it = kMarcador.globalMatch(texto); it.hasNext();) {
    QRegularExpressionMatch m = it.next();
    saida += texto.mid(fimAnterior, m.capturedStart() - fimAnterior);
    const QString nome = m.captured(1);
    bool numero = false;
    const int linha = nome.toInt(&numero);
    if (numero) {
      // A line or parameter that does not exist gives an empty string.
      saida += linhas.value(linha);
    } else {
      saida += parametros.value(nome);
    }
    fimAnterior = m.capturedEnd();
  }
  saida += texto.mid(fimAnterior);
  return saida;
}

// Holds the state of one apply; a new object per run is what makes item lists and text lists start
// over. The windows, context and result are referred to, not owned, and must outlive it.
class Aplicacao {
 public:
  Aplicacao(std::span<QWidget* const> janelas, const ContextoDeAplicacao& contexto,
            ResultadoAplicacao& resultado)
      : janelas_(janelas), contexto_(contexto), resultado_(resultado) {}

  // Makes one assignment; false when it failed in a way that stops the apply.
  bool atribuir(const Atribuicao& a, const QString& textoDaLinha, const QStringList& linhas) {
    QWidget* janela = (a.janela >= 0 && static_cast<size_t>(a.janela) < janelas_.size())
                          ? janelas_[static_cast<size_t>(a.janela)]
                          : nullptr;
    // For kLivros, modelo is not a template: it goes unexpanded to the book list function below.
    const QString texto = (a.modelo != nullptr && a.destino != Destino::kLivros)
                              ? expandirModelo(a.modelo, linhas, contexto_.parametros)
                              : textoDaLinha;
    switch (a.destino) {
      case Destino::kNenhum:
        return true;
      case Destino::kTitulo:
        if (janela == nullptr) {
          ausente(QStringLiteral("(janela %1)").arg(a.janela));
        } else {
          janela->setWindowTitle(texto);
        }
        return true;
      case Destino::kLegenda:
        if (!definirLegenda(controle(janela, a.controle), texto)) ausente(a.controle);
        return true;
      case Destino::kDica:
        if (!definirDica(controle(janela, a.controle), texto)) ausente(a.controle);
        return true;
      case Destino::kItem: {
        QObject* alvo = controle(janela, a.controle);
        // Each control counts its own items, so assignments to different lists may be interleaved.
        // The count rises only when the item was accepted.
        int& indice = proximoIndice_[alvo];
        if (!definirItem(alvo, indice, texto)) {
          ausente(a.controle);
        } else {
          ++indice;
        }
        return true;
      }
      case Destino::kSelecionarPrimeiro:
        if (!selecionarPrimeiroItem(controle(janela, a.controle))) ausente(a.controle);
        return true;
      case Destino::kCelula:
        if (!definirCelula(controle(janela, a.controle), a.linhaDaGrade, a.colunaDaGrade, texto)) {
          ausente(a.controle);
        }
        return true;
      case Destino::kTexto:
        definirTexto(janela, a.controle, texto);
        return true;
      case Destino::kItemDeTexto: {
        if (janela == nullptr) return true;
        const QByteArray nome = nomeDaPropriedade(a.controle);
        QStringList lista;
        // The first item of this run replaces the list left by an earlier apply; later ones read
        // the stored list, append and write it back.
        if (listasComecadas_.contains(qMakePair(janela, nome))) {
          lista = janela->property(nome.constData()).toStringList();
        } else {
          listasComecadas_.insert(qMakePair(janela, nome));
        }
        lista << texto;
        janela->setProperty(nome.constData(), lista);
        return true;
      }
      case Destino::kTextosAteOFim:
        if (janela != nullptr) {
          janela->setProperty(nomeDaPropriedade(a.controle).constData(),
                              linhas.mid(a.linha >= 0 ? a.linha : 0));
        }
        return true;
      case Destino::kDicaOuTexto:
      case Destino::kTextoOuDica: {
        QObject* alvo = controle(janela, a.controle);
        if (alvo == nullptr) ausente(a.controle);
        const bool condicao = legendaAtual(alvo) == QString::fromUtf8(a.condicao);
        // kDicaOuTexto picks the tool tip when the caption equals the condition, and the window
        // text otherwise. For kTextoOuDica the left side is false, so the choice is reversed.
        const bool paraDica = (a.destino == Destino::kDicaOuTexto) == condicao;
        if (paraDica) {
          if (!definirDica(alvo, texto)) ausente(a.controle);
        } else {
          definirTexto(janela, a.texto, texto);
        }
        return true;
      }
      case Destino::kLivros: {
        QStringList livros;
        QString erro;
        if (!contexto_.livros) {
          resultado_.erro = QStringLiteral("Lista de livros indisponível.");
          return false;
        }
        // The list is obtained before the control is looked up, so a failure here stops the apply
        // even if the control is missing.
        if (!contexto_.livros(QString::fromUtf8(a.modelo), &livros, &erro)) {
          resultado_.erro = erro;
          return false;
        }
        const QString primeiro = a.texto != nullptr ? QString::fromUtf8(a.texto) : QString();
        if (!definirLivros(controle(janela, a.controle), primeiro, livros)) ausente(a.controle);
        return true;
      }
    }
    return true;
  }

 private:
  QObject* controle(QWidget* janela, const char* nome) const {
    // A findChild search with a null name would match any child, so such names are turned away
    // first.
    if (janela == nullptr || nome == nullptr || *nome == '\0') return nullptr;
    return janela->findChild<QObject*>(QString::fromUtf8(nome));
  }

  void definirTexto(QWidget* janela, const char* nome, const QString& texto) {
    if (janela != nullptr) janela->setProperty(nomeDaPropriedade(nome).constData(), texto);
  }

  void ausente(const QString& nome) {
    if (!resultado_.ausentes.contains(nome)) resultado_.ausentes << nome;
  }

  std::span<QWidget* const> janelas_;
  const ContextoDeAplicacao& contexto_;
  ResultadoAplicacao& resultado_;
  QHash<QObject*, int> proximoIndice_;
  QSet<QPair<QWidget*, QByteArray>> listasComecadas_;
};

}  // namespace

ResultadoAplicacao aplicarArquivoDeLinguagem(const LayoutDeLinguagem& layout,
                                             std::span<QWidget* const> janelas,
                                             const std::filesystem::path& arquivo,
                                             const ContextoDeAplicacao& contexto) {
  ResultadoAplicacao resultado;
  QStringList linhas;
  // A layout without a file leaves linhas empty, so only assignments that need no line can then
  // run.
  if (layout.arquivo != nullptr) {
    std::optional<std::vector<std::string>> lidas = carregarLinhas(arquivo);
    if (!lidas) {
      resultado.erro = QStringLiteral("Arquivo de linguagem não encontrado: %1")
                           .arg(caminhoParaMensagem(arquivo));
      return resultado;
    }
    linhas.reserve(static_cast<qsizetype>(lidas->size()));
    for (const std::string& linha : *lidas) linhas << toQString(linha);
  }

  Aplicacao aplicacao(janelas, contexto, resultado);
  for (const Atribuicao& a : layout.atribuicoes) {
    const int necessaria = linhaNecessaria(a);
    if (necessaria >= linhas.size()) {
      resultado.erro = QStringLiteral(
                           "O arquivo de linguagem %1 está incompleto: falta a linha %2 "
                           "(o arquivo precisa de %3 linhas).")
                           .arg(caminhoParaMensagem(arquivo))
                           .arg(necessaria + 1)
                           .arg(linhasNecessarias(layout));
      return resultado;
    }
    const QString textoDaLinha = a.linha >= 0 ? linhas.value(a.linha) : QString();
    if (!aplicacao.atribuir(a, textoDaLinha, linhas)) return resultado;
  }
  return resultado;
}

// A property that was never set gives an invalid QVariant, and so an empty text.
QString textoDaJanela(const QObject* janela, const char* nome) {
  if (janela == nullptr) return {};
  return janela->property(nomeDaPropriedade(nome).constData()).toString();
}

// Reads back the lists that kItemDeTexto and kTextosAteOFim store; an unset property gives an
// empty list.
QStringList textosDaJanela(const QObject* janela, const char* nome) {
  if (janela == nullptr) return {};
  return janela->property(nomeDaPropriedade(nome).constData()).toStringList();
}

}  // namespace velarim
