#pragma once
// What an opened window tells the window that opened it, through a typed interface in
// place of a signal looked up by its name: the opener asks the window for the
// interface (dynamic_cast) and hands it a handler, which runs while the context object
// lives. Each window implements its own with a connect to its signal.

#include <QMetaObject>
#include <QString>

#include <functional>

class QObject;

// A print preview: its closing (prevClose).
class PreviewNotices {
public:
    virtual ~PreviewNotices() = default;
    virtual QMetaObject::Connection onPrevClose(QObject *context, std::function<void()> handler) = 0;
};

// The column chooser: the confirmed settings (listaChange) and its closing (closeLista).
class ColumnChooserNotices {
public:
    virtual ~ColumnChooserNotices() = default;
    virtual QMetaObject::Connection onListaChange(QObject *context,
                                                  std::function<void(const QString &settings)> handler) = 0;
    virtual QMetaObject::Connection onCloseLista(QObject *context, std::function<void()> handler) = 0;
};

// The scanner window: the file it releases (evtRelase; empty when none was chosen).
class ScanNotices {
public:
    virtual ~ScanNotices() = default;
    virtual QMetaObject::Connection onRelease(QObject *context, std::function<void(const QString &file)> handler) = 0;
};

// The bank editor: at unload, the contact of the bank it shows (evtUnloadWithRecordContatto).
class BankNotices {
public:
    virtual ~BankNotices() = default;
    virtual QMetaObject::Connection onUnloadWithRecordContatto(
        QObject *context, std::function<void(const QString &key, qint32 rid)> handler) = 0;
};
