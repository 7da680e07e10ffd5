// The system's libcups, loaded by its soname at run time rather than linked: a reader is one
// file that needs nothing beside it, and start-up does not pay for libcups and the libraries it
// brings while nobody prints. Only the functions that CupsPrinter calls are resolved.
#pragma once

#include <cups/cups.h>

#include <string>

namespace pc::terminal {

// The soname of the libcups that the headers describe (Debian's libcups2).
inline constexpr const char* CUPS_SONAME = "libcups.so.2";

struct CupsFunctions {
    decltype(&::cupsCancelDestJob) cancel_dest_job;
    decltype(&::cupsCopyDestInfo) copy_dest_info;
    decltype(&::cupsCreateDestJob) create_dest_job;
    decltype(&::cupsEncryption) encryption;
    decltype(&::cupsFinishDestDocument) finish_dest_document;
    decltype(&::cupsFreeDestInfo) free_dest_info;
    decltype(&::cupsFreeDests) free_dests;
    decltype(&::cupsGetNamedDest) get_named_dest;
    decltype(&::cupsGetOption) get_option;
    decltype(&::cupsServer) server;
    decltype(&::cupsSetPasswordCB2) set_password_cb2;
    decltype(&::cupsStartDestDocument) start_dest_document;
    decltype(&::cupsWriteRequestData) write_request_data;
    decltype(&::httpClose) http_close;
    decltype(&::httpConnect2) http_connect2;
    decltype(&::httpSetTimeout) http_set_timeout;
    decltype(&::ippPort) ipp_port;
};

// The outcome of one attempt to load libcups: its functions, or why it could not be used.
struct CupsLoad {
    const CupsFunctions* functions = nullptr;  // null when the library is not usable
    std::string error;                         // the loader's message when functions is null
};

// Loads `soname` (RTLD_NOW | RTLD_LOCAL) and resolves every function, once per soname: later
// calls return the first outcome. A library that loads but lacks a function is not used.
const CupsLoad& load_cups(const char* soname = CUPS_SONAME);

}  // namespace pc::terminal
