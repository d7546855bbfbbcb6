/*
 * Ties the columns of a record to the widgets of a window, in both directions: a stored value is
 * shown in the widget, and the widget's content is read back as a typed value. A window declares
 * its fields once, chaining options on the reference it gets back; the collection then walks them
 * in that order to build the select list, joins, insert, update and search conditions. SQL text
 * and bound values are filled in the same pass, so the question marks and the values stay in step.
 * The view state, the locks and the read-only options meet in setBrowse, which decides what the
 * user can edit. Input wrappers are made last, over widgets already declared, and are kept from
 * one opening to the next.
 */
#include "RecordFields.h"

#include "DatePicker.h"

#include <CCheckBox.h>
#include <CComboBox.h>
#include <CDTPicker.h>
#include <COptionButton.h>
#include <CTextBox.h>
#include <KtFocusColour.h>
#include <LikeText.h>
#include <Money.h>
#include <VbDates.h>
#include <VbFormat.h>
#include <VbNumbers.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace {

using zelmor::vb::Money;

// Patterns for Format in the VB manner: mm is the month here and nn the minutes.
const QString kDateFormat = QStringLiteral("dd/mm/yyyy");
const QString kDateTimeFormat = QStringLiteral("dd/mm/yyyy hh:nn:ss");
// Two decimals at least and four at most, so 1.5 shows two decimals and 1.2345 all four.
const QString kMoneyFormat = QStringLiteral("#,##0.00##");

// Number, money and plain date boxes also hold text, but do not count here: criteria must compare
// them by value and not by how they start.
bool isTextKind(FieldKind kind)
{
    return kind == FieldKind::Text || kind == FieldKind::UpperText;
}

// A stored date: a date-time of either engine or the file database's text form.
QDateTime storedDate(const QVariant &stored)
{
    // Text is tried first in the stored form, whose order of day and month is fixed, and only then
    // as a date in general. Text that is neither gives an invalid date-time, which show treats as
    // Null.
    if (stored.typeId() == QMetaType::QString) {
        if (const auto read = zelmor::vb::ReadStoredDateTime(stored.toString()))
            return QDateTime(read->date, read->time);
        return zelmor::vb::IsDate(stored) ? zelmor::vb::CDate(stored) : QDateTime();
    }
    // A date without a time becomes the start of that day.
    if (stored.typeId() == QMetaType::QDate)
        return stored.toDate().startOfDay();
    return stored.toDateTime();
}

// A read-only field keeps the look of a disabled one.
void lookDisabled(QWidget *w, bool disabled)
{
    if (!disabled) {
        // A widget without a palette of its own has the natural one already.
        if (w->testAttribute(Qt::WA_SetPalette))
            w->setPalette(QPalette());
        return;
    }
    // The disabled brushes are copied over the active and inactive ones: the widget itself stays
    // enabled, so its text can still be selected and copied.
    QPalette palette = w->palette();
    for (QPalette::ColorRole role : {QPalette::Base, QPalette::Text, QPalette::Window, QPalette::WindowText}) {
        const QBrush brush = palette.brush(QPalette::Disabled, role);
        palette.setBrush(QPalette::Active, role, brush);
        palette.setBrush(QPalette::Inactive, role, brush);
    }
    w->setPalette(palette);
}

// The row's column of a select expression: "R.CODICE AS CodRegione" is CodRegione,
// "R.CODICE" CODICE.
QString resultColumn(const QString &expression)
{
    // The last " AS " counts, so "CAST(R.X AS INT) AS Y" gives Y. The 4 below is the length of "
    // AS " with its blanks.
    const int as = expression.lastIndexOf(QStringLiteral(" AS "), -1, Qt::CaseInsensitive);
    if (as >= 0)
        return expression.mid(as + 4).trimmed();
    // Without a dot lastIndexOf gives -1, and mid(0) keeps the whole name.
    return expression.mid(expression.lastIndexOf(u'.') + 1).trimmed();
}

// A column named with its alias ("B.AGENZIA") is read from that alias of the source;
// the others take the window's prefix.
QString qualified(const QString &prefix, const QString &column)
{
    // The prefix brings its own dot: "A." and "CODICE" make "A.CODICE".
    return column.contains(u'.') ? column : prefix + column;
}

// The column as the table names it: "B.AGENZIA" is AGENZIA.
QString tableColumn(const QString &column)
{
    return column.mid(column.lastIndexOf(u'.') + 1);
}

QVariant rowValue(const AdoRecordset &row, const QString &column)
{
    // A null recordset gives -1 too, and the test of the index comes first below, so row is not
    // dereferenced then. A column not in the row and a row at its end both read as an invalid
    // value, shown like Null.
    const int index = row ? row->fieldIndex(column) : -1;
    return index < 0 || row->eof() ? QVariant() : row->value(index);
}

} // namespace

// Text that is already there is not set again: setting it would move the cursor, drop the undo
// history and, in a plain text box, signal a change.
void showText(QWidget *box, const QString &text)
{
    if (auto *line = qobject_cast<QLineEdit *>(box)) {
        if (line->text() != text)
            line->setText(text);
    } else if (auto *plain = qobject_cast<QPlainTextEdit *>(box)) {
        if (plain->toPlainText() != text)
            plain->setPlainText(text);
    }
}

// The typed Null a column of this kind is written with.
QVariant nullOf(FieldKind kind)
{
    switch (kind) {
    case FieldKind::Integer:
    case FieldKind::Lookup:
    case FieldKind::Flag:
        return QVariant(QMetaType::fromType<qint32>());
    case FieldKind::Number:
        return QVariant(QMetaType::fromType<double>());
    case FieldKind::Money:
        return QVariant(QMetaType::fromType<zelmor::vb::Money>());
    case FieldKind::Date:
        return QVariant(QMetaType::fromType<QDate>());
    case FieldKind::DateTime:
        return QVariant(QMetaType::fromType<QDateTime>());
    // Combo, Options and Value have no column type known here and get a text Null.
    default:
        return QVariant(QMetaType::fromType<QString>());
    }
}

// --- RecordField ---

RecordField::RecordField(FieldKind kind, QString column, QString label, QWidget *widget)
    : m_kind(kind), m_column(std::move(column)), m_label(std::move(label)), m_widget(widget)
{
    // Integer and number fields get their pattern from the method that adds them; money starts
    // with this one, and a later format() replaces it.
    if (kind == FieldKind::Money)
        m_format = kMoneyFormat;
}

RecordField &RecordField::mandatory(bool on)
{
    m_mandatory = on;
    return *this;
}

// A key is closed by lockKeys. Being a key does not keep the column out of an update; insertOnly
// or readOnly does.
RecordField &RecordField::key(bool on)
{
    m_key = on;
    return *this;
}

// criteria passes over the fields without this mark, even when they are filled in.
RecordField &RecordField::findable(bool on)
{
    m_findable = on;
    return *this;
}

// Matters for text only: criteria then compares with "=" and no longer by the start of the text.
RecordField &RecordField::exactMatch(bool on)
{
    m_exact = on;
    return *this;
}

RecordField &RecordField::insertOnly(bool on)
{
    m_insertOnly = on;
    return *this;
}

RecordField &RecordField::updateOnly(bool on)
{
    m_updateOnly = on;
    return *this;
}

// Leaves the column out of insert and update; it is still selected and shown.
RecordField &RecordField::readOnly(bool on)
{
    m_readOnly = on;
    return *this;
}

// The rule is asked at each setBrowse out of view, not when its answer changes. A window whose
// rule depends on another field must call setBrowse again for it to take effect.
RecordField &RecordField::editableWhen(std::function<bool()> rule)
{
    m_editableWhen = std::move(rule);
    return *this;
}

// For a number field the pattern also sets how many decimals can be typed, see setUpTextWrapper.
RecordField &RecordField::format(const QString &pattern)
{
    m_format = pattern;
    return *this;
}

// Also what a cleared field shows, as clear goes through show with a Null.
RecordField &RecordField::nullText(const QString &text)
{
    m_nullText = text;
    return *this;
}

RecordField &RecordField::newRecordText(const QString &text)
{
    m_newRecordText = text;
    return *this;
}

// value() then asks this function before it looks at the widget. isEmpty still looks at the widget
// for text, flag, combo and lookup fields.
RecordField &RecordField::valueFrom(std::function<QVariant()> value)
{
    m_valueFrom = std::move(value);
    return *this;
}

// For the column RIDRegione, joins("REGIONI R", "CODICE", "NOME", {}, "Regione") gives the alias
// R, the join "LEFT JOIN REGIONI R ON A.RIDRegione = R.RID" under the prefix "A.", and the columns
// "R.CODICE AS CodRegione" and "R.NOME AS DescRegione". Without a name the field's own column is
// used: CodRIDRegione.
RecordField &RecordField::joins(const QString &tableAndAlias, const QString &code, const QString &description,
                                JoinCondition condition, const QString &name)
{
    // The last word is the alias; a table given without one is its own alias.
    const QString alias = tableAndAlias.section(u' ', -1);
    const QString named = name.isEmpty() ? m_column : name;
    m_join = tableAndAlias;
    m_joinCondition = std::move(condition);
    m_codeColumn = alias + u'.' + code + QStringLiteral(" AS Cod") + named;
    // Left empty without a description, and selectList then skips it.
    m_descriptionColumn =
        description.isEmpty() ? QString() : alias + u'.' + description + QStringLiteral(" AS Desc") + named;
    return *this;
}

// Fills the list at once and keeps the function, because setBrowse fills it again each time the
// field leaves view.
RecordField &RecordField::items(std::function<void(QComboBox *)> fill)
{
    m_items = std::move(fill);
    refillItems();
    return *this;
}

// The entry chosen stays chosen when it is still listed; the refill is no edit.
void RecordField::refillItems()
{
    auto *box = qobject_cast<QComboBox *>(m_widget);
    if (!box || !m_items)
        return;
    // The choice is remembered by its data and not by its position, since the new list may be in
    // another order.
    const QVariant kept = box->currentIndex() >= 0 ? box->currentData() : QVariant();
    const QSignalBlocker quiet(box);
    box->clear();
    // A blank first entry without data, by which the user can take a choice back: isEmpty and
    // value count it as none.
    box->addItem(QString());
    m_items(box);
    // If the entry is no longer listed, findData gives -1 and the box is left without a choice.
    box->setCurrentIndex(kept.isValid() ? box->findData(kept) : -1);
}

// Switches between the two text kinds and leaves other kinds alone. A wrapper already made follows
// at the next createWrappers.
RecordField &RecordField::upperCase(bool upper)
{
    if (isTextKind(m_kind))
        m_kind = upper ? FieldKind::UpperText : FieldKind::Text;
    return *this;
}

// Takes the place of the input type derived from the kind; the number of decimals still follows
// the kind and the format.
RecordField &RecordField::inputType(eTypeFormat type)
{
    m_inputType = type;
    return *this;
}

RecordField &RecordField::thousands(bool on)
{
    m_thousands = on;
    return *this;
}

RecordField &RecordField::wrapped(bool on)
{
    m_wrapped = on;
    return *this;
}

RecordField &RecordField::noTabSend(bool on)
{
    m_noTabSend = on;
    return *this;
}

// The widget to focus. Option fields have no widget of their own, so their first button stands for
// them.
QWidget *RecordField::widget() const
{
    if (m_lookup)
        return m_lookup->lookupWidget();
    if (!m_options.isEmpty())
        return m_options.first();
    return m_widget;
}

QString RecordField::text() const
{
    if (auto *line = qobject_cast<QLineEdit *>(m_widget))
        return line->text();
    if (auto *plain = qobject_cast<QPlainTextEdit *>(m_widget))
        return plain->toPlainText();
    return {};
}

void RecordField::setText(const QString &text)
{
    showText(m_widget, text);
}

// Serves two callers: missing reports a mandatory field that is empty, and criteria leaves an
// empty field out of the search.
bool RecordField::isEmpty() const
{
    switch (m_kind) {
    case FieldKind::Flag:
        // A flag that is off counts as empty, so a mandatory one has to be checked and a search
        // cannot ask for records with the flag off.
        return !qobject_cast<QAbstractButton *>(m_widget) || !qobject_cast<QAbstractButton *>(m_widget)->isChecked();
    case FieldKind::Combo: {
        const auto *box = qobject_cast<QComboBox *>(m_widget);
        return !box || box->currentIndex() < 0 || !box->currentData().isValid();
    }
    case FieldKind::Options:
        // The none value counts as no choice although it is a real code that gets written.
        return value().isNull() || value() == m_noneValue;
    case FieldKind::Lookup:
        // A code typed but not found is no choice either; criteria has to test for it before it
        // comes here.
        return !m_lookup || m_lookup->recordID() <= 0 || m_lookup->typedButUnknown();
    case FieldKind::Value:
        return value().isNull();
    case FieldKind::Text:
    case FieldKind::UpperText:
        return text().trimmed().isEmpty();
    // Numbers and dates go through value(), so text that cannot be read, such as "(Auto)", is
    // empty.
    default:
        return value().isNull();
    }
}

QVariant RecordField::value() const
{
    using namespace zelmor::vb;
    // Comes before the kind, so a field of any kind can have its value computed.
    if (m_valueFrom)
        return m_valueFrom();
    switch (m_kind) {
    case FieldKind::Text:
    case FieldKind::UpperText:
        return text();
    case FieldKind::Integer:
    case FieldKind::Number:
    case FieldKind::Money: {
        // A text that is no number (a placeholder such as "(Auto)") is no value.
        const QString typed = text().trimmed();
        if (typed.isEmpty() || !IsNumeric(typed))
            return nullOf(m_kind);
        if (m_kind == FieldKind::Integer)
            return CLng(typed);
        return m_kind == FieldKind::Number ? QVariant(CDbl(typed)) : Money::fromText(typed).toVariant();
    }
    case FieldKind::Date:
    case FieldKind::DateTime: {
        QDateTime when;
        if (auto *dated = qobject_cast<DatePicker *>(m_widget)) {
            // The picker may hand back a date or a date-time; both are brought to a date-time here
            // and cut to the kind at the end.
            const QVariant picked = dated->value();
            if (picked.isNull())
                return nullOf(m_kind);
            when = picked.typeId() == QMetaType::QDate ? picked.toDate().startOfDay() : picked.toDateTime();
        } else if (auto *picker = qobject_cast<QDateTimeEdit *>(m_widget)) {
            // The minimum of the widget stands for no date, the counterpart of what show sets for
            // a Null.
            if (picker->dateTime() != picker->minimumDateTime())
                when = picker->dateTime();
        } else if (IsDate(text().trimmed())) {
            when = CDate(text().trimmed());
        }
        if (!when.isValid())
            return nullOf(m_kind);
        // A Date field drops the time of day, so its column gets a plain date.
        return m_kind == FieldKind::Date ? QVariant(when.date()) : QVariant(when);
    }
    case FieldKind::Flag: {
        const auto *box = qobject_cast<QAbstractButton *>(m_widget);
        // Off is written as 0 and not as Null.
        return box && box->isChecked() ? m_trueValue : 0;
    }
    case FieldKind::Combo: {
        const auto *box = qobject_cast<QComboBox *>(m_widget);
        return box && box->currentIndex() >= 0 && box->currentData().isValid() ? box->currentData() : QVariant();
    }
    case FieldKind::Options:
        // The code is the position of the button plus m_firstIndex: counted from 1, the third
        // button gives 3. A null entry is passed over but keeps its place in the count.
        for (int i = 0; i < m_options.size(); ++i) {
            if (m_options.at(i) && m_options.at(i)->isChecked())
                return m_firstIndex + i;
        }
        return m_noneValue;
    case FieldKind::Lookup:
        // Zero and negative IDs mean no record and are written as a Null, not as 0.
        return m_lookup && m_lookup->recordID() > 0 ? QVariant(m_lookup->recordID()) : nullOf(m_kind);
    case FieldKind::Value:
        // Reached when a Value field has no function; there is no widget to read.
        break;
    }
    return {};
}

void RecordField::show(const QVariant &stored)
{
    using namespace zelmor::vb;
    // An invalid value, as rowValue gives for a column not in the row, is treated like a database
    // Null.
    const bool null = !stored.isValid() || stored.isNull();
    switch (m_kind) {
    case FieldKind::Text:
    case FieldKind::UpperText:
        setText(null ? m_nullText : stored.toString());
        break;
    case FieldKind::Integer:
    case FieldKind::Number:
        setText(null ? m_nullText : Format(stored, m_format));
        break;
    case FieldKind::Money:
        // Goes through Money, so the stored amount is formatted as money whatever type the engine
        // returned.
        setText(null ? m_nullText : Format(Money::fromSql(stored).toVariant(), m_format));
        break;
    case FieldKind::Date:
    case FieldKind::DateTime: {
        const QDateTime when = null ? QDateTime() : storedDate(stored);
        if (auto *dated = qobject_cast<DatePicker *>(m_widget)) {
            dated->setValue(when.isValid() ? QVariant(when) : QVariant());
            break;
        }
        if (auto *picker = qobject_cast<QDateTimeEdit *>(m_widget)) {
            // value() reads the minimum back as Null, so an empty date survives being shown and
            // saved.
            picker->setDateTime(when.isValid() ? when : picker->minimumDateTime());
            break;
        }
        const QString pattern =
            m_format.isEmpty() ? (m_kind == FieldKind::Date ? kDateFormat : kDateTimeFormat) : m_format;
        setText(when.isValid() ? Format(when, pattern) : m_nullText);
        break;
    }
    case FieldKind::Flag: {
        // Any code but 0 is on, so -1 and 1 both check the box whatever m_trueValue is.
        const bool on = !null && CLng(stored) != 0;
        auto *option = qobject_cast<QRadioButton *>(m_widget);
        // Qt refuses to uncheck the checked button of an exclusive group, so setChecked(false)
        // alone would leave it on.
        if (option && !on && option->autoExclusive()) {
            // An option off turns only itself off; on, it turns the others of its group off.
            option->setAutoExclusive(false);
            option->setChecked(false);
            option->setAutoExclusive(true);
        } else if (auto *box = qobject_cast<QAbstractButton *>(m_widget)) {
            box->setChecked(on);
        }
        break;
    }
    // A code that is not in the list gives -1 and shows no choice.
    case FieldKind::Combo:
        if (auto *box = qobject_cast<QComboBox *>(m_widget))
            box->setCurrentIndex(null ? -1 : box->findData(stored));
        break;
    case FieldKind::Options: {
        // A Null or unknown code shows the option of the none value, as a cleared field does.
        int chosen = null ? -1 : CLng(stored) - m_firstIndex;
        // With three buttons counted from 1, a stored 5 gives position 4, out of range; a none
        // value of 1 then picks position 0. Without a none value no button is checked.
        if ((chosen < 0 || chosen >= m_options.size()) && m_noneValue.isValid() && !m_noneValue.isNull())
            chosen = CLng(m_noneValue) - m_firstIndex;
        for (int i = 0; i < m_options.size(); ++i) {
            QRadioButton *button = m_options.at(i);
            if (!button)
                continue;
            const bool exclusive = button->autoExclusive();
            // Lifted for each button in turn, as an exclusive button that is on could not be
            // turned off here. The loop itself leaves at most one on.
            button->setAutoExclusive(false);
            button->setChecked(i == chosen);
            button->setAutoExclusive(exclusive);
        }
        break;
    }
    case FieldKind::Lookup:
        if (m_lookup)
            m_lookup->showRecordID(null ? 0 : CLng(stored));
        break;
    // Nothing to show: the value comes from the window's function.
    case FieldKind::Value:
        break;
    }
}

void RecordField::clear(bool newRecord)
{
    // The text for a new record is meant for text boxes; lookups and options are emptied like on
    // any other clear. A number field may hold a placeholder here, since value() reads it as Null.
    if (newRecord && m_newRecordText && !m_lookup && m_options.isEmpty())
        setText(*m_newRecordText);
    else
        show(QVariant());
}

// Read-only and not disabled, so the content can still be selected. Other widgets are left as they
// are.
void RecordField::setTextReadOnly(bool readOnly)
{
    if (auto *line = qobject_cast<QLineEdit *>(m_widget))
        line->setReadOnly(readOnly);
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(m_widget))
        plain->setReadOnly(readOnly);
    else if (auto *picker = qobject_cast<QDateTimeEdit *>(m_widget))
        picker->setReadOnly(readOnly);
    else if (auto *dated = qobject_cast<DatePicker *>(m_widget))
        dated->setReadOnly(readOnly);
}

void RecordField::setBrowse(bool browse)
{
    // Refilled on the way from view to edit and not at each call, so the list is current when
    // editing starts. A field without a fill function is not touched.
    if (m_browse && !browse)
        refillItems();
    m_browse = browse;
    // The rule is not asked in view, where nothing can be edited anyway.
    const bool refused = !browse && m_editableWhen && !m_editableWhen();
    const bool readOnly = browse || m_locked || m_readOnly || refused;
    if (m_lookup) {
        // A lookup handles its own widgets and look, so nothing below applies to it.
        m_lookup->setLookupReadOnly(readOnly);
        return;
    }
    if (!m_options.isEmpty()) {
        for (QRadioButton *button : std::as_const(m_options))
            if (button)
                button->setEnabled(!browse && !m_readOnly);
        return;
    }
    if (!m_widget)
        return;
    // Buttons and combo boxes have no read-only state in Qt, so they are disabled instead.
    if (qobject_cast<QAbstractButton *>(m_widget) || qobject_cast<QComboBox *>(m_widget)) {
        m_widget->setEnabled(!browse && !m_readOnly && !refused);
        return;
    }
    // A field closed by a lock or by its rule becomes read-only but keeps its normal look; the
    // disabled look is for view and for fields that are read-only for good.
    setTextReadOnly(readOnly);
    // A field in a frame disabled in view takes the look from the frame.
    lookDisabled(m_widget, (browse && !m_inViewFrame) || m_readOnly);
}

// Applies the lock at once by running setBrowse with the state unchanged, so no list is refilled.
void RecordField::setLocked(bool locked)
{
    m_locked = locked;
    setBrowse(m_browse);
}

// --- RecordFields ---

RecordFields::RecordFields() = default;
RecordFields::~RecordFields() = default;

// The order of the calls is the order of the columns, of the lines in missing and of the search
// for the first widget.
RecordField &RecordFields::add(FieldKind kind, const QString &column, const QString &label, QWidget *widget)
{
    return m_fields.emplace_back(kind, column, label, widget);
}

RecordField &RecordFields::text(const QString &column, const QString &label, QWidget *edit)
{
    return add(FieldKind::Text, column, label, edit);
}

RecordField &RecordFields::upperText(const QString &column, const QString &label, QWidget *edit)
{
    return add(FieldKind::UpperText, column, label, edit);
}

RecordField &RecordFields::integer(const QString &column, const QString &label, QLineEdit *edit, const QString &format)
{
    return add(FieldKind::Integer, column, label, edit).format(format);
}

RecordField &RecordFields::number(const QString &column, const QString &label, QLineEdit *edit, const QString &format)
{
    return add(FieldKind::Number, column, label, edit).format(format);
}

RecordField &RecordFields::money(const QString &column, const QString &label, QLineEdit *edit)
{
    return add(FieldKind::Money, column, label, edit);
}

RecordField &RecordFields::date(const QString &column, const QString &label, QWidget *edit)
{
    return add(FieldKind::Date, column, label, edit);
}

RecordField &RecordFields::dateTime(const QString &column, const QString &label, QWidget *edit)
{
    return add(FieldKind::DateTime, column, label, edit);
}

// trueValue is what a checked box writes; reading accepts any code but 0.
RecordField &RecordFields::flag(const QString &column, const QString &label, QAbstractButton *box, int trueValue)
{
    RecordField &field = add(FieldKind::Flag, column, label, box);
    field.m_trueValue = trueValue;
    return field;
}

RecordField &RecordFields::combo(const QString &column, const QString &label, QComboBox *box)
{
    return add(FieldKind::Combo, column, label, box);
}

// noneValue is what value() gives when no button is on, and what show falls back to for a Null or
// unknown code.
RecordField &RecordFields::options(const QString &column, const QString &label, const QList<QRadioButton *> &buttons,
                                   int firstIndex, const QVariant &noneValue)
{
    RecordField &field = add(FieldKind::Options, column, label, nullptr);
    for (QRadioButton *button : buttons)
        field.m_options << button;
    field.m_firstIndex = firstIndex;
    field.m_noneValue = noneValue;
    return field;
}

// With a code column the row supplies the code and description to show; without one the lookup is
// given the ID alone.
RecordField &RecordFields::lookup(const QString &column, const QString &label, RecordLookup *lookup,
                                  const QString &codeColumn, const QString &descriptionColumn)
{
    RecordField &field = add(FieldKind::Lookup, column, label, lookup ? lookup->lookupWidget() : nullptr);
    field.m_lookup = lookup;
    field.m_codeColumn = codeColumn;
    field.m_descriptionColumn = descriptionColumn;
    return field;
}

// Has no widget: it takes part in the SQL, but nothing is shown for it and it cannot be focused.
RecordField &RecordFields::value(const QString &column, const QString &label, std::function<QVariant()> value)
{
    return add(FieldKind::Value, column, label, nullptr).valueFrom(std::move(value));
}

// Compares the column as it was declared, without regard to case: a field added as "B.AGENZIA" is
// not found as "AGENZIA". The first match wins, and null means none.
RecordField *RecordFields::field(const QString &column)
{
    for (RecordField &f : m_fields)
        if (f.column().compare(column, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

const RecordField *RecordFields::field(const QString &column) const
{
    return const_cast<RecordFields *>(this)->field(column);
}

// With the prefix "A." the columns CODICE and B.AGENZIA give "A.RID, A.CODICE, B.AGENZIA".
// Read-only and Value fields are listed too.
QString RecordFields::selectList(const QString &prefix) const
{
    QStringList columns{prefix + QStringLiteral("RID")};
    for (const RecordField &f : m_fields)
        columns << qualified(prefix, f.column());
    // The code and description columns follow all the fields' own; show finds them by name, not by
    // position.
    for (const RecordField &f : m_fields)
        for (const QString &joined : {f.m_codeColumn, f.m_descriptionColumn})
            if (!joined.isEmpty())
                columns << joined;
    return columns.join(QStringLiteral(", "));
}

// The values belong to marks in the join text, so in a full statement they have to come before
// those of a WHERE clause.
BoundSql RecordFields::joins(const QString &prefix) const
{
    QString sql;
    SqlValues values;
    for (const RecordField &f : m_fields) {
        if (f.m_join.isEmpty())
            continue;
        const QString alias = f.m_join.section(u' ', -1);
        sql += QStringLiteral(" LEFT JOIN ") + f.m_join + QStringLiteral(" ON ") + qualified(prefix, f.column()) +
               QStringLiteral(" = ") + alias + QStringLiteral(".RID");
        // The extra condition stands in ON and not in WHERE, so a record without a matching row is
        // still returned, with Null in the joined columns.
        if (f.m_joinCondition) {
            const BoundSql condition = f.m_joinCondition(alias);
            sql += QStringLiteral(" AND ") + condition.sql;
            values << condition.values;
        }
    }
    return {sql, values};
}

void RecordFields::clear(bool newRecord)
{
    for (RecordField &f : m_fields)
        f.clear(newRecord);
}

void RecordFields::show(const AdoRecordset &row)
{
    for (RecordField &f : m_fields) {
        // The row names its columns without the alias, so "B.AGENZIA" is looked up as AGENZIA.
        const QVariant stored = rowValue(row, resultColumn(f.column()));
        // The ID, code and description come from the same row, which is why a lookup with a code
        // column does not go through RecordField::show.
        if (f.m_lookup && !f.m_codeColumn.isEmpty()) {
            const QVariant description =
                f.m_descriptionColumn.isEmpty() ? QVariant() : rowValue(row, resultColumn(f.m_descriptionColumn));
            f.m_lookup->showStored(stored, rowValue(row, resultColumn(f.m_codeColumn)), description);
            continue;
        }
        f.show(stored);
    }
}

// One line for each mandatory field that is empty, ready for a message; an empty result means the
// record can be saved as far as this check goes.
QString RecordFields::missing() const
{
    QString lines;
    for (const RecordField &f : m_fields)
        if (f.isMandatory() && f.isEmpty())
            lines += QStringLiteral(" - Campo [") + f.label() + QStringLiteral("] Obbligatorio.\n");
    return lines;
}

BoundSql RecordFields::insert(const QString &table) const
{
    QStringList columns;
    QStringList marks;
    SqlValues values;
    for (const RecordField &f : m_fields) {
        // Skipped before anything is added, so columns, marks and values keep the same length.
        if (f.isReadOnly() || f.isUpdateOnly())
            continue;
        // The alias is cut off, because an INSERT names the bare columns of its table.
        columns << tableColumn(f.column());
        marks << QStringLiteral("?");
        values << f.value();
    }
    return {QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + columns.join(QStringLiteral(", ")) +
                QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) + u')',
            values};
}

BoundSql RecordFields::update(const QString &table, qint32 rid) const
{
    QStringList sets;
    SqlValues values;
    for (const RecordField &f : m_fields) {
        if (f.isReadOnly() || f.isInsertOnly())
            continue;
        sets << tableColumn(f.column()) + QStringLiteral(" = ?");
        values << f.value();
    }
    // The record's ID goes last, since its mark in the WHERE clause follows those of the SET list.
    values << rid;
    return {QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + sets.join(QStringLiteral(", ")) +
                QStringLiteral(" WHERE RID = ?"),
            values};
}

// The conditions are joined by AND without a leading WHERE. With nothing filled in the text is
// empty, and the caller has to leave the clause out.
BoundSql RecordFields::criteria(const QString &prefix) const
{
    QStringList conditions;
    SqlValues values;
    for (const RecordField &f : m_fields) {
        // Must come before isEmpty, which counts an unknown code as empty: the field would drop
        // out and the search would return records the user did not ask for. "1 = 0" finds none.
        if (f.isFindable() && f.m_lookup && f.m_lookup->typedButUnknown()) {
            conditions << QStringLiteral("1 = 0");
            continue;
        }
        if (!f.isFindable() || f.isEmpty())
            continue;
        const QString column = qualified(prefix, f.column());
        if (isTextKind(f.kind()) && !f.m_exact) {
            conditions << likeBound(column);
            // Takes the text of the box, so a function given to valueFrom has no part in a search
            // by the start.
            values << likeStartsWithValue(f.text());
        } else if (f.kind() == FieldKind::Flag) {
            // Finds a checked flag whatever code it was stored with, -1 or 1, and needs no bound
            // value.
            conditions << column + QStringLiteral(" <> 0");
        } else {
            conditions << column + QStringLiteral(" = ?");
            values << f.value();
        }
    }
    return {conditions.join(QStringLiteral(" AND ")), values};
}

void RecordFields::setBrowse(bool browse)
{
    for (RecordField &f : m_fields) {
        // Whether the widget lies in a frame disabled in view is asked once for each field and
        // kept. It must be known before the field's setBrowse, which chooses the look by it.
        if (!f.m_frameKnown && f.m_widget) {
            f.m_frameKnown = true;
            f.m_inViewFrame = m_inViewFrame && m_inViewFrame(f.m_widget);
        }
        f.setBrowse(browse);
    }
}

void RecordFields::setViewFrames(std::function<bool(const QWidget *)> inFrame)
{
    m_inViewFrame = std::move(inFrame);
    // The answers kept came from the earlier function, so they are asked for again at the next
    // setBrowse.
    for (RecordField &f : m_fields)
        f.m_frameKnown = false;
}

// Sets the state without touching a widget. The next setBrowse(false) then counts as leaving view
// and refills the lists.
void RecordFields::markBrowse()
{
    for (RecordField &f : m_fields)
        f.m_browse = true;
}

void RecordFields::lockKeys(bool locked)
{
    for (RecordField &f : m_fields)
        if (f.isKey())
            f.setLocked(locked);
}

// Looks at the options of the field and not at its present state: a widget that is locked or
// disabled just now can be returned.
QWidget *RecordFields::firstWidget() const
{
    for (const RecordField &f : m_fields)
        if (!f.isReadOnly() && f.widget())
            return f.widget();
    return nullptr;
}

// The settings from the kind and the options, as a wrapper made for the field has
// them: a kept one gets them again at each opening.
void RecordField::setUpTextWrapper(CTextBox &wrapper) const
{
    eTypeFormat type = tfGeneral;
    // Two decimals unless the kind or the format says otherwise: "#,##0.000" has 9 characters and
    // its last point at 5, so 9 - 5 - 1 = 3.
    qint16 decimals = 2;
    switch (m_kind) {
    case FieldKind::Integer:
        type = tfNumberInt;
        break;
    case FieldKind::Number:
        type = tfNumberDec;
        break;
    case FieldKind::Money:
        type = tfNumberDec;
        // As many as kMoneyFormat can show.
        decimals = 4;
        break;
    case FieldKind::Date:
        type = tfDate;
        break;
    default:
        break;
    }
    if (m_inputType)
        type = *m_inputType;
    // A number typed with the decimals its display format shows ("#,##0.000": three).
    if (m_kind == FieldKind::Number && m_format.contains(u'.'))
        decimals = qint16(m_format.size() - m_format.lastIndexOf(u'.') - 1);
    // Set again at each opening, as upperCase may have changed the kind since.
    wrapper.setCaseState(m_kind == FieldKind::UpperText ? csUpperCase : csNormal);
    // The box is set up for its kind once (alignment, length cap).
    if (wrapper.TypeFormat() != type)
        wrapper.setTypeFormat(type);
    wrapper.setDecimalPrecision(decimals);
    wrapper.setNoTabSend(m_noTabSend);
    wrapper.setSeparatoreMigliaia(m_thousands);
}

void RecordFields::createWrappers()
{
    // Kept wrappers take the options a window may have changed for this opening, and
    // the focus colour as the settings hold it now (a wrapper made reads it).
    bool colourRead = false;
    for (const auto &[field, box] : m_textWrappers) {
        field->setUpTextWrapper(*box);
        colourRead = true;
    }
    // Needed for wrappers kept from an earlier call; on the first call there are none, and new
    // ones read the colour when they are made.
    if (m_wrappedFields > 0 && (colourRead || m_comboWrapped))
        kt::reloadFocusColour();
    // Goes on where the last call stopped, so a field is not wrapped twice. The count includes
    // fields passed over: one that is set to wrapped later is not looked at again until
    // releaseWrappers.
    for (; m_wrappedFields < m_fields.size(); ++m_wrappedFields) {
        RecordField &f = m_fields[m_wrappedFields];
        QWidget *w = f.m_widget;
        if (f.m_lookup || !f.m_wrapped)
            continue;
        // Tested before the widget, because an options field has none and would be skipped below.
        if (f.kind() == FieldKind::Options) {
            for (QRadioButton *button : std::as_const(f.m_options)) {
                auto option = std::make_unique<COptionButton>();
                option->setOptionButtonRef(button);
                m_wrappers.push_back(std::move(option));
            }
            continue;
        }
        if (!w)
            continue;
        if (auto *box = qobject_cast<QCheckBox *>(w)) {
            auto wrapper = std::make_unique<CCheckBox>();
            wrapper->setCheckBoxRef(box);
            m_wrappers.push_back(std::move(wrapper));
        } else if (auto *option = qobject_cast<QRadioButton *>(w)) {
            auto wrapper = std::make_unique<COptionButton>();
            wrapper->setOptionButtonRef(option);
            m_wrappers.push_back(std::move(wrapper));
        } else if (auto *box = qobject_cast<QComboBox *>(w)) {
            auto wrapper = std::make_unique<CComboBox>();
            wrapper->setComboBoxRef(box);
            m_wrappers.push_back(std::move(wrapper));
            m_comboWrapped = true;
        } else if (auto *dated = qobject_cast<DatePicker *>(w)) {
            // The wrapper takes the edit inside the picker, not the picker itself.
            auto wrapper = std::make_unique<CDTPicker>();
            wrapper->setDTPickerRef(dated->edit());
            m_wrappers.push_back(std::move(wrapper));
        } else if (qobject_cast<QDateTimeEdit *>(w)) {
            auto wrapper = std::make_unique<CDTPicker>();
            wrapper->setDTPickerRef(w);
            m_wrappers.push_back(std::move(wrapper));
        } else {
            auto wrapper = std::make_unique<CTextBox>();
            wrapper->setTextBoxRef(w);
            f.setUpTextWrapper(*wrapper);
            // Plain pointers: m_wrappers owns the wrapper, and the field must stay where it is in
            // m_fields as long as this entry is kept.
            m_textWrappers.push_back({&f, wrapper.get()});
            m_wrappers.push_back(std::move(wrapper));
        }
    }
}

void RecordFields::releaseWrappers()
{
    // The plain pointers go first, before the wrappers they point to are destroyed.
    m_textWrappers.clear();
    m_wrappers.clear();
    // Back to the first field, so the next createWrappers wraps them all again.
    m_wrappedFields = 0;
    m_comboWrapped = false;
}
