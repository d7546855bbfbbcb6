// The trip's four line panels over their grids: fuel (litres, amount, tank, payment),
// tolls (entry, exit, amount, payment), ordinary interventions (kind, amount,
// reference, payment) and extraordinary ones (description, amount, reference,
// payment). Each panel is a ChildList: its confirm is addElement with the panel's
// check (controllaInserimentoCarb/Auto/IntOrd/IntStr), its remove delElement, its
// reset clearDettagli and its double click the grid's _DblClick; a confirmed line's
// date is the trip's exit date-time.

#include "frmMovimentazioneVeicoli.h"

#include <ChildGrid.h>
#include <ChildList.h>
#include <DatePicker.h>
#include <LookupField.h>
#include <LookupRow.h>
#include <Lookups.h>
#include <VbNumbers.h>

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Its trailing blank line sets the title apart from the field lines given to addMandatory, which
// is why each of those starts with " - ".
const QString kHead = QStringLiteral("Attenzione! Le seguenti informazioni sono obbligatorie:\n\n");
const QString kZero = QStringLiteral("0,00");

// The edit is parented to the widget the layout sits on, so the layout must already be installed
// on one; Qt then owns the edit and the returned pointer is only a handle. The object name goes
// through QLatin1String and has to stay plain Latin-1.
QLineEdit *line(QFormLayout *layout, const char *name, const QString &caption, const QString &text = {})
{
    auto *edit = new QLineEdit(text, layout->parentWidget());
    edit->setObjectName(QLatin1String(name));
    layout->addRow(caption, edit);
    return edit;
}

// Spaces alone count as empty, but a field showing "0,00" does not; amounts go through notPositive
// instead.
bool blank(const QLineEdit *edit)
{
    return edit->text().trimmed().isEmpty();
}

// An amount as the field shows it; a text that is no number counts as 0.
bool notPositive(const QLineEdit *edit)
{
    const QString typed = edit->text().trimmed();
    // IsNumeric comes first so that fromText is reached only with a number. "0,00" equals the
    // default Money and is refused just like a negative amount.
    return !zelmor::vb::IsNumeric(typed) || zelmor::vb::Money::fromText(typed) <= zelmor::vb::Money();
}

// The payment options of a panel, the first checked on reset; the code cell holds the
// checked button's position, the text cell its caption.
struct Payment {
    // The position in this vector is the code written to the grid, so reordering the buttons would
    // change the meaning of codes already stored. The buttons belong to their group box, not to
    // this struct, which can therefore be copied freely.
    std::vector<QRadioButton *> buttons;
};

// The names and captions run in parallel: captions needs at least as many entries as names, and
// names at least one, because the first button is checked unconditionally.
Payment payment(QFormLayout *layout, const QStringList &names, const QStringList &captions)
{
    auto *box = new QGroupBox(QStringLiteral("Tipo Pagamento"), layout->parentWidget());
    auto *row = new QHBoxLayout(box);
    // The group makes the buttons exclusive within this panel only, so a choice under the ordinary
    // interventions leaves the extraordinary ones alone.
    auto *group = new QButtonGroup(box);
    Payment p;
    for (int i = 0; i < names.size(); ++i) {
        auto *button = new QRadioButton(captions.at(i), box);
        button->setObjectName(names.at(i));
        group->addButton(button, i);
        row->addWidget(button);
        p.buttons.push_back(button);
    }
    p.buttons.front()->setChecked(true);
    layout->addRow(box);
    return p;
}

// One choice fills two columns, but only the code column restores it when a line is brought back
// to the panel. The lambdas take the Payment by value because the caller's copy is a local of
// buildLines and is gone by the time the list calls them.
void bindPayment(ChildList *list, const Payment &p, int codeColumn, int textColumn)
{
    const auto checked = [p] {
        for (size_t i = 0; i < p.buttons.size(); ++i)
            if (p.buttons[i]->isChecked())
                return int(i);
        // With no button checked the code falls back to 0, the same option the reset selects.
        return 0;
    };
    list->bind(
        codeColumn, [checked] { return QString::number(checked()); },
        [p](const QString &cell) {
            const int code = int(zelmor::vb::Val(cell));
            // A code without a button leaves the current choice alone: on the two-button panels 0
            // and 1 select an option, while 2 is ignored.
            if (code >= 0 && code < int(p.buttons.size()))
                p.buttons[size_t(code)]->setChecked(true);
        },
        [p] { p.buttons.front()->setChecked(true); });
    // The caption is derived from the code, so reading this cell back does nothing; otherwise the
    // two columns could compete over the same buttons.
    list->bind(
        textColumn, [p, checked] { return p.buttons[size_t(checked())]->text(); }, [](const QString &) {});
}

} // namespace

// The entries of m_lists must exist before this runs, since each panel hands its buttons to its
// list at once. It also has to precede buildChecks, which uses the m_cisterna created here. The
// column numbers below are those of each kind's grid and must move together with its layout.
void frmMovimentazioneVeicoli::buildLines()
{
    const auto panel = [this](int frame, int kind, const QString &title) {
        // The parameter hides the member function of the same name, hence the explicit this.
        QGroupBox *holder = this->frame(frame);
        auto *box = new QGroupBox(title, holder);
        box->setObjectName(QLatin1String(kind == 2 ? "frmIntOrdinari" : kind == 3 ? "frmIntStraordinari" : ""));
        holder->layout()->addWidget(box);
        auto *form = new QFormLayout(box);
        auto *buttons = new QHBoxLayout;
        buttons->addStretch();
        for (int i = 0; i < 3; ++i) {
            // Each kind owns three consecutive slots: kind 0 takes 0 to 2 and kind 3 takes 9 to
            // 11, which exactly fills cmdAction. The object names carry the same index.
            const int index = kind * 3 + i;
            cmdAction[index] = new QPushButton(box);
            cmdAction[index]->setObjectName(QStringLiteral("cmdAction_%1").arg(index));
            buttons->addWidget(cmdAction[index]);
        }
        // The button row goes in before the caller adds any field, so it stands at the top of the
        // form.
        form->addRow(buttons);
        m_lists[kind]->setButtons(cmdAction[kind * 3], cmdAction[kind * 3 + 1], cmdAction[kind * 3 + 2]);
        m_lists[kind]->setMandatoryHead(kHead);
        return form;
    };
    // The exit date-time of the trip, the date of every confirmed line.
    const auto exitCell = [this](ChildList *list, int column) {
        list->bind(
            column,
            [this] {
                const QVariant out = dtpDataOraUscita->value();
                // The value is read when the list asks for the cell, not when it is bound, so a
                // line gets the exit time shown at that moment, or an empty cell if there is none.
                // The empty setter keeps a line brought back to the panel from altering the trip's
                // header.
                return out.isNull() ? QString() : out.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
            },
            [](const QString &) {});
    };

    // Fuel.
    QFormLayout *fuel = panel(1, 0, QString());
    txtLitri = line(fuel, "txtLitri", QStringLiteral("Litri"), kZero);
    txtImportoCarburante = line(fuel, "txtImportoCarburante", QStringLiteral("Importo"), kZero);
    m_cisterna =
        addLookupRow(fuel,
                     {QStringLiteral("Cisterna"), QStringLiteral("txtCisterna"), QStringLiteral("lblCisterna"),
                      QStringLiteral("cmdSfoglia_6")},
                     validaCisterna,
                     [] { return codeSearch(QStringLiteral("SELECT RID, CODICE, DESCRIZIONE FROM Cisterne")); })
            .field;
    // The order fixes the codes: C/Credito 0, Contanti 1, Nessuno 2. The intervention panels share
    // the first two.
    const Payment fuelPay =
        payment(fuel, {"optBuonoCarb", "optContantiCarb", "optNessunoCarb"}, {"C/Credito", "Contanti", "Nessuno"});
    ChildList *carb = m_lists[0];
    // Columns 2 to 9 are each bound exactly once in this block; a new field needs a column of its
    // own.
    exitCell(carb, 2);
    carb->bindText(3, txtLitri, ChildList::CellFormat::Amount);
    carb->bindText(4, txtImportoCarburante, ChildList::CellFormat::Amount);
    carb->bindLookup(5, 9, 8, m_cisterna);
    bindPayment(carb, fuelPay, 7, 6);
    carb->addMandatory(QStringLiteral(" - Il campo [Litri] è obbligatorio."), [this] { return blank(txtLitri); });
    carb->addMandatory(QStringLiteral(" - Il campo [Importo] è obbligatorio."),
                       [this] { return notPositive(txtImportoCarburante); });
    carb->setFirstField(txtLitri);

    // Tolls.
    QFormLayout *tolls = panel(2, 1, QString());
    txtIngresso = line(tolls, "txtIngresso", QStringLiteral("Ingresso"));
    txtUscita = line(tolls, "txtUscita", QStringLiteral("Uscita"));
    txtImportoAutostrada = line(tolls, "txtImportoAutostrada", QStringLiteral("Importo"), kZero);
    cmbPagamento = new QComboBox(frame(2));
    cmbPagamento->setObjectName(QStringLiteral("cmbPagamento"));
    // Contanti comes first here, whereas the radio panels start with C/Credito, so a position in
    // this list does not mean the same payment as a position there.
    cmbPagamento->addItems({QStringLiteral("Contanti"), QStringLiteral("C/Credito"), QStringLiteral("Telepass")});
    tolls->addRow(QStringLiteral("Tipo Pagamento"), cmbPagamento);
    ChildList *auto_ = m_lists[1];
    exitCell(auto_, 2);
    auto_->bindText(3, txtIngresso);
    auto_->bindText(4, txtUscita);
    auto_->bindText(5, txtImportoAutostrada, ChildList::CellFormat::Amount);
    auto_->bindCombo(7, 6, cmbPagamento, 0);
    auto_->addMandatory(QStringLiteral(" - Il campo [Ingresso] è obbligatorio."),
                        [this] { return blank(txtIngresso); });
    auto_->addMandatory(QStringLiteral(" - Il campo [Uscita] è obbligatorio."), [this] { return blank(txtUscita); });
    auto_->addMandatory(QStringLiteral(" - Il campo [Importo] è obbligatorio."), [this] {
        // A Telepass toll may be confirmed at 0,00, while the same amount under Contanti is
        // refused. The test compares the caption, so renaming the combo's item means changing it
        // here too.
        return cmbPagamento->currentText() != QStringLiteral("Telepass") && notPositive(txtImportoAutostrada);
    });
    auto_->setFirstField(txtIngresso);

    // Ordinary interventions.
    QFormLayout *ordinary = panel(3, 2, QStringLiteral("Ordinaria"));
    m_intOrdinario =
        addLookupRow(
            ordinary,
            {QStringLiteral("Intervento"), QStringLiteral("txtIntOrdinario"), QStringLiteral("lblIntOrdinario"),
             QStringLiteral("cmdSfoglia_3")},
            validaIntervento,
            [] { return codeSearch(QStringLiteral("SELECT RID, CODICE, DESCRIZIONE FROM InterventiOrdinari")); })
            .field;
    txtImpIntOrdinario = line(ordinary, "txtImpIntOrdinario", QStringLiteral("Importo"), kZero);
    m_rifOrdinario = addLookupRow(ordinary,
                                  {QStringLiteral("Riferim."), QStringLiteral("txtRifIntOrdinario"),
                                   QStringLiteral("lblRifIntOrdinario"), QStringLiteral("cmdSfoglia_4")},
                                  validaContatto, [] { return contactSearch(); })
                         .field;
    const Payment ordPay = payment(ordinary, {"optBuonoIntOrd", "optContantiIntOrd"}, {"C/Credito", "Contanti"});
    ChildList *ord = m_lists[2];
    // The date sits in column 1 for both intervention kinds, not in column 2 as for fuel and
    // tolls.
    exitCell(ord, 1);
    ord->bindLookup(7, 2, 6, m_intOrdinario);
    ord->bindText(3, txtImpIntOrdinario, ChildList::CellFormat::Amount);
    ord->bindLookup(-1, 4, 9, m_rifOrdinario);
    bindPayment(ord, ordPay, 8, 5);
    ord->addMandatory(QStringLiteral(" - Il campo [Interventi] è obbligatorio."),
                      [this] { return m_intOrdinario->id() <= 0; });
    ord->addMandatory(QStringLiteral(" - Il campo [Importo] è obbligatorio."),
                      [this] { return notPositive(txtImpIntOrdinario); });
    ord->setFirstField(m_intOrdinario->box());

    // Extraordinary interventions.
    QFormLayout *extra = panel(3, 3, QStringLiteral("Straordinaria"));
    // The description is free text with no record behind it, so its mandatory check below looks
    // only for a blank field.
    txtIntStraordinario = line(extra, "txtIntStraordinario", QStringLiteral("Intervento"));
    txtImpIntStraordinario = line(extra, "txtImpIntStraordinario", QStringLiteral("Importo"), kZero);
    m_rifStraordinario = addLookupRow(extra,
                                      {QStringLiteral("Riferim."), QStringLiteral("txtRifIntStraordinario"),
                                       QStringLiteral("lblRifIntStraordinario"), QStringLiteral("cmdSfoglia_5")},
                                      validaContatto, [] { return contactSearch(); })
                             .field;
    const Payment strPay = payment(extra, {"optBuonoIntStr", "optContantiIntStr"}, {"C/Credito", "Contanti"});
    ChildList *str = m_lists[3];
    exitCell(str, 1);
    str->bindText(2, txtIntStraordinario);
    str->bindText(3, txtImpIntStraordinario, ChildList::CellFormat::Amount);
    str->bindLookup(-1, 4, 7, m_rifStraordinario);
    bindPayment(str, strPay, 6, 5);
    str->addMandatory(QStringLiteral(" - Il campo [Interventi] è obbligatorio."),
                      [this] { return blank(txtIntStraordinario); });
    str->addMandatory(QStringLiteral(" - Il campo [Importo] è obbligatorio."),
                      [this] { return notPositive(txtImpIntStraordinario); });
    str->setFirstField(txtIntStraordinario);

    // The overall total follows every change of the two intervention lists.
    for (int kind : {2, 3}) {
        // Qt runs slots in connection order, so connecting after setButtons lets any click handler
        // the list attached there finish before the total is taken. The buttons concerned are 6
        // and 8 for the ordinary list, 9 and 11 for the extraordinary one; fuel and tolls do not
        // trigger it.
        connect(cmdAction[kind * 3], &QPushButton::clicked, this, [this] { getTotaleInterventi(); });
        connect(cmdAction[kind * 3 + 2], &QPushButton::clicked, this, [this] { getTotaleInterventi(); });
    }
}
