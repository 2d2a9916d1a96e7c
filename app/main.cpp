// gunsim: the app in a window, or one of its command-line subcommands.
#include <SDL.h>  // on the phone platforms SDL provides the real entry point and calls this main

#include <csignal>
#include <iostream>

#include "app/cli.hpp"

int main(int argc, char** argv) {
    // A write past the file-size limit fails and is said like a full disk, instead of the
    // signal ending the app with nothing said.
    std::signal(SIGXFSZ, SIG_IGN);
    return app::runCli(argc, argv, std::cout, std::cerr);
}
