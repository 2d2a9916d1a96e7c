// gunsim: the app in a window, or one of its command-line subcommands.
#include <SDL.h>  // on the phone platforms SDL provides the real entry point and calls this main

#include <iostream>

#include "app/cli.hpp"

int main(int argc, char** argv) {
    return app::runCli(argc, argv, std::cout, std::cerr);
}
