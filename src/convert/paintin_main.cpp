// PAINTIN's main(): the host's arguments as the command tail.
#include "convert/command_tail.h"
#include "convert/paintin_program.h"

int main(int argc, char** argv) {
    return convert::paintin(convert::command_tail(argc, argv));
}
