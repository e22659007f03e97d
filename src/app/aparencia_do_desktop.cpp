/*
 * Dresses a desktop window: its background colour, a background picture and a cover that opens the
 * Bible when clicked. The constructor builds the widgets hidden, fills two menus and lets a thread
 * decode the likely pictures ahead of time. mostrarCapa then reads the saved choices through
 * arquivos_, applies them and brings the cover to the front. Menu handlers work the other way,
 * changing the window and writing the choice back. Background and cover pictures loaded from saved
 * paths go through lerFigura, which joins a small cache with the images decoded by the thread.
 */
#include "app/aparencia_do_desktop.h"

#include <QAction>
#include <QCursor>
#include <QDate>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <random>
#include <stdexcept>

#include "app/caixa_de_erro.h"
#include "language/aplicador_linguagem.h"
#include "language/linguagem_interface.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "util/color_text.h"
#include "util/cp1252.h"
#include "util/qt_color.h"
#include "util/qt_text.h"

namespace velarim {

namespace fs = std::filesystem;

namespace {

// Tells `aviso` (when set) that a dialog is open, for the life of the object.
class DialogoAberto {
 public:
  explicit DialogoAberto(const std::function<void(bool)>& aviso) : aviso_(aviso) {
    if (aviso_) aviso_(true);
  }
  ~DialogoAberto() {
    // Runs on every way out of the scope, so the false also arrives when the dialog call throws.
    if (aviso_) aviso_(false);
  }
  // A copy would report the dialog as closed a second time.
  DialogoAberto(const DialogoAberto&) = delete;
  DialogoAberto& operator=(const DialogoAberto&) = delete;

 private:
  // A reference, not a copy: the callback must outlive this object.
  const std::function<void(bool)>& aviso_;
};

// Alternates label and pattern, separated by bars; three pairs here.
constexpr char kFiltroDeImagens[] =
    "Arquivos JPEG (*.jpg)|*.jpg|Arquivos JPEG (*.jpeg)|*.jpeg|Bitmaps (*.bmp)|*.bmp";

// A pseudo-random integer below |n|; 0 when n is 0.
int64_t aleatorio(std::mt19937& gerador, int64_t n) {
  // The sign is dropped, so -5 gives 0 to 4. The 64-bit type matters: -2147483648 becomes
  // 2147483648, which a signed 32-bit integer cannot hold.
  n = std::llabs(n);
  // With n at 0 the range below would be 0 to -1, which the distribution does not allow.
  if (n == 0) return 0;
  return std::uniform_int_distribution<int64_t>(0, n - 1)(gerador);
}

bool existeArquivo(const fs::path& caminho) {
  // The error_code overload does not throw; a path that cannot be examined counts as no file.
  std::error_code erro;
  return !caminho.empty() && fs::is_regular_file(caminho, erro);
}

QPixmap pixmapDaCapa(const QImage& figura) {
  // Proportions are given up on purpose: whatever the picture's shape, the result has exactly the
  // cover's size.
  return QPixmap::fromImage(figura.scaled(AparenciaDoDesktop::kLarguraDaCapa,
                                          AparenciaDoDesktop::kAlturaDaCapa, Qt::IgnoreAspectRatio,
                                          Qt::SmoothTransformation));
}

}  // namespace

// The desktop is the parent of this object and of its widgets, so Qt deletes them with it.
// linguagem may be null; the code that uses it checks first.
AparenciaDoDesktop::AparenciaDoDesktop(QWidget* desktop, fs::path home,
                                       const TLinguagemInterface* linguagem)
    : QObject(desktop), desktop_(desktop), arquivos_(std::move(home)), linguagem_(linguagem) {
  img_fundo_ = new QLabel(desktop);
  img_fundo_->setObjectName(QStringLiteral("img_fundo"));
  img_fundo_->hide();

  shape_capa_ = new QLabel(desktop);
  shape_capa_->setObjectName(QStringLiteral("shape_capa"));
  shape_capa_->setCursor(Qt::PointingHandCursor);
  shape_capa_->setScaledContents(true);
  shape_capa_->resize(kLarguraDaCapa, kAlturaDaCapa);
  // A QLabel has no clicked signal, so clicks and keys on the cover are caught in eventFilter.
  shape_capa_->installEventFilter(this);
  shape_capa_->setFocusPolicy(Qt::StrongFocus);  // Enter or Space on it opens the Bible
  shape_capa_->hide();

  auto botaoDaCapa = [desktop](const char* nome, const QString& legenda) {
    auto* b = new QPushButton(legenda, desktop);
    b->setObjectName(QString::fromLatin1(nome));
    b->setFlat(true);
    // Clicking a button leaves the keyboard focus where it was, so the cover keeps answering Enter
    // and Space.
    b->setFocusPolicy(Qt::NoFocus);
    b->setFixedSize(17, 17);
    b->setStyleSheet(QStringLiteral(
        "QPushButton { color: #e4be60; font: bold 11px; border: none; background: transparent; }"
        "QPushButton:hover { color: white; }"
        "QPushButton:disabled { color: rgba(228, 190, 96, 90); }"));
    b->hide();
    return b;
  };
  capa_bt_sobre_ = botaoDaCapa("capa_bt_sobre", QStringLiteral("^"));
  capa_bt_fechar_ = botaoDaCapa("capa_bt_fechar", QStringLiteral("X"));
  // The callback is looked up at each click, so it can be assigned after construction; while it is
  // empty the click does nothing.
  connect(capa_bt_sobre_, &QPushButton::clicked, this, [this] {
    if (aoClicarSobre) aoClicarSobre();
  });
  connect(capa_bt_fechar_, &QPushButton::clicked, this, [this] {
    if (aoClicarFechar) aoClicarFechar();
  });

  criarMenus();
  aplicarCor();
  anteciparFiguras();
}

// Splits each request in two: the future, with the file's time and size, stays in antecipadas_ for
// lerFigura, and the promise moves to the thread. The thread touches only its own paths and
// promises, so no lock is needed. Destroying leitor_ joins the thread, and so waits for the
// remaining pictures.
void AparenciaDoDesktop::anteciparFiguras() {
  std::vector<std::pair<fs::path, std::promise<QImage>>> pedidos;
  for (const fs::path& caminho : arquivos_.figurasProvaveis()) {
    std::error_code erro;
    const auto quando = fs::last_write_time(caminho, erro);
    // A successful file_size would clear the error left by last_write_time, so it is skipped after
    // a failure.
    const auto tamanho = erro ? 0 : fs::file_size(caminho, erro);
    if (erro) continue;
    std::promise<QImage> promessa;
    antecipadas_.push_back({caminho, quando, tamanho, promessa.get_future()});
    pedidos.emplace_back(caminho, std::move(promessa));
  }
  if (pedidos.empty()) return;
  // One thread, the background first: the cover is needed right after it.
  leitor_ = std::jthread([pedidos = std::move(pedidos)]() mutable {
    for (auto& [caminho, promessa] : pedidos) {
      // An exception leaving the thread function would end the program. A null image is delivered
      // instead, which also keeps lerFigura from waiting forever.
      try {
        promessa.set_value(loadImage(caminho));
      } catch (const std::exception&) {
        promessa.set_value(QImage());
      }
    }
  });
}

void AparenciaDoDesktop::criarMenus() {
  pop_cor_fundo_ = new QMenu(desktop_);
  pop_cor_fundo_->setObjectName(QStringLiteral("pop_cor_fundo"));
  // Adds an action whose text and object name are both nome. The handler runs through
  // executarComCaixaDeErro because an exception must not escape from a slot into Qt's event loop.
  auto item = [this](QMenu* menu, const char* nome, void (AparenciaDoDesktop::*acao)()) {
    QAction* a = menu->addAction(QString::fromLatin1(nome));
    a->setObjectName(QString::fromLatin1(nome));
    connect(a, &QAction::triggered, this,
            [this, acao] { executarComCaixaDeErro([this, acao] { (this->*acao)(); }, desktop_); });
    return a;
  };
  item(pop_cor_fundo_, "menu_cor_do_fundo__escolher_cor",
       &AparenciaDoDesktop::menu_cor_do_fundo__escolher_corClick);
  item(pop_cor_fundo_, "menu_cor_do_fundo__cor_aleatoria",
       &AparenciaDoDesktop::menu_cor_do_fundo__cor_aleatoriaClick);
  item(pop_cor_fundo_, "menu_cor_do_fundo__cor_pela_capa",
       &AparenciaDoDesktop::menu_cor_do_fundo__cor_pela_capaClick);

  pop_imagem_de_fundo_ = new QMenu(desktop_);
  pop_imagem_de_fundo_->setObjectName(QStringLiteral("pop_imagem_de_fundo"));
  item(pop_imagem_de_fundo_, "it_abrir_imagem_de_fundo",
       &AparenciaDoDesktop::it_abrir_imagem_de_fundoClick);
  pop_imagem_de_fundo_->addSeparator();
  const char* const kLayouts[] = {"it_img_fundo_centralizado", "it_img_fundoLadoalado1",
                                  "it_img_fundo_Expandido1"};
  for (int i = 0; i < 3; ++i) {
    QAction* a = pop_imagem_de_fundo_->addAction(QString::fromLatin1(kLayouts[i]));
    a->setObjectName(QString::fromLatin1(kLayouts[i]));
    a->setCheckable(true);
    // The position in the menu plus 2 is the layout number: 2 centred, 3 tiled, 4 stretched.
    // disporImagem and layoutMarcado rely on the same mapping.
    connect(a, &QAction::triggered, this,
            [this, i] { executarComCaixaDeErro([this, i] { layoutDaImagem(i + 2); }, desktop_); });
    itensDeLayout_[i] = a;
  }
  pop_imagem_de_fundo_->addSeparator();
  item(pop_imagem_de_fundo_, "it_img_fundo_Limpar1",
       &AparenciaDoDesktop::it_img_fundo_Limpar1Click);
}

bool AparenciaDoDesktop::eventFilter(QObject* objeto, QEvent* evento) {
  if (objeto == shape_capa_ && evento->type() == QEvent::KeyPress) {
    auto* tecla = static_cast<QKeyEvent*>(evento);
    const int k = tecla->key();
    // Auto-repeat is ignored so that a held key acts once. The keypad modifier is masked out
    // because the keypad's Enter carries it; with any other modifier the key is passed on.
    if ((k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Space) &&
        !tecla->isAutoRepeat() && (tecla->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
      if (aoClicarNaCapa) aoClicarNaCapa();
      return true;
    }
  }
  if (objeto == shape_capa_ && evento->type() == QEvent::MouseButtonRelease) {
    auto* mouse = static_cast<QMouseEvent*>(evento);
    // The release must fall inside the cover, so dragging off it before letting go cancels the
    // click.
    if (mouse->button() == Qt::LeftButton &&
        shape_capa_->rect().contains(mouse->position().toPoint())) {
      if (aoClicarNaCapa) aoClicarNaCapa();
      return true;
    }
  }
  return QObject::eventFilter(objeto, evento);
}

// Looks in the cache, then among the pictures read ahead, then on disk. Time and size are taken
// before reading, so a file replaced during the read no longer matches its cache entry next time.
// When loadImage throws, nothing is cached.
QImage AparenciaDoDesktop::lerFigura(const fs::path& caminho) {
  std::error_code erro;
  const auto quando = fs::last_write_time(caminho, erro);
  const auto tamanho = erro ? 0 : fs::file_size(caminho, erro);
  if (!erro) {
    for (const FiguraLida& f : figuras_) {
      if (f.caminho == caminho && f.quando == quando && f.tamanho == tamanho) return f.figura;
    }
  }
  QImage figura;
  const auto antecipada =
      std::find_if(antecipadas_.begin(), antecipadas_.end(),
                   [&](const FiguraAntecipada& a) { return a.caminho == caminho; });
  if (antecipada != antecipadas_.end()) {
    // A picture that could not be decoded, or whose file changed since, is read again here,
    // so that its error is reported as for any other.
    if (!erro && antecipada->quando == quando && antecipada->tamanho == tamanho)
      figura = antecipada->figura.get();
    // A future gives its value only once, so the entry goes whether it was used or not.
    antecipadas_.erase(antecipada);
  }
  if (figura.isNull()) figura = loadImage(caminho);
  if (!erro) {
    // Holds at most three pictures and drops the one inserted first; a hit does not renew an
    // entry.
    if (figuras_.size() >= 3) figuras_.erase(figuras_.begin());
    figuras_.push_back({caminho, quando, tamanho, figura});
  }
  return figura;
}

// Returns false when no cover picture could be read; the background has been loaded by then all
// the same. A language error does not stop the rest.
bool AparenciaDoDesktop::mostrarCapa() {
  if (linguagem_) {
    executarComCaixaDeErro(
        [this] {
          const ResultadoAplicacao r = linguagem_->aplicarCapaBiblica(desktop_);
          if (!r.ok()) throw std::runtime_error(fromQString(r.erro));
        },
        desktop_);
  }
  carregarFundo();
  if (!carregarCapa()) return false;
  centralizarCapa();
  shape_capa_->show();
  capa_bt_sobre_->show();
  capa_bt_fechar_->show();
  // The cover is raised before its buttons; the other way round it would hide them.
  shape_capa_->raise();
  capa_bt_sobre_->raise();
  capa_bt_fechar_->raise();
  shape_capa_->setFocus(Qt::OtherFocusReason);
  return true;
}

void AparenciaDoDesktop::carregarFundo() {
  // Colour and picture are guarded separately, so a failure in one does not prevent the other.
  executarComCaixaDeErro([this] { definirCor(arquivos_.lerCor(cor_, kCorInicial)); }, desktop_);
  executarComCaixaDeErro(
      [this] {
        const fs::path caminho = arquivos_.lerImagem();
        if (!existeArquivo(caminho)) return;
        const QImage figura = imagemParaBitmap(lerFigura(caminho));
        img_fundo_->setPixmap(QPixmap::fromImage(figura));
        // The layout read from its file is shown, not written back.
        disporImagem(arquivos_.lerLayout(), false);
      },
      desktop_);
}

void AparenciaDoDesktop::layoutDaImagem(int n) { disporImagem(n, true); }

// Shows the saved picture in layout n. With n at 0 or below, the check marks and the layout file
// stay as they are. Numbers outside 2 to 4 show the picture at its natural size, without moving
// it.
void AparenciaDoDesktop::disporImagem(int n, bool gravar) {
  if (n > 0) {
    for (QAction* a : itensDeLayout_) a->setChecked(false);
    if (n >= 2 && n <= 4) itensDeLayout_[n - 2]->setChecked(true);
    if (gravar) arquivos_.gravarLayout(n);
  }
  const fs::path caminho = arquivos_.lerImagem();
  if (!existeArquivo(caminho)) return;
  const QImage figura = lerFigura(caminho);
  // Layout 4 turns scaling on, so it is reset before any other layout is applied.
  img_fundo_->setScaledContents(false);
  if (n == 2) {
    // Centres on the screen's size, not the window's. On a 1920 by 1080 screen an 800 by 600
    // picture lands at 560, 240; one 2000 pixels wide starts at -40, losing both edges equally.
    const QRect tela = desktop_->screen() ? desktop_->screen()->geometry() : QRect(0, 0, 800, 600);
    img_fundo_->setPixmap(QPixmap::fromImage(figura));
    img_fundo_->setGeometry((tela.width() - figura.width()) / 2,
                            (tela.height() - figura.height()) / 2, figura.width(), figura.height());
  } else if (n == 3) {
    const QImage bitmap = imagemParaBitmap(figura);
    QPixmap tela(desktop_->size());
    tela.fill(Qt::white);
    QPainter pintor(&tela);
    for (const auto& [x, y] : posicoesLadoALado(bitmap.width(), bitmap.height(), desktop_->width(),
                                                desktop_->height())) {
      pintor.drawImage(x, y, bitmap);
    }
    // The painter must be finished before the pixmap it paints on is handed over.
    pintor.end();
    img_fundo_->setPixmap(tela);
    img_fundo_->setGeometry(0, 0, desktop_->width(), desktop_->height());
  } else if (n == 4) {
    img_fundo_->setPixmap(QPixmap::fromImage(figura));
    img_fundo_->setScaledContents(true);
    img_fundo_->setGeometry(0, 0, desktop_->width(), desktop_->height());
  } else {
    img_fundo_->setPixmap(QPixmap::fromImage(figura));
    img_fundo_->adjustSize();
  }
  img_fundo_->lower();
  // Keeps a picture cleared by the user hidden even when the layout changes.
  img_fundo_->setVisible(!imagemOculta_);
}

// Stretched is also the answer when no item is checked.
int AparenciaDoDesktop::layoutMarcado() const {
  if (itensDeLayout_[0]->isChecked()) return 2;
  if (itensDeLayout_[1]->isChecked()) return 3;
  return 4;
}

bool AparenciaDoDesktop::carregarCapa() {
  fs::path caminho;
  const bool lido =
      executarComCaixaDeErro([this, &caminho] { caminho = arquivos_.lerCapa(); }, desktop_);
  if (!lido) {
    // Without capa_atual.bbl the cover keeps the picture it has; the first time, that is the
    // original cover.
    if (!figuraDaCapa_.isNull()) return true;
    caminho = arquivos_.capaOriginalJpg();
  }
  QImage figura;
  try {
    // A chosen picture that cannot be read is replaced without a message by the original cover,
    // JPEG first, then bitmap.
    figura = imagemParaBitmap(lerFigura(caminho));
  } catch (const std::exception&) {
    const fs::path reserva = existeArquivo(arquivos_.capaOriginalJpg())
                                 ? arquivos_.capaOriginalJpg()
                                 : arquivos_.capaOriginalBmp();
    try {
      figura = imagemParaBitmap(lerFigura(reserva));
    } catch (const std::exception&) {
      return false;
    }
  }
  const QPixmap pixmap = pixmapDaCapa(figura);
  // Kept at the displayed size, for picking a background colour from it later.
  figuraDaCapa_ = pixmap.toImage();
  shape_capa_->setPixmap(pixmap);
  return true;
}

// With 17-pixel buttons, both sit 34 pixels below the cover's top; the close button starts 51
// pixels left of its right edge and the other one 85.
void AparenciaDoDesktop::posicionarBotoesDaCapa() {
  const QRect capa = shape_capa_->geometry();
  const int topo = capa.top() + 2 * capa_bt_fechar_->height();
  capa_bt_fechar_->move(capa.left() + capa.width() - 3 * capa_bt_fechar_->width(), topo);
  capa_bt_sobre_->move(capa_bt_fechar_->x() - 2 * capa_bt_sobre_->width(), topo);
}

void AparenciaDoDesktop::centralizarCapa() {
  shape_capa_->move(desktop_->width() / 2 - shape_capa_->width() / 2,
                    desktop_->height() / 2 - shape_capa_->height() / 2);
  // The buttons are siblings of the cover, not children, so they do not move along with it.
  posicionarBotoesDaCapa();
}

void AparenciaDoDesktop::ocultarCapa() {
  shape_capa_->hide();
  capa_bt_sobre_->hide();
  capa_bt_fechar_->hide();
}

// Also false while the desktop itself is hidden, as Qt's isVisible takes the parents into account.
bool AparenciaDoDesktop::capaVisivel() const { return shape_capa_->isVisible(); }

void AparenciaDoDesktop::definirCor(uint32_t cor) {
  cor_ = cor;
  aplicarCor();
}

void AparenciaDoDesktop::aplicarCor() {
  QPalette paleta = desktop_->palette();
  // System colours and kClNone have no RGB value to use here, so the application's window colour
  // stands in; otherwise only the low 24 bits count.
  const QColor cor = isSystemColor(cor_) || cor_ == kClNone
                         ? QGuiApplication::palette().color(QPalette::Window)
                         : toQColor(cor_ & 0x00FFFFFF);
  paleta.setColor(QPalette::Window, cor);
  desktop_->setPalette(paleta);
  desktop_->setAutoFillBackground(true);
}

void AparenciaDoDesktop::repintar() { desktop_->update(); }

void AparenciaDoDesktop::it_abrir_imagem_de_fundoClick() {
  QImage figura;
  fs::path caminho;
  {
    const DialogoAberto aberto(aoAbrirDialogoDeArquivo);
    caminho = escolherImagem(figura, kFiltroDeImagens, arquivos_.pastaDeImagens(), desktop_);
  }
  if (caminho.empty()) return;
  img_fundo_->setPixmap(QPixmap::fromImage(imagemParaBitmap(figura)));
  imagemOculta_ = false;
  img_fundo_->show();
  // The path must be saved before layoutDaImagem, which reads it back from arquivos_ to find the
  // picture.
  arquivos_.gravarImagem(caminho);
  const int n = layoutMarcado();
  arquivos_.gravarLayout(n);
  layoutDaImagem(n);
}

void AparenciaDoDesktop::it_img_fundo_Limpar1Click() {
  // An empty path fails existeArquivo, so later loads find no picture to show.
  arquivos_.gravarImagem(fs::path());
  imagemOculta_ = true;
  img_fundo_->hide();
}

void AparenciaDoDesktop::menu_cor_do_fundo__escolher_corClick() {
  const uint32_t escolhida = escolherCor(cor_ & 0x00FFFFFF, desktop_);
  // An unchanged colour is neither applied nor written.
  if (escolhida == (cor_ & 0x00FFFFFF)) return;
  definirCor(escolhida);
  repintar();
  gravarCor();
}

// The same arguments give the same colour. With x 1000, y 800 and day 45000 the product is
// 36000000000, which wraps to 1640261632; a number below 68689 is added, and the result is drawn
// from 0 up to just under that sum.
uint32_t AparenciaDoDesktop::corAleatoria(int x, int y, int dia, uint32_t semente) {
  std::mt19937 gerador(semente);
  // The product wraps around as 32-bit signed arithmetic does.
  const int32_t interno = static_cast<int32_t>(aleatorio(gerador, int64_t{dia} + 23689));
  // Computed unsigned because overflow of signed integers is undefined in C++.
  const uint32_t produto =
      static_cast<uint32_t>(y) * static_cast<uint32_t>(x) * static_cast<uint32_t>(dia) +
      static_cast<uint32_t>(interno);
  return static_cast<uint32_t>(aleatorio(gerador, static_cast<int32_t>(produto)));
}

void AparenciaDoDesktop::menu_cor_do_fundo__cor_aleatoriaClick() {
  const QPoint mouse = QCursor::pos();
  // Counts days from 30 December 1899, so 1 January 1900 is day 2.
  const int dia = static_cast<int>(QDate(1899, 12, 30).daysTo(Clock::today()));
  definirCor(corAleatoria(mouse.x(), mouse.y(), dia, Clock::seed()));
  repintar();
  gravarCor();
}

void AparenciaDoDesktop::menu_cor_do_fundo__cor_pela_capaClick() {
  static std::mt19937 gerador(Clock::seed());
  // Picks x from 0 to 349 and, after reseeding, y from 0 to 499; both must lie within the scaled
  // cover.
  const int x = static_cast<int>(aleatorio(gerador, 350));
  gerador.seed(Clock::seed());
  const int y = static_cast<int>(aleatorio(gerador, 500));
  if (figuraDaCapa_.isNull()) return;
  definirCor(fromQColor(figuraDaCapa_.pixelColor(x, y)));
  repintar();
  gravarCor();
}

// Errors are thrown to the caller, not shown here. Without a language, title and filter stay
// empty.
void AparenciaDoDesktop::escolherCapa() {
  QString filtro;
  QString titulo;
  if (linguagem_) {
    const ResultadoAplicacao r = linguagem_->aplicarDialogs(desktop_);
    if (!r.ok()) throw std::runtime_error(fromQString(r.erro));
    filtro = textoDaJanela(desktop_, "filtroAbrirFigura");
    titulo = textoDaJanela(desktop_, "tituloAbrirFigura");
  }
  fs::path caminho;
  {
    const DialogoAberto aberto(aoAbrirDialogoDeArquivo);
    caminho = chooseImageFile(titulo, fromQString(filtro), arquivos_.pastaDeCapas(), desktop_,
                              QStringLiteral("AbrirFiguraDialog"));
  }
  if (caminho.empty()) return;
  // Decoding comes before any change, so a file that cannot be read leaves both the cover and the
  // saved path as they were.
  const QPixmap pixmap = pixmapDaCapa(imagemParaBitmap(loadImage(caminho)));
  figuraDaCapa_ = pixmap.toImage();
  shape_capa_->setPixmap(pixmap);
  arquivos_.gravarCapa(caminho);
}

}  // namespace velarim
