#include "platform/terminal/cups_printer.h"

#include <cups/cups.h>
#include <pthread.h>
#include <signal.h>

#include <cstring>
#include <ctime>

#include "platform/printer.h"

namespace pc::terminal {
namespace {

constexpr const char* JOB_TITLE = "qordox";
constexpr int CONNECT_TIMEOUT_MS = 30000;

// Status bits when the printer is not there at all: no scheduler, or no destination.
constexpr std::uint8_t ABSENT = PRINTER_TIMEOUT | PRINTER_IO_ERROR;
// A printer that is there but takes no job: stopped, or rejecting jobs.
constexpr std::uint8_t OFFLINE = PRINTER_IO_ERROR;
constexpr std::uint8_t BUSY = PRINTER_SELECTED;
constexpr std::uint8_t READY = PRINTER_SELECTED | PRINTER_NOT_BUSY;

bool option_is(const cups_dest_t& dest, const char* name, const char* value) {
    const char* found = cupsGetOption(name, dest.num_options, dest.options);
    return found != nullptr && std::strcmp(found, value) == 0;
}

std::uint8_t status_of(const cups_dest_t* dest) {
    if (dest == nullptr) {
        return ABSENT;
    }
    if (option_is(*dest, "printer-state", "5") ||
        option_is(*dest, "printer-is-accepting-jobs", "false")) {
        return OFFLINE;
    }
    return option_is(*dest, "printer-state", "4") ? BUSY : READY;
}

bool succeeded(ipp_status_t status) {
    return status <= IPP_STATUS_OK_EVENTS_COMPLETE;
}

// The default destination is there and not stopped (a job sent to it goes on to print).
bool printing_now() {
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
    const bool printing = dest != nullptr && !option_is(*dest, "printer-state", "5");
    if (dest != nullptr) {
        cupsFreeDests(1, dest);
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
    cups_dest_t* dest = nullptr;
    http_t* http = nullptr;
    cups_dinfo_t* info = nullptr;
    int id = 0;
    bool document_open = false;
    bool failed = false;

    Job() = default;
    Job(const Job&) = delete;
    Job& operator=(const Job&) = delete;
    ~Job() {
        if (info != nullptr) {
            cupsFreeDestInfo(info);
        }
        if (http != nullptr) {
            httpClose(http);
        }
        if (dest != nullptr) {
            cupsFreeDests(1, dest);
        }
    }
};

CupsPrinter::CupsPrinter() {
    cupsSetPasswordCB2(no_password, nullptr);
}

CupsPrinter::~CupsPrinter() {
    cancel_job();
}

std::uint8_t CupsPrinter::status() {
    SigpipeBlocked quiet;
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
    const std::uint8_t bits = status_of(dest);
    if (dest != nullptr) {
        cupsFreeDests(1, dest);
    }
    return bits;
}

std::uint8_t CupsPrinter::initialise() {
    cancel_job();
    return status();
}

void CupsPrinter::begin_job() {
    job_ = std::make_unique<Job>();
    Job& job = *job_;
    job.failed = true;
    job.dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
    if (job.dest == nullptr) {
        return;
    }
    job.http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                            CONNECT_TIMEOUT_MS, nullptr);
    if (job.http == nullptr) {
        return;
    }
    job.info = cupsCopyDestInfo(job.http, job.dest);
    if (job.info == nullptr || !succeeded(cupsCreateDestJob(job.http, job.dest, job.info, &job.id,
                                                            JOB_TITLE, 0, nullptr))) {
        return;
    }
    if (cupsStartDestDocument(job.http, job.dest, job.info, job.id, JOB_TITLE, CUPS_FORMAT_RAW, 0,
                              nullptr, 1) != HTTP_STATUS_CONTINUE) {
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
    if (cupsWriteRequestData(job_->http, bytes.data(), bytes.size()) != HTTP_STATUS_CONTINUE) {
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
        taken = succeeded(cupsFinishDestDocument(job.http, job.dest, job.info)) && !job.failed &&
                printing_now();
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
        httpClose(job_->http);
        job_->http = nullptr;
    }
    if (job_->id > 0) {
        cupsCancelDestJob(CUPS_HTTP_DEFAULT, job_->dest, job_->id);
    }
    job_.reset();
}

}  // namespace pc::terminal
