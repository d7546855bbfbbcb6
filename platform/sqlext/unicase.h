/* Unicode letter case for the extension, folded by ICU. */
#ifndef ZELMOR_UNICASE_H
#define ZELMOR_UNICASE_H

#include <sqlite3ext.h>

/* Collation UNOCASE: compares code points after simple case folding. */
int zelmorUnicaseCompare(void *unused, int n1, const void *s1, int n2, const void *s2);

/* like(pattern, text [, escape]) with the same folding as UNOCASE. */
void zelmorUnicaseLike(sqlite3_context *ctx, int argc, sqlite3_value **argv);

void zelmorUnicaseLower(sqlite3_context *ctx, int argc, sqlite3_value **argv);
void zelmorUnicaseUpper(sqlite3_context *ctx, int argc, sqlite3_value **argv);

#endif
