# The project's commands: `make run` starts the game, `make test` runs every test.
# Both install what is missing on a fresh Debian 12 machine, then configure and build.

SANITIZE ?=
BUILD_TYPE ?= RelWithDebInfo
# SANITIZE=1 builds with the address and undefined-behaviour sanitizers,
# SANITIZE=thread with the thread sanitizer, each in a build folder of its own.
ifeq ($(SANITIZE),1)
  BUILD_DIR ?= build-sanitize
  CMAKE_FLAGS += -DQZ_SANITIZE=address -DQZ_BUILD_BENCH=OFF
else ifeq ($(SANITIZE),thread)
  BUILD_DIR ?= build-tsan
  CMAKE_FLAGS += -DQZ_SANITIZE=thread -DQZ_BUILD_BENCH=OFF
else
  BUILD_DIR ?= build
  CMAKE_FLAGS += -DQZ_SANITIZE=
endif
JOBS ?= $(shell nproc)
RUN_ARGS ?=

PACKAGES := build-essential cmake ninja-build ccache pkg-config \
  liblua5.1-0-dev lua5.1 libboost-dev zlib1g-dev libminizip-dev liblzf-dev \
  libtinyxml2-dev librecast-dev libspeex-dev libspeexdsp-dev portaudio19-dev \
  libogg-dev libtheora-dev libbullet-dev libsdl2-dev \
  libgtest-dev libgmock-dev libbenchmark-dev

SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: all deps configure build run test bench clean

all: build

deps:
	@missing=""; for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get update -qq && \
	  $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $$missing; \
	fi

configure: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	cd "$(CURDIR)" && ./$(BUILD_DIR)/bin/Velan1 $(RUN_ARGS)

# The whole suite also runs in one process in random order, three times over, so
# that no test leans on what another left behind; then every test on its own.
test: build
	cd "$(CURDIR)" && QZ_SOURCE_DIR="$(CURDIR)" ./$(BUILD_DIR)/bin/qztests --gtest_shuffle --gtest_repeat=3 --gtest_brief=1
	cd $(BUILD_DIR) && ctest -j $(JOBS) --output-on-failure --timeout 300

bench: build
	./$(BUILD_DIR)/bin/qzbench

clean:
	rm -rf build build-sanitize build-tsan
