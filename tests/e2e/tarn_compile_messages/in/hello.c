/*
 * A small C input whose main holds two printf calls.
 */
#include <stdio.h>

int main(void)
{
    printf("hello\n")
    printf("again\n");
    return 0
}
