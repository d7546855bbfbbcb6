#pragma once
// A recording stand-in of the scanner window ("frmScanEdit"): every instance the
// registry makes is kept, and each hands back what the test tells it to.

#include <OpenRequest.h>

#include <QList>
#include <QPointer>
#include <QWidget>

namespace zelmor::test {

class ScanEditStandIn : public QWidget, public OpenableWindow {
    Q_OBJECT
public:
    static inline QList<QPointer<ScanEditStandIn>> opened;
    ScanEditStandIn() { opened << this; }
    bool startMe(const OpenRequest &) override { return true; }
    void release(const QString &file) { emit evtRelase(file); }
    static void deleteAll()
    {
        for (const auto &w : opened)
            delete w.data();
        opened.clear();
    }
signals:
    void evtRelase(const QString &sFileName);
};

} // namespace zelmor::test
