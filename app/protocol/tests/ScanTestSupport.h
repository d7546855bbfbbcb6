#pragma once
// What the scanner window's tests share: the main window's scanner menu, choosing an
// entry of the pop-up a click opens, and the blank page a new document starts from.

#include <TiffFixture.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace scantest {

// The entries of the main window's mnuScan, each named as there.
inline void fillScanMenu(QMenu &menu)
{
    for (const char *entry : {"mnuScanAdd", "mnuScanInsert", "mnuScanNew", "mnuSelectScanner"})
        menu.addAction(QString::fromLatin1(entry))->setObjectName(QString::fromLatin1(entry));
}

// Runs trigger and chooses the entry in the pop-up menu it opens; false when none opened.
inline bool chooseFromPopup(const std::function<void()> &trigger, const QString &entry)
{
    bool chosen = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *popup = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!popup || chosen)
            return;
        chosen = true;
        popup->setActiveAction(popup->findChild<QAction *>(entry));
        QTest::keyClick(popup, Qt::Key_Return);
    });
    poll.start(10);
    trigger();
    return chosen;
}

// A white one-page "empty.tif" in folder.
inline bool writeEmptyImage(const QString &folder)
{
    QImage blank(170, 240, QImage::Format_Mono);
    blank.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    blank.fill(0);
    return tifftest::writeTiff(folder + QStringLiteral("/empty.tif"), {blank});
}

} // namespace scantest
