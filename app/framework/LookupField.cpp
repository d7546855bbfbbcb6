#include "LookupField.h"

#include "RecordFormBase.h"

#include <KtKeys.h>
#include <VbFormat.h>
#include <VbNumbers.h>

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {
const char *const kTag = "tag";
}

LookupField::LookupField(QLineEdit *box, QLabel *label, QPushButton *button, Validator validator, Search search)
    : QObject(box), m_box(box), m_label(label), m_button(button), m_validator(std::move(validator)),
      m_search(std::move(search))
{
    setTag(-1);
    box->installEventFilter(this);
    m_watched = box;
    if (button) {
        // The search is reached by F3 or the mouse: Tab goes from box to box.
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QPushButton::clicked, this, [this] {
            if (searchAllowed())
                openSearch();
        });
    }
    recordForm();
}

// The record window the box lies in, found once it is placed there; the field then
// leaves its leave check to the window. A window being destroyed is no longer a record
// window (qobject_cast answers from what is left of it), so it is never asked anything.
RecordFormBase *LookupField::recordForm()
{
    if (!m_formLooked && m_box) {
        RecordFormBase *found = nullptr;
        for (QWidget *w = m_box->parentWidget(); w && !found; w = w->parentWidget())
            found = qobject_cast<RecordFormBase *>(w);
        if (found) {
            m_form = found;
            m_formLooked = true;
            found->addLeaveCheck(
                m_box, [this] { return leave(); }, true);
        }
    }
    return qobject_cast<RecordFormBase *>(m_form.data());
}

bool LookupField::searchAllowed()
{
    RecordFormBase *form = recordForm();
    return m_formLooked ? form && form->isEditing() : true;
}

qint32 LookupField::id() const
{
    if (!m_box)
        return -1;
    const QVariant tag = m_box->property(kTag);
    return tag.isValid() ? tag.toString().toInt() : -1;
}

QVariant LookupField::idValue() const
{
    const qint32 rid = id();
    return rid > 0 ? QVariant(rid) : QVariant(QMetaType::fromType<qint32>());
}

void LookupField::setTag(qint32 id)
{
    if (!m_box)
        return;
    const QString tag = QString::number(id);
    const QVariant current = m_box->property(kTag);
    if (current.typeId() != QMetaType::QString || current.toString() != tag)
        m_box->setProperty(kTag, tag);
}

void LookupField::show(const QString &code, const QString &description, qint32 id)
{
    showText(m_box, code);
    if (m_label)
        m_label->setText(description);
    setTag(id);
}

void LookupField::fillById(qint32 id)
{
    QString code;
    QString description;
    qint32 rid = id;
    m_validator(code, description, rid);
    show(code, description, rid);
    if (m_box)
        m_box->setFocus();
}

void LookupField::setFromRow(const QVariant &code, const QVariant &description, const QVariant &id)
{
    const bool null = id.isNull() || !id.isValid();
    const auto text = [](const QVariant &value) { return value.isNull() ? QString() : value.toString(); };
    show(text(code), text(description), null ? 0 : zelmor::vb::CLng(id));
    if (null && m_nullTag && m_box)
        m_box->setProperty(kTag, *m_nullTag);
}

void LookupField::clear()
{
    show({}, {}, -1);
}

void LookupField::copyShown(const LookupField &from)
{
    m_box->setText(from.m_box->text());
    m_box->setProperty(kTag, from.m_box->property(kTag));
    if (m_label && from.m_label)
        m_label->setText(from.m_label->text());
}

LookupField::CodeFormat LookupField::digits(const QString &pattern)
{
    return [pattern](const QString &typed) {
        return zelmor::vb::IsNumeric(typed) ? zelmor::vb::Format(zelmor::vb::CLng(typed), pattern) : typed;
    };
}

void LookupField::openSearch()
{
    if (!m_search)
        return;
    const BrowseRequest request = m_search();
    if (request.sql.isEmpty() || !browseDialogAvailable())
        return;
    const qint32 chosen = runBrowseDialog(request);
    if (chosen > 0)
        fillById(chosen);
    else if (chosen == -1)
        emit newRequested();
    emit checked();
}

bool LookupField::leave()
{
    if (!m_box || m_inCheck)
        return true;
    if (m_leaveSkip && m_leaveSkip())
        return true;
    m_inCheck = true;
    bool known = true;
    QString code = m_box->text();
    if (code.isEmpty()) {
        const qint32 kept = id();
        if (m_emptyKeepsId && kept > 0) {
            QString description;
            qint32 rid = kept;
            m_validator(code, description, rid);
            show(code, description, rid);
        } else {
            show({}, {}, -1);
        }
    } else {
        if (m_codeFormat)
            code = m_codeFormat(code);
        QString description;
        qint32 rid = 0;
        const QString typed = m_box->text();
        m_validator(code, description, rid);
        known = rid > 0;
        if (known || !m_keepsFocus) {
            show(known ? code : QString(), known ? description : QString(), known ? rid : 0);
        } else {
            show(typed, {}, -1);
            QTimer::singleShot(0, m_box, [box = m_box] {
                if (!box)
                    return;
                box->setFocus(Qt::OtherFocusReason);
                box->selectAll();
            });
        }
    }
    m_inCheck = false;
    emit checked();
    return known;
}

QWidget *LookupField::lookupWidget() const
{
    return m_box;
}

void LookupField::showRecordID(qint32 rid)
{
    if (rid <= 0) {
        clear();
        return;
    }
    QString code;
    QString description;
    qint32 found = rid;
    m_validator(code, description, found);
    show(code, description, found);
}

void LookupField::setLookupReadOnly(bool readOnly)
{
    if (m_box)
        m_box->setReadOnly(readOnly);
    if (m_button)
        m_button->setEnabled(!readOnly);
}

bool LookupField::typedButUnknown() const
{
    return m_box && !m_box->text().isEmpty() && id() <= 0;
}

void LookupField::showStored(const QVariant &id, const QVariant &code, const QVariant &description)
{
    setFromRow(code, description, id);
}

// F3 opens the search; in a plain dialog leaving the box is checked here, with the
// record windows' focus rules.
//
// A box being destroyed still gets events (it loses the focus) once it is no longer a
// QLineEdit: the field then stops watching it and asks it nothing.
bool LookupField::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_watched)
        return false;
    if (!qobject_cast<QLineEdit *>(watched)) {
        watched->removeEventFilter(this);
        m_watched = nullptr;
        return false;
    }
    switch (event->type()) {
    case QEvent::FocusIn:
        recordForm();
        break;
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_F3 && searchAllowed()) {
            openSearch();
            return true;
        }
        // Enter moves on as Tab does; leaving the box runs its check.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            kt::moveFocus(m_box, true);
            return true;
        }
        break;
    }
    case QEvent::FocusOut:
        // In a record window (even one being destroyed) leaving is the window's check.
        recordForm();
        if (!m_formLooked && RecordFormBase::leavesByUser(static_cast<QFocusEvent *>(event)->reason()))
            leave();
        break;
    default:
        break;
    }
    return false;
}
