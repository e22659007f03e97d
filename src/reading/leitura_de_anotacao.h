// Reading an annotation file for a window: the file read and parsed into a document on a worker
// thread while the windows keep painting, with a progress dialog and Cancel for a large one.
//
// lerAnotacao reads the file through the store (Anotacoes::ler, at most kLimiteDoArquivo
// bytes) and parses it with readRtf into a new QTextDocument that no editor shows, so nothing
// is laid out while it grows; instalarDocumento then hands it to the editor, which lays it out
// once. Meanwhile the user-interface thread waits: for the first
// OpcoesDeLeitura::esperaDoProgresso (half a second) it paints but takes no input; past that
// a modal progress dialog ("progressoDaAnotacao") shows how much has been read and offers
// Cancel, which stops the worker (kCancelada). Nothing is written and nothing is reported to the
// file-problem reporter: the caller tells the user (AvisosDasAnotacoes).
//
// User-interface thread only; the worker touches only the file and the document it makes.
#ifndef VELARIM_READING_LEITURA_DE_ANOTACAO_H_
#define VELARIM_READING_LEITURA_DE_ANOTACAO_H_

#include <QString>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>

#include "util/user_file.h"

class QTextDocument;
class QTextEdit;
class QWidget;

namespace velarim {

class Anotacoes;

// What lerAnotacao found.
struct AnotacaoLida {
  enum class Estado {
    kLida,          // `documento` holds the annotation
    kAusente,       // there is no file: a new annotation
    kGrandeDemais,  // larger than Anotacoes::kLimiteDoArquivo: `tamanho` bytes, not read
    kIlegivel,      // the file exists but could not be read: `causa`, `erro`
    kCancelada,     // the user cancelled the read
  };
  Estado estado = Estado::kAusente;
  // kLida: the document, without parent or layout, living on the calling thread.
  std::unique_ptr<QTextDocument> documento;
  FileCause causa = FileCause::kNone;
  int erro = 0;
  std::uintmax_t tamanho = 0;
};

struct OpcoesDeLeitura {
  // How long a read runs before the progress dialog shows.
  std::chrono::milliseconds esperaDoProgresso{500};
  // Called on the worker thread before the file is read (a test holds the read with it).
  std::function<void()> antesDeLer;
};

// Reads the annotation file `arquivo`; returns when the worker has ended. The progress dialog
// belongs to `pai` and shows `legenda`.
AnotacaoLida lerAnotacao(const Anotacoes& anotacoes, const std::filesystem::path& arquivo,
                         QWidget* pai, const QString& legenda, const OpcoesDeLeitura& opcoes = {});

// Makes `documento` the editor's document, with the default font, margin and undo setting of
// the one it replaces; the editor owns it from then on, and a document the editor owned before
// is deleted.
void instalarDocumento(QTextEdit& editor, std::unique_ptr<QTextDocument> documento);

}  // namespace velarim

#endif  // VELARIM_READING_LEITURA_DE_ANOTACAO_H_
