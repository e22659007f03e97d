#include "util/user_file.h"

#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

#include "support/files.h"
#include "support/temp_dir.h"
#include "util/files.h"

namespace velarim {
namespace {

class UserFile : public ::testing::Test {
 protected:
  void SetUp() override {
    setFileProblemSink([this](const FileProblem& p) { problems_.push_back(p); });
  }
  void TearDown() override { setFileProblemSink({}); }

  mode_t modeOf(const fs::path& p) {
    struct stat info;
    EXPECT_EQ(0, ::stat(p.c_str(), &info));
    return info.st_mode & 07777;
  }
  std::vector<std::string> entries(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

  test::TempDir tmp_;
  const fs::path dir_ = tmp_.path();
  std::vector<FileProblem> problems_;
};

TEST_F(UserFile, RewriteKeepsTheModeAndWritesThroughALink) {
  const fs::path historico = dir_ / "historico.bbl";
  test::writeFile(historico, "velho\r\n");
  ASSERT_EQ(0, ::chmod(historico.c_str(), 0600));
  ASSERT_TRUE(gravarLinha("novo", historico));
  EXPECT_EQ(0600u, modeOf(historico));
  EXPECT_EQ("novo\r\n", test::fileBytes(historico));

  // A link (relative, into another directory) stays a link; its target gets the contents.
  fs::create_directories(dir_ / "sincronizada");
  fs::create_directories(dir_ / "dados");
  test::writeFile(dir_ / "sincronizada" / "h.bbl", "alvo\r\n");
  ASSERT_EQ(0, ::chmod((dir_ / "sincronizada" / "h.bbl").c_str(), 0640));
  fs::create_symlink("../sincronizada/h.bbl", dir_ / "dados" / "h.bbl");
  ASSERT_TRUE(gravarLinha("pelo link", dir_ / "dados" / "h.bbl"));
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir_ / "dados" / "h.bbl")));
  EXPECT_EQ("pelo link\r\n", test::fileBytes(dir_ / "sincronizada" / "h.bbl"));
  EXPECT_EQ(0640u, modeOf(dir_ / "sincronizada" / "h.bbl"));
  EXPECT_EQ((std::vector<std::string>{"h.bbl"}), entries(dir_ / "sincronizada"));
  EXPECT_EQ((std::vector<std::string>{"h.bbl"}), entries(dir_ / "dados"));

  // A new file is readable by everyone.
  ASSERT_TRUE(gravarLinha("x", dir_ / "novo.bbl"));
  EXPECT_EQ(0644u, modeOf(dir_ / "novo.bbl"));
  EXPECT_TRUE(problems_.empty());
}

TEST_F(UserFile, ReadTellsMissingFromUnreadableFromTooLarge) {
  test::writeFile(dir_ / "cinco.bbl", "12345");
  fs::create_directories(dir_ / "pasta");
  fs::create_symlink(dir_ / "pasta", dir_ / "link_para_pasta");

  FileRead read = readUserFile(dir_ / "cinco.bbl", 5);
  EXPECT_TRUE(read.ok());
  EXPECT_EQ("12345", read.bytes);
  EXPECT_EQ(FileCause::kTooLarge, readUserFile(dir_ / "cinco.bbl", 4).cause);
  EXPECT_TRUE(readUserFile(dir_ / "falta.bbl", 100).missing());
  EXPECT_TRUE(readUserFile(dir_ / "falta" / "a.bbl", 100).missing());
  EXPECT_EQ(FileCause::kNotRegular, readUserFile(dir_ / "pasta", 100).cause);
  EXPECT_EQ(FileCause::kNotRegular, readUserFile(dir_ / "link_para_pasta", 100).cause);

  // Each failure but the missing file was reported, once.
  readUserFile(dir_ / "pasta", 100);
  ASSERT_EQ(3u, problems_.size());
  EXPECT_EQ(dir_ / "cinco.bbl", problems_[0].path);
  EXPECT_EQ(FileCause::kTooLarge, problems_[0].cause);
  EXPECT_FALSE(problems_[0].writing);

  // The line readers see an unreadable file as nothing and never write over it.
  EXPECT_EQ(std::nullopt, carregarLinhas(dir_ / "cinco.bbl", 4));
  EXPECT_FALSE(acrescentarLinhas({"x"}, dir_ / "pasta"));
}

// Runs `check` as a user who is not root (root reads every file): in a child process that
// drops to the unprivileged user 65534 when this one is root. The exit status is the number of
// failed checks (-1 when the privileges could not be dropped).
int asUnprivilegedUser(const std::function<int()>& check) {
  if (::geteuid() != 0) return check();
  pid_t pid = ::fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(255);
    ::_exit(check());
  }
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status) == 255 ? -1 : WEXITSTATUS(status);
}

TEST_F(UserFile, AFileWithoutReadPermissionIsNeverWrittenOver) {
  const fs::path historico = dir_ / "historico.bbl";
  test::writeFile(historico, "150 entradas\r\n");
  ASSERT_EQ(0, ::chmod(dir_.c_str(), 0777));  // the unprivileged user may write beside it
  ASSERT_EQ(0, ::chmod(historico.c_str(), 0));
  const int failures = asUnprivilegedUser([&] {
    int failed = 0;
    FileRead read = readUserFile(historico, kSettingsFileLimit);
    failed += read.cause != FileCause::kPermission;
    failed += read.error != EACCES;
    failed += carregarLinhas(historico).has_value();
    failed += acrescentarLinhas({"nova"}, historico);
    failed += problems_.size() != 1;  // reported once for two reads
    return failed;
  });
  if (failures < 0) GTEST_SKIP() << "cannot run as an unprivileged user";
  EXPECT_EQ(0, failures);
  ASSERT_EQ(0, ::chmod(historico.c_str(), 0600));
  EXPECT_EQ("150 entradas\r\n", test::fileBytes(historico));
  EXPECT_EQ((std::vector<std::string>{"historico.bbl"}), entries(dir_));
}

TEST_F(UserFile, FifoAndDeviceAreRefusedWithoutWaiting) {
  // A read that waited for a writer or read /dev/zero to its end would never return.
  const fs::path fifo = dir_ / "diretorio_idioma_atual.bbl";
  ASSERT_EQ(0, ::mkfifo(fifo.c_str(), 0600));
  fs::create_symlink("/dev/zero", dir_ / "zero.bbl");
  EXPECT_EQ(FileCause::kNotRegular, readUserFile(fifo, kSettingsFileLimit).cause);
  EXPECT_EQ(FileCause::kNotRegular, readUserFile(dir_ / "zero.bbl", kSettingsFileLimit).cause);
  EXPECT_EQ("", lerLinha(0, fifo));
  EXPECT_EQ(std::nullopt, readWholeFile(dir_ / "zero.bbl"));
}

TEST_F(UserFile, AFullDiskIsReportedOncePerFile) {
  test::writeFile(dir_ / "a.bbl", "velho\r\n");
  bool first = true, second = true, other = true;
  {
    test::FileSizeLimit limit(4096);
    first = writeFileAtomically(dir_ / "a.bbl", std::string(100000, 'x'));
    second = writeFileAtomically(dir_ / "a.bbl", std::string(100000, 'y'));
    other = writeFileAtomically(dir_ / "b.bbl", std::string(100000, 'z'));
  }

  EXPECT_FALSE(first);
  EXPECT_FALSE(second);
  EXPECT_FALSE(other);
  EXPECT_EQ("velho\r\n", test::fileBytes(dir_ / "a.bbl"));
  ASSERT_EQ(2u, problems_.size());
  EXPECT_EQ(dir_ / "a.bbl", problems_[0].path);
  EXPECT_TRUE(problems_[0].writing);
  EXPECT_EQ(FileCause::kDiskFull, problems_[0].cause);
  EXPECT_EQ(EFBIG, problems_[0].error);
  EXPECT_EQ(dir_ / "b.bbl", problems_[1].path);
  EXPECT_EQ((std::vector<std::string>{"a.bbl"}), entries(dir_));

  // A directory that cannot take a file is reported with its cause.
  EXPECT_FALSE(gravarLinha("x", dir_ / "falta" / "c.bbl"));
  EXPECT_EQ(3u, problems_.size());
}

TEST(FileCauses, FromErrno) {
  static const struct {
    int error;
    FileCause cause;
  } kCases[] = {
      {ENOSPC, FileCause::kDiskFull},   {EDQUOT, FileCause::kDiskFull},
      {EFBIG, FileCause::kDiskFull},    {EROFS, FileCause::kReadOnly},
      {EACCES, FileCause::kPermission}, {EPERM, FileCause::kPermission},
      {ENOENT, FileCause::kMissing},    {EIO, FileCause::kOther},
  };
  for (const auto& c : kCases) EXPECT_EQ(c.cause, causeFromErrno(c.error)) << c.error;
}

TEST_F(UserFile, ALockKeepsReadChangeWriteFromInterleaving) {
  // Threads stand in for processes: each lock opens its own descriptor, and flock locks of
  // two descriptors exclude each other as those of two processes do.
  const fs::path contador = dir_ / "contador.bbl";
  ASSERT_TRUE(gravarLinha("0", contador));
  std::vector<std::thread> writers;
  for (int t = 0; t < 4; ++t) {
    writers.emplace_back([&] {
      for (int i = 0; i < 25; ++i) {
        FileLock lock(contador);
        ASSERT_TRUE(lock.held());
        int n = std::stoi(lerLinha(0, contador));
        ASSERT_TRUE(gravarLinha(std::to_string(n + 1), contador));
      }
    });
  }
  for (auto& w : writers) w.join();
  EXPECT_EQ("100\r\n", test::fileBytes(contador));

  // A missing file is locked through its directory.
  FileLock missing(dir_ / "ainda_nao.bbl");
  EXPECT_TRUE(missing.held());
}

TEST_F(UserFile, StaleTemporaryFilesAreRemoved) {
  const fs::path dados = dir_ / "dados";
  test::writeFile(dados / "bbl" / ".historico.bbl.tmp-a1B2c3", "velho");
  test::writeFile(dados / "KJV" / ".bible.bbl.tmp-Zz9999", "velho");
  test::writeFile(dados / "bbl" / ".fontes.bbl.tmp-x1y2z3", "recente");
  test::writeFile(dados / "bbl" / "historico.bbl.tmp-a1B2c3", "sem ponto");
  test::writeFile(dados / "bbl" / ".historico.bbl", "nome do leitor");
  const auto old = fs::file_time_type::clock::now() - std::chrono::hours(2);
  for (const char* p : {"bbl/.historico.bbl.tmp-a1B2c3", "KJV/.bible.bbl.tmp-Zz9999",
                        "bbl/historico.bbl.tmp-a1B2c3", "bbl/.historico.bbl"}) {
    fs::last_write_time(dados / p, old);
  }
  EXPECT_EQ(2, removeStaleTemporaryFiles(dados, std::chrono::hours(1)));
  EXPECT_EQ((std::vector<std::string>{".fontes.bbl.tmp-x1y2z3", ".historico.bbl",
                                      "historico.bbl.tmp-a1B2c3"}),
            entries(dados / "bbl"));
  EXPECT_TRUE(entries(dados / "KJV").empty());
}

}  // namespace
}  // namespace velarim
