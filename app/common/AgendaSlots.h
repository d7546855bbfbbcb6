#pragma once
// The agenda's time slots: the day divided into slots of a per-user length in
// minutes (IntervalloAgenda). Slot indices count from 0, slot numbers from 1. Times
// are written "08.30", with the point that the agenda compares its bounds with.
// After a reported failure the text routines answer "" and getCountCiclo 0.

#include <QString>

// The time at which slot iIndice starts; a length of 0 gives "00.00".
QString getTimeCiclo(qint16 iIndice, qint16 iIntervallo);
// The number (from 1) of the slot that holds the time; the seconds do not count.
QString getCicloTime(const QString &sOra, qint16 iIntervallo);
// The number of slots in a day, halves to the even number.
qint16 getCountCiclo(qint16 iIntervallo);

class QTime;
// A time of day as the agenda writes it ("08.30"); the seconds do not count.
QString slotTimeText(const QTime &time);
// The slot number of a time of day, as getCicloTime counts it; 0 after a reported
// failure.
int slotNumber(const QTime &time, qint16 iIntervallo);
