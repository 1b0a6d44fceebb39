#pragma once

namespace bolimo {

// Parses the command line, starts the engine and the game, runs until the end.
int runGame(int argc, char** argv);

} // namespace bolimo
