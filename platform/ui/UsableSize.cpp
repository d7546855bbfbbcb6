#include "UsableSize.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QWidget>

#include <algorithm>

namespace zelmor::ui {

namespace {

// Close, maximise and minimise buttons, the icon and the borders, at the font's height.
constexpr int kTitleBarButtons = 5;

} // namespace

int titleWidth(const QWidget *window)
{
    QFont font = window->font();
    font.setBold(true);
    const QFontMetrics metrics(font);
    return metrics.horizontalAdvance(window->windowTitle()) + kTitleBarButtons * 2 * metrics.height();
}

void keepTitleWhole(QWidget *window)
{
    window->setMinimumWidth(std::max(window->minimumWidth(), titleWidth(window)));
}

void keepFieldsUsable(QWidget *window)
{
    for (QLineEdit *field : window->findChildren<QLineEdit *>()) {
        // The editors inside combo and spin boxes are theirs to size.
        if (qobject_cast<QComboBox *>(field->parentWidget()) || qobject_cast<QAbstractSpinBox *>(field->parentWidget()))
            continue;
        const int characters = std::min(kUsableCharacters, field->maxLength());
        field->setMinimumWidth(std::max(field->minimumWidth(), field->fontMetrics().averageCharWidth() * characters));
    }
}

} // namespace zelmor::ui
