# The two set-up commands: `make play` builds and starts the game, `make test` runs the
# whole suite (then again under AddressSanitizer and UndefinedBehaviorSanitizer).
# Both install what is missing first and are safe to run again.
JOBS ?= $(shell nproc)
BUILD ?= build
BUILD_ASAN ?= build-asan
HEADLESS = SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

.PHONY: play test test-robustesse deps build build-asan bench docs deb

deps:
	@sh scripts/paquets.sh

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD) -j $(JOBS)

build-asan: deps
	cmake -S . -B $(BUILD_ASAN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESTRAVEL_SANITIZE=ON
	cmake --build $(BUILD_ASAN) -j $(JOBS)

play: build
	./$(BUILD)/kestravel

test: build build-asan
	cd $(BUILD) && $(HEADLESS) ctest --output-on-failure -j $(JOBS)
	cd $(BUILD_ASAN) && $(HEADLESS) ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 ctest --output-on-failure -j $(JOBS)

# The Debian package of the game, made from the Release build: build/kestravel_VERSION_ARCH.deb
# (dist/paquet_deb.sh).
deb: build
	bash dist/paquet_deb.sh $(BUILD)

# The long robustness run: every broken-pack case, millions of random frames, valgrind on a
# whole game, five minutes of fuzzing (scripts/robustesse.sh). About an hour on 2 cores.
test-robustesse: build build-asan
	bash scripts/robustesse.sh $(BUILD) $(BUILD_ASAN)

# The benchmark report, docs/BENCHMARKS.md (bench/rapport.sh; RUNS=5 runs of everything).
RUNS ?= 5
bench: build
	bash bench/rapport.sh $(BUILD) $(RUNS)

# The screenshots and timelines of docs/, remade from autopilot runs (docs/images.sh).
docs: build
	sh docs/images.sh $(BUILD)
