/*
 * Declares last, a function that takes no arguments and returns an int.
 */
#include <stddef.h>

int last(void);
