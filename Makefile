# The two set-up commands: `make play` builds and starts the game, `make test` runs the
# whole suite (then again under AddressSanitizer and UndefinedBehaviorSanitizer), the
# browser tests among them. Both install what is missing first (play only what building and
# playing need, scripts/paquets.sh jeu; test the rest too) and are safe to run again.
# `make web` builds the game for the browser: the page to publish is build-web/page/, which
# `make serve` serves.
JOBS ?= $(shell nproc)
BUILD ?= build
BUILD_ASAN ?= build-asan
WEB ?= build-web
PORT ?= 8000
HEADLESS = SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# Debian's Emscripten optimiser loads node's acorn module from Debian's own node folder.
export NODE_PATH := /usr/share/nodejs$(if $(NODE_PATH),:$(NODE_PATH))

.PHONY: play test test-robustesse deps deps-tests deps-web build build-asan web serve bench docs deb

deps:
	@sh scripts/paquets.sh jeu

deps-tests:
	@sh scripts/paquets.sh tests

deps-web:
	@sh scripts/paquets.sh web

# The test program is built unless the build is only for playing (TESTS=OFF: `make play`,
# which has not installed GoogleTest).
TESTS ?= ON
build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DKESTRAVEL_TESTS=$(TESTS)
	cmake --build $(BUILD) -j $(JOBS)

build-asan: deps deps-tests
	cmake -S . -B $(BUILD_ASAN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESTRAVEL_SANITIZE=ON
	cmake --build $(BUILD_ASAN) -j $(JOBS)

play: TESTS = OFF
play: build
	./$(BUILD)/kestravel

# The browser build: the same game and the pack made by the native build's generator.
web: build deps-web
	emcmake cmake -S platform/web -B $(WEB) -DPACK=$(CURDIR)/$(BUILD) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(WEB) -j $(JOBS)

# The page on http://127.0.0.1:$(PORT)/ (this machine only) until interrupted.
serve: web
	node scripts/serveur.mjs $(WEB)/page $(PORT)

# The browser tests' npm packages, as pinned by tests/web/package-lock.json; no browser is
# downloaded (the tests drive Debian's Chromium).
tests/web/node_modules/.package-lock.json: tests/web/package-lock.json tests/web/package.json
	cd tests/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund

test: deps-tests build build-asan web tests/web/node_modules/.package-lock.json
	cd $(BUILD) && $(HEADLESS) KESTRAVEL_WEB=$(CURDIR)/$(WEB) ctest --output-on-failure -j $(JOBS)
	cd $(BUILD_ASAN) && $(HEADLESS) ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$(CURDIR)/tests/suite/lsan.supp:print_suppressions=0 ctest --output-on-failure -j $(JOBS)

# The Debian packages, built from this tree by dpkg-buildpackage as a Debian uploader builds
# them (debian/): the source package and the binary packages kestravel and kestravel-data,
# in the folder above this one (../kestravel_VERSION_ARCH.changes and the files it names).
deb: deps deps-tests
	dpkg-buildpackage -us -uc -j$(JOBS)

# The long robustness run: every broken-pack case, millions of random frames, valgrind on a
# whole game, five minutes of fuzzing each for the font and the input scripts
# (scripts/robustesse.sh). About an hour on 2 cores.
test-robustesse: build build-asan
	bash scripts/robustesse.sh $(BUILD) $(BUILD_ASAN)

# The benchmark report, docs/BENCHMARKS.md (bench/rapport.sh; RUNS=5 runs of everything).
RUNS ?= 5
bench: build
	bash bench/rapport.sh $(BUILD) $(RUNS)

# The screenshots and timelines of docs/, remade from autopilot runs (docs/images.sh).
docs: build
	sh docs/images.sh $(BUILD)
