// The README's picture of the extras window (run by hand; its output, docs/extras.png, is
// committed):
//
//   QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1040x24"
//       build/<dir>/tools/imagens/captura_dos_extras HOME OUTPUT.png   (one command line)
//
// HOME is a program home with a current translation (as velarim-importar --preparar leaves
// it); the program runs on a temporary copy of its settings, with its web service pointed at a
// small web service on 127.0.0.1 that this tool serves itself: six extras with their pictures,
// the tools' advertisement lists and this program's own version. The whole program starts as
// `velarim` does, its online checks fill dados/downloads/, and then the extras window is
// shown and written to the PNG.
#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>

#include "../espera_de_eventos.h"
#include "app/fr_qorvi_desktop.h"
#include "app/janelas_do_programa.h"
#include "home_da_captura.h"
#include "online/fr_recursos_extras_afiliados.h"
#include "online/verificacoes_online_thread.h"
#include "util/files.h"
#include "util/paths.h"
#include "util/qt_text.h"
#include "util/versao.h"

namespace {

using velarim::assentar;
using velarim::esperar;

struct Extra {
  const char* titulo;
  const char* descricao;
  QColor de, para;
  const char* sigla;
};

const Extra kExtras[] = {
    {"E-book: Guia de Estudo dos Evangelhos",
     "Um roteiro de leitura de Mateus a João, com perguntas para cada capítulo e mapas.",
     QColor(0x2e, 0x6b, 0x9e), QColor(0x9c, 0xc8, 0xe8), "Ev"},
    {"Ilustrações para Sermões",
     "Mais de 300 ilustrações organizadas por tema, para enriquecer as suas mensagens.",
     QColor(0x8e, 0x44, 0x1f), QColor(0xf0, 0xb2, 0x6b), "Il"},
    {"Manual do Pregador", "Preparação, estrutura e apresentação de sermões, passo a passo.",
     QColor(0x3b, 0x6e, 0x2f), QColor(0xb8, 0xdb, 0x8f), "Mp"},
    {"Curso: Introdução ao Antigo Testamento",
     "Doze aulas sobre a história, os livros e os temas do Antigo Testamento.",
     QColor(0x5b, 0x3a, 0x7e), QColor(0xc9, 0xa9, 0xe6), "AT"},
    {"Mapas das Viagens de Paulo", "Os percursos das viagens missionárias, com cidades e datas.",
     QColor(0x1f, 0x6f, 0x6b), QColor(0x95, 0xd9, 0xd2), "Pl"},
    {"Cronologia Bíblica", "Uma linha do tempo de Abraão ao fim do primeiro século.",
     QColor(0x7a, 0x2e, 0x3b), QColor(0xe8, 0x9f, 0xab), "Cr"},
};

QByteArray figura(const Extra& e) {
  QImage imagem(300, 300, QImage::Format_RGB32);
  QPainter p(&imagem);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient g(0, 0, 300, 300);
  g.setColorAt(0, e.de);
  g.setColorAt(1, e.para);
  p.fillRect(imagem.rect(), g);
  p.setPen(QPen(QColor(255, 255, 255, 200), 6));
  p.drawRoundedRect(QRect(30, 30, 240, 240), 18, 18);
  QFont fonte(QStringLiteral("DejaVu Serif"));
  fonte.setPixelSize(110);
  fonte.setBold(true);
  p.setFont(fonte);
  p.setPen(Qt::white);
  p.drawText(imagem.rect(), Qt::AlignCenter, QString::fromUtf8(e.sigla));
  p.end();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  imagem.save(&buffer, "PNG");
  return bytes;
}

// The pages of the web service, by path.
std::map<QByteArray, QByteArray> paginas() {
  const QByteArray base = "/qorvi/webservice/";
  std::map<QByteArray, QByteArray> p;
  std::string conteudo = "01/01/2026\r\nextras\r\n";
  for (int i = 0; i < 6; ++i) {
    const Extra& e = kExtras[i];
    const std::string nome = "extra" + std::to_string(i + 1) + ".png";
    conteudo += std::to_string(i) + ";" + velarim::fromQString(QString::fromUtf8(e.titulo)) +
                ";-;" + nome + ";https://velarim.example/extras/" + std::to_string(i + 1) + ";" +
                velarim::fromQString(QString::fromUtf8(e.descricao)) + "\r\n";
    p[base + "img/" + QByteArray::fromStdString(nome)] = figura(e);
  }
  p[base + "content.php"] = QByteArray::fromStdString(conteudo);
  for (const char* lista :
       {"ajuda_biblica_ads", "nomes_biblicos_ads", "pregacoes_ads", "hinos_e_canticos_ads"}) {
    p[base + lista + ".php"] = "01/01/2026\r\nanuncios\r\nVeja os recursos extras\r\nfim\r\n";
  }
  // The newest version published is this one: the check asks nothing.
  p[base + "ultima_versao_qorvi.php"] = QByteArray::fromStdString(
      std::string(velarim::kVersaoCompleta) + "\r\nhttps://velarim.example/baixar\r\n");
  return p;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QTemporaryDir dir;
  std::filesystem::path home;
  if (const int status = velarim::iniciarCaptura(argc, argv, "captura_dos_extras", dir, &home)) {
    return status;
  }

  const std::map<QByteArray, QByteArray> servico = paginas();
  QTcpServer servidor;
  servidor.listen(QHostAddress::LocalHost, 0);
  QObject::connect(&servidor, &QTcpServer::newConnection, &servidor, [&] {
    while (QTcpSocket* s = servidor.nextPendingConnection()) {
      QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
      QObject::connect(s, &QTcpSocket::readyRead, s, [s, &servico] {
        QByteArray pedido = s->property("pedido").toByteArray() + s->readAll();
        s->setProperty("pedido", pedido);
        if (!pedido.contains("\r\n\r\n")) return;
        const QList<QByteArray> partes = pedido.left(pedido.indexOf("\r\n")).split(' ');
        const auto it = servico.find(partes.value(1));
        const QByteArray corpo = it == servico.end() ? QByteArray("nada") : it->second;
        s->write((it == servico.end() ? "HTTP/1.1 404 Not Found\r\n" : "HTTP/1.1 200 OK\r\n") +
                 QByteArray("Content-Length: ") + QByteArray::number(corpo.size()) +
                 "\r\nConnection: close\r\n\r\n" + corpo);
        s->disconnectFromHost();
      });
    }
  });
  velarim::gravarLinha("http://127.0.0.1:" + std::to_string(servidor.serverPort()),
                       velarim::Paths(home).servicoWeb());

  velarim::JanelasDoPrograma janelas = velarim::criarJanelas(home);
  if (janelas.erro != velarim::JanelasDoPrograma::Erro::kNenhum) {
    std::fprintf(stderr, "the program did not start\n");
    return 1;
  }
  janelas.desktop->show();
  if (!esperar([&] { return janelas.desktop->primeiraPinturaFeita(); })) return 1;
  if (!esperar([&] { return janelas.desktop->verificacoesOnline()->terminada(); }, 30000)) {
    return 1;
  }
  if (!std::filesystem::exists(velarim::Paths(home).recursosExtras() / "content.data")) {
    std::fprintf(stderr, "the online checks stored nothing\n");
    return 1;
  }

  velarim::Tfr_recursos_extras_afiliados& extras = *janelas.extras;
  extras.show();
  assentar(1500);
  const QPixmap imagem = extras.grab();
  if (!imagem.save(QString::fromLocal8Bit(argv[2]))) {
    std::fprintf(stderr, "cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
