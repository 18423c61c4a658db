PRESET ?= dev
JOBS ?= $(shell nproc)

.PHONY: run test build setup format bench instructions determinism fuzz restarts lockstep monkey clean

run: setup
	$(MAKE) build PRESET=release TARGET=tarvo
	build/release/bin/tarvo $(ARGS)

test: setup
	$(MAKE) build
	ctest --test-dir build/$(PRESET) --output-on-failure --no-tests=error -j$(JOBS)

build:
	cmake --preset $(PRESET)
	ln -sf build/$(PRESET)/compile_commands.json compile_commands.json
	CMAKE_BUILD_PARALLEL_LEVEL=$(JOBS) cmake --build build/$(PRESET) -j$(JOBS) $(if $(TARGET),--target $(TARGET))

# The peak memory of a battle on screen is the process's, so it is measured in a process of its own. With PGO=0, the
# battle is measured without its profile (the release-plain preset).
OPTIMISED = $(if $(filter 0,$(PGO)),release-plain,release)
bench: setup
	$(MAKE) build PRESET=$(OPTIMISED) TARGET=tarvo-bench
	build/$(OPTIMISED)/bin/tarvo-bench --benchmark_filter=battlePeakMemory
	build/$(OPTIMISED)/bin/tarvo-bench --benchmark_filter=-battlePeakMemory $(ARGS)

# The instructions that a crowded ranked battle takes a unit and a tick, counted by valgrind at 20, 150 and 300 units,
# or at UNITS; with PGO=0, without the battle's profile; with MISSES=1, also its cache misses and mispredictions.
instructions: setup
	$(MAKE) build PRESET=$(OPTIMISED) TARGET=tarvo-sim
	MISSES=$(MISSES) tools/scripts/count_instructions.sh build/$(OPTIMISED)/bin/tarvo-sim $(UNITS)

# Plays BATTLES (30) battles of each mode in five builds and compares their hashes, which chain every tick.
determinism: setup
	@tools/scripts/install_packages.sh clang-16 g++-aarch64-linux-gnu qemu-user
	BATTLES=$(BATTLES) tools/scripts/check_determinism.sh $(JOBS)

# libFuzzer on what peers and files can send, FUZZ_SECONDS (300) for each target, or for those that FUZZ_TARGETS
# names (chat_frames pay_files ...).
FUZZ_SECONDS ?= 300
fuzz: setup
	@tools/scripts/install_packages.sh clang-16 libclang-rt-16-dev
	cmake --preset fuzz
	cmake --build build/fuzz -j$(JOBS) --target fuzz_targets
	tools/scripts/run_fuzzers.sh $(FUZZ_SECONDS) $(JOBS) $(FUZZ_TARGETS)

# Kills the client at random moments, ROUNDS (20) times, and checks that it comes back with its files whole; then kills
# it in the middle of payments, of a shop purchase and of a mail's claim, and checks that each is credited exactly once.
ROUNDS ?= 20
restarts: export ASAN_OPTIONS ?= verify_asan_link_order=0
restarts: setup
	$(MAKE) build TARGET=tarvo-drive
	DRIVE=build/$(PRESET)/bin/tarvo-drive tools/scripts/check_kill_restart.sh $(ROUNDS)
	DRIVE=build/$(PRESET)/bin/tarvo-drive tools/scripts/check_payment_restart.sh $(ROUNDS)
	DRIVE=build/$(PRESET)/bin/tarvo-drive tools/scripts/check_purchase_restart.sh $(ROUNDS)

# Plays MATCHES (200) ranked matches between two clients, cutting one side off at a random moment of each: both sides
# and both records must agree on every match. SEED picks the moments.
MATCHES ?= 200
SEED ?= 1
lockstep: setup
	$(MAKE) build TARGET=tarvo-drive
	DRIVE=build/$(PRESET)/bin/tarvo-drive LOGS=build/$(PRESET)/lockstep tools/scripts/check_lockstep.sh $(MATCHES) $(SEED)

# Random taps, TAPS (5000) a run, on each seed from FIRST to LAST (1 to 4), on a new device, for a stocked player and
# for one keeping to the seed's feature, at four window sizes; with PRESET=asan under the sanitizers. Failed runs' logs
# go to build/PRESET/monkey.
TAPS ?= 5000
FIRST ?= 1
LAST ?= 4
monkey: export ASAN_OPTIONS ?= verify_asan_link_order=0
monkey: setup
	$(MAKE) build TARGET=tarvo-drive
	DRIVE=build/$(PRESET)/bin/tarvo-drive LOGS=build/$(PRESET)/monkey tools/scripts/run_monkey.sh $(TAPS) $(FIRST) $(LAST) $(JOBS)

setup:
	@tools/scripts/install_packages.sh

# Formats the sources that differ from main; `make format ALL=1` formats every one.
format:
	@{ git ls-files -o --exclude-standard; $(if $(ALL),git ls-files,git diff --name-only --diff-filter=d --merge-base main); } \
	  | grep -E '\.(h|cpp)$$' | xargs -r clang-format -i

clean:
	rm -rf build compile_commands.json
