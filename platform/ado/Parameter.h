#pragma once
// A parameter of a command, with ADO's data types and directions.

#include <QString>
#include <QVariant>

namespace zelmor::ado {

enum DataType {
    adEmpty = 0, adSmallInt = 2, adInteger = 3, adDouble = 5, adCurrency = 6, adDate = 7,
    adBoolean = 11, adVariant = 12, adDecimal = 14, adBigInt = 20, adBinary = 128, adChar = 129,
    adWChar = 130, adNumeric = 131, adDBDate = 133, adDBTimeStamp = 135, adVarChar = 200,
    adLongVarChar = 201, adVarWChar = 202, adLongVarWChar = 203, adVarBinary = 204, adLongVarBinary = 205,
};

enum ParameterDirection {
    adParamInput = 1, adParamOutput = 2, adParamInputOutput = 3, adParamReturnValue = 4,
};

struct Parameter {
    QString name;
    int type = adVariant;
    int direction = adParamInput;
    int size = 0;
    QVariant value;
    QString serverType; // the server's type name, when read from the server

    bool sentToServer() const { return direction == adParamInput || direction == adParamInputOutput; }
    bool readBack() const { return direction != adParamInput; }
};

} // namespace zelmor::ado
