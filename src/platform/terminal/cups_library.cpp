#include "platform/terminal/cups_library.h"

#include <dlfcn.h>

#include <map>

namespace pc::terminal {
namespace {

std::string loader_error(const char* fallback) {
    const char* message = dlerror();
    return message != nullptr ? message : fallback;
}

template <typename Function>
bool resolve(void* library, const char* name, Function& function, std::string& error) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    if (function == nullptr) {
        error = loader_error(name);
    }
    return function != nullptr;
}

bool resolve_all(void* library, CupsFunctions& f, std::string& error) {
    return resolve(library, "cupsCancelDestJob", f.cancel_dest_job, error) &&
           resolve(library, "cupsCopyDestInfo", f.copy_dest_info, error) &&
           resolve(library, "cupsCreateDestJob", f.create_dest_job, error) &&
           resolve(library, "cupsEncryption", f.encryption, error) &&
           resolve(library, "cupsFinishDestDocument", f.finish_dest_document, error) &&
           resolve(library, "cupsFreeDestInfo", f.free_dest_info, error) &&
           resolve(library, "cupsFreeDests", f.free_dests, error) &&
           resolve(library, "cupsGetNamedDest", f.get_named_dest, error) &&
           resolve(library, "cupsGetOption", f.get_option, error) &&
           resolve(library, "cupsServer", f.server, error) &&
           resolve(library, "cupsSetPasswordCB2", f.set_password_cb2, error) &&
           resolve(library, "cupsStartDestDocument", f.start_dest_document, error) &&
           resolve(library, "cupsWriteRequestData", f.write_request_data, error) &&
           resolve(library, "httpClose", f.http_close, error) &&
           resolve(library, "httpConnect2", f.http_connect2, error) &&
           resolve(library, "httpSetTimeout", f.http_set_timeout, error) &&
           resolve(library, "ippPort", f.ipp_port, error);
}

struct LoadedCups {
    CupsFunctions functions{};
    CupsLoad load;
};

void load_into(const char* soname, LoadedCups& loaded) {
    dlerror();  // drops a message left by an earlier call
    void* library = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        loaded.load.error = loader_error(soname);
        return;
    }
    // A library without every function stays loaded: unloading libraries that register
    // handlers of their own (libcups' dependencies do) is not safe.
    if (resolve_all(library, loaded.functions, loaded.load.error)) {
        loaded.load.functions = &loaded.functions;
    }
}

}  // namespace

const CupsLoad& load_cups(const char* soname) {
    static std::map<std::string, LoadedCups> loads;
    const auto [entry, inserted] = loads.try_emplace(soname);
    if (inserted) {
        load_into(soname, entry->second);
    }
    return entry->second.load;
}

}  // namespace pc::terminal
