/*
 * Splits CSV text in place, one field per call, leaving each field as a zero-terminated string
 * inside the caller's buffer, which is overwritten along the way.
 */
#include "framework/core/alerts.h"
#include "framework/core/localized_strings.h"

// For the row a,"b,c" ended by a line feed, the calls return a, then b,c with endOfRow true, then
// null.
char* CSVIterator(char** csvCursor, bool* endOfRow) {
    GAME_ASSERT(csvCursor);
    GAME_ASSERT(*csvCursor);

    char* reader = *csvCursor;
    if (*reader == '\0') {
        *csvCursor = nullptr;
        *endOfRow = true;
        return nullptr;
    }

    *endOfRow = false;
    bool quoted = false;
    if (*reader == '"') {
        quoted = true;
        reader++;
    }

    // Field characters are copied back over the text from the field's start,
    // so the field ends up as one contiguous, zero-terminated run.
    char* const field = reader;
    char* writer = reader;
    bool closedQuote = false;
    for (;;) {
        char c = *reader;
        if (c == '\0') break;
        reader++;
        // Drops the CR of a CR LF pair, inside quotes too; the LF is handled on the next turn.
        if (c == '\r' && *reader == '\n') continue;

        // After a closing quote only a comma, a line end or the end of the text may follow, so a
        // doubled quote is fatal.
        if (closedQuote) {
            if (c == ',') break;
            if (c == '\n') {
                *endOfRow = true;
                break;
            }
            GAME_ASSERT_MESSAGE(false, "unexpected token in CSV file");
        } else if (quoted) {
            if (c == '"') {
                closedQuote = true;
                continue;
            }
        } else {
            if (c == ',') break;
            if (c == '\n') {
                *endOfRow = true;
                break;
            }
        }
        GAME_ASSERT_MESSAGE(writer < reader, "writer went past reader!!!");
        *writer++ = c;
    }

    *writer = '\0';
    *csvCursor = reader;
    return field;
}
