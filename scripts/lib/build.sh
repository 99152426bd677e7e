# shellcheck shell=bash
# How the scripts build the program and run their Python halves, from the top of the checkout.

# configure FLAVOUR [CMAKE_OPTION...]: sets up build/FLAVOUR.
configure() {
    cmake -S . -B "build/$1" -G Ninja --log-level=WARNING -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_COMPILE_WARNING_AS_ERROR=ON "${@:2}"
}

# run_on_release_build SCRIPT: runs a Python script, with the path of the program as its argument.
run_on_release_build() {
    configure release
    cmake --build build/release --target tallyhawk
    env -i PYTHONPATH=tests /usr/bin/python3 -B -u "$1" "$PWD/build/release/tallyhawk"
}
