#pragma once
// The current kilometre reading of a vehicle: the reading at the return of its
// latest trip by return date and time (trips not yet back sort after all others).

#include <QtGlobal>

// 0 when the vehicle has no trip; 0 after a reported error when the latest trip has
// no kilometres.
qint32 getKmAttuali(qint32 lIDVeicolo);
