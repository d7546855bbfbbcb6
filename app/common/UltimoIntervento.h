#pragma once
// The last execution of a time-based intervention on a vehicle: the latest
// ScadenzaEffettiva among the lines of that kind in the vehicle's executions.

#include <QVariant>
#include <QtGlobal>

// A QDate, or Null when the vehicle has no execution of that kind with a date (also
// after a reported error).
QVariant ultimoIntervento(qint32 lIDVeicolo, qint32 lIDTipoIntervento);
