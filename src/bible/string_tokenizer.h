// TStringTokenizer splits one text at every occurrence of a single delimiter character and
// hands the pieces out one after another. It knows nothing of what it splits: every delimiter
// closes a piece, empty pieces are kept, nothing is trimmed, and there is always one more
// piece than there are delimiters (an empty text gives one empty piece).
//
// The tokenizer owns its pieces; callers make one for a text, read it and drop it. Not
// thread-safe (nextToken advances a position).
#ifndef VELARIM_BIBLE_STRING_TOKENIZER_H_
#define VELARIM_BIBLE_STRING_TOKENIZER_H_

#include <string>
#include <string_view>
#include <vector>

namespace velarim {

class TStringTokenizer {
 public:
  // Splits `texto` at every byte equal to `delimitador`.
  TStringTokenizer(std::string_view texto, char delimitador);

  // The number of pieces (at least 1), whatever has been handed out.
  int countTokens() const;

  // The next piece, and the position moves on; the empty text once every piece was handed out.
  std::string nextToken();

 private:
  std::vector<std::string> tokens_;
  size_t posicao_ = 0;
};

}  // namespace velarim

#endif  // VELARIM_BIBLE_STRING_TOKENIZER_H_
