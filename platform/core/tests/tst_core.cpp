// The small helpers of the platform core.

#include <RandomPassword.h>

#include <QRegularExpression>
#include <QSet>
#include <QtTest>

class tst_core : public QObject {
    Q_OBJECT
private slots:
    // Made passwords have the asked length, only unmistakable letters and digits, and
    // never repeat.
    void randomPasswords()
    {
        const QRegularExpression form(QStringLiteral("^[A-HJ-NP-Za-km-z2-9]+$"));
        QSet<QString> seen;
        QSet<QChar> used;
        for (int i = 0; i < 200; ++i) {
            const QString password = zelmor::randomPassword(24);
            QCOMPARE(password.size(), 24);
            QVERIFY2(form.match(password).hasMatch(), qPrintable(password));
            seen.insert(password);
            for (const QChar c : password)
                used.insert(c);
        }
        QCOMPARE(seen.size(), 200);
        QCOMPARE(used.size(), 57); // every character of the alphabet turns up
        QCOMPARE(zelmor::randomPassword().size(), 16);
    }
};

QTEST_GUILESS_MAIN(tst_core)
#include "tst_core.moc"
