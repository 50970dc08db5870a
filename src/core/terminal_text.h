// Text from outside (a server's reply, a file, the command line itself) on its
// way to a terminal: control characters would move the cursor, change colours
// or retitle the window, so they are shown as visible escapes instead.
#pragma once

#include <string>
#include <string_view>

namespace tirvolo {

// The text with every control character except tab and line feed written as
// a visible escape: C0 controls, carriage return and DEL as "\x1b", "\x0d",
// "\x7f"; C1 controls (U+0080 to U+009F, which terminals also obey) as
// "\u009b"; a byte that is not part of valid UTF-8 as "\xff". Everything
// else, other languages' letters included, is left as it is.
std::string TerminalSafe(std::string_view text);

}  // namespace tirvolo
