// The requests windows leave for the desktop, and the slot that holds one.
//
// Windows never call each other for their main actions. A window posts a request into a slot
// it keeps (the reading view's pedidoDesktop, the desktop's own pedidoPagina and pedidoCapa, the
// reading history's chosen verse); the desktop's dispatcher takes it, which clears the slot,
// and only then performs the action, so an action that fails is never served twice. Posting
// wakes the dispatcher, which serves every pending request within 5 ms, in its fixed order.
//
// Each code is one byte; kNenhum (0) is "no request".
#ifndef VELARIM_WINDOWS_PEDIDOS_H_
#define VELARIM_WINDOWS_PEDIDOS_H_

#include <cstdint>
#include <functional>
#include <utility>

namespace velarim {

// The reading view's requests.
enum class PedidoDesktop : std::uint8_t {
  kNenhum = 0,
  kFecharLivro = 1,            // close the reading view
  kAbrirCaixaNoVersiculo = 2,  // open the verse box on the verse chosen in the search list
  kFecharCaixa = 3,            // close the verse box
  kAbrirIdioma = 5,            // open the language and translation chooser
};

// The verse box's requests.
enum class PedidoCaixa : std::uint8_t {
  kNenhum = 0,
  kProximoResultado = 1,
  kResultadoAnterior = 2,
  kMostrarCapitulo = 3,
  kAbrirNaPagina = 4,
  kEscolherCor = 5,
  kEscolherFonte = 6,
  kCopiarParaPortaVersiculos = 7,
};

// The verse holder's requests.
enum class PedidoPortaVersiculos : std::uint8_t {
  kNenhum = 0,
  kAleatorio = 1,
  kAnterior = 2,
  kProximo = 3,
  kSelecionado = 4,
  kGuardar = 5,
  kImprimirLista = 6,
};

// The desktop's own requests, from its top bar...
enum class PedidoPagina : std::uint8_t {
  kNenhum = 0,
  kPaginaAleatoria = 1,  // open the reading view on a random page
  kIndice = 2,           // open the reading view on the index page
};

// ...and from its cover.
enum class PedidoCapa : std::uint8_t {
  kNenhum = 0,
  kAbrirLivro = 1,  // open the reading view
  kSobre = 2,       // open the about window
  kSair = 3,        // quit
};

// One request slot: empty (a value-initialised T) or holding the last request posted. The
// window that owns the slot posts; the dispatcher takes. User-interface thread only.
template <typename T>
class Pedido {
 public:
  // Leaves `valor` in the slot (replacing a request not yet served) and wakes whoever
  // serves it.
  void postar(T valor) {
    valor_ = std::move(valor);
    if (aoPostar_) aoPostar_();
  }

  // Takes the request out, leaving the slot empty.
  T retirar() { return std::exchange(valor_, T{}); }

  const T& valor() const { return valor_; }
  bool pendente() const { return !(valor_ == T{}); }

  // Empties the slot without serving it.
  void limpar() { valor_ = T{}; }

  // What posting wakes (the desktop's dispatcher); nothing by default.
  void definirAviso(std::function<void()> aviso) { aoPostar_ = std::move(aviso); }

 private:
  T valor_{};
  std::function<void()> aoPostar_;
};

}  // namespace velarim

#endif  // VELARIM_WINDOWS_PEDIDOS_H_
