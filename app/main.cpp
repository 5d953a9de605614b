// keyhole: the game's executable. Reads the command line and hands over to the shell.
#include <chrono>
#include <cstdio>
#include <string>

#include "app/CommandLine.h"
#include "app/Shell.h"

int main(int argc, char** argv) {
    const auto start = std::chrono::steady_clock::now();
    const keyhole::CommandLineResult parsed = keyhole::ParseCommandLine(argc, argv);
    if (!parsed.ok()) {
        std::fprintf(stderr, "keyhole: %s\n", parsed.error.c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(keyhole::HelpText().c_str(), stdout);
        return 0;
    }
    if (parsed.options.version) {
        std::printf("keyhole %s\n", KEYHOLE_VERSION);
        return 0;
    }
    keyhole::Shell shell(parsed.options, start);
    return shell.Run();
}
