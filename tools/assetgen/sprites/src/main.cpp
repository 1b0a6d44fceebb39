// Draws the character, effect, pickup and HUD sheets into <assets>/img.
#include "gen.hpp"

#include <cstring>
#include <exception>
#include <functional>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

// Parses the command line, then runs the selected generators side by side, one thread per job, and
// reports failures after the joins. The jobs share ctx through a const reference, and each thread
// writes its error text to its own slot of errors, so no lock is needed. The exit code is 0 when
// no job reported an error, 1 when one did, and 2 for bad or missing arguments.
int main(int argc, char** argv) {
    bolimo::sprites::Ctx ctx;
    std::vector<std::string> only;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc) {
            ctx.img = argv[++i];
        } else if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc) {
            only.emplace_back(argv[++i]);
        } else {
            std::cerr << "usage: sprites_gen --out <img dir> [--only chica|afro|effects|pickups|hud]\n";
            return 2;
        }
    }
    if (ctx.img.empty()) {
        std::cerr << "sprites_gen: --out is required\n";
        return 2;
    }
    using Job = std::pair<const char*, void (*)(const bolimo::sprites::Ctx&)>;
    const std::vector<Job> jobs = {{"chica", bolimo::sprites::genChica},
                                   {"afro", bolimo::sprites::genAfro},
                                   {"effects", bolimo::sprites::genEffects},
                                   {"pickups", bolimo::sprites::genPickups},
                                   {"hud", bolimo::sprites::genHud}};
    // The jobs write disjoint files, so they run side by side; output does not depend on order.
    std::vector<std::thread> threads;
    // Sized before the first thread starts: the threads write into it by reference, and growing it
    // later would move the slots under them.
    std::vector<std::string> errors(jobs.size());
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        bool wanted = only.empty();
        for (const auto& o : only)
            wanted = wanted || o == jobs[i].first;
        if (!wanted) continue;
        // i is captured by value because the loop advances it while the thread runs. The catch
        // sits inside the thread, since a std::exception escaping here would terminate the
        // process.
        threads.emplace_back([&, i] {
            try {
                jobs[i].second(ctx);
            } catch (const std::exception& e) {
                errors[i] = e.what();
            }
        });
    }
    for (auto& t : threads)
        t.join();
    int rc = 0;
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        if (!errors[i].empty()) {
            std::cerr << "sprites_gen: " << jobs[i].first << ": " << errors[i] << "\n";
            rc = 1;
        }
    }
    return rc;
}
