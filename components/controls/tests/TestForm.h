#pragma once
// A small real window for the wrappers' tests: fields stacked in the order they are
// added, which is also their tab order.

#include <QApplication>
#include <QVBoxLayout>
#include <QWidget>
#include <memory>

class TestForm {
public:
    TestForm();

    template <class W> W *add(const QString &name)
    {
        auto *w = new W(m_window.get());
        w->setObjectName(name);
        m_layout->addWidget(w);
        return w;
    }
    QWidget *window() const { return m_window.get(); }
    // Shows the window and waits until it is active, so that the focus can move.
    bool showActive();
    // The objectName of the field that has the focus.
    static QString focusName();

private:
    std::unique_ptr<QWidget> m_window;
    QVBoxLayout *m_layout;
};
