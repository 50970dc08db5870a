#include "cli/cli.h"

namespace tirvolo {
int RunCli(const std::vector<std::string>&, std::ostream&, std::ostream& err) {
    err << "tirvolo-cli: not built yet\n";
    return 2;
}
}  // namespace tirvolo
