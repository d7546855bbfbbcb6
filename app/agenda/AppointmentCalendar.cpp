/*
 * Keeps one unowned pointer for the whole program, null until install sets it.
 */
#include "AppointmentCalendar.h"

namespace {
AppointmentCalendar *g_calendar = nullptr;
}

AppointmentCalendar *AppointmentCalendar::installed()
{
    return g_calendar;
}

void AppointmentCalendar::install(AppointmentCalendar *calendar)
{
    g_calendar = calendar;
}
