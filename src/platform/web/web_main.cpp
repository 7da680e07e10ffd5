// The platform's start-up in a web page: the static objects are constructed before this runs;
// it takes the page's content block if it holds one, checks the program's content, sets up the web
// host, runs the program and ends it with the program's result.
#include <string>

#include "platform/console.h"
#include "platform/startup.h"
#include "platform/web/page_bridge.h"
#include "platform/web/web_host.h"

int main() {
    if (const auto page_content = pc::web::page::content(); page_content.data != nullptr) {
        qordox::use_content_block(page_content.data, page_content.size);
    }
    if (const char* reason = qordox::content_damage()) {
        pc::web::page::refuse(std::string("qordox: content damaged (") + reason +
                              "); make it again with qordox-make");
        return 1;
    }
    pc::web::web_host().start();
    pc::end_program(qordox::main());
}
