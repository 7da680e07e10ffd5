#include "platform/terminal/cups_printer.h"

#include <pthread.h>
#include <signal.h>

#include <cstring>
#include <ctime>

#include "platform/printer_device.h"

namespace pc::terminal {
namespace {

constexpr const char* JOB_TITLE = "qordox";
// How long any one exchange with the scheduler may take: one that does not answer in time (a
// scheduler that hangs) reads as not there, rather than holding the program.
constexpr int SPOOLER_TIMEOUT_MS = 3000;

bool option_is(const CupsFunctions& cups, const cups_dest_t& dest, const char* name,
               const char* value) {
    const char* found = cups.get_option(name, dest.num_options, dest.options);
    return found != nullptr && std::strcmp(found, value) == 0;
}

std::uint8_t status_of(const CupsFunctions& cups, const cups_dest_t* dest) {
    if (dest == nullptr) {
        return PRINTER_ABSENT;
    }
    if (option_is(cups, *dest, "printer-state", "5") ||
        option_is(cups, *dest, "printer-is-accepting-jobs", "false")) {
        return PRINTER_OFFLINE;
    }
    return option_is(cups, *dest, "printer-state", "4") ? PRINTER_BUSY : PRINTER_READY;
}

bool succeeded(ipp_status_t status) {
    return status <= IPP_STATUS_OK_EVENTS_COMPLETE;
}

// A connection of our own to the scheduler, on which every wait gives up after
// SPOOLER_TIMEOUT_MS (libcups' own connection waits a minute); null when none can be made.
http_t* connect_to_spooler(const CupsFunctions& cups) {
    http_t* http = cups.http_connect2(cups.server(), cups.ipp_port(), nullptr, AF_UNSPEC,
                                      cups.encryption(), 1, SPOOLER_TIMEOUT_MS, nullptr);
    if (http != nullptr) {
        cups.http_set_timeout(http, SPOOLER_TIMEOUT_MS / 1000.0, nullptr, nullptr);
    }
    return http;
}

// One short exchange on a connection of its own, closed afterwards.
class SpoolerConnection {
  public:
    explicit SpoolerConnection(const CupsFunctions& cups)
        : cups_(cups), http_(connect_to_spooler(cups)) {}
    ~SpoolerConnection() {
        if (http_ != nullptr) {
            cups_.http_close(http_);
        }
    }
    SpoolerConnection(const SpoolerConnection&) = delete;
    SpoolerConnection& operator=(const SpoolerConnection&) = delete;
    http_t* get() const { return http_; }

  private:
    const CupsFunctions& cups_;
    http_t* http_;
};

// The default destination with its state; null when there is none, or no scheduler answers.
cups_dest_t* default_destination(const CupsFunctions& cups, http_t* http) {
    return http != nullptr ? cups.get_named_dest(http, nullptr, nullptr) : nullptr;
}

// The default destination is there and not stopped (a job sent to it goes on to print).
bool printing_now(const CupsFunctions& cups) {
    const SpoolerConnection connection(cups);
    cups_dest_t* dest = default_destination(cups, connection.get());
    const bool printing = dest != nullptr && !option_is(cups, *dest, "printer-state", "5");
    if (dest != nullptr) {
        cups.free_dests(1, dest);
    }
    return printing;
}

// libcups would otherwise ask for a password on the terminal, which the host has in raw mode.
const char* no_password(const char*, http_t*, const char*, const char*, void*) {
    return nullptr;
}

// A spooler that goes away mid-job must not kill the program with SIGPIPE: the write fails
// instead. Blocks the signal for this thread while alive and drops one it raised.
class SigpipeBlocked {
  public:
    SigpipeBlocked() {
        sigemptyset(&pipe_);
        sigaddset(&pipe_, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe_, &previous_);
    }
    ~SigpipeBlocked() {
        sigset_t pending;
        sigpending(&pending);
        if (sigismember(&pending, SIGPIPE) == 1) {
            const timespec no_wait{};
            sigtimedwait(&pipe_, nullptr, &no_wait);
        }
        pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
    }
    SigpipeBlocked(const SigpipeBlocked&) = delete;
    SigpipeBlocked& operator=(const SigpipeBlocked&) = delete;

  private:
    sigset_t pipe_;
    sigset_t previous_;
};

}  // namespace

// One raw job on its own connection, so that status requests stay free meanwhile.
struct CupsPrinter::Job {
    explicit Job(const CupsFunctions& functions) : cups(functions) {}
    const CupsFunctions& cups;
    cups_dest_t* dest = nullptr;
    http_t* http = nullptr;
    cups_dinfo_t* info = nullptr;
    int id = 0;
    bool document_open = false;
    bool failed = false;

    Job(const Job&) = delete;
    Job& operator=(const Job&) = delete;
    ~Job() {
        if (info != nullptr) {
            cups.free_dest_info(info);
        }
        if (http != nullptr) {
            cups.http_close(http);
        }
        if (dest != nullptr) {
            cups.free_dests(1, dest);
        }
    }
};

CupsPrinter::CupsPrinter(const CupsFunctions& cups) : cups_(cups) {
    cups_.set_password_cb2(no_password, nullptr);
}

CupsPrinter::~CupsPrinter() {
    cancel_job();
}

std::uint8_t CupsPrinter::status() {
    SigpipeBlocked quiet;
    const SpoolerConnection connection(cups_);
    cups_dest_t* dest = default_destination(cups_, connection.get());
    const std::uint8_t bits = status_of(cups_, dest);
    if (dest != nullptr) {
        cups_.free_dests(1, dest);
    }
    return bits;
}

std::uint8_t CupsPrinter::initialise() {
    cancel_job();
    return status();
}

void CupsPrinter::begin_job() {
    job_ = std::make_unique<Job>(cups_);
    Job& job = *job_;
    job.failed = true;
    job.http = connect_to_spooler(cups_);
    job.dest = default_destination(cups_, job.http);
    if (job.dest == nullptr) {
        return;
    }
    job.info = cups_.copy_dest_info(job.http, job.dest);
    if (job.info == nullptr || !succeeded(cups_.create_dest_job(job.http, job.dest, job.info,
                                                                &job.id, JOB_TITLE, 0, nullptr))) {
        return;
    }
    if (cups_.start_dest_document(job.http, job.dest, job.info, job.id, JOB_TITLE, CUPS_FORMAT_RAW,
                                  0, nullptr, 1) != HTTP_STATUS_CONTINUE) {
        return;
    }
    job.document_open = true;
    job.failed = false;
}

void CupsPrinter::write(std::string_view bytes) {
    SigpipeBlocked quiet;
    if (!job_) {
        begin_job();
    }
    if (job_->failed || bytes.empty()) {
        return;
    }
    if (cups_.write_request_data(job_->http, bytes.data(), bytes.size()) != HTTP_STATUS_CONTINUE) {
        job_->failed = true;
    }
}

bool CupsPrinter::end_job() {
    if (!job_) {
        return true;
    }
    SigpipeBlocked quiet;
    Job& job = *job_;
    bool taken = false;
    if (job.document_open) {
        job.document_open = false;
        // libcups can report success for a connection that the scheduler closed part-way, and a
        // printer stopped meanwhile holds the job for who knows how long: either way the job is
        // not printing, so the destination is asked again.
        taken = succeeded(cups_.finish_dest_document(job.http, job.dest, job.info)) &&
                !job.failed && printing_now(cups_);
    }
    if (taken) {
        job_.reset();
    } else {
        cancel_job();
    }
    return taken;
}

// Drops the job's connection (ending an open document unfinished), then asks the spooler to
// cancel the job if it was created.
void CupsPrinter::cancel_job() {
    if (!job_) {
        return;
    }
    SigpipeBlocked quiet;
    if (job_->http != nullptr) {
        cups_.http_close(job_->http);
        job_->http = nullptr;
    }
    if (job_->id > 0) {
        const SpoolerConnection connection(cups_);
        if (connection.get() != nullptr) {
            cups_.cancel_dest_job(connection.get(), job_->dest, job_->id);
        }
    }
    job_.reset();
}

}  // namespace pc::terminal
