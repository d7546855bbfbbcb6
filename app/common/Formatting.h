#pragma once
// Value helpers of Norv: record-set values and typed texts into display texts and SQL
// number literals, with the Italian regional forms. Those that report a failure pass
// it to logError ("BNorv", their own name) and return their neutral value; formattaData,
// formattaSetteCifre and formattaDataOra let it reach the caller.

#include <Money.h>

#include <QString>
#include <QVariant>

QString getIDOrNullStr(const QString &text);
qint32 getNumberOrMenoUno(const QVariant &value);
qint16 getChekByBool(const QVariant &value);
QString formattaImporto(const QVariant &value, qint16 decimals);
QString formattaData(const QVariant &value);
QString formattaIntero(const QVariant &value);
QString formattaSetteCifre(qint32 value);
QString getSqlNumberOrZero(const QString &text);
QString getSqlNumberOrNullStr(const QString &text);
// A null QVariant for a value that is no date.
QVariant formattaDataOraBreve(const QVariant &value);
QString formattaDataOra(const QVariant &value);
zelmor::vb::Money getValoreCurrency(const QVariant &value);
