#pragma once

namespace bolimo {

// The program: parses the command line, finds data/ and assets/, opens the log, checks the
// player's own levels, opens the window as the player left it, runs start-up (Arranque) and
// the game until the end, and remembers the window for the next run.
int runGame(int argc, char** argv);

} // namespace bolimo
