/* Loadable SQLite extension: the date functions the suite's statements use
 * (YEAR, MONTH, DAY, NOW, GETDATE, ADDMONTHS) and Unicode-aware letter case (the UNOCASE
 * collation, LIKE, lower, upper; see unicase.c). */
#define _POSIX_C_SOURCE 200809L
#include "unicase.h"

#include <sqlite3ext.h>
/* Defines the sqlite3_api pointer that unicase.c only declares, so just one source file of the
   extension may use this macro. */
SQLITE_EXTENSION_INIT1

#include <time.h>

enum { DatePartYear, DatePartMonth, DatePartDay };

/* The addresses of these three serve as user data for datePart. SQLite keeps the pointer while the
   function is registered, hence the static storage. */
static const int datePartYear = DatePartYear;
static const int datePartMonth = DatePartMonth;
static const int datePartDay = DatePartDay;

static int isDigits(const unsigned char *s, int count)
{
    for (int i = 0; i < count; ++i) {
        if (s[i] < '0' || s[i] > '9')
            return 0;
    }
    return 1;
}

/* Expects a range that isDigits has accepted, as it checks nothing itself. */
static int number(const unsigned char *s, int count)
{
    int value = 0;
    for (int i = 0; i < count; ++i)
        value = value * 10 + (s[i] - '0');
    return value;
}

/* 'YYYY-MM-DD' optionally followed by a time ('YYYY-MM-DD HH:MM:SS'); anything
 * else has no date part and gives NULL. */
static void datePart(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    (void)argc;
    const unsigned char *s = sqlite3_value_text(argv[0]);
    const int n = sqlite3_value_bytes(argv[0]);
    /* The length is tested before the fixed offsets are read. After the date only the separator is
       examined, not the time behind it. */
    if (!s || n < 10 || !isDigits(s, 4) || s[4] != '-' || !isDigits(s + 5, 2) || s[7] != '-'
        || !isDigits(s + 8, 2) || (n > 10 && s[10] != ' ' && s[10] != 'T'))
        return;
    const int month = number(s + 5, 2);
    const int day = number(s + 8, 2);
    /* The day is compared with 31 whatever the month, so DAY('2023-02-31') gives 31. */
    if (month < 1 || month > 12 || day < 1 || day > 31)
        return;
    switch (*(const int *)sqlite3_user_data(ctx)) {
    case DatePartYear:
        sqlite3_result_int(ctx, number(s, 4));
        break;
    case DatePartMonth:
        sqlite3_result_int(ctx, month);
        break;
    default:
        sqlite3_result_int(ctx, day);
        break;
    }
}

static int daysInMonth(int year, int month)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    /* Centuries are leap years only when divisible by 400: February has 29 days in 2000 but 28 in
       1900. The month must be 1 to 12, as it indexes the table. */
    const int leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

/* ADDMONTHS(date, n): the date n months later (earlier when negative), its time of day
 * kept; a day the target month lacks gives that month's last day. NULL when the date is
 * not 'YYYY-MM-DD[ HH:MM:SS]' or n is NULL. */
static void addMonths(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    (void)argc;
    const unsigned char *s = sqlite3_value_text(argv[0]);
    const int n = sqlite3_value_bytes(argv[0]);
    if (!s || sqlite3_value_type(argv[1]) == SQLITE_NULL || n < 10 || !isDigits(s, 4) || s[4] != '-'
        || !isDigits(s + 5, 2) || s[7] != '-' || !isDigits(s + 8, 2))
        return;
    const int month = number(s + 5, 2);
    const int day = number(s + 8, 2);
    if (month < 1 || month > 12 || day < 1 || day > 31)
        return;
    /* A bare ten-character date gets midnight. Anything longer needs a full time, so '2024-01-31
       10:00' gives NULL; text after the seconds is dropped. */
    char time[9] = "00:00:00";
    if (n >= 19 && (s[10] == ' ' || s[10] == 'T') && isDigits(s + 11, 2) && s[13] == ':' && isDigits(s + 14, 2)
        && s[16] == ':' && isDigits(s + 17, 2)) {
        for (int i = 0; i < 8; ++i)
            time[i] = (char)s[11 + i];
    } else if (n != 10) {
        return;
    }
    /* Months are counted from year 0 with January as 0, so division and remainder carry across
       years. '2024-01-31' plus 1 gives 2024 * 12 + 0 + 1 = 24289, hence year 2024, month 2, and
       day 31 is cut to 29. */
    const sqlite3_int64 total = (sqlite3_int64)number(s, 4) * 12 + (month - 1) + sqlite3_value_int64(argv[1]);
    /* Keeps the year within 0000 to 9999, which the four-digit format can hold. The test precedes
       the casts to int. */
    if (total < 0 || total >= 10000 * 12)
        return;
    const int year = (int)(total / 12);
    const int newMonth = (int)(total % 12) + 1;
    const int last = daysInMonth(year, newMonth);
    char text[32];
    sqlite3_snprintf(sizeof text, text, "%04d-%02d-%02d %s", year, newMonth, day > last ? last : day, time);
    /* The buffer is on the stack, so SQLITE_TRANSIENT is needed to make SQLite copy it before the
       return. */
    sqlite3_result_text(ctx, text, -1, SQLITE_TRANSIENT);
}

static void now(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    (void)argc;
    (void)argv;
    /* The clock is read on each call, which is why now and getdate are registered without
       SQLITE_DETERMINISTIC. */
    const time_t t = time(NULL);
    struct tm local;
    char text[32];
    if (!localtime_r(&t, &local) || strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local) == 0) {
        sqlite3_result_error(ctx, "local time unavailable", -1);
        return;
    }
    sqlite3_result_text(ctx, text, -1, SQLITE_TRANSIENT);
}

static int addFunction(sqlite3 *db, const char *name, int argc, int flags, const void *data,
                       void (*fn)(sqlite3_context *, int, sqlite3_value **))
{
    /* SQLITE_INNOCUOUS lets views and triggers use the function even with trusted_schema off. The
       cast drops const only to fit the API; datePart reads the data through a const pointer. */
    return sqlite3_create_function(db, name, argc, SQLITE_UTF8 | SQLITE_INNOCUOUS | flags,
                                   (void *)data, fn, NULL, NULL);
}

static int addDateFunctions(sqlite3 *db)
{
    const int det = SQLITE_DETERMINISTIC;
    int rc = addFunction(db, "year", 1, det, &datePartYear, datePart);
    if (rc == SQLITE_OK)
        rc = addFunction(db, "month", 1, det, &datePartMonth, datePart);
    if (rc == SQLITE_OK)
        rc = addFunction(db, "day", 1, det, &datePartDay, datePart);
    if (rc == SQLITE_OK)
        rc = addFunction(db, "now", 0, 0, NULL, now);
    if (rc == SQLITE_OK)
        rc = addFunction(db, "getdate", 0, 0, NULL, now);
    if (rc == SQLITE_OK)
        rc = addFunction(db, "addmonths", 2, det, NULL, addMonths);
    return rc;
}

static int addCaseFunctions(sqlite3 *db)
{
    const int det = SQLITE_DETERMINISTIC;
    int rc = sqlite3_create_collation(db, "UNOCASE", SQLITE_UTF8, NULL, zelmorUnicaseCompare);
    /* like, lower and upper replace SQLite's built-ins of the same name and argument count on this
       connection. The LIKE operator calls like with the pattern first, and with a third argument
       when there is an ESCAPE clause. */
    if (rc == SQLITE_OK)
        rc = addFunction(db, "like", 2, det, NULL, zelmorUnicaseLike);
    if (rc == SQLITE_OK)
        rc = addFunction(db, "like", 3, det, NULL, zelmorUnicaseLike);
    if (rc == SQLITE_OK)
        rc = addFunction(db, "lower", 1, det, NULL, zelmorUnicaseLower);
    if (rc == SQLITE_OK)
        rc = addFunction(db, "upper", 1, det, NULL, zelmorUnicaseUpper);
    return rc;
}

#ifdef _WIN32
__declspec(dllexport)
#endif
int sqlite3_zelmorsqlext_init(sqlite3 *db, char **err, const sqlite3_api_routines *api)
{
    /* Has to come first: it fills sqlite3_api, which the SQLite calls here and in unicase.c go
       through. */
    SQLITE_EXTENSION_INIT2(api);
    int rc = addDateFunctions(db);
    if (rc == SQLITE_OK)
        rc = addCaseFunctions(db);
    /* SQLite releases this message with sqlite3_free, so it must be allocated by sqlite3_mprintf. */
    if (rc != SQLITE_OK && err)
        *err = sqlite3_mprintf("zelmorsqlext: %s", sqlite3_errmsg(db));
    return rc;
}
