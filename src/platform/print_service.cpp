// The print service: each printer run becomes one job on the default destination.
//
// The destination is looked up and judged at the first byte of a run, so an absent or failing
// printer shows at the first report line. The bytes are then kept in memory and submitted as one
// text/plain job when the run finishes: a run that fails or is cancelled on the way never reaches
// the server, so nothing of it can print. Every wait for the server is bounded; a server that
// never answers gives kDeviceTimeout within a few seconds.
#include "platform/print_service.hpp"

#ifdef LENDSCAN_HAVE_CUPS_HEADERS
#include <pthread.h>

#include <chrono>
#include <csignal>
#include <string>
#include <thread>
#include <vector>

#include "platform/cups_library.hpp"
#endif

namespace lendscan {

namespace {

// The step of a failure location at the first byte of a run: finding the destination.
constexpr std::uint16_t kStepOpen = 1;

[[noreturn]] void fail(FailureKind kind, std::uint16_t step) {
  throw RunFailure(kind, Location{home::kPrinter, step});
}

// True when the comma-separated `list` holds `keyword`.
bool has_keyword(std::string_view list, std::string_view keyword) {
  while (!list.empty()) {
    const auto comma = list.find(',');
    if (list.substr(0, comma) == keyword) return true;
    if (comma == std::string_view::npos) break;
    list.remove_prefix(comma + 1);
  }
  return false;
}

}  // namespace

std::optional<FailureKind> destination_failure(std::string_view state, std::string_view accepting,
                                               std::string_view reasons) {
  // Paper out counts only as an error, as on a parallel port, where paper out alone is no failure:
  // the -warning and -report forms of the reasons let the job through.
  for (const std::string_view reason :
       {"media-empty", "media-empty-error", "media-needed", "media-needed-error"}) {
    if (has_keyword(reasons, reason)) return FailureKind::kOutOfPaper;
  }
  // A stopped (paused) queue would accept the job and hold it: the run would print nothing.
  if (state == "5" || accepting == "false") return FailureKind::kDeviceFault;
  return std::nullopt;
}

bool is_job_option(std::string_view name) {
  for (const std::string_view prefix : {"printer-", "marker-"}) {
    if (name.starts_with(prefix)) return false;
  }
  // "raw" is the print service's shorthand for a document format of its own.
  for (const std::string_view own :
       {"device-uri", "auth-info-required", "document-format", "raw", "job-name"}) {
    if (name == own) return false;
  }
  return true;
}

#ifdef LENDSCAN_HAVE_CUPS_HEADERS

namespace {

using Clock = std::chrono::steady_clock;

// The step of a failure location at the end of a run: sending the job.
constexpr std::uint16_t kStepSubmit = 2;

// The longest the server may take to answer one request (libcups adds about a second of its own).
constexpr double kAnswerSeconds = 2.0;
constexpr int kConnectMilliseconds = 2000;
// How long a submitted job is watched for the server giving up on it (a failing filter). A real
// printer takes far longer to finish; a job still under way then is taken as printing.
constexpr auto kJobWatch = std::chrono::milliseconds(500);
constexpr auto kJobPoll = std::chrono::milliseconds(20);

// While libcups writes to a server that has gone away, the SIGPIPE it raises stays off the
// process: blocked in this thread and then discarded, unless one was already waiting.
class SigpipeGuard {
 public:
  SigpipeGuard() noexcept {
    sigemptyset(&pipe_);
    sigaddset(&pipe_, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe_, &previous_);
    sigset_t pending;
    sigpending(&pending);
    was_pending_ = sigismember(&pending, SIGPIPE) == 1;
  }
  ~SigpipeGuard() {
    if (!was_pending_) {
      const timespec now{};
      while (sigtimedwait(&pipe_, nullptr, &now) == SIGPIPE) {
      }
    }
    pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
  }
  SigpipeGuard(const SigpipeGuard&) = delete;
  SigpipeGuard& operator=(const SigpipeGuard&) = delete;

 private:
  sigset_t pipe_{};
  sigset_t previous_{};
  bool was_pending_ = false;
};

// One connection to the print server and the default destination found on it. A server that is
// not there fails as `unreachable`.
class Connection {
 public:
  // Connects to the server that CUPS's conventions name; throws when it cannot.
  Connection(const CupsLibrary& cups, std::uint16_t step, FailureKind unreachable)
      : cups_(cups), step_(step), unreachable_(unreachable) {
    // Forget the server found at an earlier run: CUPS_SERVER and client.conf are read afresh.
    cups_.cupsSetServer(nullptr);
    const auto started = Clock::now();
    http_ = cups_.httpConnect2(cups_.cupsServer(), cups_.ippPort(), nullptr, AF_UNSPEC,
                               cups_.cupsEncryption(), 1, kConnectMilliseconds, nullptr);
    if (http_ == nullptr) {
      // A refused connection fails at once; a host that never answers uses up the whole wait.
      const auto waited = Clock::now() - started;
      fail(waited >= std::chrono::milliseconds(kConnectMilliseconds * 3 / 4)
               ? FailureKind::kDeviceTimeout
               : unreachable_,
           step_);
    }
    cups_.httpSetTimeout(http_, kAnswerSeconds, &Connection::on_timeout, this);
  }
  ~Connection() {
    if (dest_ != nullptr) cups_.cupsFreeDests(1, dest_);
    cups_.httpClose(http_);
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // Finds the default destination (PRINTER, LPDEST, lpoptions, the server's default) and throws
  // when there is none or it cannot take a job.
  void find_destination() {
    dest_ = cups_.cupsGetNamedDest(http_, nullptr, nullptr);
    if (dest_ == nullptr) fail_request();
    const auto failure =
        destination_failure(option("printer-state"), option("printer-is-accepting-jobs"),
                            option("printer-state-reasons"));
    if (failure) fail(*failure, step_);
  }

  // Sends `bytes` as one text/plain job and watches it briefly; throws when the server refuses
  // or loses it. A job the server has not completed is cancelled before the throw.
  void submit(const std::string& bytes) {
    std::vector<cups_option_t> options = job_options();
    const int job = cups_.cupsCreateJob(http_, dest_->name, "LENDSCAN",
                                        static_cast<int>(options.size()), options.data());
    if (job == 0) fail_request();
    const bool sent =
        cups_.cupsStartDocument(http_, dest_->name, job, "LENDSCAN report", CUPS_FORMAT_TEXT, 1) ==
            HTTP_STATUS_CONTINUE &&
        cups_.cupsWriteRequestData(http_, bytes.data(), bytes.size()) == HTTP_STATUS_CONTINUE &&
        cups_.cupsFinishDocument(http_, dest_->name) <= IPP_STATUS_OK_CONFLICTING;
    if (!sent) {
      cancel(job);
      fail_request();
    }
    watch(job);
  }

 private:
  static int on_timeout(http_t*, void* self) {
    static_cast<Connection*>(self)->timed_out_ = true;
    return 0;  // give up the request
  }

  [[noreturn]] void fail_request() const {
    fail(timed_out_ ? FailureKind::kDeviceTimeout : unreachable_, step_);
  }

  std::string_view option(const char* name) const {
    const char* value = cups_.cupsGetOption(name, dest_->num_options, dest_->options);
    return value == nullptr ? std::string_view() : std::string_view(value);
  }

  // The destination's options that go with its jobs: the user's lpoptions over the destination's
  // defaults, as the print service has merged them. They stay the destination's own strings.
  std::vector<cups_option_t> job_options() const {
    std::vector<cups_option_t> options;
    for (int i = 0; i < dest_->num_options; ++i) {
      if (is_job_option(dest_->options[i].name)) options.push_back(dest_->options[i]);
    }
    return options;
  }

  // Best effort: a server that has stopped answering is not asked again.
  void cancel(int job) {
    if (!timed_out_) cups_.cupsCancelJob2(http_, dest_->name, job, 0);
  }

  // The job's job-state: 3 pending to 9 completed; 0 when the server does not say.
  int job_state(int job) {
    ipp_t* request = cups_.ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    const std::string uri(option("printer-uri-supported"));
    cups_.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                       uri.c_str());
    cups_.ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", job);
    cups_.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                       "job-state");
    ipp_t* response = cups_.cupsDoRequest(http_, request, "/");  // frees the request
    int state = 0;
    if (response != nullptr) {
      if (ipp_attribute_t* attribute = cups_.ippFindAttribute(response, "job-state", IPP_TAG_ENUM))
        state = cups_.ippGetInteger(attribute, 0);
      cups_.ippDelete(response);
    }
    return state;
  }

  // Throws when the server stops, cancels or aborts the job within the watch. The server has
  // taken the whole job by now: when it no longer answers, the job is left to it, not failed
  // (the user would print it twice).
  void watch(int job) {
    const auto until = Clock::now() + kJobWatch;
    while (Clock::now() < until) {
      const int state = job_state(job);
      if (state >= IPP_JSTATE_STOPPED && state <= IPP_JSTATE_ABORTED) {
        cancel(job);
        fail(FailureKind::kDeviceFault, step_);
      }
      if (state == IPP_JSTATE_COMPLETED || state == 0) return;
      std::this_thread::sleep_for(kJobPoll);
    }
  }

  const CupsLibrary& cups_;
  std::uint16_t step_;
  FailureKind unreachable_;
  http_t* http_ = nullptr;
  cups_dest_t* dest_ = nullptr;
  bool timed_out_ = false;
};

class PrintService final : public PrinterPort {
 public:
  void send(unsigned char byte) override {
    if (!started_) {
      check_destination();
      started_ = true;
    }
    job_.push_back(static_cast<char>(byte));
  }

  void finish_job() override {
    if (!started_) return;
    const std::string bytes = std::move(job_);
    cancel_job();
    const SigpipeGuard guard;
    // The server was there at the first byte: losing it now is a fault of the job.
    Connection connection(library(kStepSubmit), kStepSubmit, FailureKind::kDeviceFault);
    connection.find_destination();
    connection.submit(bytes);
  }

  void cancel_job() noexcept override {
    job_.clear();
    started_ = false;
  }

 private:
  static const CupsLibrary& library(std::uint16_t step) {
    const CupsLibrary* cups = load_cups_library();
    if (cups == nullptr) fail(FailureKind::kDeviceUnavailable, step);
    return *cups;
  }

  static void check_destination() {
    const SigpipeGuard guard;
    Connection connection(library(kStepOpen), kStepOpen, FailureKind::kDeviceUnavailable);
    connection.find_destination();
  }

  std::string job_;
  bool started_ = false;
};

}  // namespace

std::unique_ptr<PrinterPort> make_print_service() {
  return std::make_unique<PrintService>();
}

#else  // built without the print service's headers: there is no printer

namespace {

class UnavailablePrinter final : public PrinterPort {
 public:
  void send(unsigned char) override { fail(FailureKind::kDeviceUnavailable, kStepOpen); }
  void finish_job() override {}
  void cancel_job() noexcept override {}
};

}  // namespace

std::unique_ptr<PrinterPort> make_print_service() {
  return std::make_unique<UnavailablePrinter>();
}

#endif

}  // namespace lendscan
