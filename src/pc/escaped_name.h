// A name as it may be written to a terminal: a file name can hold any byte but "/" and the zero
// byte, and the controls among them (ESC above all) would act on the terminal that shows it.
#pragma once

#include <string>
#include <string_view>

namespace pc {

// The name with every control character (C0, DEL and the C1 controls U+0080 to U+009F) and every
// byte that is not part of valid UTF-8 written as \xHH, and "\" as "\\", so that what is shown
// can be told apart from what is escaped. Every other character stands as it is.
std::string escaped_name(std::string_view name);

} // namespace pc
