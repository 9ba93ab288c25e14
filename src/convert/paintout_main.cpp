// PAINTOUT's main(): the host's arguments as the command tail.
#include "convert/command_tail.h"
#include "convert/paintout_program.h"

int main(int argc, char** argv) {
    return convert::paintout(convert::command_tail(argc, argv));
}
