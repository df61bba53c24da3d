// The print service: each printer run becomes one job on the default destination.
//
// The destination is looked up and judged at the first byte of a run, so an absent or failing
// printer shows at the first report line. The bytes are then kept in memory and submitted as one
// text/plain job on the same connection when the run finishes: a run that fails or is cancelled
// on the way never reaches the server, so nothing of it can print. The whole conversation with
// the server has one deadline; a server that is silent, or answers too slowly, gives
// kDeviceTimeout within it.
#include "platform/print_service.hpp"

#ifdef LENDSCAN_HAVE_CUPS_HEADERS
#include <pthread.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/cups_library.hpp"
#include "platform/socket_deadline.hpp"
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

// The whole conversation of a printer run with the server, from the first byte (connect, find
// the destination) to the end (create the job, send it, watch it), is over within this time, so
// that the failure is on the screen within 5 s of the first byte whatever the server does.
constexpr auto kConversation = std::chrono::milliseconds(4000);
// A job that failed on the way is cancelled within this time more.
constexpr auto kCancel = std::chrono::milliseconds(500);
// The longest wait for a connection; a refused one fails at once.
constexpr int kConnectMilliseconds = 2000;
// libcups looks at the deadline whenever the server has been silent this long.
constexpr double kSilenceSeconds = 0.25;
// How long a submitted job is watched for the server giving up on it (a failing filter). A real
// printer takes far longer to finish; a job still under way then is taken as printing.
constexpr auto kJobWatch = std::chrono::milliseconds(500);
// The first and the longest pause between two looks at the job: a job on a queue that prints at
// once is seen completed within a millisecond or two of its end.
constexpr auto kFirstJobPoll = std::chrono::milliseconds(1);
constexpr auto kLongestJobPoll = std::chrono::milliseconds(32);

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

// One printer run's connection to the print server and the default destination found on it,
// from the first byte to the end of the job, within one deadline.
class Connection {
 public:
  // Connects to the server that CUPS's conventions name; throws when it cannot.
  explicit Connection(const CupsLibrary& cups) : cups_(cups) {
    deadline_.emplace(kConversation);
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
    deadline_->guard(cups_.httpGetFd(http_));
    cups_.httpSetTimeout(http_, kSilenceSeconds, &Connection::on_silence, this);
  }
  ~Connection() {
    if (dest_ != nullptr) cups_.cupsFreeDests(1, dest_);
    deadline_->guard(-1);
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
  // or loses it. A job the server holds but has not taken whole is cancelled before the throw.
  void submit(const std::string& bytes) {
    // The server was there at the first byte: losing it now is a fault of the job.
    step_ = kStepSubmit;
    unreachable_ = FailureKind::kDeviceFault;
    const int job = create_job();
    if (job == 0) fail_request();
    if (!upload(job, bytes)) {
      const FailureKind failure = request_failure();
      cancel(job);
      fail(failure, step_);
    }
    watch(job);
  }

 private:
  // Keeps waiting for a silent server until the deadline; then gives the request up.
  static int on_silence(http_t*, void* self) {
    return static_cast<Connection*>(self)->deadline_->passed() ? 0 : 1;
  }

  // How a request that got no answer fails: a timeout once the deadline has passed.
  FailureKind request_failure() const {
    return deadline_->passed() ? FailureKind::kDeviceTimeout : unreachable_;
  }

  [[noreturn]] void fail_request() const { fail(request_failure(), step_); }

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

  // Creates the job with the destination's options; its id, or 0 when the server refuses it.
  // The request is made here on the destination found at the first byte: cupsCreateJob would
  // look the destination up twice more before it.
  int create_job() {
    ipp_t* request = cups_.ippNewRequest(IPP_OP_CREATE_JOB);
    add_operation_target(request);
    cups_.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, "LENDSCAN");
    std::vector<cups_option_t> options = job_options();
    for (const ipp_tag_t group : {IPP_TAG_OPERATION, IPP_TAG_JOB, IPP_TAG_SUBSCRIPTION}) {
      cups_.cupsEncodeOptions2(request, static_cast<int>(options.size()), options.data(), group);
    }
    ipp_t* response = cups_.cupsDoRequest(http_, request, resource().c_str());  // frees request
    int job = 0;
    if (response != nullptr) {
      ipp_attribute_t* id = cups_.ippFindAttribute(response, "job-id", IPP_TAG_INTEGER);
      if (id != nullptr && cups_.ippGetStatusCode(response) <= IPP_STATUS_OK_CONFLICTING)
        job = cups_.ippGetInteger(id, 0);
      cups_.ippDelete(response);
    }
    return job;
  }

  // The destination's printer-uri and the user, which every request about a job names.
  void add_operation_target(ipp_t* request) const {
    const std::string uri(option("printer-uri-supported"));
    cups_.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                       uri.c_str());
    cups_.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                       cups_.cupsUser());
  }

  // Where the requests about the destination's jobs go.
  std::string resource() const { return std::string("/printers/") + dest_->name; }

  // Sends the job's one document; true only when the server's final answer says it has taken
  // the whole of it. An answer that never comes leaves the last request's status behind in
  // libcups, so the answer itself is read here.
  bool upload(int job, const std::string& bytes) {
    if (cups_.cupsStartDocument(http_, dest_->name, job, "LENDSCAN report", CUPS_FORMAT_TEXT, 1) !=
            HTTP_STATUS_CONTINUE ||
        cups_.cupsWriteRequestData(http_, bytes.data(), bytes.size()) != HTTP_STATUS_CONTINUE) {
      return false;
    }
    ipp_t* answer = cups_.cupsGetResponse(http_, resource().c_str());
    // "ok, ignored or substituted" and "ok, conflicting" take the job as well.
    const bool taken =
        answer != nullptr && cups_.ippGetStatusCode(answer) <= IPP_STATUS_OK_CONFLICTING;
    cups_.ippDelete(answer);
    return taken;
  }

  // Best effort, on a fresh connection with a short deadline of its own: the failed request may
  // have left this one half-way, and the conversation's deadline may have passed.
  void cancel(int job) {
    deadline_->guard(-1);
    deadline_.emplace(kCancel);
    if (cups_.httpReconnect2(http_, deadline_->milliseconds_left(), nullptr) != 0) return;
    deadline_->guard(cups_.httpGetFd(http_));
    cups_.cupsCancelJob2(http_, dest_->name, job, 0);
  }

  // The job's job-state: 3 pending to 9 completed; 0 when the server does not say.
  int job_state(int job) {
    ipp_t* request = cups_.ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    add_operation_target(request);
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
  // taken the whole job by now: when it no longer answers, or holds the job by its policy
  // (job-hold-until), the job is left to it, not failed (the user would print it twice).
  void watch(int job) {
    const auto until = Clock::now() + kJobWatch;
    for (auto pause = kFirstJobPoll; Clock::now() < until && !deadline_->passed();
         pause = std::min(pause * 2, kLongestJobPoll)) {
      const int state = job_state(job);
      if (state >= IPP_JSTATE_STOPPED && state <= IPP_JSTATE_ABORTED) {
        cancel(job);
        fail(FailureKind::kDeviceFault, step_);
      }
      if (state == 0 || state == IPP_JSTATE_HELD || state == IPP_JSTATE_COMPLETED) return;
      std::this_thread::sleep_for(pause);
    }
  }

  const CupsLibrary& cups_;
  // The conversation's deadline, and then a cancel's.
  std::optional<SocketDeadline> deadline_;
  std::uint16_t step_ = kStepOpen;
  FailureKind unreachable_ = FailureKind::kDeviceUnavailable;
  http_t* http_ = nullptr;
  cups_dest_t* dest_ = nullptr;
};

class PrintService final : public PrinterPort {
 public:
  void send(unsigned char byte) override {
    if (!connection_) {
      const SigpipeGuard guard;
      auto connection = std::make_unique<Connection>(library());
      connection->find_destination();
      connection_ = std::move(connection);
    }
    job_.push_back(static_cast<char>(byte));
  }

  void finish_job() override {
    if (!connection_) return;
    const std::string bytes = std::move(job_);
    const std::unique_ptr<Connection> connection = std::move(connection_);
    cancel_job();
    const SigpipeGuard guard;
    connection->submit(bytes);
  }

  void cancel_job() noexcept override {
    job_.clear();
    connection_.reset();
  }

 private:
  static const CupsLibrary& library() {
    const CupsLibrary* cups = load_cups_library();
    if (cups == nullptr) fail(FailureKind::kDeviceUnavailable, kStepOpen);
    return *cups;
  }

  std::string job_;
  // From the first byte of a run to its end: the destination found then takes the job.
  std::unique_ptr<Connection> connection_;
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
