/*
 * Edits one record of a lookup table through its CODICE and DESCRIZIONE fields, on top of the load
 * and save machinery of RecordFormBase. Leaving the code field drives the control flow: a code
 * already stored opens its record for editing instead of letting a duplicate be typed. When
 * setCodeLevels has been called, the same check also tests the code's length and shows the
 * descriptions of the levels above it. The labels for those levels and m_levels are shared by the
 * leave check, showRow and clearFields.
 */
#include "CodeTableForm.h"

#include <Dialogs.h>
#include <Globals.h>

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace {

const QString kCodice = QStringLiteral("CODICE");
const QString kDescrizione = QStringLiteral("DESCRIZIONE");

} // namespace

CodeTableForm::CodeTableForm(QWidget *parent) : RecordFormBase(parent)
{
    m_layout = new QFormLayout(fraMain());
    m_txtCodice = new QLineEdit(fraMain());
    m_txtCodice->setObjectName(QStringLiteral("txtCodice"));
    m_txtDescrizione = new QLineEdit(fraMain());
    m_txtDescrizione->setObjectName(QStringLiteral("txtDescrizione"));
    m_layout->addRow(QStringLiteral("Codice"), m_txtCodice);
    m_layout->addRow(QStringLiteral("Descrizione"), m_txtDescrizione);
    addLeaveCheck(
        m_txtCodice, [this] { return leaveCodice(); }, true);
    fields().upperText(kCodice, QStringLiteral("Codice"), m_txtCodice).mandatory().key().findable();
    fields().upperText(kDescrizione, QStringLiteral("Descrizione"), m_txtDescrizione).mandatory().findable();
    setKeyOrder(kCodice);
}

CodeTableForm::~CodeTableForm() = default;

void CodeTableForm::setKeepCase(bool keepCase)
{
    // The flag is inverted: keeping the case means switching off the upper-casing the constructor
    // set up through upperText.
    fields().field(kDescrizione)->upperCase(!keepCase);
}

void CodeTableForm::setKeepCodeCase(bool keepCase)
{
    fields().field(kCodice)->upperCase(!keepCase);
}

void CodeTableForm::setCaption(const QString &caption)
{
    setCaption(Caption{caption, caption + QStringLiteral(": "), kDescrizione});
}

QString CodeTableForm::deleteQuestion() const
{
    return QStringLiteral("Eliminare il record ") + m_txtCodice->text() + u'?';
}

BrowseRequest CodeTableForm::browseRequest() const
{
    BrowseRequest request;
    // Without a table the request goes back with no SQL set.
    if (table().isEmpty())
        return request;
    request.sql = QStringLiteral("SELECT RID, CODICE, Descrizione FROM ") + table();
    request.currentRID = shownRID();
    request.filterColumn = 2;
    return request;
}

QWidget *CodeTableForm::browseKeyField() const
{
    return m_txtCodice;
}

// Only while no stored row is shown (a query by example shows rows in New mode).
bool CodeTableForm::leaveCodice()
{
    if (m_levels)
        return leaveLevelledCode();
    // The terms short-circuit, so the query runs only in New mode with no stored row. If the typed
    // code belongs to RID 7, checkCodice opens record 7 and this returns false; an unused code
    // returns true.
    return mode() != Mode::New || shownRID() > 0 || !checkCodice();
}

// True only when a stored record was opened. The lambda's own result reports completion, so "not
// found" also returns true there and the answer travels in opened.
bool CodeTableForm::checkCodice()
{
    bool opened = false;
    guarded("checkCodice", [&] {
        if (table().isEmpty() || !mAdo)
            return false;
        const AdoRecordset rs =
            mAdo->getNewRecordset(QStringLiteral("SELECT RID FROM ") + table() + QStringLiteral(" WHERE CODICE = ?"),
                                  {m_txtCodice->text()}, label("checkCodice"));
        if (rs && !rs->eof()) {
            showRecord(rs->value(0).toInt());
            editRecord();
            opened = true;
        }
        return true;
    });
    return opened;
}

void CodeTableForm::setCodeLevels(CodeLevels levels)
{
    // A second call replaces the labels of the first.
    for (QLabel *label : m_levelLabels)
        delete label;
    m_levelLabels.clear();
    for (const CodeLevel &level : levels.levels) {
        if (level.caption.isEmpty()) {
            // The null entry keeps label and level indexes aligned: with captions "" and "Conto",
            // description 1 still reaches the label at index 1.
            m_levelLabels.push_back(nullptr);
            continue;
        }
        auto *label = new QLabel(fraMain());
        label->setObjectName(QStringLiteral("lbl") + level.caption);
        m_layout->addRow(level.caption, label);
        m_levelLabels.push_back(label);
    }
    // The sub-accounts of an account keep it: without it they would fail the code test.
    refuseDeleteWhile([this] { return levelledCode().longerCodes(m_txtCodice->text()); }, levels.dependentsMessage);
    // Moved last, because the loop and dependentsMessage above still read levels. The delete check
    // calls levelledCode() when it runs, so it sees the levels stored here.
    m_levels = std::move(levels);
}

LevelledCode CodeTableForm::levelledCode() const
{
    return LevelledCode(table(), m_levels ? m_levels->levels : std::vector<CodeLevel>{});
}

void CodeTableForm::clearFields()
{
    RecordFormBase::clearFields();
    for (QLabel *label : m_levelLabels)
        if (label)
            label->clear();
}

void CodeTableForm::showRow(const AdoRecordset &row)
{
    RecordFormBase::showRow(row);
    if (m_levels)
        showLevels(m_txtCodice->text());
}

// A top-level code has no levels above to test: its labels stay empty.
bool CodeTableForm::leaveLevelledCode()
{
    const QString code = m_txtCodice->text();
    if (code.trimmed().isEmpty())
        return true;
    const LevelledCode levelled = levelledCode();
    if (!levelled.validLength(code)) {
        zelmor::ui::MsgBox(m_levels->formatMessage, zelmor::ui::vbExclamation);
        m_txtCodice->setFocus();
        return false;
    }
    if (shownRID() <= 0 && checkCodice())
        return false;
    // Old descriptions go first, since a top-level code never reaches showLevels and would keep
    // those of the previous code.
    for (QLabel *label : m_levelLabels)
        if (label)
            label->clear();
    if (levelled.hasLevelsAbove(code) && !showLevels(code)) {
        zelmor::ui::MsgBox(m_levels->missingMessage, zelmor::ui::vbExclamation);
        annullaRecord();
        return false;
    }
    return true;
}

// Fills the labels and tells whether the levels above are stored. The result stays false without a
// connection, which leaveLevelledCode handles like a missing level; showRow ignores it.
bool CodeTableForm::showLevels(const QString &code)
{
    bool stored = false;
    guarded("setInformation!", [&] {
        if (!mAdo)
            return false;
        const LevelledCode levelled = levelledCode();
        const QStringList descriptions = levelled.storedLevels(code, *mAdo, label("setInformation"));
        for (size_t i = 0; i < m_levelLabels.size() && int(i) < descriptions.size(); ++i)
            if (m_levelLabels[i])
                m_levelLabels[i]->setText(descriptions.at(int(i)));
        stored = levelled.levelsAboveStored(code, descriptions);
        return true;
    });
    return stored;
}
