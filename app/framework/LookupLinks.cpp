/*
 * Builds the buttons that open another window from a record form's field, and ties a lookup's
 * request for a new record to an editor. The zoomTo functions differ only in the step they hand to
 * the local zoom(), which runs it inside guarded() at a click. A step reads its field at the
 * click, not when the button is made.
 */
#include "LookupLinks.h"

#include "LookupField.h"
#include "NewRecordEditor.h"
#include "RecordFormBase.h"

#include <ErrorReporter.h>
#include <FileOpen.h>
#include <Mail.h>
#include <WindowRegistry.h>

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <functional>

namespace {

QPushButton *zoom(RecordFormBase &form, const QString &name, const QString &caption, std::function<void()> step)
{
    QPushButton *button = zoomButton(form, name, caption);
    // The form is the connection's context, so the captured reference is not used once the form is
    // destroyed.
    QObject::connect(button, &QPushButton::clicked, &form, [&form, step = std::move(step)] {
        guarded(form.formName(), "cmdZoom_Click", [&] {
            step();
            return true;
        });
    });
    return button;
}

} // namespace

QPushButton *zoomButton(RecordFormBase &form, const QString &name, const QString &caption)
{
    auto *button = new QPushButton(caption, &form);
    button->setObjectName(name);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

QPushButton *zoomToRecord(RecordFormBase &form, const QString &name, const QString &caption, LookupField *field,
                          const QString &type, OpenRequest request)
{
    const QPointer<LookupField> linked(field);
    // mutable because each click writes the ID into the closure's own copy of the request.
    return zoom(form, name, caption, [linked, type, request]() mutable {
        if (!linked || linked->id() < 1)
            return;
        request.rid = linked->id();
        request.startNew = false;
        WindowRegistry::instance().open(type, WindowRegistry::New, request);
    });
}

QPushButton *zoomToMail(RecordFormBase &form, const QString &name, const QString &caption, QLineEdit *address)
{
    const QPointer<QLineEdit> box(address);
    return zoom(form, name, caption, [box] {
        QString to = box ? box->text() : QString();
        newMail(to);
    });
}

QPushButton *zoomToWeb(RecordFormBase &form, const QString &name, const QString &caption, QLineEdit *address)
{
    const QPointer<QLineEdit> box(address);
    return zoom(form, name, caption, [box] {
        // browserNavigate puts a scheme in front of its argument: the box keeps its text.
        QString site = box ? box->text() : QString();
        browserNavigate(site);
    });
}

void openNewIn(LookupField *field, NewRecordEditor *editor, const QString &type, const OpenRequest &request)
{
    // The field as sender and the editor as context end the link when either is destroyed, so
    // neither raw pointer is used afterwards.
    QObject::connect(field, &LookupField::newRequested, editor,
                     [field, editor, type, request] { editor->open(type, request, field); });
}
