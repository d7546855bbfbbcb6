/*
 * Holds one process-wide host pointer, null until set and not owned.
 */
#include "RecordFormHost.h"

namespace {
RecordFormHost *g_host = nullptr;
}

RecordFormHost *RecordFormHost::current()
{
    return g_host;
}

void RecordFormHost::setCurrent(RecordFormHost *host)
{
    g_host = host;
}
