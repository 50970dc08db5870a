// The yardstick for a command-line call: a plain C++ program that prints a
// line, built like tirvolo-cli.
#include <iostream>

int main() {
    std::cout << "TAS: 473\n";
    return 0;
}
