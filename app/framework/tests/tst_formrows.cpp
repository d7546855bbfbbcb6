// The shared form rows: names, captions, parents and the panel's bare margins.

#include <DatePicker.h>
#include <FormRows.h>

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

class tst_FormRows : public QObject {
    Q_OBJECT
private slots:
    void rows()
    {
        QWidget host;
        const FormPanel panel = addFormPanel(&host, QStringLiteral("pctProva"));
        QCOMPARE(panel.widget->objectName(), QStringLiteral("pctProva"));
        QCOMPARE(panel.widget->parentWidget(), &host);
        QCOMPARE(panel.form->contentsMargins(), QMargins());
        QLineEdit *edit = addLineRow(panel.form, QStringLiteral("txtProva"), QStringLiteral("Prova"));
        DatePicker *date = addDateRow(panel.form, QStringLiteral("dtpProva"), QStringLiteral("Data"),
                                      QStringLiteral("dd/MM/yyyy"));
        QCOMPARE(edit->objectName(), QStringLiteral("txtProva"));
        QCOMPARE(edit->parentWidget(), panel.widget);
        QCOMPARE(date->objectName(), QStringLiteral("dtpProva"));
        QCOMPARE(panel.form->rowCount(), 2);
        QCOMPARE(qobject_cast<QLabel *>(panel.form->labelForField(edit))->text(), QStringLiteral("Prova"));
        QCOMPARE(qobject_cast<QLabel *>(panel.form->labelForField(date))->text(), QStringLiteral("Data"));
    }
};

QTEST_MAIN(tst_FormRows)
#include "tst_formrows.moc"
