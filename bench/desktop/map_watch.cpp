// Tells when windows are mapped on an X display, for bench/desktop/medir_inicio.sh: it watches
// the root window's children and writes "mapeada <ns>" (the real-time clock, in nanoseconds) on
// stdout for every window mapped, one line each, flushed at once. It writes "pronto" first, once
// it watches, so that the script starts the program only then. Ends when the display closes or
// the process is killed.
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

int main() {
  xcb_connection_t* conexao = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(conexao)) {
    std::fputs("map_watch: no X display\n", stderr);
    return 1;
  }
  xcb_screen_t* tela = xcb_setup_roots_iterator(xcb_get_setup(conexao)).data;
  const uint32_t mascara = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_void_cookie_t pedido =
      xcb_change_window_attributes_checked(conexao, tela->root, XCB_CW_EVENT_MASK, &mascara);
  if (xcb_generic_error_t* erro = xcb_request_check(conexao, pedido)) {
    std::free(erro);
    std::fputs("map_watch: cannot watch the root window\n", stderr);
    return 1;
  }
  std::puts("pronto");
  std::fflush(stdout);
  while (xcb_generic_event_t* evento = xcb_wait_for_event(conexao)) {
    if ((evento->response_type & 0x7f) == XCB_MAP_NOTIFY) {
      timespec agora{};
      clock_gettime(CLOCK_REALTIME, &agora);
      std::printf("mapeada %lld\n",
                  static_cast<long long>(agora.tv_sec) * 1000000000LL + agora.tv_nsec);
      std::fflush(stdout);
    }
    std::free(evento);
  }
  xcb_disconnect(conexao);
  return 0;
}
