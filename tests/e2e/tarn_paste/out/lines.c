#include <stddef.h>

/* Copies the lines of a text into an array of lines, trimming nothing. */
static int split_lines(const char *text, size_t length, struct line *lines,
                       int max_lines)
{
    int count = 0;  
    /* the start of the line being read */
    size_t start = 0;

    if (text == NULL || lines == NULL) {
        return -1;
    }
    for (size_t i = 0; i < length; i++) {
        if (text[i] == '\n') {
            if (count == max_lines) {
                return -1;
            }
            lines[count].start = text + start;
            lines[count].length = i - start;
            count++;
            start = i + 1;
        }
    }
    if (start < length) {
        if (count == max_lines) {
            return -1;
        }
        lines[count].start = text + start;
        lines[count].length = length - start;
        count++;
    }
    /* A last line without a line end still counts: "a\nb" is two. */
    for (int k = 0; k < count; k++) {
        const char *p = lines[k].start;
        while (p < lines[k].start + lines[k].length && (*p == ' ' || *p == '\t')) {
            p++;
        }
        lines[k].indent = (int)(p - lines[k].start);
    }
    return count;   // the number of lines found
}
int last(void);
