/*
 * Sends edit states and close requests on as signals, unchanged and without storing them.
 */
#include "CController.h"

void CController::setState(const QString &sFormName, bool bEditState)
{
    emit evtEditState(sFormName, bEditState);
}

void CController::elementCloseForBrowser(const QString &sFormName)
{
    emit evtCloseElementForBrowse(sFormName);
}
