# Two commands matter: `make run` and `make test`. Everything else is a step of those.
SANITIZE ?= 0
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
# Extra options for `make run` (it opens the book after the logo; e.g. ARGS="--build phone").
ARGS ?=
ifeq ($(SANITIZE),1)
BUILD_DIR ?= build-san
CMAKE_FLAGS += -DBOLIMO_SANITIZE=ON -DBOLIMO_WERROR=ON -DCMAKE_BUILD_TYPE=Debug
else
BUILD_DIR ?= build
CMAKE_FLAGS += -DCMAKE_BUILD_TYPE=RelWithDebInfo
endif
ifeq ($(WERROR),1)
CMAKE_FLAGS += -DBOLIMO_WERROR=ON
endif

# `make fuzz`: every fuzz target for FUZZ_SECONDS each (clang-14, libFuzzer, ASan/UBSan).
FUZZ_SECONDS ?= 120

.PHONY: deps configure build run test bench fuzz clean contact-sheet scores package

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD_DIR) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

# Only the game and its assets: no test framework, no tests built.
run: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target bolimo
	./$(BUILD_DIR)/bolimo --windowed $(ARGS)

# The leaderboard server on localhost (SQLite file in build/); the game reaches it with
# `--scores-url http://127.0.0.1:$(SCORES_PORT)`.
SCORES_PORT ?= 8080
scores: build
	./$(BUILD_DIR)/server/bolimo-scores --port $(SCORES_PORT) --db $(BUILD_DIR)/scores.db

test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

# The real game with its generated assets; window figures under a virtual display.
bench: build
	@cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build build-bench -j $(JOBS) --target bolimo bolimo_bench
	@for b in build-bench/bench/bench_*; do echo "== $$b"; \
	  SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x800x24" $$b $(CURDIR)/build-bench/bolimo || exit 1; done

fuzz: deps
	@CC=clang-14 CXX=clang++-14 cmake -S . -B build-fuzz -DBOLIMO_FUZZ=ON -DBOLIMO_ASSETS=OFF \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build build-fuzz -j $(JOBS) --target bolimo_fuzz
	@bash scripts/fuzz.sh build-fuzz $(FUZZ_SECONDS)

contact-sheet: build
	@cmake --build $(BUILD_DIR) --target contact_sheet picture_montage

# A Debian package of the installed game, in $(BUILD_DIR).
package: build
	@cd $(BUILD_DIR) && cpack -G DEB

clean:
	rm -rf build build-san build-bench build-fuzz
