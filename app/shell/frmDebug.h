#pragma once
// The debug trace: the debug notes of Norv's log object, newest first.

#include <QWidget>

class QPlainTextEdit;

class frmDebug : public QWidget {
    Q_OBJECT
public:
    explicit frmDebug(QWidget *parent = nullptr);

    // Puts a line of 80 "*" and the block (its separators as line breaks) above the text.
    void setDebug(const QString &sDebugBlock);
    QString text() const;

private:
    QPlainTextEdit *m_text;
};
