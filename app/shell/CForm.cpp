#include "CForm.h"

#include <RecordForm.h>
#include <RecordFormHost.h>

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

CForm::CForm(RecordFormHost &host, QObject *parent) : QObject(parent), m_host(host)
{
    qApp->installEventFilter(this);
}

CForm::~CForm()
{
    qApp->removeEventFilter(this);
}

void CForm::setFormRef(RecordForm *form)
{
    m_form = form;
    m_widget = form ? form->formWidget() : nullptr;
}

// The window sees the key-ups of its fields first, as their own handlers do: a key
// event climbs from the field to its parents, and only its first stop counts.
bool CForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyRelease || !m_form || !m_widget || !watched->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(watched);
    const bool climbing = event == m_lastEvent && m_lastReceiver && widget->isAncestorOf(m_lastReceiver);
    m_lastEvent = event;
    m_lastReceiver = widget;
    if (climbing || (widget != m_widget && !m_widget->isAncestorOf(widget)))
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    if (!key->isAutoRepeat()) {
        try {
            keyUp(key->key(), key->modifiers());
        } catch (...) {
            // the wrapper never reports
        }
    }
    return false;
}

void CForm::keyUp(int key, Qt::KeyboardModifiers shift)
{
    if (shift == Qt::NoModifier) {
        switch (key) {
        case Qt::Key_F4:
            if (m_host.canNew())
                m_form->newRecord();
            break;
        case Qt::Key_F5:
            if (m_host.canSave())
                m_form->saveRecord();
            break;
        case Qt::Key_F6:
            if (m_host.canCancel())
                m_form->annullaRecord();
            break;
        case Qt::Key_F7:
            if (m_host.canEdit())
                m_form->editRecord();
            break;
        case Qt::Key_F8:
            if (m_host.canDelete())
                m_form->deleteRecord();
            break;
        case Qt::Key_Escape:
            m_form->esci();
            break;
        default:
            break;
        }
    } else if (shift == Qt::ControlModifier) {
        switch (key) {
        case Qt::Key_1:
            m_form->setFirstRecord();
            break;
        case Qt::Key_2:
            m_form->setPrevRecord();
            break;
        case Qt::Key_3:
            m_form->setNextRecord();
            break;
        case Qt::Key_4:
            m_form->setLastRecord();
            break;
        default:
            break;
        }
    }
}
