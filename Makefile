PRESET ?= dev
JOBS ?= $(shell nproc)

.PHONY: run test build setup format bench determinism fuzz restarts lockstep clean

run: setup
	$(MAKE) build PRESET=release TARGET=tarvo
	build/release/bin/tarvo $(ARGS)

test: setup
	$(MAKE) build
	ctest --test-dir build/$(PRESET) --output-on-failure --no-tests=error -j$(JOBS)

build:
	cmake --preset $(PRESET)
	ln -sf build/$(PRESET)/compile_commands.json compile_commands.json
	cmake --build build/$(PRESET) -j$(JOBS) $(if $(TARGET),--target $(TARGET))

# The peak memory of a battle on screen is the process's, so it is measured in a process of its own.
bench: setup
	$(MAKE) build PRESET=release TARGET=tarvo-bench
	build/release/bin/tarvo-bench --benchmark_filter=battlePeakMemory
	build/release/bin/tarvo-bench --benchmark_filter=-battlePeakMemory $(ARGS)

determinism: setup
	@tools/scripts/install_packages.sh clang-16 g++-aarch64-linux-gnu qemu-user
	tools/scripts/check_determinism.sh $(JOBS)

# libFuzzer on what peers and files can send, FUZZ_SECONDS (300) for each target.
FUZZ_SECONDS ?= 300
fuzz: setup
	@tools/scripts/install_packages.sh clang-16 libclang-rt-16-dev
	cmake --preset fuzz
	cmake --build build/fuzz -j$(JOBS) --target fuzz_targets
	tools/scripts/run_fuzzers.sh $(FUZZ_SECONDS) $(JOBS)

# Kills the client at random moments, ROUNDS (20) times, and checks that it comes back with its files whole; then kills
# it in the middle of payments, of a shop purchase and of a mail's claim, and checks that each is credited exactly once.
ROUNDS ?= 20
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

setup:
	@tools/scripts/install_packages.sh

# Formats the sources that differ from main; `make format ALL=1` formats every one.
format:
	@{ git ls-files -o --exclude-standard; $(if $(ALL),git ls-files,git diff --name-only --diff-filter=d --merge-base main); } \
	  | grep -E '\.(h|cpp)$$' | xargs -r clang-format -i

clean:
	rm -rf build compile_commands.json
