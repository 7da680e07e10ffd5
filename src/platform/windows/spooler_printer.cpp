#include "platform/windows/spooler_printer.h"

#include <windows.h>
#include <winspool.h>

#include <optional>
#include <string>
#include <vector>

namespace pc::windows {
namespace {

wchar_t JOB_TITLE[] = L"qordox";
wchar_t RAW_DATATYPE[] = L"RAW";

constexpr DWORD NOT_TAKING_JOBS = PRINTER_STATUS_PAUSED | PRINTER_STATUS_ERROR |
                                  PRINTER_STATUS_OFFLINE | PRINTER_STATUS_PAPER_OUT |
                                  PRINTER_STATUS_NOT_AVAILABLE | PRINTER_STATUS_USER_INTERVENTION |
                                  PRINTER_STATUS_DOOR_OPEN | PRINTER_STATUS_PENDING_DELETION;
constexpr DWORD AT_WORK = PRINTER_STATUS_PRINTING | PRINTER_STATUS_BUSY |
                          PRINTER_STATUS_PROCESSING | PRINTER_STATUS_WARMING_UP;

// An open printer handle, closed at the end of its scope.
class OpenPrinterHandle {
  public:
    explicit OpenPrinterHandle(std::wstring name) {
        if (!OpenPrinterW(name.data(), &handle_, nullptr)) {
            handle_ = nullptr;
        }
    }
    ~OpenPrinterHandle() {
        if (handle_ != nullptr) {
            ClosePrinter(handle_);
        }
    }
    OpenPrinterHandle(const OpenPrinterHandle&) = delete;
    OpenPrinterHandle& operator=(const OpenPrinterHandle&) = delete;
    HANDLE get() const { return handle_; }
    HANDLE release() {
        HANDLE handle = handle_;
        handle_ = nullptr;
        return handle;
    }

  private:
    HANDLE handle_ = nullptr;
};

std::uint8_t status_of(HANDLE printer) {
    DWORD needed = 0;
    GetPrinterW(printer, 2, nullptr, 0, &needed);
    if (needed == 0) {
        return PRINTER_ABSENT;
    }
    std::vector<BYTE> buffer(needed);
    if (!GetPrinterW(printer, 2, buffer.data(), needed, &needed)) {
        return PRINTER_ABSENT;
    }
    const auto* info = reinterpret_cast<const PRINTER_INFO_2W*>(buffer.data());
    if ((info->Status & NOT_TAKING_JOBS) != 0 ||
        (info->Attributes & PRINTER_ATTRIBUTE_WORK_OFFLINE) != 0) {
        return PRINTER_OFFLINE;
    }
    return (info->Status & AT_WORK) != 0 ? PRINTER_BUSY : PRINTER_READY;
}

std::uint8_t default_printer_status() {
    const std::optional<std::wstring> name = default_printer();
    if (!name) {
        return PRINTER_ABSENT;
    }
    const OpenPrinterHandle printer(*name);
    return printer.get() != nullptr ? status_of(printer.get()) : PRINTER_ABSENT;
}

bool taking_jobs(std::uint8_t status) {
    return (status & PRINTER_IO_ERROR) == 0;
}

}  // namespace

std::optional<std::wstring> default_printer() {
    DWORD size = 0;
    GetDefaultPrinterW(nullptr, &size);
    if (size == 0) {
        return std::nullopt;
    }
    std::wstring name(size, L'\0');
    if (!GetDefaultPrinterW(name.data(), &size)) {
        return std::nullopt;
    }
    name.resize(size > 0 ? size - 1 : 0);  // the size counted the terminating NUL
    return name;
}

struct SpoolerPrinter::Job {
    HANDLE printer = nullptr;
    DWORD id = 0;  // the spooler's job, once the document was started
    bool page_open = false;
    bool document_ended = false;
    bool failed = false;
};

SpoolerPrinter::SpoolerPrinter() = default;

SpoolerPrinter::~SpoolerPrinter() {
    cancel_job();
}

std::uint8_t SpoolerPrinter::status() {
    return default_printer_status();
}

std::uint8_t SpoolerPrinter::initialise() {
    cancel_job();
    return status();
}

void SpoolerPrinter::begin_job() {
    job_ = std::make_unique<Job>();
    Job& job = *job_;
    job.failed = true;
    const std::optional<std::wstring> name = default_printer();
    if (!name) {
        return;
    }
    OpenPrinterHandle printer(*name);
    if (printer.get() == nullptr || !taking_jobs(status_of(printer.get()))) {
        return;
    }
    DOC_INFO_1W document{JOB_TITLE, nullptr, RAW_DATATYPE};
    job.id = StartDocPrinterW(printer.get(), 1, reinterpret_cast<LPBYTE>(&document));
    job.printer = printer.release();
    if (job.id == 0 || !StartPagePrinter(job.printer)) {
        return;
    }
    job.page_open = true;
    job.failed = false;
}

void SpoolerPrinter::write(std::string_view bytes) {
    if (!job_) {
        begin_job();
    }
    Job& job = *job_;
    while (!job.failed && !bytes.empty()) {
        DWORD written = 0;
        const DWORD piece = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1 << 20));
        if (!WritePrinter(job.printer, const_cast<char*>(bytes.data()), piece, &written) ||
            written == 0) {
            job.failed = true;
            break;
        }
        bytes.remove_prefix(written);
    }
}

bool SpoolerPrinter::end_job() {
    if (!job_) {
        return true;
    }
    Job& job = *job_;
    bool taken = false;
    if (job.page_open && !job.failed) {
        job.page_open = false;
        // A printer paused or taken offline meanwhile holds the job for who knows how long:
        // it is not printing, so the printer is asked again.
        job.document_ended = EndPagePrinter(job.printer) && EndDocPrinter(job.printer);
        taken = job.document_ended && taking_jobs(status_of(job.printer));
    }
    if (taken) {
        ClosePrinter(job.printer);
        job_.reset();
    } else {
        cancel_job();
    }
    return taken;
}

// Drops the job: a document still open is ended unfinished, one already handed over is
// deleted from the printer's queue.
void SpoolerPrinter::cancel_job() {
    if (!job_) {
        return;
    }
    Job& job = *job_;
    if (job.printer != nullptr) {
        if (job.document_ended) {
            SetJobW(job.printer, job.id, 0, nullptr, JOB_CONTROL_DELETE);
        } else if (job.id != 0) {
            AbortPrinter(job.printer);
        }
        ClosePrinter(job.printer);
    }
    job_.reset();
}

}  // namespace pc::windows
