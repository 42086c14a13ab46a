# Sourced by run.sh and test.sh. pick_generator DIR sets the array `generator` to the cmake
# options for the build folder DIR: a new folder is generated for Ninja when it is installed (it
# schedules the whole build as one graph); an existing one keeps the generator it was made with.
pick_generator() {
    generator=()
    if [ ! -f "$1/CMakeCache.txt" ] && command -v ninja > /dev/null; then
        generator=(-G Ninja)
    fi
}
