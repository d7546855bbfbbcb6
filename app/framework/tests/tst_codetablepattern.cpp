// The code-table base serves the master-data editors too: a rate editor written the
// way they are (its own startMe, a further numeric field declared once, a query by
// example ordered by code, the caption left alone when the fields are cleared).

#include "RecordingHost.h"
#include "TestSession.h"

#include <CodeTableForm.h>
#include <TestResponder.h>

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QtTest>

using namespace zelmor::test;
using zelmor::ui::TestResponder;

namespace {

class RateEditor : public CodeTableForm {
public:
    RateEditor()
    {
        txtValore = new QLineEdit(this);
        txtValore->setObjectName(QStringLiteral("txtValore"));
        fieldsLayout()->addRow(QStringLiteral("Valore %"), txtValore);
        fields().number(QStringLiteral("VALORE"), QStringLiteral("Valore %"), txtValore, QStringLiteral("0.00"))
            .nullText(QStringLiteral("0,00"))
            .mandatory()
            .findable();
        setTable(QStringLiteral("IVA"));
        setCaption(QStringLiteral("IVA"));
    }
    bool startMe(const OpenRequest &request) override
    {
        setWindowTitle(QStringLiteral("IVA"));
        return start(QStringLiteral("frmIVA"), request);
    }
    QLineEdit *txtValore;

protected:
    bool captionOnClear() const override { return false; }
};

OpenRequest newRate()
{
    OpenRequest request;
    request.key = QStringLiteral("IVA");
    request.startNew = true;
    return request;
}

} // namespace

class tst_CodeTablePattern : public QObject {
    Q_OBJECT
private slots:
    void rateEditor_data() { addEngineRows(); }
    void rateEditor()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        RecordingHost host;
        TestResponder responder;
        session.grant(QStringLiteral("frmIVA"), QStringLiteral("1110"));
        QPointer<RateEditor> e = new RateEditor;
        e->startMe(newRate());
        QCOMPARE(e->windowTitle(), QStringLiteral("IVA"));
        QCOMPARE(e->txtValore->text(), QStringLiteral("0,00"));

        e->txtValore->clear();
        responder.answer(zelmor::ui::vbOK);
        QVERIFY(!e->saveRecord());
        QCOMPARE(responder.texts().value(0), QStringLiteral("Attenzione:\n - Campo [Codice] Obbligatorio.\n"
                                                            " - Campo [Descrizione] Obbligatorio.\n"
                                                            " - Campo [Valore %] Obbligatorio.\n"));
        for (const auto &[code, rate] : {std::pair{"22", "22"}, std::pair{"10", "10"}, std::pair{"04", "4"}}) {
            QVERIFY(e->newRecord());
            e->findChild<QLineEdit *>(QStringLiteral("txtCodice"))->setText(QLatin1String(code));
            e->findChild<QLineEdit *>(QStringLiteral("txtDescrizione"))->setText(QStringLiteral("ALIQUOTA"));
            e->txtValore->setText(QLatin1String(rate));
            QVERIFY(e->saveRecord());
        }
        QCOMPARE(session.scalar(QStringLiteral("SELECT VALORE FROM IVA WHERE CODICE = '04'")).toDouble(), 4.0);
        QCOMPARE(e->windowTitle(), QStringLiteral("IVA: ALIQUOTA"));

        delete e;
    }

    void queryOrderedByCode_data() { addEngineRows(); }
    void queryOrderedByCode()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        RecordingHost host;
        TestResponder responder;
        session.grant(QStringLiteral("frmIVA"), QStringLiteral("1110"));
        for (const char *code : {"C", "A", "B"})
            session.exec(QStringLiteral("INSERT INTO IVA (CODICE, DESCRIZIONE, VALORE) VALUES ('%1', 'X', 10)")
                             .arg(QLatin1String(code)));
        QPointer<RateEditor> e = new RateEditor;
        e->startMe(newRate());
        e->txtValore->setText(QStringLiteral("10"));
        QVERIFY(e->findRecord(true));
        QCOMPARE(e->findChild<QLabel *>(QStringLiteral("lblPosition"))->text(), QStringLiteral("1 di 3"));
        QCOMPARE(e->findChild<QLineEdit *>(QStringLiteral("txtCodice"))->text(), QStringLiteral("A"));
        QVERIFY(e->setLastRecord());
        QCOMPARE(e->findChild<QLineEdit *>(QStringLiteral("txtCodice"))->text(), QStringLiteral("C"));
        delete e;
    }
};

QTEST_MAIN(tst_CodeTablePattern)
#include "tst_codetablepattern.moc"
