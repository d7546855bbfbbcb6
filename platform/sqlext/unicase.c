/* Case-insensitive comparison, LIKE and case mapping over UTF-8 text. A malformed
 * byte stands for itself, above every code point, so nothing is lost or merged. */
#include "unicase.h"

#include <sqlite3ext.h>
/* Declares the sqlite3_api pointer that SQLITE_EXTENSION_INIT1 defines in zelmorsqlext.c. The
   SQLite calls below go through it, so they work only after SQLITE_EXTENSION_INIT2 has run. */
SQLITE_EXTENSION_INIT3

#include <unicode/uchar.h>
#include <unicode/ustring.h>
#include <unicode/utf8.h>

enum {
    /* One past the last code point, U+10FFFF: byte 0xFF becomes 0x1100FF and cannot equal a real
       character. The wildcard codes are negative because no decoded text item is below zero. */
    MalformedBase = 0x110000,
    MatchMany = -1,  /* % */
    MatchOne = -2,   /* _ */
    MatchNever = -3, /* an escape with nothing after it */
};

static UChar32 nextRaw(const uint8_t *s, int32_t *i, int32_t n)
{
    const int32_t start = *i;
    UChar32 c;
    U8_NEXT(s, *i, n, c);
    /* U8_NEXT may have moved past several bytes of an ill-formed sequence. Going back to start + 1
       consumes just one, and the next call decodes from the byte after it. */
    if (c < 0) {
        *i = start + 1;
        return MalformedBase + s[start];
    }
    return c;
}

/* Simple folding maps one code point to one, so 'ß' does not become "ss". Malformed values bypass
   ICU unchanged. */
static UChar32 fold(UChar32 c)
{
    return c >= MalformedBase ? c : u_foldCase(c, U_FOLD_CASE_DEFAULT);
}

int zelmorUnicaseCompare(void *unused, int n1, const void *s1, int n2, const void *s2)
{
    (void)unused;
    const uint8_t *a = s1;
    const uint8_t *b = s2;
    int32_t i = 0;
    int32_t j = 0;
    while (i < n1 && j < n2) {
        const UChar32 ca = fold(nextRaw(a, &i, n1));
        const UChar32 cb = fold(nextRaw(b, &j, n2));
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    /* After equal prefixes the text with bytes left is the greater one: "ab" against "abc" gives 0
       - 1 = -1. */
    return (i < n1) - (j < n2);
}

/* Folded code points of a text; the caller frees the array with sqlite3_free. */
static UChar32 *foldedText(const uint8_t *s, int32_t n, int32_t *count)
{
    /* A code point takes at least one byte, so n entries are enough. The extra one keeps the size
       above zero for empty text, where sqlite3_malloc64(0) would return NULL and pass for a lack
       of memory. */
    UChar32 *out = sqlite3_malloc64(sizeof(UChar32) * ((sqlite3_uint64)n + 1));
    int32_t k = 0;
    for (int32_t i = 0; out && i < n;)
        out[k++] = fold(nextRaw(s, &i, n));
    *count = k;
    return out;
}

/* The pattern as folded literals and wildcards; escape < 0 when there is none. */
static UChar32 *foldedPattern(const uint8_t *s, int32_t n, UChar32 escape, int32_t *count)
{
    UChar32 *out = sqlite3_malloc64(sizeof(UChar32) * ((sqlite3_uint64)n + 1));
    int32_t k = 0;
    for (int32_t i = 0; out && i < n;) {
        const UChar32 c = nextRaw(s, &i, n);
        /* The escape is tested first so that it works even when it is '%' or '_' itself. With
           escape '!', "!%" yields the single literal 0x25, not MatchMany. */
        if (c == escape)
            out[k++] = i < n ? fold(nextRaw(s, &i, n)) : MatchNever;
        else if (c == '%')
            out[k++] = MatchMany;
        else if (c == '_')
            out[k++] = MatchOne;
        else
            out[k++] = fold(c);
    }
    *count = k;
    return out;
}

/* Wildcard match that backtracks only to the last '%': linear in practice, and
 * never exponential whatever the pattern. */
static int matches(const UChar32 *pat, int32_t np, const UChar32 *str, int32_t ns)
{
    int32_t p = 0;
    int32_t s = 0;
    int32_t star = -1;
    int32_t mark = 0;
    while (s < ns) {
        if (p < np && (pat[p] == MatchOne || pat[p] == str[s])) {
            ++p;
            ++s;
        } else if (p < np && pat[p] == MatchMany) {
            star = p++;
            mark = s;
        } else if (star >= 0) {
            /* Let the last '%' take one more item and retry what follows it. For pattern "%ab" and
               text "aab", 'b' fails at s = 1, so mark and p both become 1 and "ab" then matches to
               the end. */
            p = star + 1;
            s = ++mark;
        } else {
            return 0;
        }
    }
    while (p < np && pat[p] == MatchMany)
        ++p;
    return p == np;
}

static int escapeOf(sqlite3_context *ctx, sqlite3_value *value, UChar32 *escape)
{
    const uint8_t *e = sqlite3_value_text(value);
    const int32_t n = sqlite3_value_bytes(value);
    int32_t i = 0;
    if (e && n > 0)
        *escape = nextRaw(e, &i, n);
    /* One decoded character must use up the whole value: 'é' is accepted with its two bytes, "ab"
       and an empty string are errors. */
    if (!e || n == 0 || i != n) {
        sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
        return 0;
    }
    return 1;
}

void zelmorUnicaseLike(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    UChar32 escape = -1;
    if (argc == 3 && sqlite3_value_type(argv[2]) != SQLITE_NULL && !escapeOf(ctx, argv[2], &escape))
        return;
    const uint8_t *pattern = sqlite3_value_text(argv[0]);
    const int32_t np = sqlite3_value_bytes(argv[0]);
    const uint8_t *text = sqlite3_value_text(argv[1]);
    const int32_t nt = sqlite3_value_bytes(argv[1]);
    if (!pattern || !text || (argc == 3 && sqlite3_value_type(argv[2]) == SQLITE_NULL))
        return;
    /* Passing -1 reads the limit without changing it. np counts bytes, not characters. */
    if (np > sqlite3_limit(sqlite3_context_db_handle(ctx), SQLITE_LIMIT_LIKE_PATTERN_LENGTH, -1)) {
        sqlite3_result_error(ctx, "LIKE or GLOB pattern too complex", -1);
        return;
    }
    int32_t patCount = 0;
    int32_t textCount = 0;
    UChar32 *pat = foldedPattern(pattern, np, escape, &patCount);
    UChar32 *str = foldedText(text, nt, &textCount);
    if (pat && str)
        sqlite3_result_int(ctx, matches(pat, patCount, str, textCount));
    else
        sqlite3_result_error_nomem(ctx);
    sqlite3_free(pat);
    sqlite3_free(str);
}

typedef int32_t (*CaseMap)(UChar *, int32_t, const UChar *, int32_t, const char *, UErrorCode *);

static UChar *toUtf16(const char *s, int32_t n, int32_t *length)
{
    /* The first call only measures: it stores the needed length and reports an overflow in status.
       The status must be reset, since ICU functions do nothing when entered with a failure code.
       mapped and toUtf8 follow the same two steps. */
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF8WithSub(NULL, 0, length, s, n, 0xFFFD, NULL, &status);
    UChar *out = sqlite3_malloc64(sizeof(UChar) * ((sqlite3_uint64)*length + 1));
    status = U_ZERO_ERROR;
    if (out)
        u_strFromUTF8WithSub(out, *length + 1, length, s, n, 0xFFFD, NULL, &status);
    if (U_FAILURE(status)) {
        sqlite3_free(out);
        return NULL;
    }
    return out;
}

/* Mapping can change the length, so it is measured anew: upper-casing "ß" gives "SS", two UTF-16
   units from one. */
static UChar *mapped(CaseMap map, const UChar *src, int32_t n, int32_t *length)
{
    UErrorCode status = U_ZERO_ERROR;
    *length = map(NULL, 0, src, n, "", &status);
    UChar *out = sqlite3_malloc64(sizeof(UChar) * ((sqlite3_uint64)*length + 1));
    status = U_ZERO_ERROR;
    if (out)
        map(out, *length + 1, src, n, "", &status);
    if (U_FAILURE(status)) {
        sqlite3_free(out);
        return NULL;
    }
    return out;
}

static char *toUtf8(const UChar *s, int32_t n, int32_t *length)
{
    UErrorCode status = U_ZERO_ERROR;
    u_strToUTF8(NULL, 0, length, s, n, &status);
    char *out = sqlite3_malloc64((sqlite3_uint64)*length + 1);
    status = U_ZERO_ERROR;
    if (out)
        u_strToUTF8(out, *length + 1, length, s, n, &status);
    if (U_FAILURE(status)) {
        sqlite3_free(out);
        return NULL;
    }
    return out;
}

static void mapCase(sqlite3_context *ctx, sqlite3_value *value, CaseMap map)
{
    const char *text = (const char *)sqlite3_value_text(value);
    if (!text)
        return;
    int32_t n16 = 0;
    int32_t nMapped = 0;
    int32_t n8 = 0;
    UChar *utf16 = toUtf16(text, sqlite3_value_bytes(value), &n16);
    UChar *result16 = utf16 ? mapped(map, utf16, n16, &nMapped) : NULL;
    char *result = result16 ? toUtf8(result16, nMapped, &n8) : NULL;
    sqlite3_free(utf16);
    sqlite3_free(result16);
    /* SQLite takes over result and releases it with sqlite3_free, so it is not freed here. A NULL
       from any of the three steps ends as an out-of-memory error. */
    if (result)
        sqlite3_result_text(ctx, result, n8, sqlite3_free);
    else
        sqlite3_result_error_nomem(ctx);
}

void zelmorUnicaseLower(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    (void)argc;
    mapCase(ctx, argv[0], u_strToLower);
}

void zelmorUnicaseUpper(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    (void)argc;
    mapCase(ctx, argv[0], u_strToUpper);
}
