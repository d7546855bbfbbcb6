#pragma once
// The one validator of a QLineEdit that the controls give rules to: control characters
// kept out and the character cap. A QLineEdit hands every typed, pasted, dropped and set
// change to its validator, which may rewrite it.

#include <QPointer>
#include <QValidator>

class QLineEdit;

namespace kt {

class LineEditRules : public QValidator {
    Q_OBJECT
public:
    // The box's rules, installed on first use; a validator the box had before is asked
    // after them.
    static LineEditRules *of(QLineEdit *box);
    // The rules of the box, or null when it has none.
    static const LineEditRules *find(const QLineEdit *box);

    void setDropsControlCharacters(bool drops) { m_dropsControl = drops; }
    void setCap(int cap) { m_cap = cap; }
    int cap() const { return m_cap; }

    State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;

private:
    LineEditRules(QLineEdit *box, const QValidator *previous);

    QPointer<const QValidator> m_previous;
    bool m_dropsControl = false;
    int m_cap = 0;
};

} // namespace kt
