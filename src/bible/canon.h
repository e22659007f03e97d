// The canon and the fixed pages: the facts about the Bible's shape that every part of the
// program counts on.
//
// Books are 0-based: 0 Genesis .. 38 Malachi form the Old Testament, 39 Matthew .. 65
// Revelation the New. The page layout shows them in 1414 pages of 22 verses (two columns of
// 11); the Old Testament ends on page 1051 and the New begins on page 1052.
#ifndef VELARIM_BIBLE_CANON_H_
#define VELARIM_BIBLE_CANON_H_

namespace velarim {

inline constexpr int kLivros = 66;
inline constexpr int kLivrosAT = 39;
inline constexpr int kLivrosNT = kLivros - kLivrosAT;
inline constexpr int kPrimeiroLivro = 0;               // Genesis
inline constexpr int kUltimoLivroAT = kLivrosAT - 1;   // Malachi
inline constexpr int kPrimeiroLivroNT = kLivrosAT;     // Matthew
inline constexpr int kUltimoLivro = kLivros - 1;       // Revelation
inline constexpr int kLivroDosSalmos = 18;

inline constexpr int kPaginas = 1414;
inline constexpr int kUltimaPagina = kPaginas - 1;
inline constexpr int kUltimaPaginaAT = 1051;
inline constexpr int kPrimeiraPaginaNT = kUltimaPaginaAT + 1;
inline constexpr int kVersiculosPorColuna = 11;
inline constexpr int kVersiculosPorPagina = 2 * kVersiculosPorColuna;

// True for a Bible book index, 0..65.
constexpr bool ehLivro(int livro) { return livro >= kPrimeiroLivro && livro <= kUltimoLivro; }
// True for a book of the Old Testament (0..38) and of the New (39..65).
constexpr bool ehLivroAT(int livro) { return livro >= kPrimeiroLivro && livro <= kUltimoLivroAT; }
constexpr bool ehLivroNT(int livro) { return livro >= kPrimeiroLivroNT && livro <= kUltimoLivro; }
// True for a Bible page, 0..1413.
constexpr bool ehPagina(int pagina) { return pagina >= 0 && pagina <= kUltimaPagina; }

}  // namespace velarim

#endif  // VELARIM_BIBLE_CANON_H_
