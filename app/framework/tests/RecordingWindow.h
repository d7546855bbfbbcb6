#pragma once
// A stand-in for a window of a type the module under test does not build: registered
// under that type, it keeps the requests it is started with; the test raises its
// unload event.
//
//   registry.registerWindow("frmPagamenti", [] { return new RecordingWindow("frmPagamenti"); });
//   ... RecordingWindow::started().at(0).request.key ...

#include <OpenRequest.h>
#include <WindowRegistry.h>

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace zelmor::test {

class RecordingWindow : public QWidget, public OpenableWindow {
    Q_OBJECT
public:
    explicit RecordingWindow(const QString &type)
    {
        setObjectName(type);
        setAttribute(Qt::WA_DeleteOnClose);
    }
    bool startMe(const OpenRequest &request) override
    {
        started().append({objectName(), request, this});
        return true;
    }
    struct Start {
        QString type;
        OpenRequest request;
        QPointer<RecordingWindow> window;
    };
    static QList<Start> &started()
    {
        static QList<Start> list;
        return list;
    }
    // A stand-in registered for each type.
    static void registerTypes(std::initializer_list<const char *> types)
    {
        for (const char *type : types)
            WindowRegistry::instance().registerWindow(QLatin1String(type),
                                                      [type] { return new RecordingWindow(QLatin1String(type)); });
    }
    // The windows started so far are deleted and forgotten.
    static void deleteStarted()
    {
        for (const Start &start : std::as_const(started()))
            delete start.window;
        started().clear();
    }

signals:
    void evtUnloadWithRecord(const QString &sKey, qint32 lRID);
};

} // namespace zelmor::test
