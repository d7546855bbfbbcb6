// The shared form rows: names, captions, parents and the panel's bare margins.

#include <CharacterCap.h>
#include <DatePicker.h>
#include <FormRows.h>

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

// Checks the helpers that add panels, line, date and label rows and option groups to a form, by
// reading back the widgets they return. The rows are built on a bare host widget that is never
// shown, so names, parents, captions and grid places are compared without any window or database.
// Captions are found through the form layout, which pairs a field with its label.
class tst_FormRows : public QObject {
    Q_OBJECT
private slots:
    void rows()
    {
        QWidget host;
        const FormPanel panel = addFormPanel(&host, QStringLiteral("pctProva"));
        QCOMPARE(panel.widget->objectName(), QStringLiteral("pctProva"));
        QCOMPARE(panel.widget->parentWidget(), &host);
        // A default QMargins is zero on all four sides, so the nested panel adds no indent of its
        // own.
        QCOMPARE(panel.form->contentsMargins(), QMargins());
        QLineEdit *edit = addLineRow(panel.form, QStringLiteral("txtProva"), QStringLiteral("Prova"));
        DatePicker *date = addDateRow(panel.form, QStringLiteral("dtpProva"), QStringLiteral("Data"),
                                      QStringLiteral("dd/MM/yyyy"));
        QCOMPARE(edit->objectName(), QStringLiteral("txtProva"));
        // The parent is the panel and not host: a widget added to a layout belongs to the widget
        // that layout is set on.
        QCOMPARE(edit->parentWidget(), panel.widget);
        QCOMPARE(date->objectName(), QStringLiteral("dtpProva"));
        QCOMPARE(panel.form->rowCount(), 2);
        QCOMPARE(qobject_cast<QLabel *>(panel.form->labelForField(edit))->text(), QStringLiteral("Prova"));
        QCOMPARE(qobject_cast<QLabel *>(panel.form->labelForField(date))->text(), QStringLiteral("Data"));
    }

    // A capped box keeps its characters to the cap; a value label has its caption.
    void cappedLineAndLabel()
    {
        QWidget host;
        auto *form = new QFormLayout(&host);
        // The last argument is the cap, here 5 characters; the row added in rows() goes without
        // it.
        QLineEdit *edit = addLineRow(form, QStringLiteral("txtCap"), QStringLiteral("CAP"), 5);
        QLabel *label = addLabelRow(form, QStringLiteral("lblCitta"), QStringLiteral("Città"));
        QCOMPARE(kt::characterCap(edit), 5);
        edit->setText(QStringLiteral("1234567"));
        // The cap holds for text set by code as well as typed text: of 1234567 the first five
        // characters stay.
        QCOMPARE(edit->text(), QStringLiteral("12345"));
        QCOMPARE(label->objectName(), QStringLiteral("lblCitta"));
        QCOMPARE(label->parentWidget(), &host);
        // Two labels are in play: the one returned holds the value, its caption is a separate
        // label in the same row.
        QCOMPARE(qobject_cast<QLabel *>(form->labelForField(label))->text(), QStringLiteral("Città"));
        QCOMPARE(form->rowCount(), 2);
    }

    // The buttons in the order given, by rows of the columns asked.
    void optionGroup()
    {
        QWidget host;
        const OptionGroup group = addOptionGroup(&host, QStringLiteral("fraProva"), QStringLiteral("Stato:"),
                                                 {{"optA", "A"}, {"optB", "B"}, {"optC", "C"}}, 2);
        QCOMPARE(group.box->objectName(), QStringLiteral("fraProva"));
        QCOMPARE(group.box->title(), QStringLiteral("Stato:"));
        QCOMPARE(group.buttons.size(), 3);
        QCOMPARE(group.buttons.at(2)->objectName(), QStringLiteral("optC"));
        QCOMPARE(group.buttons.at(1)->text(), QStringLiteral("B"));
        auto *grid = qobject_cast<QGridLayout *>(group.box->layout());
        // Starts at -1, which is no valid cell, so a position that was not filled in cannot pass
        // for row 1, column 0.
        int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(grid->indexOf(group.buttons.at(2)), &row, &column, &rowSpan, &columnSpan);
        // Buttons fill the grid row by row: with 2 columns, index 2 lands in row 2 / 2 = 1 and
        // column 2 % 2 = 0.
        QCOMPARE(row, 1);
        QCOMPARE(column, 0);
    }
};

QTEST_MAIN(tst_FormRows)
#include "tst_formrows.moc"
