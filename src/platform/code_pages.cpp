#include "platform/code_page.h"

namespace pc {

extern const std::array<CodePage, CODE_PAGE_COUNT> CODE_PAGES;

std::span<const CodePage> code_pages() {
    return CODE_PAGES;
}

const CodePage* find_code_page(unsigned number) {
    if (number == 437) {
        return &code_page_437();
    }
    for (const CodePage& page : CODE_PAGES) {
        if (page.number == number) {
            return &page;
        }
    }
    return nullptr;
}

}  // namespace pc
