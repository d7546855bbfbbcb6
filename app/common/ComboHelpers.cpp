/*
 * Moves record IDs between query rows, box entries and callers. fillComboBox stores each row's ID
 * beside its text; getItemData and the setControlItem functions later read those IDs to report or
 * find an entry. Exceptions derived from std::exception are logged here and not passed on, so
 * callers don't learn of a failed fill or selection from an exception.
 */
#include "ComboHelpers.h"

#include "Globals.h"
#include "ErrorReporter.h"

#include <CAdoSqlServer.h>
#include <PlatformError.h>
#include <VbNumbers.h>

#include <QComboBox>
#include <QListWidget>

namespace {

const QString kModule = QStringLiteral("BNorv");

QString windowName(QWidget *control)
{
    QWidget *window = control->window();
    return window ? window->objectName() : QString();
}

QVariant required(const AdoRecordset &rs, int index)
{
    const QVariant v = rs->value(index);
    // A missing ID or text raises an error instead of becoming 0 or an empty entry.
    if (v.isNull())
        throw zelmor::PlatformError(94, QStringLiteral("Uso non valido di Null"), kModule);
    return v;
}

bool flagOf(const QVariant &v)
{
    return !v.isNull() && zelmor::vb::CLng(v) != 0;
}

} // namespace

void fillComboBox(QString &sSql, QComboBox *cmb)
{
    try {
        const QString label = kModule + QStringLiteral(".fillComboBox > ") + windowName(cmb) + u'.' + cmb->objectName();
        const int before = cmb->currentIndex();
        // Stays -1 until a row is flagged, which tells restore to go back to the earlier index.
        int chosen = -1;
        AdoRecordset rs = mAdo->getNewRecordset(sSql, label, 2, 1);
        if (!rs)
            return;
        // Qt selects the first entry added to an empty box; the selection is put back after.
        const auto restore = [&] { cmb->setCurrentIndex(chosen >= 0 ? chosen : before); };
        try {
            while (!rs->eof()) {
                // Both columns are checked before addItem runs, so a row with a null adds nothing,
                // while the rows before it stay in the box.
                const QVariant id = required(rs, 0);
                cmb->addItem(required(rs, 1).toString(), zelmor::vb::CLng(id));
                if (rs->fieldCount() >= 3 && flagOf(rs->value(2)))
                    chosen = cmb->count() - 1;
                rs->MoveNext();
            }
        } catch (...) {
            // The selection is put back even when a row fails midway; the rethrow then lets the
            // outer handler log the error.
            restore();
            throw;
        }
        rs->Close();
        restore();
    } catch (const std::exception &e) {
        logError(e, kModule, QStringLiteral("fillComboBox"));
    }
}

QString getItemData(QComboBox *cmb)
{
    try {
        // An index of -1 means nothing is selected, even if the box has entries.
        if (cmb->count() == 0 || cmb->currentIndex() < 0)
            return QStringLiteral("Null");
        return QString::number(zelmor::vb::CLng(cmb->currentData()));
    } catch (const std::exception &e) {
        logError(e, kModule, QStringLiteral("getItemData"));
        return QString();
    }
}

void setControlItem(QComboBox *cmb, qint32 lID)
{
    try {
        if (lID <= 0) {
            cmb->setCurrentIndex(-1);
            return;
        }
        for (int i = 0; i < cmb->count(); ++i) {
            const QVariant data = cmb->itemData(i);
            // Entries without an ID are passed over before the conversion, so they can't match or
            // raise an error.
            if (!data.isNull() && zelmor::vb::CLng(data) == lID) {
                cmb->setCurrentIndex(i);
                return;
            }
        }
    } catch (const std::exception &e) {
        logError(e, kModule, QStringLiteral("setControlItem"));
    }
}

void setControlItem(QListWidget *lst, qint32 lID)
{
    try {
        if (lID <= 0) {
            // Qt keeps the current row and the selected rows apart, so both are cleared.
            lst->setCurrentRow(-1);
            lst->clearSelection();
            return;
        }
        for (int i = 0; i < lst->count(); ++i) {
            const QVariant data = lst->item(i)->data(Qt::UserRole);
            if (!data.isNull() && zelmor::vb::CLng(data) == lID) {
                lst->setCurrentRow(i);
                return;
            }
        }
    } catch (const std::exception &e) {
        logError(e, kModule, QStringLiteral("setControlItem"));
    }
}

void showComboDropDown(QComboBox *cmb)
{
    cmb->showPopup();
}
