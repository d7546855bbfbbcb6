#pragma once
// The edit-state relay: wrappers tell it of every edit, and the window listening to it
// hears of all of them in one place.

#include <QObject>
#include <QString>

class CController : public QObject {
    Q_OBJECT
public:
    explicit CController(QObject *parent = nullptr) : QObject(parent) {}

    void setState(const QString &sFormName, bool bEditState);
    void elementCloseForBrowser(const QString &sFormName);

signals:
    void evtEditState(const QString &sFormName, bool bEditState);
    void evtCloseElementForBrowse(const QString &sFormName);
};
