// The program of one device type: the type is fixed when the program is built.
#include "Program_Main.h"

int main(int argc, char** argv) {
    return program::Program_Main(argc, argv, PLENDOR_DEVICE_TYPE);
}
