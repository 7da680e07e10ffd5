// The platform's start-up in a web page: the static objects are constructed before this runs;
// it takes the page's content block if it holds one, then runs the system on the web host
// (platform/program.h).
#include "platform/program.h"
#include "platform/startup.h"
#include "platform/web/page_bridge.h"
#include "platform/web/web_host.h"

int main() {
    if (const auto page_content = pc::web::page::content(); page_content.data != nullptr) {
        qordox::use_content_block(page_content.data, page_content.size);
    }
    return pc::run_program(pc::web::web_host(), {qordox::content_damage, qordox::main});
}
