/*
 * Creates the single shared state on first use.
 */
#include "SecurityShared.h"

SecurityShared &SecurityShared::instance()
{
    static SecurityShared shared;
    return shared;
}
