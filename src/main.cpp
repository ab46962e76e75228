/*
 * Hands the command-line arguments to Startup, whose result becomes the exit code.
 */
#include "startup/Startup.h"

int main(int argc, char** argv) {
    return Startup(argc, argv);
}
