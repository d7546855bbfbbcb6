#include "AppointmentCalendar.h"

#include "IcsCalendar.h"

namespace {
AppointmentCalendar *g_calendar = nullptr;
}

AppointmentCalendar *AppointmentCalendar::installed()
{
    static IcsCalendar desktop;
    return g_calendar ? g_calendar : &desktop;
}

void AppointmentCalendar::install(AppointmentCalendar *calendar)
{
    g_calendar = calendar;
}
