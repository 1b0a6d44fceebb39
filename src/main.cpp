/*
 * Passes the command line to runGame() and returns its result.
 */
#include "app/app.hpp"

int main(int argc, char** argv) {
    return bolimo::runGame(argc, argv);
}
