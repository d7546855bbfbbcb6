#pragma once
// Drives a record window the way a user and the main window do: opens it with the
// rights a test grants, types into fields found by objectName, presses the record
// toolbar's commands, reads the button-state string the window pushed, answers the
// message boxes and reads the database rows.
//
//   RecordWindowDriver<frmSimpleForm> w(session, QStringLiteral("frmSimpleForm(Marche)"));
//   w.open(request);
//   w.press(ButtonState::Nuovo);
//   w.type("txtCodice", "MAR1");
//   QVERIFY(w.press(ButtonState::Salva));
//   QCOMPARE(w.buttons(), QStringLiteral("110010000100"));

#include "RecordingHost.h"
#include "TestSession.h"

#include <ButtonState.h>
#include <OpenRequest.h>
#include <TestResponder.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QtTest>

namespace zelmor::test {

template <class Window>
class RecordWindowDriver {
public:
    // rights: view, write, delete, print as "1110"; an empty name grants nothing.
    explicit RecordWindowDriver(TestSession &session, const QString &rightsName = {},
                                const QString &rights = QStringLiteral("1111"))
        : m_session(session), m_window(new Window)
    {
        if (!rightsName.isEmpty())
            session.grant(rightsName, rights);
    }
    ~RecordWindowDriver() { delete m_window; }
    RecordWindowDriver(const RecordWindowDriver &) = delete;
    RecordWindowDriver &operator=(const RecordWindowDriver &) = delete;

    Window *window() const { return m_window; }
    bool open(const OpenRequest &request = {}) { return m_window->startMe(request); }

    template <typename T = QWidget>
    T *child(const char *name) const
    {
        T *found = m_window->template findChild<T *>(QLatin1String(name));
        if (!found)
            qWarning("no control %s of type %s", name, T::staticMetaObject.className());
        return found;
    }

    // Text boxes take the text; combo boxes choose the item with that text; check
    // boxes and option buttons are set by "1" and "0".
    void type(const char *name, const QString &text) const
    {
        QWidget *w = child(name);
        if (auto *line = qobject_cast<QLineEdit *>(w))
            line->setText(text);
        else if (auto *plain = qobject_cast<QPlainTextEdit *>(w))
            plain->setPlainText(text);
        else if (auto *combo = qobject_cast<QComboBox *>(w))
            combo->setCurrentIndex(combo->findText(text));
        else if (auto *box = qobject_cast<QCheckBox *>(w))
            box->setChecked(text == QLatin1String("1"));
        else if (auto *option = qobject_cast<QRadioButton *>(w))
            option->setChecked(text == QLatin1String("1"));
    }
    // What a control shows: its text, a combo's current text, "1"/"0" for boxes.
    QString text(const char *name) const
    {
        QWidget *w = child(name);
        if (auto *line = qobject_cast<QLineEdit *>(w))
            return line->text();
        if (auto *plain = qobject_cast<QPlainTextEdit *>(w))
            return plain->toPlainText();
        if (auto *label = qobject_cast<QLabel *>(w))
            return label->text();
        if (auto *combo = qobject_cast<QComboBox *>(w))
            return combo->currentText();
        if (auto *box = qobject_cast<QAbstractButton *>(w))
            return box->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
        return {};
    }

    // The toolbar's command at that position, as the main window calls it.
    bool press(int command) const
    {
        switch (command) {
        case ButtonState::Nuovo:
            return m_window->newRecord();
        case ButtonState::Modifica:
            return m_window->editRecord();
        case ButtonState::Salva:
            return m_window->saveRecord();
        case ButtonState::Annulla:
            return m_window->annullaRecord();
        case ButtonState::Cancella:
            return m_window->deleteRecord();
        case ButtonState::Primo:
            return m_window->setFirstRecord();
        case ButtonState::Precedente:
            return m_window->setPrevRecord();
        case ButtonState::Successivo:
            return m_window->setNextRecord();
        case ButtonState::Ultimo:
            return m_window->setLastRecord();
        case ButtonState::Aggiorna:
            return m_window->refreshRecord(), true;
        case ButtonState::Stampa:
            return m_window->printRecord(), true;
        case ButtonState::Trova:
            return m_window->findRecord(true);
        default:
            return false;
        }
    }
    // The last string the window pushed to the toolbar.
    QString buttons() const { return m_host.last(); }
    QString position() const { return text("lblPosition"); }
    QString rid() const { return text("lblRID"); }

    zelmor::ui::TestResponder &answers() { return m_responder; }
    // The texts of the message boxes shown so far.
    QStringList messages() const { return m_responder.texts(); }
    RecordingHost &host() { return m_host; }

    QVariantMap row(const QString &sql) const { return m_session.row(sql); }
    QVariant scalar(const QString &sql) const { return m_session.scalar(sql); }

private:
    TestSession &m_session;
    RecordingHost m_host;
    zelmor::ui::TestResponder m_responder;
    QPointer<Window> m_window;
};

} // namespace zelmor::test
