#pragma once
// The error being reported: number, description and source, as the runtime's error
// object carried them. Reporters fill one from a caught PlatformError (or by hand)
// and hand it to CLog::setNewError, which clears it.

#include <PlatformError.h>

#include <QString>

struct ErrObject {
    long Number = 0;
    QString Description;
    QString Source;

    ErrObject() = default;
    ErrObject(long number, QString description, QString source = {})
        : Number(number), Description(std::move(description)), Source(std::move(source)) {}
    explicit ErrObject(const zelmor::PlatformError &e)
        : Number(e.number()), Description(e.description()), Source(e.source()) {}

    void Clear() { *this = ErrObject(); }
    bool isEmpty() const { return Number == 0 && Description.isEmpty() && Source.isEmpty(); }
};
