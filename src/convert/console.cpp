/*
 * Joins the line breaks and both texts into one string, hands it to standard output in one call
 * and flushes it.
 */
#include "convert/console.h"

#include <cstdio>
#include <string>

namespace convert {

void write_message(std::string_view text, std::string_view more_text) {
    std::string line = "\r\n";
    line += text;
    line += more_text;
    line += "\r\n";
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);
}

} // namespace convert
