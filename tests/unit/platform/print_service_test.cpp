// The print service against the private print server of the tests (scripts/cupsd.sh start), and
// how a destination's condition fails a job. Without that server the server tests are skipped.
#include "platform/print_service.hpp"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>

namespace lendscan {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::seconds;

TEST(DestinationFailure, JudgesStateAcceptanceAndReasons) {
  struct Case {
    const char* state;
    const char* accepting;
    const char* reasons;
    std::optional<FailureKind> failure;
  };
  const Case cases[] = {
      {"3", "true", "none", std::nullopt},
      {"4", "true", "", std::nullopt},
      {"5", "true", "paused", FailureKind::kDeviceFault},
      {"3", "false", "none", FailureKind::kDeviceFault},
      {"3", "true", "media-empty-error", FailureKind::kOutOfPaper},
      {"5", "false", "paused,media-needed", FailureKind::kOutOfPaper},
      {"3", "true", "toner-low-warning,media-empty", FailureKind::kOutOfPaper},
      {"3", "true", "media-empty-warning,media-needed-report", std::nullopt},
      {"3", "true", "media-jam-error", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(destination_failure(c.state, c.accepting, c.reasons), c.failure)
        << c.state << " " << c.accepting << " " << c.reasons;
  }
}

TEST(IsJobOption, SendsTheJobsOptionsButNotThePrintersDescriptionOrOurOwn) {
  for (const char* name : {"cpi", "lpi", "media", "sides", "copies", "job-hold-until", "job-sheets",
                           "page-left", "print-color-mode", "number-up"}) {
    EXPECT_TRUE(is_job_option(name)) << name;
  }
  for (const char* name :
       {"printer-state", "printer-state-reasons", "printer-info", "printer-name",
        "printer-uri-supported", "printer-is-accepting-jobs", "device-uri", "marker-levels",
        "marker-change-time", "auth-info-required", "document-format", "raw", "job-name"}) {
    EXPECT_FALSE(is_job_option(name)) << name;
  }
}

// Runs a shell command of the test; its exit status.
int run(const std::string& command) {
  return std::system(command.c_str());
}

// A shell command's standard output.
std::string output_of(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
      out.append(buffer, got);
    pclose(pipe);
  }
  return out;
}

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Sets an environment variable for the life of the scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// A TCP port on 127.0.0.1 that listens and never answers; with `full`, its queue of connections
// is full, so that a new connection is never even taken (a host that does not answer). Closed,
// it is a port nobody listens on.
class SilentPort {
 public:
  explicit SilentPort(bool full = false) : fd_(socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (bind(fd_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        listen(fd_, full ? 0 : 8) != 0 ||
        getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      ADD_FAILURE() << "cannot listen on 127.0.0.1";
    }
    port_ = ntohs(address.sin_port);
    for (int i = 0; full && i < 3; ++i) {
      fillers_[i] = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
      connect(fillers_[i], reinterpret_cast<sockaddr*>(&address), length);
    }
  }
  ~SilentPort() {
    for (const int filler : fillers_) close(filler);
    close(fd_);
  }
  SilentPort(const SilentPort&) = delete;
  SilentPort& operator=(const SilentPort&) = delete;

  std::string server() const { return "127.0.0.1:" + std::to_string(port_); }
  // From now on nobody listens on the port: connections are refused.
  void close_now() {
    close(fd_);
    fd_ = -1;
  }

 private:
  int fd_;
  int port_ = 0;
  int fillers_[3] = {-1, -1, -1};
};

// The failure a call raises; fails the test when it raises none.
template <typename Call>
RunFailure failure_of(Call call) {
  try {
    call();
  } catch (const RunFailure& failure) {
    return failure;
  }
  ADD_FAILURE() << "no printer failure";
  return RunFailure(FailureKind::kOverflow, Location{});
}

void send_all(PrinterPort& port, const std::string& bytes) {
  for (const char c : bytes) port.send(static_cast<unsigned char>(c));
}

// Each test prints to a queue of its own on the private server, the default destination through
// PRINTER while the test runs; the queue is removed afterwards.
class PrintServiceTest : public testing::Test {
 protected:
  void SetUp() override {
    const char* dir = std::getenv("LENDSCAN_TEST_CUPS_DIR");
    if (dir == nullptr) GTEST_SKIP() << "no private print server (scripts/cupsd.sh start)";
    dir_ = dir;
  }
  void TearDown() override {
    printer_env_.reset();
    if (queue_.empty()) return;
    run("lpadmin -x " + queue_ + " 2>/dev/null");
    std::remove(output_.c_str());
  }

  // Adds the queue, of a kind that scripts/cupsd.sh provides, and makes it the destination.
  void add_queue(const std::string& kind) {
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    queue_ = std::string("unit-") + test->name() + "-" + std::to_string(getpid());
    output_ = dir_ + "/" + queue_ + ".out";
    std::ofstream{output_};
    ASSERT_EQ(run("lpadmin -p " + queue_ + " -E -v 'file://" + output_ + "' -P '" + dir_ + "/" +
                  kind + ".ppd' 2>/dev/null"),
              0);
    printer_env_.emplace("PRINTER", queue_);
  }

  // Waits (at most 10 s) until the queue has no job left to do.
  void wait_until_done() {
    const auto until = Clock::now() + seconds(10);
    while (!output_of("lpstat -o " + queue_).empty()) {
      ASSERT_LT(Clock::now(), until) << "the queue's jobs did not finish";
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }

  // The jobs the queue has seen, finished or not: one line each.
  int jobs_seen() {
    const std::string list = output_of("lpstat -W all -o " + queue_);
    return static_cast<int>(std::count(list.begin(), list.end(), '\n'));
  }

  std::string printed() { return read_file(output_); }

  std::string dir_;
  std::string queue_;
  std::string output_;
  std::optional<ScopedEnv> printer_env_;
};

TEST_F(PrintServiceTest, AJobArrivesUnchanged) {
  add_queue("bytes");
  std::string bytes = "LENDSCAN\r\n\r\n";
  for (int c = 0; c < 256; ++c) bytes.push_back(static_cast<char>(c));
  bytes += "\r\nlast line\r\n\f";
  struct sigaction before {};
  sigaction(SIGPIPE, nullptr, &before);
  auto port = make_print_service();
  send_all(*port, bytes);
  port->finish_job();
  wait_until_done();
  EXPECT_EQ(printed(), bytes);
  EXPECT_EQ(jobs_seen(), 1);
  // libcups would have the whole process ignore SIGPIPE from now on.
  struct sigaction after {};
  sigaction(SIGPIPE, nullptr, &after);
  EXPECT_EQ(after.sa_handler, before.sa_handler);
}

TEST_F(PrintServiceTest, EachRunIsAJobOfItsOwn) {
  add_queue("bytes");
  auto port = make_print_service();
  send_all(*port, "first\r\n\f");
  port->finish_job();
  wait_until_done();
  EXPECT_EQ(printed(), "first\r\n\f");

  std::ofstream{output_};  // the server may or may not empty the file for the next job
  send_all(*port, "second\r\n\f");
  port->finish_job();
  wait_until_done();
  EXPECT_EQ(printed(), "second\r\n\f");
  EXPECT_EQ(jobs_seen(), 2);
}

TEST_F(PrintServiceTest, ACancelledJobNeverPrints) {
  add_queue("bytes");
  auto port = make_print_service();
  send_all(*port, "half a report\r\n");
  port->cancel_job();
  send_all(*port, "next\r\n\f");
  port->finish_job();
  wait_until_done();
  EXPECT_EQ(printed(), "next\r\n\f");
  EXPECT_EQ(jobs_seen(), 1);
}

TEST_F(PrintServiceTest, NoServerOrNoDestinationIsUnavailableAtTheFirstByte) {
  add_queue("bytes");
  SilentPort closed;
  closed.close_now();
  const struct {
    const char* variable;
    std::string value;
  } cases[] = {
      {"CUPS_SERVER", dir_ + "/nobody-listens.sock"},
      {"CUPS_SERVER", closed.server()},
      {"PRINTER", "no-such-queue"},
  };
  for (const auto& c : cases) {
    const ScopedEnv env(c.variable, c.value);
    auto port = make_print_service();
    const auto started = Clock::now();
    const RunFailure failure = failure_of([&] { port->send('A'); });
    EXPECT_EQ(failure.kind(), FailureKind::kDeviceUnavailable) << c.value;
    EXPECT_EQ(failure.location(), (Location{home::kPrinter, 1}));
    EXPECT_LT(Clock::now() - started, seconds(1)) << c.value;
    // The next run tries again and finds the printer there.
    port->cancel_job();
  }
  EXPECT_EQ(jobs_seen(), 0);
}

TEST_F(PrintServiceTest, AStoppedOrRejectingQueueIsAFault) {
  add_queue("bytes");
  for (const char* command : {"cupsdisable ", "cupsreject "}) {
    ASSERT_EQ(run(command + queue_), 0);
    auto port = make_print_service();
    const RunFailure failure = failure_of([&] { port->send('A'); });
    EXPECT_EQ(failure.kind(), FailureKind::kDeviceFault) << command;
    EXPECT_EQ(failure.location(), (Location{home::kPrinter, 1}));
    ASSERT_EQ(run("cupsenable " + queue_ + " && cupsaccept " + queue_), 0);
  }
  EXPECT_EQ(jobs_seen(), 0);
}

TEST_F(PrintServiceTest, APrinterOutOfPaperSaysSo) {
  add_queue("paperout");
  // The queue reports media-empty-error from its first job on.
  ASSERT_EQ(run("echo x | lp -d " + queue_ + " >/dev/null"), 0);
  wait_until_done();
  auto port = make_print_service();
  EXPECT_EQ(failure_of([&] { port->send('A'); }).kind(), FailureKind::kOutOfPaper);
}

TEST_F(PrintServiceTest, AJobTheServerFailsIsAFaultAtTheEnd) {
  add_queue("failing");
  auto port = make_print_service();
  send_all(*port, "report\r\n\f");
  const RunFailure failure = failure_of([&] { port->finish_job(); });
  EXPECT_EQ(failure.kind(), FailureKind::kDeviceFault);
  EXPECT_EQ(failure.location(), (Location{home::kPrinter, 2}));
}

TEST_F(PrintServiceTest, ASilentServerTimesOutWithinAFewSeconds) {
  add_queue("bytes");
  for (const bool full : {false, true}) {
    SilentPort silent(full);
    const ScopedEnv env("CUPS_SERVER", silent.server());
    auto port = make_print_service();
    const auto started = Clock::now();
    const RunFailure failure = failure_of([&] { port->send('A'); });
    EXPECT_EQ(failure.kind(), FailureKind::kDeviceTimeout) << (full ? "connecting" : "answering");
    EXPECT_LT(Clock::now() - started, seconds(5));
  }
}

TEST_F(PrintServiceTest, TheServerFoundAtTheFirstByteTakesTheJob) {
  add_queue("bytes");
  auto port = make_print_service();
  send_all(*port, "report\r\n");
  // A server named after the first byte is not asked: the run stays where it began.
  SilentPort closed;
  closed.close_now();
  {
    const ScopedEnv env("CUPS_SERVER", closed.server());
    send_all(*port, "\f");
    port->finish_job();
  }
  wait_until_done();
  EXPECT_EQ(printed(), "report\r\n\f");
  EXPECT_EQ(jobs_seen(), 1);
}

}  // namespace
}  // namespace lendscan
